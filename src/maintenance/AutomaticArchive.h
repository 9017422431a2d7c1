#pragma once
// The automatic archive of the team database: up to ten numbered archives per database in the
// favourite backup folder (else beside the database), the oldest replaced once ten exist.
#include <QFileDevice>
#include <QFileInfoList>
#include <QString>

#include <functional>

namespace ks {

// The archives of database NAME in FOLDER: "KSRN4-2Archive-" + name + "-" + two digits + ".zip"
// exactly, without regard to case (another database whose name begins with NAME and a hyphen is
// not among them).
QFileInfoList ArchivesOf(const QString& folder, const QString& name);

// The number the next archive takes: the lowest of 1 to 10 not in use; with ten or more, the
// number of the oldest by file time, which is replaced.
int NextArchiveNumber(const QFileInfoList& archives);

// Archives the closed database at DBPATH into FAVDIRECTORY (the database's folder when empty or
// unlistable). True only when the archive was written and read back; a zip failure is told
// (2505) and answers false.
bool SilentBackup(const QString& dbPath, const QString& favDirectory);

// Replaces the system's answer (tests) to what the program may do in a folder: list it (ReadUser)
// and enter it (ExeUser). Tests run as root, who may do both in every folder. An empty function
// restores the system's.
void SetFolderAccessProbe(std::function<QFileDevice::Permissions(const QString&)> probe);

} // namespace ks
