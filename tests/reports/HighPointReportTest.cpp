// The high point report: summed points with relay shares, points for places, the top N with ties,
// the athlete filters on relay-only runners, the kept points for places and the printed text.
#include "AthleteReportsFixture.h"
#include "PdfReadBack.h"

#include "common/Drive.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "core/EventKinds.h"
#include "core/FavoriteFilters.h"
#include "core/FilterSQL.h"
#include "core/LookupArrays.h"
#include "data/EventNames.h"
#include "data/GetOptions.h"
#include "base/Clock.h"
#include "platform/ui/DateCombo.h"
#include "reports/frmRptHighPoint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSet>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <span>

using namespace ks;
using namespace ks::test;

namespace {

TEST(TopWithTiesTest, KeepsTheTopAndTheTiesOfTheLastOne)
{
    struct Case {
        std::vector<double> points;
        int top;
        int kept;
    };
    const Case cases[] = {
        {{10, 8, 6, 6, 5}, 3, 4}, {{10, 8, 6, 5}, 3, 3}, {{10, 8, 6, 5}, 0, 4},
        {{10, 8, 6, 5}, 5, 4},    {{10, 6, 6, 6}, 2, 4}, {{}, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TopWithTies(c.points, c.top), c.kept) << c.top << " of " << c.points.size();
}

// Athletes of the fixture: adams (F, 2010), baker (M, 2009) of red; clark (F, 2008), dunn (M,
// 2011) of blue; evans (F, 2007) of green. Today is 15 September 2026.
class HighPointReportTest : public AthleteReportsTest {
protected:
    void SetUp() override
    {
        AthleteReportsTest::SetUp();
        gShell.showReportPreview = [this](bool) { ++shown; };
        gDb.Execute("INSERT INTO MEET (Meet, MNAME, START) VALUES (1, 'Spring Open', ?)", 0, db::Params{QDate(2025, 4, 5)});
        gDb.Execute("INSERT INTO MEET (Meet, MNAME, START) VALUES (2, 'Harbor Dual', ?)", 0, db::Params{QDate(2025, 4, 12)});
        result(adams, 1, 1250, 1);
        result(adams, 2, 750, 3);
        result(adams, 2, -50, 0); // no points
        result(baker, 1, 1000, 4);
        const qint32 team = addRelay(2, {adams, clark, baker, dunn, evans});
        gDb.Execute("INSERT INTO MTEVENT (MTEVENT, MEET, EVENT, DISTANCE, I_R) VALUES (900, 2, 4, 400, 'R')");
        gDb.Execute("INSERT INTO RESULT (MEET, ATHLETE, I_R, POINTS, PLACE, EVENT, DISTANCE, MTEVENT) "
                    "VALUES (2, ?, 'R', 1000, 1, 4, 400, 900)",
                    0, db::Params{team});
        gDb.Execute("UPDATE OPTIONS SET Place1=Null, Place2=Null, Place3=Null, PointsByPlace=False");
    }
    void TearDown() override
    {
        form.reset();
        gCurrentTeam = 0;
        gCurrentMeet = 0;
        AthleteReportsTest::TearDown();
    }
    void result(qint32 who, qint32 meet, int points, int place)
    {
        // Only Adams and Baker of the red team have individual results.
        gDb.Execute("INSERT INTO RESULT (MEET, ATHLETE, I_R, POINTS, PLACE, EVENT, DISTANCE, TEAM) "
                    "VALUES (?, ?, 'I', ?, ?, 1, 100, ?)",
                    0, db::Params{meet, who, points, place, red});
    }
    // The codes of ReportsTest::addCodes: Adams (V) is S1 and 10, Baker (V) S2 and 11.
    void codeAdamsAndBaker()
    {
        addCodes();
        gDb.Execute("UPDATE ATHLETE SET SubGr='S1', Class='10' WHERE Athlete=?", 0, db::Params{adams});
        gDb.Execute("UPDATE ATHLETE SET SubGr='S2', Class='11' WHERE Athlete=?", 0, db::Params{baker});
    }
    // The ranking printed with LOW and HIGH typed in the age boxes, case by case.
    struct AgeCase {
        const char* low;
        const char* high;
        QStringList ranked;
    };
    void expectRankedAtAges(frmRptHighPoint& w, std::span<const AgeCase> cases)
    {
        for (const AgeCase& c : cases) {
            typeInto(w, "txtAge(0)", QString::fromLatin1(c.low));
            typeInto(w, "txtAge(1)", QString::fromLatin1(c.high));
            ASSERT_TRUE(click(w, "SSCPrint", 0)) << c.low << "-" << c.high;
            EXPECT_EQ(ranked(), c.ranked) << c.low << "-" << c.high;
        }
    }
    frmRptHighPoint& open()
    {
        form = std::make_unique<frmRptHighPoint>();
        form->show();
        return *form;
    }
    // "Last points" of each RMEETI row, most points first.
    QStringList ranked()
    {
        QStringList out;
        db::Recordset rs = gRptDb.OpenRecordset("SELECT LAST, POINTS FROM RMEETI ORDER BY POINTS DESC, LAST", db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Value(0).nzString() + QLatin1Char(' ') + QString::number(rs.Value(1).nzDouble());
        rs.Close();
        return out;
    }

    std::unique_ptr<frmRptHighPoint> form;
    int shown = 0;
};

TEST_F(HighPointReportTest, SumsPointsAndSharesRelayPointsAmongTheFirstFourRunners)
{
    frmRptHighPoint& w = open();
    ASSERT_TRUE(click(w, "SSCPrint", 0));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ranked(), (QStringList{"Adams 20", "Baker 10"}));
    EXPECT_EQ(column("SELECT * FROM RMEETI ORDER BY LAST", "TEAMCODE"), (QStringList{"RED", "RED"}));
    EXPECT_EQ(scalar(gRptDb, "SELECT Title FROM RPTWINKS").nzString(), "High Point Report");
    EXPECT_EQ(scalar(gRptDb, "SELECT SortBy FROM RPTWINKS").nzString(), "NSM   ");

    // A quarter each to runners 1 to 4; the fifth gets nothing.
    click(w, "chkIncRelayPoints(0)");
    ASSERT_TRUE(click(w, "SSCPrint", 0));
    EXPECT_EQ(ranked(), (QStringList{"Adams 22.5", "Baker 12.5", "Clark 2.5", "Dunn 2.5"}));
    // The full points instead: the other box goes off.
    click(w, "chkIncRelayPoints(1)");
    EXPECT_FALSE(w.chkIncRelayPoints[0]->isChecked());
    ASSERT_TRUE(click(w, "SSCPrint", 0));
    EXPECT_EQ(ranked(), (QStringList{"Adams 30", "Baker 20", "Clark 10", "Dunn 10"}));

    // The top 3; a relay-only runner outside the age or inactive filter gets no row.
    w.CSSpinTopN->setValue(3);
    typeInto(w, "txtAge(0)", "16");
    ASSERT_TRUE(click(w, "SSCPrint", 0));
    EXPECT_EQ(ranked(), (QStringList{"Adams 30", "Baker 20", "Clark 10"})); // Dunn is 15
    gDb.Execute("UPDATE ATHLETE SET Inactive=True WHERE Athlete=?", 0, db::Params{clark});
    ASSERT_TRUE(click(w, "SSCPrint", 0));
    EXPECT_EQ(ranked(), (QStringList{"Adams 30", "Baker 20"}));
}

// The age boxes bound the athletes at their ages on the day the report counts them (today with
// all meets), each bound kept and one past it dropped; a typed 0 bounds nothing, beside a bound in
// the other box too, so an athlete whose birth date lies ahead (a slip at entry) is still ranked.
TEST_F(HighPointReportTest, TheAgeBoxesKeepEachBoundAndZeroBoundsNothing)
{
    gDb.Execute("UPDATE ATHLETE SET BIRTH=? WHERE Athlete=?", 0, db::Params{QDate(2010, 1, 1), adams}); // 16
    gDb.Execute("UPDATE ATHLETE SET BIRTH=? WHERE Athlete=?", 0, db::Params{QDate(2027, 1, 1), baker}); // not born
    const AgeCase cases[] = {
        {"", "", {"Adams 20", "Baker 10"}}, {"0", "", {"Adams 20", "Baker 10"}},
        {"16", "", {"Adams 20"}},           {"", "16", {"Adams 20", "Baker 10"}},
        {"", "15", {"Baker 10"}},           {"16", "16", {"Adams 20"}},
        {"16", "0", {"Adams 20"}},          {"0", "16", {"Adams 20", "Baker 10"}},
    };
    frmRptHighPoint& w = open();
    expectRankedAtAges(w, cases);
}

// Runners with relay points alone (Clark 18, Dunn 15) are bounded by both age boxes too: each
// bound kept, one past it dropped, with a low and a high bound apart.
TEST_F(HighPointReportTest, TheAgeBoxesBoundRelayOnlyRunnersAtEachEnd)
{
    const AgeCase cases[] = {
        {"15", "18", {"Adams 22.5", "Baker 12.5", "Clark 2.5", "Dunn 2.5"}},
        {"15", "17", {"Adams 22.5", "Baker 12.5", "Dunn 2.5"}},
        {"16", "18", {"Adams 22.5", "Baker 12.5", "Clark 2.5"}},
        {"", "17", {"Adams 22.5", "Baker 12.5", "Dunn 2.5"}},
        {"16", "", {"Adams 22.5", "Baker 12.5", "Clark 2.5"}},
    };
    frmRptHighPoint& w = open();
    click(w, "chkIncRelayPoints(0)");
    expectRankedAtAges(w, cases);
}

// Relay-only runners at the bounds of the age boxes on their birthdays, the day of counting: Dunn
// turns 16 and is kept from 16, not from 17; Clark turns 18 and is kept up to 18, not up to 17.
TEST_F(HighPointReportTest, RelayOnlyRunnersOnTheirBirthdaysAreCountedAtTheirNewAge)
{
    gDb.Execute("UPDATE ATHLETE SET BIRTH=? WHERE Athlete=?", 0, db::Params{QDate(2010, 9, 15), dunn});
    gDb.Execute("UPDATE ATHLETE SET BIRTH=? WHERE Athlete=?", 0, db::Params{QDate(2008, 9, 15), clark});
    const struct {
        const char* low;
        const char* high;
        QStringList runners;
    } cases[] = {
        {"16", "", {"Clark 2.5", "Dunn 2.5"}},
        {"17", "", {"Clark 2.5"}},
        {"", "18", {"Clark 2.5", "Dunn 2.5"}},
        {"", "17", {"Dunn 2.5"}},
    };
    frmRptHighPoint& w = open();
    click(w, "chkIncRelayPoints(0)");
    for (const auto& c : cases) {
        typeInto(w, "txtAge(0)", QString::fromLatin1(c.low));
        typeInto(w, "txtAge(1)", QString::fromLatin1(c.high));
        host.queueAnswer(ui::vbOK); // a case may leave no athlete with points
        ASSERT_TRUE(click(w, "SSCPrint", 0)) << c.low << "-" << c.high;
        host.clear();
        EXPECT_EQ(ranked().filter(QRegularExpression("^(Clark|Dunn) ")), c.runners) << c.low << "-" << c.high;
    }
}

TEST_F(HighPointReportTest, ATeamOrAMeetNarrowsTheResults)
{
    frmRptHighPoint& w = open();
    ASSERT_GE(w.cboMeets->count(), 3);
    ASSERT_TRUE(pick(w, "cboMeets", 2)); // the older meet: Spring Open
    ASSERT_TRUE(click(w, "SSCPrint", 0));
    EXPECT_EQ(ranked(), (QStringList{"Adams 12.5", "Baker 10"}));
    EXPECT_EQ(gCurrentMeet, 1);
    EXPECT_TRUE(scalar(gRptDb, "SELECT MeetLine FROM RPTWINKS").nzString().contains("Spring Open"));

    ASSERT_TRUE(pick(w, "cboMeets", 0));
    ASSERT_TRUE(pick(w, "CSCboTeam(0)", 3)); // RED, by code after BLU and GRN
    EXPECT_EQ(gCurrentTeam, red);
    ASSERT_TRUE(click(w, "SSCPrint", 0));
    EXPECT_EQ(ranked(), (QStringList{"Adams 20", "Baker 10"}));
    EXPECT_EQ(column("SELECT * FROM RMEETI", "TEAMCODE"), (QStringList{"", ""}));
    EXPECT_EQ(scalar(gRptDb, "SELECT SortBy FROM RPTWINKS").nzString(), "NTM   ");
    EXPECT_EQ(scalar(gRptDb, "SELECT TName FROM TEAM").nzString(), "Red Wings");
    EXPECT_TRUE(scalar(gRptDb, "SELECT MeetLine FROM RPTWINKS").nzString().isEmpty());
}

// The name column holds 43 characters: a last name, a first name and an initial of their full
// lengths, last name first, come to 44 and lose the initial.
TEST_F(HighPointReportTest, TheNameIsCutAtItsColumnsWidth)
{
    const auto kept = qScopeGuard([lastFirst = gOptRptLastFirst, initial = gOptShowMI] {
        gOptRptLastFirst = lastFirst;
        gOptShowMI = initial;
    });
    gOptRptLastFirst = gOptShowMI = true;
    gDb.Execute("UPDATE ATHLETE SET Last='Vanderberg-Whitcombe', First='Alexandrina Beatrice', Initial='Q' WHERE Athlete=?", 0,
                db::Params{adams});
    frmRptHighPoint& w = open();
    ASSERT_TRUE(click(w, "SSCPrint", 0));
    EXPECT_EQ(column("SELECT NAME FROM RMEETI ORDER BY POINTS DESC", "NAME").value(0),
              "Vanderberg-Whitcombe, Alexandrina Beatrice ");
}

// Each ranked row carries its athlete's own name, preferred name, initial, ID number, sex and birth
// date, one athlete's beside the other's.
TEST_F(HighPointReportTest, TheRowsCarryEachAthletesOwnFields)
{
    gDb.Execute("UPDATE ATHLETE SET ID_NO='A-17', Pref='Mimi', Initial='J' WHERE Athlete=?", 0, db::Params{adams});
    gDb.Execute("UPDATE ATHLETE SET ID_NO='B-22', Initial='K' WHERE Athlete=?", 0, db::Params{baker});
    frmRptHighPoint& w = open();
    ASSERT_TRUE(click(w, "SSCPrint", 0));
    const QString sql = QStringLiteral("SELECT * FROM RMEETI ORDER BY LAST");
    const struct {
        const char* field;
        QStringList values;
    } cases[] = {
        {"LAST", {"Adams", "Baker"}}, {"FIRST", {"Mimi", "Ben"}}, {"INITIAL", {"", "K"}},
        {"ID_NO", {"A-17", "B-22"}},  {"SEX", {"F", "M"}},        {"INACTIVE", {"False", "False"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(column(sql, QString::fromLatin1(c.field)), c.values) << c.field;
    db::Recordset rs = gRptDb.OpenRecordset(sql, db::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Value(QStringLiteral("BIRTH")).toDate(), QDate(2010, 3, 4));
    rs.MoveNext();
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Value(QStringLiteral("BIRTH")).toDate(), QDate(2009, 3, 15));
    rs.Close();
}

// A preferred name stands in the first-name column and takes the initial's place; an athlete
// without one keeps the first name and the initial.
TEST_F(HighPointReportTest, APreferredNameTakesThePlaceOfTheFirstNameAndTheInitial)
{
    const auto kept = qScopeGuard([pref = gOptRptShowPref] { gOptRptShowPref = pref; });
    gOptRptShowPref = true;
    gDb.Execute("UPDATE ATHLETE SET Pref='Addie', Initial='Q' WHERE Athlete=?", 0, db::Params{adams});
    gDb.Execute("UPDATE ATHLETE SET Pref=Null, Initial='R' WHERE Athlete=?", 0, db::Params{baker});
    frmRptHighPoint& w = open();
    ASSERT_TRUE(click(w, "SSCPrint", 0));
    const QString sql = "SELECT * FROM RMEETI ORDER BY LAST";
    EXPECT_EQ(column(sql, "FIRST"), (QStringList{"Addie", "Ben"}));
    EXPECT_EQ(column(sql, "INITIAL"), (QStringList{"", "R"}));
    EXPECT_EQ(column(sql, "NAME"), (QStringList{"Adams, Addie Q", "Baker, Ben R"}));
}

// The distance box takes up to six digits: the largest of them is kept whole, and a seventh
// digit is refused.
TEST_F(HighPointReportTest, TheDistanceBoxTakesSixDigits)
{
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"999999", "999999"}, {"1000000", "100000"}, {"1600", "1600"}};
    frmRptHighPoint& w = open();
    for (const auto& c : cases) {
        ASSERT_TRUE(typeInto(w, "txtDist", QString::fromLatin1(c.typed)));
        EXPECT_EQ(w.txtDist->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

// The event box keeps the results of the event of its row: the blank row all of them, the last
// row the super weight, numbered after the combined events.
TEST_F(HighPointReportTest, TheEventBoxKeepsTheResultsOfItsEvent)
{
    gDb.Execute("INSERT INTO RESULT (MEET, ATHLETE, I_R, POINTS, PLACE, EVENT, DISTANCE, TEAM) "
                "VALUES (2, ?, 'I', 500, 2, 2, 1600, ?)",
                0, db::Params{baker, red});
    gDb.Execute("INSERT INTO RESULT (MEET, ATHLETE, I_R, POINTS, PLACE, EVENT, DISTANCE, TEAM) "
                "VALUES (2, ?, 'I', 300, 5, ?, 0, ?)",
                0, db::Params{clark, kEventSuperWeight, blue});
    BuildEventNames(); // as at start-up: the box shows the events by name
    const struct {
        QString row;
        QStringList ranked;
    } cases[] = {
        {gEventNames[1], {"Adams 20", "Baker 10"}},
        {gEventNames[2], {"Baker 5"}},
        {gEventNames[kEventSuperWeight], {"Clark 3"}},
        {QString(), {"Adams 20", "Baker 15", "Clark 3"}},
    };
    frmRptHighPoint& w = open();
    ASSERT_EQ(w.ComboArray4->itemText(w.ComboArray4->count() - 1), gEventNames[kEventSuperWeight]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        ASSERT_TRUE(pick(w, "ComboArray(4)", c.row));
        ASSERT_TRUE(click(w, "SSCPrint", 0));
        EXPECT_EQ(ranked(), c.ranked);
    }
}

// The header's first letter asks the template for capitals, the second names a chosen team: each
// stands on its own.
TEST_F(HighPointReportTest, TheHeaderCarriesCapitalsAndTheTeamEachInItsOwnLetter)
{
    struct Keep {
        ~Keep() { gOptRptUCase = false; }
    } keep;
    const struct {
        bool capitals, team;
        const char* sortBy;
    } cases[] = {
        {false, false, "NSM   "},
        {true, false, "YSM   "},
        {false, true, "NTM   "},
        {true, true, "YTM   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.capitals ? "capitals" : "as typed") << (c.team ? ", red" : ", every team"));
        gOptRptUCase = c.capitals;
        gCurrentTeam = 0;
        frmRptHighPoint& w = open();
        if (c.team)
            ASSERT_TRUE(pick(w, "CSCboTeam(0)", 3)); // RED
        ASSERT_TRUE(click(w, "SSCPrint", 0));
        EXPECT_EQ(scalar(gRptDb, "SELECT SortBy FROM RPTWINKS").nzString(), c.sortBy);
    }
}

// Each of the three code boxes keeps the athletes of its code, and the ranked rows carry each
// athlete's group, subgroup and school year.
TEST_F(HighPointReportTest, EachCodeBoxKeepsItsAthletesAndTheRowsCarryTheirCodes)
{
    codeAdamsAndBaker();
    frmRptHighPoint& w = open();
    const struct {
        int box;
        int row; // in code order after the blank row
        QStringList ranked;
    } cases[] = {
        {0, 2, {"Adams 20", "Baker 10"}}, // V
        {0, 1, {}},                       // JV: nobody
        {1, 1, {"Adams 20"}},             // S1
        {1, 2, {"Baker 10"}},             // S2
        {2, 2, {"Baker 10"}},             // 11
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.box << " row " << c.row);
        for (int box = 0; box < 3; ++box)
            ASSERT_TRUE(pick(w, QStringLiteral("CSCboGroup(%1)").arg(box), box == c.box ? c.row : 0));
        host.clear();
        if (c.ranked.isEmpty())
            host.queueAnswer(ui::vbOK);
        ASSERT_TRUE(click(w, "SSCPrint", 0));
        if (c.ranked.isEmpty())
            EXPECT_EQ(messages(), QStringList{"No Data for this report."});
        else
            EXPECT_EQ(ranked(), c.ranked);
    }
    for (int box = 0; box < 3; ++box)
        ASSERT_TRUE(pick(w, QStringLiteral("CSCboGroup(%1)").arg(box), 0));
    ASSERT_TRUE(click(w, "SSCPrint", 0));
    EXPECT_EQ(column("SELECT * FROM RMEETI ORDER BY LAST", "GROUP"), (QStringList{"V", "V"}));
    EXPECT_EQ(column("SELECT * FROM RMEETI ORDER BY LAST", "SUBGR"), (QStringList{"S1", "S2"}));
    EXPECT_EQ(column("SELECT * FROM RMEETI ORDER BY LAST", "CLASS"), (QStringList{"10", "11"}));
}

// A favourite chosen opens the form on its groups and team, and the report keeps to them; with no
// favourite chosen the boxes open on their blank rows and every athlete is ranked, though the
// codes of a favourite given up linger (closing a database empties only the favourite's name).
TEST_F(HighPointReportTest, TheBoxesTakeTheFavouritesCodesOnlyWhileOneIsChosen)
{
    codeAdamsAndBaker();
    struct Favourite {
        ~Favourite()
        {
            gFavorite.clear();
            gFavGroup.clear();
            gFavSubGr.clear();
            gFavClass.clear();
            gFavTeam.clear();
        }
    } keep;
    gFavGroup = QStringLiteral("V");
    gFavSubGr = QStringLiteral("S1");
    gFavClass = QStringLiteral("10");
    gFavTeam = QStringLiteral("RED");
    const struct {
        const char* name;
        int groupRow, subgroupRow, classRow;
        bool teamChosen;
        QStringList ranked;
    } cases[] = {
        {"Varsity", 2, 1, 1, true, {"Adams 20"}},
        {"", 0, 0, 0, false, {"Adams 20", "Baker 10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gFavorite = QString::fromLatin1(c.name);
        gCurrentTeam = 0;
        frmRptHighPoint& w = open();
        EXPECT_EQ(w.CSCboGroup[0]->currentIndex(), c.groupRow);
        EXPECT_EQ(w.CSCboGroup[1]->currentIndex(), c.subgroupRow);
        EXPECT_EQ(w.CSCboGroup[2]->currentIndex(), c.classRow);
        EXPECT_EQ(gCurrentTeam, c.teamChosen ? red : 0);
        EXPECT_EQ(w.CSCboTeam->currentIndex() > 0, c.teamChosen);
        ASSERT_TRUE(click(w, "SSCPrint", 0));
        EXPECT_EQ(ranked(), c.ranked);
    }
}

TEST_F(HighPointReportTest, PointsForPlacesCountTheLeadingPlacesAndAreKeptByCancel)
{
    frmRptHighPoint& w = open();
    EXPECT_FALSE(w.ssfPlaces->isEnabled());
    for (QLineEdit* box : w.txtInd)
        EXPECT_EQ(box->text(), "0");
    click(w, "chkIncRelayPoints(0)");
    click(w, "optType", 1);
    EXPECT_TRUE(w.ssfPlaces->isEnabled());
    EXPECT_FALSE(w.chkIncRelayPoints[0]->isEnabled());
    EXPECT_TRUE(w.chkIncRelayPoints[0]->isChecked()); // kept, not used

    // All places at 0: nothing to report.
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(w, "SSCPrint", 0));
    EXPECT_EQ(messages(), QStringList{"No Data for this report."});
    EXPECT_EQ(shown, 0);

    host.clear();
    const char* const points[] = {"10", "8", "6", "0", "4"};
    for (int i = 0; i < 5; ++i)
        typeInto(w, QStringLiteral("txtInd"), i, QString::fromLatin1(points[i]));
    ASSERT_TRUE(click(w, "SSCPrint", 0));
    // A 1st and a 3rd: 16; a 4th earns nothing although the 5th box has points; no relay points.
    EXPECT_EQ(ranked(), QStringList{"Adams 16"});
    EXPECT_EQ(scalar(gRptDb, "SELECT Title FROM RPTWINKS").nzString(), "High Point Report based on Place");
    ASSERT_TRUE(click(w, "SSCPrint", 1));
    EXPECT_EQ(scalar(gDb, "SELECT Place1 & '/' & Place2 & '/' & Place3 & '/' & Place5 FROM OPTIONS").nzString(), "10/8/6/4");
    EXPECT_TRUE(scalar(gDb, "SELECT PointsByPlace FROM OPTIONS").nzBool());

    // The next opening restores them and the mode; Esc keeps new points unsaved.
    frmRptHighPoint& again = open();
    EXPECT_EQ(again.optType->value(), 1);
    EXPECT_EQ(again.txtInd[1]->text(), "8");
    typeInto(again, QStringLiteral("txtInd"), 0, "25");
    ASSERT_TRUE(click(again, "SSCPrint", 0));
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_EQ(scalar(gDb, "SELECT Place1 FROM OPTIONS").nzLong(), 10);
}

// With all ten place boxes filled, a 10th place earns the last box's points and an 11th none.
TEST_F(HighPointReportTest, TheTenthPlaceEarnsTheLastBoxsPointsAndTheEleventhNone)
{
    result(baker, 2, 0, 10);
    result(baker, 2, 0, 11);
    frmRptHighPoint& w = open();
    click(w, "optType", 1);
    for (int i = 0; i < 10; ++i)
        typeInto(w, QStringLiteral("txtInd"), i, QString::number(10 - i));
    ASSERT_TRUE(click(w, "SSCPrint", 0));
    // Adams: a 1st and a 3rd, 10 + 8; Baker: a 4th and a 10th, 7 + 1.
    EXPECT_EQ(ranked(), (QStringList{"Adams 18", "Baker 8"}));
}

// Cancel stores the place boxes and the mode only when a places report was built and a place box
// changed: a places report with the boxes as restored, then the summed mode chosen, stores
// nothing, and neither does a box typed without a places report.
TEST_F(HighPointReportTest, CancelStoresThePointsOnlyAfterAPlacesReportAndAChangedBox)
{
    const struct {
        const char* what;
        bool placesRun;
        const char* typed;  // into the 1st place's box, or nothing
        const char* stored; // Place1/PointsByPlace afterwards
    } cases[] = {
        {"a places report, no box changed, then summed points", true, nullptr, "10/-1"},
        {"a box changed, no places report", false, "25", "10/-1"},
        {"a places report and a box changed, then summed points", true, "25", "25/0"},
    };
    for (const auto& c : cases) {
        gDb.Execute("UPDATE OPTIONS SET Place1=10, Place2=8, PointsByPlace=True");
        frmRptHighPoint& w = open();
        ASSERT_EQ(w.optType->value(), 1) << c.what;
        if (c.typed)
            typeInto(w, QStringLiteral("txtInd"), 0, QString::fromLatin1(c.typed));
        if (c.placesRun)
            ASSERT_TRUE(click(w, "SSCPrint", 0)) << c.what;
        click(w, "optType", 0);
        ASSERT_TRUE(click(w, "SSCPrint", 1)) << c.what;
        EXPECT_EQ(scalar(gDb, "SELECT Place1 & '/' & CInt(PointsByPlace) FROM OPTIONS").nzString(), c.stored) << c.what;
    }
}

// The report's athletes and points, in RMEETI's order, as the grouped statements gave them: the
// summed (or placed) query over the joined athletes, results and meets with the form's filters in
// their order, then the relay query's shares (a runner without a row joins when RUNNERFILTER, on
// ATHLETE, takes him or her: the group, age and inactive checks, not the sex), most points first,
// the top N with their ties.
struct GroupedWay {
    QString filters;      // the points query's conditions
    QString relayFilters; // the relay query's
    QString runnerFilter; // the relay-only runners' athlete check
    bool division = false;
    double relayDivisor = 0;      // 0: no relay points
    std::vector<int> placePoints; // points of places 1, 2, ...; empty for summed points
    int topN = 0;
};

QStringList PointsTheGroupedWay(const GroupedWay& g)
{
    const bool byPlace = !g.placePoints.empty();
    QString sql = byPlace ? QStringLiteral("SELECT RESULT.Place, RESULT.Athlete AS ATH")
                          : QStringLiteral("SELECT DISTINCTROW Sum(RESULT.Points) AS PTS, FIRST(RESULT.Athlete) AS ATH");
    sql += QStringLiteral(" FROM (((ATHLETE INNER JOIN RESULT ON ATHLETE.ATHLETE=RESULT.AthLETE) INNER JOIN MEET ON "
                          "MEET.MEET=RESULT.MEET");
    sql += g.division ? QStringLiteral(")INNER JOIN MtEvent ON RESULT.MtEvent=MTEVENT.MtEvent)") : QStringLiteral("))");
    if (byPlace)
        sql += QStringLiteral(" WHERE RESULT.I_R='I' AND result.place>0 and result.place<=%1").arg(g.placePoints.size())
               + g.filters + QStringLiteral(" ORDER BY ATHLETE.ATHlete");
    else
        sql +=
            QStringLiteral(" WHERE RESULT.I_R='I' AND result.Points>0") + g.filters + QStringLiteral(" GROUP BY ATHLETE.ATHlete");
    QHash<qint32, double> points;
    std::vector<qint32> order;
    for (db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot); !rs.Eof(); rs.MoveNext()) {
        const qint32 a = rs.Value(QStringLiteral("ATH")).nzLong();
        if (!points.contains(a))
            order.push_back(a);
        points[a] += byPlace ? g.placePoints[size_t(rs.Value(QStringLiteral("Place")).nzLong() - 1)]
                             : rs.Value(QStringLiteral("PTS")).nzDouble() / 100.0;
    }
    if (g.relayDivisor > 0) {
        QSet<qint32> runners;
        for (db::Recordset rs = gDb.OpenRecordset("SELECT Athlete FROM ATHLETE WHERE True" + g.runnerFilter, db::dbOpenSnapshot);
             !rs.Eof(); rs.MoveNext())
            runners.insert(rs.Value(0).nzLong());
        const QString relays = "SELECT RELAY.[ATH(1)], RELAY.[ATH(2)], RELAY.[ATH(3)], RELAY.[ATH(4)], RESULT.POINTS FROM "
                               "(((RELAY INNER JOIN RESULT "
                               "ON RELAY.RELAY=RESULT.ATHLETE) INNER JOIN MEET ON MEET.MEET=RESULT.MEET)INNER JOIN MTEVENT ON "
                               "RESULT.MTEVENT=MTEVENT.MTEVENT) WHERE RESULT.I_R = 'R' AND result.POINTS > 0"
                               + g.relayFilters;
        for (db::Recordset rs = gDb.OpenRecordset(relays, db::dbOpenSnapshot); !rs.Eof(); rs.MoveNext()) {
            for (int leg = 0; leg < 4; ++leg) {
                const qint32 runner = rs.Value(leg).nzLong();
                const double share = rs.Value(4).nzDouble() / g.relayDivisor;
                if (points.contains(runner)) {
                    points[runner] += share;
                } else if (runners.contains(runner)) {
                    order.push_back(runner);
                    points.insert(runner, share);
                }
            }
        }
    }
    std::stable_sort(order.begin(), order.end(), [&](qint32 a, qint32 b) { return points.value(a) > points.value(b); });
    std::vector<double> sorted;
    for (qint32 a : order)
        sorted.push_back(points.value(a));
    order.resize(size_t(TopWithTies(sorted, g.topN)));
    QStringList out;
    for (qint32 a : order)
        out << QString::number(a) + QLatin1Char(' ') + QString::number(double(float(points.value(a))));
    return out;
}

TEST_F(HighPointReportTest, TheReportHoldsTheAthletesAndPointsOfTheGroupedStatements)
{
    // Ties (Clark with Baker's 10 points, Dunn with a relay share), a result of a meet the file
    // lacks, one without an athlete, one at a meet event the file lacks, an invitational with a
    // division, an older meet, and relays with a runner of no row and one outside the filters.
    gDb.Execute("INSERT INTO MEET (Meet, MNAME, START, MTYPE) VALUES (3, 'City Invitational', ?, 'INV')", 0,
                db::Params{QDate(2025, 5, 3)});
    gDb.Execute("INSERT INTO MTEVENT (MTEVENT, MEET, EVENT, DISTANCE, I_R, DIVISION) VALUES (901, 3, 1, 100, 'I', 'B')");
    gDb.Execute("INSERT INTO MTEVENT (MTEVENT, MEET, EVENT, DISTANCE, I_R, DIVISION) VALUES (902, 3, 4, 400, 'R', 'B')");
    auto add = [](qint32 meet, const db::Variant& who, int points, int place, int event, int distance, qint32 team,
                  qint32 mtEvent) {
        gDb.Execute("INSERT INTO RESULT (MEET, ATHLETE, I_R, POINTS, PLACE, EVENT, DISTANCE, TEAM, MTEVENT) "
                    "VALUES (?, ?, 'I', ?, ?, ?, ?, ?, ?)",
                    0, db::Params{meet, who, points, place, event, distance, team, mtEvent});
    };
    add(3, db::Variant(clark), 600, 2, 1, 100, blue, 901);
    add(1, db::Variant(clark), 400, 5, 2, 800, blue, 0);
    add(3, db::Variant(evans), 333, 1, 1, 100, green, 901);
    add(3, db::Variant(adams), 125, 3, 1, 100, red, 777);
    add(9, db::Variant(dunn), 5000, 1, 1, 100, blue, 0); // no such meet
    add(2, db::Variant::null(), 900, 1, 1, 100, red, 0);
    add(2, db::Variant(dunn), 250, 2, 3, 200, blue, 0);
    const qint32 invRelay = addRelay(3, {evans, dunn, 99999, clark});
    gDb.Execute("INSERT INTO RESULT (MEET, ATHLETE, I_R, POINTS, PLACE, EVENT, DISTANCE, MTEVENT, TEAM) "
                "VALUES (3, ?, 'R', 1001, 2, 4, 400, 902, ?)",
                0, db::Params{invRelay, red});
    gDb.Execute("UPDATE ATHLETE SET Inactive=True WHERE Athlete=?", 0, db::Params{evans});
    gDb.Execute("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('B', 'Bantam', 4)");
    gDb.Execute("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('INV', 'Invitational', 3)");
    GetGroups();

    const QString active = QStringLiteral(" and not Inactive");
    const QString birth = BirthDateFilter(QStringLiteral("16"), QString(), Today());
    struct Case {
        const char* what;
        std::function<void(frmRptHighPoint&)> set;
        GroupedWay old;
    };
    const QString redTeam = " AND RESULT.TEAM=" + QString::number(red);
    const std::vector<Case> cases = {
        {"summed", [](frmRptHighPoint&) {}, {.filters = active, .runnerFilter = active}},
        {"a quarter of the relays",
         [](frmRptHighPoint& w) { click(w, "chkIncRelayPoints(0)"); },
         {.filters = active, .runnerFilter = active, .relayDivisor = 400}},
        {"the full relays, top 2",
         [](frmRptHighPoint& w) {
             click(w, "chkIncRelayPoints(1)");
             w.CSSpinTopN->setValue(2);
         },
         {.filters = active, .runnerFilter = active, .relayDivisor = 100, .topN = 2}},
        {"the red team",
         [](frmRptHighPoint& w) { pick(w, "CSCboTeam(0)", 3); },
         {.filters = redTeam + active, .relayFilters = redTeam, .runnerFilter = active}},
        {"women, inactive too, with relays",
         [](frmRptHighPoint& w) {
             click(w, "SSOSex", 2);
             click(w, "chkInactive");
             click(w, "chkIncRelayPoints(0)");
         },
         {.filters = " and Athlete.Sex='F'", .relayFilters = " and RELAY.Sex='F'", .relayDivisor = 400}},
        {"16 and over, with relays",
         [](frmRptHighPoint& w) {
             typeInto(w, "txtAge(0)", "16");
             click(w, "chkIncRelayPoints(0)");
         },
         {.filters = active + birth, .runnerFilter = active + birth, .relayDivisor = 400}},
        {"the 100 of event 1",
         [](frmRptHighPoint& w) {
             pick(w, "ComboArray(4)", 1);
             typeInto(w, "txtDist", "100");
         },
         {.filters = active + " AND Result.Event=1 and Result.Distance=100", .runnerFilter = active}},
        {"the division, with relays",
         [](frmRptHighPoint& w) {
             pick(w, "cboDivision", 1);
             click(w, "chkIncRelayPoints(0)");
         },
         {.filters = active + " AND MTEVENT.Division='B'",
          .relayFilters = " AND MTEVENT.Division='B'",
          .runnerFilter = active,
          .division = true,
          .relayDivisor = 400}},
        {"invitationals since April 10",
         [](frmRptHighPoint& w) {
             click(w, "chkSince");
             w.SSDateSince->setDate(QDate(2025, 4, 10));
             for (int i = 1; i < w.CSCboMeetType->rowCount(); ++i)
                 if (w.CSCboMeetType->row(i).section(QLatin1Char(';'), 0, 0).trimmed() == "INV")
                     pick(w, "CSCboMeetType", i);
             click(w, "chkIncRelayPoints(0)");
         },
         {.filters = active + " AND MEET.START>=#04/10/2025# AND MEET.MTYPE='INV'",
          .relayFilters = " AND MEET.START>=#04/10/2025# AND MEET.MTYPE='INV'",
          .runnerFilter = active,
          .relayDivisor = 400}},
        {"points for places 10, 8, 6",
         [](frmRptHighPoint& w) {
             click(w, "optType", 1);
             for (int i = 0; i < 3; ++i)
                 typeInto(w, QStringLiteral("txtInd"), i, QString::number(10 - 2 * i));
         },
         {.filters = active, .runnerFilter = active, .placePoints = {10, 8, 6}}},
        {"points for places in one meet",
         [](frmRptHighPoint& w) {
             click(w, "optType", 1);
             for (int i = 0; i < 3; ++i)
                 typeInto(w, QStringLiteral("txtInd"), i, i == 0 ? "5" : "0");
             pick(w, "cboMeets", 3); // the oldest, Spring Open
         },
         {.filters = active + " AND Result.Meet=1", .runnerFilter = active, .placePoints = {5}}},
    };
    for (const Case& c : cases) {
        gCurrentTeam = 0;
        frmRptHighPoint& w = open();
        c.set(w);
        ASSERT_TRUE(click(w, "SSCPrint", 0)) << c.what;
        EXPECT_TRUE(messages().isEmpty()) << c.what << ": " << messages().join(" | ").toStdString();
        QStringList held;
        for (db::Recordset rs = gRptDb.OpenRecordset("SELECT ATHLETE, POINTS FROM RMEETI", db::dbOpenSnapshot); !rs.Eof();
             rs.MoveNext())
            held << rs.Value(0).nzString() + QLatin1Char(' ') + QString::number(rs.Value(1).nzDouble());
        EXPECT_FALSE(held.isEmpty()) << c.what;
        EXPECT_EQ(held.join(" | ").toStdString(), PointsTheGroupedWay(c.old).join(" | ").toStdString()) << c.what;
    }
}

TEST_F(HighPointReportTest, TheTemplatePrintsTheRanking)
{
    frmRptHighPoint& w = open();
    click(w, "chkIncRelayPoints(0)");
    ASSERT_TRUE(click(w, "SSCPrint", 0));
    ASSERT_TRUE(gRptReport);
    const QString text = ReportTexts().join(' ');
    for (const char* want : {"High Point Report", "Adams, Amy", "22.50", "Baker, Ben", "12.50", "Clark, Cara", "2.50", "RED"})
        EXPECT_TRUE(text.contains(QLatin1String(want))) << want << "\n" << text.toStdString();
    EXPECT_LT(text.indexOf("Adams"), text.indexOf("Baker"));
    EXPECT_LT(text.indexOf("Baker"), text.indexOf("Clark"));
}

TEST_F(HighPointReportTest, ThePdfReadsAsTheRanking)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    frmRptHighPoint& w = open();
    click(w, "chkIncRelayPoints(0)");
    ASSERT_TRUE(click(w, "SSCPrint", 0));
    ExpectBothReadBacks(homeFile("highpoint"),
                        {"High Point Report", "Adams, Amy", "22.50", "Baker, Ben", "12.50", "Clark, Cara", "2.50"});
}

} // namespace
