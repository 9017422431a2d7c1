/*
 * Opens, creates, compacts, repairs and backs up the engine's SQLite files, and spreads
 * transactions over the databases a workspace has open. An ordinary opening resolves the path,
 * judges the format from the file's head and then goes through openImpl, which locks, opens,
 * configures and verifies before it hands back a DatabaseImpl. The workspace keeps weak references
 * to these, and live() weeds out the closed ones before a transaction call reaches them.
 * Compaction, salvage and backup build their result in a work file and let ReplaceFileAtomically
 * rename it into place, so a failure while copying leaves the target as it was.
 */
#include "platform/db/Workspace.h"

#include "platform/db/Coerce.h"
#include "platform/db/Collation.h"
#include "platform/db/Damage.h"
#include "platform/db/Engine.h"
#include "platform/db/EngineFile.h"
#include "platform/db/ErrorText.h"
#include "platform/db/PageCheck.h"
#include "platform/db/Password.h"
#include "platform/db/RowChecks.h"
#include "platform/db/Salvage.h"
#include "platform/db/SoleOpening.h"
#include "platform/sys/ProgramFolder.h"

#include <sqlite3.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace ks::db {

// ---- paths and formats -----------------------------------------------------------------------

QString ResolvePath(const QString& path) {
    // An ambiguous match raises instead of picking a file, since a wrong pick could open or
    // overwrite another database.
    bool ambiguous = false;
    QString p = sys::ResolvePathCase(path, &ambiguous);
    if (ambiguous) Raise(errNotValidPath, path);
    return p;
}

namespace {

// The format of the file at P, a path resolved already.
FormatInfo detectResolved(const QString& p) {
    // A missing file returns the default FormatInfo and raises nothing; callers that need the file
    // test for it themselves.
    FormatInfo info;
    if (!QFileInfo::exists(p)) return info;
    info.format = FileFormat::NotADatabase;
    // Not through a handle of its own: the file may be open (and locked) in this process.
    const QByteArray h = ReadFileHead(p, 100);
    // The explicit length 16 keeps the closing NUL as part of the signature. At least 72 bytes are
    // needed because the last field read below ends at byte 71.
    if (h.startsWith(QByteArray("SQLite format 3\0", 16)) && h.size() >= 72) {
        // SQLite stores header integers with the high byte first: 00 00 01 02 gives 258. The casts
        // to unsigned char stop a byte such as 0xFF from being sign-extended into the higher bits.
        auto be32 = [&](int o) {
            return (static_cast<quint32>(static_cast<unsigned char>(h[o])) << 24)
                   | (static_cast<quint32>(static_cast<unsigned char>(h[o + 1])) << 16)
                   | (static_cast<quint32>(static_cast<unsigned char>(h[o + 2])) << 8)
                   | static_cast<quint32>(static_cast<unsigned char>(h[o + 3]));
        };
        if (static_cast<int>(be32(68)) == kApplicationId) {
            info.format = FileFormat::EngineFile;
            info.version = static_cast<int>(be32(60));
            info.detail = QStringLiteral("Kestrun engine %1").arg(info.version);
        } else {
            info.format = FileFormat::OtherSqlite;
            info.detail = QStringLiteral("SQLite");
        }
        return info;
    }
    // The version byte lies at 0x14, so the head must have at least 21 bytes. With the Jet
    // signature, 0 reads as Jet 3, 1 as Jet 4 and 2 or more as ACE; the ACE signature gives ACE
    // whatever the byte.
    if (h.size() > 0x14 && (h.mid(4, 15) == "Standard Jet DB" || h.mid(4, 15) == "Standard ACE DB")) {
        info.format = FileFormat::JetFile;
        info.version = static_cast<unsigned char>(h[0x14]);
        if (h.mid(4, 15) == "Standard ACE DB" || info.version >= 2)
            info.detail = QStringLiteral("ACE");
        else
            info.detail = info.version == 0 ? QStringLiteral("Jet 3") : QStringLiteral("Jet 4");
    }
    return info;
}

} // namespace

FormatInfo DetectFormat(const QString& path) {
    return detectResolved(ResolvePath(path));
}

// ---- opening ---------------------------------------------------------------------------------

namespace {

int gPageCacheMegabytes = 64;

// BUSY_MS: how long a statement waits for another connection's lock.
void configure(Connection& c, int busyMs = 10000) {
    // SQLite keeps registered functions and collations per connection, so a connection must pass
    // through here before it runs statements, or uses indexes, that depend on them.
    sqlite3* h = c.handle();
    c.setBusyWait(busyMs);
    RegisterJetText(h);
    RegisterCoerce(h);
    RegisterRowChecks(h);
    sql::RegisterQueryFunctions(h);
    // A negative cache_size counts KiB, not pages: 64 megabytes becomes -65536. Widening to qint64
    // first keeps the product from overflowing an int.
    c.execScript(
        QStringLiteral("PRAGMA foreign_keys=OFF; PRAGMA recursive_triggers=OFF; PRAGMA trusted_schema=OFF; PRAGMA cache_size=%1;")
            .arg(-qint64(gPageCacheMegabytes) * 1024));
}

// A closed connection's page cache goes back to the heap. Up to one cache's worth stays with the
// process, so that the next opening (the team database again, a backup, a compaction) reuses it
// instead of having the system hand out and clear fresh pages for every page it caches.
void keepFreedPageCache() {
#if defined(__GLIBC__)
    // The static initialiser makes the call once in the process, at the first engine opening;
    // later openings pass over it.
    static const int kept = mallopt(M_TRIM_THRESHOLD, gPageCacheMegabytes * 1024 * 1024);
    Q_UNUSED(kept);
#endif
}

// An opening of the engine: its own writes make the row checks and number the rows themselves,
// so the triggers (which cost every row a program of its own) stay off.
void configureEngine(DatabaseImpl& d) {
    keepFreedPageCache();
    configure(d.conn);
    RegisterCounters(d);
    RegisterRowObserver(d);
    RegisterChangeCounts(d);
    d.conn.setTriggers(false);
}

} // namespace

// Opens a second, read-only connection to the same file. Failure is an ordinary answer here: false
// tells the caller to do without the companion, and no engine error gets out.
bool OpenReadCompanion(Connection& c, const QString& path) {
    if (c.open(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX) != SQLITE_OK) return false;
    try {
        // A read that cannot begin at once is read on the opening's own connection instead.
        configure(c, 0);
        // Its pages come from the system's file cache; a cache of its own would only add memory.
        c.exec(QStringLiteral("PRAGMA cache_size=-2048"));
        // Must follow configure, as must the smaller cache above, which replaces the size that
        // configure has just set.
        c.setTriggers(false);
        return true;
    } catch (const EngineError&) {
        c.close();
        return false;
    }
}

// Starts a read transaction whose view of the file stays the same until EndCompanionRead. False
// means that it could not start, for instance because a writer holds the lock and this connection
// does not wait.
bool BeginCompanionRead(Connection& companion) {
    try {
        companion.exec(QStringLiteral("BEGIN"));
        // A plain BEGIN takes no lock; the first read does. Without this query the snapshot would
        // start only at the caller's first statement, and a lock conflict would surface there.
        companion.queryInt(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        return true;
    } catch (const EngineError&) {
        // Run through the raw interface so that its result can be ignored: if BEGIN itself failed,
        // there is no transaction to roll back.
        sqlite3_exec(companion.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
}

void EndCompanionRead(Connection& companion) {
    // Nothing was written, so a rollback just releases the shared lock that would otherwise hold
    // up a writer's commit.
    sqlite3_exec(companion.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

namespace {

void configureWritable(Connection& c) {
    // The rollback journal is a separate file next to the database, deleted at commit; this is why
    // a writable opening also needs a writable folder. FULL syncs to disk at the critical points,
    // so a commit survives a power failure.
    c.execScript(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"));
}

// Brings a file to a usable DatabaseImpl or raises. The order matters: the lock comes before
// SQLite touches the file, the connection is configured before the first query, and the password
// is accepted before any upgrade writes to the file.
std::shared_ptr<DatabaseImpl> openImpl(const QString& p, bool exclusive, bool readOnly, const QStringList& connects,
                                       int* taken = nullptr) {
    auto d = std::make_shared<DatabaseImpl>();
    d->path = p;
    d->exclusive = exclusive;
    d->readOnly = readOnly;
    d->lock = FileLock::acquire(p, exclusive, readOnly);
    int rc = d->conn.open(p, (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX);
    if (rc != SQLITE_OK) {
        if (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB) Raise(errCorrupt, p);
        Raise(errCannotOpenFile, p);
    }
    // SQLite may quietly fall back to read-only when it cannot open a file for writing. Asking
    // here turns that into an error now, not at the first update.
    if (!readOnly && sqlite3_db_readonly(d->conn.handle(), "main") == 1) Raise(errCannotOpenFile, p);
    try {
        NoteOpening(d);
        configureEngine(*d);
        if (!readOnly) configureWritable(d->conn);
        if (!PageHeadersSound(d->conn, p)) Raise(errCorrupt, p);
        if (d->conn.queryInt(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'ks_fields'")) == 0)
            Raise(errUnrecognizedFormat, QStringLiteral("SQLite"));
        const QString verifier = ReadSetting(d->conn, QStringLiteral("password"));
        // Tries the connect strings in order and stops at the first that fits; its index goes to
        // TAKEN. If the first of two fails and the second fits, TAKEN becomes 1. An empty list
        // leaves -1 and raises errNotValidPassword.
        int first = -1;
        for (int i = 0; i < connects.size() && first < 0; ++i)
            if (CheckFilePassword(p, verifier, ConnectPassword(connects[i]))) first = i;
        if (first < 0) Raise(errNotValidPassword);
        if (taken) *taken = first;
        if (!readOnly && ReadSetting(d->conn, QStringLiteral("collation")).toInt() != kJetTextVersion) {
            // Text indexes were built with other rules: rebuild them before use.
            d->conn.exec(QStringLiteral("REINDEX"));
            // Written only after REINDEX has succeeded: if the opening breaks off between the two,
            // the old number remains and the next writable opening rebuilds again.
            WriteSetting(d->conn, QStringLiteral("collation"), QString::number(kJetTextVersion));
        }
        // Has to precede the check upgrade, which makes the triggers from the loaded catalog.
        d->catalog.load(d->conn);
        if (!readOnly && ReadSetting(d->conn, QStringLiteral("checks")).toInt() != kRowChecksVersion) {
            // Checks of an older form: made anew, all or nothing.
            d->conn.exec(QStringLiteral("BEGIN IMMEDIATE"));
            try {
                RecreateAllTriggers(d->conn, d->catalog);
                WriteSetting(d->conn, QStringLiteral("checks"), QString::number(kRowChecksVersion));
                d->conn.exec(QStringLiteral("COMMIT"));
            } catch (...) {
                sqlite3_exec(d->conn.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        }
        // SQLite changes this value when another connection commits to the file; the number kept
        // here is the starting point for noticing that.
        d->dataVersion = d->conn.queryInt(QStringLiteral("PRAGMA data_version"), 0);
    } catch (const EngineError& e) {
        // An invalid argument raised while reading the file's own contents is reported as a
        // corrupt file. Other errors, such as a wrong password, pass through unchanged.
        if (e.number() == errInvalidArgument) Raise(errCorrupt, p);
        throw;
    }
    // Cleared last, once nothing more can fail, because live() drops any opening still marked
    // closed.
    d->closed = false;
    return d;
}

} // namespace

// Refuses an existing file and a missing folder, then writes the catalog and settings in one
// transaction. LOCALE may also carry the password of the new file.
Database Workspace::CreateDatabase(const QString& path, const QString& locale, int options) {
    QString p = ResolvePath(path);
    QFileInfo fi(p);
    if (fi.exists()) Raise(errDatabaseExists, path);
    if (!fi.absoluteDir().exists()) Raise(errNotValidPath, path);
    auto d = std::make_shared<DatabaseImpl>();
    d->path = p;
    d->exclusive = true;
    d->lock = FileLock::acquire(p, true, false);
    bool made = false;
    try {
        int rc = d->conn.open(p, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE | SQLITE_OPEN_NOMUTEX);
        if (rc != SQLITE_OK) Raise(errCannotOpenFile, path);
        // From here on the file is this call's own, so the handler below may delete it. If the
        // open fails, nothing is removed.
        made = true;
        NoteOpening(d);
        configureEngine(*d);
        configureWritable(d->conn);
        d->conn.execScript(
            QStringLiteral("PRAGMA application_id=%1; PRAGMA user_version=%2; BEGIN;").arg(kApplicationId).arg(kFormatVersion));
        CreateCatalogTables(d->conn);
        // The locale is stored without its password part: the parts "LANGID=0x0409" and "pwd=x"
        // leave ";LANGID=0x0409".
        QString plainLocale;
        for (const QString& part : ConnectParts(locale))
            if (!part.isEmpty() && !part.trimmed().startsWith(QLatin1String("pwd="), Qt::CaseInsensitive))
                plainLocale += QLatin1Char(';') + part;
        WriteSetting(d->conn, QStringLiteral("format"), QString::number(kFormatVersion));
        WriteSetting(d->conn, QStringLiteral("locale"), plainLocale);
        WriteSetting(d->conn, QStringLiteral("options"), QString::number(options));
        // Recording the current text and check versions keeps openImpl from rebuilding indexes and
        // triggers at the next opening.
        WriteSetting(d->conn, QStringLiteral("collation"), QString::number(kJetTextVersion));
        WriteSetting(d->conn, QStringLiteral("checks"), QString::number(kRowChecksVersion));
        bool hasPwd = false;
        QString pwd = ConnectPassword(locale, &hasPwd);
        // Only a verifier is stored, not the password. A missing or empty password stores an empty
        // verifier.
        WriteSetting(d->conn, QStringLiteral("password"), hasPwd && !pwd.isEmpty() ? MakePasswordVerifier(pwd) : QString());
        d->conn.exec(QStringLiteral("COMMIT"));
        d->catalog.load(d->conn);
        d->dataVersion = d->conn.queryInt(QStringLiteral("PRAGMA data_version"), 0);
    } catch (...) {
        // The connection is closed before the half-made file is removed, so SQLite no longer holds
        // it.
        d->conn.close();
        if (made) QFile::remove(p);
        throw;
    }
    d->closed = false;
    // The list holds a weak reference, so the workspace by itself does not keep a database open.
    databases_.push_back(d);
    return Database(d);
}

Database Workspace::OpenDatabase(const QString& path, bool exclusive, bool readOnly, const QString& connect) {
    return OpenDatabaseTrying(path, exclusive, readOnly, QStringList{connect});
}

Database Workspace::OpenDatabaseTrying(const QString& path, bool exclusive, bool readOnly, const QStringList& connects,
                                       int* taken) {
    // Cheap tests run first, so a caller gets a precise error before any lock is taken. The
    // messages carry the path as given, not the resolved one.
    QString p = ResolvePath(path);
    QFileInfo fi(p);
    if (!fi.exists()) Raise(errFileNotFound, path);
    // Writing needs the folder to be writable as well as the file, because SQLite creates its
    // journal there.
    if (!fi.isReadable() || (!readOnly && !fi.isWritable()) || (!readOnly && !QFileInfo(fi.absolutePath()).isWritable()))
        Raise(errCannotOpenFile, path);
    FormatInfo f = detectResolved(p);
    if (f.format == FileFormat::JetFile) Raise(errUnrecognizedFormat, f.detail);
    if (f.format == FileFormat::NotADatabase) Raise(errUnrecognizedFormat, QStringLiteral("not a database"));
    if (f.format == FileFormat::OtherSqlite) Raise(errUnrecognizedFormat, QStringLiteral("SQLite"));
    // A newer format is refused; an older one goes on to openImpl, which brings its indexes and
    // checks up to date when the opening is writable.
    if (f.version > kFormatVersion) Raise(errUnrecognizedFormat, f.detail);
    // Counts every attempt that gets this far, including one that openImpl then turns down.
    ++openCount_;
    auto d = openImpl(p, exclusive, readOnly, connects, taken);
    databases_.push_back(d);
    return Database(d);
}

// ---- compact, repair, backup ----------------------------------------------------------------

void ReplaceFileAtomically(const QString& target, const QString& newFile) {
    {
        // The contents must reach the disk before the rename does; otherwise a power failure could
        // leave the target's name on an incomplete file. ReadWrite opens without truncating.
        QFile f(newFile);
        if (!f.open(QIODevice::ReadWrite)) Raise(errCannotOpenFile, newFile);
        if (::fsync(f.handle()) != 0) Raise(errDiskFull);
    }
    QByteArray t = QFile::encodeName(target), n = QFile::encodeName(newFile);
    // rename replaces the target in one step, so a reader sees either the old file or the new one.
    // Both names must lie on the same file system.
    if (::rename(n.constData(), t.constData()) != 0) Raise(errCannotOpenFile, target);
    // Syncing the folder makes the rename itself durable. It is a best effort: the replacement has
    // already happened, so a failure here raises nothing.
    int dfd = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

namespace {

// TMP is empty or missing (a work file just made).
void vacuumInto(Connection& c, const QString& tmp) {
    // VACUUM INTO writes a packed copy and leaves the source unchanged. SQLite refuses it while
    // the connection has a transaction open.
    Stmt st = c.prepare(QStringLiteral("VACUUM INTO ?"));
    st.bindText(1, tmp);
    st.run();
}

// Sets the counter of each field with attribute bit 16 to one past the highest value stored: 41
// gives 42, and an empty table gives 1.
void resetCounters(Connection& c) {
    std::vector<std::tuple<int, int, QString, QString>> autos;
    {
        // The list is read to its end first and the statement closed with this block, so the
        // updates below do not change ks_fields under an open read of it.
        Stmt s = c.prepare(QStringLiteral(
            "SELECT f.tid, f.fid, t.name, f.name FROM ks_fields f JOIN ks_tables t ON t.tid = f.tid WHERE f.attributes & 16"));
        while (s.step())
            autos.emplace_back(static_cast<int>(s.intValue(0)), static_cast<int>(s.intValue(1)), s.textValue(2), s.textValue(3));
    }
    for (const auto& [tid, fid, table, field] : autos) {
        qint64 next = c.queryInt(
            QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM %2").arg(QuoteIdentifier(field), QuoteIdentifier(table)), 1);
        Stmt u = c.prepare(QStringLiteral("UPDATE ks_fields SET counter = ? WHERE tid = ? AND fid = ?"));
        u.bindInt(1, next).bindInt(2, tid).bindInt(3, fid);
        u.run();
    }
}

// A sound file yields a single row "ok"; otherwise the first row describes a problem. An error
// during the check itself also counts as not sound.
bool integrityOk(Connection& c) {
    try {
        Stmt s = c.prepare(QStringLiteral("PRAGMA integrity_check"));
        return s.step() && s.textValue(0) == QLatin1String("ok");
    } catch (const EngineError&) {
        return false;
    }
}

// The compacted copy of SRC at TMP: indexes rebuilt, counters past the highest values, the
// password of LOCALE's ";pwd=" when it has one (else the source's), checked before it is used.
void writeCompactCopy(Connection& src, const QString& tmp, const QString& locale, const QString& label) {
    vacuumInto(src, tmp);
    Connection out;
    if (out.open(tmp, SQLITE_OPEN_READWRITE) != SQLITE_OK) Raise(errCannotOpenFile, label);
    // The copy is a new connection and needs its own functions and collations before its tables
    // and indexes can be used or checked.
    configure(out);
    resetCounters(out);
    bool hasPwd = false;
    QString pwd = ConnectPassword(locale, &hasPwd);
    // Three cases: no pwd part keeps the password copied with the settings, an empty one removes
    // it, and any other replaces it.
    if (hasPwd) WriteSetting(out, QStringLiteral("password"), pwd.isEmpty() ? QString() : MakePasswordVerifier(pwd));
    if (!integrityOk(out)) Raise(errCorrupt, label);
    // Closed here so that SQLite is done with the copy before the caller renames it.
    out.close();
}

} // namespace

void Workspace::CompactDatabase(const QString& src, const QString& dst, const QString& locale, int options,
                                const QString& password) {
    Q_UNUSED(options);
    QString s = ResolvePath(src), t = ResolvePath(dst);
    if (!QFileInfo::exists(s)) Raise(errFileNotFound, src);
    if (QFileInfo::exists(t)) Raise(errDatabaseExists, dst);
    FormatInfo f = detectResolved(s);
    if (f.format != FileFormat::EngineFile) Raise(errUnrecognizedFormat, f.detail);
    // The exclusive opening checks PASSWORD against the source and keeps others from changing it
    // during the copy.
    auto d = openImpl(s, true, false, QStringList{password});
    WorkFileHold::removeAbandoned(s);
    if (!integrityOk(d->conn)) Raise(errCorrupt, src);
    WorkFileHold work(t, true);
    const QString& tmp = work.path();
    try {
        writeCompactCopy(d->conn, tmp, locale, dst);
        // Tested a second time because the copy can take long: the rename would silently replace a
        // file that has appeared at the target meanwhile.
        if (QFileInfo::exists(t)) Raise(errDatabaseExists, dst);
        ReplaceFileAtomically(t, tmp);
    } catch (...) {
        QFile::remove(tmp);
        throw;
    }
}

void Workspace::CompactInPlace(const QString& path, const QString& password) {
    QString s = ResolvePath(path);
    if (!QFileInfo::exists(s)) Raise(errFileNotFound, path);
    FormatInfo f = detectResolved(s);
    if (f.format != FileFormat::EngineFile) Raise(errUnrecognizedFormat, f.detail);
    // An opening of this process would go on writing the replaced file and lose its changes.
    if (FileLock::heldHere(s)) Raise(errFileInUse, path);
    auto d = openImpl(s, true, false, QStringList{password});
    if (!integrityOk(d->conn)) Raise(errCorrupt, path);
    WorkFileHold work(s, true);
    const QString& tmp = work.path();
    try {
        // The exclusive opening stays until the copy has replaced the file, so no one writes
        // to the original in between.
        writeCompactCopy(d->conn, tmp, QString(), path);
        ReplaceFileAtomically(s, tmp);
    } catch (...) {
        QFile::remove(tmp);
        throw;
    }
}

// Returns an empty text if the file was sound and only needed rebuilding, else a report with a
// line for each salvaged table. The exclusive lock is held throughout.
QString Workspace::RepairDatabase(const QString& path, const QString& connect) {
    QString p = ResolvePath(path);
    if (!QFileInfo::exists(p)) Raise(errFileNotFound, path);
    auto lock = FileLock::acquire(p, true, false);
    Connection src;
    if (src.open(p, SQLITE_OPEN_READWRITE) != SQLITE_OK) Raise(errCannotOpenFile, path);
    // A file cut short (fewer pages than its header says) is read only with the schema
    // writable; nothing here writes the schema, and a sound file is put back to normal below.
    src.execScript(QStringLiteral("PRAGMA writable_schema=ON;"));
    configure(src);
    WorkFileHold::removeAbandoned(p);
    // A sound file is repaired in place: indexes are rebuilt first, then the file is packed. No
    // copy is kept.
    if (integrityOk(src)) {
        src.execScript(QStringLiteral("PRAGMA writable_schema=OFF;"));
        QString verifier = ReadSetting(src, QStringLiteral("password"));
        if (!verifier.isEmpty() && !CheckPasswordVerifier(verifier, ConnectPassword(connect))) Raise(errNotValidPassword);
        src.execScript(QStringLiteral("REINDEX; VACUUM;"));
        ClearDamaged(p);
        return QString();
    }
    // Salvage: a new file with the catalog's tables and every row that can still be read.
    StoredCatalog cat;
    // Salvage goes by the tables the catalog names, so without a readable catalog there is nothing
    // to start from.
    try {
        cat.load(src);
    } catch (const EngineError&) {
        Raise(errCorrupt, path);
    }
    WorkFileHold work(p, false);
    const QString& tmp = work.path();
    // CreateDatabase refuses an existing file, so the work file's name has to be free first.
    QFile::remove(tmp);
    QStringList report, notes;
    {
        // A workspace of its own keeps the half-filled file out of this one's list, and so out of
        // its transactions.
        Workspace ws;
        Database out = ws.CreateDatabase(tmp);
        work.hold();
        DatabaseImpl& o = *out.impl();
        QString verifier;
        try {
            verifier = ReadSetting(src, QStringLiteral("password"));
        } catch (const EngineError&) {}
        WriteSetting(o.conn, QStringLiteral("password"), verifier);
        bool losses = false;
        try {
            // A negative held count means that the damaged file's own number could not be read. A
            // line may read "Orders: 120 rows saved, damaged rows lost; the damaged file held
            // 123".
            for (const SalvageCount& c : SalvageRows(src, cat, o, notes)) {
                losses = losses || c.losses;
                const QString held = c.held >= 0 ? QStringLiteral("; the damaged file held %1").arg(c.held)
                                                 : QStringLiteral("; the damaged file's count cannot be read");
                report << QStringLiteral("%1: %2 rows saved%3%4")
                              .arg(c.table)
                              .arg(c.saved)
                              .arg(c.losses ? QStringLiteral(", damaged rows lost") : QString())
                              .arg(held);
            }
            // Runs after the rows are in, because each counter is worked out from the values now
            // stored.
            resetCounters(o.conn);
        } catch (...) {
            out.Close();
            QFile::remove(tmp);
            throw;
        }
        out.Close();
        report << notes;
        // Only a salvage with neither losses nor notes may claim that no rows were lost.
        if (!losses && notes.isEmpty()) report.prepend(QStringLiteral("damaged pages removed; no rows lost"));
    }
    src.close();
    // The damaged file is kept beside the repaired one, under a name no earlier repair took.
    const QString stamp =
        p + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    QString damaged = stamp;
    // Two repairs within one second would get the same stamp, so the later one takes "-2", then
    // "-3" and so on.
    for (int n = 2; QFileInfo::exists(damaged); ++n) damaged = stamp + QStringLiteral("-%1").arg(n);
    // QFile::rename does not overwrite an existing file. If the move fails, the damaged file is
    // still at its old place and only the work file is removed.
    if (!QFile::rename(p, damaged)) {
        QFile::remove(tmp);
        Raise(errCannotOpenFile, path);
    }
    ReplaceFileAtomically(p, tmp);
    ClearDamaged(p);
    report << QStringLiteral("The damaged file is kept as ") + damaged;
    return report.join(QLatin1Char('\n'));
}

void Database::BackupTo(const QString& path) {
    DatabaseImpl& x = *impl();
    x.checkUsable();
    QString t = ResolvePath(path);
    // An earlier backup at this path stays whole until the new copy is complete and takes its
    // name.
    WorkFileHold work(t, true);
    const QString& tmp = work.path();
    try {
        vacuumInto(x.conn, tmp);
        ReplaceFileAtomically(t, tmp);
    } catch (...) {
        QFile::remove(tmp);
        throw;
    }
}

// ---- transactions over the workspace --------------------------------------------------------

std::vector<Database> Workspace::live() {
    std::vector<Database> out;
    for (auto it = databases_.begin(); it != databases_.end();) {
        auto d = it->lock();
        if (!d || d->closed) {
            it = databases_.erase(it);
            continue;
        }
        out.emplace_back(d);
        ++it;
    }
    return out;
}

void Workspace::BeginTrans() {
    // With no database open this does nothing and raises no error.
    for (auto& d : live()) d.BeginTrans();
}

void Workspace::CommitTrans() {
    auto dbs = live();
    bool any = false;
    // A database opened after BeginTrans has depth 0 and is passed over. With depths 1 and 0, the
    // first commits and the call succeeds; the error comes only when no database had a
    // transaction.
    for (auto& d : dbs)
        if (d.TransactionDepth() > 0) {
            d.CommitTrans();
            any = true;
        }
    if (!any) Raise(errNoTransaction);
}

void Workspace::Rollback() {
    // Follows the same rule as CommitTrans: each database with an open transaction is rolled back,
    // and finding none is an error.
    auto dbs = live();
    bool any = false;
    for (auto& d : dbs)
        if (d.TransactionDepth() > 0) {
            d.Rollback();
            any = true;
        }
    if (!any) Raise(errNoTransaction);
}

void SetPageCacheSize(int megabytes) {
    // At least one megabyte, so 0 or a negative size becomes 1. Connections already configured
    // keep their cache; the new size applies to those configured later.
    gPageCacheMegabytes = std::max(1, megabytes);
}
int PageCacheSize() {
    return gPageCacheMegabytes;
}

Workspace& DBEngine() {
    // Made at the first call and shared by the whole process; C++ guarantees that it is
    // initialised once even if threads race to it.
    static Workspace ws;
    return ws;
}

} // namespace ks::db
