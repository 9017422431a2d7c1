// The translator on any text, against the catalog of a new team database (the program's own table
// list): statements and Find criteria either translate or fail with an engine error. With
// KS_FUZZ_STRICT=1 a translation SQLite refuses to prepare counts as a crash too (such a statement
// fails with an engine error when run, so it is a fault of the translator, not a danger).
#include "data/SchemaTables.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/EngineError.h"
#include "platform/db/Workspace.h"
#include "platform/db/sql/Translator.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

using namespace ks;

namespace {

db::Database& teamDatabase()
{
    static QTemporaryDir dir;
    static db::Database d = [] {
        db::Database made = db::DBEngine().CreateDatabase(dir.filePath(QStringLiteral("Team.mdb")));
        for (const TableSpec& t : SchemaTables()) {
            if (t.database != SchemaDb::Team)
                continue;
            db::TableDef td = made.CreateTableDef(QString::fromLatin1(t.name));
            for (const FieldSpec& f : t.fields) {
                db::Field field = td.CreateField(QString::fromLatin1(f.name), f.type, f.size);
                field.SetAttributes(f.attributes);
                td.Fields().Append(field);
            }
            for (const IndexSpec& ix : t.indexes) {
                db::Index index = td.CreateIndex(QString::fromLatin1(ix.name));
                index.SetPrimary(ix.primary);
                index.SetUnique(ix.unique);
                for (const IndexFieldSpec& f : ix.fields)
                    index.AppendField(QString::fromLatin1(f.name), f.descending);
                td.Indexes().Append(index);
            }
            made.TableDefs().Append(td);
        }
        return made;
    }();
    return d;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    teamDatabase();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    db::Database& team = teamDatabase();
    std::optional<db::sql::Translation> tr;
    try {
        tr = db::sql::Translate(text, team.impl()->catalog);
    } catch (const db::EngineError&) {}
    // What translates is a statement SQLite takes (a make-table's insert needs its new table first).
    static const bool strict = qEnvironmentVariableIntValue("KS_FUZZ_STRICT") == 1;
    if (strict && tr && !tr->ddl && tr->kind != db::sql::StatementKind::MakeTable) {
        sqlite3* h = team.impl()->conn.handle();
        for (const QString& sql : {tr->sql, tr->sqlOrIgnore, tr->fetchSql}) {
            if (sql.isEmpty())
                continue;
            sqlite3_stmt* st = nullptr;
            const QByteArray utf8 = sql.toUtf8();
            const int rc = sqlite3_prepare_v2(h, utf8.constData(), static_cast<int>(utf8.size()), &st, nullptr);
            sqlite3_finalize(st);
            if (rc != SQLITE_OK) {
                fprintf(stderr, "translated into SQL SQLite refuses (%s):\n%s\n", sqlite3_errmsg(h), utf8.constData());
                abort();
            }
        }
    }
    // The same text as Find criteria over the columns of a results dynaset.
    try {
        static const std::vector<db::sql::OutputColumn> columns = [&] {
            std::vector<db::sql::OutputColumn> out;
            db::Recordset rs =
                team.OpenRecordset(QStringLiteral("SELECT * FROM RESULT INNER JOIN Athlete ON RESULT.ATHLETE = Athlete.Athlete"));
            for (int i = 0; i < rs.FieldCount(); ++i) {
                db::sql::OutputColumn c;
                c.name = rs.Fields(i).Name();
                c.type = rs.Fields(i).Type();
                c.size = rs.Fields(i).Size();
                out.push_back(c);
            }
            return out;
        }();
        std::vector<QString> names;
        db::sql::TranslateCriteria(text, columns, &names);
    } catch (const db::EngineError&) {}
    return 0;
}
