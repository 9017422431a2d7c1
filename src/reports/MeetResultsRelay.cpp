/*
 * Turns the relay results of an open query into report rows, in one of two shapes. For results
 * reports, LoadReportTableRelResults opens one record per relay, WriteRelayRow fills its heading
 * and mark, and WriteRunnerSlot adds the runners to numbered fields of that same record before it
 * is stored. For labels there is no relay record, and WriteRunnerLabel adds and stores a complete
 * record per runner. Both shapes find the runners by seeking the relay in RELAY and then its
 * members in ATHLETE.
 */
#include "reports/MeetResultsRelay.h"

#include "base/HandledStep.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/MarkFormatting.h"
#include "core/StandardsLookup.h"
#include "data/DatabaseGlobals.h"
#include "data/EventNames.h"
#include "data/ResultKinds.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "reports/MeetReportRows.h"
#include "reportkit/ReportSplits.h"
#include "reportkit/ReportText.h"

namespace ks {

namespace {

const QString kRelaySource = QStringLiteral("frmRptMeet.LoadReportTableRelResults");

QString RunnerName(const RelayRunner& p)
{
    return FormatAthleteName(p.last.trimmed(), p.first.trimmed(), p.initial.trimmed(), p.pref.trimmed());
}

// The mark fields of a relay row: a status word (even with a time), the time, or nothing.
void WriteRelayMark(const MeetReportOptions& o, const SourceRow& r, db::Recordset& t, int loHi)
{
    // The status is tested first, so a relay with both a status and a time shows the status here.
    // The runner labels differ: they show the time and move the status to MISC.
    if (r.nt != 0) {
        PutText(t, QStringLiteral("SCORE"), r.ex + ResultStatusText(r.nt, r.event, r.distance));
        t.SetValue(QStringLiteral("CONVT"), db::Variant(999999));
    } else if (r.score != 0) {
        QString text = FormatTime(r.score, false);
        if (r.timing == QLatin1String("H")) {
            // The last digit of a hand time gives way to an h, while CONVERTED shows sortId as an
            // ordinary time.
            text.chop(1);
            text += QLatin1Char('h');
            PutText(t, QStringLiteral("CONVERTED"), FormatTime(r.sortId, false));
        }
        PutText(t, QStringLiteral("SCORE"), r.ex + text);
        t.SetValue(QStringLiteral("CONVT"), db::Variant(r.sortId));
        if (o.standards) {
            int flag = 0;
            // The age group's loHi goes where the individual results pass an athlete's age, since
            // a relay has no single age.
            PutText(t, QStringLiteral("MISC"),
                    GetStandard(flag, r.sortId, r.relaySex, r.distance, r.event, QString(), loHi, true, r.eventUnit, r.bracket,
                                QString()));
        }
    } else {
        // With neither status nor time, SCORE and CONVT stay unset and IMPROV gets the text 0.
        PutText(t, QStringLiteral("IMPROV"), QStringLiteral("0"));
    }
}

// Fills a record the caller has opened with AddNew and leaves it pending, because the letter and
// the runners are still to be added before Update.
void WriteRelayRow(const MeetReportOptions& o, const SourceRow& r, db::Recordset& t)
{
    WriteRelayHeading(t, {r.meetName, r.start, r.distance, r.event, r.eventUnit, r.athsInRelay, r.shortName, r.tcode});
    PutText(t, QStringLiteral("EV_SPEC"), r.note);
    t.SetValue(QStringLiteral("TEAMID"), db::Variant(r.teamId));
    t.SetValue(QStringLiteral("MEETID"), db::Variant(r.meetId));
    t.SetValue(QStringLiteral("POINTS"), db::Variant::fromSingle(ReportPoints(r.points, false)));
    t.SetValue(QStringLiteral("PLACE"), db::Variant(r.place));
    PutText(t, QStringLiteral("SEX"), r.relaySex);
    PutText(t, QStringLiteral("EVENTSEX"), r.relaySex);
    PutText(t, QStringLiteral("EX"), r.ex);
    // Worked out once, so that AGEGROUP, LO_HI and the standards lookup in WriteRelayMark agree on
    // the same group.
    const AgeGroup g = AgeGroupOf(r.rowAgeGroups == QLatin1String("D"), r.bracket, r.relayLoHi);
    PutText(t, QStringLiteral("AGEGROUP"), g.text);
    t.SetValue(QStringLiteral("LO_HI"), db::Variant(g.loHi));
    WriteRelayMark(o, r, t, g.loHi);
    PutText(t, QStringLiteral("F_P"), r.fp);
    // The result's key, which is also passed to AddSplitsToReport, ties this row to its split
    // texts.
    t.SetValue(QStringLiteral("SPLIT"), db::Variant(r.result));
    const QString mtev = MtevText(r.mtev, r.mtevx, r.division);
    if (!mtev.isEmpty())
        PutText(t, QStringLiteral("MTEV"), mtev);
}

// Writes one runner into the fields numbered n of the relay's pending record: for n = 3 these are
// ANAME3, AAGE3, ASEX3 and, where the options ask for them, ABIRTH3 and AID_NO3. It neither adds
// nor stores a record.
void WriteRunnerSlot(const MeetReportOptions& o, const SourceRow& r, const RelayRunner& p, int n, db::Recordset& t)
{
    const QString s = QString::number(n);
    PutText(t, QStringLiteral("ANAME") + s, ReportNameCase(RunnerName(p)));
    PutText(t, QStringLiteral("AAGE") + s, RelayRunnerAge(r.teamType, p, r.ageUp));
    PutText(t, QStringLiteral("ASEX") + s, p.sex);
    if (o.birthDate && p.birth.isValid())
        t.SetValue(QStringLiteral("ABIRTH") + s, db::Variant(p.birth));
    if (o.registrationId)
        PutText(t, QStringLiteral("AID_NO") + s, ReportCase(p.idNo));
}

// One label row for a runner of the relay.
void WriteRunnerLabel(const MeetReportOptions& o, const SourceRow& r, const RelayRunner& p, db::Recordset& t)
{
    // Opens and stores a record of its own, so the loader must have no other record pending in the
    // target on this path.
    t.AddNew();
    PutText(t, QStringLiteral("I_R"), QString(kKindRelay));
    t.SetValue(QStringLiteral("INTDIST"), db::Variant(r.distance));
    t.SetValue(QStringLiteral("INTEVENT"), db::Variant(r.event));
    PutText(t, QStringLiteral("LETTER"), r.letter);
    PutText(t, QStringLiteral("LAST"), ReportNameCase(p.last));
    // A preferred name replaces the first name, and the initial is then left blank.
    const bool pref = !p.pref.trimmed().isEmpty();
    PutText(t, QStringLiteral("FIRST"), ReportNameCase(pref ? p.pref : p.first));
    PutText(t, QStringLiteral("INITIAL"), pref ? QString() : p.initial);
    PutText(t, QStringLiteral("NAME"), RunnerName(p));
    if (o.birthDate && p.birth.isValid())
        t.SetValue(QStringLiteral("BIRTH"), db::Variant(p.birth));
    PutText(t, QStringLiteral("SEX"), p.sex);
    t.SetValue(QStringLiteral("INACTIVE"), db::Variant(p.inactive));
    PutText(t, QStringLiteral("CLASS"), p.cls);
    t.SetValue(QStringLiteral("ATHLETE"), db::Variant(p.key));
    PutText(t, QStringLiteral("MEET"), ReportCase(r.meetName));
    if (r.start.isValid())
        t.SetValue(QStringLiteral("MEETSTART"), db::Variant(r.start));
    if (r.end.isValid())
        t.SetValue(QStringLiteral("MEETEND"), db::Variant(r.end));
    // An event number outside the name table leaves EVENT unset instead of reading past the
    // table's end.
    if (r.event >= 0 && r.event < int(gEventNames.size()))
        PutText(t, QStringLiteral("EVENT"), gEventNames[size_t(r.event)]);
    int legs = r.athsInRelay;
    PutText(t, QStringLiteral("DISTANCE"), EventDistanceText(r.distance, r.event, r.eventUnit, legs));
    t.SetValue(QStringLiteral("TEAMID"), db::Variant(r.teamId));
    PutText(t, QStringLiteral("TEAM"), ReportNameCase(r.tname));
    PutText(t, QStringLiteral("TEAMCODE"), r.tcode);
    const int age = AgeOnDate(p.birth, r.ageUp);
    t.SetValue(QStringLiteral("AGE"), db::Variant(age));
    t.SetValue(QStringLiteral("PLACE"), db::Variant(r.place));
    const QString status = ResultStatusText(r.nt, r.event, r.distance);
    QString misc;
    // With a time, SCORE shows it and a status moves to misc; without one, the status itself is
    // the SCORE.
    if (r.score > 0) {
        PutText(t, QStringLiteral("SCORE"), FormatTime(r.score, true));
        misc = r.nt != 0 ? status : QString();
    } else {
        PutText(t, QStringLiteral("SCORE"), status);
    }
    t.SetValue(QStringLiteral("CONVT"), db::Variant(r.score));
    PutText(t, QStringLiteral("AGEGROUP"), AgeGroupOf(r.rowAgeGroups == QLatin1String("D"), r.bracket, r.relayLoHi).text);
    t.SetValue(QStringLiteral("LO_HI"), db::Variant(r.relayLoHi));
    if (o.standards) {
        int flag = 0;
        // Looks the standard up by the runner's own sex and age, where the relay row uses the
        // relay's sex and loHi. The result takes the place of what misc held.
        misc = GetStandard(flag, r.sortId, p.sex, r.distance, r.event, QString(), age, true, r.eventUnit, r.bracket, QString());
    }
    if (!misc.isEmpty())
        PutText(t, QStringLiteral("MISC"), misc);
    const QString mtev = MtevText(r.mtev, r.mtevx, QString());
    if (!mtev.isEmpty())
        PutText(t, QStringLiteral("MTEV"), mtev);
    // Labels carry no split texts, so there is no result key to point to; the loader's useSplits
    // is false for them as well.
    t.SetValue(QStringLiteral("SPLIT"), db::Variant(0));
    t.Update();
}

} // namespace

bool LoadReportTableRelResults(const MeetReportOptions& o, db::Recordset& source, const MeetReportProgress& progress)
{
    const LookupFailureAnswer onFailure = ReportFailureAs(kRelaySource);
    const RowsKept oneCommit;
    db::Recordset relays;
    db::Recordset athletes;
    db::Recordset target;
    db::Recordset splits;
    const bool labels = o.forLabels;
    const bool useSplits = !labels && o.splits != 0;
    if (!RunHandledStep(
            [&] {
                relays = gDb.OpenRecordset(QStringLiteral("RELAY"), db::dbOpenTable);
                relays.SetIndex(QStringLiteral("ZID"));
                athletes = gDb.OpenRecordset(QStringLiteral("ATHLETE"), db::dbOpenTable);
                athletes.SetIndex(QStringLiteral("ZID"));
                if (labels) {
                    gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"));
                    target = gRptDb.OpenRecordset(QStringLiteral("RMEETI"), db::dbOpenTable);
                } else {
                    // When both kinds print together, the individual loader has already emptied
                    // these tables and filled them, so a delete here would lose its rows. It
                    // therefore has to run before this one.
                    if (o.eventKind != MeetEventKind::Both) {
                        gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETR"));
                        gRptDb.Execute(QStringLiteral("Delete * from RSPLITS"));
                    }
                    target = gRptDb.OpenRecordset(QStringLiteral("RMEETR"), db::dbOpenTable);
                    if (useSplits)
                        splits = gRptDb.OpenRecordset(QStringLiteral("RSPLITS"), db::dbOpenTable);
                }
            },
            onFailure))
        return false;
    const qint64 total = CountSourceRows(source);
    qint64 count = 0;
    BracketsOnce brackets;
    SourceColumns columns;
    while (!source.Eof()) {
        const bool went = RunHandledStep(
            [&] {
                const SourceRow r = ReadRelayRow(source, columns);
                // Done before WriteRelayRow and WriteRunnerLabel, which both work out the age
                // group of such a row.
                if (r.rowAgeGroups == QLatin1String("D"))
                    brackets.ensure();
                if (!labels) {
                    target.AddNew();
                    WriteRelayRow(o, r, target);
                }
                // In a relay result the athlete field holds the relay's key, so it is sought in
                // RELAY and not in ATHLETE.
                relays.Seek(QStringLiteral("="), db::Variant(r.athlete));
                // When the relay is not found, a results report still stores its row, without
                // letter or runners, while labels get nothing for it.
                if (!relays.NoMatch()) {
                    if (!labels) {
                        PutText(target, QStringLiteral("LETTER"), relays.Value(QStringLiteral("Letter")).nzString());
                        PutText(target, QStringLiteral("I_R"), QString(kKindRelay));
                        target.SetValue(QStringLiteral("INTDIST"), db::Variant(r.distance));
                        target.SetValue(QStringLiteral("INTEVENT"), db::Variant(r.event));
                    }
                    // An empty leg or an unknown athlete is skipped without moving the later ones
                    // up: keys 501, 0 and 503 fill slots 1 and 3 and leave slot 2 unset.
                    for (int n = 1; n <= 8; ++n) {
                        const qint32 key = qint32(relays.Value(QStringLiteral("ATH(%1)").arg(n)).nzLong());
                        if (key == 0)
                            continue;
                        athletes.Seek(QStringLiteral("="), db::Variant(key));
                        if (athletes.NoMatch())
                            continue;
                        const RelayRunner p = ReadRelayRunner(athletes);
                        if (labels)
                            WriteRunnerLabel(o, r, p, target);
                        else
                            WriteRunnerSlot(o, r, p, n, target);
                    }
                }
                if (!labels) {
                    // Stores the record opened before the runners were sought; its splits follow
                    // only once it is stored.
                    target.Update();
                    if (useSplits)
                        AddSplitsToReport(splits, r.result, r.event, r.distance,
                                          o.splits == 1 ? kSplitsCumulative : kSplitsSubtractive, r.score);
                }
            },
            onFailure);
        if (!went || !StepOn(source, target, progress, count, total))
            return false;
    }
    target.Close();
    splits.Close();
    athletes.Close();
    relays.Close();
    // Also true when the source held no row, unlike the individual loader, which returns false
    // when it wrote nothing.
    return true;
}

} // namespace ks
