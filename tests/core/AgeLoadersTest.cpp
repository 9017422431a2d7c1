/*
 * Checks the loaders that fill the global division and age group arrays from a team database, and
 * the lookups of the current meet and team. Each test inserts rows, sets the globals that choose
 * the meet or team, calls the code and compares the result. The globals must be set before the
 * call, because the loaders and lookups take the meet, its dates and the team from them.
 */
#include "TeamDb.h"

#include <gtest/gtest.h>

using namespace ks;

namespace {

class AgeLoadersTest : public ks::test::TeamDbTest {
protected:
    void SetUp() override
    {
        TeamDbTest::SetUp();
        // The ids go in as 3, 1, 2, so a load that kept insertion order would be noticed. The
        // blank in 'Bantam ' is deliberate too: the name must come back with it.
        for (const char* row :
             {"3, 'Midget', 11, 12, 'D', 'D', 'MID'", "1, 'Bantam ', 9, 12, 'L', 'L', 'BAN'", "2, 'Tyke', 7, 8, 'Y', 'Y', 'TYK'"})
            exec(QStringLiteral(
                     "INSERT INTO BRACKET (BRACKET, BRACK_NAME, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT, ABBR) VALUES (%1)")
                     .arg(QString::fromLatin1(row)));
    }
    void addEvent(const char* table, qint32 meet, int number, int bracket)
    {
        // A table name cannot be a bound parameter, so it is put into the text; the values are
        // bound.
        exec(QStringLiteral("INSERT INTO %1 (MEET, MTEV, BRACKET) VALUES (?, ?, ?)").arg(QString::fromLatin1(table)),
             db::Params{db::Variant(meet), db::Variant(number), db::Variant(bracket)});
    }
    // Gives the ids in array order, so one comparison checks the rows, their order and any
    // repeats.
    std::vector<int> loadedIds() const
    {
        std::vector<int> ids;
        for (const BracketEntry& e : gBrackets)
            ids.push_back(e.bracket);
        return ids;
    }
};

} // namespace

TEST_F(AgeLoadersTest, DivisionsLoadForTheMeetWithTheirBirthLimits)
{
    gMeetStart = gMeetEnd = QDate(2010, 6, 15);
    LoadBracketArray();
    EXPECT_EQ(loadedIds(), (std::vector<int>{1, 2, 3})); // by id
    // 9 to 12 on "L" limits for a one-day meet on 15 June 2010: who is 9 to 12 on that day.
    QDate earliest, latest;
    // Born on 16 June 1997 is still 12 on the meet day and turns 13 the day after; born on 15 June
    // 2001 turns 9 that very day.
    ASSERT_TRUE(BracketBirthLimits(1, earliest, latest));
    EXPECT_EQ(earliest, QDate(1997, 6, 16));
    EXPECT_EQ(latest, QDate(2001, 6, 15));
    EXPECT_EQ(AgeForBracket(1, QVariant(QDate(2001, 6, 16)), gMeetStart, gMeetEnd), 8);
    // This athlete is 8 on the day, too young for division 1, yet 2010 - 2001 = 9 by the year, too
    // old for division 2 with its "Y" letters.
    EXPECT_EQ(BracketByDate(QDate(2001, 6, 16)), 0);
    EXPECT_EQ(BracketByDate(QDate(2001, 6, 15)), 1);
    EXPECT_EQ(BracketAbbr(3), QStringLiteral("MID"));
    EXPECT_EQ(DivisionName(1), QStringLiteral("Bantam "));
    // The export code takes a position in the array, not an id, hence the BracketIndex call.
    EXPECT_EQ(BracketExportCode(BracketIndex(3)), QStringLiteral(" 0991112DD"));

    const qint32 meet = addMeet(QStringLiteral("Opener"), QDate(2010, 6, 15));
    const qint32 other = addMeet(QStringLiteral("Other"), QDate(2010, 6, 22));
    addEvent("MTEVENT", meet, 1, 3);
    addEvent("MTEVENT", meet, 2, 3);
    addEvent("MTEVENT", other, 1, 2);
    addEvent("MTEVENTE", meet, 1, 1);
    addEvent("MTEVENTE", meet, 2, 3);

    struct Case {
        qint32 current;
        std::optional<bool> flag;
        std::vector<int> ids; // by low age, each once
    };
    // With true the divisions come from MTEVENT, for the current meet or, when that is 0, for all
    // meets. With false they come from MTEVENTE whatever the current meet: the other meet has no
    // rows there and still gets 1 and 3.
    for (const Case& c : std::vector<Case>{{meet, true, {3}}, {0, true, {2, 3}}, {meet, false, {1, 3}}, {other, false, {1, 3}}}) {
        gCurrentMeet = c.current;
        LoadBracketArray(c.flag);
        EXPECT_EQ(loadedIds(), c.ids) << c.current << " " << *c.flag;
    }
    ASSERT_EQ(gBracketNames.size(), 2u);
    EXPECT_EQ(gBracketNames[0].name, QStringLiteral("Bantam "));
}

TEST_F(AgeLoadersTest, AgeGroupsInUse)
{
    LoadAgeGroupArray();
    EXPECT_EQ(AgeGroupCode(12), 99); // none in use yet: open
    // The last group is not in use and must be left out, so three are loaded and age 13 finds
    // none.
    for (const char* row : {"11, 12, True", "9, 10, True", "0, 12, True", "13, 14, False"})
        exec(QStringLiteral("INSERT INTO AGEGROUPS (Low_Age, High_Age, Yes_Use) VALUES (%1)").arg(QString::fromLatin1(row)));
    LoadAgeGroupArray();
    ASSERT_EQ(gAgeGroups.size(), 3u);
    // The code is low age * 100 + high age: 9 * 100 + 10 = 910. Ages 0 to 12 would admit a 10 too,
    // but the lower high age comes first.
    EXPECT_EQ(AgeGroupCode(10), 910);
    EXPECT_EQ(AgeGroupCode(12), 12); // 0 to 12 comes before 11 to 12 (same high age, lower low age)
    EXPECT_EQ(AgeGroupCode(13), 0);
    exec(QStringLiteral("UPDATE AGEGROUPS SET Yes_Use = False"));
    LoadAgeGroupArray();
    EXPECT_EQ(gAgeGroups.size(), 3u); // no group in use keeps the last load
}

TEST_F(AgeLoadersTest, CurrentMeetAndTeamFacts)
{
    gCurrentMeet = 0;
    bool outdoor = true;
    EXPECT_EQ(MeetAgeUpDate(), QDate(1900, 1, 1));
    EXPECT_EQ(MeetAgeGroupsKind(outdoor), QStringLiteral("O"));
    EXPECT_TRUE(outdoor);

    const qint32 plain = addMeet(QStringLiteral("Plain"), QDate(2026, 4, 4), QStringLiteral("T"), QStringLiteral("D"));
    const qint32 aged = addMeet(QStringLiteral("Aged"), QDate(2026, 5, 9), QStringLiteral("T"), QStringLiteral("A"));
    // Only this meet gets an age-up date, which then replaces the meet's own date; the plain meet
    // falls back to 4 April 2026.
    exec(QStringLiteral("UPDATE MEET SET AGEUP = #12/31/2025#, OUT_DOOR = 'I' WHERE Meet = ?"), db::Params{db::Variant(aged)});
    gCurrentMeet = plain;
    EXPECT_EQ(MeetAgeUpDate(), QDate(2026, 4, 4));
    EXPECT_EQ(MeetAgeGroupsKind(outdoor), QStringLiteral("D"));
    EXPECT_TRUE(outdoor);
    gCurrentMeet = aged;
    EXPECT_EQ(MeetAgeUpDate(), QDate(2025, 12, 31));
    EXPECT_EQ(MeetAgeGroupsKind(outdoor), QStringLiteral("A"));
    EXPECT_FALSE(outdoor);

    gCurrentTeam = 0;
    // Without a current team the type is "AGE".
    EXPECT_EQ(CurrentTeamType(), QStringLiteral("AGE"));
    gCurrentTeam = addTeam(QStringLiteral("EAST"), QStringLiteral("East"));
    exec(QStringLiteral("UPDATE TEAM SET TType = 'HS'"));
    EXPECT_EQ(CurrentTeamType(), QStringLiteral("HS"));
}
