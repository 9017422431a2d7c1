#pragma once
// Creating, opening, compacting and repairing engine files, and transactions over every database
// the workspace opened.
#include "platform/db/Database.h"

#include <QString>
#include <memory>
#include <vector>

namespace ks::db {

enum class FileFormat { Missing, NotADatabase, EngineFile, JetFile, OtherSqlite };

struct FormatInfo {
    FileFormat format = FileFormat::Missing;
    int version = 0; // the engine's format version, or the Jet version byte
    QString detail;  // "Jet 3", "Jet 4", "ACE", ...
};

FormatInfo DetectFormat(const QString& path);

class Workspace {
public:
    // LOCALE ";LANGID=0x0409;CP=1252;COUNTRY=0" (and ";pwd=..."), OPTIONS (64 = format 4.0) are
    // recorded. The new file is returned open exclusively, without a password. 3204 when it exists.
    Database CreateDatabase(const QString& path, const QString& locale = QString(), int options = 0);
    // CONNECT ";pwd=...". 3024 missing, 3031 password, 3045/3356 in use, 3049 damaged, 3051
    // permission, 3343 not an engine file.
    Database OpenDatabase(const QString& path, bool exclusive = false, bool readOnly = false, const QString& connect = QString());
    // One opening that tries the connect texts of CONNECTS in order: the file is opened with the
    // first whose password it takes, and TAKEN (when given) tells which; 3031 when it takes none.
    Database OpenDatabaseTrying(const QString& path, bool exclusive, bool readOnly, const QStringList& connects,
                                int* taken = nullptr);
    // SRC (not open elsewhere) into the new file DST. PASSWORD is the source's connect text; a
    // ";pwd=" in LOCALE gives the copy that password instead of the source's.
    void CompactDatabase(const QString& src, const QString& dst, const QString& locale = QString(), int options = 0,
                         const QString& password = QString());
    // Compacts PATH into a new file that then takes its place (the original stays whole on any
    // failure). PASSWORD is its connect text. 3045 while this process has the file open.
    void CompactInPlace(const QString& path, const QString& password = QString());
    // Checks PATH and rebuilds it; a damaged file is salvaged table by table. Returns a report of
    // what was lost (empty when nothing).
    QString RepairDatabase(const QString& path, const QString& connect = QString());

    void BeginTrans();
    void CommitTrans();
    void Rollback();

    // How many openings of an existing file this workspace has made, refused ones included.
    qint64 OpenCount() const { return openCount_; }

private:
    std::vector<std::weak_ptr<DatabaseImpl>> databases_;
    qint64 openCount_ = 0;
    std::vector<Database> live();
};

// The program's default workspace.
Workspace& DBEngine();

// The page cache of each connection opened from now on, in MB (64 by default). Writing many rows
// into a table with several indexes needs the indexes' upper pages in memory; SQLite's own
// default of 2 MB makes such writes several times slower.
void SetPageCacheSize(int megabytes);
int PageCacheSize();

// How many parts Database::ForEachRowInPlaceInParts reads a large selection in: PARTS (0: one a
// processor this process may run on, up to 4), each of at least ROWS_PER_PART rowids.
void SetReadParts(int parts, qint64 rowsPerPart);
// The most parts such a read is split in now.
int ReadParts();

// Renames NEWFILE over TARGET so that the original survives any failure on the way.
void ReplaceFileAtomically(const QString& target, const QString& newFile);

// Resolves a path as the program's callers write it: "\" separators, and a file or folder whose
// name differs only in case (3044 when that is ambiguous).
QString ResolvePath(const QString& path);

} // namespace ks::db
