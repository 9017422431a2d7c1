#pragma once
// The writer's half of the program's backup archives: the 160-character archive comment, the
// marker file cvbackup.txt that says which program, version, organisation and database made the
// archive, and the archive itself (flat member names, the program's compression level). Every
// archive writer (manual backup, automatic archive, the archives before a conversion) uses these.
#include "platform/zip/MakeZip.h"

#include <QString>
#include <QStringList>

namespace ks {

inline constexpr const char* kBackupMarkerFile = "cvbackup.txt";
inline constexpr const char* kErrorLogFile = "KSRNError.Log";
inline constexpr int kArchiveCommentLength = 160;
inline constexpr int kBackupMarkerLength = 220;

// "KSRN", then TEXT cut to 150 characters, padded with blanks to 160.
QString BuildArchiveComment(const QString& text);

// The marker line of the database at gDbPath as it is now: product code, the current database
// version, gRevisionDate, gOrgLine, today's date and time, the path (its last 100 characters) and
// the file's length; exactly 220 characters.
QString BuildBackupMarkerLine();
// The same for the database at DBPATH whose copy in the archive is LENGTH bytes long.
QString BuildBackupMarkerLine(const QString& dbPath, qint64 length);
// The marker line with CR LF as cvbackup.txt in the program folder, replacing an earlier file;
// returns its path. A file that cannot be written raises ks::Error.
QString WriteBackupMarker();
QString WriteBackupMarker(const QString& dbPath, qint64 length);

// The program folder's marker file and error log.
QString BackupMarkerPath();
QString ErrorLogPath();

// Writes ZIPPATH anew with MEMBERS (full paths, each stored under its bare file name; a missing
// one is left out) and the comment of COMMENTTEXT. An existing archive of that name is replaced
// only once the new one is complete.
zipfile::ZipResult WriteBackupArchive(const QString& zipPath, const QStringList& members, const QString& commentText,
                                      const zipfile::ZipProgressFn& progress = {});

} // namespace ks
