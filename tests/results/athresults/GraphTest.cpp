// The result graph: its points, best point, axes, footnote and status texts as functions of their
// inputs, and the window opened from the athlete results window, turned and printed.
#include "results/teamresults/TeamResultsFixture.h"

#include "common/Drive.h"
#include "core/FormHelpers.h"
#include "platform/ui/Chart.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/Windows.h"
#include "results/frmAthleteResults.h"
#include "results/frmGraph.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QClipboard>
#include <QPrinter>

#include <gtest/gtest.h>

namespace ks::test {

using S = TeamResultsTest::Scenario;

namespace {

GraphRow GRow(const QDate& d, qint32 score, const char* unit = "M", int event = 1, const char* meet = "Meet")
{
    GraphRow r;
    r.start = d;
    r.score = score;
    r.markYD = QString::fromLatin1(unit);
    r.event = event;
    r.meetName = QString::fromLatin1(meet);
    return r;
}

const QDate kGoal(1950, 1, 1);

} // namespace

TEST(GraphDataTest, ValuesByEventKindAndUnit)
{
    EXPECT_DOUBLE_EQ(GraphValue(GRow(QDate(2024, 1, 1), 1120), false, false), 1120); // a hand time as stored
    EXPECT_DOUBLE_EQ(GraphValue(GRow(QDate(2024, 1, 1), -1200, "E", 13), true, false), 0.3048);
    EXPECT_DOUBLE_EQ(GraphValue(GRow(QDate(2024, 1, 1), -1200, "E", 13), true, true), 1.0);
    EXPECT_DOUBLE_EQ(GraphValue(GRow(QDate(2024, 1, 1), -622, "M", 11), true, false), 6.22);
}

TEST(GraphDataTest, PointsPutEveryGoalLastWithoutGaps)
{
    const QDate d1(2024, 4, 6), d2(2024, 5, 1);
    // Query order: goals first (their day), then by date, P before F on one date.
    const std::vector<GraphRow> rows = {GRow(kGoal, 1090), GRow(kGoal, 1095), GRow(d1, 1150), GRow(d1, 1146), GRow(d2, 1130)};
    const GraphPoints g = BuildGraphPoints(rows, false, false);
    ASSERT_EQ(g.values.size(), 5u);
    EXPECT_EQ(g.values, (std::vector<double>{1150, 1146, 1130, 1090, 1095}));
    EXPECT_EQ(g.labels[3], QStringLiteral("GOAL"));
    EXPECT_EQ(g.labels[4], QStringLiteral("GOAL"));
    EXPECT_EQ(g.labels[0], g.labels[1]); // one date, two rounds
    EXPECT_EQ(g.best, 3);                // the fastest is the first goal
    EXPECT_DOUBLE_EQ(g.lowest, 1090);
    EXPECT_DOUBLE_EQ(g.highest, 1150);
    // One goal: the last point.
    const GraphPoints one = BuildGraphPoints({GRow(kGoal, -700, "M", 11), GRow(d1, -622, "M", 11)}, true, false);
    EXPECT_EQ(one.labels, (std::vector<QString>{QLocale().toString(d1, QLocale::ShortFormat), QStringLiteral("GOAL")}));
    EXPECT_EQ(one.best, 1);
    // Ties: the point met first in query order stays the best.
    const GraphPoints tie = BuildGraphPoints({GRow(d1, 1100), GRow(d2, 1100)}, false, false);
    EXPECT_EQ(tie.best, 0);
}

TEST(GraphDataTest, AxesStartFromThePoints)
{
    const GraphScale run = GraphAxisScale(1150, 1090, false);
    EXPECT_DOUBLE_EQ(run.maximum, 12.0 / 86400);
    EXPECT_DOUBLE_EQ(run.minimum, 10.0 / 86400);
    EXPECT_EQ(run.major, 2);
    EXPECT_EQ(run.format, QStringLiteral(":mm:ss.hh"));
    // A field event beyond 200 gets a bottom under its own marks, not under 200.
    const GraphPoints far =
        BuildGraphPoints({GRow(QDate(2024, 1, 1), -25000, "M", 15), GRow(QDate(2024, 2, 1), -26400, "M", 15)}, true, false);
    const GraphScale field = GraphAxisScale(far.highest, far.lowest, true);
    EXPECT_DOUBLE_EQ(field.minimum, 249.44);
    EXPECT_DOUBLE_EQ(field.maximum, 264.16);
}

TEST(GraphDataTest, StatusAndFootnoteTexts)
{
    EXPECT_EQ(GraphPointMark(0.85, true, false), QStringLiteral(".85m   "));
    EXPECT_EQ(GraphPointMark(20.5, true, true), QStringLiteral("20' 06.00\"   "));
    EXPECT_EQ(GraphPointMark(5823 / 8640000.0, false, false).trimmed(), QStringLiteral("58.23"));
    EXPECT_EQ(GraphFootNote(QStringLiteral("Brown, Bob "), QStringLiteral("100"), QStringLiteral("Dash"), QDate(2024, 4, 6),
                            QDate(2024, 6, 1)),
              QStringLiteral(" Brown, Bob  100 Dash 06-Apr-24 to 01-Jun-24"));
}

class GraphWindowTest : public TeamResultsTest {
protected:
    void TearDown() override
    {
        for (const char* name : {"frmGRAPH", kAthleteResultsForm})
            for (QWidget* w : ui::OpenForms::instance().named(QString::fromLatin1(name)))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TeamResultsTest::TearDown();
    }
    frmAthleteResults* openFor(qint32 athlete)
    {
        auto* w = static_cast<frmAthleteResults*>(CreateAthleteResults(nullptr));
        w->setWindowTitle(QStringLiteral("Bob Brown Individual Results"));
        w->setAthlete(athlete);
        w->show();
        w->GetResults();
        return w;
    }
    static frmGRAPH* graphWindow()
    {
        const QList<QWidget*> open = ui::OpenForms::instance().named(QStringLiteral("frmGRAPH"));
        return open.isEmpty() ? nullptr : qobject_cast<frmGRAPH*>(open.first());
    }
};

TEST_F(GraphWindowTest, GraphsAnEventAsLineAndBarTurnsItAndPrintsOnePage)
{
    const S s = makeScenario();
    frmAthleteResults* w = openFor(s.bob);
    w->TDBGResults->setRow(0); // Bob's 100m
    ASSERT_TRUE(w->SSCTool[7]->isEnabled());
    choose(*w, "SSCTool", 7);
    frmGRAPH* g = graphWindow();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->HasGraph());
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Brown, Bob  Results Graph"));
    ASSERT_EQ(g->points().values.size(), 4u); // four 100m results, indoor first
    EXPECT_EQ(g->points().values.front(), 1160);
    EXPECT_EQ(g->TMChart->rowCount(), 4);
    EXPECT_FALSE(g->outOfDate());
    EXPECT_EQ(g->BestPoint(), 3); // 11.20 hand time on the second date (P before F)
    EXPECT_TRUE(g->StatusBar->panelText(1).contains(QStringLiteral("Spring Open")));
    // Bar, then turned in 3-D and flat.
    choose(*g, "SSCTool", 1);
    EXPECT_TRUE(g->BarChart());
    EXPECT_TRUE(g->TMChart->isBar());
    EXPECT_EQ(g->TMChart->seriesCount(), 4);
    const int rotation = g->TMChart->rotation();
    choose(*g, "SSCTool", 5);
    EXPECT_EQ(g->TMChart->rotation(), rotation + 10);
    choose(*g, "SSCTool", 3);
    EXPECT_FALSE(g->TMChart->is3D());
    choose(*g, "SSCTool", 0);
    EXPECT_FALSE(g->BarChart());
    // A second graph command reuses the window.
    choose(*w, "SSCTool", 7);
    EXPECT_EQ(ui::OpenForms::instance().named(QStringLiteral("frmGRAPH")).size(), 1);
    // Printing: one landscape page, the clipboard untouched.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    const QString pdf = homeFile(QStringLiteral("graph.pdf"));
    host.queuePrinter(false); // the printer dialog cancelled: nothing printed
    choose(*g, "SSCTool", 11);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Portrait);
    EXPECT_TRUE(g->PrintGraph(printer));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    // The results window closed: the graph keeps the filters it read last.
    click(*w, "SSCFilter", 5);
    choose(*g, "SSCTool", 0); // drawn again (as the line it shows) with the filters as they are now
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    choose(*g, "SSCTool", 1);
    EXPECT_EQ(g->points().values.size(), 4u);
    EXPECT_TRUE(g->HasGraph());
}

TEST_F(GraphWindowTest, FewerThanTwoResultsSaySoAndTheNewWindowCloses)
{
    const S s = makeScenario();
    frmAthleteResults* w = openFor(s.bob);
    ui::SetTopMost(w, true);   // as the browsers open it
    w->optTF->select(tfField); // the weight throw is not listed under Field; All lists it
    w->optTF->select(tfAll);
    int row = -1;
    for (int r = 0; r < w->TDBGResults->rowCount(); ++r)
        if (w->TDBGResults->cellText(r, 1) == gEventNames[17])
            row = r;
    ASSERT_GE(row, 0);
    w->TDBGResults->setRow(row);
    host.queueAnswer(ui::vbOK);
    choose(*w, "SSCTool", 7);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("You need at least 2 results to graph that Event.")});
    // The results window is kept on top: a message behind it would block every click unseen.
    EXPECT_TRUE(host.last().onTop);
    frmGRAPH* g = graphWindow();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->HasGraph());
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(g, &activate);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(graphWindow(), nullptr);
}

} // namespace ks::test

namespace ks::test {

TEST_F(GraphWindowTest, GraphIsDisabledForAnEmptyListAndForEventsItCannotDraw)
{
    const S s = makeScenario();
    frmAthleteResults* w = openFor(s.ann);
    w->optTF->select(tfMulti);
    ASSERT_EQ(w->TDBGResults->rowCount(), 1); // the heptathlon
    w->TDBGResults->setRow(0);
    EXPECT_FALSE(w->SSCTool[7]->isEnabled());
    EXPECT_FALSE(w->mnuGraph->isEnabled());
    w->optTF->select(tfField);
    w->TDBGResults->setRow(0);
    EXPECT_TRUE(w->SSCTool[7]->isEnabled());
    w->ComboArray4->setCurrentIndex(1); // high jump: Ann has none outside the heptathlon
    ASSERT_EQ(w->TDBGResults->rowCount(), 0);
    EXPECT_FALSE(w->SSCTool[7]->isEnabled());
}

} // namespace ks::test
