// The report preview window: it shows the runner's report maximised and records on closing that a
// report has been shown in this run.
#include "fixtures/ConnectionFixture.h"

#include "app/MainWindowLink.h"
#include "common/Drive.h"

#include "app/frmPrint.h"
#include "platform/report/EngineRowSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"

#include <QAction>
#include <QTest>

using namespace ks;
using ks::test::choose;
using ks::test::ConnectionTest;

namespace {

// One details band prints Subject for each JOURNAL row. With the single row that SetUp inserts,
// the report fills exactly one page, which the page counts in the first test rely on.
const QByteArray kTemplate = R"({
  "format": "kestrun-report",
  "version": 1,
  "name": "Journal list",
  "page": {"paper": "Letter"},
  "tables": [{"name": "JOURNAL"}],
  "bands": {
    "details": {"height": 14, "items": [
      {"type": "field", "field": "Subject", "x": 0, "y": 0, "w": 160, "h": 12}
    ]}
  }
})";

class PreviewTest : public ConnectionTest {
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        ASSERT_TRUE(open(makeTeam()));
        gDb.Execute(QStringLiteral("INSERT INTO JOURNAL (JDate, Subject) VALUES (#5/1/2026#, 'Spring Open')"));
        writeFile(homeFile(QStringLiteral("Reports/JournalList.rpt")), kTemplate);
        gRptReport = report::Report::open(homeFile(QStringLiteral("Reports/JournalList.rpt")));
        // The report draws its rows from gDb, so TearDown drops the report before the base class
        // takes the connection down.
        gRptReport->setRowSource(std::make_shared<report::EngineRowSource>(gDb));
        gReportsShown = false;
    }
    void TearDown() override
    {
        gRptReport.reset();
        gReportsShown = false;
        ConnectionTest::TearDown();
    }
};

TEST_F(PreviewTest, ShowsTheReportMaximisedAndClosingMarksReportsShown)
{
    struct Way {
        const char* what;
        std::function<void(frmPrint&)> close;
    };
    const Way ways[] = {
        {"close box", [](frmPrint& f) { f.close(); }},
        {"viewer's close button", [](frmPrint& f) { choose(f.rptViewer->findChild<QAction*>(QStringLiteral("cmdClose"))); }},
        {"Esc", [](frmPrint& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
    };
    // Each way of closing gets a fresh window and a cleared flag, because the pass before leaves
    // gReportsShown true.
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        gReportsShown = false;
        frmPrint f;
        f.forEntry = true;
        // Queued before ShowModal, which does not return until the window is closed; these checks
        // run while it is up. The captured f and w both outlive that call.
        host.queueModal([&](QDialog&) {
            EXPECT_TRUE(f.isMaximized());
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Print/Export Reports"));
            EXPECT_EQ(f.rptViewer->report(), gRptReport.get());
            EXPECT_EQ(f.rptViewer->currentPage(), 1);
            EXPECT_EQ(f.rptViewer->pageCount(), 1);
            // Still false while the window is open and true after ShowModal, so it is the closing,
            // not the showing, that sets the flag.
            EXPECT_FALSE(gReportsShown);
            w.close(f);
            EXPECT_FALSE(f.isVisible());
        });
        ui::ShowModal(f);
        EXPECT_TRUE(gReportsShown);
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(PreviewTest, ReportThatCannotBeLaidOutIsReportedAndTheWindowStillCloses)
{
    // Without a row source the layout fails inside the frmPrint constructor: the message is there
    // before ShowModal, so its answer has to be queued before f is made.
    gRptReport->setRowSource(nullptr);
    host.queueAnswer(ui::vbOK);
    frmPrint f;
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().at(0).startsWith(QStringLiteral("Error: ")));
    EXPECT_EQ(f.rptViewer->pageCount(), 0);
    host.queueModal([](QDialog& d) { d.close(); });
    ui::ShowModal(f);
    EXPECT_TRUE(gReportsShown);
}

} // namespace
