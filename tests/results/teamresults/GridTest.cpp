// The team results grid: the worked-out cells and display texts (one table), the row and cell
// colours, and the sorting by a click on a heading.
#include "TeamResultsFixture.h"

#include "common/Drive.h"
#include "core/Ages.h"
#include "core/StandardsLookup.h"
#include "data/StandardSets.h"
#include "data/StandardsAccess.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace ks::test {

class TeamResultsGridTest : public TeamResultsTest {};

// One scenario feeds the whole table. The updates run before openForTeam because the window reads
// the database when it opens; a later change to a meet needs GetTeamResults to show.
TEST_F(TeamResultsGridTest, CellsShowMarksConversionsPointsAndAges)
{
    const Scenario s = makeScenario();
    exec(QStringLiteral("UPDATE RESULT SET EX='X' WHERE RESULT=?"), {s.bobHand});
    // Positive points are kept in hundredths, so 1250 shows as 12.5; the -1250 below shows its
    // plain size, 1250. A place of 0 shows as an empty cell.
    exec(QStringLiteral("UPDATE RESULT SET POINTS=1250, PLACE=0 WHERE RESULT=?"), {s.annLong});
    exec(QStringLiteral("UPDATE RESULT SET POINTS=-1250, PLACE=3 WHERE RESULT=?"), {s.annShot});
    // A division with the year rule on the long jump, at a meet grouped by divisions.
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT, ABBR) "
                        "VALUES (1, 'Under 17', 0, 16, 'Y', 'Y', 'U17')"));
    // Puts the division on the long jump's event alone, so two rows of the same athlete show ages
    // worked out by different rules.
    exec(QStringLiteral("UPDATE MTEVENT SET BRACKET=1 WHERE MTEVENT=(SELECT MTEVENT FROM RESULT WHERE RESULT=?)"), {s.annLong});
    exec(QStringLiteral("UPDATE MEET SET AGEGROUPS='D' WHERE MEET=?"), {s.outdoor});
    frmTeamResults* w = openForTeam(s.teamA);
    const struct {
        const char* what;
        qint32 result;
        int col;
        const char* text;
    } cases[] = {
        {"exhibition DQ", s.catDq, colMark, "XDQ"},
        {"exhibition hand time", s.bobHand, colMark, "X11.2h"},
        {"hand time converted (offset 24)", s.bobHand, colConvert, "11.44"},
        {"V time converted", s.bobV, colConvert, "11.5V"},
        {"automatic time: no conversion", s.bobAuto, colConvert, ""},
        {"DQ: no conversion", s.catDq, colConvert, ""},
        {"English shot", s.annShot, colMark, "20-05.25"},
        {"English shot converted, cut to centimetres", s.annShot, colConvert, "6.22m"},
        {"metric long jump", s.annLong, colMark, "6.22m"},
        {"metric long jump converted", s.annLong, colConvert, "20-05.00"},
        {"hammer converted in feet and inches", s.annHammer, colConvert, "98-05"},
        {"heptathlon points", s.annHept, colMark, "5000"},
        {"heptathlon: no conversion", s.annHept, colConvert, ""},
        {"points 1250", s.annLong, colPoints, "12.5"},
        {"points -1250", s.annShot, colPoints, "1250"},
        {"place 0", s.annLong, colPlace, ""},
        {"place 3", s.annShot, colPlace, "3"},
        {"name in proper case", s.annLong, colName1, "Adams"},
        {"event name", s.annLong, colEvent, "Long Jump"},
        {"distance", s.bobAuto, colDistance, "100m"},
        {"bracket rule Y: year of the meet minus year of birth", s.annLong, colAge, "16"},
        {"age on the start without an age-up date", s.annShot, colAge, "15"},
        {"event age group of a division", s.annLong, colEventAge, "U17"},
    };
    // Worked numbers: hand 1120 plus 24 gives 11.44; the V time 1144 goes up to 11.5. The shot is
    // 245.25 inches, 622.9 cm, cut to 6.22m. The long jump's 622 cm is 244.88 inches and shows as
    // 20-05.00. The hammer's 30.00 m is 1181.1 inches, 98-05 without the fraction. Ann, born 1 May
    // 2008, is 2024 - 2008 = 16 by the year rule but still 15 on 6 April.
    for (const auto& c : cases)
        EXPECT_EQ(cellOf(w, c.result, c.col), QString::fromUtf8(c.text)) << c.what;

    // An age-up date after the birthday: the age of that date.
    exec(QStringLiteral("UPDATE MEET SET AGEUP=? WHERE MEET=?"), {db::Variant(QDate(2024, 6, 1)), s.outdoor});
    // The date was changed in the database alone, so the list is read again. On 1 June Ann is past
    // her birthday, hence 16 where the start date gave 15.
    w->GetTeamResults();
    EXPECT_EQ(cellOf(w, s.annShot, colAge), QStringLiteral("16"));

    // The option acts when the cell text is made: a refresh of the grid is enough, without a new
    // query. The year shows its last two digits with no leading zero, 2009 as 9 and 1995 as 95.
    gOptShowBirthYear = true;
    w->TDBGResults->refresh();
    EXPECT_EQ(cellOf(w, s.bobAuto, colAge), QStringLiteral("9"));
    EXPECT_EQ(cellOf(w, s.catDq, colAge), QStringLiteral("95"));
    EXPECT_EQ(host.unscripted(), 0);
}

TEST_F(TeamResultsGridTest, RelayLegsAndComponentsAreColoured)
{
    const Scenario s = makeScenario();
    ResultRow leg;
    leg.iR = QStringLiteral("N");
    leg.score = 1180;
    const qint32 legResult = result(s.outdoor, s.bob, s.teamA, ev(1, 100, "M"), leg);
    frmTeamResults* w = openForTeam(s.teamA);
    // The stored N reads as S in this column.
    EXPECT_EQ(cellOf(w, legResult, colIR), QStringLiteral("S"));
    const int row = rowOf(w, legResult);
    ASSERT_GE(row, 0);
    const ui::GridStyle ir = w->TDBGResults->cellStyle(row, colIR);
    EXPECT_EQ(ir.backColor.value_or(QColor()), kLightRed);
    EXPECT_EQ(ir.foreColor.value_or(QColor()), QColor(0, 0, 0));
    EXPECT_EQ(w->TDBGResults->cellStyle(row, colMark).backColor.value_or(QColor()), kLightRed);
    // An unset colour becomes an invalid QColor, which differs from kLightRed, so a cell without
    // any colour passes too.
    EXPECT_NE(w->TDBGResults->cellStyle(rowOf(w, s.bobAuto), colMark).backColor.value_or(QColor()), kLightRed);
    // The exhibition mark's cell.
    EXPECT_EQ(w->TDBGResults->cellStyle(rowOf(w, s.catDq), colMark).backColor.value_or(QColor()), kLightRed);

    w->optTF->select(tfMulti);
    // The components are listed once this box is ticked; they are coloured, while the total they
    // belong to is not.
    click(*w, "chkShowSub");
    EXPECT_EQ(w->TDBGResults->cellStyle(rowOf(w, s.annHeptHurdles), colMark).backColor.value_or(QColor()), kLightViolet);
    EXPECT_NE(w->TDBGResults->cellStyle(rowOf(w, s.annHept), colMark).backColor.value_or(QColor()), kLightViolet);
    EXPECT_EQ(host.unscripted(), 0);
}

TEST_F(TeamResultsGridTest, HeadingsSortTheList)
{
    const Scenario s = makeScenario();
    frmTeamResults* w = openForTeam(s.teamA);
    w->optTF->select(tfTrack);
    // Gen twice: women first, then men first.
    clickHeading(*w, "TDBGResults", colGen);
    EXPECT_EQ(listed(w).first(), s.catDq);
    clickHeading(*w, "TDBGResults", colGen);
    EXPECT_EQ(listed(w).first(), s.bobHand);
    EXPECT_EQ(w->sortState().sortedCol, colGen);
    // Start Date: the newest meets first.
    clickHeading(*w, "TDBGResults", colStart);
    // The indoor meet of 20 January is older than the outdoor one of 6 April, so it moves from the
    // end to the front.
    EXPECT_EQ(listed(w).last(), s.indoorDash);
    clickHeading(*w, "TDBGResults", colStart);
    EXPECT_EQ(listed(w).first(), s.indoorDash);
    // A heading that does not sort changes nothing.
    const QString before = w->lastQuery();
    // The query text is compared because a row order could stay the same by chance.
    clickHeading(*w, "TDBGResults", colNote);
    EXPECT_EQ(w->lastQuery(), before);
    EXPECT_EQ(w->sortState().sortedCol, colStart);

    // Relays view: Distance, then Meet, leave no ORDER BY starting with a comma; Comp # does not sort.
    choose(*w, "mnuRelays");
    clickHeading(*w, "TDBGResults", colDistance);
    EXPECT_TRUE(w->filters().sortByEvent);
    clickHeading(*w, "TDBGResults", colMeet);
    EXPECT_FALSE(w->lastQuery().contains(QStringLiteral("Order by ,")));
    EXPECT_EQ(listed(w), QList<qint32>{s.relayResult});
    const QString relays = w->lastQuery();
    w->TDBGResults_HeadClick(colCompNo); // hidden in this view: its handler ignores it too
    EXPECT_EQ(w->lastQuery(), relays);
    EXPECT_EQ(host.unscripted(), 0);
}

TEST_F(TeamResultsGridTest, TheStandardIsLookedUpAtTheAgeTheRowShows)
{
    const Scenario s = makeScenario();
    // Bob is 14 on the meet's start and 15 on a late age-up date; only the 15 row is met.
    exec(QStringLiteral("DELETE FROM STDNAME"));
    ASSERT_TRUE(CreateStandardsTable(QStringLiteral("STA")));
    AddstandardDefinitionr(QStringLiteral("STA"), QStringLiteral("Open"), QStringLiteral("State"), -1);
    // Bob's 1146 misses the 1100 set for age 14 and meets the 1150 set for age 15, so the standard
    // shown tells which age the lookup used.
    for (const auto& [age, score] : {std::pair{14, 1100}, std::pair{15, 1150}})
        exec(QStringLiteral("INSERT INTO STA (Lo_Age, Hi_age, Score, Distance, Event, Sex, I_R, ENGLISH, BRACKET) "
                            "VALUES (?, ?, ?, 100, 1, 'M', 'I', 'M', 0)"),
             {age, age, score});
    frmTeamResults* w = openForTeam(s.teamA);
    ASSERT_GE(w->cboStandards->rowCount(), 1);
    pick(*w, "cboStandards", w->cboStandards->rowCount() - 1);
    EXPECT_EQ(gCurrentStandard, QStringLiteral("STA"));
    ASSERT_TRUE(w->chkStandards->isEnabled());
    click(*w, "chkStandards");
    EXPECT_EQ(cellOf(w, s.bobAuto, colAge), QStringLiteral("14"));
    // An unmet standard shows four blanks, not an empty text.
    EXPECT_EQ(cellOf(w, s.bobAuto, colStan), QStringLiteral("    "));

    // Bob was born on 1 July 2009: 14 on 6 April 2024, 15 on 31 December.
    exec(QStringLiteral("UPDATE MEET SET AGEUP=? WHERE MEET=?"), {db::Variant(QDate(2024, 12, 31)), s.outdoor});
    w->GetTeamResults();
    EXPECT_EQ(cellOf(w, s.bobAuto, colAge), QStringLiteral("15"));
    EXPECT_EQ(cellOf(w, s.bobAuto, colStan), QStringLiteral("STA"));
    // The standards recordset is a global, so the test closes it before the fixture tears the
    // database down.
    gRsStandard.Close();
    EXPECT_EQ(host.unscripted(), 0);
}

} // namespace ks::test
