#pragma once
// Facts about this computer that the program asks the system for.
#include <QString>
#include <QtGlobal>

namespace ks::sys {

// The computer's name: the host name, at most 15 characters.
QString ComputerName();

// The login name of the user the program runs as, from the system's user database (the
// environment may lack it, or name someone else); the user number when the database has none.
QString LoginName();

// Free bytes, for the caller, of the file system that holds PATH ("C:" style drives are not
// known here). -1 when PATH does not exist or the query fails.
qint64 DiskFreeBytes(const QString& path);

// Whether no process has the id PID now: the owner of a work file named by its id is gone, and
// the file may go. This process's own id, or an id not above 0, is never gone.
bool ProcessGone(qint64 pid);

// The system folder, where shared system libraries live.
QString SystemFolder();

// The order of the locale's short date: 0 month first, 1 day first, 2 year first.
enum DateOrderCode : int { DateOrderMDY = 0, DateOrderDMY = 1, DateOrderYMD = 2 };
int DateOrder();
int DateOrderOfFormat(const QString& shortDateFormat);

// Whether files can be written in FOLDER (a folder or mount point): stands in for a drive's write test.
bool DiskReady(const QString& folder);

} // namespace ks::sys
