#pragma once
// The system database beside the program: the country and state lists, the recent-database list
// and the reminder row.
#include <QString>

namespace ks {

inline constexpr const char* kSystemDatabaseFile = "WINKSRN4-2sys.mdb";

// Opens (or creates) the system database into gSysDb and completes it; true when it is open and
// complete. On failure it is closed and released.
bool OpenSystemDatabase();

bool LoadCountries(); // Country.txt into the (empty) table Country; true when the file was read
bool LoadStates();    // States.txt replaces the table States; true when it was read completely
// COUNTRY 0 United States, 1 Canada, 2 Australia, 3 Great Britain: that country's list becomes
// States.txt (the one in use is kept as STATES.BAK) and is loaded.
bool SwitchStateFile(int country);

} // namespace ks
