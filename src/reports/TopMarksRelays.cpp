/*
 * Turns each relay result of the cursor into one RMEETR row, looking up the relay and its runners
 * by key in RELAY and ATHLETE. LoadReportTableTopTimesRelay opens the tables and hands one cursor
 * row at a time to AddTopRelayRow, which fills the columns in steps between AddNew and Update. The
 * steps share a RelayState, whose relays and athletes recordsets are moved by the lookups, so code
 * that reads the current relay must seek it first. The mark step starts from the standard's marker
 * and may pass it on to the record step, which can read runner names through the same two
 * recordsets.
 */
#include "reports/TopMarksRelays.h"

#include "base/HandledStep.h"
#include "core/Ages.h"
#include "core/FilterSQL.h"
#include "core/MarkFormatting.h"
#include "core/StandardsLookup.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/Panel3D.h"
#include "reports/MeetReportRows.h"
#include "reports/RecordCheck.h"
#include "reportkit/ReportSplits.h"
#include "reportkit/ReportText.h"
#include "reports/TopMarksFlags.h"

namespace ks {

namespace {

// The CONVT of a relay whose nt is not 0. It replaces sortId, so all such rows tie on CONVT
// whatever their score.
constexpr qint32 kRelayStatusConvt = 999999;

// What one load keeps between rows. The options are held by reference and must outlive the state.
struct RelayState {
    const TopMarksOptions& o;
    db::Recordset relays;
    db::Recordset athletes;
    db::Recordset meetR;
    db::Recordset splits;
    RecordCheck records;
    BracketsOnce brackets;
};

void WriteTopRelayColumns(db::Recordset& t, const TopMarksRow& r)
{
    PutText(t, QStringLiteral("MEET"), ReportCase(r.mName));
    t.SetValue(QStringLiteral("MEETSTART"), r.start);
    int legs = r.athsInRelay;
    PutText(t, QStringLiteral("DISTANCE"), EventDistanceText(r.distance, r.event, r.markYD, legs));
    PutText(t, QStringLiteral("EVENT"), RelayEventName(r.event));
    // Without a short name the team code goes in as stored, with no change of case.
    PutText(t, QStringLiteral("TEAM"), r.shortName.isEmpty() ? r.tcode : ReportNameCase(r.shortName));
    PutText(t, QStringLiteral("TEAMCODE"), ReportCase(r.tcode));
    t.SetValue(QStringLiteral("TEAMID"), r.teamId);
    t.SetValue(QStringLiteral("POINTS"), db::Variant::fromSingle(ReportPoints(r.points, false)));
    t.SetValue(QStringLiteral("PLACE"), r.place);
    PutText(t, QStringLiteral("SEX"), r.relaySex);
    t.SetValue(QStringLiteral("INTEVENT"), r.event);
    t.SetValue(QStringLiteral("INTDIST"), r.distance);
    PutText(t, QStringLiteral("EV_SPEC"), r.evSpec);
    PutText(t, QStringLiteral("EX"), r.ex);
}

// The relay's runners as the record-match row names them: "J. Smith, A. Jones".
std::optional<QString> RecordRunnerNames(RelayState& s, qint32 relay)
{
    s.relays.Seek(QStringLiteral("="), db::Variant(relay));
    // No value means the relay is not in RELAY; a relay found without a known runner gives an
    // empty string instead.
    if (s.relays.NoMatch())
        return std::nullopt;
    QString names;
    // All eight places are read here, though the report row shows runners from the first four
    // only. A place with key 0, or one whose athlete is not found, adds neither a name nor a
    // comma.
    for (int leg = 1; leg <= 8; ++leg) {
        const qint32 key = qint32(s.relays.Value(QStringLiteral("ATH(%1)").arg(leg)).nzLong());
        if (key == 0)
            continue;
        s.athletes.Seek(QStringLiteral("="), db::Variant(key));
        if (s.athletes.NoMatch())
            continue;
        if (!names.isEmpty())
            names += QStringLiteral(", ");
        names += s.athletes.Value(QStringLiteral("FIRST")).nzString().left(1) + QStringLiteral(". ")
                 + s.athletes.Value(QStringLiteral("LAST")).nzString().trimmed();
    }
    return names;
}

// The record step of a relay mark (the marker as the standard left it).
QString RelayRecordFlags(RelayState& s, const TopMarksRow& r, const QString& ageGroup, const QString& misc)
{
    const TopMarksOptions& o = s.o;
    const bool byDivision = o.ageGrouping == QLatin1String("D");
    // An event without a bracket has no division record to compare: the row stays, unflagged.
    if (byDivision && r.bracket <= 0 && (o.selectedRecord || o.forRecords))
        return misc;
    RecordAsk ask;
    // By divisions the records are looked up by bracket alone, and the age is not read.
    const int age = r.relayLoHi == 99 ? 99 : r.relayLoHi / 100;
    // Without divisions relayLoHi holds two numbers: 1314 gives age 13 and bracket 14. The value
    // 99 needs its own case for the age, as 99 / 100 is 0, but not here, as 99 % 100 is 99.
    const int bracket = byDivision ? r.bracket : r.relayLoHi % 100;
    ask.first = {.score = qint32(r.score.nzLong()),
                 .event = r.event,
                 .distance = r.distance,
                 .sex = r.relaySex,
                 .iR = r.iR,
                 .age = age,
                 .bracket = bracket,
                 .unit = r.markYD,
                 .note = QString(),
                 .division = r.division,
                 .outDoor = r.outDoor,
                 .sortId = r.sortId,
                 .timing = r.timing};
    // A relay with an age range is also compared at age and bracket 99. One already at 99 leaves
    // this second question empty.
    if (r.relayLoHi != 99) {
        ask.open = ask.first;
        ask.open->age = 99;
        ask.open->bracket = 99;
    }
    ask.group = RecordGroupOf(ask.first, r.eventYM, r.evSpec, ageGroup);
    // Set after RecordGroupOf, because it overwrites the iR of the group made there.
    ask.group.iR = QString(kKindRelay);
    ask.holder = RecordHolderOf([&s, &r] {
        RecordHolder h;
        h.key = r.relayKey;
        h.teamName = r.tname;
        h.meetName = r.mName;
        h.start = FieldDate(r.start);
        const qint32 relay = r.relayKey;
        // A function rather than text, so the lookups run only if the names are asked for. It
        // copies the relay key but refers to the state, which must outlive it; calling it moves
        // both the relays and athletes recordsets.
        h.relayNames = [&s, relay] { return RecordRunnerNames(s, relay); };
        return h;
    });
    return RecordFlagsOf(o, s.records, ask, misc);
}

// Leaves by one of three ways: a status writes its text and the fixed CONVT, a score of 0 writes
// nothing, and a real mark writes SCORE, CONVT and MISC. Only the last looks up standards or
// records.
void WriteTopRelayMark(RelayState& s, db::Recordset& t, const TopMarksRow& r, int loHi, const QString& ageGroup)
{
    const qint32 score = qint32(r.score.nzLong());
    if (r.nt != 0) {
        PutText(t, QStringLiteral("SCORE"), ResultStatusText(r.nt, r.event, r.distance));
        t.SetValue(QStringLiteral("CONVT"), kRelayStatusConvt);
        PutText(t, QStringLiteral("CONVERTED"), QString());
        return;
    }
    if (score == 0)
        return;
    QString text = FormatTime(score, false);
    // The h takes the place of the last character, so a text of 42.30 becomes 42.3h. CONVERTED
    // then shows the time held in sortId, the same value that goes into CONVT.
    if (r.timing == QLatin1String("H")) {
        text.chop(1);
        text += QLatin1Char('h');
        PutText(t, QStringLiteral("CONVERTED"), FormatTime(r.sortId, false));
    }
    PutText(t, QStringLiteral("SCORE"), r.ex + text);
    t.SetValue(QStringLiteral("CONVT"), r.sortId);
    QString misc;
    if (s.o.standards) {
        int flag = 0;
        misc = GetStandard(flag, score, r.relaySex, r.distance, r.event, QString(), loHi, true, r.markYD, r.bracket, QString());
    }
    // The standard's marker goes in and comes back unchanged when there is no division record to
    // compare, so the standard must be looked up first.
    if (WantsRecords(s.o))
        misc = RelayRecordFlags(s, r, ageGroup, misc);
    PutText(t, QStringLiteral("MISC"), misc);
}

// Reads the relay that s.relays stands on, so the caller must have found it. Columns are numbered
// by slot, not by runners found: with slot 2 empty, the third runner still goes to ANAME3 and
// ANAME2 is left unset.
void WriteTopRelayRunners(RelayState& s, db::Recordset& t, const TopMarksRow& r)
{
    for (int slot = 1; slot <= 4; ++slot) {
        const qint32 key = qint32(s.relays.Value(QStringLiteral("ATH(%1)").arg(slot)).nzLong());
        if (key == 0)
            continue;
        s.athletes.Seek(QStringLiteral("="), db::Variant(key));
        if (s.athletes.NoMatch())
            continue;
        const RelayRunner p = ReadRelayRunner(s.athletes);
        const QString n = QString::number(slot);
        PutText(t, QStringLiteral("ANAME") + n, ReportNameCase(RecordHolderName(p.first, p.initial, p.last, p.pref)));
        PutText(t, QStringLiteral("AAGE") + n, RelayRunnerAge(r.ttype, p, FieldDate(r.ageUp)));
        PutText(t, QStringLiteral("ASEX") + n, p.sex);
        if (p.birth.isValid())
            t.SetValue(QStringLiteral("ABIRTH") + n, db::Variant(p.birth));
        PutText(t, QStringLiteral("AID_NO") + n, ReportCase(p.idNo));
    }
}

void AddTopRelayRow(RelayState& s, const TopMarksRow& r)
{
    db::Recordset& t = s.meetR;
    t.AddNew();
    WriteTopRelayColumns(t, r);
    // This follows the meet's own age grouping, not the report option that the record step goes
    // by. A row without a bracket falls back to relayLoHi.
    const bool byMeetDivision = r.meetAgeGroups == QLatin1String("D") && r.bracket > 0;
    if (byMeetDivision)
        s.brackets.ensure();
    const AgeGroup g = AgeGroupOf(byMeetDivision, r.bracket, r.relayLoHi);
    PutText(t, QStringLiteral("AGEGROUP"), g.text);
    t.SetValue(QStringLiteral("LO_HI"), g.loHi);
    WriteTopRelayMark(s, t, r, g.loHi, g.text);
    if (s.o.allRecords || s.o.recordHeaders)
        PutText(t, QStringLiteral("IN_OUT"), r.outDoor);
    PutText(t, QStringLiteral("F_P"), r.fp);
    // The result key is also what AddSplitsToReport is given below for this row's splits.
    t.SetValue(QStringLiteral("SPLIT"), r.result);
    // A blank mtEv leaves MTEV unset even when mtEvX has text.
    if (!r.mtEv.trimmed().isEmpty()) {
        QString number = r.mtEv.trimmed() + r.mtEvX;
        PutText(t, QStringLiteral("MTEV"), RightAlign3(number));
    }
    // A splits option of 1 is passed as 1 and any other value but 0 as 2.
    if (s.o.splits != 0)
        AddSplitsToReport(s.splits, r.result, r.event, r.distance, s.o.splits == 1 ? 1 : 2, qint32(r.score.nzLong()));
    // Needed even if the record step has already looked up this relay, since that step does not
    // run for every row. When the relay is not found the row is still saved, without its letter
    // and runners.
    s.relays.Seek(QStringLiteral("="), db::Variant(r.relayKey));
    if (!s.relays.NoMatch()) {
        PutText(t, QStringLiteral("LETTER"), s.relays.Value(QStringLiteral("LETTER")).nzString());
        if (!s.o.noRunners)
            WriteTopRelayRunners(s, t, r);
    }
    t.Update();
}

} // namespace

bool LoadReportTableTopTimesRelay(const TopMarksOptions& o, TopMarksCursor& cursor, const TopMarksFeedback& feedback)
{
    const QString source = QStringLiteral("frmRptTopTimes.LoadReportTableTopTimesRelay");
    RelayState s{o, {}, {}, {}, {}, RecordCheck(RecordSettingsOf(o)), {}};
    bool ok = RunHandledStep(
        [&] {
            s.relays = gDb.OpenRecordset(QStringLiteral("RELAY"), db::dbOpenTable);
            // Seek searches a table-type recordset through its current index, so the index must be
            // set before the first row is built.
            s.relays.SetIndex(QStringLiteral("ZID"));
            s.athletes = gDb.OpenRecordset(QStringLiteral("ATHLETE"), db::dbOpenTable);
            s.athletes.SetIndex(QStringLiteral("ZID"));
            // The old rows are deleted before the transaction below begins, so they are gone even
            // when the run is cancelled or fails at its first row.
            gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETR"));
            s.meetR = gRptDb.OpenRecordset(QStringLiteral("RMEETR"), db::dbOpenTable);
            gRptDb.Execute(QStringLiteral("Delete * from RSPLITS"));
            if (o.splits != 0)
                s.splits = gRptDb.OpenRecordset(QStringLiteral("RSPLITS"), db::dbOpenTable);
            PrepareRecordTables(o, s.records);
        },
        ReportFailureOnceAs(source));
    {
        // One transaction for the whole table; rows saved before a cancel or an error stay.
        db::Transaction transaction(gRptDb);
        // A failed setup leaves ok false, so no row is read and the code goes straight on to the
        // commit and the closing.
        while (ok && cursor.next()) {
            const TopMarksRow& r = cursor.row();
            ok = RunHandledStep([&] { AddTopRelayRow(s, r); }, ReportFailureOnceAs(source));
            if (!ok)
                break;
            // Yielding comes before the cancel test, so a cancel raised while yielding stops the
            // run before another row is built.
            if (feedback.yield)
                feedback.yield();
            if (feedback.cancelRequested && *feedback.cancelRequested) {
                *feedback.cancelRequested = false;
                // Makes the result false although the rows built so far are committed. The request
                // was cleared first, so it cannot stop a later run.
                ok = false;
                break;
            }
            if (feedback.panels.SSPWait)
                feedback.panels.SSPWait->setFloodPercent(cursor.percent());
        }
        transaction.commit();
    }
    s.meetR.Close();
    s.splits.Close();
    s.athletes.Close();
    s.relays.Close();
    cursor.close();
    if (feedback.panels.SSPWait) {
        feedback.panels.SSPWait->setFloodPercent(100);
        feedback.panels.SSPWait->repaint();
    }
    // Taken before the record tables are closed. Outside the record match a run that found no rows
    // still counts as a success.
    const bool matched = !o.forRecords || s.records.anyMatch();
    s.records.close();
    return ok && matched;
}

} // namespace ks
