#include "core/LookupArrays.h"

#include "app/ErrorHandler.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Types.h"

namespace ks {

std::vector<CodeEntry> gCodes(1);
std::vector<TeamEntry> gTeams;
int gTeamCount = 0;
std::vector<qint32> gMeetIds;

namespace {

// Runs STEP, asking ONFAILURE what to do when it throws; false when the answer is to leave.
bool Guarded(const std::function<void()>& step, const LookupFailureAnswer& onFailure)
{
    for (;;) {
        try {
            step();
            return true;
        } catch (const std::exception&) {
            if (!onFailure)
                throw;
            const int answer = onFailure();
            if (answer == 0)
                continue;
            return answer != 2;
        }
    }
}

} // namespace

void GetGroups(db::Database& db, const LookupFailureAnswer& onFailure)
{
    std::vector<CodeEntry> codes;
    db::Recordset rs;
    if (!Guarded([&] { rs = db.OpenRecordset(QStringLiteral("select * from code order by type,Abbr"), db::dbOpenSnapshot); },
                 onFailure))
        return;
    Guarded(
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
    if (!Guarded([&] { rs = db.OpenRecordset(QStringLiteral("select * from team order by tcode"), db::dbOpenSnapshot); },
                 onFailure))
        return 0;
    const bool read = Guarded(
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
    const int n = int(teams.size());
    teams.emplace_back();
    gTeams = std::move(teams);
    return n;
}

void GetGroups()
{
    GetGroups(gDb, [] {
        gErrSource = QStringLiteral("basUtil.GetGroups");
        return HandleError(true);
    });
}

int GetTeamArray()
{
    return GetTeamArray(gDb, [] {
        gErrSource = QStringLiteral("basUtil.GetTeamArray");
        return HandleError(true);
    });
}

bool HasMeets(db::Database& db)
{
    db::Recordset rs = db.OpenRecordset(QStringLiteral("select * from meet"), db::dbOpenSnapshot);
    const bool any = !rs.Eof();
    rs.Close();
    return any;
}

QString MeetKindFilter(int meetKind)
{
    switch (meetKind) {
    case 1:
        return QStringLiteral(" AND (Meet.Meet_Kind = 'T')");
    case 2:
        return QStringLiteral(" AND (Meet.Meet_Kind = 'C')");
    case 3:
        return QStringLiteral(" AND (Meet.Meet_Kind = 'R')");
    default:
        return QString();
    }
}

QString SelectedMeetFilter(int selectedRow, int offset)
{
    if (selectedRow <= 0) {
        gCurrentMeet = 0;
        return QString();
    }
    const int entry = selectedRow + offset;
    const qint32 meet = entry >= 0 && entry < int(gMeetIds.size()) ? gMeetIds[std::size_t(entry)] : 0;
    gCurrentMeet = meet;
    return QStringLiteral(" AND Result.Meet=") + QString::number(meet);
}

} // namespace ks
