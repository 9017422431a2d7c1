#pragma once
// The commands that change which team database is open or act on its file: open or create,
// the demo database, a recent database, deleting the current database, and the background picture.
// They reach the main window through gMainWindow and SetMainCaption only.
#include <QString>

namespace ks {

// The shipped sample database, its working copy and the background pictures (program folder).
inline constexpr const char* kDemoSourceFile = "KSRN4-2-Util.qvx";
inline constexpr const char* kDemoDatabaseFile = "DEMO.MDB";
inline constexpr const char* kPictureFile = "KSRN4-2.jpg";
inline constexpr const char* kOldPictureFile = "KSRN4-2old.jpg";

// The path chosen in the open-or-create dialog; empty when cancelled or refused.
QString GetKSFileName();
// REOPEN false: asks for a database (existing or new) and opens it; a cancelled or refused
// choice reopens the database named before (none when none was). REOPEN true: opens gDbPath.
// Safe to call whatever state a failed command left behind (gDbPath set but not open, or empty).
void OpenNewDatabase(bool reopen);
// Copies the sample to DEMO.MDB and opens it; true when the demo database is now open.
bool CopyDemo();
// Deletes the open database and its password file after asking, then lets the user choose or
// create another one. The caller has refused report-only users and shared mode.
void DeleteCurrentDatabase();
// Imports a new background picture (the shipped one is kept once as KSRN4-2old.jpg).
void LoadNewPicture();
// Opens the recent database of the File menu's entry INDEX (0-4).
void OpenRecentDatabase(int index);
// After another database was opened: tells that the demo's changes are gone, deletes DEMO.MDB and
// clears gDemoOpen. Nothing happens while the demo database is still the open one.
void DemoCleanUp();

// The path of DEMO.MDB in the program folder.
QString DemoDatabasePath();

} // namespace ks
