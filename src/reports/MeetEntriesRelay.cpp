/*
 * Loads relay entries into RMEETR, one row per entry with its runners spread over numbered
 * columns, and supplies reading, runner and proof-of-mark helpers that other loaders can call. For
 * each source row the loader writes the entry's own columns, seeks the relay by its key, and then
 * seeks each runner the relay names. RelayLookups holds the keyed recordsets those seeks move, so
 * it has to be opened before the first row.
 */
#include "reports/MeetEntriesRelay.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/MarkFormatting.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "reports/EntrySeedMarks.h"
#include "reports/MeetReportRows.h"
#include "reportkit/ReportText.h"

#include <cmath>

namespace ks {

namespace {

const QString kRelayEntriesSource = QStringLiteral("frmRptMeet.LoadReportTableRelEntries");

// A runner as the relay entry reports list it: "#5 " before the name when the athlete has a
// competitor number; the preferred name takes the place of the first name and the initial.
QString RunnerDisplayName(const EntryRelayRunner& p)
{
    // First name Ann, initial B, last name Lee and number 5 give "#5 Ann B. Lee"; without the
    // initial, "#5 Ann Lee"; with the preferred name Annie, "#5 Annie Lee".
    QString name;
    if (p.pref.trimmed().isEmpty()) {
        name = p.first.trimmed();
        name +=
            p.initial.trimmed().isEmpty() ? QStringLiteral(" ") : QLatin1Char(' ') + p.initial.trimmed() + QStringLiteral(". ");
    } else {
        name = p.pref.trimmed() + QLatin1Char(' ');
    }
    name += p.last.trimmed();
    if (p.compNo > 0)
        name = QLatin1Char('#') + QString::number(p.compNo) + QLatin1Char(' ') + name;
    // The cut to 44 characters comes after the number is put in front, so a long name loses its
    // end and never its number.
    return ReportNameCase(name.left(44));
}

// The leg counts from 1 and becomes part of the column name: leg 3 fills ANAME3, AAGE3 and ASEX3.
void WriteRunnerColumns(const RelayEntriesLoad& in, const RelayEntryRow& r, const EntryRelayRunner& p, int leg, db::Recordset& t)
{
    const QString n = QString::number(leg);
    PutText(t, QStringLiteral("ANAME") + n, RunnerDisplayName(p));
    const QString& groups = in.entries.options.meetAgeGroups;
    // Teams of type SCH show the class in place of an age. Other teams show an age only under
    // groupings A and O, so under D the column stays unset.
    if (r.teamType.trimmed() == QLatin1String("SCH"))
        PutText(t, QStringLiteral("AAGE") + n, p.cls);
    else if (groups == QLatin1String("A") || groups == QLatin1String("O"))
        PutText(t, QStringLiteral("AAGE") + n, QString::number(AgeOnDate(p.birth, r.ageUp.isValid() ? r.ageUp : r.start)));
    PutText(t, QStringLiteral("ASEX") + n, p.sex);
    if (in.entries.options.birthDate && p.birth.isValid())
        t.SetValue(QStringLiteral("ABIRTH") + n, db::Variant(p.birth));
    if (in.entries.options.registrationId)
        PutText(t, QStringLiteral("AID_NO") + n, ReportCase(p.idNo));
}

// AGEGROUP and LO_HI of a relay entry; a division the table lacks leaves LO_HI empty.
void WriteRelayAgeGroup(db::Recordset& t, const RelayEntryRow& r)
{
    // Goes by the grouping stored with the row's own meet, not by the form's option that the
    // runner columns use. An entry without a division falls through to the event's values.
    if (r.ageGroups == QLatin1String("D") && r.bracket > 0) {
        PutText(t, QStringLiteral("AGEGROUP"), DivisionName(r.bracket));
        const int i = BracketIndex(r.bracket);
        // A division from 15 to 18 gives 15 * 100 + 18 = 1518.
        if (i >= 0)
            t.SetValue(QStringLiteral("LO_HI"), db::Variant(gBrackets[size_t(i)].lowAge * 100 + gBrackets[size_t(i)].highAge));
        return;
    }
    // A filled division text is shown under every grouping here, A included, unlike in the
    // individual entries.
    PutText(t, QStringLiteral("AGEGROUP"), r.division.trimmed().isEmpty() ? AgeGroupText(r.loHi) : r.division);
    t.SetValue(QStringLiteral("LO_HI"), db::Variant(r.loHi));
}

void WriteRelayEntry(const RelayEntriesLoad& in, const db::Recordset& source, const RelayEntryRow& r, db::Recordset& t,
                     db::Recordset& meets)
{
    WriteRelayHeading(t, {r.meetName, r.start, r.distance, r.event, r.eventUnit, r.athsInRelay, r.shortName, r.tcode});
    PutText(t, QStringLiteral("EV_SPEC"), r.evSpec);
    t.SetValue(QStringLiteral("HEAT"), db::Variant(int(r.heat)));
    // The lane is cut to a whole number here, while the individual loader keeps its fraction.
    t.SetValue(QStringLiteral("LANE"), db::Variant(int(r.lane)));
    PutText(t, QStringLiteral("SEX"), r.relaySex);
    SeedMarkRecord seed;
    // Reads the source at its current row, which must still be the row that r came from.
    const QString score = GetEntrySeedMark(source, seed, in.entries.seedMeetType);
    PutText(t, QStringLiteral("SCORE"), score);
    // SPLIT holds the relay's key, where individual rows hold the entry's key.
    t.SetValue(QStringLiteral("SPLIT"), db::Variant(r.relay));
    PutText(t, QStringLiteral("I_R"), QString(kKindRelay));
    if (in.entries.proofOfMark)
        WriteSeedProof(t, score, seed, meets, GetLocalText(2594, "CUSTOM TIME"));
    WriteRelayAgeGroup(t, r);
    const QString mtev = MtevText(r.mtev, r.mtevx, QString());
    if (!mtev.isEmpty())
        PutText(t, QStringLiteral("MTEV"), mtev);
}

} // namespace

RelayEntryRow ReadRelayEntryRow(const db::Recordset& rs)
{
    RelayEntryRow r;
    // In a relay entry the Athlete field holds the key of the relay, which the loader later seeks
    // in RELAY.
    r.relay = SourceNumber(rs, "Entry.Athlete");
    r.letter = SourceText(rs, "Letter");
    r.relaySex = SourceText(rs, "Relay.Sex");
    r.event = int(SourceNumber(rs, "Relay.Event"));
    r.distance = SourceNumber(rs, "Relay.Distance");
    // The relay's own age range; loHi below is the event's, and that is the one written to LO_HI.
    r.relayLoHi = int(SourceNumber(rs, "Relay.Lo_Hi"));
    r.meetName = SourceText(rs, "mName");
    r.start = SourceDate(rs, "Start");
    r.ageUp = SourceDate(rs, "AgeUp");
    r.ageGroups = SourceText(rs, "AgeGroups").trimmed();
    r.shortName = SourceText(rs, "Short");
    r.tcode = SourceText(rs, "Tcode");
    r.teamType = SourceText(rs, "TType");
    r.heat = ValText(SourceText(rs, "Heat"));
    r.lane = ValText(SourceText(rs, "Lane"));
    r.ex = SourceText(rs, "Entry.Ex");
    r.mtev = SourceText(rs, "MTEV");
    r.mtevx = SourceText(rs, "MTEVX");
    r.evSpec = SourceText(rs, "MtEventE.Ev_Spec");
    r.eventUnit = SourceText(rs, "Event_YM");
    r.athsInRelay = int(SourceNumber(rs, "AthsInRelay"));
    r.bracket = int(SourceNumber(rs, "Bracket"));
    r.division = SourceText(rs, "MtEventE.Division");
    r.loHi = int(SourceNumber(rs, "MtEventE.Lo_Hi"));
    r.eventSex = SourceText(rs, "MtEventE.Sex");
    return r;
}

// Reads the key from the relay's slot, for leg 2 the field ATH(2), so the relays recordset must
// stand on the wanted relay. Key 0 is an empty slot. On false p is left untouched; a nonzero key
// moves the athletes recordset.
bool FindRelayRunner(const db::Recordset& relays, int leg, db::Recordset& athletes, EntryRelayRunner& p)
{
    const qint32 key = qint32(relays.Value(QStringLiteral("ATH(%1)").arg(leg)).nzLong());
    if (key == 0)
        return false;
    athletes.Seek(QStringLiteral("="), {db::Variant(key)});
    if (athletes.NoMatch())
        return false;
    p.first = SourceText(athletes, "First");
    p.initial = SourceText(athletes, "Initial");
    p.last = SourceText(athletes, "Last");
    p.pref = SourceText(athletes, "Pref");
    p.cls = SourceText(athletes, "Class");
    p.sex = SourceText(athletes, "Sex");
    p.idNo = SourceText(athletes, "id_no");
    p.reg2 = SourceText(athletes, "Reg2");
    p.group = SourceText(athletes, "Group");
    p.subGr = SourceText(athletes, "SubGr");
    p.compNo = SourceNumber(athletes, "Comp_No");
    p.birth = SourceDate(athletes, "Birth");
    p.inactive = athletes.Value(QStringLiteral("Inactive")).nzBool();
    return true;
}

// Rounds half to even, then limits the range: "2.5" gives 2, "12" gives 8 and "-1" gives 0.
int RelayRunnerCount(const QString& text)
{
    // The box takes 0 to 8; a count beyond the eight slots lists them all.
    return qBound(0, int(RoundHalfEven(ValText(text))), 8);
}

// A mark without an N and without a meet counts as custom and gets customText with gNoDate. A
// score with an N and no meet writes nothing, and so does a meet key that is not found. With a
// meet key set, meets must be open by key; both loaders open it when proof of mark is asked.
void WriteSeedProof(db::Recordset& t, const QString& score, const SeedMarkRecord& seed, db::Recordset& meets,
                    const QString& customText)
{
    if (!score.contains(QLatin1Char('N')) && seed.MarkMeet == 0) {
        PutText(t, QStringLiteral("POTMEET"), customText);
        t.SetValue(QStringLiteral("POTDATE"), db::Variant(gNoDate));
        return;
    }
    if (seed.MarkMeet == 0)
        return;
    meets.Seek(QStringLiteral("="), {db::Variant(seed.MarkMeet)});
    if (meets.NoMatch())
        return;
    PutText(t, QStringLiteral("POTMEET"), meets.Value(QStringLiteral("mName")).nzString());
    const QDate start = VariantDate(meets.Value(QStringLiteral("Start")));
    if (start.isValid())
        t.SetValue(QStringLiteral("POTDATE"), db::Variant(start));
}

// Without withMeets the meets recordset stays unopened, so WriteSeedProof must not be called with
// it. The result is always true; the loader runs this inside a handled step to catch failures.
bool RelayLookups::open(bool withMeets)
{
    if (withMeets) {
        // A recordset of its own: the shared meet recordset stays as the caller left it.
        meets = OpenByKey(QStringLiteral("MEET"));
    }
    relays = OpenByKey(QStringLiteral("RELAY"));
    athletes = OpenByKey(QStringLiteral("ATHLETE"));
    return true;
}

void RelayLookups::close()
{
    athletes.Close();
    relays.Close();
    meets.Close();
}

bool LoadReportTableRelEntries(const RelayEntriesLoad& in, db::Recordset& source, const MeetReportProgress& progress)
{
    const LookupFailureAnswer onFailure = ReportFailureAs(kRelayEntriesSource);
    const int runners = RelayRunnerCount(in.relayRunners);
    RelayLookups k;
    // An alias for the member, so seeks in the row loop move the same recordset that
    // FindRelayRunner reads.
    db::Recordset& relays = k.relays;
    db::Recordset target;
    db::Transaction work(gRptDb);
    if (!RunHandledStep(
            [&] {
                k.open(in.entries.proofOfMark);
                gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETR"));
                target = gRptDb.OpenRecordset(QStringLiteral("RMEETR"), db::dbOpenTable);
                // No splits are written by this loader, but the table is emptied along with RMEETR
                // so that rows of an earlier report do not remain.
                gRptDb.Execute(QStringLiteral("Delete * from RSPLITS"));
            },
            onFailure))
        return false;
    // Declared outside the row loop so that one object serves all rows.
    BracketsOnce brackets;
    const bool done = WriteSourceRows(source, target, progress, onFailure, work, [&] {
        const RelayEntryRow r = ReadRelayEntryRow(source);
        // The grouping is read from each row, so the need for the division table shows only here,
        // and it must be met before WriteRelayEntry.
        if (r.ageGroups == QLatin1String("D"))
            brackets.ensure();
        target.AddNew();
        WriteRelayEntry(in, source, r, target, k.meets);
        relays.Seek(QStringLiteral("="), {db::Variant(r.relay)});
        // An entry whose relay is not found still gets its row, without letter and runners.
        if (!relays.NoMatch()) {
            PutText(target, QStringLiteral("LETTER"), relays.Value(QStringLiteral("Letter")).nzString());
            for (int leg = 1; leg <= runners; ++leg) {
                // A fresh runner for each leg keeps one athlete's fields from reaching the next.
                // Empty slots are skipped without closing the gap: runners in slots 1 and 3 fill
                // ANAME1 and ANAME3 and leave ANAME2 unset.
                EntryRelayRunner p;
                if (FindRelayRunner(relays, leg, k.athletes, p))
                    WriteRunnerColumns(in, r, p, leg, target);
            }
        }
        // Stores the record only now, after the runner columns, because they belong to the same
        // row.
        target.Update();
    });
    if (!done)
        return false;
    // The lookups are released before the commit, once no row needs them any more.
    k.close();
    work.commit();
    return true;
}

} // namespace ks
