/*
 * Creates a database with empty tables and opens the filter statements on it, to show that the
 * engine accepts their syntax and finds the fields they name. No rows are needed, since what
 * matters is whether opening fails and not what comes back. The test joins many fragments into one
 * text, appends it to the statements and expects run() to return an empty string.
 */
#include "CoreTestSupport.h"
#include "common/TestHome.h"
#include "core/Ages.h"
#include "core/FilterSQL.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

#include <gtest/gtest.h>

using namespace ks;

namespace {

// The statements with their fragments go through the engine's translator over tables that hold
// the fields they name.
class FilterTranslationTest : public ks::test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because homeFile() below gives a path in the folder it sets
        // up.
        ProgramFolderTest::SetUp();
        db_ = ws_.CreateDatabase(homeFile(QStringLiteral("team.kdb")), QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"), 64);
        // A field that a statement or fragment names has to be in one of these tables, or the
        // engine refuses the statement; a new fragment may need a new field here.
        for (const char* ddl : {
                 "CREATE TABLE RESULT (RESULT LONG, ATHLETE LONG, MTEVENT LONG, TEAM LONG, MEET LONG, I_R TEXT(1))",
                 "CREATE TABLE ENTRY (ENTRY LONG, ATHLETE LONG, MTEVENT LONG, TEAM LONG, MEET LONG, I_R TEXT(1))",
                 "CREATE TABLE ATHLETE (ATHLETE LONG, TEAM LONG, SEX TEXT(1), [GROUP] TEXT(3), SUBGR TEXT(3), CLASS TEXT(3), "
                 "INACTIVE BIT, BIRTH DATETIME, AGE SHORT)",
                 "CREATE TABLE MTEVENT (MTEVENT LONG, SEX TEXT(1), SESSION SHORT, SESSION_LTR TEXT(1))",
                 "CREATE TABLE MTEVENTE (MTEVENT LONG, SEX TEXT(1), SESSION SHORT, SESSION_LTR TEXT(1))",
                 "CREATE TABLE TEAM (TEAM LONG, TCODE TEXT(5))",
                 "CREATE TABLE MEET (MEET LONG, MEET_KIND TEXT(1))",
                 "CREATE TABLE RELAY (RELAY LONG, SEX TEXT(1), MEET LONG)",
             })
            db_.Execute(QString::fromLatin1(ddl));
    }
    void TearDown() override
    {
        db_.Close();
        ProgramFolderTest::TearDown();
    }

    // Translates and runs SQL; the error text when the engine refuses it.
    std::string run(const QString& sql)
    {
        // An empty string means accepted. Errors come back as text instead of being thrown, so the
        // expectation prints them and the test goes on to restore its globals.
        try {
            db::Recordset rs = db_.OpenRecordset(sql, db::dbOpenSnapshot);
            rs.Close();
            return std::string();
        } catch (const std::exception& e) {
            return e.what() + (" in: " + sql.toStdString());
        }
    }

    // Members are destroyed in reverse order, so the workspace outlives the database that was
    // created from it.
    db::Workspace ws_;
    db::Database db_;
};

} // namespace

TEST_F(FilterTranslationTest, StatementsAndFragmentsRun)
{
    // The quote in O'K makes the translator read a doubled quote inside a literal.
    const GroupChoices groups{{1, QStringLiteral("O'K")}, {1, QStringLiteral("V")}, {1, QStringLiteral("12")}};
    gBrackets.clear();
    // Filled before the fragments are put together, because BracketBirthFilter(3) adds nothing for
    // an unknown bracket and its dates would then go untested.
    FillBracketArray({{3, QStringLiteral("9-12"), QStringLiteral("D"), QStringLiteral("D"), QStringLiteral("912"), 9, 12}},
                     QDate(2010, 6, 15), QDate(2010, 6, 15));
    const QString fragments = GroupFilterSQL(groups, false) + TeamFilter(4) + AgeFilter(QStringLiteral("9"), QStringLiteral("12"))
                              + BirthDateFilter(QStringLiteral("9"), QStringLiteral("12"), QDate(2010, 12, 31))
                              + BracketBirthFilter(3) + SessionFilter(QStringLiteral("2B"));
    const qint32 saved = gCurrentTeam;
    // Team 0 and a set team lead to different WHERE conditions, so both forms are run.
    for (qint32 team : {0, 7}) {
        gCurrentTeam = team;
        EXPECT_EQ(run(IndividualResultsSQL() + fragments), std::string());
        // MeetKindFilter names Meet.Meet_Kind, so this also needs MEET among the joined tables.
        EXPECT_EQ(run(RelayResultsSQL(0) + RelaySexFilter(true, false) + MeetKindFilter(1)), std::string());
    }
    gCurrentTeam = saved;
    EXPECT_EQ(run(RelayEntriesSQL() + RelaySexFilter(false, true)), std::string());
    EXPECT_EQ(run(RelayEntriesJoinSQL() + QStringLiteral(" and entry.meet=1")), std::string());
    EXPECT_EQ(run(IndividualEntriesSQL(true) + GroupComboFilter(groups) + TeamFilter(2)), std::string());
    // The 29 February age-up date has to come out as a date literal the engine can read.
    EXPECT_EQ(run(IndividualEntriesSQL(false) + BirthDateFilter(QStringLiteral("9"), QString(), QDate(2012, 2, 29))),
              std::string());
    gBrackets.clear();
    gBracketNames.clear();
}
