#pragma once
// What a backup archives: the team database file itself, held open exclusively through the
// engine while it is zipped (the opening settles a journal a crash left), or, while others have
// it open, a consistent snapshot of it. And the archive written from it, read back before it
// takes its name.
#include "platform/db/Database.h"
#include "platform/zip/MakeZip.h"

#include <QString>

namespace ks {

// The folder at PATH, made when missing. A link or a file in its place is refused (ks::Error):
// the working folders' files are deleted, and never through a link.
QString RealFolder(const QString& path);
// RealFolder of NAME in the program folder ("KSRNTemp").
QString WorkingFolder(const QString& name);

class BackupSource {
public:
    // DBPATH must not be open in this process. A file the engine cannot open (damaged, another
    // format) is archived as it lies.
    explicit BackupSource(const QString& dbPath);
    ~BackupSource();
    BackupSource(const BackupSource&) = delete;
    BackupSource& operator=(const BackupSource&) = delete;

    QString file() const { return file_; } // the file to store
    QString storedName() const;            // the database's own file name
    // How the zip reads the file held open: through the engine's own handle, so that this
    // process's locks on it stay (empty for a snapshot or a file the engine cannot open).
    zipfile::ZipItemReader reader();
    qint64 length() const;
    bool isSnapshot() const { return snapshot_; }

private:
    QString dbPath_;
    QString file_;
    bool snapshot_ = false;
    db::Database held_;
};

enum class MemberOrder { LogBeforeMarker, MarkerBeforeLog };

// The backup archive of DBPATH at TARGET: the marker written for what is stored, the database
// first, then the marker and the error log in ORDER, the comment of COMMENTTEXT. The archive is
// made beside TARGET and read back before it replaces whatever TARGET was; on any failure TARGET
// is as it was and nothing new is left.
zipfile::ZipResult WriteCheckedBackup(const QString& target, const QString& dbPath, MemberOrder order, const QString& commentText,
                                      const zipfile::ZipProgressFn& progress = {});

} // namespace ks
