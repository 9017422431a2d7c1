/*
 * Turns the athletes in RATHINFO into RMEETI label rows inside one transaction on the report
 * database. The loader empties and reopens the target, notes the type letter of the current team
 * and loads the divisions, then hands the open recordsets to the row writer athlete by athlete.
 * The division test depends on both that letter and the loaded divisions, so the setup has to
 * finish before the first row. An error returns before the commit is reached.
 */
#include "reports/MeetEntriesRoster.h"

#include "base/HandledStep.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "reports/MeetReportRows.h"
#include "reportkit/ReportText.h"

namespace ks {

namespace {

const QString kRosterSource = QStringLiteral("frmRptMeet.LoadReportTableEntriesFromRoster");

// The row's division, when the team is an age-group team at a meet by age divisions; empty else.
QString DivisionOf(const RosterLabelsLoad& in, const QString& typeLetter, const QDate& birth)
{
    if (typeLetter != QLatin1String("A") || in.meetAgeGroups != QLatin1String("D") || !birth.isValid())
        return QString();
    // The letter can be "A" only when the loader went on to LoadBracketArray, so this lookup does
    // not run ahead of the divisions. A valid birth date may still match none, and a key below 1
    // gives the empty name.
    const int key = BracketByDate(birth);
    return key >= 1 ? DivisionName(key) : QString();
}

// Writes one athlete's row; false (nothing stored) when the chosen division leaves it out.
bool WriteRosterRow(const RosterLabelsLoad& in, const db::Recordset& rs, db::Recordset& teams, const QString& typeLetter,
                    db::Recordset& t)
{
    const QDate birth = SourceDate(rs, "BIRTH");
    const QString division = DivisionOf(in, typeLetter, birth);
    // With a division chosen, an athlete without one is dropped too, so a team whose letter is not
    // "A" yields no rows at all. The test stands before AddNew so that a skipped athlete leaves no
    // begun row behind.
    if (in.divisionRow > 0 && (division.isEmpty() || division != in.divisionName))
        return false;
    t.AddNew();
    PutText(t, QStringLiteral("LAST"), ReportNameCase(SourceText(rs, "LAST")));
    const QString pref = SourceText(rs, "PREF");
    const bool usePref = !pref.trimmed().isEmpty();
    PutText(t, QStringLiteral("FIRST"), ReportNameCase(usePref ? pref : SourceText(rs, "FIRST")));
    PutText(t, QStringLiteral("INITIAL"), usePref ? QString() : SourceText(rs, "INITIAL"));
    PutText(t, QStringLiteral("NAME"), SourceText(rs, "NAME"));
    const QString compNo = SourceText(rs, "COMP_NO");
    if (in.registrationId)
        PutText(t, QStringLiteral("ID_NO"), compNo);
    // A positive number replaces the raw text and is written even with registration IDs off; the
    // cast drops a fraction, so 12.5 becomes 12. Other text stays as stored above when IDs are on,
    // and leaves ID_NO unset when they are off.
    if (ValText(compNo) > 0)
        PutText(t, QStringLiteral("ID_NO"), QString::number(qint64(ValText(compNo))));
    if (in.birthDate && birth.isValid())
        t.SetValue(QStringLiteral("BIRTH"), db::Variant(birth));
    PutText(t, QStringLiteral("SEX"), SourceText(rs, "SEX"));
    // This moves the same cursor that found the current team, which is why the loader copies the
    // type letter out beforehand. Without a match TEAM stays unset, but TEAMCODE is still written.
    teams.Seek(QStringLiteral("="), {db::Variant(qint32(ValText(SourceText(rs, "TEAMID"))))});
    if (!teams.NoMatch()) {
        const QString shortName = SourceText(teams, "Short");
        PutText(t, QStringLiteral("TEAM"), ReportNameCase(shortName.isEmpty() ? SourceText(teams, "Tcode") : shortName));
    }
    if (!division.isEmpty())
        PutText(t, QStringLiteral("AGEGROUP"), division);
    PutText(t, QStringLiteral("TEAMCODE"), SourceText(rs, "TEAM"));
    // Relay rows in RMEETI carry their RELAY key here; 0 ties the row to no relay.
    t.SetValue(QStringLiteral("SPLIT"), db::Variant(0));
    t.Update();
    return true;
}

} // namespace

bool LoadReportTableEntriesFromRoster(const RosterLabelsLoad& in)
{
    const LookupFailureAnswer onFailure = ReportFailureAs(kRosterSource);
    db::Recordset target, roster, teams;
    QString typeLetter;
    db::Transaction work(gRptDb);
    if (!RunHandledStep(
            [&] {
                gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"));
                target = gRptDb.OpenRecordset(QStringLiteral("RMEETI"), db::dbOpenTable);
                // The ORDER BY is written in every case, so the order list must name at least one
                // column.
                roster = gRptDb.OpenRecordset(QStringLiteral("SELECT * FROM RATHINFO ORDER BY ") + in.order, db::dbOpenSnapshot);
                teams = gDb.OpenRecordset(QStringLiteral("TEAM"), db::dbOpenTable);
                teams.SetIndex(QStringLiteral("ZID"));
                if (gCurrentTeam > 0) {
                    teams.Seek(QStringLiteral("="), {db::Variant(gCurrentTeam)});
                    if (!teams.NoMatch())
                        typeLetter = teams.Value(QStringLiteral("TType")).nzString().left(1);
                    // Every division of the database, by key: a birth date finds its own.
                    LoadBracketArray();
                }
            },
            onFailure))
        return false;
    for (; !roster.Eof(); roster.MoveNext()) {
        // The writer's false for a skipped athlete is ignored; only a failed step ends the load.
        if (!RunHandledStep([&] { WriteRosterRow(in, roster, teams, typeLetter, target); }, onFailure))
            return false;
    }
    target.Close();
    roster.Close();
    teams.Close();
    work.commit();
    return true;
}

} // namespace ks
