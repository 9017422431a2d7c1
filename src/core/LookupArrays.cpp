/*
 * Loads codes, teams and meets into arrays that the forms share, and turns drop-down rows into SQL
 * conditions. Each loader builds a local vector and moves it into the global one at the end, so
 * the old array stays in place during the load. Rows and arrays are tied by position alone:
 * LoadMeetArray fills cboMeets and gMeetIds together, and SelectedMeetFilter later uses the row
 * number as an index into gMeetIds. It therefore has to follow the load of that same list.
 */
#include "core/LookupArrays.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/Database.h"
#include "platform/db/Types.h"
#include "platform/ui/WindowKit.h"

#include <QComboBox>
#include <QLocale>
#include <QStringList>

namespace ks {

// Starts with the one empty entry, so a reader walking entries 0 to size() - 2 finds nothing to
// visit before the first load.
std::vector<CodeEntry> gCodes(1);
std::vector<TeamEntry> gTeams;
int gTeamCount = 0;
std::vector<qint32> gMeetIds;

void GetGroups(db::Database& db, const LookupFailureAnswer& onFailure)
{
    std::vector<CodeEntry> codes;
    db::Recordset rs;
    if (!RunHandledStep(
            [&] { rs = db.OpenRecordset(QStringLiteral("select * from code order by type,Abbr"), db::dbOpenSnapshot); },
            onFailure))
        return;
    // The answer of this step is not used: if reading is given up part way, the codes read so far
    // still replace gCodes. GetTeamArray, by contrast, keeps its old array then.
    RunHandledStep(
        [&] {
            codes.clear();
            for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
                codes.push_back({rs.Value(QStringLiteral("Abbr")).nzString(), rs.Value(QStringLiteral("Desc")).nzString(),
                                 static_cast<qint32>(rs.Value(QStringLiteral("Code")).nzLong()),
                                 static_cast<quint8>(rs.Value(QStringLiteral("Type")).nzLong())});
        },
        onFailure);
    rs.Close();
    codes.emplace_back(); // the empty entry after the last code
    gCodes = std::move(codes);
}

int GetTeamArray(db::Database& db, const LookupFailureAnswer& onFailure)
{
    std::vector<TeamEntry> teams;
    db::Recordset rs;
    if (!RunHandledStep([&] { rs = db.OpenRecordset(QStringLiteral("select * from team order by tcode"), db::dbOpenSnapshot); },
                        onFailure))
        return 0;
    const bool read = RunHandledStep(
        [&] {
            teams.clear();
            for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
                teams.push_back({static_cast<qint32>(rs.Value(QStringLiteral("Team")).nzLong()),
                                 rs.Value(QStringLiteral("TCode")).nzString(), rs.Value(QStringLiteral("TName")).nzString()});
        },
        onFailure);
    rs.Close();
    if (!read || teams.empty())
        return 0;
    // Counted before the empty entry is added: two teams answer 2 and leave three entries in
    // gTeams. gTeamCount is not touched here.
    const int n = int(teams.size());
    teams.emplace_back();
    gTeams = std::move(teams);
    return n;
}

void GetGroups()
{
    GetGroups(gDb, ReportFailureAs(QStringLiteral("basUtil.GetGroups")));
}

int GetTeamArray()
{
    return GetTeamArray(gDb, ReportFailureAs(QStringLiteral("basUtil.GetTeamArray")));
}

bool HasMeets(db::Database& db)
{
    // No handled step surrounds this query, so an error thrown by it goes straight to the caller.
    db::Recordset rs = db.OpenRecordset(QStringLiteral("select * from meet"), db::dbOpenSnapshot);
    const bool any = !rs.Eof();
    rs.Close();
    return any;
}

QString MeetKindFilter(int meetKind)
{
    // The condition names the Meet table, so it fits only a query that has Meet among its tables.
    switch (meetKind) {
    case 1: return QStringLiteral(" AND (Meet.Meet_Kind = '%1')").arg(kMeetKindTrack);
    case 2: return QStringLiteral(" AND (Meet.Meet_Kind = '%1')").arg(kMeetKindCross);
    case 3: return QStringLiteral(" AND (Meet.Meet_Kind = '%1')").arg(kMeetKindRoad);
    default: return QString();
    }
}

QString SelectedMeetFilter(int selectedRow, int offset)
{
    if (selectedRow <= 0) {
        gCurrentMeet = 0;
        return QString();
    }
    const int entry = selectedRow + offset;
    // A row beyond the array gives key 0. The answer is then " AND Result.Meet=0" rather than an
    // empty text, so the query is not widened to all meets.
    const qint32 meet = entry >= 0 && entry < int(gMeetIds.size()) ? gMeetIds[std::size_t(entry)] : 0;
    gCurrentMeet = meet;
    return QStringLiteral(" AND Result.Meet=") + QString::number(meet);
}

QString SelectedMeetFilter(QWidget* form, int offset)
{
    // gMeetIds is shared by all forms, so this row finds its own meet only while this form's list
    // is the one loaded last.
    return SelectedMeetFilter(ui::FormControl<QComboBox>(form, QStringLiteral("cboMeets"))->currentIndex(), offset);
}

void LoadMeetArray(QWidget* form, bool& allKinds, bool addAllRow, int meetKind, const QString& ageGrouping)
{
    const LookupFailureAnswer report = ReportFailureAs(QStringLiteral("basUtil.LoadMeetArray"));
    QString letter;
    if (!allKinds) {
        switch (meetKind) {
        case 0: allKinds = true; break;
        case 1: letter = QString(kMeetKindTrack); break;
        case 2: letter = QString(kMeetKindCross); break;
        case 3: letter = QString(kMeetKindRoad); break;
        default: break; // only meets without a kind
        }
    }
    // The kind letter and the age grouping are values of the query, never part of its text.
    QString sql = QStringLiteral("SELECT * FROM Meet");
    // The question marks are filled by position, so each value is added in the same order as its
    // condition. With both set, the clause reads " WHERE MEET_KIND = ? AND AGEGROUPS = ?".
    db::Params params;
    QStringList conditions;
    if (!allKinds) {
        conditions << QStringLiteral("MEET_KIND = ?");
        params.add(db::Variant(letter));
    }
    if (!ageGrouping.isEmpty()) {
        conditions << QStringLiteral("AGEGROUPS = ?");
        params.add(db::Variant(ageGrouping));
    }
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY Start DESC");

    db::Recordset rs;
    QComboBox* combo = nullptr;
    if (!RunHandledStep([&] { rs = gDb.OpenRecordset(sql, db::dbOpenDynaset, 0, params); }, report))
        return;
    // Tested before the drop-down is cleared, so that an empty answer leaves the old rows and
    // their keys still matching.
    if (rs.Eof()) {
        rs.Close();
        return;
    }
    if (!RunHandledStep(
            [&] {
                combo = ui::FormControl<QComboBox>(form, QStringLiteral("cboMeets"));
                ui::ClearComboRows(combo);
                if (addAllRow)
                    ui::AddComboRow(combo, GetLocalText(3307, "All Meets"));
            },
            report)) {
        rs.Close();
        return;
    }
    RunHandledStep(
        [&] {
            // With the "All Meets" row on top, this entry lines up with row 0 and the first meet
            // has index 1 in both. Each pass of the loop must add exactly one key and one row to
            // keep them in step.
            std::vector<qint32> ids(1, 0); // entry 0 stays empty
            const QLocale locale;
            for (; !rs.Eof(); rs.MoveNext()) {
                ids.push_back(static_cast<qint32>(rs.Value(QStringLiteral("Meet")).nzLong()));
                const db::Variant start = rs.Value(QStringLiteral("Start"));
                // A meet without a start gets an empty date, so its row begins with the blank.
                const QString date =
                    start.isNullOrEmpty() ? QString() : locale.toString(start.toDate(), QStringLiteral("dd-MMM-yy"));
                ui::AddComboRow(combo, date + QLatin1Char(' ') + rs.Value(QStringLiteral("MName")).nzString().left(40));
            }
            ids.push_back(0); // and so does the entry after the last meet
            gMeetIds = std::move(ids);
            // Done after gMeetIds is replaced, so a handler set off by this selection looks up the
            // new keys.
            combo->setCurrentIndex(0);
        },
        report);
    rs.Close();
}

} // namespace ks
