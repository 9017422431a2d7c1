/*
 * Checks that a changed code is carried into the tables holding it, and that a column can be
 * converted to a new type and name. Each test fills single columns through the fixture, calls
 * UpdateCodes with the number of a code type, the old code and the new one, and reads the columns
 * back. An optional callback decides what happens when a statement fails: 0 tries again, 1 goes on
 * and 2 leaves.
 */
#include "CoreTestSupport.h"
#include "CodeDb.h"
#include "core/CodeRenaming.h"
#include "data/ColumnConversion.h"
#include "platform/db/Database.h"
#include "platform/db/Types.h"
#include "platform/db/Workspace.h"

#include <gtest/gtest.h>

using namespace ks;

using ks::test::CodeDbTest;

TEST_F(CodeDbTest, RemovingAGroupClearsAthletesAndFavourites)
{
    insert(QStringLiteral("ATHLETE"), QStringLiteral("Group"),
           {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("AB")});
    insert(QStringLiteral("FAVORITES"), QStringLiteral("FavGroup"), {QStringLiteral("A"), QStringLiteral("C")});
    // Type 0 is the group, and an empty new code means removal. The whole field has to match, so A
    // and a are cleared while AB stays.
    UpdateCodes(db_, 0, QStringLiteral("A"), QString());
    EXPECT_EQ(column(QStringLiteral("ATHLETE"), QStringLiteral("Group")),
              (QStringList{QString(), QStringLiteral("B"), QString(), QStringLiteral("AB")}))
        << "the engine compares codes without regard to case";
    EXPECT_EQ(column(QStringLiteral("FAVORITES"), QStringLiteral("FavGroup")), (QStringList{QString(), QStringLiteral("C")}));
}

TEST_F(CodeDbTest, RenamingAMeetTypeAndAMerge)
{
    insert(QStringLiteral("MEET"), QStringLiteral("MType"), {QStringLiteral("HS"), QStringLiteral("CL"), QStringLiteral("HS")});
    insert(QStringLiteral("FAVORITES"), QStringLiteral("FavMeetType"), {QStringLiteral("HS")});
    // After a merge nothing tells the old HS rows from those that were CL before, so it cannot be
    // undone from the data.
    UpdateCodes(db_, 3, QStringLiteral("HS"), QStringLiteral("CL")); // onto an existing code: a merge
    EXPECT_EQ(column(QStringLiteral("MEET"), QStringLiteral("MType")), QStringList(3, QStringLiteral("CL")));
    EXPECT_EQ(column(QStringLiteral("FAVORITES"), QStringLiteral("FavMeetType")), QStringList{QStringLiteral("CL")});
}

TEST_F(CodeDbTest, RenamingADivisionReachesEveryTableThatHoldsIt)
{
    for (const char* t : {"MTEVENT", "MTEVENTE", "RECORDS", "RELAY", "ST1"})
        insert(QLatin1String(t), QStringLiteral("Division"), {QStringLiteral("V"), QStringLiteral("JV")});
    // ST1 exists as a table and GONE does not. The call below passes no callback, so a failure
    // over the missing table would surface as an exception.
    insert(QStringLiteral("STDNAME"), QStringLiteral("StdFile"), {QStringLiteral("ST1"), QStringLiteral("GONE")});
    UpdateCodes(db_, 4, QStringLiteral("V"), QStringLiteral("VAR"));
    for (const char* t : {"MTEVENT", "MTEVENTE", "RECORDS", "RELAY", "ST1"})
        EXPECT_EQ(column(QLatin1String(t), QStringLiteral("Division")),
                  (QStringList{QStringLiteral("VAR"), QStringLiteral("JV")}))
            << t;
}

TEST_F(CodeDbTest, AnUnreadableStandardsListStillRenamesTheEventDivisions)
{
    for (const char* t : {"MTEVENT", "MTEVENTE", "RECORDS"})
        insert(QLatin1String(t), QStringLiteral("Division"), {QStringLiteral("V")});
    db_.Execute(QStringLiteral("DROP TABLE STDNAME"));
    db_.Execute(QStringLiteral("CREATE TABLE STDNAME (Other TEXT(8))")); // no StdFile column to read
    // Answering 2 gives up on the standards, yet the event and record tables must have been
    // renamed all the same.
    UpdateCodes(db_, 4, QStringLiteral("V"), QStringLiteral("VAR"), [] { return 2; });
    for (const char* t : {"MTEVENT", "MTEVENTE", "RECORDS"})
        EXPECT_EQ(column(QLatin1String(t), QStringLiteral("Division")), QStringList{QStringLiteral("VAR")}) << t;
}

TEST_F(CodeDbTest, RegionsAndQuotes)
{
    insert(QStringLiteral("TEAM"), QStringLiteral("Region"), {QStringLiteral("N'E"), QStringLiteral("S")});
    UpdateCodes(db_, 5, QStringLiteral("N'E"), QStringLiteral("NE"));
    EXPECT_EQ(column(QStringLiteral("TEAM"), QStringLiteral("Region")), (QStringList{QStringLiteral("NE"), QStringLiteral("S")}));

    insert(QStringLiteral("ATHLETE"), QStringLiteral("Class"), {QStringLiteral("12"), QStringLiteral("' OR '1'='1")});
    // The old code is compared as plain text and matches just its own row. Read as part of a
    // condition it would have changed the 12 as well.
    UpdateCodes(db_, 2, QStringLiteral("' OR '1'='1"), QStringLiteral("9"));
    EXPECT_EQ(column(QStringLiteral("ATHLETE"), QStringLiteral("Class")),
              (QStringList{QStringLiteral("12"), QStringLiteral("9")}));

    UpdateCodes(db_, 9, QStringLiteral("12"), QStringLiteral("13")); // no such code type: nothing happens
    EXPECT_EQ(column(QStringLiteral("ATHLETE"), QStringLiteral("Class")).first(), QStringLiteral("12"));
}

TEST_F(CodeDbTest, AFailingStatementIsAnsweredLikeTheErrorHandler)
{
    insert(QStringLiteral("ATHLETE"), QStringLiteral("SubGr"), {QStringLiteral("V")});
    // ATHLETE is updated before FAVORITES, so with this table gone the first statement succeeds
    // and the second one fails.
    db_.Execute(QStringLiteral("DROP TABLE FAVORITES"));

    EXPECT_ANY_THROW(UpdateCodes(db_, 1, QStringLiteral("V"), QStringLiteral("X"))) << "without an answer the failure propagates";
    EXPECT_EQ(column(QStringLiteral("ATHLETE"), QStringLiteral("SubGr")), QStringList{QStringLiteral("X")})
        << "statements already run stay applied";

    int asked = 0;
    // Going on with 1 asks once, for the one statement that fails.
    UpdateCodes(db_, 1, QStringLiteral("X"), QStringLiteral("Y"), [&] {
        ++asked;
        return 1;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(column(QStringLiteral("ATHLETE"), QStringLiteral("SubGr")), QStringList{QStringLiteral("Y")});

    asked = 0;
    // The first two failures are answered with 0 and the third with 2, which makes three questions
    // in all.
    UpdateCodes(db_, 1, QStringLiteral("Y"), QStringLiteral("Z"), [&] { return ++asked < 3 ? 0 : 2; });
    EXPECT_EQ(asked, 3) << "retried twice, then left";
}

TEST_F(CodeDbTest, ConvertColumnKeepsTheValues)
{
    db::TableDef td = db_.CreateTableDef(QStringLiteral("TMREG"));
    td.Fields().Append(td.CreateField(QStringLiteral("OLDFEE"), db::dbInteger));
    td.Fields().Append(td.CreateField(QStringLiteral("NEWFEE"), db::dbLong));
    db_.TableDefs().Append(td);
    db_.Execute(QStringLiteral("INSERT INTO TMREG (OLDFEE) VALUES (12)"));
    db_.Execute(QStringLiteral("INSERT INTO TMREG (OLDFEE) VALUES (-3)"));
    // Values are multiplied by 100 on the way: 12 becomes 1200 and -3 becomes -300. The new column
    // then takes the name FEE, and neither working name remains.
    ConvertColumn(db_, QStringLiteral("TMREG"), QStringLiteral("OLDFEE"), QStringLiteral("NEWFEE"), 100, QStringLiteral("FEE"));
    db::TableDef after = db_.TableDefs().Item(QStringLiteral("TMREG"));
    EXPECT_FALSE(after.Fields().Contains(QStringLiteral("OLDFEE")));
    EXPECT_FALSE(after.Fields().Contains(QStringLiteral("NEWFEE")));
    ASSERT_TRUE(after.Fields().Contains(QStringLiteral("FEE")));
    // Sorted by value, the negative fee comes first whatever the order of insertion.
    db::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT FEE FROM TMREG ORDER BY FEE"), db::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Value(0).nzLong(), -300);
    rs.MoveNext();
    EXPECT_EQ(rs.Value(0).nzLong(), 1200);
    rs.Close();
}
