// The Export/Import File Report: what a file holds, walked without importing, written as report
// rows and printed by event, by name or as athletes and teams only; the rows of the import's
// exception report; each template rendered and read back; and the report reached from Reports.
#include "ImportFileSupport.h"
#include "QueryRows.h"

#include "app/frmPrint.h"
#include "app/mainwindow/MainWindowFixture.h"
#include "common/Drive.h"
#include "common/PdfText.h"
#include "data/EventNames.h"
#include "data/GetOptions.h"
#include "interchange/FileReport.h"
#include "interchange/FileReportRows.h"
#include "interchange/ImportOptions.h"
#include "interchange/ImportTables.h"
#include "interchange/frmImpCL.h"
#include "platform/report/PageModel.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/StatusPanels.h"
#include "reports/ReportPreviewFixture.h"
#include "reportkit/ReportRunner.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

namespace ks::test {
namespace {

// One report the runner showed: its template, header row and texts (and its PDF's text).
struct ShownReport {
    QString templateName, title, sortBy, misc;
    QStringList texts;
    QString pdf;
};

class FileReportTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        BuildEventNames();
        gOptRptUCase = false;
        // The dates are checked month first, whatever order an earlier test's log-in left.
        savedDateOrder_ = gDateOrder;
        gDateOrder = 0;
        gShell.showReportPreview = [this](bool) { caught(); };
    }
    void TearDown() override
    {
        gShell.showReportPreview = nullptr;
        gRptReport.reset();
        gOptRptUCase = false;
        gDateOrder = savedDateOrder_;
        ReportsTest::TearDown();
    }
    quint8 savedDateOrder_ = 0;
    void caught()
    {
        ShownReport r;
        r.templateName = QFileInfo(gRptReport->path()).fileName();
        r.title = scalar(gRptDb, "SELECT Title FROM RPTWINKS").nzString();
        r.sortBy = scalar(gRptDb, "SELECT SortBy FROM RPTWINKS").nzString();
        r.misc = scalar(gRptDb, "SELECT MiscLine FROM RPTWINKS").nzString();
        r.texts = ReportTexts(*gRptReport);
        if (withPdf) {
            const QString pdf = homeFile(QStringLiteral("shown%1.pdf").arg(shown.size()));
            EXPECT_TRUE(report::ExportPdf(gRptReport->pages(), pdf, gRptReport->title()));
            r.pdf = PdfText(pdf);
        }
        shown << r;
    }

    // Runs the report of BUILDER's file as the dialog would; the header's type test sets the
    // file's type values first, as the loader does.
    bool report(const ImportFileBuilder& builder, int variant = 0, const QString& oneTeam = QString())
    {
        file = builder.file();
        auto cancel = std::move(feedback.onProgress);
        feedback = FileFeedback();
        feedback.onProgress = std::move(cancel);
        EXPECT_TRUE(TestFileType(file.line(0), true, false).ok());
        ShowFileInfo(feedback, file.line(0), true);
        FileReportChoices choices{.variant = variant, .oneTeam = oneTeam, .typeText = feedback.typeText};
        return CV3Report(feedback, choices, QStringLiteral("county.tcl"), file);
    }
    QStringList isdin(const char* col, const char* order = "")
    {
        return column(QStringLiteral("SELECT * FROM RPTISDIN ") + QLatin1String(order), QLatin1String(col));
    }
    QStringList rsdin(const char* col)
    {
        return column(QStringLiteral("SELECT * FROM RPTRSDIN ORDER BY RELAY"), QLatin1String(col));
    }
    QString status() const { return feedback.status; }

    // A meet, a team with two athletes and their results, and a relay of both.
    static ImportFileBuilder resultsFile(const char* type = "11")
    {
        ImportFileBuilder b(type);
        b.meet("County Open")
            .team("ABC", "Abbey Club")
            .athlete("M", "Baker", "Tom", "J", "101", "03/15-08")
            .event("A", "100")
            .result("F", "12.34")
            .athlete("M", "Carter", "Sam", "", "102")
            .event("A", "100")
            .result("P", "12.60", "", "A", "F", "12.50")
            .relay("ABC", "A", "400")
            .relayResult("F", "48.20")
            .runners({{"101", "Baker", "F", "1"}, {"102", "Carte", "F", "2"}});
        return b;
    }

    ImportFileBuilder::Runner runner(const char* id, const char* letters, const char* leg) { return {id, letters, "F", leg}; }

    // Keeps the type's text too, which the dialog shows and hands the report.
    struct FileFeedback : RunFeedback {
        QString typeText;
        void fileInfo(const QString&, const QString& text) override { typeText = text; }
    };
    FileFeedback feedback;
    InterchangeFile file;
    QList<ShownReport> shown;
    bool withPdf = false;
};

// --- The walk and its rows ------------------------------------------------------------------------

TEST_F(FileReportTest, AResultsFilePrintsItsResultsThenItsRelayWithTheRunners)
{
    ASSERT_TRUE(report(resultsFile()));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(status(), QStringLiteral(" Report Successful "));
    EXPECT_FALSE(feedback.shown);
    EXPECT_EQ(feedback.counts[0], 1);
    EXPECT_EQ(feedback.counts[1], 1);
    EXPECT_EQ(feedback.counts[2], 2);
    EXPECT_EQ(feedback.counts[3], 1);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].templateName, QStringLiteral("TFSDIFIndbyEvent.rpt"));
    EXPECT_EQ(shown[1].templateName, QStringLiteral("TFSDIFRelaybyEvent.rpt"));
    EXPECT_EQ(shown[0].sortBy.left(4), QStringLiteral("AE1R"));
    EXPECT_EQ(shown[0].misc, QStringLiteral("county.tcl"));
    // A type without a title of its own takes the type's text.
    EXPECT_EQ(shown[0].title, QStringLiteral("Export/Import File Report - Kestrun to Kestrun Results"));

    EXPECT_EQ(isdin("LN"), (QStringList{"Baker", "Carter"}));
    EXPECT_EQ(isdin("MI"), (QStringList{"J", ""}));
    EXPECT_EQ(isdin("MEETNAME"), (QStringList{"County Open", "County Open"}));
    EXPECT_EQ(isdin("TEAMCODE"), (QStringList{"ABC", "ABC"}));
    EXPECT_EQ(isdin("EVENT"), (QStringList{"Dash", "Dash"}));
    EXPECT_EQ(isdin("DIST"), (QStringList{"100m", "100m"}));
    EXPECT_EQ(isdin("REASON"), (QStringList{"", ""}));
    // Each block's mark goes by its kind, followed by a blank and its code.
    EXPECT_EQ(isdin("F_TIME"), (QStringList{"12.34 ", "12.50 "}));
    EXPECT_EQ(isdin("P_TIME"), (QStringList{"", "12.60 "}));
    // A birth date in the system's order with four digits of year; a blank one shows nothing.
    EXPECT_EQ(isdin("BIRTH"), (QStringList{"03/15/2008", ""}));
    EXPECT_EQ(isdin("MEETBEG"), (QStringList{"04/18/2026", "04/18/2026"}));
    EXPECT_EQ(isdin("MEETEND"), (QStringList{"04/18/2026", "04/18/2026"}));

    EXPECT_EQ(rsdin("TEAMCODE"), QStringList{"ABC"});
    EXPECT_EQ(rsdin("LETTER"), QStringList{"A"});
    EXPECT_EQ(rsdin("F_TIME"), QStringList{"48.20"});
    EXPECT_EQ(rsdin("ANAME(1)"), QStringList{"Baker J. Tom"});
    EXPECT_EQ(rsdin("ANAME(2)"), QStringList{"Carter Sam"});
    EXPECT_TRUE(shown[1].texts.join('|').contains(QStringLiteral("1) Baker J. Tom    2) Carter Sam")))
        << shown[1].texts.join('|').toStdString();
    EXPECT_TRUE(shown[0].texts.contains(QStringLiteral("Baker, Tom J")));
}

TEST_F(FileReportTest, TheVariantsChooseTheirTemplatesAndCodes)
{
    struct Case {
        int variant;
        bool capitals;
        const char* individual;
        const char* relay; // nullptr: no relay report
        const char* code;
        const char* name;
    };
    const Case cases[] = {
        {0, false, "TFSDIFIndbyEvent.rpt", "TFSDIFRelaybyEvent.rpt", "AE1R", "Baker, Tom J"},
        {0, true, "TFSDIFIndbyEvent.rpt", "TFSDIFRelaybyEvent.rpt", "YE1R", "BAKER, TOM J"},
        {1, false, "TFSDIFIndbyName.rpt", "TFSDIFRelaybyName.rpt", "AN1R", "Baker, Tom J"},
        {1, true, "TFSDIFIndbyName.rpt", "TFSDIFRelaybyName.rpt", "YN1R", "BAKER, TOM J"},
        {2, false, "TFSDIFAthletes.rpt", nullptr, "AN1R", "Baker, Tom J"},
        {2, true, "TFSDIFAthletes.rpt", nullptr, "YN1R", "BAKER, TOM J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << (c.capitals ? " capitals" : ""));
        shown.clear();
        gOptRptUCase = c.capitals;
        ASSERT_TRUE(report(resultsFile(), c.variant));
        ASSERT_EQ(shown.size(), c.relay ? 2 : 1);
        EXPECT_EQ(shown[0].templateName, QLatin1String(c.individual));
        EXPECT_EQ(shown[0].sortBy.left(4), QLatin1String(c.code));
        EXPECT_TRUE(shown[0].texts.contains(QLatin1String(c.name))) << shown[0].texts.join('|').toStdString();
        if (c.relay) {
            EXPECT_EQ(shown[1].templateName, QLatin1String(c.relay));
            EXPECT_EQ(shown[1].sortBy.left(4), QLatin1String(c.code));
            const QString runner = c.capitals ? QStringLiteral("1) BAKER J. TOM") : QStringLiteral("1) Baker J. Tom");
            EXPECT_TRUE(shown[1].texts.join('|').contains(runner)) << shown[1].texts.join('|').toStdString();
        }
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

TEST_F(FileReportTest, AnEntriesFileShowsSeedsAndEntriesWording)
{
    ImportFileBuilder b("02");
    b.meet("County Open").team("ABC", "Abbey Club").athlete("F", "Baker", "Ann", "", "101");
    // A hand-timed seed with its code, then a high jump without a seed.
    // clang-format off
    b.add(MakeLine("E1", {{15, 15, "F"}, {16, 21, "100", true}, {22, 22, "A"}, {23, 26, "0099"}, {44, 44, "H"},
                          {45, 52, "12.30", true}, {95, 95, "X"}}));
    b.add(MakeLine("E1", {{15, 15, "F"}, {16, 21, "0", true}, {22, 22, "K"}, {23, 26, "0099"}}));
    b.add(MakeLine("F1", {{3, 6, "ABC"}, {7, 7, "A"}, {15, 15, "F"}, {16, 21, "1600", true}, {22, 22, "W"},
                          {23, 26, "0099"}, {45, 52, "1065.23", true}, {81, 81, "X"}}));
    // clang-format on
    ASSERT_TRUE(report(b));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(isdin("F_TIME"), (QStringList{"12.3h X", "NH"}));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].sortBy.left(4), QStringLiteral("AE1E"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Export/Import File Report - Meet Entries"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Export/Import File Report - Relay Entries"));
    // The relay's code and seed do not fit the column: the row is kept with what fits.
    EXPECT_EQ(rsdin("F_TIME"), QStringList{QStringLiteral("X17:45.23").left(8)});
    EXPECT_TRUE(shown[0].texts.contains(QStringLiteral("Seed")));

    // Without an individual entry the entries wording; the relay report still runs.
    const InterchangeFile entries = b.file();
    ImportFileBuilder relaysOnly("02");
    relaysOnly.meet("County Open").team("ABC", "Abbey Club").add(entries.line(entries.size() - 1).toByteArray());
    host.queueAnswer(ui::vbOK);
    shown.clear();
    ASSERT_TRUE(report(relaysOnly));
    EXPECT_EQ(messages().value(0), QStringLiteral("No Individual Entries in this file."));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].templateName, QStringLiteral("TFSDIFRelaybyEvent.rpt"));
}

TEST_F(FileReportTest, TheResultColumnsComeFromTheEventsOwnLastResultLine)
{
    ImportFileBuilder b;
    b.meet("County Open").team("ABC", "Abbey Club").athlete("M", "Baker", "Tom", "", "101");
    b.event("A", "100").result("F", "12.90").result("F", "12.34");
    b.add(MakeLine("E2", {{3, 3, "F"}, {12, 12, "M"}, {4, 11, "0.00", true}, {13, 13, "Q"}, {14, 14, "A"}, {20, 20, "R"}}));
    // A field event's second block, a negative mark, shows its mark; then an event with no result line.
    // clang-format off
    b.event("K", "0").add(MakeLine("E2", {{3, 3, "P"}, {4, 11, "1.80", true}, {12, 12, "M"}, {57, 57, "F"},
                                          {58, 65, "1.85", true}, {66, 66, "M"}, {74, 74, "W"}}));
    // clang-format on
    b.event("A", "200");
    ASSERT_TRUE(report(b));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    // The first event's last line is a disqualification with its code.
    EXPECT_EQ(isdin("F_TIME"), (QStringList{"DQ R", "1.85m W", ""}));
    EXPECT_EQ(isdin("P_TIME"), (QStringList{"", "1.80m ", ""}));
    EXPECT_EQ(isdin("DIST"), (QStringList{"100m", "", "200m"}));
    EXPECT_EQ(isdin("EVENT").value(1), QStringLiteral("High Jump"));
}

TEST_F(FileReportTest, ARelayWithoutAResultLineShowsNoMarksOfTheRelayBefore)
{
    ImportFileBuilder b;
    b.meet("County Open").team("ABC", "Abbey Club").athlete("M", "Baker", "Tom", "", "101");
    b.event("A", "100").result("F", "12.34");
    b.relay("ABC", "A").relayResult("F", "48.20");
    b.relay("ABC", "B");
    ASSERT_TRUE(report(b));
    EXPECT_EQ(rsdin("LETTER"), (QStringList{"A", "B"}));
    EXPECT_EQ(rsdin("F_TIME"), (QStringList{"48.20", ""}));
}

// A final relay line carries a time only where its mark is above zero: a relay that ran only its
// heat shows that time alone, and a final without a heat leaves the heat's column empty.
TEST_F(FileReportTest, ARelaysTimesOnlyWhereItsMarksAreAboveZero)
{
    ImportFileBuilder b;
    b.meet("County Open").team("ABC", "Abbey Club").athlete("M", "Baker", "Tom", "", "101");
    b.event("A", "100").result("F", "12.34");
    b.relay("ABC", "A").relayResult("F", "", "P", "49.10");
    b.relay("ABC", "B").relayResult("F", "48.20", "P", "");
    b.relay("ABC", "C").relayResult("F", "0.00", "P", "0.00");
    ASSERT_TRUE(report(b));
    EXPECT_EQ(rsdin("LETTER"), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(rsdin("F_TIME"), (QStringList{"", "48.20", ""}));
    EXPECT_EQ(rsdin("P_TIME"), (QStringList{"49.10", "", ""}));
}

TEST_F(FileReportTest, TheOneTeamFilterKeepsItsTeamsRowsAndCountsEveryGroup)
{
    ImportFileBuilder b = resultsFile();
    b.team("XYZ", "Xavier Club").athlete("F", "Young", "Ada", "", "201").event("A", "100").result("F", "13.10");
    b.relay("XYZ", "A").relayResult("F", "52.00").runners({{"201", "Young", "F", "1"}});
    ASSERT_TRUE(report(b, 0, QStringLiteral(" xyz ")));
    EXPECT_EQ(isdin("LN"), QStringList{"Young"});
    EXPECT_EQ(rsdin("TEAMCODE"), QStringList{"XYZ"});
    EXPECT_EQ(rsdin("ANAME(1)"), QStringList{"Young Ada"});
    EXPECT_EQ(feedback.counts[1], 2);

    // A filter no team matches: the no-results message, and the relay report still runs empty.
    shown.clear();
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(report(b, 0, QStringLiteral("QQ")));
    EXPECT_EQ(messages(), QStringList{"No Individual Results in this file."});
    EXPECT_EQ(rows("RPTISDIN"), 0);
    EXPECT_EQ(rows("RPTRSDIN"), 0);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].templateName, QStringLiteral("TFSDIFRelaybyEvent.rpt"));
    EXPECT_EQ(feedback.counts[0], 1);
    EXPECT_EQ(feedback.counts[1], 2);
    EXPECT_EQ(feedback.counts[2], 0);
}

// The meet's second line carries nothing the report shows: it is passed over, and the meet is
// counted once.
TEST_F(FileReportTest, AMeetsSecondLineIsPassedOver)
{
    ImportFileBuilder b;
    b.meet("County Open")
        .add(MakeLine("B2", {{3, 47, "Remarks of the meet"}, {59, 59, "O"}}))
        .team("ABC", "Abbey Club")
        .athlete("M", "Baker", "Tom", "", "101")
        .event("A", "100")
        .result("F", "12.34");
    ASSERT_TRUE(report(b));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(isdin("LN"), QStringList{"Baker"});
    EXPECT_EQ(isdin("MEETNAME"), QStringList{"County Open"});
    EXPECT_EQ(isdin("TEAMNAME"), QStringList{"Abbey Club"});
    EXPECT_EQ(feedback.counts[0], 1);
    EXPECT_EQ(feedback.counts[1], 1);
}

TEST_F(FileReportTest, ARosterListsItsAthletesWithoutMeetColumns)
{
    ImportFileBuilder b("03");
    b.meet("County Open").team("ABC", "Abbey Club").athlete("F", "Baker", "Ann", "", "101");
    b.add(MakeLine("D2", {{3, 30, "12 Elm Street"}}));
    b.add(MakeLine("D4", {})).add(MakeLine("D6", {}));
    b.athlete("M", "Carter", "Sam", "", "102");
    ASSERT_TRUE(report(b, 2));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(isdin("LN"), (QStringList{"Baker", "Carter"}));
    EXPECT_EQ(isdin("MEETNAME"), (QStringList{"", ""}));
    EXPECT_EQ(isdin("MEETBEG"), (QStringList{"", ""}));
    EXPECT_EQ(isdin("TEAMNAME"), (QStringList{"Abbey Club", "Abbey Club"}));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, QStringLiteral("Export/Import File Report - Rosters Only"));
    EXPECT_TRUE(shown[0].texts.contains(QStringLiteral("ABC  Abbey Club")));

    // A roster without athletes.
    ImportFileBuilder empty("03");
    empty.team("ABC", "Abbey Club");
    host.queueAnswer(ui::vbOK);
    shown.clear();
    ASSERT_TRUE(report(empty, 2));
    EXPECT_EQ(messages().value(0), QStringLiteral("No Individual Results in this file."));
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(FileReportTest, OpenAgesAndRunnersOfOneLeg)
{
    ImportFileBuilder b = resultsFile();
    // A second relay whose runner line names leg 1 twice (the prelim and the final runner), and
    // a leg 0, which is none.
    b.relay("ABC", "B")
        .relayResult("F", "49.00")
        .runners({{"101", "Baker", "P", "1"},
                  {"102", "Carte", "F", "1"},
                  {"999", "Nobod", "F", "3"},
                  {"102", "Carte", "F", "9"},
                  {"102", "Carte", "F", "0"},
                  {"102", "Carte", "F", "8"}});
    ASSERT_TRUE(report(b));
    // "0099" is the open age range: 9999 in an individual row, as written in a relay row.
    EXPECT_EQ(isdin("LO_HI"), (QStringList{"9999", "9999"}));
    EXPECT_EQ(rsdin("LO_HI"), (QStringList{"99", "99"}));
    EXPECT_EQ(rsdin("LETTER"), (QStringList{"A", "B"}));
    EXPECT_EQ(rsdin("ANAME(1)"), (QStringList{"Baker J. Tom", "Baker J. Tom"}));
    EXPECT_EQ(rsdin("ANAME(2)"), (QStringList{"Carter Sam", ""}));
    EXPECT_EQ(rsdin("ANAME(3)"), (QStringList{"", ""}));
    EXPECT_EQ(rsdin("ANAME(8)"), (QStringList{"", "Carter Sam"})); // the last leg; 9 is none
}

TEST_F(FileReportTest, AFileOfItsHeaderAloneReportsNothing)
{
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(report(ImportFileBuilder()));
    EXPECT_EQ(messages(), QStringList{"No Individual Results in this file."});
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(status(), QStringLiteral(" Report Successful "));
    EXPECT_EQ(rows("RPTISDIN"), 0);

    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(report(ImportFileBuilder("01")));
    EXPECT_EQ(messages().value(1), QStringLiteral("No Individual Entries in this file."));
}

// A meet line is the file's last: the look for its second line stops at the file's end.
TEST_F(FileReportTest, AFileEndingInItsMeetLineCountsTheMeetAndReportsNothing)
{
    ImportFileBuilder b;
    b.meet("County Open");
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(report(b));
    EXPECT_EQ(messages(), QStringList{"No Individual Results in this file."});
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(feedback.counts[0], 1);
    EXPECT_EQ(feedback.counts[1], 0);
}

TEST_F(FileReportTest, ALineOutsideItsGroupStopsTheReportNamingIt)
{
    struct Case {
        const char* what;
        std::function<void(ImportFileBuilder&)> lines;
        const char* message;
        int line;
    };
    const Case cases[] = {
        {"C3 without C2", [](ImportFileBuilder& b) { b.team("ABC", "Abbey").add(MakeLine("C3", {})); },
         "Processing error on Team/Coaches Records.", 2},
        // clang-format off
        {"D3 after D6", [](ImportFileBuilder& b) {
             b.team("ABC", "Abbey").athlete("M", "Baker", "Tom").add(MakeLine("D2", {})).add(MakeLine("D4", {}))
                 .add(MakeLine("D6", {})).add(MakeLine("D3", {}));
         }, "Processing error on Athlete Records.", 6},
        // clang-format on
        {"E2 alone", [](ImportFileBuilder& b) { b.team("ABC", "Abbey").result("F", "12.00"); },
         "Processing error on Event Records.", 2},
        {"F2 alone", [](ImportFileBuilder& b) { b.relayResult("F", "48.00"); }, "Processing error on Relay Records.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        ImportFileBuilder b;
        c.lines(b);
        host.queueAnswer(ui::vbOK);
        host.queueAnswer(ui::vbOK);
        EXPECT_FALSE(report(b));
        ASSERT_EQ(messages().size(), 2);
        EXPECT_EQ(messages()[0], QLatin1String(c.message));
        EXPECT_TRUE(messages()[1].startsWith(QStringLiteral("File processing error for file: county.tcl\r")));
        EXPECT_TRUE(messages()[1].contains(QStringLiteral("The error is on line: %1\r").arg(c.line)));
        EXPECT_EQ(host.last().title, QStringLiteral("error"));
        EXPECT_EQ(status(), QStringLiteral(" Report Incomplete "));
        EXPECT_TRUE(shown.isEmpty());
    }
    // Lines of other kinds are passed over.
    ImportFileBuilder b = resultsFile();
    for (const char* code : {"C6", "C9", "DB", "E3", "G1"})
        b.add(MakeLine(code, {}));
    host.clear();
    EXPECT_TRUE(report(b));
}

// A team's C2 to C5 lines belong to its group each when it comes next in that order; the first
// that comes out of order stands alone and stops the report on its line.
TEST_F(FileReportTest, ATeamsLinesTwoToFiveInTheirOrderAreItsGroup)
{
    const struct {
        std::vector<const char*> follow; // after the C1 line (line 2)
        int stopLine;                    // 0: the report runs through
    } cases[] = {
        {{"C2"}, 0},
        {{"C2", "C3"}, 0},
        {{"C2", "C3", "C4"}, 0},
        {{"C2", "C3", "C4", "C5"}, 0},
        {{"C2", "C4"}, 4},
        {{"C2", "C3", "C5"}, 5},
        {{"C2", "C3", "C4", "C5", "C5"}, 7},
    };
    for (const auto& c : cases) {
        std::string what;
        for (const char* code : c.follow)
            what += std::string(code) + " ";
        SCOPED_TRACE(what);
        host.clear();
        shown.clear();
        ImportFileBuilder b;
        b.meet("County Open").team("ABC", "Abbey Club");
        for (const char* code : c.follow)
            b.add(MakeLine(code, {}));
        b.athlete("M", "Baker", "Tom", "J", "101").event("A", "100").result("F", "12.34");
        if (c.stopLine == 0) {
            ASSERT_TRUE(report(b));
            EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
            EXPECT_EQ(isdin("LN"), QStringList{"Baker"});
            EXPECT_EQ(feedback.counts[1], 1);
            continue;
        }
        host.queueAnswer(ui::vbOK);
        host.queueAnswer(ui::vbOK);
        EXPECT_FALSE(report(b));
        ASSERT_EQ(messages().size(), 2);
        EXPECT_EQ(messages()[0], QStringLiteral("Processing error on Team/Coaches Records."));
        EXPECT_TRUE(messages()[1].contains(QStringLiteral("The error is on line: %1\r").arg(c.stopLine)));
        EXPECT_TRUE(shown.isEmpty());
    }
}

TEST_F(FileReportTest, AStopDuringTheWalkPrintsNothing)
{
    feedback.onProgress = [this](int percent) {
        if (percent > 0)
            feedback.cancel = true; // the dialog's Cancel, answered Yes
    };
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(report(resultsFile()));
    EXPECT_EQ(messages(), QStringList{"Import aborted by user.\r\n"});
    EXPECT_EQ(host.last().title, QStringLiteral("error"));
    EXPECT_EQ(status(), QStringLiteral(" Report Incomplete "));
    EXPECT_TRUE(shown.isEmpty());
    // The stop was that walk's own: the next one runs to its end.
    feedback.onProgress = nullptr;
    EXPECT_TRUE(report(resultsFile()));
}

TEST_F(FileReportTest, AnEngineFaultShowsTheProgramErrorAloneAndPrintsNothing)
{
    gRptDb.Execute(QStringLiteral("DROP TABLE RPTISDIN"));
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(report(resultsFile()));
    // No second, empty box after it.
    ASSERT_EQ(messages().size(), 1) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("Error Source: basImpCL.CV3Report"))) << messages()[0].toStdString();
    EXPECT_EQ(host.last().title, QStringLiteral("Program Error"));
    EXPECT_EQ(status(), QStringLiteral(" Report Incomplete "));
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(FileReportTest, TheTitlesFollowTheFileType)
{
    const std::pair<const char*, const char*> types[] = {{"01", "Meet Entries"},     {"03", "Rosters Only"},
                                                         {"04", "Exported Results"}, {"07", "Best Marks"},
                                                         {"08", "Records Transfer"}, {"09", "Exported Results"}};
    for (const auto& [type, title] : types) {
        gFileTypeCode = QLatin1String(type);
        gFileReportRelayTitle = QStringLiteral("left");
        SetFileReportTitles();
        EXPECT_EQ(gFileReportTitle, QStringLiteral("Export/Import File Report - ") + QLatin1String(title)) << type;
    }
    // Rosters and the types without relay titles leave the relay title as it was.
    EXPECT_EQ(gFileReportRelayTitle, QStringLiteral("left"));
    gFileTypeCode = QStringLiteral("07");
    SetFileReportTitles();
    EXPECT_EQ(gFileReportRelayTitle, QStringLiteral("Export/Import File Report - Relays"));
    // The athletes variant comes first even when by event is also asked.
    EXPECT_EQ(GetFileReportTemplates(true, true), QStringLiteral("AN1R"));
    EXPECT_TRUE(gFileReportTemplate.endsWith(QStringLiteral("/Reports/TFSDIFAthletes.rpt")));
}

// --- Each template, rendered and read back ---------------------------------------------------------

TEST_F(FileReportTest, EveryTemplatePrintsTheFileAsPdfText)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    withPdf = true;
    for (int variant : {0, 1, 2}) {
        shown.clear();
        ASSERT_TRUE(report(resultsFile(), variant));
        ASSERT_FALSE(shown.isEmpty());
        const QString& ind = shown[0].pdf;
        SCOPED_TRACE(shown[0].templateName.toStdString() + "\n" + ind.toStdString());
        if (variant == 0)
            ExpectInOrder(ind, {"Export/Import File Report - Kestrun to Kestrun Results", "county.tcl", "Open 100m Dash",
                                "Baker, Tom J", "ABC", "County Open", "12.34", "Carter, Sam", "12.60", "12.50"});
        else if (variant == 1)
            ExpectInOrder(ind, {"Export/Import File Report", "Baker, Tom J", "Abbey Club", "Open 100m Dash", "12.34",
                                "Carter, Sam", "Open 100m Dash", "12.60", "12.50"});
        else
            ExpectInOrder(ind, {"Export/Import File Report", "Abbey Club", "Baker, Tom J", "03/15/2008", "Carter, Sam"});
        if (variant == 2)
            continue;
        ASSERT_EQ(shown.size(), 2);
        SCOPED_TRACE(shown[1].pdf.toStdString());
        if (variant == 0)
            ExpectInOrder(shown[1].pdf, {"Open 400m Dash", "ABC A", "48.20", "1) Baker J. Tom", "2) Carter Sam"});
        else
            ExpectInOrder(shown[1].pdf, {"ABC A", "Open 400m Dash", "48.20", "1) Baker J. Tom", "2) Carter Sam"});
    }
}

// --- The exception report of an import -------------------------------------------------------------

TEST_F(FileReportTest, TheImportOffersTheResultsItKeptOutAsTheExceptionReport)
{
    ImportFileBuilder b = resultsFile("05");
    const QString path = homeFile(QStringLiteral("county.tcl"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b.data());
    }
    const auto importOnce = [&](bool addNew, bool relays, bool viewReport) {
        host.queueFile(path);
        if (viewReport) {
            host.queueAnswer(ui::vbOK); // what was kept out, and why
            host.queueAnswer(ui::vbYes);
        }
        frmImpCL form;
        host.queueModal(form.objectName(), [&](QDialog& d) {
            auto& f = dynamic_cast<frmImpCL&>(d);
            f.optInOut[0]->setChecked(true);
            if (addNew) {
                EXPECT_TRUE(click(f, QStringLiteral("SSChkImport"), 1));
            }
            if (relays) {
                EXPECT_TRUE(click(f, QStringLiteral("SSChkImport"), 2));
            }
            EXPECT_TRUE(click(f, QStringLiteral("cmdImp"), 0));
            EXPECT_TRUE(click(f, QStringLiteral("cmdImp"), 1));
        });
        ui::ShowModal(form);
    };
    importOnce(true, true, false);
    EXPECT_TRUE(shown.isEmpty());
    host.clear();
    // Again without overlay and without relays: both results are kept, the relay is not imported.
    importOnce(false, false, true);
    ASSERT_EQ(shown.size(), 2) << messages().join(" | ").toStdString();
    // The end of the run says what it kept out and why before it offers the report.
    EXPECT_EQ(
        messages().value(0),
        QStringLiteral("Results not imported: 3\rAlready in the database, kept as they were: 2 (\"Overlay duplicate results\" "
                       "is not ticked)\rRelay results: 1 (\"Import Relays\" is not ticked)"));
    EXPECT_EQ(messages().value(1), QStringLiteral("Not all data was imported.  Do you want to view the exception report?"));
    EXPECT_EQ(shown[0].templateName, QStringLiteral("TFSDIFIndbyEvent.rpt"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Export/Import File Report - Dorvale to Kestrun Results"));
    EXPECT_EQ(isdin("REASON"), (QStringList{"1", "1"}));
    EXPECT_EQ(rsdin("REASON"), QStringList{"P"});
    EXPECT_TRUE(shown[0].texts.contains(QStringLiteral("Result already on file; overlay was off")))
        << shown[0].texts.join('|').toStdString();
    EXPECT_TRUE(shown[1].texts.contains(QStringLiteral("(Relay not imported; relay import was off)")))
        << shown[1].texts.join('|').toStdString();

    // Into a database without the file's teams, with the dialog's boxes as it opens: every result
    // is of an athlete who is not there.
    host.clear();
    gDb.Execute(QStringLiteral("DELETE FROM RESULT"));
    gDb.Execute(QStringLiteral("DELETE FROM ATHLETE"));
    gDb.Execute(QStringLiteral("DELETE FROM TEAM"));
    importOnce(false, false, true);
    EXPECT_EQ(messages().value(0),
              QStringLiteral("Results not imported: 3\rOf athletes or teams not in the database: 2 (\"Add New Teams/Athletes\" "
                             "is not ticked)\rRelay results: 1 (\"Import Relays\" is not ticked)"))
        << messages().join(" | ").toStdString();
    EXPECT_EQ(isdin("REASON"), (QStringList{"4", "4"}));

    // A file without a relay: what it keeps out is the individual report alone.
    ImportFileBuilder individual("05");
    individual.meet("County Open").team("ABC", "Abbey Club").athlete("M", "Baker", "Tom", "J", "101").event("A", "100");
    individual.result("F", "12.34");
    WriteTestFile(path, individual.data());
    host.clear();
    importOnce(true, false, false);
    shown.clear();
    importOnce(false, false, true);
    EXPECT_EQ(messages().value(0), QStringLiteral("Results not imported: 1\rAlready in the database, kept as they were: 1 "
                                                  "(\"Overlay duplicate results\" is not ticked)"))
        << messages().join(" | ").toStdString();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].templateName, QStringLiteral("TFSDIFIndbyEvent.rpt"));

    // Every individual result taken and the relay kept out: the relay report alone.
    WriteTestFile(path, b.data());
    gDb.Execute(QStringLiteral("DELETE FROM RESULT"));
    host.clear();
    shown.clear();
    importOnce(true, false, true);
    EXPECT_EQ(messages().value(0), QStringLiteral("Results not imported: 1\rRelay results: 1 (\"Import Relays\" is not ticked)"))
        << messages().join(" | ").toStdString();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].templateName, QStringLiteral("TFSDIFRelaybyEvent.rpt"));
}

// The One Team box takes a team code of up to five characters (the fifth from column 112 of the
// team line), in capitals once the coach leaves it; the import then stores that team alone, not
// the team whose code is its first four, and keeps the other team's result out, saying why.
TEST_F(FileReportTest, TheOneTeamBoxTakesAFiveCharacterCodeAndImportsThatTeamAlone)
{
    ImportFileBuilder b;
    b.meet("County Open")
        .add(MakeLine("B2", {{59, 59, "O"}}))
        .team("ABCD", "Abcd Club")
        .athlete("M", "Baker", "Tom", "", "101")
        .event("A", "100")
        .result("F", "12.34")
        .add(MakeLine("C1", {{3, 6, "ABCD"}, {7, 31, "Abcde Club"}, {112, 112, "E"}}))
        .athlete("M", "Carter", "Sam", "", "102")
        .event("A", "100")
        .result("F", "12.50");
    const QString path = homeFile(QStringLiteral("county.tcl"));
    WriteTestFile(path, b.data());
    const struct {
        const char* typed;
        const char* shown;
        const char* stored;
        const char* keptOut;
    } cases[] = {{"abcde", "ABCDE", "ABCDE|Carter|1250", "ABCD|Baker|4"},
                 {"abcdef", "ABCDE", "ABCDE|Carter|1250", "ABCD|Baker|4"},
                 {"abcd", "ABCD", "ABCD|Baker|1234", "ABCDE|Carter|4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        host.clear();
        for (const char* table : {"RESULT", "ATHLETE", "TEAM", "MEET"})
            gDb.Execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        host.queueFile(path);
        host.queueAnswer(ui::vbOK); // what was kept out, and why
        host.queueAnswer(ui::vbNo);
        frmImpCL form;
        QString shown;
        host.queueModal(form.objectName(), [&](QDialog& d) {
            auto& f = dynamic_cast<frmImpCL&>(d);
            EXPECT_TRUE(click(f, QStringLiteral("SSChkImport"), 1));
            EXPECT_TRUE(typeInto(f, QStringLiteral("txtTeam"), QLatin1String(c.typed)));
            shown = f.txtTeam->text();
            EXPECT_TRUE(click(f, QStringLiteral("cmdImp"), 0));
            EXPECT_TRUE(click(f, QStringLiteral("cmdImp"), 1));
        });
        ui::ShowModal(form);
        EXPECT_EQ(shown, QLatin1String(c.shown));
        EXPECT_EQ(QueryRows(QStringLiteral("SELECT TCode, Last, SCORE FROM (RESULT INNER JOIN ATHLETE ON RESULT.ATHLETE = "
                                           "ATHLETE.Athlete) INNER JOIN TEAM ON ATHLETE.Team = TEAM.Team")),
                  QStringList{QLatin1String(c.stored)})
            << messages().join(QStringLiteral(" | ")).toStdString();
        // Said as the box's doing, not as "Add New Teams/Athletes" (ticked here).
        EXPECT_EQ(messages().value(0), QStringLiteral("Results not imported: 1\rOf teams the \"One Team:\" box leaves out: 1"));
        const QStringList keptOut = isdin("TEAMCODE") + isdin("LN") + isdin("REASON");
        EXPECT_EQ(keptOut.join(QLatin1Char('|')), QLatin1String(c.keptOut)) << "the other team's result, kept out";
    }
}

TEST_F(FileReportTest, TheCloseBoxDuringTheReportAsksThenStopsItAndPrintsNothing)
{
    const QString path = homeFile(QStringLiteral("county.tcl"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(resultsFile().data());
    }
    host.queueFile(path);
    host.queueAnswer(ui::vbYes); // stop the report
    host.queueAnswer(ui::vbOK);  // its word that it stopped
    host.queueAnswer(ui::vbOK);  // and the dialog's that there is no report
    frmImpCL form;
    form.setProperty("forReports", true);
    bool closed = false;
    QString statusAfter;
    QObject::connect(form.SSPProgress, &ui::Panel3D::floodChanged, &form, [&](int percent) {
        if (percent > 0 && !closed) {
            closed = true;
            form.close(); // the window's close box
            EXPECT_TRUE(form.isVisible());
        }
    });
    host.queueModal(form.objectName(), [&](QDialog& d) {
        auto& f = dynamic_cast<frmImpCL&>(d);
        EXPECT_TRUE(f.SSFSDIF->isVisible());
        EXPECT_TRUE(click(f, QStringLiteral("cmdImp"), 0));
        statusAfter = f.StatusBarImport->panelText(0);
        EXPECT_TRUE(f.close());
    });
    ui::ShowModal(form);
    EXPECT_TRUE(closed);
    ASSERT_EQ(messages().size(), 3);
    EXPECT_EQ(messages()[0], QStringLiteral("Do you want to stop importing this file?"));
    EXPECT_EQ(messages()[1], QStringLiteral("Import aborted by user.\r\n"));
    EXPECT_TRUE(messages()[2].contains(QStringLiteral("Error creating report."))); // the program's error box
    EXPECT_EQ(statusAfter, QStringLiteral(" Report Incomplete "));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(form.isVisible());
}

// --- From the Reports menu ----------------------------------------------------------------------

class FileReportMenuTest : public MainWindowTest {};

TEST_F(FileReportMenuTest, ReportsPrintsTheFileReportInEachVariant)
{
    startWith(makeTeam());
    ASSERT_TRUE(gRptDb.IsOpen()) << messages().join(" | ").toStdString();
    BuildEventNames();
    const QString path = homeFile(QStringLiteral("county.tcl"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ImportFileBuilder b;
        // clang-format off
        b.meet("County Open").team("ABC", "Abbey Club").athlete("M", "Baker", "Tom", "", "101").event("A", "100")
            .result("F", "12.34").relay("ABC", "A").relayResult("F", "48.20").runners({{"101", "Baker", "F", "1"}});
        // clang-format on
        f.write(b.data());
    }
    QAction* open = action(QStringLiteral("mnuReport(4)"));
    ASSERT_TRUE(open);
    ASSERT_TRUE(open->isEnabled());
    const struct {
        int variant;
        QStringList templates;
    } cases[] = {
        {-1, {"TFSDIFIndbyEvent.rpt", "TFSDIFRelaybyEvent.rpt"}}, // as the window opens: by event
        {0, {"TFSDIFIndbyEvent.rpt", "TFSDIFRelaybyEvent.rpt"}},
        {1, {"TFSDIFIndbyName.rpt", "TFSDIFRelaybyName.rpt"}},
        {2, {"TFSDIFAthletes.rpt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        host.clear();
        host.queueFile(path);
        QStringList previews;
        QStringList names;
        QString statusAfter;
        host.queueModal(QStringLiteral("frmImpCL"), [&](QDialog& d) {
            auto& form = dynamic_cast<frmImpCL&>(d);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Export/Import File Reports"));
            if (c.variant >= 0) {
                EXPECT_TRUE(click(form, QStringLiteral("SSOSDIF"), c.variant));
            }
            for (int k = 0; k < int(c.templates.size()); ++k)
                host.queueModal([&](QDialog& preview) {
                    EXPECT_TRUE(dynamic_cast<frmPrint*>(&preview));
                    names << QFileInfo(gRptReport->path()).fileName();
                    previews << ReportTexts(*gRptReport).join('|');
                    preview.close();
                });
            EXPECT_TRUE(click(form, QStringLiteral("cmdImp"), 0));
            statusAfter = form.StatusBarImport->panelText(0);
            EXPECT_TRUE(click(form, QStringLiteral("cmdImp"), 1));
        });
        open->trigger();
        EXPECT_EQ(names, c.templates);
        EXPECT_EQ(statusAfter, QStringLiteral(" Report Successful "));
        ASSERT_FALSE(previews.isEmpty());
        EXPECT_TRUE(previews[0].contains(QStringLiteral("Baker, Tom"))) << previews[0].toStdString();
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    }
}

} // namespace
} // namespace ks::test
