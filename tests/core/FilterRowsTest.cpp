/*
 * Fills a small team database with rows whose keys are known, runs the filter statements on it and
 * compares the keys that come back. The fixture inserts the rows and then loads the team array,
 * because the relay statement turns a drop-down row into a team through it. The tests set the
 * current team, append fragments to a statement and pass the text to keys(), which sorts what it
 * reads so that row order plays no part. The current team and the bracket array are globals, so
 * they must be set before the statement or fragment that depends on them is built.
 */
#include "TeamDb.h"
#include "core/FilterSQL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace ks;

namespace {

// The filter statements with their fragments run on a new team database and return exactly the
// rows their conditions describe.
class FilterRowsTest : public ks::test::TeamDbTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the inserts below need the database it prepares.
        TeamDbTest::SetUp();
        const struct {
            const char* table;
            // Each row is pasted into VALUES (...) as it stands, so a quote inside a text is
            // doubled: 'A''' stores the group A'.
            std::vector<const char*> rows;
        } data[] = {
            {"TEAM (Team, TCode, TName)", {"1, 'EAST', 'East'", "2, 'WEST', 'West'"}},
            {"MEET (Meet, MName, Start, MEET_KIND)", {"1, 'Opener', #06/15/2010#, 'T'", "2, 'Hills', #10/01/2010#, 'C'"}},
            {"ATHLETE (Athlete, Team, Sex, [Group], SubGr, Class, Inactive, Birth, Age, Last)",
             {"1, 1, 'M', 'A''', 'V', '12', False, #06/01/1998#, 12, 'One'",
              "2, 1, 'F', 'B', 'V', '11', True, #01/01/1996#, 14, 'Two'",
              "3, 2, 'M', 'A''', 'JV', '11', False, #01/01/1999#, 11, 'Three'"}},
            {"MTEVENT (MtEvent, Meet, MTEV, Sex, SESSION, SESSION_LTR, I_R)",
             {"1, 1, 1, 'M', 2, 'B', 'I'", "2, 1, 2, 'F', 1, NULL, 'I'", "3, 1, 3, 'X', 2, 'A', 'I'",
              "4, 1, 4, 'M', 3, NULL, 'R'"}},
            {"RESULT (Result, Meet, Athlete, I_R, Team, MtEvent, F_P)",
             {"1, 1, 1, 'I', 1, 1, 'F'", "2, 1, 1, 'I', 1, 2, 'F'", "3, 1, 2, 'I', 1, 3, 'F'", "4, 1, 3, 'I', 2, 1, 'F'",
              "5, 1, 11, 'R', 1, 4, 'F'", "6, 1, 12, 'R', 2, 4, 'F'"}},
            {"RELAY (Relay, Meet, Team, Sex, LETTER)", {"11, 1, 1, 'M', 'A'", "12, 1, 2, 'F', 'A'", "13, 2, 1, 'M', 'B'"}},
            {"MTEVENTE (MtEvent, Meet, MTEV, Sex, SESSION, I_R)", {"1, 1, 1, 'M', 2, 'I'", "2, 1, 2, 'M', 3, 'R'"}},
            {"ENTRY (Entry, Meet, Athlete, I_R, Team, MtEvent)",
             {"1, 1, 1, 'I', 1, 1", "2, 1, 3, 'E', 2, 1", "3, 1, 2, 'O', 1, 1", "4, 1, 11, 'R', 1, 2", "5, 1, 13, 'R', 1, 2"}},
        };
        for (const auto& t : data)
            for (const char* row : t.rows)
                exec(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(QString::fromLatin1(t.table), QString::fromLatin1(row)));
        // Loaded after the TEAM rows exist; drop-down row 1 is then EAST and row 2 WEST.
        gTeamCount = GetTeamArray();
    }

    // The values of KEY in the rows of SQL, in ascending order.
    std::vector<qint64> keys(const QString& sql, const char* key)
    {
        std::vector<qint64> out;
        try {
            db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext())
                out.push_back(rs.Value(QString::fromLatin1(key)).nzLong());
            rs.Close();
        } catch (const std::exception& e) {
            // A refused statement must fail here: its empty key list would otherwise pass for a
            // case that expects no rows, such as MeetKindFilter(2).
            ADD_FAILURE() << e.what() << " in: " << sql.toStdString();
        }
        // The statements end in their WHERE condition and name no order, so the keys are sorted
        // before they are compared.
        std::sort(out.begin(), out.end());
        return out;
    }
    using Keys = std::vector<qint64>;
};

} // namespace

TEST_F(FilterRowsTest, IndividualResultsWithTheirFragments)
{
    const GroupChoices none;
    // The number switches a choice on and the text is the code compared; the quote in A' has to
    // survive the trip into the statement.
    const GroupChoices groupA{{1, QStringLiteral("A'")}, {}, {}};
    const GroupChoices varsity12{{}, {1, QStringLiteral("V")}, {2, QStringLiteral("12")}};
    gMeetStart = gMeetEnd = QDate(2010, 6, 15);
    // Has to come before the case list, because BracketBirthFilter(9) is evaluated while that list
    // is built. Ages 9 to 12 on 15 June 2010 take in the births of 1998 and 1999 but not the one
    // of 1996.
    FillBracketArray({{9, QStringLiteral("9-12"), QStringLiteral("Y"), QStringLiteral("Y"), QStringLiteral("912"), 9, 12}},
                     gMeetStart, gMeetEnd);

    struct Case {
        qint32 team;
        QString fragments;
        Keys results;
    };
    // With ages taken on 31 December 2010, athlete 2, born 01/01/1996, is still 14 and athlete 3,
    // born 01/01/1999, is 11. Both lie one day inside their limits, so a birth date condition that
    // is off by a day or two shows up here.
    const std::vector<Case> cases = {
        // Results in events of another sex (result 2) never come back.
        {0, QString(), {1, 3, 4}},
        {1, QString(), {1, 3}},
        {0, GroupFilterSQL(none, true), {1, 3, 4}},
        {0, GroupFilterSQL(none, false), {1, 4}}, // athlete 2 is inactive
        {0, GroupFilterSQL(groupA, true), {1, 4}},
        {0, GroupComboFilter(varsity12), {1}},
        {0, TeamFilter(2), {4}},
        {0, AgeFilter(QStringLiteral("12"), QStringLiteral("14")), {1, 3}},
        {0, AgeFilter(QString(), QStringLiteral("11x")), {4}},
        {0, BirthDateFilter(QStringLiteral("12"), QStringLiteral("14"), QDate(2010, 12, 31)), {1, 3}},
        {0, BirthDateFilter(QString(), QStringLiteral("11"), QDate(2010, 12, 31)), {4}},
        {0, BracketBirthFilter(9), {1, 4}},
        {0, SessionFilter(QStringLiteral("2B")), {1, 4}},
        {0, SessionFilter(QStringLiteral("2")), {1, 3, 4}},
        {0, MeetKindFilter(1) + TeamFilter(1), {1, 3}},
        {0, MeetKindFilter(2), {}},
    };
    for (const Case& c : cases) {
        gCurrentTeam = c.team;
        // The statement reads gCurrentTeam while it is built, so the team is set first.
        EXPECT_EQ(keys(IndividualResultsSQL() + c.fragments, "RESULT"), c.results) << c.fragments.toStdString();
    }
}

TEST_F(FilterRowsTest, RelayResultsAndEntries)
{
    struct Case {
        qint32 team;
        int teamRow;
        QString fragments;
        Keys results;
    };
    for (const Case& c : std::vector<Case>{{0, 0, QString(), {5, 6}},
                                           {0, 0, RelaySexFilter(true, false), {5}},
                                           {0, 0, RelaySexFilter(false, true), {6}},
                                           {0, 2, QString(), {6}},    // team row 2 is WEST
                                           {1, 2, QString(), {5}}}) { // the current team wins over the drop-down
        gCurrentTeam = c.team;
        EXPECT_EQ(keys(RelayResultsSQL(c.teamRow) + c.fragments, "RESULT"), c.results) << c.team << " " << c.teamRow;
    }

    // Entry 5 is included because this statement does not compare the meet of the relay with that
    // of the entry.
    EXPECT_EQ(keys(RelayEntriesSQL(), "ENTRY"), (Keys{4, 5}));
    // Relays 11 and 13 are both 'M', so the female filter leaves nothing.
    EXPECT_EQ(keys(RelayEntriesSQL() + RelaySexFilter(false, true), "ENTRY"), (Keys{}));
    // Entry 5's relay belongs to another meet.
    EXPECT_EQ(keys(RelayEntriesJoinSQL(), "ENTRY"), (Keys{4}));
    EXPECT_EQ(keys(IndividualEntriesSQL(false), "ENTRY"), (Keys{1}));
    // The flag adds the 'E' and 'O' entries to the 'I' ones. The current team is still 1 from the
    // last case above, yet entry 2 of team 2 comes back: this statement takes its team from
    // TeamFilter alone. Entry 3 puts a female athlete in a male event and stays too, as sex is not
    // compared here.
    EXPECT_EQ(keys(IndividualEntriesSQL(true), "ENTRY"), (Keys{1, 2, 3}));
    const GroupChoices groupA{{1, QStringLiteral("A'")}, {}, {}};
    EXPECT_EQ(keys(IndividualEntriesSQL(true) + GroupComboFilter(groupA) + TeamFilter(2), "ENTRY"), (Keys{2}));
    // The session comes from MTEVENTE, where event 1 is in session 2.
    EXPECT_EQ(keys(IndividualEntriesSQL(true) + SessionFilter(QStringLiteral("2")), "ENTRY"), (Keys{1, 2, 3}));
}
