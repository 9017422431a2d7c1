// ksmdbread: reads a team database of the older Windows file formats, which the engine cannot
// open, and writes what it holds into a new engine file. The program runs it as a separate process
// so that a damaged file cannot bring the program down.
//
//   ksmdbread --probe FILE   one line per table: its name, then its fields, separated by tabs
//   ksmdbread FILE NEW       NEW made through the engine with every user table (no system table,
//                            hidden or not): the fields as in FILE, keys auto-increment, the rows,
//                            no indexes; one line "table<TAB>name<TAB>rows" as each table starts,
//                            "rows<TAB>name<TAB>count" as it goes, and
//                            "unreadable<TAB>table<TAB>field<TAB>row" for each value that could not
//                            be read (it comes over as Null; rows count from 1)
//
// FILE is opened read-only. The exit code is 0 on success, 1 when FILE cannot be read or NEW not
// written (the reason on standard error, naming the table a read failed in; NEW is then removed),
// 2 for a wrong command line. A table whose rows cannot all be read is a failure: a conversion
// must not go on with rows missing.
#include "../common/ToolArgs.h"
#include "MdbValues.h"

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/db/Workspace.h"

#include <mdbtools.h>

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

static_assert(ksmdb::kMdbBool == MDB_BOOL && ksmdb::kMdbByte == MDB_BYTE && ksmdb::kMdbInt == MDB_INT
                  && ksmdb::kMdbLongInt == MDB_LONGINT && ksmdb::kMdbMoney == MDB_MONEY && ksmdb::kMdbFloat == MDB_FLOAT
                  && ksmdb::kMdbDouble == MDB_DOUBLE && ksmdb::kMdbDateTime == MDB_DATETIME && ksmdb::kMdbBinary == MDB_BINARY
                  && ksmdb::kMdbText == MDB_TEXT && ksmdb::kMdbOle == MDB_OLE && ksmdb::kMdbMemo == MDB_MEMO
                  && ksmdb::kMdbRepId == MDB_REPID && ksmdb::kMdbNumeric == MDB_NUMERIC && ksmdb::kMdbComplex == MDB_COMPLEX,
              "the library's type numbers");

namespace {

// Room for one bound value; a memo of the older formats fits with its text in UTF-8.
constexpr size_t kBindSize = 256 * 1024;
// The general sort order every team database is made with, and the engine's version-4 option.
constexpr const char* kLocale = ";LANGID=0x0409;CP=1252;COUNTRY=0";
constexpr int kFormat = 64;
constexpr int kRowsPerLine = 2000;

class ReadError {
public:
    explicit ReadError(QString text) : text_(std::move(text)) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

void Line(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

struct MdbFile {
    MdbHandle* mdb = nullptr;
    ~MdbFile()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

struct TableHandle {
    MdbTableDef* t = nullptr;
    ~TableHandle()
    {
        if (t)
            mdb_free_tabledef(t);
    }
};

void Open(MdbFile& file, const QString& path)
{
    if (!QFile::exists(path))
        throw ReadError(QStringLiteral("no file %1").arg(path));
    // Names and text come as UTF-8; the oldest format's text is Windows-1252.
    setenv("MDBICONV", "UTF-8", 1);
    setenv("MDB_JET3_CHARSET", "CP1252", 1);
    file.mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!file.mdb)
        throw ReadError(QStringLiteral("%1 is not a database file that can be read").arg(path));
    if (!mdb_read_catalog(file.mdb, MDB_TABLE))
        throw ReadError(QStringLiteral("the table list of %1 cannot be read").arg(path));
    mdb_set_date_fmt(file.mdb, ksmdb::kDateFormat);
    mdb_set_boolean_fmt_numbers(file.mdb);
    mdb_set_bind_size(file.mdb, kBindSize);
}

// The user tables, in the file's catalogue order.
std::vector<MdbCatalogEntry*> Tables(MdbHandle* mdb)
{
    std::vector<MdbCatalogEntry*> out;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE)
            continue;
        // The library's own test knows the flags of hidden system tables as well as the "MSys" names.
        if (mdb_is_system_table(entry) || QString::fromUtf8(entry->object_name).startsWith(QLatin1String("MSys")))
            continue;
        out.push_back(entry);
    }
    return out;
}

void ReadTable(TableHandle& table, MdbCatalogEntry* entry)
{
    table.t = mdb_read_table(entry);
    if (!table.t)
        throw ReadError(QStringLiteral("table %1 cannot be read").arg(QString::fromUtf8(entry->object_name)));
    if (!mdb_read_columns(table.t))
        throw ReadError(QStringLiteral("the fields of table %1 cannot be read").arg(QString::fromUtf8(entry->object_name)));
}

MdbColumn* Column(MdbTableDef* t, unsigned i)
{
    return static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
}

int Probe(const QString& path)
{
    MdbFile file;
    Open(file, path);
    for (MdbCatalogEntry* entry : Tables(file.mdb)) {
        TableHandle table;
        ReadTable(table, entry);
        QStringList parts{QString::fromUtf8(entry->object_name)};
        for (unsigned i = 0; i < table.t->num_cols; ++i)
            parts << QString::fromUtf8(Column(table.t, i)->name);
        Line(parts.join(QLatin1Char('\t')));
    }
    return 0;
}

// What the library writes to standard error while a table is read, caught in a file of its own:
// the library reports a page it cannot read only there. The text goes on to standard error.
class LibraryMessages {
public:
    LibraryMessages()
    {
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = file_ ? ::dup(STDERR_FILENO) : -1;
        if (saved_ >= 0)
            ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~LibraryMessages() { take(); }
    LibraryMessages(const LibraryMessages&) = delete;
    LibraryMessages& operator=(const LibraryMessages&) = delete;

    QString take()
    {
        if (saved_ < 0)
            return text_;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
        QByteArray text;
        std::rewind(file_);
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), file_)) > 0 && text.size() < (1 << 20);)
            text.append(buffer, static_cast<qsizetype>(n));
        std::fclose(file_);
        file_ = nullptr;
        std::fputs(text.constData(), stderr);
        text_ = QString::fromUtf8(text);
        return text_;
    }

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
    QString text_;
};

void CopyTable(MdbHandle* mdb, MdbCatalogEntry* entry, ks::db::Database& target)
{
    namespace db = ks::db;
    TableHandle table;
    ReadTable(table, entry);
    MdbTableDef* t = table.t;
    const QString name = QString::fromUtf8(entry->object_name);
    Line(QStringLiteral("table\t%1\t%2").arg(name).arg(t->num_rows));

    struct Bound {
        MdbColumn* column;
        int field; // ordinal in the new table
        std::vector<char> buffer;
        int length = 0;
    };
    std::vector<std::unique_ptr<Bound>> bound;
    db::TableDef def = target.CreateTableDef(name);
    int ordinal = 0;
    for (unsigned i = 0; i < t->num_cols; ++i) {
        MdbColumn* col = Column(t, i);
        const auto shape = ksmdb::MapColumn(col->col_type, col->col_size, IS_JET3(mdb), col->is_long_auto != 0);
        if (!shape) {
            std::fprintf(stderr, "ksmdbread: %s.%s of type %d is left out\n", entry->object_name, col->name, col->col_type);
            continue;
        }
        db::Field f = def.CreateField(QString::fromUtf8(col->name), shape->type, shape->size);
        if (shape->autoIncrement)
            f.SetAttributes(db::dbAutoIncrField);
        if (shape->type == db::dbText || shape->type == db::dbMemo)
            f.SetAllowZeroLength(true);
        def.Fields().Append(f);
        auto b = std::make_unique<Bound>();
        b->column = col;
        b->field = ordinal++;
        b->buffer.assign(kBindSize, '\0');
        mdb_bind_column(t, static_cast<int>(i) + 1, b->buffer.data(), &b->length);
        bound.push_back(std::move(b));
    }
    target.TableDefs().Append(def);

    target.BeginTrans();
    try {
        db::Recordset rs = target.OpenRecordset(name, db::dbOpenTable);
        LibraryMessages messages;
        mdb_rewind_table(t);
        qint64 rows = 0;
        std::vector<double> days(bound.size(), 0.0);
        while (mdb_fetch_row(t)) {
            // The stored day numbers, before a memo or OLE read can move the page buffer.
            for (size_t i = 0; i < bound.size(); ++i) {
                const MdbColumn* c = bound[i]->column;
                if (c->col_type == MDB_DATETIME && c->cur_value_len == 8 && c->cur_value_start >= 0
                    && c->cur_value_start + 8 <= static_cast<int>(sizeof(mdb->pg_buf)))
                    days[i] = mdb_get_double(mdb->pg_buf, c->cur_value_start);
            }
            rs.AddNew();
            for (size_t i = 0; i < bound.size(); ++i) {
                const auto& b = bound[i];
                ks::db::Variant v;
                if (b->column->col_type == MDB_OLE) {
                    size_t size = 0;
                    void* data = b->length > 0 ? mdb_ole_read_full(mdb, b->column, &size) : nullptr;
                    v = data ? ks::db::Variant(QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size)))
                             : ks::db::Variant::null();
                    g_free(data);
                } else {
                    const QByteArray text(b->buffer.data(), std::max(0, b->length));
                    v = ksmdb::DecodeValue(b->column->col_type, text);
                    if (v.isNull() && b->column->col_type == MDB_DATETIME && b->column->cur_value_len == 8) {
                        // A date the library cannot convert (it writes day 0 of January 1900).
                        if (const auto date = ksmdb::DecodeDayNumber(days[i]))
                            v = ks::db::Variant(*date);
                    }
                    if (v.isNull() && !text.isEmpty())
                        Line(
                            QStringLiteral("unreadable\t%1\t%2\t%3").arg(name, QString::fromUtf8(b->column->name)).arg(rows + 1));
                }
                if (!v.isNull())
                    rs.Fields(b->field).SetValue(v);
            }
            rs.Update();
            if (++rows % kRowsPerLine == 0)
                Line(QStringLiteral("rows\t%1\t%2").arg(name).arg(rows));
        }
        const QString told = messages.take();
        if (ksmdb::ReportsReadError(told))
            throw ReadError(QStringLiteral("table %1 cannot be read completely: %2").arg(name, told.trimmed()));
        if (rows != static_cast<qint64>(t->num_rows))
            throw ReadError(QStringLiteral("table %1: %2 of its %3 rows could be read").arg(name).arg(rows).arg(t->num_rows));
        rs.Close();
        target.CommitTrans();
        Line(QStringLiteral("rows\t%1\t%2").arg(name).arg(rows));
    } catch (...) {
        target.Rollback();
        throw;
    }
}

int Copy(const QString& path, const QString& newPath)
{
    MdbFile file;
    Open(file, path);
    if (QFile::exists(newPath))
        throw ReadError(QStringLiteral("%1 exists already").arg(newPath));
    ks::db::Database target = ks::db::DBEngine().CreateDatabase(newPath, QString::fromLatin1(kLocale), kFormat);
    try {
        for (MdbCatalogEntry* entry : Tables(file.mdb))
            CopyTable(file.mdb, entry, target);
    } catch (...) {
        // A partial copy is never left behind to be taken for a whole one.
        target.Close();
        QFile::remove(newPath);
        throw;
    }
    target.Close();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The library prints numbers with the C library: a decimal point whatever the desktop's language.
    std::setlocale(LC_NUMERIC, "C");
    const char* const usage = "usage: ksmdbread --probe FILE | ksmdbread FILE NEW\n";
    const QStringList args = app.arguments().mid(1);
    if (const auto rc = ks::tools::CheckToolArgs(args, "ksmdbread", usage, {{"--probe"}}))
        return *rc;
    try {
        if (args.size() == 2 && args[0] == QLatin1String("--probe"))
            return Probe(args[1]);
        if (args.size() == 2 && !args[0].startsWith(QLatin1String("--")))
            return Copy(args[0], args[1]);
    } catch (const ReadError& e) {
        std::fprintf(stderr, "ksmdbread: %s\n", e.text().toUtf8().constData());
        return 1;
    } catch (const ks::db::EngineError& e) {
        std::fprintf(stderr, "ksmdbread: error %d: %s\n", e.number(), e.description().toUtf8().constData());
        return 1;
    }
    std::fputs(usage, stderr);
    return 2;
}
