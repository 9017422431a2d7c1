// The top-marks print flow: date checks, the best-mark question, the ranking request, the header
// row, the event order of the name layouts, the empty-table messages; and every template,
// filled by the flow, read back from its PDF.
#include "TopMarksFixture.h"

#include "platform/report/EngineRowSource.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/Host.h"
#include "reportkit/ReportFilters.h"
#include "reportkit/ReportRunner.h"
#include "reports/TopMarksPrint.h"

#include <QFile>
#include <QLocale>
#include <functional>
#include <map>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace ks::test {

class TopMarksPrintTest : public TopMarksTest {
protected:
    void SetUp() override
    {
        TopMarksTest::SetUp();
        team = addTeam("CHS");
        const QString names[] = {"Able", "Baker", "Cole"};
        for (int i = 0; i < 3; ++i)
            athletes[i] = addRunner(names[i], QDate(2008, 3, 1 + i), i == 2 ? "F" : "M");
        // Three meets; 100 m and 400 m marks of the three, the best of each athlete ranked 1.
        for (int m = 0; m < 3; ++m)
            for (int i = 0; i < 3; ++i) {
                mark(athletes[i], {.event = 1, .distance = 100, .sex = i == 2 ? "F" : "M"},
                     {.score = 1200 + 10 * i + m, .rank = m + 1}, QDate(2024, 4, 1 + 7 * m));
                mark(athletes[i], {.event = 2, .distance = 400, .sex = i == 2 ? "F" : "M"},
                     {.score = 6000 + 100 * i + m, .rank = m + 1}, QDate(2024, 4, 2 + 7 * m));
            }
    }
    void print(const TopMarksOptions& o)
    {
        run = TopMarksRun();
        gRptSettings.Sortby = o.sort;
        PrintTTReport(o, run, {});
    }
    QString header(const char* field) { return column("SELECT * FROM RPTWINKS", field).value(0); }
    // The printed report's words, laid out as on the page (empty when the PDF cannot be read).
    QString printedText()
    {
        const QString pdf = homeFile("topmarks.pdf");
        if (!gRptReport || !report::ExportPdf(gRptReport->pages(), pdf, gRptReport->title()))
            return QString();
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    qint32 athletes[3] = {};
    TopMarksRun run;
};

TEST_F(TopMarksPrintTest, ABadSinceDateTouchesNothing)
{
    TopMarksOptions o;
    o.since = true; // the box holds no date
    exec("UPDATE RESULT SET TRANK=7");
    gRptDb.Execute("INSERT INTO RMEETI (LAST, SPLIT) VALUES ('kept', 1)");
    host.queueAnswer(ui::vbOK);
    print(o);
    EXPECT_EQ(messages(), QStringList{"Please select a Since Date."});
    EXPECT_EQ(column("SELECT * FROM RMEETI", "LAST"), QStringList{"kept"});
    EXPECT_EQ(number("SELECT COUNT(*) FROM RESULT WHERE TRANK<>7"), 0);
    EXPECT_EQ(shown, 0);
}

TEST_F(TopMarksPrintTest, ByEventTopThreeAsksForBestMarksAndTrims)
{
    TopMarksOptions o;
    o.topN = 2;
    host.queueAnswer(ui::vbYes);
    print(o);
    EXPECT_EQ(messages(), QStringList{"Show only Best Mark for Each Athlete for each Event?"});
    EXPECT_EQ(shown, 1);
    // Best only, then two per event and sex: men's 100 m and 400 m two each, women's one each.
    EXPECT_EQ(rows("RMEETI"), 6);
    EXPECT_EQ(header("Title"), "Individual Top Marks");
    EXPECT_EQ(header("MiscLine"), "Number of Top Times: 2  ");
    // A top 1 asks nothing.
    host.clear();
    o.topN = 1;
    print(o);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(TopMarksPrintTest, RankingRequestCarriesTheFilters)
{
    TopMarksOptions o;
    QString line;
    RankingRequest r = TopMarksRankingRequest(o, line);
    EXPECT_TRUE(line.isEmpty());
    EXPECT_TRUE(r.theSex.isEmpty());
    EXPECT_TRUE(r.forTeam);
    EXPECT_FALSE(ReRankingFilters(o));
    o.since = true;
    o.sinceBox = QDate(2024, 4, 1);
    o.until = true;
    o.untilBox = QDate(2024, 5, 1);
    o.windReading = true;
    o.wind = 1;
    o.sex = 1;
    o.venue = tmvIndoors;
    o.ageGrouping = "D";
    o.ignoreNotes = true;
    o.divisionText = "12";
    r = TopMarksRankingRequest(o, line);
    EXPECT_TRUE(line.startsWith("Marks since: ")) << line.toStdString();
    EXPECT_TRUE(line.contains("     Times until: "));
    EXPECT_TRUE(line.endsWith(" Legal Wind Only"));
    EXPECT_EQ(r.SinceDate, QDate(2024, 4, 1));
    EXPECT_EQ(r.UntilDate, QDate(2024, 5, 1));
    EXPECT_EQ(r.theSex, "F");
    EXPECT_EQ(r.InOut, "I");
    EXPECT_EQ(r.Wind, 1);
    EXPECT_TRUE(r.byBracket);
    EXPECT_EQ(r.Bracket, 12);
    EXPECT_TRUE(r.NoNotes);
    EXPECT_TRUE(ReRankingFilters(o));
}

// Each filter that changes which marks rank asks for a new ranking on its own; the sorts and
// groupings that keep the stored ranks do not.
TEST_F(TopMarksPrintTest, EachFilterThatChangesTheRanksAsksForANewRanking)
{
    using Set = std::function<void(TopMarksOptions&)>;
    const auto wind = [](bool ticked, int w) -> Set {
        return [=](TopMarksOptions& o) {
            o.windReading = ticked;
            o.wind = w;
        };
    };
    const Set none = [](TopMarksOptions&) {};
    const struct {
        const char* what;
        const char* grouping;
        int sort;
        Set set;
        bool rerank;
    } cases[] = {
        {"nothing", "O", tmsName, none, false},
        {"since", "O", tmsName, [](TopMarksOptions& o) { o.since = true; }, true},
        {"until", "O", tmsName, [](TopMarksOptions& o) { o.until = true; }, true},
        {"a meet type", "O", tmsName, [](TopMarksOptions& o) { o.meetTypeKey = QStringLiteral("INV"); }, true},
        {"a blank meet type", "O", tmsName, [](TopMarksOptions& o) { o.meetTypeKey = QStringLiteral("  "); }, false},
        {"indoors", "O", tmsName, [](TopMarksOptions& o) { o.venue = tmvIndoors; }, true},
        {"outdoors", "O", tmsName, [](TopMarksOptions& o) { o.venue = tmvOutdoors; }, true},
        {"divisions by event", "D", tmsEvent, none, true},
        {"divisions by event, current age", "D", tmsEventCurrentAge, none, true},
        {"divisions by name", "D", tmsName, none, false},
        {"age groups by event", "A", tmsEvent, none, false},
        {"open, records", "O", tmsName, [](TopMarksOptions& o) { o.forRecords = true; }, true},
        {"age groups, records", "A", tmsName, [](TopMarksOptions& o) { o.forRecords = true; }, false},
        {"legal wind", "O", tmsName, wind(true, 1), true},
        {"wind 2", "O", tmsName, wind(true, 2), true},
        {"any wind", "O", tmsName, wind(true, 0), false},
        {"wind 1 unticked", "O", tmsName, wind(false, 1), false},
        {"notes ignored", "O", tmsName, [](TopMarksOptions& o) { o.ignoreNotes = true; }, true},
    };
    for (const auto& c : cases) {
        TopMarksOptions o;
        o.ageGrouping = QString::fromLatin1(c.grouping);
        o.sort = c.sort;
        c.set(o);
        EXPECT_EQ(ReRankingFilters(o), c.rerank) << c.what;
    }
}

TEST_F(TopMarksPrintTest, OptionStringColumns)
{
    TopMarksOptions o;
    TopMarksRun r;
    EXPECT_EQ(TopMarksOptionString(o, r), "NSL001W   ");
    o.points = true;
    EXPECT_EQ(TopMarksOptionString(o, r).at(7), u'P');
    o.meetKindText = "XC";
    EXPECT_EQ(TopMarksOptionString(o, r).at(7), u'C');
    o.forSpreadSheet = true;
    o.ageGrouping = "D";
    EXPECT_EQ(TopMarksOptionString(o, r).at(2), u'D');
    gOptShowBirthYear = true;
    EXPECT_EQ(TopMarksOptionString(o, r).at(8), u'B');
}

// The name layouts not in date order list each athlete's marks in event order by sort fields of
// their own: every page of each layout is the page its template alone prints over the table
// stored again in that order, with a mark tied at two meets in the order written.
TEST_F(TopMarksPrintTest, NameLayoutsListEachAthletesMarksInEventOrder)
{
    // Able's 11.95 of another event spec is written after his other 100 m marks and listed
    // before them; his 12.00 at a fourth meet ties with the first; a mark not made comes last.
    const qint32 spec =
        mark(athletes[0], {.event = 1, .distance = 100, .sex = "M"}, {.score = 1195, .rank = 5}, QDate(2024, 5, 5));
    exec(QStringLiteral("UPDATE RESULT SET EV_SPEC='B' WHERE RESULT=%1").arg(spec));
    mark(athletes[0], {.event = 1, .distance = 100, .sex = "M"}, {.score = 1190, .nt = 1}, QDate(2024, 5, 6));
    mark(athletes[0], {.event = 1, .distance = 100, .sex = "M"}, {.score = 1200, .rank = 4}, QDate(2024, 5, 7));
    struct Case {
        const char* what;
        int sort, column;
        bool points;
    };
    const Case cases[] = {
        {"one column", tmsName, 0, false}, {"two columns", tmsName, 1, false},        {"three columns", tmsName, 2, false},
        {"points", tmsName, 0, true},      {"a page each", tmsNamePerPage, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TopMarksOptions o;
        o.sort = c.sort;
        o.column = c.column;
        o.points = c.points;
        o.topN = 0;
        ASSERT_TRUE(EventOrderWithinAthlete(o));
        gRptReport.reset();
        shown = 0;
        print(o);
        ASSERT_EQ(shown, 1);
        ASSERT_TRUE(gRptReport);
        // The sort index stands over the rows as written.
        EXPECT_TRUE(gRptDb.TableDefs().Item("RMEETI").Indexes().Contains("CONVERT"));
        const report::PageModel& printed = gRptReport->pages();
        report::Report stored(gRptReport->definition());
        stored.setPaperSize(gRptReport->paperSize());
        for (int i = 0; i < 5; ++i)
            stored.removeSortField(stored.sortFieldCount() - 1);
        ASSERT_EQ(stored.sortFieldCount(), 0);
        ASSERT_TRUE(StoreInEventOrder(kTopMarksEventOrder, QString()));
        stored.setRowSource(std::make_shared<report::EngineRowSource>(gRptDb));
        const report::PageModel& old = stored.pages();
        ASSERT_EQ(printed.pageCount(), old.pageCount());
        for (int p = 0; p < old.pageCount(); ++p)
            EXPECT_EQ(printed.texts(p), old.texts(p)) << "page " << p + 1;
        if (c.column != 0 || c.points || c.sort != tmsName)
            continue;
        // Able's marks as the coach reads them: the meets, one line each.
        const QStringList texts = printed.texts(0);
        const qsizetype from = texts.indexOf("A Able"), to = texts.indexOf("A Baker");
        ASSERT_TRUE(from >= 0 && to > from);
        QStringList meets;
        for (qsizetype i = from; i < to; ++i)
            if (texts[i].startsWith("Meet "))
                meets << texts[i];
        EXPECT_EQ(meets,
                  (QStringList{"Meet 19", "Meet 1", "Meet 21", "Meet 7", "Meet 13", "Meet 20", "Meet 2", "Meet 8", "Meet 14"}));
    }
}

TEST_F(TopMarksPrintTest, CustomOrderWithoutEventsSaysHowToSetThemUp)
{
    TopMarksOptions o;
    o.customOrder = 1;
    o.sort = tmsName;
    o.topN = 0;
    host.queueAnswer(ui::vbOK);
    print(o);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("No Custom Events Defined")) << messages()[0].toStdString();
    exec("INSERT INTO REPORTORDER (EventNum, Event, Distance) VALUES (1, 5, 110)");
    host.clear();
    host.queueAnswer(ui::vbOK);
    print(o);
    EXPECT_EQ(messages(), QStringList{"No Results to Report"});
}

TEST_F(TopMarksPrintTest, AMissingTemplateStopsTheRun)
{
    QFile::remove(homeFile("Reports/TFITTEvent.rpt"));
    TopMarksOptions o;
    host.queueAnswer(ui::vbOK);
    host.queueAnswer(ui::vbOK);
    print(o);
    EXPECT_EQ(messages(), (QStringList{"Report File Not Found.", "Report file not found"}));
    EXPECT_EQ(rows("RPTWINKS"), 0);
}

// Each template, filled by the flow, exported and read back.
TEST_F(TopMarksPrintTest, TemplatesPrintTheirTables)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    exec("INSERT INTO SPLITS (SplitID, SplitIndex, Split) SELECT Result, 1, 3000 FROM RESULT WHERE Distance=400");
    struct Case {
        const char* file;
        int sort, column;
        bool points, oneMeet, oneTeam;
        QStringList inOrder;
    };
    const Case cases[] = {
        {"TFITTEvent.rpt", tmsEvent, 0, false, false, true, {"Individual Top Marks", "100m Dash", "12.00", "Able", "30.00"}},
        {"TFITTEventTwoCol.rpt", tmsEvent, 1, false, false, false, {"Individual Top Marks", "100m Dash", "12.00", "CHS"}},
        {"TFITTEventThreeCol.rpt", tmsEvent, 2, false, false, false, {"Individual Top Marks", "100m Dash", "12.00"}},
        {"TFITTName.rpt", tmsName, 0, false, false, false, {"Able", "100m Dash", "12.00", "400m Run", "1:00.00", "Baker"}},
        {"TFITTNameTwoCol.rpt", tmsName, 1, false, false, false, {"Able", "100m Dash", "12.00"}},
        {"TFITTNameThreeCol.rpt", tmsName, 2, false, false, false, {"Able", "100m Dash", "12.00"}},
        {"TFITTNamePoints.rpt", tmsNamePerPage, 0, true, false, false, {"Able", "Pts", "100m Dash"}},
        {"TFITTName1Meet.rpt", tmsName, 0, false, true, false, {"Meet 1", "Able", "100m Dash", "12.00"}},
    };
    // The words of the headings' line where a page has columns: each column has its own.
    const QStringList eventColumn{"Mark", "Name", "Age", "Team"}, nameColumn{"Event", "Mark", "Date"};
    const std::map<QString, QStringList> headings{
        {"TFITTEventTwoCol.rpt", eventColumn + eventColumn},
        {"TFITTEventThreeCol.rpt", {"Mark", "Name", "Mark", "Name", "Mark", "Name"}},
        {"TFITTNameTwoCol.rpt", nameColumn + nameColumn},
        {"TFITTNameThreeCol.rpt", {"Event", "Mark", "Event", "Mark", "Event", "Mark"}},
    };
    for (const Case& c : cases) {
        TopMarksOptions o;
        o.sort = c.sort;
        o.column = c.column;
        o.points = c.points;
        o.topN = 0;
        o.splits = 1;
        if (c.oneMeet) {
            o.meetRow = 1;
            o.meetId = number("SELECT MIN(Meet) FROM MEET");
        }
        gCurrentTeam = c.oneTeam ? team : 0;
        host.clear();
        host.queueAnswer(ui::vbNo);
        print(o);
        ASSERT_TRUE(gRptReport) << c.file;
        EXPECT_TRUE(run.reportPath.endsWith(c.file)) << run.reportPath.toStdString();
        const QString text = printedText();
        qsizetype at = 0;
        for (const QString& piece : c.inOrder) {
            const qsizetype found = text.indexOf(piece, at);
            EXPECT_GE(found, 0) << c.file << ": " << piece.toStdString() << "\n" << text.toStdString();
            if (found >= 0)
                at = found;
        }
        if (const auto h = headings.find(QString::fromLatin1(c.file)); h != headings.end()) {
            bool found = false;
            for (const QString& line : text.split(QLatin1Char('\n')))
                found = found || line.split(QLatin1Char(' '), Qt::SkipEmptyParts) == h->second;
            EXPECT_TRUE(found) << c.file << ": " << h->second.join(' ').toStdString() << "\n" << text.toStdString();
        }
        if (c.oneTeam) {
            EXPECT_FALSE(text.contains("CHS  ")) << c.file;
        }
        if (c.sort == tmsNamePerPage) {
            EXPECT_EQ(gRptReport->pages().pageCount(), 3) << c.file;
        }
    }
    gCurrentTeam = 0;
}

// A mark's date prints in the order of the coach's own system: 1 April 2024 is 4/1/24 in the
// United States and 01.04.24 in Germany, never the other's.
TEST_F(TopMarksPrintTest, MarkDatesPrintInTheSystemsOwnOrder)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    struct Case {
        QLocale locale;
        const char* printed;
        const char* notPrinted;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "4/1/24", "01.04.24"},
        {QLocale(QLocale::German, QLocale::Germany), "01.04.24", "4/1/24"},
        {QLocale(QLocale::Spanish, QLocale::Spain), "1/4/24", "4/1/24"},
        {QLocale(QLocale::French, QLocale::Canada), "2024-04-01", "4/1/24"},
    };
    // The narrowest date box of the top marks is the one by event.
    const std::pair<int, const char*> templates[] = {{tmsName, "TFITTName.rpt"}, {tmsEvent, "TFITTEvent.rpt"}};
    for (const Case& c : cases)
        for (const auto& [sort, file] : templates) {
            QLocale::setDefault(c.locale);
            TopMarksOptions o;
            o.sort = sort;
            o.topN = 0;
            host.clear();
            host.queueAnswer(ui::vbNo);
            print(o);
            ASSERT_TRUE(run.reportPath.endsWith(file)) << run.reportPath.toStdString();
            const QString text = printedText();
            const std::string where = c.locale.name().toStdString() + " " + file + "\n" + text.toStdString();
            EXPECT_TRUE(text.contains(c.printed)) << where;
            EXPECT_FALSE(text.contains(c.notPrinted)) << where;
        }
    QLocale::setDefault(QLocale::system());
}

} // namespace ks::test

namespace ks::test {

// The marks table is indexed for the sort printed: by name, the athlete then the event, newest
// meet first when the marks run by date (a choice of the name sorts alone); by event, the sex and
// age group first; the mark last. The spreadsheet's table, whatever the sort, has none, not even
// the one of the run before: its template reads none of it, and the sheet orders its rows itself.
TEST_F(TopMarksPrintTest, TheMarksTableIsIndexedForTheSortPrinted)
{
    struct Case {
        int sort;
        bool chronological;
        const char* fields;
        bool spreadsheet = false;
    };
    const Case cases[] = {
        {tmsName, false, "LAST FIRST ATHLETE INTEVENT INTDIST CONVT"},
        {tmsNamePerPage, true, "LAST FIRST ATHLETE INTEVENT INTDIST -MEETSTART CONVT"},
        {tmsEvent, false, "SEX LO_HI INTEVENT INTDIST CONVT"},
        {tmsEventCurrentAge, false, "SEX LO_HI INTEVENT INTDIST CONVT"},
        {tmsName, false, "", true},
        {tmsNamePerPage, true, "LAST FIRST ATHLETE INTEVENT INTDIST -MEETSTART CONVT"},
        {tmsEvent, true, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort);
        TopMarksOptions o = ByNameSinceNewYear();
        o.sort = c.sort;
        o.topN = 1;
        o.chronological = c.chronological;
        o.forSpreadSheet = c.spreadsheet;
        print(o);
        ASSERT_EQ(shown, 1);
        shown = 0;
        QStringList fields;
        const db::TableDef marks = gRptDb.TableDefs().Item("RMEETI");
        if (marks.Indexes().Contains("CONVERT"))
            for (const db::IndexFieldDef& f : marks.Indexes().Item("CONVERT").Fields())
                fields << (f.descending ? "-" : "") + f.name;
        EXPECT_EQ(fields.join(' ').toStdString(), c.fields);
    }
}

} // namespace ks::test
