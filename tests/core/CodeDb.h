/*
 * Creates a database file in the test's home folder, fills it with empty tables and gives tests
 * short ways to write and read a single column. SetUp needs the program folder first, and TearDown
 * closes the database before that folder goes. Tests work on db_ directly when they want to drop
 * or reshape a table.
 */
#pragma once
// A small team database per test with the code-holding tables shaped as the program makes them
// (an auto-increment ID and text fields that accept empty text).
#include "common/TestHome.h"
#include "platform/db/Database.h"
#include "platform/db/Types.h"
#include "platform/db/Workspace.h"

#include <QStringList>

namespace ks::test {
class CodeDbTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        db_ = ws_.CreateDatabase(homeFile(QStringLiteral("team.kdb")), QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"), 64);
        table(QStringLiteral("ATHLETE"), {QStringLiteral("Group"), QStringLiteral("SubGr"), QStringLiteral("Class")});
        table(QStringLiteral("FAVORITES"), {QStringLiteral("FavName"), QStringLiteral("FavGroup"), QStringLiteral("FavSubGr"),
                                            QStringLiteral("FavClass"), QStringLiteral("FavMeetType")});
        table(QStringLiteral("MEET"), {QStringLiteral("MType")});
        table(QStringLiteral("MTEVENT"), {QStringLiteral("Division")});
        table(QStringLiteral("MTEVENTE"), {QStringLiteral("Division")});
        table(QStringLiteral("RECORDS"), {QStringLiteral("Division")});
        table(QStringLiteral("RELAY"), {QStringLiteral("Division")});
        table(QStringLiteral("STDNAME"), {QStringLiteral("StdFile")});
        // A standards table, which the code under test can reach when STDNAME lists its name in
        // StdFile.
        table(QStringLiteral("ST1"), {QStringLiteral("Division")});
        table(QStringLiteral("TEAM"), {QStringLiteral("Region"), QStringLiteral("TCode"), QStringLiteral("TName")},
              {QStringLiteral("Team")});
        table(QStringLiteral("CODE"), {QStringLiteral("Abbr"), QStringLiteral("Desc")},
              {QStringLiteral("Code"), QStringLiteral("Type")});
    }
    void TearDown() override
    {
        db_.Close();
        ProgramFolderTest::TearDown();
    }

    void table(const QString& name, const QStringList& textFields, const QStringList& longFields = {})
    {
        db::TableDef td = db_.CreateTableDef(name);
        db::Field key = td.CreateField(QStringLiteral("ID"), db::dbLong);
        // The engine numbers the rows itself, so ID follows the order of insertion and column()
        // can sort by it.
        key.SetAttributes(db::dbAutoIncrField);
        td.Fields().Append(key);
        for (const QString& f : textFields) {
            db::Field fld = td.CreateField(f, db::dbText, 20);
            // Removing a code writes empty text into its field, which the engine would refuse
            // without this.
            fld.SetAllowZeroLength(true);
            td.Fields().Append(fld);
        }
        for (const QString& f : longFields)
            td.Fields().Append(td.CreateField(f, db::dbLong));
        db_.TableDefs().Append(td);
    }

    void insert(const QString& table, const QString& field, const QStringList& values)
    {
        // Table and field names are put into the statement, but the value is bound as a parameter,
        // so a code such as N'E goes in unchanged.
        for (const QString& v : values)
            db_.Execute(QStringLiteral("INSERT INTO [%1] ([%2]) VALUES (?)").arg(table, field), 0, db::Params{db::Variant(v)});
    }

    QStringList column(const QString& table, const QString& field)
    {
        QStringList out;
        db::Recordset rs =
            db_.OpenRecordset(QStringLiteral("SELECT [%2] FROM [%1] ORDER BY ID").arg(table, field), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Value(0).nzString();
        rs.Close();
        return out;
    }

    // Declared before the database, the workspace is destroyed after it.
    db::Workspace ws_;
    db::Database db_;
};

} // namespace ks::test
