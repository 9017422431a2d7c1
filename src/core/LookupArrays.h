#pragma once
// The lookup arrays that back the drop-downs of most forms, refilled only by their loaders, and
// the small SQL conditions on the meet drop-downs.
#include "base/HandledStep.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

class QWidget;

namespace ks::db {
class Database;
}

namespace ks {

// One CODE row.
struct CodeEntry {
    QString Abbr;
    QString Desc;
    qint32 Code = 0;
    quint8 Type = 0; // 0 group, 1 subgroup, 2 school year, 3 meet type, 4 event division, 5 region
};

// The codes in type and abbreviation order, followed by one empty entry (with no code, the
// empty entry alone): readers walk entries 0 to size() - 2.
extern std::vector<CodeEntry> gCodes;

// One TEAM row: row k of a team combo (k from 1) shows entry k - 1.
struct TeamEntry {
    qint32 Team = 0; // the team key
    QString TCode;
    QString TName;
};

// Every team in TCode order followed by one empty entry (also called gTeamArray), and the
// number of teams (0 = none); callers store GetTeamArray's answer in gTeamCount.
extern std::vector<TeamEntry> gTeams;
extern int gTeamCount;

// The meet keys behind the meet drop-down loaded last: entry 0 empty (0), then the keys in list
// order, then one more empty entry.
extern std::vector<qint32> gMeetIds;

// Reloads gCodes from CODE ("select * from code order by type,Abbr").
void GetGroups(db::Database& db, const LookupFailureAnswer& onFailure = {});

// Reloads gTeams from TEAM in TCode order and answers the number of teams; no team (or a failure
// left) answers 0 and keeps gTeams as it was.
int GetTeamArray(db::Database& db, const LookupFailureAnswer& onFailure = {});

// The same on the open team database, failures reported through the common error handler.
void GetGroups();
int GetTeamArray();

// Refills FORM's cboMeets and gMeetIds with the meets, newest first: every kind when ALLKINDS
// is true, else the kind MEETKIND (1 track and field, 2 cross country, 3 road race; 0 makes
// ALLKINDS true); only meets of AGEGROUPING when it is not empty. ADDALLROW puts "All Meets"
// first. A row shows the start as a medium date, a blank and the first 40 characters of the
// name. No meet leaves the drop-down and gMeetIds as they were. Failures go to the common error
// handler as "basUtil.LoadMeetArray".
void LoadMeetArray(QWidget* form, bool& allKinds, bool addAllRow, int meetKind, const QString& ageGrouping);

// Whether MEET has a row.
bool HasMeets(db::Database& db);

// The condition of a meet-kind drop-down row: 1 track and field, 2 cross country, 3 road race;
// empty otherwise.
QString MeetKindFilter(int meetKind);

// " AND Result.Meet=<key>" for the meet chosen in row SELECTEDROW of a meet drop-down (OFFSET: 0
// for a list with the "All Meets" row, 1 without), which also becomes gCurrentMeet; row 0 or no
// selection (-1) sets gCurrentMeet to 0 and answers empty.
QString SelectedMeetFilter(int selectedRow, int offset);
// The same for the row selected in FORM's cboMeets.
QString SelectedMeetFilter(QWidget* form, int offset);

} // namespace ks
