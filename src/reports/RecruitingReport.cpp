/*
 * Copies the athletes who pass the form's filters from the main database into two report tables, a
 * row in RATHINFO and a row in ATHRECR for each. GetRecruitingAthletes wraps the copy in error
 * handling; LoadRecruiting reads the athletes as a snapshot, then empties and refills both tables
 * inside a single transaction on gRptDb. The Athlete number goes into both rows and ties them
 * together.
 */
#include "reports/RecruitingReport.h"

#include "base/HandledStep.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "reportkit/ReportHeaderLines.h"
#include "reportkit/ReportRowWriter.h"
#include "reportkit/ReportText.h"

namespace ks {

namespace {

// The sheet's fields copied as they are; the picture file's short name and the remarks stay home.
const char* const kSheetFields[] = {"HS_Name",  "HS_Phone", "HS_Addr",   "HS_City",   "HS_ZIP",     "Grad",     "HS_GPA",
                                    "HS_Rank",  "HS_Num",   "HS_Coach",  "T1Name",    "T2Name",     "T3Name",   "T3SName1",
                                    "T3SName2", "T1Score",  "T2Score",   "T3Score1",  "T3Score2",   "HS_Study", "Awards",
                                    "Add_Info", "Oth_Team", "Oth_Coach", "Oth_Phone", "Activities", "Camps",    "Height",
                                    "Weight",   "Comments", "HS_State",  "Picture",   "Video"};

// Answers whether a row was written. When no athlete passes, both tables are still emptied and
// committed, so no rows of an earlier run stay behind.
bool LoadRecruiting(const ReportFilterValues& form, const QString& orderBy, bool onlyInactive)
{
    const WhereClause where = GetAthleteFilterSql(form, 0, onlyInactive, true, 0);
    QString sheet;
    for (const char* f : kSheetFields)
        sheet += QStringLiteral(", ATHRECR.") + QLatin1String(f);
    // The inner join on ATHRECR drops athletes without a recruiting row. Both tables have an
    // Athlete column, so the sheet's fields are picked one by one instead of with a second star,
    // and can be read below by their bare names.
    db::Recordset athletes = gDb.OpenRecordset(QStringLiteral("SELECT ATHLETE.*, TEAM.TCode, TEAM.TName") + sheet
                                                   + QStringLiteral(" FROM (ATHLETE INNER JOIN TEAM ON ATHLETE.Team = TEAM.Team)"
                                                                    " INNER JOIN ATHRECR ON ATHLETE.Athlete = ATHRECR.Athlete")
                                                   + where.sql + orderBy,
                                               db::dbOpenSnapshot, 0, where.params);
    // Begun before the deletes, so that an error on a later row brings the old rows back instead
    // of leaving half a list.
    db::Transaction transaction(gRptDb);
    gRptDb.Execute(QStringLiteral("DELETE * FROM ATHRECR "));
    gRptDb.Execute(QStringLiteral("DELETE * FROM RAthInfo "));
    db::Recordset info = gRptDb.OpenRecordset(QStringLiteral("RATHINFO"), db::dbOpenTable);
    db::Recordset recr = gRptDb.OpenRecordset(QStringLiteral("ATHRECR"), db::dbOpenTable);
    // Bound to info alone: its texts are cut to the size of their field, while the ATHRECR values
    // below are copied without a cut.
    ReportRowWriter row(info);
    const auto text = [&](const char* f) { return athletes.Value(QLatin1String(f)).nzString(); };
    bool any = false;
    for (; !athletes.Eof(); athletes.MoveNext()) {
        info.AddNew();
        row.set(QStringLiteral("INACTIVE"), athletes.Value(QStringLiteral("Inactive")));
        row.text(QStringLiteral("GROUPCODES"), JoinWithSlash(text("Group").trimmed(), text("SubGr").trimmed()));
        row.text(QStringLiteral("CLASS"), text("Class"));
        row.set(QStringLiteral("ATHLETE"), athletes.Value(QStringLiteral("Athlete")));
        row.text(QStringLiteral("NAME"), FormatAthleteName(text("Last").trimmed(), text("First").trimmed(),
                                                           text("Initial").trimmed(), text("Pref").trimmed()));
        for (const char* f : {"Last", "First", "Pref", "Initial", "Age", "Sex", "Birth"})
            row.set(QString::fromLatin1(f).toUpper(), athletes.Value(QLatin1String(f)));
        row.text(QStringLiteral("ID_NO"), text("ID_NO"));
        row.text(QStringLiteral("TEAM"), text("TCode"));
        row.set(QStringLiteral("TEAMID"), athletes.Value(QStringLiteral("Team")));
        row.text(QStringLiteral("TNAME"), text("TName"));
        info.Update();

        recr.AddNew();
        recr.SetValue(QStringLiteral("Athlete"), athletes.Value(QStringLiteral("Athlete")));
        for (const char* f : kSheetFields)
            recr.SetValue(QLatin1String(f), athletes.Value(QLatin1String(f)));
        recr.Update();
        any = true;
    }
    recr.Close();
    info.Close();
    athletes.Close();
    transaction.commit();
    return any;
}

} // namespace

// The answer is assigned only when LoadRecruiting returns, which is after its commit, so a run
// that failed midway cannot answer true.
bool GetRecruitingAthletes(const ReportFilterValues& form, const QString& orderBy, bool onlyInactive)
{
    bool any = false;
    if (!RunHandledStep([&] { any = LoadRecruiting(form, orderBy, onlyInactive); },
                        ReportFailureOnceAs(QStringLiteral("basReport.GetRecruitingAthletes"))))
        return false;
    return any;
}

} // namespace ks
