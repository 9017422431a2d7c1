// The report runner over the report database: a missing template, the paper rule, the entry
// grouping, the sort modes, a new page per group, age group then gender, a template that lacks
// what the options need, and the report database open for shared use after every run.
#include "ReportsFixture.h"

#include "base/ShellLink.h"
#include "platform/db/FileLock.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "reportkit/ReportRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace ks;
using ks::test::ReportsTest;

namespace {

class ReportRunnerTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        gShell.showReportPreview = [this](bool forEntry) {
            ++shown;
            previewForEntry = forEntry;
            // What the preview shows: the rows as the loaders left them.
            pages = gRptReport->pages().pageCount();
            details = 0;
            for (const auto& page : gRptReport->pages().pages)
                for (const auto& band : page.bands)
                    details += band.kind == report::BandKind::Details;
        };
        SetPrinterPaperProbe([] { return QPageSize(QPageSize::Letter); });
        const char* rows[][7] = {{"Adams", "Ann", "100m Dash", "1", "F", "12.90", "1290"},
                                 {"Brown", "Ben", "100m Dash", "1", "M", "12.10", "1210"},
                                 {"Evans", "Eve", "Long Jump", "11", "F", "4.50m", "-450"},
                                 {"Fox", "Finn", "Long Jump", "11", "M", "5.60m", "-560"}};
        int split = 0;
        for (const auto& r : rows) {
            gRptDb.Execute(
                "INSERT INTO RMEETI (LAST, FIRST, EVENT, INTEVENT, SEX, SCORE, CONVT, POINTS, SPLIT) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                0, db::Params{r[0], r[1], r[2], QString(r[3]).toInt(), r[4], r[5], QString(r[6]).toInt(), 4 - split, split + 1});
            ++split;
        }
    }
    void TearDown() override
    {
        gShell.showReportPreview = nullptr;
        SetPrinterPaperProbe({});
        gRptReport.reset();
        ReportsTest::TearDown();
    }

    // A test template copied into the program's Reports folder as NAME, changed by EDIT.
    QString place(const QString& fixture, const QString& name, const std::function<void(QJsonObject&)>& edit = {})
    {
        QJsonObject o = QJsonDocument::fromJson(readFile(dataFile(QStringLiteral("reports/") + fixture))).object();
        if (edit)
            edit(o);
        const QString path = homeFile(QStringLiteral("Reports/") + name);
        writeFile(path, QJsonDocument(o).toJson());
        return path;
    }
    void run(const QString& path, const QString& sortMode = QString(), bool onePerPage = false, bool forEntry = false,
             int entrySort = 0, bool mfSort = false)
    {
        RunReport(path, {.sortMode = sortMode,
                         .title = QStringLiteral("Title"),
                         .onePerPage = onePerPage,
                         .forEntry = forEntry,
                         .entrySort = entrySort,
                         .mfSort = mfSort});
    }
    const report::GroupSpec& area(const char* name) { return *gRptReport->definition().group(QLatin1String(name)); }
    QString groupedBy(const char* name) { return area(name).by.describe(); }
    // After every run but one whose template is missing: a shared connection to the file.
    void expectSharedDatabase()
    {
        ASSERT_TRUE(gRptDb.IsOpen());
        EXPECT_FALSE(gRptDb.IsExclusive());
        EXPECT_EQ(gRptDb.Name(), gRptPath);
    }

    int shown = 0;
    bool previewForEntry = false;
    int pages = 0;
    int details = 0;
};

TEST_F(ReportRunnerTest, MissingTemplateIsNamedAndNothingElseHappens)
{
    const QString path = homeFile("Reports/TFNothing.rpt");
    host.queueAnswer(ui::vbOK);
    run(path);
    EXPECT_EQ(messages(), QStringList{"Report File: " + path + " not found."});
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(gRptDb.IsExclusive()); // still the start-up connection
}

TEST_F(ReportRunnerTest, PreviewShowsEveryRowWrittenAndTheDatabaseIsSharedAfterwards)
{
    // Found whatever the case of its name, "\" taken as "/".
    place("PlainList.rpt", "PlainList.rpt");
    ASSERT_TRUE(gRptDb.IsExclusive()); // the start-up's
    gRptDb.ExecuteNativeUnchecked("CREATE TEMP TABLE startup (x)");
    run(home() + "\\REPORTS\\plainlist.RPT");
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(previewForEntry);
    EXPECT_EQ(details, 4);
    EXPECT_TRUE(messages().isEmpty());
    expectSharedDatabase();
    // Another program may open it now, and the start-up's connection goes on: opened anew, the
    // file just written would be read whole for its check before the preview.
    EXPECT_NO_THROW(db::FileLock::acquireDetached(gRptPath, false));
    EXPECT_NO_THROW(gRptDb.ExecuteNativeUnchecked("INSERT INTO startup VALUES (1)"));
    // The next report reads the rows written since.
    gRptDb.Execute("INSERT INTO RMEETI (LAST, SPLIT) VALUES ('Green', 9)");
    run(homeFile("Reports/PlainList.rpt"));
    EXPECT_EQ(details, 5);
    expectSharedDatabase();
}

TEST_F(ReportRunnerTest, PaperIsThePrintersUnlessTheNameHoldsA4)
{
    const auto a4 = [](QJsonObject& o) {
        QJsonObject page = o["page"].toObject();
        page["paper"] = "A4";
        o["page"] = page;
    };
    const struct {
        const char* name;
        bool printer;
        QPageSize::PageSizeId paper;
    } cases[] = {{"ResultsPlain.rpt", true, QPageSize::Letter},
                 {"ResultsA4.rpt", true, QPageSize::A4},
                 {"Resultsa4.rpt", true, QPageSize::Letter},
                 {"ResultsPlain.rpt", false, QPageSize::A4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = place("PlainList.rpt", QLatin1String(c.name), a4);
        SetPrinterPaperProbe([&c] { return c.printer ? QPageSize(QPageSize::Letter) : QPageSize(); });
        run(path);
        EXPECT_EQ(gRptReport->paperSize().id(), c.paper);
        EXPECT_EQ(gRptReport->keepsOwnPaper(), QString(c.name).contains("A4"));
    }
    EXPECT_EQ(shown, 4);
}

TEST_F(ReportRunnerTest, EntryGroupingAndNewPagePerGroup)
{
    const QString path = place("MeetByEvent.rpt", "MeetByEvent.rpt");
    const struct {
        bool forEntry;
        int entrySort;
        bool onePerPage;
        const char* gh1;
        const char* gh2;
        const char* newPageArea;
    } cases[] = {
        {true, 2, false, "{@event}", "{@convt}", ""},          {false, 2, false, "RMEETI.EVENT", "RMEETI.SEX", ""},
        {true, 0, false, "RMEETI.EVENT", "{@namesort}", ""},   {true, 1, false, "RMEETI.EVENT", "RMEETI.SEX", ""},
        {true, 3, true, "RMEETI.EVENT", "{@namesort}", "GH2"}, {true, 2, true, "{@event}", "{@convt}", "GH1"},
        {false, 3, true, "RMEETI.EVENT", "RMEETI.SEX", "GH1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forEntry << " " << c.entrySort << " " << c.onePerPage);
        run(path, QString(), c.onePerPage, c.forEntry, c.entrySort);
        EXPECT_EQ(groupedBy("GH1"), QLatin1String(c.gh1));
        EXPECT_EQ(groupedBy("GH2"), QLatin1String(c.gh2));
        EXPECT_EQ(area("GH1").newPage.constant, qstrcmp(c.newPageArea, "GH1") == 0);
        EXPECT_EQ(area("GH2").newPage.constant, qstrcmp(c.newPageArea, "GH2") == 0);
        EXPECT_EQ(previewForEntry, c.forEntry);
    }
    EXPECT_EQ(shown, 7);
    EXPECT_TRUE(messages().isEmpty());
    // One event per page: the two events on two pages.
    run(path, QString(), true);
    EXPECT_EQ(pages, 2);
}

TEST_F(ReportRunnerTest, SortModes)
{
    const QString path = place("MeetByEvent.rpt", "MeetByEvent.rpt");
    run(path, "Points");
    EXPECT_EQ(groupedBy("GH2"), "{@pointtotal}");
    EXPECT_EQ(area("GH2").order, report::SortOrder::Descending);
    run(path, "Name");
    EXPECT_EQ(groupedBy("GH2"), "{@alphaname}");
    EXPECT_EQ(area("GH2").order, report::SortOrder::Ascending);
    // Case counts.
    run(path, "name");
    EXPECT_EQ(groupedBy("GH2"), "RMEETI.SEX");
    // The record sort loses its first field and gains fields 5 and 6 of table 2.
    run(path, "HiPtName");
    const auto& sort = gRptReport->definition().sort;
    ASSERT_EQ(sort.size(), 2u);
    EXPECT_EQ(sort[0].by.tableNo, 2);
    EXPECT_EQ(sort[0].by.fieldNo, 5);
    EXPECT_EQ(sort[1].by.fieldNo, 6);
    EXPECT_FALSE(sort[0].descending || sort[1].descending);
    EXPECT_EQ(shown, 4);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ReportRunnerTest, AgeGroupThenGenderTakesTheTemplatesAgeGroupFormula)
{
    const QString path = place("MeetByEvent.rpt", "AgeSex.rpt", [](QJsonObject& o) {
        QJsonArray formulas = o.value("formulas").toArray();
        formulas.append(QJsonObject{{"name", "{@mfsort}"}, {"expr", "\"RMEETI\".\"SEX\""}});
        formulas.append(QJsonObject{{"name", "{@agegroup}"}, {"expr", "\"RMEETI\".\"AGEGROUP\""}});
        o.insert("formulas", formulas);
    });
    run(path, QString(), false, false, 0, true);
    EXPECT_EQ(groupedBy("GH1"), "{@agegroup}");
    EXPECT_EQ(groupedBy("GH2"), "{@mfsort}");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ReportRunnerTest, MissingFormulaIsNamedAndTheReportIsNotShown)
{
    // Age group then gender on a template without {@mfsort}: GH1 is regrouped first.
    const QString path = place("MeetByEvent.rpt", "MeetByEvent.rpt");
    host.queueAnswer(ui::vbOK);
    run(path, QString(), false, false, 0, true);
    EXPECT_EQ(messages(), QStringList{"Error setting Report Sort.\r\n{@mfsort} (MeetByEvent.rpt)"});
    EXPECT_EQ(area("GH1").by.tableNo, 2);
    EXPECT_EQ(area("GH1").by.fieldNo, 21);
    EXPECT_EQ(shown, 0);
    expectSharedDatabase();

    // Entry grouping by name on a template that has no such formula.
    host.clear();
    host.queueAnswer(ui::vbOK);
    run(place("PlainList.rpt", "PlainList.rpt"), QString(), false, true, 0);
    EXPECT_EQ(messages(), QStringList{"Error setting Report Sort.\r\n{@namesort} (PlainList.rpt)"});
    EXPECT_EQ(shown, 0);
    expectSharedDatabase();
}

TEST_F(ReportRunnerTest, TemplateTheRuntimeCannotUseIsAnError)
{
    host.queueAnswer(ui::vbOK);
    run(place("FutureVersion.rpt", "FutureVersion.rpt"));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith("Error: ")) << messages().first().toStdString();
    EXPECT_EQ(shown, 0);
    expectSharedDatabase();

    // An area the options need that the template lacks.
    host.clear();
    const QString plain = place("PlainList.rpt", "PlainList.rpt", [](QJsonObject& o) {
        o["formulas"] = QJsonArray{QJsonObject{{"name", "{@namesort}"}, {"expr", "\"RMEETI\".\"LAST\""}}};
    });
    host.queueAnswer(ui::vbOK);
    run(plain, QString(), false, true, 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith("Error: ")) << messages().first().toStdString();
    EXPECT_EQ(shown, 0);
    expectSharedDatabase();
}

} // namespace
