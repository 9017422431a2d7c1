/*
 * Tests the loading of the code, team and meet lookups and the meet filters built from them. The
 * loaders fill global arrays that end with an empty spare entry, so an array is one longer than
 * the number of rows read. The database tests insert rows out of order and check the order and
 * length after loading; the filter test fills the meet array by hand. Arrays and selections are
 * reset at the end, as other tests share them.
 */
#include "CodeDb.h"
#include "CoreTestSupport.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"

#include <gtest/gtest.h>

using namespace ks;
using ks::test::CodeDbTest;

TEST_F(CodeDbTest, CodesAndTeamsLoad)
{
    GetGroups(db_);
    ASSERT_EQ(gCodes.size(), 1u) << "an empty CODE table gives one empty entry";
    EXPECT_TRUE(gCodes[0].Abbr.isEmpty());

    auto code = [&](const char* abbr, const char* desc, int type) {
        db_.Execute(
            QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES (?, ?, ?)"), 0,
            db::Params{db::Variant(QString::fromLatin1(abbr)), db::Variant(QString::fromLatin1(desc)), db::Variant(type)});
    };
    code("V", "Varsity", 1);
    code("HS", "High School", 0);
    code("AG", "Age Group", 0);
    code("12", "Senior", 2);
    // Codes come back by type and then by abbreviation: AG and HS of type 0, V of type 1, 12 of
    // type 2.
    GetGroups(db_);
    ASSERT_EQ(gCodes.size(), 5u);
    EXPECT_EQ(gCodes[0].Abbr, QStringLiteral("AG"));
    EXPECT_EQ(gCodes[1].Abbr, QStringLiteral("HS"));
    EXPECT_EQ(gCodes[1].Desc, QStringLiteral("High School"));
    EXPECT_EQ(gCodes[2].Type, 1);
    EXPECT_EQ(gCodes[3].Abbr, QStringLiteral("12"));
    EXPECT_TRUE(gCodes[4].Abbr.isEmpty()) << "the spare entry after the last code";

    gTeams = {{99, QStringLiteral("OLD"), QStringLiteral("Kept")}, {}};
    // The zero result is the sign that nothing was loaded; the array cannot tell, since it keeps
    // its old entries.
    EXPECT_EQ(GetTeamArray(db_), 0);
    EXPECT_EQ(gTeams.front().TCode, QStringLiteral("OLD")) << "no team leaves the array as it was";
    db_.Execute(QStringLiteral("INSERT INTO TEAM (Team, TCode, TName) VALUES (7, 'ZZ', 'Zeta')"));
    db_.Execute(QStringLiteral("INSERT INTO TEAM (Team, TCode, TName) VALUES (3, 'AA', 'Alpha')"));
    // The count leaves out the spare entry, so it is 2 while the array holds 3.
    gTeamCount = GetTeamArray(db_);
    EXPECT_EQ(gTeamCount, 2);
    ASSERT_EQ(gTeams.size(), 3u);
    EXPECT_EQ(gTeams[0].Team, 3);
    EXPECT_EQ(gTeams[0].TName, QStringLiteral("Alpha"));
    EXPECT_EQ(gTeams[1].TCode, QStringLiteral("ZZ"));
    EXPECT_EQ(gTeams[2].Team, 0);

    EXPECT_FALSE(HasMeets(db_));
    db_.Execute(QStringLiteral("INSERT INTO MEET (MType) VALUES ('HS')"));
    EXPECT_TRUE(HasMeets(db_));

    gTeams.clear();
    gTeamCount = 0;
    // Puts back the same single empty entry that loading an empty table gives.
    gCodes.assign(1, CodeEntry{});
}

TEST_F(CodeDbTest, AFailedLoadIsAnswered)
{
    db_.Execute(QStringLiteral("DROP TABLE TEAM"));
    // Without a handler the error reaches the caller; with one, below, the handler is asked once
    // and its answer of 2 ends the load with a count of 0.
    EXPECT_ANY_THROW(GetTeamArray(db_));
    int asked = 0;
    EXPECT_EQ(GetTeamArray(db_,
                           [&] {
                               ++asked;
                               return 2;
                           }),
              0);
    EXPECT_EQ(asked, 1);
}

TEST(LookupArrays, MeetFilters)
{
    EXPECT_EQ(MeetKindFilter(0), QString());
    EXPECT_EQ(MeetKindFilter(1), QStringLiteral(" AND (Meet.Meet_Kind = 'T')"));
    EXPECT_EQ(MeetKindFilter(2), QStringLiteral(" AND (Meet.Meet_Kind = 'C')"));
    EXPECT_EQ(MeetKindFilter(3), QStringLiteral(" AND (Meet.Meet_Kind = 'R')"));
    EXPECT_EQ(MeetKindFilter(4), QString());

    const qint32 saved = gCurrentMeet;
    gMeetIds = {0, 11, 12, 13, 0}; // "All Meets" and three meets
    // The row plus the second argument is the index into gMeetIds: 2 + 0 finds 12, and 2 + 1
    // further down finds 13. The call also makes that meet the current one.
    EXPECT_EQ(SelectedMeetFilter(2, 0), QStringLiteral(" AND Result.Meet=12"));
    EXPECT_EQ(gCurrentMeet, 12);
    EXPECT_EQ(SelectedMeetFilter(0, 0), QString());
    EXPECT_EQ(gCurrentMeet, 0);
    // Set to a meet again, so that the change back to 0 for the row -1, no selection, can be seen.
    gCurrentMeet = 5;
    EXPECT_EQ(SelectedMeetFilter(-1, 0), QString());
    EXPECT_EQ(gCurrentMeet, 0);
    EXPECT_EQ(SelectedMeetFilter(2, 1), QStringLiteral(" AND Result.Meet=13")) << "a list without the All Meets row";
    gMeetIds.clear();
    gCurrentMeet = saved;
}
