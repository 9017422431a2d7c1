/*
 * Drives the chart widget as a person would, with clicks, drags and keys, and checks selection,
 * drawing, clipboard, printing and the legend. Helpers fill it either as a line, one series with a
 * row per date, or as bars, one row with a series per result; a fixed value axis is then laid over
 * it. Tests ask the chart where a point lies and click or sample there, so they do not depend on
 * the projection. Clipboard access goes through the test host.
 */
#include "common/TestHome.h"
#include "platform/ui/Chart.h"
#include "platform/ui/TestHost.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace ks;
using namespace ks::ui;

namespace {

// Marks of one athlete as the result graph hands them over: one series of five dates, or one
// bar per result.
void fillLine(Chart& c, ChartType type)
{
    c.setChartType(type);
    c.setRowCount(5);
    c.setSeriesCount(1);
    const double marks[] = {5.10, 5.42, 5.05, 5.61, 5.80};
    for (int r = 1; r <= 5; ++r) {
        c.setData(r, 1, marks[r - 1]);
        c.setRowLabel(r, QStringLiteral("3/%1/26").arg(r * 4));
    }
    c.setSeriesLabel(1, QStringLiteral("Results"));
    c.setRotation(100);
    c.setElevation(0);
}

void fillBars(Chart& c, ChartType type)
{
    c.setChartType(type);
    c.setRowCount(1);
    c.setSeriesCount(4);
    const double marks[] = {5.10, 5.42, 5.05, 6.00};
    for (int s = 1; s <= 4; ++s) {
        c.setData(1, s, marks[s - 1]);
        c.setSeriesLabel(s, s == 4 ? QStringLiteral("GOAL") : QStringLiteral("3/%1/26").arg(s * 4));
    }
    c.setLegendVisible(true);
    c.setLegendBold(true);
    c.setLegendSpan(0.8, 1.0);
    c.setPlotRight(0.8);
    c.setRotation(10);
    c.setElevation(0);
}

void fieldAxis(Chart& c)
{
    // The axis is changed in place through a reference, so the chart learns of it only by the
    // axesChanged call at the end. The range 4.49 to 6.16 takes in the marks of both helpers, 5.05
    // to 6.00.
    ChartAxis& a = c.valueAxis(0);
    a.autoScale = false;
    a.minimum = 4.49;
    a.maximum = 6.16;
    a.majorDivisions = 1;
    a.labelFormat = QStringLiteral("####.##");
    c.axesChanged();
}

class ChartTest : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base prepares the temporary home folder that homeFile needs, so it runs first.
        ProgramFolderTest::SetUp();
        chart = std::make_unique<Chart>(nullptr, QStringLiteral("TMChart"));
        chart->resize(640, 400);
        chart->setFootnote(QStringLiteral(" Ann Smith  Long Jump 04-Mar-26 to 20-Mar-26"));
        chart->setFootnoteAlignment(Qt::AlignRight);
        chart->show();
    }
    std::unique_ptr<Chart> chart;
    // Built with the fixture, hence in place before SetUp creates the chart; the tests set and
    // read the clipboard through it.
    ScopedTestHost host;
};

} // namespace

TEST(ChartFormatTest, AxisLabelsFollowTheirFormat)
{
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    // A # prints a digit only where there is one, so 0.85 loses its leading zero, yet zero itself
    // still prints 0. Times are fractions of a day, hence the division by 86400. Minutes do not
    // carry into hours: 3725.5 s is 62 minutes and 5.5 s, printed :62:05.50.
    const Case cases[] = {
        {5.5, "####.##", "5.5"},
        {0.85, "####.##", ".85"},
        {12, "####.##", "12"},
        {199.44, "####.##", "199.44"},
        {0, "####.##", "0"},
        {3.14159, "0.00", "3.14"},
        {7, "000", "007"},
        {0.85, "####.00m", ".85m"},
        {58.23 / 86400, ":mm:ss.hh", ":00:58.23"},
        {125.07 / 86400, ":mm:ss.hh", ":02:05.07"},
        {3725.5 / 86400, ":mm:ss.hh", ":62:05.50"},
        {0.25, "", "0.25"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatChartValue(c.value, QString::fromLatin1(c.format)), QString::fromLatin1(c.text))
            << c.value << " " << c.format;
}

TEST_F(ChartTest, AClickSelectsThePointUnderItInEveryKindOfChart)
{
    struct Case {
        ChartType type;
        bool bars;
    };
    const Case cases[] = {
        {ChartType::Line3D, false}, {ChartType::Line2D, false}, {ChartType::Bar3D, true}, {ChartType::Bar2D, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        if (c.bars)
            fillBars(*chart, c.type);
        else
            fillLine(*chart, c.type);
        fieldAxis(*chart);
        // New spies for each kind of chart start the counts at zero, although the chart itself is
        // reused.
        QSignalSpy selected(chart.get(), &Chart::PointSelected);
        QSignalSpy cleared(chart.get(), &Chart::SelectionCleared);
        const int points = c.bars ? chart->seriesCount() : chart->rowCount();
        QList<QPoint> seen;
        for (int k = 1; k <= points; ++k) {
            // Positions are asked by series, then point, the reverse of setData, which takes the
            // row first. Bars step through the series and lines through the points.
            const int series = c.bars ? k : 1, point = c.bars ? 1 : k;
            const QPoint at = chart->pointPosition(series, point);
            ASSERT_TRUE(chart->rect().contains(at)) << k;
            EXPECT_FALSE(seen.contains(at));
            seen << at;
            QTest::mouseClick(chart.get(), Qt::LeftButton, {}, at);
            // The count equals k only if every click so far gave exactly one signal.
            ASSERT_EQ(selected.count(), k);
            EXPECT_EQ(selected.last().value(0).toInt(), series);
            EXPECT_EQ(selected.last().value(1).toInt(), point);
            EXPECT_EQ(chart->selectedSeries(), series);
            EXPECT_EQ(chart->selectedPoint(), point);
        }
        // Points run left to right in their order, as the dates do.
        for (int k = 1; k < seen.size(); ++k)
            EXPECT_LT(seen[k - 1].x(), seen[k].x());
        // The corner holds no point, so the click there clears the selection. Series count from 1,
        // which leaves 0 to mean none.
        QTest::mouseClick(chart.get(), Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(cleared.count(), 1);
        EXPECT_EQ(chart->selectedSeries(), 0);
    }
}

TEST_F(ChartTest, BarsAreDrawnInTheirSeriesColoursAndAGapDrawsNothing)
{
    fillBars(*chart, ChartType::Bar2D);
    fieldAxis(*chart);
    const QImage img = chart->picture();
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(QColor(img.pixel(chart->pointPosition(s, 1))), chart->seriesColor(s)) << s;

    fillLine(*chart, ChartType::Line2D);
    chart->clearData(3, 1);
    EXPECT_FALSE(chart->data(3, 1).has_value());
    // An empty cell has no place in the picture and reports (-1, -1); the point after the gap
    // keeps its own.
    EXPECT_EQ(chart->pointPosition(1, 3), QPoint(-1, -1));
    EXPECT_NE(chart->pointPosition(1, 4), QPoint(-1, -1));
    chart->setRowCount(6); // the cells that still fit are kept
    EXPECT_EQ(chart->data(5, 1), 5.80);
    EXPECT_FALSE(chart->data(6, 1).has_value());
}

TEST_F(ChartTest, CtrlCCopiesThePictureWhateverElseIsHeld)
{
    fillBars(*chart, ChartType::Bar3D);
    struct Case {
        Qt::KeyboardModifiers mods;
        bool copies;
    };
    const Case cases[] = {{Qt::ControlModifier, true},
                          {Qt::ControlModifier | Qt::ShiftModifier, true},
                          {Qt::ControlModifier | Qt::AltModifier, true},
                          {Qt::NoModifier, false},
                          {Qt::ShiftModifier, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mods));
        // Setting text also has to remove the image of the case before, or the cases without Ctrl
        // would find the old picture.
        host.setClipboardText(QStringLiteral("before"));
        QTest::keyClick(chart.get(), Qt::Key_C, c.mods);
        const QImage clip = host.clipboardImage();
        EXPECT_EQ(!clip.isNull(), c.copies);
        if (c.copies) {
            EXPECT_EQ(clip.size(), chart->size());
            // The copy equals a picture drawn afresh, so drawing must give the same pixels each
            // time for the same state.
            EXPECT_EQ(clip, chart->picture());
        } else {
            EXPECT_EQ(host.clipboardText(), "before");
        }
    }
}

TEST_F(ChartTest, PrintingMakesOneLandscapePageAndLeavesTheClipboardAndTheNextJobAlone)
{
    fillLine(*chart, ChartType::Line3D);
    host.setClipboardText(QStringLiteral("kept"));
    const QString pdf = homeFile("graph.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The printer starts in portrait, so a landscape page shows that print turned it, and the
    // portrait layout afterwards that it turned it back.
    printer.setPageOrientation(QPageLayout::Portrait);
    ASSERT_TRUE(chart->print(printer));

    const QByteArray doc = readFile(pdf);
    // The character after Page is part of the search because the page tree is written as /Type
    // /Pages and would be counted too.
    EXPECT_EQ(doc.count("/Type /Page\n") + doc.count("/Type /Page\r") + doc.count("/Type /Page "), 1);
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(doc));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble()); // landscape
    EXPECT_EQ(host.clipboardText(), "kept");
    EXPECT_TRUE(host.clipboardImage().isNull());
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait); // the next job prints portrait

    QPrinter broken(QPrinter::HighResolution);
    broken.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so printing cannot start. The orientation must be restored on
    // this path as well.
    broken.setOutputFileName(homeFile("no such folder/graph.pdf"));
    EXPECT_FALSE(chart->print(broken));
    EXPECT_EQ(broken.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(ChartTest, CtrlDragTurnsAThreeDimensionalChartOnly)
{
    fillBars(*chart, ChartType::Bar3D);
    const QPoint from(200, 200);
    auto drag = [&](Qt::KeyboardModifiers mods) {
        QTest::mousePress(chart.get(), Qt::LeftButton, mods, from);
        // The move is built by hand because QTest::mouseMove takes neither a held button nor
        // modifiers, and the chart needs both to see a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(40, -20)), chart->mapToGlobal(QPointF(from + QPoint(40, -20))),
                         Qt::NoButton, Qt::LeftButton, mods);
        QCoreApplication::sendEvent(chart.get(), &move);
        QTest::mouseRelease(chart.get(), Qt::LeftButton, mods, from + QPoint(40, -20));
    };
    drag(Qt::ControlModifier);
    // Half a degree per pixel: 40 to the right takes the rotation from 10 to 30, and 20 upwards
    // takes the elevation from 0 to -10.
    EXPECT_EQ(chart->rotation(), 30);
    EXPECT_EQ(chart->elevation(), -10);
    drag(Qt::NoModifier);
    EXPECT_EQ(chart->rotation(), 30);
    chart->setChartType(ChartType::Bar2D);
    drag(Qt::ControlModifier);
    EXPECT_EQ(chart->rotation(), 30);

    struct Angle {
        int set, rotation, elevation;
    };
    // Rotation wraps into a full turn, so -120 becomes 240, while elevation stops at 90 either
    // way. The setters work on the flat chart too.
    for (const Angle& a : {Angle{-10, 350, -10}, Angle{370, 10, 90}, Angle{100, 100, 90}, Angle{-120, 240, -90}}) {
        chart->setRotation(a.set);
        chart->setElevation(a.set);
        EXPECT_EQ(chart->rotation(), a.rotation) << a.set;
        EXPECT_EQ(chart->elevation(), a.elevation) << a.set;
    }
}

TEST_F(ChartTest, ThePersonCanMoveAndResizeTheLegend)
{
    fillBars(*chart, ChartType::Bar2D);
    const QRectF start = chart->legendArea();
    // At a width of 640 the legend should begin near 512; six pixels are allowed for margins.
    EXPECT_NEAR(start.left(), 0.8 * chart->width(), 6);
    EXPECT_LE(start.right(), chart->width());
    auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(chart.get(), Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), chart->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(chart.get(), &move);
        QTest::mouseRelease(chart.get(), Qt::LeftButton, {}, to);
    };
    QSignalSpy selected(chart.get(), &Chart::PointSelected);
    // Pressing in the middle moves the legend and leaves its size alone.
    drag(start.center().toPoint(), start.center().toPoint() - QPoint(200, 50));
    EXPECT_EQ(chart->legendArea().size(), start.size());
    EXPECT_EQ(chart->legendArea().topLeft(), start.topLeft() - QPointF(200, 50));
    const QRectF moved = chart->legendArea();
    // Pressing near the lower right corner resizes instead. The drag runs from 2 inside the corner
    // to 30 and 40 beyond it, so the size grows by 32 and 42 while the top left stays put.
    drag(moved.bottomRight().toPoint() - QPoint(2, 2), moved.bottomRight().toPoint() + QPoint(30, 40));
    EXPECT_EQ(chart->legendArea().topLeft(), moved.topLeft());
    EXPECT_EQ(chart->legendArea().size(), moved.size() + QSizeF(32, 42));
    EXPECT_EQ(selected.count(), 0); // pressing the legend selects no bar
    // A new span discards the place and size the person chose and restores the first layout
    // exactly.
    chart->setLegendSpan(0.8, 1.0); // the program placing it again
    EXPECT_EQ(chart->legendArea(), start);
}
