/*
 * Reads report rows straight from a SQLite connection, either opened read-only here or lent by the
 * caller. Both constructors install CollationNeeded, so that a statement naming the engine's
 * collation can still be prepared. select() steps a statement to its end, converts each cell with
 * ColumnValue and returns the rows in memory; tableFields() is built on it.
 */
#include "platform/report/SqliteRowSource.h"

#include "platform/report/ReportError.h"
#include "platform/report/SqlText.h"

#include <sqlite3.h>

namespace ks::report {

namespace {

// Engine files declare text columns with the engine's collation. Without the engine a plain
// case-insensitive comparison stands in, so such files can still be read.
int CompareFolded(void*, int la, const void* a, int lb, const void* b)
{
    // SQLite passes lengths in bytes and does not promise a closing zero, so both lengths must be
    // used.
    const QString sa = QString::fromUtf8(static_cast<const char*>(a), la);
    const QString sb = QString::fromUtf8(static_cast<const char*>(b), lb);
    return sa.compare(sb, Qt::CaseInsensitive);
}

void CollationNeeded(void*, sqlite3* db, int encoding, const char* name)
{
    if (encoding == SQLITE_UTF8 && QByteArray(name).compare("JETTEXT", Qt::CaseInsensitive) == 0)
        sqlite3_create_collation(db, name, SQLITE_UTF8, nullptr, CompareFolded);
}

QVariant ColumnValue(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
        // fromUtf8 copies the bytes, which is needed because SQLite's pointer is valid only until
        // the next step or finalize.
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
    default: return QVariant();
    }
}

} // namespace

SqliteRowSource::SqliteRowSource(const QString& path) : owned_(true)
{
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. Its message is read before
        // the close, and the close must happen here because the destructor does not run when a
        // constructor throws.
        const QString why = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
        sqlite3_close(db_);
        db_ = nullptr;
        throw ReportError(QStringLiteral("The report database %1 cannot be opened: %2").arg(path, why));
    }
    sqlite3_collation_needed(db_, nullptr, CollationNeeded);
}

SqliteRowSource::SqliteRowSource(sqlite3* db) : db_(db), owned_(false)
{
    sqlite3_collation_needed(db_, nullptr, CollationNeeded);
}

SqliteRowSource::~SqliteRowSource()
{
    if (owned_)
        sqlite3_close(db_);
}

RowSet SqliteRowSource::select(const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
        throw ReportError(QString::fromUtf8(sqlite3_errmsg(db_)));
    // From here on the guard finalizes the statement on each way out, the throw in the loop
    // included; the message is copied before that happens.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(st, sqlite3_finalize);
    RowSet out;
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i)
        out.columns << QString::fromUtf8(sqlite3_column_name(st, i));
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw ReportError(QString::fromUtf8(sqlite3_errmsg(db_)));
        std::vector<QVariant> row;
        row.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            row.push_back(ColumnValue(st, i));
        out.rows.push_back(std::move(row));
    }
    return out;
}

QStringList SqliteRowSource::tableFields(const QString& table)
{
    QStringList fields;
    for (const auto& row : select(QStringLiteral("PRAGMA table_info(%1)").arg(QuoteIdentifier(table))).rows)
        fields << row.at(1).toString();
    return fields;
}

} // namespace ks::report
