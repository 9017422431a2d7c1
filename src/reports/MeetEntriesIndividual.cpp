/*
 * Turns the open individual entries query into display-ready RMEETI rows, with the emptying,
 * filling and final count in one transaction on the report database. For each source row the
 * loader reads an EntryRow and passes it to WriteEntryRow, which hands names, numbers, team and
 * age group to small writers. The source recordset travels along with the row, because the seed
 * mark is read from it directly. The seed then feeds several columns: the score, its sort value,
 * the proof of mark and the standard. The athlete count comes last, since it needs the finished
 * table.
 */
#include "reports/MeetEntriesIndividual.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/MarkFormatting.h"
#include "core/StandardsLookup.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "data/StandardsAccess.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "reports/EntrySeedMarks.h"
#include "reports/MeetEntriesRelay.h"
#include "reports/MeetReportRows.h"
#include "reportkit/ReportText.h"

namespace ks {

namespace {

const QString kEntriesSource = QStringLiteral("frmRptMeet.LoadReportTableEntries");

// The fields of one entries row the loader writes from.
struct EntryRow {
    // Texts are kept as read; only ageGroups is trimmed on reading, and the writers trim where a
    // blank value would matter.
    QString last, first, initial, pref, compNo, idNo, reg2, sex, group, subGr, cls;
    QDate birth;
    bool inactive = false;
    qint32 entry = 0, athlete = 0, meetId = 0, teamId = 0, distance = 0;
    QString iR, misc, mtev, mtevx, eventUnit, evSpec, eventSex, division;
    int event = 0, loHi = 0, bracket = 0, athsInRelay = 0;
    // Heat is cut to a whole number when written, while lane keeps its fraction.
    double heat = 0, lane = 0;
    QString meetName, ageGroups, tcode, tname, shortName;
    QDate start, end, ageUp;
};

// Reads the row the recordset stands on and does not move it. Table-qualified names keep apart
// columns that share a name, such as the athlete's sex and the event's sex.
EntryRow ReadEntryRow(const db::Recordset& rs)
{
    EntryRow r;
    r.last = SourceText(rs, "Last");
    r.first = SourceText(rs, "First");
    r.initial = SourceText(rs, "Initial");
    r.pref = SourceText(rs, "Pref");
    r.compNo = SourceText(rs, "Comp_No");
    r.idNo = SourceText(rs, "id_no");
    r.reg2 = SourceText(rs, "Reg2");
    r.birth = SourceDate(rs, "Birth");
    r.sex = SourceText(rs, "Athlete.Sex");
    r.group = SourceText(rs, "Athlete.Group");
    r.subGr = SourceText(rs, "SubGr");
    r.cls = SourceText(rs, "Class");
    r.inactive = rs.Value(QStringLiteral("Inactive")).nzBool();
    r.entry = SourceNumber(rs, "Entry.Entry");
    r.athlete = SourceNumber(rs, "Entry.Athlete");
    r.meetId = SourceNumber(rs, "Entry.Meet");
    r.iR = SourceText(rs, "Entry.I_R");
    r.misc = SourceText(rs, "Misc");
    r.heat = ValText(SourceText(rs, "Heat"));
    r.lane = ValText(SourceText(rs, "Lane"));
    r.mtev = SourceText(rs, "MTEV");
    r.mtevx = SourceText(rs, "MTEVX");
    r.event = int(SourceNumber(rs, "MtEventE.Event"));
    r.distance = SourceNumber(rs, "MtEventE.Distance");
    r.eventUnit = SourceText(rs, "Event_YM");
    r.evSpec = SourceText(rs, "MtEventE.Ev_Spec");
    r.eventSex = SourceText(rs, "MtEventE.Sex");
    r.loHi = int(SourceNumber(rs, "MtEventE.Lo_Hi"));
    r.bracket = int(SourceNumber(rs, "Bracket"));
    r.division = SourceText(rs, "MtEventE.Division");
    r.athsInRelay = int(SourceNumber(rs, "AthsInRelay"));
    r.meetName = SourceText(rs, "mName");
    r.start = SourceDate(rs, "Start");
    r.end = SourceDate(rs, "End");
    r.ageUp = SourceDate(rs, "AgeUp");
    r.ageGroups = SourceText(rs, "AgeGroups").trimmed();
    r.teamId = SourceNumber(rs, "Team.Team");
    r.tcode = SourceText(rs, "Tcode");
    r.tname = SourceText(rs, "TName");
    r.shortName = SourceText(rs, "Short");
    return r;
}

// A preferred name replaces both the first name and the initial: Robert J with the preferred name
// Bob gives FIRST Bob and an empty INITIAL. NAME gets all four parts and leaves that choice to
// FormatAthleteName.
void WriteNames(db::Recordset& t, const EntryRow& r)
{
    PutText(t, QStringLiteral("LAST"), ReportNameCase(r.last));
    // A preferred name made only of blanks counts as none.
    const bool pref = !r.pref.trimmed().isEmpty();
    PutText(t, QStringLiteral("FIRST"), ReportNameCase(pref ? r.pref : r.first));
    PutText(t, QStringLiteral("INITIAL"), pref ? QString() : r.initial);
    PutText(t, QStringLiteral("NAME"),
            FormatAthleteName(r.last.trimmed(), r.first.trimmed(), r.initial.trimmed(), r.pref.trimmed()));
}

// COMP_NO and ID_NO: the bare competitor number on labels; on reports, when asked, "#" and the
// number unless a registration number is in use, else that number.
void WriteIds(db::Recordset& t, const EntryRow& r, const MeetReportOptions& o)
{
    const qint32 compNo = qint32(ValText(r.compNo));
    // Written first for every case; the "#" branch below sets it back to 0.
    t.SetValue(QStringLiteral("COMP_NO"), db::Variant(compNo));
    if (o.forLabels) {
        if (compNo > 0)
            PutText(t, QStringLiteral("ID_NO"), QString::number(compNo));
        return;
    }
    if (!o.registrationId)
        return;
    // Competitor number 57 with no registration number in use gives ID_NO "#57" and COMP_NO 0, so
    // the number stands in one column only. With a registration number in use COMP_NO keeps 57,
    // and when both options are on the first one wins.
    if (compNo > 0 && !gOptUseReg1 && !gOptUseReg2) {
        PutText(t, QStringLiteral("ID_NO"), QStringLiteral("#") + QString::number(compNo));
        t.SetValue(QStringLiteral("COMP_NO"), db::Variant(0));
    } else if (gOptUseReg1) {
        PutText(t, QStringLiteral("ID_NO"), ReportCase(r.idNo));
    } else if (gOptUseReg2) {
        PutText(t, QStringLiteral("ID_NO"), ReportCase(r.reg2));
    }
}

// Without a current team, or on labels, TEAM gets the short name, or the team code when the short
// name is empty. With a current team it gets the full name, and the code goes in as stored.
void WriteTeam(db::Recordset& t, const EntryRow& r, bool forLabels)
{
    if (gCurrentTeam == 0 || forLabels) {
        PutText(t, QStringLiteral("TEAMCODE"), ReportCase(r.tcode));
        PutText(t, QStringLiteral("TEAM"), ReportCase(r.shortName.isEmpty() ? r.tcode : r.shortName));
        return;
    }
    PutText(t, QStringLiteral("TEAMCODE"), r.tcode);
    PutText(t, QStringLiteral("TEAM"), ReportNameCase(r.tname));
}

// Groupings A and O count the age on the meet's age-up date, or on its start when there is none: a
// runner who turns 14 in September is 14 at a June meet whose age-up date falls in December. Other
// groupings use the global meet dates, not the row's, so those must belong to the meet being
// loaded. Callers check first that the birth date is valid.
int AgeAtMeet(const EntryRow& r, const QString& ageGroups)
{
    if (ageGroups == QLatin1String("A") || ageGroups == QLatin1String("O"))
        return AgeOnDate(r.birth, r.ageUp.isValid() ? r.ageUp : r.start);
    return AgeForBracket(r.bracket, QVariant(r.birth), gMeetStart, gMeetEnd);
}

// What AGE shows: the age at the meet, or the two-digit birth year where the options ask it.
int AgeShown(const MeetEntriesLoad& in, const EntryRow& r)
{
    const QString& groups = in.options.meetAgeGroups;
    // Tested before the birth year option, so under grouping O a report by age shows the age even
    // when that option is on.
    if (groups == QLatin1String("O") && in.grouping == 1)
        return AgeAtMeet(r, groups);
    // The year is stored as a number, so a birth year of 2008 shows as 8, without a leading zero.
    if (gOptShowBirthYear && (in.grouping == 2 || !in.showProof))
        return r.birth.year() % 100;
    return AgeAtMeet(r, groups);
}

// AGEGROUP and LO_HI by the meet's age grouping; a division the table lacks leaves LO_HI empty.
void WriteAgeGroup(db::Recordset& t, const EntryRow& r, const QString& ageGroups)
{
    // An entry with no division (bracket 0) falls through to the event's own age range, even under
    // grouping D.
    if (ageGroups == QLatin1String("D") && r.bracket > 0) {
        PutText(t, QStringLiteral("AGEGROUP"), DivisionName(r.bracket));
        const int i = BracketIndex(r.bracket);
        // The two ages are packed into one number: a division from 13 to 14 gives 13 * 100 + 14 =
        // 1314. The index check keeps a division missing from the table from reading outside
        // gBrackets.
        if (i >= 0)
            t.SetValue(QStringLiteral("LO_HI"), db::Variant(gBrackets[size_t(i)].lowAge * 100 + gBrackets[size_t(i)].highAge));
        return;
    }
    // Grouping A ignores the event's division text and shows the age range. In the other groupings
    // a filled division text supplies AGEGROUP, but LO_HI still comes from the event's range.
    const bool eventDivision = ageGroups != QLatin1String("A") && !r.division.trimmed().isEmpty();
    PutText(t, QStringLiteral("AGEGROUP"), eventDivision ? r.division : AgeGroupText(r.loHi));
    t.SetValue(QStringLiteral("LO_HI"), db::Variant(r.loHi));
}

// Must run between AddNew and Update on the target, with the source still on the row that r was
// read from, because GetEntrySeedMark reads the source itself. Columns skipped for lack of a value
// stay as the new record had them.
void WriteEntryRow(const MeetEntriesLoad& in, const db::Recordset& source, const EntryRow& r, db::Recordset& t,
                   db::Recordset& meets)
{
    const MeetReportOptions& o = in.options;
    WriteNames(t, r);
    WriteIds(t, r, o);
    if (o.birthDate && r.birth.isValid())
        t.SetValue(QStringLiteral("BIRTH"), db::Variant(r.birth));
    PutText(t, QStringLiteral("SEX"), r.sex);
    PutText(t, QStringLiteral("EVENTSEX"), r.eventSex);
    PutText(t, QStringLiteral("GROUP"), r.group);
    PutText(t, QStringLiteral("SUBGR"), r.subGr);
    PutText(t, QStringLiteral("CLASS"), r.cls);
    t.SetValue(QStringLiteral("INACTIVE"), db::Variant(r.inactive));
    PutText(t, QStringLiteral("MEET"), ReportCase(r.meetName));
    if (r.start.isValid())
        t.SetValue(QStringLiteral("MEETSTART"), db::Variant(r.start));
    if (r.end.isValid())
        t.SetValue(QStringLiteral("MEETEND"), db::Variant(r.end));
    int legs = r.athsInRelay;
    PutText(t, QStringLiteral("DISTANCE"), EventDistanceText(r.distance, r.event, r.eventUnit, legs));
    t.SetValue(QStringLiteral("INTDIST"), db::Variant(r.distance));
    t.SetValue(QStringLiteral("INTEVENT"), db::Variant(r.event));
    // An event number outside the name table leaves EVENT unset; INTEVENT still carries the
    // number.
    if (r.event >= 0 && r.event < int(gEventNames.size()))
        PutText(t, QStringLiteral("EVENT"), gEventNames[size_t(r.event)]);
    PutText(t, QStringLiteral("EV_SPEC"), r.evSpec);
    SeedMarkRecord seed;
    QString score;
    qint32 convt = 0;
    // A relay runner keeps an empty SCORE and a CONVT of 0, since the seed is not looked up for
    // them.
    const bool runner = r.iR == kKindRelayRunner;
    if (!runner) {
        score = GetEntrySeedMark(source, seed, in.seedMeetType);
        // A score text containing an N gets 999999 in place of its sort value. The same number
        // goes on to GetStandard below, so the seed must be settled before the standard.
        convt = score.contains(QLatin1Char('N')) ? 999999 : seed.SortValue;
    }
    PutText(t, QStringLiteral("SCORE"), score);
    t.SetValue(QStringLiteral("CONVT"), db::Variant(convt));
    t.SetValue(QStringLiteral("MEETID"), db::Variant(r.meetId));
    t.SetValue(QStringLiteral("TEAMID"), db::Variant(r.teamId));
    WriteTeam(t, r, o.forLabels);
    PutText(t, QStringLiteral("LETTER"), r.misc);
    if (r.birth.isValid())
        t.SetValue(QStringLiteral("AGE"), db::Variant(AgeShown(in, r)));
    PutText(t, QStringLiteral("I_R"), r.iR);
    // A relay runner's row carries no seed of its own: nothing to prove.
    if (in.proofOfMark && !runner)
        WriteSeedProof(t, score, seed, meets, GetLocalText(2599, "CUSTOM MARK"));
    // SPLIT holds the entry's key here. ATHLETE is the column the loader's closing count reads.
    t.SetValue(QStringLiteral("SPLIT"), db::Variant(r.entry));
    t.SetValue(QStringLiteral("ATHLETE"), db::Variant(r.athlete));
    t.SetValue(QStringLiteral("HEAT"), db::Variant(int(r.heat)));
    t.SetValue(QStringLiteral("LANE"), db::Variant(r.lane));
    WriteAgeGroup(t, r, o.meetAgeGroups);
    const QString mtev = MtevText(r.mtev, r.mtevx, QString());
    if (!mtev.isEmpty())
        PutText(t, QStringLiteral("MTEV"), mtev);
    if (o.standards && !gCurrentStandard.isEmpty()) {
        // The standard is looked up by the age at the meet, also where AGE shows the birth year.
        int flag = 0;
        // Without a valid birth date the standard is looked up with age 0.
        const int age = r.birth.isValid() ? AgeAtMeet(r, o.meetAgeGroups) : 0;
        PutText(t, QStringLiteral("MISC"),
                GetStandard(flag, convt, r.sex, r.distance, r.event, r.evSpec, age, false, r.eventUnit, r.bracket, r.division));
    }
}

} // namespace

bool LoadReportTableEntries(const MeetEntriesLoad& in, db::Recordset& source, const MeetReportProgress& progress)
{
    const LookupFailureAnswer onFailure = ReportFailureAs(kEntriesSource);
    db::Recordset target;
    db::Recordset meets;
    // Begun before the delete, so that emptying the table belongs to the same unit of work as
    // filling it.
    db::Transaction work(gRptDb);
    if (!RunHandledStep(
            [&] {
                // Rows left from an earlier run would be counted below and would receive the new
                // athlete count too.
                gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"));
                target = gRptDb.OpenRecordset(QStringLiteral("RMEETI"), db::dbOpenTable);
                if (in.proofOfMark) {
                    // A recordset of its own: the shared meet recordset stays as the caller left it.
                    meets = OpenByKey(QStringLiteral("MEET"));
                }
            },
            onFailure))
        return false;
    // The writers read gBrackets for grouping D, so the division table has to be ready before the
    // first row. One check is enough because the grouping comes from the options and is the same
    // for every row.
    if (in.options.meetAgeGroups == QLatin1String("D"))
        BracketsOnce().ensure();
    // After a cancel the rows written so far stay for a look; the count is not stored.
    if (!WriteSourceRows(source, target, progress, onFailure, work, [&] {
            const EntryRow r = ReadEntryRow(source);
            // Opens a new record that receives all the values; it is stored only by Update.
            target.AddNew();
            WriteEntryRow(in, source, r, target, meets);
            target.Update();
        }))
        return false;
    // Row-by-row writing ends here; the count and the update below work on the table through SQL.
    target.Close();
    meets.Close();
    const bool counted = RunHandledStep(
        [&] {
            db::Recordset athletes =
                gRptDb.OpenRecordset(QStringLiteral("SELECT DISTINCT RMEETI.ATHLETE FROM RMEETI"), db::dbOpenSnapshot);
            qint64 n = 0;
            if (!athletes.Eof()) {
                // A snapshot's RecordCount covers only the rows visited so far, so the last row
                // must be reached before n is read. Three entries of one athlete and one of
                // another give n = 2, which then goes into all four rows.
                athletes.MoveLast();
                n = athletes.RecordCount();
            }
            athletes.Close();
            if (n > 0)
                gRptDb.Execute(QStringLiteral("UPDATE RMEETI SET ATHLETES = ") + QString::number(n));
        },
        onFailure);
    if (!counted)
        return false;
    // Reached only when the rows and the count both succeeded.
    work.commit();
    return true;
}

} // namespace ks
