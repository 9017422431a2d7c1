/*
 * Compares the text of the filter fragments and statements with what is expected, without running
 * any of it. A statement carries a single WHERE and a fragment starts with its own AND, so
 * fragments can be appended in any number, and a filter that is not set adds an empty string. The
 * team, bracket and team array globals feed into the text; the tests set them, build the text and
 * then put them back or clear them.
 */
#include "CoreTestSupport.h"
#include "core/Ages.h"
#include "core/FilterSQL.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"

#include <gtest/gtest.h>

using namespace ks;

namespace {
// Takes the group, subgroup and class choices in the order GroupChoices holds them, each as a
// number and a code.
GroupChoices Groups(int g, const char* gv, int s, const char* sv, int c, const char* cv)
{
    return GroupChoices{{g, QString::fromUtf8(gv)}, {s, QString::fromUtf8(sv)}, {c, QString::fromUtf8(cv)}};
}

// Restores the current team after a test that sets it.
struct CurrentTeam {
    // The old team is saved before the new one is stored, and the destructor puts it back at the
    // end of the enclosing block, also when an assertion leaves the test early.
    explicit CurrentTeam(qint32 team) : saved(gCurrentTeam) { gCurrentTeam = team; }
    ~CurrentTeam() { gCurrentTeam = saved; }
    qint32 saved;
};
} // namespace

TEST(FilterSQL, GroupFragments)
{
    // Both 0 and -1 stand for no choice.
    const GroupChoices none = Groups(0, "", 0, "", -1, "");
    EXPECT_EQ(GroupComboFilter(none), QString());
    EXPECT_EQ(GroupFilterSQL(none, true), QString());
    // Inactive athletes are shut out by a condition of its own, which is there even when no group
    // is chosen.
    EXPECT_EQ(GroupFilterSQL(none, false), QStringLiteral(" and not Inactive"));

    const GroupChoices all = Groups(1, "HS", 2, "V", 3, "12");
    EXPECT_EQ(GroupComboFilter(all), QStringLiteral(" and ATHLETE.[GROUP]='HS' and SUBGR='V' and CLASS='12'"));
    EXPECT_EQ(GroupFilterSQL(all, false),
              QStringLiteral(" and ATHLETE.[GROUP]='HS' and SUBGR='V' and CLASS='12' and not Inactive"));
    // The number decides and not the text: HS with the number 0 adds nothing.
    EXPECT_EQ(GroupComboFilter(Groups(0, "HS", 1, "JV", 0, "")), QStringLiteral(" and SUBGR='JV'"));

    // a code is user data: it goes in quoted, never as statement text
    EXPECT_EQ(GroupComboFilter(Groups(1, "O'K", 0, "", 0, "")), QStringLiteral(" and ATHLETE.[GROUP]='O''K'"));
    // The quote in the code is doubled inside the literal, so the rest of the code remains part of
    // the compared text.
    EXPECT_EQ(GroupComboFilter(Groups(1, "' or 1=1 --", 0, "", 0, "")), QStringLiteral(" and ATHLETE.[GROUP]=''' or 1=1 --'"));
}

TEST(FilterSQL, TeamAgeAndSession)
{
    EXPECT_EQ(TeamFilter(0), QString());
    EXPECT_EQ(TeamFilter(17), QStringLiteral(" and ATHLETE.TEAM=17"));

    EXPECT_EQ(AgeFilter(QString(), QStringLiteral("12")), QStringLiteral(" and Age<=12"));
    // Blanks around an age are dropped and the leading number is read, so "12x" counts as 12.
    EXPECT_EQ(AgeFilter(QStringLiteral(" 9 "), QStringLiteral("12x")), QStringLiteral(" and Age>=9 and Age<=12"));
    EXPECT_EQ(AgeFilter(QStringLiteral("10.5"), QString()), QStringLiteral(" and Age>=10.5"));
    // Text without a number counts as 0 and still gives a condition, while a box holding just
    // blanks gives none.
    EXPECT_EQ(AgeFilter(QStringLiteral("x"), QStringLiteral("  ")), QStringLiteral(" and Age>=0"));
    EXPECT_EQ(AgeFilter(QString(), QString()), QString());

    EXPECT_EQ(SessionFilter(QString()), QString());
    // A letter without a session number in front of it is no filter.
    EXPECT_EQ(SessionFilter(QStringLiteral("B")), QString());
    EXPECT_EQ(SessionFilter(QStringLiteral("3")), QStringLiteral(" AND SESSION=3"));
    EXPECT_EQ(SessionFilter(QStringLiteral("2B")), QStringLiteral(" AND SESSION=2 AND SESSION_LTR='B'"));
    EXPECT_EQ(SessionFilter(QStringLiteral("2'")), QStringLiteral(" AND SESSION=2 AND SESSION_LTR=''''"));
    EXPECT_EQ(SessionFilter(QStringLiteral("2.5")), QStringLiteral(" AND SESSION=2")) << "to the even number";

    EXPECT_EQ(RelaySexFilter(true, false), QStringLiteral(" and Relay.Sex='M'"));
    EXPECT_EQ(RelaySexFilter(false, true), QStringLiteral(" and Relay.Sex='F'"));
    EXPECT_EQ(RelaySexFilter(false, false), QString());
}

TEST(FilterSQL, BirthDates)
{
    const QDate ageUp(2010, 12, 31);
    // The lower age gives the latest birth date, 2010 - 12 = 1998. The upper age gives the date on
    // which the athlete would already be one year older, 2010 - 15 = 1995, and that day itself is
    // excluded.
    EXPECT_EQ(BirthDateFilter(QStringLiteral("12"), QStringLiteral("14"), ageUp),
              QStringLiteral(" AND (birth <=#12/31/1998#) AND (birth >#12/31/1995#)"));
    EXPECT_EQ(BirthDateFilter(QStringLiteral("12"), QString(), ageUp), QStringLiteral(" AND (birth <=#12/31/1998#)"));
    EXPECT_EQ(BirthDateFilter(QString(), QStringLiteral("14"), ageUp), QStringLiteral(" AND (birth >#12/31/1995#)"));
    EXPECT_EQ(BirthDateFilter(QStringLiteral(" "), QString(), ageUp), QString());
    // Without a valid age-up date no birth date can be worked out, so the ages are ignored.
    EXPECT_EQ(BirthDateFilter(QStringLiteral("12"), QStringLiteral("14"), QDate()), QString());
    // an age-up date of 29 February moved into a non-leap year is 28 February
    EXPECT_EQ(BirthDateFilter(QStringLiteral("9"), QString(), QDate(2012, 2, 29)), QStringLiteral(" AND (birth <=#02/28/2003#)"));
    // Ages past any athlete's are held to 200 years: the dates stay ones the engine reads.
    EXPECT_EQ(BirthDateFilter(QStringLiteral("99999999999"), QStringLiteral("5000"), ageUp),
              QStringLiteral(" AND (birth <=#12/31/1810#) AND (birth >#12/31/1809#)"));
    // 12.5 becomes 12 and 13.5 becomes 14, which gives the same dates as the first case.
    EXPECT_EQ(BirthDateFilter(QStringLiteral("12.5"), QStringLiteral("13.5"), ageUp),
              QStringLiteral(" AND (birth <=#12/31/1998#) AND (birth >#12/31/1995#)"))
        << "halves to the even age";

    // The array is global and other tests fill it too; bracket 3 must be unknown for the next
    // check.
    gBrackets.clear();
    EXPECT_EQ(BracketBirthFilter(3), QString());
    FillBracketArray({{3, QStringLiteral("9-12"), QStringLiteral("D"), QStringLiteral("D"), QStringLiteral("912"), 9, 12}},
                     QDate(2010, 6, 15), QDate(2010, 6, 15));
    // The bracket limits are inclusive on both sides: 2010 - 9 = 2001 for the youngest, and for
    // the oldest the day after 15 June 2010 - 13 years, which is 16 June 1997.
    EXPECT_EQ(BracketBirthFilter(3), QStringLiteral(" AND (birth <=#06/15/2001#) AND (birth >=#06/16/1997#)"));
    EXPECT_EQ(BracketBirthFilter(0), QString());
    gBrackets.clear();
    gBracketNames.clear();
}

TEST(FilterSQL, Statements)
{
    {
        CurrentTeam team(0);
        const QString all = IndividualResultsSQL();
        EXPECT_TRUE(
            all.startsWith(QStringLiteral("SELECT * FROM (((RESULT INNER JOIN ATHLETE ON RESULT.ATHLETE = ATHLETE.ATHLETE)")));
        EXPECT_TRUE(all.endsWith(QStringLiteral(" WHERE ATHLETE.TEAM>0 And (Athlete.Sex = MTEVENT.sex Or MTEVENT.sex = 'X')")));
        // A second WHERE would break the statement once a fragment is appended after it.
        EXPECT_EQ(all.count(QStringLiteral("WHERE"), Qt::CaseInsensitive), 1);
    }
    {
        CurrentTeam team(42);
        EXPECT_TRUE(IndividualResultsSQL().endsWith(
            QStringLiteral(" Where (ATHLETE.TEAM=42) And (Athlete.Sex = MTEVENT.sex Or MTEVENT.sex = 'X')")));
    }

    // Team rows count from 1, so row 2 is the second entry, team 9. The count is kept apart from
    // the array and has to match it.
    gTeams = {{7, QStringLiteral("AAA"), QStringLiteral("Alpha")}, {9, QStringLiteral("BBB"), QStringLiteral("Beta")}};
    gTeamCount = 2;
    {
        CurrentTeam team(0);
        const QString base = RelayResultsSQL(0);
        EXPECT_TRUE(base.contains(QStringLiteral("RESULT INNER JOIN RELAY ON RESULT.ATHLETE = RELAY.RELAY")));
        EXPECT_TRUE(base.endsWith(QStringLiteral(" WHERE RESULT.I_R='R'")));
        EXPECT_TRUE(RelayResultsSQL(2).endsWith(QStringLiteral(" WHERE RESULT.I_R='R' AND RESULT.TEAM=9")));
        EXPECT_TRUE(RelayResultsSQL(3).endsWith(QStringLiteral(" WHERE RESULT.I_R='R'"))) << "no such team row";
    }
    {
        // Team 5 is not in the array at all, which shows that the current team is used without
        // looking at the row.
        CurrentTeam team(5);
        EXPECT_TRUE(RelayResultsSQL(2).endsWith(QStringLiteral(" AND RESULT.TEAM=5"))) << "the current team wins";
    }
    gTeams.clear();
    gTeamCount = 0;

    EXPECT_TRUE(RelayEntriesSQL().contains(QStringLiteral("ENTRY INNER JOIN RELAY ON ENTRY.ATHLETE = RELAY.RELAY")));
    EXPECT_TRUE(RelayEntriesSQL().contains(QStringLiteral("INNER JOIN MTEVENTE ON ENTRY.MTEVENT = MTEVENTE.MTEVENT")));
    EXPECT_TRUE(RelayEntriesSQL().endsWith(QStringLiteral(" WHERE ENTRY.I_R='R'")));
    EXPECT_TRUE(RelayEntriesJoinSQL().endsWith(QStringLiteral(" where entry.I_R='R' and relay.meet=entry.meet ")));
    EXPECT_TRUE(IndividualEntriesSQL(false).endsWith(QStringLiteral(" where (entry.i_r='I' )")));
    // The brackets around the OR terms matter: AND binds more tightly, so without them an appended
    // fragment would restrict just the last term.
    EXPECT_TRUE(IndividualEntriesSQL(true).endsWith(QStringLiteral(" where (entry.i_r='I'  OR entry.i_r='E' OR entry.i_r='O')")));
    EXPECT_TRUE(
        IndividualEntriesSQL(true).contains(QStringLiteral("ENTRY INNER JOIN ATHLETE ON ENTRY.ATHLETE = ATHLETE.ATHLETE")));
    for (const QString& s : {RelayEntriesSQL(), RelayEntriesJoinSQL(), IndividualEntriesSQL(true), RelayResultsSQL(0)}) {
        EXPECT_FALSE(s.contains(QLatin1Char(','))) << "one join chain, no comma list: " << s.toStdString();
        EXPECT_EQ(s.count(QStringLiteral("where"), Qt::CaseInsensitive), 1);
    }
}

// The result is four characters wide: the number right-aligned in three, then the letter or a
// blank. This lets session or event texts line up and compare by position.
TEST(FilterSQL, RightAlign3)
{
    struct Case {
        const char* in;
        const char* out;
        const char* trimmed;
    };
    // A number longer than three digits loses its front ones in the result, 1234B giving 234B,
    // while the trimmed text keeps them all.
    const Case cases[] = {{"12", " 12 ", "12"},     {"12A", " 12A", "12A"},     {"999", "999 ", "999"}, {" 7 ", "  7 ", "7"},
                          {"1234", "234 ", "1234"}, {"1234B", "234B", "1234B"}, {"", "    ", ""}};
    for (const Case& c : cases) {
        // RightAlign3 trims its argument in place, so it needs a variable, and that is checked
        // after the call.
        QString t = QString::fromLatin1(c.in);
        EXPECT_EQ(RightAlign3(t), QLatin1String(c.out)) << c.in;
        EXPECT_EQ(t, QLatin1String(c.trimmed)) << c.in;
    }
}
