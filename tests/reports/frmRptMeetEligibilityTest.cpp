// The meet report form's eligibility and spreadsheet modes as a coach prints them: by athlete in
// both orientations, the grid by age group with a sign-up sheet, the 22-column grid, and the entry
// spreadsheet with heat and lane, each template rendered to PDF and read back.
#include "EligibilityFixture.h"

#include "common/Drive.h"
#include "common/PdfText.h"
#include "core/LookupArrays.h"
#include "core/MarkFormatting.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "reportkit/ReportRunner.h"
#include "reports/frmRptMeet.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ks;
using ks::test::click;
using ks::test::EligibilityTest;
using ks::test::PdfText;
using ks::test::pick;

namespace {

// Drives the meet report form in its eligibility and entry spreadsheet modes and checks the text
// of the PDFs it prints. Setup adds a small meet and puts a hook in place of the report preview;
// the hook exports the current report to a numbered PDF and appends its text and its template path
// to two lists. The tests act on the form inside a queued modal handler, then compare those lists
// by index, so the order of the print clicks decides which entry is which. Teardown takes the
// global hooks away again.
class EligibilityForm : public EligibilityTest {
protected:
    void SetUp() override
    {
        EligibilityTest::SetUp();
        // A fixed Letter size keeps the page layout independent of the printer on the machine that
        // runs the test.
        SetPrinterPaperProbe([] { return QPageSize(QPageSize::Letter); });
        // Runs once per printed report, so texts[i] and paths[i] belong to the same print. A
        // failed export returns from this lambda alone and appends nothing; the tests notice it by
        // the size of texts.
        gShell.showReportPreview = [this](bool) {
            const QString pdf = dir.filePath(QStringLiteral("r%1.pdf").arg(++shown));
            ASSERT_TRUE(report::ExportPdf(gRptReport->pages(), pdf, QStringLiteral("report")));
            texts << PdfText(pdf);
            paths << gRptReport->path();
        };
        // Marks are in hundredths: the standard 1250 is 12.50, which the best of 1210 (12.10)
        // meets and that of 1290 (12.90) misses.
        dash = addEntryEvent({.mtEv = 1, .standard = 1250});
        shot = addEntryEvent({.mtEv = 2, .event = 13, .distance = 0});
        fast = athlete(QStringLiteral("Fastest"), {2008, 1, 1});
        slow = athlete(QStringLiteral("Slowest"), {2008, 2, 1});
        addBest(fast, 1, 100, 1210);
        addBest(slow, 1, 100, 1290);
        // The entered 12.20 differs from this athlete's best of 12.10, so a printed mark shows
        // which of the two was read. Heat 2 and lane 5 are read back as "2/5".
        addEntry({.athlete = fast, .mtEvent = dash, .score = 1220, .heat = 2, .lane = 5});
        addEntry({.athlete = slow, .mtEvent = shot});
    }
    void TearDown() override
    {
        // The hook captures this fixture while gShell outlives it, so it must be gone before the
        // fixture is destroyed.
        gShell.showReportPreview = nullptr;
        SetPrinterPaperProbe({});
        gRptReport.reset();
        EligibilityTest::TearDown();
    }
    // Shows the form in one of the two modes, lets WORK act on it, and closes it with the second
    // SSCPrint button. The handler has to be queued before ShowModal, which returns only once the
    // form is closed; the captured references therefore stay valid.
    void open(const std::function<void(frmRptMeet&)>& work, bool spreadsheet)
    {
        host.queueModal(QStringLiteral("frmRptMeet"), [&](QDialog& d) {
            auto& form = dynamic_cast<frmRptMeet&>(d);
            work(form);
            click(form, "SSCPrint", 1);
        });
        frmRptMeet form;
        // The mode is set before the form is shown, so that it opens already laid out for it.
        form.setProperty("forEligibility", true);
        form.setProperty("forSpreadSheet", spreadsheet);
        ui::ShowModal(form);
    }
    static void tick(frmRptMeet& f, QCheckBox* box, const char* name, bool on)
    {
        // A click toggles the box, so it is made only when the state differs; the result is the
        // same whatever the box opened with.
        if (box->isChecked() != on)
            click(f, name);
    }

    QTemporaryDir dir;
    int shown = 0;
    QStringList texts, paths;
    qint32 dash = 0, shot = 0, fast = 0, slow = 0;
};

TEST_F(EligibilityForm, ByAthleteInBothOrientationsAndTheGridWithASignUpSheet)
{
    // Four prints, in the order of the files array below: by name upright, by name in the other
    // orientation, by age group, and the age group grid again as a sign-up sheet.
    open(
        [](frmRptMeet& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Meet Eligibility"));
            EXPECT_TRUE(f.SSCPrint[0]->isEnabled());
            click(f, "optSort", 2);
            click(f, "SSCPrint", 0);
            click(f, "SSOOrient", 1);
            click(f, "SSCPrint", 0);
            click(f, "optSort", 4);
            click(f, "SSCPrint", 0);
            tick(f, f.chkSignup, "chkSignup", true);
            click(f, "SSCPrint", 0);
        },
        false);
    // Stops the test here if a print is missing, since the loop below indexes both lists up to 3.
    ASSERT_EQ(texts.size(), 4) << messages().join('|').toStdString();
    const char* files[] = {"TFEligiblePort.rpt", "TFEligibleLand.rpt", "TFEligibleAge.rpt", "TFEligibleAge.rpt"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(paths[i].endsWith(QLatin1String(files[i]))) << paths[i].toStdString();
        EXPECT_TRUE(texts[i].contains(QStringLiteral("Meet Eligibility Report"))) << texts[i].toStdString();
        EXPECT_TRUE(texts[i].contains(QStringLiteral("Fastest")) && texts[i].contains(QStringLiteral("Slowest")))
            << texts[i].toStdString();
    }
    // Slowest's 12.90 misses the 12.50 standard; the shot put has a line to write on.
    EXPECT_TRUE(texts[0].contains(QStringLiteral("*12.90"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("______"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[2].contains(QStringLiteral("15 - 18")) || texts[2].contains(QStringLiteral("15-18")))
        << texts[2].toStdString();
    EXPECT_TRUE(texts[2].contains(QStringLiteral("*12.90"))) << texts[2].toStdString();
    EXPECT_TRUE(texts[2].contains(FormatTime(1250, false))) << texts[2].toStdString();
    // The sign-up sheet keeps the names and headings but prints no mark.
    EXPECT_FALSE(texts[3].contains(QStringLiteral("12.10"))) << texts[3].toStdString();
}

// At a meet by divisions of codes, the division box lists the codes and keeps the one chosen
// through each print: the age divisions are read again only at a meet by age divisions.
TEST_F(EligibilityForm, AMeetByDivisionCodesKeepsItsDivisionBoxThroughAPrint)
{
    // The new database's division codes, JV and V.
    GetGroups(gDb);
    exec(QStringLiteral("UPDATE MEET SET AgeGroups='O' WHERE MEET=?"), {db::Variant(meet)});
    // Both events go into V, the division picked below: row 0 is blank, row 1 is JV and row 2 is
    // V.
    exec(QStringLiteral("UPDATE MTEVENTE SET DIVISION='V'"));
    // A row holds its columns separated by semicolons; the first one is the code.
    const auto rows = [](const frmRptMeet& f) {
        QStringList out;
        for (int i = 0; i < f.cboDivision->rowCount(); ++i)
            out << f.cboDivision->row(i).section(QLatin1Char(';'), 0, 0).trimmed();
        return out;
    };
    for (const bool spreadsheet : {false, true}) {
        SCOPED_TRACE(spreadsheet ? "entry spreadsheet" : "eligibility");
        open(
            [&](frmRptMeet& f) {
                ASSERT_TRUE(f.cboDivision->isVisibleTo(&f));
                EXPECT_EQ(rows(f), (QStringList{"", "JV", "V"}));
                ASSERT_TRUE(pick(f, "cboDivision", 2));
                // The second print starts from the box as the first one left it, so a list or
                // choice lost while printing would show here.
                for (int print = 0; print < 2; ++print) {
                    ASSERT_TRUE(click(f, "SSCPrint", 0));
                    EXPECT_EQ(rows(f), (QStringList{"", "JV", "V"}));
                    EXPECT_EQ(f.cboDivision->listIndex(), 2);
                    EXPECT_EQ(gCurrentMeet, meet);
                }
            },
            spreadsheet);
    }
    // Two modes with two prints each.
    EXPECT_EQ(texts.size(), 4) << messages().join('|').toStdString();
}

TEST_F(EligibilityForm, EntrySpreadsheetWithHeatAndLaneAndTheWideGrid)
{
    open(
        [](frmRptMeet& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Meet Entry Spreadsheet"));
            // In this mode the box named chkTeamTotals stands for including heat and lane, which
            // selects the HeatLane template.
            tick(f, f.chkTeamTotals, "chkTeamTotals", true);
            click(f, "SSCPrint", 0);
        },
        true);
    // Sixteen more events, numbered 3 to 18, bring the meet to 18 for the wide grid. They are
    // added between the two openings, so the first print sees only the dash and the shot put.
    for (int i = 3; i <= 18; ++i)
        addEntryEvent({.mtEv = i, .distance = 200});
    open(
        [](frmRptMeet& f) {
            tick(f, f.chkTeamTotals, "chkTeamTotals", false);
            click(f, "SSCPrint", 0);
        },
        true);
    ASSERT_EQ(texts.size(), 2) << messages().join('|').toStdString();
    EXPECT_TRUE(paths[0].endsWith(QStringLiteral("TFEntrySSHeatLane.rpt"))) << paths[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Meet Entries Report"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("12.20"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("2/5"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Slowest"))) << texts[0].toStdString();
    EXPECT_TRUE(paths[1].endsWith(QStringLiteral("TFEntrySS.rpt"))) << paths[1].toStdString();
    EXPECT_TRUE(texts[1].contains(QStringLiteral("12.20")) && texts[1].contains(QStringLiteral("18"))) << texts[1].toStdString();
}

} // namespace
