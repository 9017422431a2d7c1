// The win/loss report: which meets the filters and the team finish let through, what each row of
// the report copy of MEET holds, the "no meets" message, and the template's PDF text.
#include "ReportsFixture.h"
#include "PdfReadBack.h"

#include "common/Drive.h"
#include "platform/report/PageModel.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/DateCombo.h"
#include "reportkit/ReportRunner.h"
#include "reports/frmRptWinLoss.h"

#include <QProcess>
#include <QStandardPaths>

using namespace ks;
using namespace ks::test;
using ks::test::ReportsTest;

namespace {

// Rows are filled by position, so the order of these fields matters. A zero place or team count
// stands for none, which is what keeps a meet out of the report.
struct MeetRow {
    int id;
    const char* name;
    const char* start;
    const char* type;
    const char* kind;
    const char* venue;
    int place, men, women, teams;
};

// Each test gets its own fixture object, so shown starts at zero and the form opens with its
// default choices.
class WinLossReportTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // Counts previews instead of opening one, so a test can tell whether OK produced a report.
        // The lambda holds this, so TearDown has to clear it before the fixture goes away.
        gShell.showReportPreview = [this](bool) { ++shown; };
        // The tests pick meet types by list position, so the type codes must be exactly the ones
        // added here.
        gDb.Execute("DELETE * FROM CODE");
        gDb.Execute("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('INV', 'Invitationals for the Coast', 3)");
        gDb.Execute("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('DUA', 'Dual', 3)");
        // Each row tries a different rule. City Relays has a blank kind, which the copy shows as
        // T&F, and a type description of 27 characters, longer than the copy keeps. Bay Road Race
        // has no type and gets empty brackets. The three places differ in most rows, so reading
        // the wrong finish column shows up in the result.
        const MeetRow rows[] = {
            {1, "City Relays", "2025-04-05", "INV", "", "O", 3, 2, 4, 12},
            {2, "Harbor Dual", "2025-04-12", "DUA", "T", "O", 1, 1, 2, 2},
            {3, "Hill Run", "2025-09-20", "INV", "C", "O", 0, 5, 0, 9},   // men's finish only
            {4, "Indoor Open", "2025-01-18", "XX", "T", "I", 2, 2, 1, 0}, // no number of teams
            {5, "Bay Road Race", "2025-06-01", "", "R", "O", 4, 4, 3, 6},
        };
        for (const MeetRow& m : rows)
            gDb.Execute("INSERT INTO MEET (Meet, MNAME, START, MTYPE, MEET_KIND, OUT_DOOR, MEET_PLACE, MEET_PLACE_MEN, "
                        "MEET_PLACE_WOMEN, TEAMS_IN, LOCATION) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Oak Park')",
                        0,
                        db::Params{m.id, m.name, QDate::fromString(m.start, Qt::ISODate), m.type, m.kind, m.venue, m.place, m.men,
                                   m.women, m.teams});
        form = std::make_unique<frmRptWinLoss>();
        form->show();
    }
    void TearDown() override
    {
        // Taken down in reverse order of use: the form first, then the preview hook and the
        // report, while the base fixture's setup still stands.
        form.reset();
        gShell.showReportPreview = nullptr;
        gRptReport.reset();
        ReportsTest::TearDown();
    }
    // The copy's rows in table order: name, place, teams, type, kind.
    QStringList copied()
    {
        QStringList out;
        // There is no ORDER BY, so the strings follow the order in which the report wrote its
        // rows. That is how the tests check sorting.
        db::Recordset rs = gRptDb.OpenRecordset("SELECT * FROM MEET", db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1 %2/%3 [%4] %5")
                       .arg(rs.Value("MNAME").nzString(), rs.Value("MEET_PLACE").nzString(), rs.Value("TEAMS_IN").nzString(),
                            rs.Value("MTYPE").nzString(), rs.Value("MEET_KIND").nzString());
        rs.Close();
        return out;
    }
    std::unique_ptr<frmRptWinLoss> form;
    int shown = 0;
};

TEST_F(WinLossReportTest, DefaultsListTheTeamFinishesNewestFirst)
{
    ASSERT_TRUE(click(*form, "cmdOk"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(shown, 1);
    // A meet without teams, or without a combined place, is left out; the type is cut to 25.
    EXPECT_EQ(copied(), (QStringList{"Bay Road Race 4/6 [] RR", "Harbor Dual 1/2 [Dual] T&F",
                                     "City Relays 3/12 [Invitationals for the Coa] T&F"}));
    EXPECT_EQ(scalar(gRptDb, "SELECT Title FROM RPTWINKS").nzString(), "Meet Win/Loss Report (by Date Descending)");
    EXPECT_TRUE(form->isVisible()); // ready for another report
}

TEST_F(WinLossReportTest, FiltersAndFinishChooseTheMeets)
{
    // The order of want counts, since it is compared as a list. The title must name the finish,
    // the sort and each filter in force.
    struct Case {
        const char* what;
        std::function<void()> choose;
        QStringList want;
        const char* title;
    };
    // The lambdas capture by reference and run later, so they act on the form the loop has just
    // made. The cross country case also picks the men's finish because Hill Run, the only such
    // meet, has no combined place. For the same reason the INV case lists City Relays alone,
    // though Hill Run has that type too.
    const std::vector<Case> cases = {
        {"men's finish by name",
         [&] {
             click(*form, "optMenWomen", 1);
             click(*form, "optSort", 0);
         },
         {"Bay Road Race 4/6 [] RR", "City Relays 2/12 [Invitationals for the Coa] T&F", "Harbor Dual 1/2 [Dual] T&F",
          "Hill Run 5/9 [Invitationals for the Coa] CC"},
         "Meet Win/Loss Report for Men Only (by Name)"},
        // clang-format off
        {"cross country kind", [&] { click(*form, "optMenWomen", 1); pick(*form, "CScboMeetKind", 2); },
         {"Hill Run 5/9 [Invitationals for the Coa] CC"}, "Meet Win/Loss Report for Men Only (by Date Descending)  Meet Kind: CC"},
        {"meet type, oldest first", [&] { pick(*form, "CSCboMeetType", 2); click(*form, "optSort", 2); },
         // clang-format on
         {"City Relays 3/12 [Invitationals for the Coa] T&F"},
         "Meet Win/Loss Report (by Date Ascending)  Meet Type: INV"},
        {"oldest first",
         [&] { click(*form, "optSort", 2); },
         {"City Relays 3/12 [Invitationals for the Coa] T&F", "Harbor Dual 1/2 [Dual] T&F", "Bay Road Race 4/6 [] RR"},
         "Meet Win/Loss Report (by Date Ascending)"},
        {"since a date",
         [&] {
             click(*form, "chkSince");
             typeInto(*form, "SSDateSince", "12/04/2025"); // day first, as the test locale writes it
             // 12/04 is a valid date either way round, so a wrong reading would pass unnoticed
             // without this check. Read as 4 December it would leave no meet at all. The limit is
             // inclusive: Harbor Dual, held on 12 April itself, stays in.
             EXPECT_EQ(form->SSDateSince->date(), QDate(2025, 4, 12));
         },
         {"Bay Road Race 4/6 [] RR", "Harbor Dual 1/2 [Dual] T&F"},
         "Meet Win/Loss Report (by Date Descending)  Since: 12/04/2025"},
        {"since checked without a date",
         [&] { click(*form, "chkSince"); },
         {"Bay Road Race 4/6 [] RR", "Harbor Dual 1/2 [Dual] T&F", "City Relays 3/12 [Invitationals for the Coa] T&F"},
         "Meet Win/Loss Report (by Date Descending)"},
    };
    for (const Case& c : cases) {
        // A new form brings back the defaults, so a case sets only what it changes and nothing
        // carries over from the case before.
        form = std::make_unique<frmRptWinLoss>();
        form->show();
        c.choose();
        ASSERT_TRUE(click(*form, "cmdOk")) << c.what;
        EXPECT_TRUE(messages().isEmpty()) << c.what << ": " << messages().join(" | ").toStdString();
        EXPECT_EQ(copied(), c.want) << c.what;
        EXPECT_EQ(scalar(gRptDb, "SELECT Title FROM RPTWINKS").nzString(), c.title) << c.what;
        // The next case expects an empty message list, so nothing may remain from this one.
        host.clear();
    }
}

TEST_F(WinLossReportTest, NoMeetLeavesTheCopyAlone)
{
    // A first, successful report fills the copy, so there is something to compare after the failed
    // one.
    ASSERT_TRUE(click(*form, "cmdOk"));
    const QStringList before = copied();
    click(*form, "optInOut", 2); // the one indoor meet has no number of teams
    // The answer must be queued before the click, because the message comes up while OK is being
    // handled.
    host.queueAnswer(ui::vbOK);
    // The click succeeds even though no report results, so the message, the unchanged copy and the
    // preview count carry the test.
    ASSERT_TRUE(click(*form, "cmdOk"));
    EXPECT_EQ(messages(), QStringList{"No Meets for current selection criteria."});
    EXPECT_EQ(copied(), before);
    EXPECT_EQ(shown, 1);
}

TEST_F(WinLossReportTest, PdfTextShowsWinsAndLosses)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    ASSERT_TRUE(click(*form, "cmdOk"));
    ASSERT_TRUE(gRptReport);
    const QString pdf = homeFile("winloss.pdf");
    ASSERT_TRUE(report::ExportPdf(gRptReport->pages(), pdf, gRptReport->title()));
    QProcess p;
    // The layout option keeps a table row on one text line, which the patterns need because a dot
    // does not match a line break. The final dash sends the text to standard output.
    p.start("pdftotext", {"-layout", pdf, "-"});
    // Also fails if the program could not start, or is still running after 20 seconds.
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // Wins are the teams behind, losses the teams ahead: 2 and 3, 1 and 0, 9 and 2; 12 and 5 in all.
    for (const char* line : {"Bay Road Race.*4 of 6\\s+2\\s+3", "Harbor Dual.*1 of 2\\s+1\\s+0",
                             "City Relays.*Invitationals for the Coa.*3 of 12\\s+9\\s+2", "Totals\\s+12\\s+5"})
        EXPECT_TRUE(text.contains(QRegularExpression(QLatin1String(line)))) << line << "\n" << text.toStdString();
}

TEST_F(WinLossReportTest, KsreportRendersTheSameWinsAndLosses)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    ASSERT_TRUE(click(*form, "cmdOk"));
    // The helper is given only the output path, so the report has to be run with OK first.
    const QString text = KsreportPdfText(homeFile("winloss-ksreport.pdf"));
    // Harbor Dual checks a single row with no losses, and the totals still depend on all three
    // meets: 2 + 1 + 9 wins and 3 + 0 + 2 losses.
    for (const char* line : {"Harbor Dual.*1 of 2\\s+1\\s+0", "Totals\\s+12\\s+5"})
        EXPECT_TRUE(text.contains(QRegularExpression(QLatin1String(line)))) << line << "\n" << text.toStdString();
}

} // namespace
