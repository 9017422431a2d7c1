// The codes report end to end: the codes copied into the report database, the header row, the
// template grouped by type, the preview reached from the Reports menu, and its PDF text.
#include "ReportPreviewFixture.h"

#include "app/frmPrint.h"
#include "app/mainwindow/MainWindowFixture.h"
#include "base/ShellLink.h"
#include "data/GetOptions.h"
#include "platform/report/PageModel.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "reports/CodesReport.h"
#include "reportkit/ReportRunner.h"
#include "setup/frmCodes.h"

#include <QProcess>
#include <QStandardPaths>

using namespace ks;
using ks::test::ReportsTest;
using ks::test::ReportTexts;

namespace {

// Replaces the team's codes with seven known ones covering types 0 to 5, two of them in type 0.
// gDb must already be open on the team.
void InsertCodes()
{
    gDb.Execute("DELETE * FROM CODE");
    // Each row is abbreviation, description and type. V is inserted before JV, so a report that
    // lists JV first has sorted them rather than kept table order.
    const char* codes[][3] = {{"V", "Varsity", "0"},    {"JV", "Junior varsity", "0"}, {"SPR", "Sprinters", "1"},
                              {"SR", "Senior", "2"},    {"INV", "Invitational", "3"},  {"D1", "Division one", "4"},
                              {"NE", "North east", "5"}};
    for (const auto& c : codes)
        gDb.Execute("INSERT INTO CODE (Abbr, [Desc], Type) VALUES (?, ?, ?)", 0, db::Params{c[0], c[1], QString(c[2]).toInt()});
}

class CodesReportTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // Takes the place of the preview window: no dialog opens, and the report's texts are
        // captured instead. The texts are those of the latest run, while the counter adds up over
        // all runs of a test.
        gShell.showReportPreview = [this](bool) {
            texts = ReportTexts(*gRptReport);
            ++shown;
        };
        InsertCodes();
    }
    void TearDown() override
    {
        // The hook holds this fixture's address, so it must be gone before the fixture is. The
        // capitals option is a global too and is put back for the tests that follow.
        gShell.showReportPreview = nullptr;
        gRptReport.reset();
        gOptRptUCase = false;
        ReportsTest::TearDown();
    }
    QStringList texts;
    int shown = 0;
};

TEST_F(CodesReportTest, CodesPrintGroupedByType)
{
    CodesReport();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    ASSERT_EQ(shown, 1);
    // Counts the copy in the report database, not the team's own table; the test of repeated runs
    // relies on the difference.
    EXPECT_EQ(rows("CODE"), 7);
    EXPECT_EQ(scalar(gRptDb, "SELECT Title FROM RPTWINKS").nzString(), "Codes Report");
    // The first character records the capitals option: N here, Y when gOptRptUCase is set. The
    // rest is blanks.
    EXPECT_EQ(scalar(gRptDb, "SELECT SortBy FROM RPTWINKS").nzString(), "N      ");
    // Each type's heading, then its codes by abbreviation.
    const QStringList want = {"Group", "JV",           "Junior varsity", "V",  "Varsity",      "Subgroup",
                              "SPR",   "Sprinters",    "School Year",    "SR", "Senior",       "Meet Type",
                              "INV",   "Invitational", "Event Division", "D1", "Division one", "Region",
                              "NE",    "North east"};
    // Titles and other page texts are filtered out, but order and repeats are kept, so a heading
    // printed twice or a code under the wrong type fails the comparison.
    QStringList body;
    for (const QString& t : texts)
        if (want.contains(t))
            body << t;
    EXPECT_EQ(body, want);
    EXPECT_TRUE(texts.contains("Codes Report"));
}

TEST_F(CodesReportTest, CapitalsFollowTheReportOption)
{
    gOptRptUCase = true;
    CodesReport();
    EXPECT_EQ(scalar(gRptDb, "SELECT SortBy FROM RPTWINKS").nzString(), "Y      ");
    EXPECT_TRUE(texts.contains("JUNIOR VARSITY"));
    EXPECT_TRUE(texts.contains("SCHOOL YEAR"));
    EXPECT_FALSE(texts.contains("Junior varsity"));
}

TEST_F(CodesReportTest, CopyIsMadeAfreshEachRun)
{
    CodesReport();
    // Deleted from the team only. The copy drops from 7 rows to 6 because the second run rebuilds
    // it.
    gDb.Execute("DELETE * FROM CODE WHERE Abbr='JV'");
    CodesReport();
    EXPECT_EQ(rows("CODE"), 6);
    EXPECT_FALSE(texts.contains("Junior varsity"));

    // No codes at all: only the message; the copy keeps the last run's rows.
    gDb.Execute("DELETE * FROM CODE");
    host.clear();
    // The answer for the message box that the run without codes brings up.
    host.queueAnswer(ui::vbOK);
    CodesReport();
    EXPECT_EQ(messages(), QStringList{"No codes to report"});
    // Still the two earlier runs: the third stopped before the preview.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(rows("CODE"), 6);
    // The early exit must also leave no busy state behind.
    EXPECT_EQ(host.busyDepth(), 0);
}

TEST_F(CodesReportTest, PdfTextShowsTheCodesByType)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    CodesReport();
    ASSERT_TRUE(gRptReport);
    const QString pdf = homeFile("codes.pdf");
    ASSERT_TRUE(report::ExportPdf(gRptReport->pages(), pdf, gRptReport->title()));
    QProcess p;
    // The final "-" sends the text to standard output, where it is read back below.
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // Each search starts at the previous hit, so the pieces must appear in this order. A missing
    // piece leaves the position alone, and the remaining ones are still checked.
    qsizetype at = 0;
    for (const char* piece : {"Codes Report", "Group", "JV", "Junior varsity", "Subgroup", "Sprinters", "School Year",
                              "Meet Type", "Invitational", "Event Division", "Region", "North east"}) {
        const qsizetype found = text.indexOf(QLatin1String(piece), at);
        EXPECT_GE(found, 0) << piece << "\n" << text.toStdString();
        if (found >= 0)
            at = found;
    }
}

// --- From the main window -------------------------------------------------------------------------

class CodesMenuTest : public ks::test::MainWindowTest {};

TEST_F(CodesMenuTest, ReportsAdministrativeCodesShowsThePreview)
{
    frmMDI& w = startWith(makeTeam());
    ASSERT_TRUE(gRptDb.IsOpen()) << messages().join(" | ").toStdString();
    // Drops the messages of the start, so that the check for no messages covers the report alone.
    host.clear();
    InsertCodes();
    QAction* codes = action("mnuAdminRpt(6)");
    ASSERT_TRUE(codes);
    EXPECT_TRUE(codes->isEnabled());
    bool seen = false;
    // Queued before the trigger, because the preview is modal and the handler has to run while
    // trigger() is still waiting. A failed ASSERT leaves the lambda only, not the test; seen then
    // stays false and is caught below.
    host.queueModal([&](QDialog& d) {
        // A cast to a reference throws if some other dialog comes up.
        auto& preview = dynamic_cast<frmPrint&>(d);
        ASSERT_EQ(preview.rptViewer->report(), gRptReport.get());
        EXPECT_GE(preview.rptViewer->pageCount(), 1);
        const QStringList texts = ReportTexts(*gRptReport);
        EXPECT_TRUE(texts.contains("Codes Report"));
        EXPECT_TRUE(texts.contains("Invitational"));
        seen = true;
        d.close();
    });
    codes->trigger();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(gReportsShown);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_TRUE(host.drained());
    // The report database must not be left open exclusively once the preview has closed.
    EXPECT_FALSE(gRptDb.IsExclusive());
    (void)w;
}

TEST_F(CodesMenuTest, CodesWindowPrintShowsThePreview)
{
    frmMDI& w = startWith(makeTeam());
    ASSERT_TRUE(gRptDb.IsOpen()) << messages().join(" | ").toStdString();
    host.clear();
    InsertCodes();
    QAction* open = action("mnuCodes");
    ASSERT_TRUE(open);
    open->trigger();
    // The codes window is looked up among the main window's children, so it must have been opened
    // by the menu action first.
    auto* codes = w.findChild<frmCodes*>();
    ASSERT_TRUE(codes);
    ASSERT_TRUE(codes->SSCTool[3]->isEnabled());
    bool seen = false;
    host.queueModal([&](QDialog& d) {
        ASSERT_TRUE(dynamic_cast<frmPrint*>(&d));
        EXPECT_TRUE(ReportTexts(*gRptReport).contains("Codes Report"));
        seen = true;
        d.close();
    });
    // Prints from the window's own tool, which must lead to the same preview as the Reports menu.
    codes->SSCTool[3]->trigger();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    codes->Unload();
}

} // namespace
