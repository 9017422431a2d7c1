/*
 * Gives each test a newly created database file and builds its tables in two stages: a definition
 * is filled with fields and indexes, then appended to the open database. The helpers all work on
 * db_, so they need SetUp to have run and db_ to be open.
 */
#include "DbFixture.h"

#include "platform/sys/Error.h"

namespace ks::db::test {

void DbTest::SetUp() {
    ProgramFolderTest::SetUp();
    db_ = ws.CreateDatabase(dbPath(), QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"), 64);
}

void DbTest::TearDown() {
    // Also runs when a test has already closed db_ or put another opening in it.
    db_.Close();
    ProgramFolderTest::TearDown();
}

void DbTest::makeTable(const QString& name, const std::vector<FieldSpec>& fields, const std::vector<IndexSpec>& indexes) {
    TableDef td = db_.CreateTableDef(name);
    for (const auto& f : fields) {
        Field fld = td.CreateField(f.name, f.type, f.size);
        fld.SetAttributes(f.attributes);
        if (!f.defaultValue.isEmpty()) fld.SetDefaultValue(f.defaultValue);
        fld.SetAllowZeroLength(f.allowZeroLength);
        td.Fields().Append(fld);
    }
    for (const auto& ix : indexes) {
        Index i = td.CreateIndex(ix.name);
        i.SetPrimary(ix.primary);
        // A primary index is made unique even when its spec leaves unique false.
        i.SetUnique(ix.unique || ix.primary);
        // Order matters: "-NAME" then "N" gives NAME descending, then N ascending.
        for (const QString& f : ix.fields) {
            if (f.startsWith(QLatin1Char('-')))
                i.AppendField(f.mid(1), true);
            else
                i.AppendField(f);
        }
        td.Indexes().Append(i);
    }
    db_.TableDefs().Append(td);
}

void DbTest::makeTeams() {
    makeTable("TEAM", {{"TEAM", dbLong, 0, dbAutoIncrField}, {"NAME", dbText, 30}}, {{"ZID", {"TEAM"}, true, true}});
    // TEAM is left out, so the engine numbers the rows itself.
    db_.ExecuteNative("INSERT INTO TEAM (NAME) VALUES ('Alpha'), ('Beta')");
}

// Exceptions of other types pass through to the caller.
int ErrorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const EngineError& e) {
        return e.number();
    } catch (const ks::Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace ks::db::test
