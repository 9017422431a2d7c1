// The high point report: summed points with relay shares, points for places, the top N with ties,
// the athlete filters on relay-only runners, the kept points for places and the printed text.
#include "AthleteReportsFixture.h"
#include "PdfReadBack.h"

#include "common/Drive.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "reports/frmRptHighPoint.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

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

// Each of the three code boxes keeps the athletes of its code, and the ranked rows carry each
// athlete's group, subgroup and school year.
TEST_F(HighPointReportTest, EachCodeBoxKeepsItsAthletesAndTheRowsCarryTheirCodes)
{
    gDb.Execute("DELETE * FROM CODE");
    // clang-format off
    for (const auto& [abbr, type] : {std::pair{"JV", 0}, std::pair{"V", 0}, std::pair{"S1", 1}, std::pair{"S2", 1},
                                     std::pair{"10", 2}, std::pair{"11", 2}})
        // clang-format on
        gDb.Execute("INSERT INTO CODE (Abbr, [Desc], Type) VALUES (?, ?, ?)", 0,
                    db::Params{QString::fromLatin1(abbr), QStringLiteral("Code ") + QLatin1String(abbr), type});
    GetGroups(gDb);
    gDb.Execute("UPDATE ATHLETE SET SubGr='S1', Class='10' WHERE Athlete=?", 0, db::Params{adams});
    gDb.Execute("UPDATE ATHLETE SET SubGr='S2', Class='11' WHERE Athlete=?", 0, db::Params{baker});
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
