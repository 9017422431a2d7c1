// Every athlete report template printed from the rows its loader writes, exported to PDF and read
// back as text: each reads as the report it names.
#include "AthleteReportsFixture.h"

#include "platform/report/Printing.h"
#include "platform/sys/ProgramFolder.h"
#include "reports/AthleteReportLoader.h"
#include "reports/BlankAthleteForms.h"
#include "reports/CustomLayoutReport.h"
#include "reports/RecruitingReport.h"
#include "reportkit/ReportHeader.h"

#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>

using namespace ks;
using ks::test::AthleteReportsTest;
using ks::test::EnglishAfterwards;

namespace {

// Drives each template along the path the program uses: a loader fills the report rows, run writes
// the header and prints, and pdfText or the page model reads back what came out. The steps share
// the report database and gRptReport, which holds only the last report, so the order must be fill,
// run, read. A new load replaces the rows of the one before.
class AthleteReportTemplatesTest : public AthleteReportsTest {
protected:
    void SetUp() override
    {
        AthleteReportsTest::SetUp();
        // The preview callback does nothing here, so a report runs without opening a window.
        gShell.showReportPreview = [](bool) {};
        // A fixed Letter answer keeps the page size from depending on the printer of the machine
        // the tests run on.
        SetPrinterPaperProbe([] { return QPageSize(QPageSize::Letter); });
    }
    void TearDown() override
    {
        // The probe is global and outlives the test, so it is emptied before the base class tears
        // down.
        SetPrinterPaperProbe({});
        AthleteReportsTest::TearDown();
    }
    void run(const char* file, const QString& title, const QString& optionCode, const QString& misc = QString())
    {
        // The header goes in before the report runs. A test that edits the header row afterwards
        // must call RunReport itself, as another run would write the header anew.
        WriteReportHeader(title, optionCode, QStringLiteral("Red Wings [RED]"), QString(), misc, QString());
        RunReport(sys::ProgramFolder() + QStringLiteral("/Reports/") + QLatin1String(file), {.title = title});
    }
    // The text pdftotext reads from the last report's PDF.
    QString pdfText(const char* file)
    {
        // The argument only names the PDF and the failure messages; the content is whatever report
        // ran last.
        const QString pdf = homeFile(QString::fromLatin1(file) + QStringLiteral(".pdf"));
        // ASSERT cannot be used in a function that returns a value, so a missing report is
        // recorded as a failure and the text comes back empty.
        EXPECT_TRUE(gRptReport) << file;
        if (!gRptReport)
            return {};
        EXPECT_TRUE(report::ExportPdf(gRptReport->pages(), pdf, gRptReport->title())) << file;
        QProcess p;
        // The -layout switch keeps columns at their places on the line, and the final dash sends
        // the text to standard output instead of a file.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(20000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    bool load(AthleteLoadOptions o)
    {
        // Replaces any order the caller set, so rows come by name. The tables below ignore the
        // result of load: a load that finds nobody shows up as missing pieces.
        o.orderClause = QStringLiteral(" Order by Last,First,Initial");
        return GetAthletesForReports(ReportFilterValues{}, o);
    }
};

TEST_F(AthleteReportTemplatesTest, EveryTemplateReadsAsItsReport)
{
    // Skipping returns from the test at once, so a machine without the tool reports a skip and not
    // a row of failures.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    const AthleteLoadOptions details{.withDetails = true, .useAgeRange = true};
    const AthleteLoadOptions medical{.withDetails = true, .withMedical = true};
    const AthleteLoadOptions custom{.withDetails = true, .withCustom = true};
    const AthleteLoadOptions phones{.withDetails = true, .usePhonePrompts = true};
    // With forMailing, Clark's label goes to 1 Bay Ln in Lewes; without it, 3 O'Neil Way in Dover
    // is the first address.
    const AthleteLoadOptions mailing{.withDetails = true, .forMailing = true};
    const struct {
        const char* file;
        const char* title;
        const char* code;
        // Kept as a function and called just before its own report, because all the loads write to
        // the same tables. The lambdas capture the option sets by reference, so those must stay in
        // scope until the loop ends.
        std::function<void()> fill;
        std::vector<const char*> pieces;
    } cases[] = {
        // clang-format off
        {"TFAthRoster.rpt", "Athlete Roster", "NSR", [&] { load(details); },
         {"Athlete Roster", "Adams, Amy", "RED", "A-1", "B-1", "Clark, Cara", "BLU"}},
        {"TFAttendancePort.rpt", "Athlete Attendance List", "NS2", [&] { load(details); },
         {"Athlete Attendance List", "Adams, Amy", "555-0101", "Evans, Eve"}},
        {"TFAttendanceLand.rpt", "Athlete Attendance List", "NS", [&] { LoadBlankForm(); },
         {"Athlete Attendance List", "Name"}},
        {"TFAttendanceMonth.rpt", "Athlete Attendance List for March 2005", "NS331", [&] { load(details); },
         {"March 2005", "T W T F S S M", "29", "30", "31", "Baker, Ben"}},
        {"TFAthEmailList.rpt", "Athlete Email List", "NS", [&] { load(details); },
         {"Athlete Email List", "Adams, Amy", "amy@example.org", "ben@example.org"}},
        {"TFAthContact.rpt", "Athlete Contact List", "NS", [&] { load(phones); },
         {"Athlete Contact List", "The Adams Family", "12 Oak St", "IL 62701", "Home: 555-0101"}},
        {"TFAthPhoneList.rpt", "Athlete Phone List", "NS", [&] { load(phones); },
         {"Athlete Phone List", "Home", "Work", "Cell", "Adams, Amy", "555-0101"}},
        {"TFAthMedical.rpt", "Athlete Medical Report", "NS", [&] { load(medical); },
         {"Athlete Medical Report", "Adams, Amy", "Asthma", "Inhaler"}},
        {"TFAthCustom.rpt", "Athlete Custom Information", "NS", [&] { load(custom); },
         {"Athlete Custom Information", "Adams, Amy", "Shirt: M", "Bus: Yes"}},
        {"TFAthMailingInfo.rpt", "Athlete Mailing List", "NS", [&] { load(details); },
         {"Athlete Mailing List", "3 O'Neil Way", "Dover, DE 19901", "Aunt May", "1 Bay Ln"}},
        {"TFAthMailing1Across.rpt", "Mailing Labels", "NS", [&] { load(mailing); },
         {"The Adams Family", "12 Oak St", "IL 62701", "Aunt May", "Lewes, DE 19958"}},
        {"TFAthMailing2Across.rpt", "Mailing Labels", "NS", [&] { load(mailing); },
         // clang-format on
         {"The Adams Family", "12 Oak St", "Aunt May", "1 Bay Ln", "Lewes, DE 19958"}},
        {"TFAthMailing3Across.rpt", "Mailing Labels", "NS", [&] { load(mailing); }, {"The Adams Family", "Aunt May"}},
        {"TFAthMailingA4.rpt", "Mailing Labels", "NS", [&] { load(mailing); }, {"The Adams Family", "Aunt May"}},
        {"TFAthMailingA4Aus.rpt", "Mailing Labels", "NS", [&] { load(mailing); }, {"The Adams Family", "Aunt May"}},
        // clang-format off
        {"TFAthleteInfo.rpt", "Athlete Registration Form", "NS", [&] { load(medical); },
         {"O'Hara Track Club", "Athlete Registration Form", "Adams, Amy", "12 Oak St", "Asthma", "A-1"}},
        {"TFAthRecruiting.rpt", "Athlete Recruiting", "NS",
         // clang-format on
         [&] { GetRecruitingAthletes(ReportFilterValues{}, " Order by Last", false); },
         {"Athlete Recruiting", "Adams, Amy", "Red Wings [RED]", "North High", "6 ft 1 in", "Clark, Cara", "South High"}},
    };
    for (const auto& c : cases) {
        c.fill();
        run(c.file, QString::fromLatin1(c.title), QString::fromLatin1(c.code), QStringLiteral("O'Hara Track Club"));
        // Columns of one line come out side by side: each piece is looked for anywhere, in
        // the text with its runs of spaces made one.
        const QString text = pdfText(c.file).simplified();
        for (const char* piece : c.pieces)
            EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << c.file << ": " << piece << "\n" << text.toStdString();
        // A report may print and still have raised a message box; any text collected there fails
        // the case.
        EXPECT_TRUE(messages().isEmpty()) << c.file << ": " << messages().join(" | ").toStdString();
    }
}

// The words the templates join to the data print in the program's language: the roster's count,
// the monthly sheet's day letters (March 2005 begins on a Tuesday), the recruiting sheet's height,
// weight and class rank.
TEST_F(AthleteReportTemplatesTest, JoinedWordsPrintInTheProgramsLanguage)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    // There is no WHERE, so all recruiting rows get the same weight and rank, and the expected
    // pieces do not depend on which athlete prints them.
    gDb.Execute(QStringLiteral("UPDATE ATHRECR SET Weight=150, HS_Rank=12, HS_Num=300"));
    const struct {
        int language;
        const char* athletes;
        // Seven letters starting from Tuesday: English T W T F S S M, Spanish M X J V S D L, with
        // X for miércoles.
        const char* days;
        std::vector<const char*> recruiting;
    } cases[] = {
        {ml::LangEnglish, "Athletes: 5", "T W T F S S M", {"6 ft 1 in", "150 pounds", "12 of 300"}},
        {ml::LangGerman, "Athleten: 5", "D M D F S S M", {"6 Fuß 1 Zoll", "150 Pfund", "12 von 300"}},
        {ml::LangSpanish, "Atletas: 5", "M X J V S D L", {"6 pies 1 pulg.", "150 libras", "12 de 300"}},
        {ml::LangFrenchCanadian, "Athlètes : 5", "M M J V S D L", {"6 pi 1 po", "150 livres", "12 sur 300"}},
    };
    const EnglishAfterwards englishAfter;
    const AthleteLoadOptions details{.withDetails = true, .useAgeRange = true};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The switch comes before the load and the print, so both work in the language under test.
        // The titles passed to run stay English; only the joined words are compared.
        SwitchLanguage(c.language, LanguageName(c.language));
        const auto expectPieces = [this](const char* file, const std::vector<const char*>& pieces) {
            const QString text = pdfText(file).simplified();
            for (const char* piece : pieces)
                EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << file << ": " << piece << "\n" << text.toStdString();
        };
        // One load serves both the roster and the monthly sheet, since run leaves the athlete rows
        // alone. The recruiting sheet needs its own loader.
        load(details);
        run("TFAthRoster.rpt", QStringLiteral("Athlete Roster"), QStringLiteral("NSR"));
        expectPieces("TFAthRoster.rpt", {c.athletes});
        run("TFAttendanceMonth.rpt", QStringLiteral("Athlete Attendance List for March 2005"), QStringLiteral("NS331"));
        expectPieces("TFAttendanceMonth.rpt", {c.days});
        GetRecruitingAthletes(ReportFilterValues{}, " Order by Last", false);
        run("TFAthRecruiting.rpt", QStringLiteral("Athlete Recruiting"), QStringLiteral("NS"));
        expectPieces("TFAthRecruiting.rpt", c.recruiting);
    }
}

TEST_F(AthleteReportTemplatesTest, SignatureRuleOnlyWithTheSignatureLines)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    LoadBlankAthleteInfoForm();
    run("TFAthleteInfo.rpt", "Athlete Registration Form", "NS");
    gRptDb.Execute("UPDATE RPTWINKS SET HEADER1='', HEADER2=''");
    // Calls RunReport directly, so the header lines just blanked are still blank when the template
    // reads them.
    RunReport(sys::ProgramFolder() + "/Reports/TFAthleteInfo.rpt");
    EXPECT_FALSE(pdfText("unsigned").contains("Parent/guardian signature"));
    // One filled line is enough to bring the signature rule out; the second stays empty.
    gRptDb.Execute("UPDATE RPTWINKS SET HEADER1='I agree', HEADER2=''");
    RunReport(sys::ProgramFolder() + "/Reports/TFAthleteInfo.rpt");
    const QString signed_ = pdfText("signed");
    EXPECT_TRUE(signed_.contains("I agree"));
    EXPECT_TRUE(signed_.contains("Parent/guardian signature"));
}

TEST_F(AthleteReportTemplatesTest, CustomLayoutsInFixedPitch)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    CustomLayout layout;
    // AGE is set to the right of its 4 columns: 16 then stands one space before RED, as the
    // pattern below requires. Set to the left, it would be followed by three.
    layout.lines[0] = {{"NAME", 20}, {"AGE", 4, true}, {"TEAM", 5}};
    layout.headings = {{"Athlete"}, {"Age"}, {"Team"}};
    layout.lines[1] = {{"ADDR", 30}};
    layout.hasLine2 = true;
    for (bool portrait : {true, false}) {
        // The left join keeps Dunn, who has no ATHINFO row, with an empty address.
        db::Recordset rs = gDb.OpenRecordset(
            "select * from athlete left join athinfo on athlete.athlete=athinfo.athlete order by last", db::dbOpenSnapshot);
        CustomLayoutReport(layout, rs, portrait, "Our Layout");
        rs.Close();
        // The text is not simplified here, because the line breaks are counted below.
        const QString text = pdfText(portrait ? "portrait" : "landscape");
        EXPECT_TRUE(text.contains("Our Layout")) << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression("Athlete +Age Team"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression("Adams, Amy +16 RED"))) << text.toStdString();
        EXPECT_TRUE(text.contains("12 Oak St")) << text.toStdString();
        // Dunn has no address: his second line is left out, so Evans follows at once.
        const qsizetype dunn = text.indexOf("Dunn, Dan");
        const qsizetype evans = text.indexOf("Evans, Eve");
        ASSERT_GT(dunn, 0);
        // The one line break is the end of Dunn's own line; a blank second line would make it two.
        EXPECT_EQ(text.mid(dunn, evans - dunn).count(QLatin1Char('\n')), 1) << text.toStdString();
    }
}

TEST_F(AthleteReportTemplatesTest, ThirtyLabelsToALetterPageAndA4KeepsItsPaper)
{
    // One label more than a page of 30 holds, to force a second page. The number is padded to two
    // digits, so name order is also number order.
    for (int i = 0; i < 31; ++i) {
        const qint32 a =
            athlete(QStringLiteral("Label%1").arg(i, 2, 10, QLatin1Char('0')), "Lee", "F", green, QDate(2010, 5, 5), "");
        info(a, {{"Addr", db::Variant(QStringLiteral("%1 Pine St").arg(i + 1))}, {"City", "Ely"}, {"State", "NV"}});
    }
    // The fixture's five athletes sort before Label00 and would take places on the first page,
    // leaving fewer than 30 Pine St labels there.
    gDb.Execute("DELETE * FROM ATHINFO WHERE Athlete IN (?, ?, ?, ?, ?)", 0,
                {db::Variant(adams), db::Variant(baker), db::Variant(clark), db::Variant(dunn), db::Variant(evans)});
    gDb.Execute("DELETE * FROM ATHLETE WHERE Athlete IN (?, ?, ?, ?, ?)", 0,
                {db::Variant(adams), db::Variant(baker), db::Variant(clark), db::Variant(dunn), db::Variant(evans)});
    ASSERT_TRUE(load({.withDetails = true, .forMailing = true}));
    run("TFAthMailing3Across.rpt", "Mailing Labels", "NS");
    ASSERT_TRUE(gRptReport);
    // This reference belongs to the current report, so it is not used after the next run; the A4
    // checks go through gRptReport again.
    const report::PageModel& m = gRptReport->pages();
    ASSERT_EQ(m.pageCount(), 2);
    EXPECT_EQ(m.texts(0).filter("Pine St").size(), 30);
    EXPECT_EQ(m.texts(1).filter("Pine St").size(), 1);
    // Letter is 8.5 inches wide, and 8.5 × 72 = 612 points.
    EXPECT_NEAR(m.paperPoints().width(), 612, 1);

    run("TFAthMailingA4.rpt", "Mailing Labels", "NS");
    // A4 is 210 by 297 mm, about 595.3 by 841.9 points, hence the tolerance of 1. The probe still
    // answers Letter, so the size comes from the template.
    EXPECT_NEAR(gRptReport->pages().paperPoints().width(), 595, 1);
    EXPECT_NEAR(gRptReport->pages().paperPoints().height(), 842, 1);
    // Sixteen labels fill this page, so the other 15 of the 31 come later.
    EXPECT_EQ(gRptReport->pages().texts(0).filter("Pine St").size(), 16);
    run("TFAthMailingA4Aus.rpt", "Mailing Labels", "NS");
    // This sheet has room for at least 31 labels, so all of them stand on the first page.
    EXPECT_EQ(gRptReport->pages().texts(0).filter("Pine St").size(), 31);
}

} // namespace
