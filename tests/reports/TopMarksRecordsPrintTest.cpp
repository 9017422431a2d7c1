// The relay, record and spreadsheet variants of the top marks report through the print flow, and
// their templates exported and read back: relays with their runners, the record lines above each
// event and the flags beside the marks, the record beside the new mark, the seventeen headings.
#include "TopMarksRecordsFixture.h"

#include "core/Ages.h"

#include "common/Drive.h"
#include "common/PdfText.h"
#include "data/PasswordFile.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/MultiColumnCombo.h"
#include "reports/frmRptTopTimes.h"

#include <QCheckBox>
#include <QPushButton>
#include "platform/report/Printing.h"
#include "platform/ui/Host.h"

#include <gtest/gtest.h>

namespace ks::test {

class TopMarksRecordsPrintTest : public TopMarksRecordsTest {
protected:
    void SetUp() override
    {
        TopMarksRecordsTest::SetUp();
        team = addTeam("EAG");
        exec("UPDATE TEAM SET TName='Eagles', Short='Eagles' WHERE Team=?", {team});
        for (const char* last : {"Ash", "Birch", "Cedar", "Dogwood"})
            runners << addRunner(QString::fromLatin1(last), QDate(2008, 3, 1));
        addRecordFile(1, "School", "S");
        addRecordFile(2, "County", "C");
        addRecord({.event = 19, .distance = 400, .iR = "R", .score = 4400, .holder = "Old Relay"});
        addRecord({.file = 2, .event = 19, .distance = 400, .iR = "R", .score = 4250, .holder = "County Relay"});
        addRecord({.score = 1230, .holder = "Old Sprinter", .affiliation = "Hawks"});
        addRecord({.file = 2, .score = 1190, .holder = "County Sprinter"});
        relay = relayMark(runners, {.score = 4300, .rank = 1, .trank = 1});
        sprint = mark(runners[0], {.event = 1, .distance = 100}, {.score = 1220, .rank = 1, .trank = 1}, QDate(2024, 5, 4));
        gCurrentRecordFile = 1;
    }
    // The flow for O, its PDF read back; false when no report was shown.
    bool print(const TopMarksOptions& o, QString& text)
    {
        TopMarksRun run;
        gRptSettings.Sortby = o.sort;
        host.clear();
        host.queueAnswer(ui::vbNo);
        PrintTTReport(o, run, {});
        if (!gRptReport || shown == shownBefore)
            return false;
        shownBefore = shown;
        file = run.reportPath;
        const QString pdf = homeFile("records.pdf");
        if (!report::ExportPdf(gRptReport->pages(), pdf, gRptReport->title()))
            return false;
        text = PdfText(pdf);
        return true;
    }
    void expectInOrder(const QString& text, const QStringList& pieces)
    {
        qsizetype at = 0;
        for (const QString& piece : pieces) {
            const qsizetype found = text.indexOf(piece, at);
            EXPECT_GE(found, 0) << file.toStdString() << ": " << piece.toStdString() << "\n" << text.toStdString();
            if (found >= 0)
                at = found;
        }
    }
    QList<qint32> runners;
    qint32 relay = 0, sprint = 0;
    QString file;
    int shownBefore = 0;
};

TEST_F(TopMarksRecordsPrintTest, RelayTemplatesWithRunnersAndRecords)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    TopMarksOptions o;
    o.relay = true;
    o.topN = 0;
    o.selectedRecord = true;
    QString text;
    ASSERT_TRUE(print(o, text));
    EXPECT_TRUE(file.endsWith("TFRTTEvent.rpt")) << file.toStdString();
    expectInOrder(text, {"Relay", "43.00", "REC", "Eagles A", "Meet", "A Ash", "A Birch", "A Cedar", "A Dogwood"});

    o.meetRow = 1;
    o.meetId = number("SELECT MIN(Meet) FROM MEET");
    ASSERT_TRUE(print(o, text));
    EXPECT_TRUE(file.endsWith("TFRTTEvent1Meet.rpt")) << file.toStdString();
    expectInOrder(text, {"43.00", "Eagles A", "A Ash"});

    o.meetRow = 0;
    o.selectedRecord = false;
    o.allRecords = true;
    ASSERT_TRUE(print(o, text));
    EXPECT_TRUE(file.endsWith("TFRTTEventMultiRecords.rpt")) << file.toStdString();
    // The group's records, best first, above the relay; the School flag beside its mark.
    expectInOrder(text, {"C - County", "42.50", "County Relay", "S - School", "44.00", "Old Relay", "43.00", "S", "Eagles A"});
    // Headers only: the same record lines, no flag beside the relay; the venue kept in both modes.
    EXPECT_EQ(column("SELECT * FROM RMEETR", "IN_OUT"), QStringList{"O"});
    o.allRecords = false;
    o.recordHeaders = true;
    ASSERT_TRUE(print(o, text));
    EXPECT_TRUE(file.endsWith("TFRTTEventMultiRecords.rpt")) << file.toStdString();
    expectInOrder(text, {"C - County", "42.50", "County Relay", "S - School", "44.00", "Old Relay", "43.00", "Eagles A"});
    EXPECT_EQ(column("SELECT * FROM RMEETR", "MISC"), QStringList{""});
    EXPECT_EQ(column("SELECT * FROM RMEETR", "IN_OUT"), QStringList{"O"});
}

TEST_F(TopMarksRecordsPrintTest, IndividualRecordsAndRecordMatch)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    TopMarksOptions o;
    o.topN = 0;
    o.allRecords = true;
    QString text;
    ASSERT_TRUE(print(o, text));
    EXPECT_TRUE(file.endsWith("TFITTEventMultiRecords.rpt")) << file.toStdString();
    expectInOrder(text,
                  {"100m Dash", "C - County", "11.90", "County Sprinter", "S - School", "12.30", "Old Sprinter", "12.20", "S"});
    // Headers only: the same record lines above the event, no flag beside the mark.
    o.allRecords = false;
    o.recordHeaders = true;
    ASSERT_TRUE(print(o, text));
    EXPECT_TRUE(file.endsWith("TFITTEventMultiRecords.rpt")) << file.toStdString();
    expectInOrder(text, {"100m Dash", "C - County", "11.90", "County Sprinter", "S - School", "12.30", "Old Sprinter", "12.20"});
    EXPECT_EQ(column("SELECT * FROM RMEETI", "MISC"), QStringList{""});

    TopMarksOptions match;
    match.forRecords = true;
    match.topN = 1;
    // All records leaves the last file of the list current.
    EXPECT_EQ(gCurrentRecordFile, 2);
    gCurrentRecordFile = 1;
    ASSERT_TRUE(print(match, text)) << messages().join(" | ").toStdString();
    EXPECT_TRUE(file.endsWith("TFRecordMatch.rpt")) << file.toStdString();
    expectInOrder(text, {"100m", "Record", "12.30", "Old Sprinter", "Hawks", "New", "12.20", "A Ash at Meet"});
    EXPECT_EQ(rows("RPTRECS"), 1);
}

TEST_F(TopMarksRecordsPrintTest, SpreadsheetHeadings)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    TopMarksOptions o;
    o.forSpreadSheet = true;
    o.sort = tmsName;
    o.topN = 0;
    o.eventClass = 1;
    o.venue = tmvOutdoors;
    QString text;
    ASSERT_TRUE(print(o, text));
    EXPECT_TRUE(file.endsWith("KSITTSSOpen.rpt")) << file.toStdString();
    expectInOrder(text, {"100m", "200m", "400m", "800m", "1500m", "1600m", "1", "3000m", "3200m", "2", "5000m", "10000m", "110m",
                         "300m", "400m", "2000m", "3000m"});
    expectInOrder(text, {"Name", "Ash", "12.20"});
}

// --- Through the form ------------------------------------------------------------------------

class TopMarksRecordsFormTest : public TopMarksRecordsPrintTest {
protected:
    void TearDown() override
    {
        form.reset();
        gUserLevel = 1;
        gOptAgeGrouping = ageGrouping;
        FillAgeGroupArray({});
        TopMarksRecordsPrintTest::TearDown();
    }
    frmRptTopTimes& open(bool forRecords = false)
    {
        form = std::make_unique<frmRptTopTimes>();
        form->forRecords = forRecords;
        form->show();
        return *form;
    }
    std::unique_ptr<frmRptTopTimes> form;
    const QString ageGrouping = gOptAgeGrouping;
};

TEST_F(TopMarksRecordsFormTest, RelayTopMarksWithRunners)
{
    frmRptTopTimes& f = open();
    ASSERT_TRUE(click(f, "SSOI_R", 1));
    ASSERT_TRUE(click(f, "SSCPrint", 0));
    ASSERT_EQ(shown, 1) << messages().join(" | ").toStdString();
    EXPECT_TRUE(f.run.reportPath.endsWith("TFRTTEvent.rpt"));
    EXPECT_TRUE(texts.join("\n").contains("A Dogwood")) << texts.join("\n").toStdString();
    EXPECT_EQ(column("SELECT * FROM RMEETR", "LETTER"), QStringList{"A"});
}

TEST_F(TopMarksRecordsFormTest, CheckSelectedAndCheckAllRecords)
{
    frmRptTopTimes& f = open();
    ASSERT_TRUE(f.vsIndexTab1->isTabEnabled(2));
    ASSERT_TRUE(clickTab(f, "vsIndexTab1", 2));
    ASSERT_TRUE(pick(f, "cboRecords", 1));
    ASSERT_TRUE(click(f, "chkRecords"));
    ASSERT_TRUE(click(f, "SSCPrint", 0));
    ASSERT_EQ(shown, 1) << messages().join(" | ").toStdString();
    EXPECT_EQ(column("SELECT * FROM RMEETI", "MISC"), QStringList{"REC"});
    // All records: the flags of the files whose records the mark reaches.
    ASSERT_TRUE(click(f, "chkAllRecords"));
    EXPECT_FALSE(f.chkRecords->isChecked());
    ASSERT_TRUE(click(f, "SSCPrint", 0));
    ASSERT_EQ(shown, 2) << messages().join(" | ").toStdString();
    EXPECT_TRUE(f.run.reportPath.endsWith("TFITTEventMultiRecords.rpt"));
    EXPECT_EQ(column("SELECT * FROM RMEETI", "MISC"), QStringList{"S"});
    EXPECT_EQ(rows("RPTMULTIRECS"), 1);
    // Headers only: the record lines of the event without the flags.
    ASSERT_TRUE(click(f, "chkHeaders"));
    EXPECT_FALSE(f.chkAllRecords->isChecked());
    ASSERT_TRUE(click(f, "SSCPrint", 0));
    ASSERT_EQ(shown, 3) << messages().join(" | ").toStdString();
    EXPECT_TRUE(f.run.reportPath.endsWith("TFITTEventMultiRecords.rpt"));
    EXPECT_EQ(column("SELECT * FROM RMEETI", "MISC"), QStringList{""});
    EXPECT_EQ(rows("RPTMULTIRECS"), 1);
}

TEST_F(TopMarksRecordsFormTest, CheckAllRecordsGuards)
{
    exec("UPDATE RECNAME SET Flag='X'");
    frmRptTopTimes& f = open();
    ASSERT_TRUE(clickTab(f, "vsIndexTab1", 2));
    // No usable flag: the three lines, the box unticked.
    for (RecordFileEntry& e : gRecordFiles)
        e.Flag = QStringLiteral("x");
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(f, "chkAllRecords"));
    EXPECT_FALSE(f.chkAllRecords->isChecked());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], "You need to define a one character flag for each record.\rFrom the Main Menu, select 'Records' "
                             "then 'Add/Edit Records'.\rThen, for each record, select 'Records' then 'Define Record File "
                             "Description'.");
    // Standards ticked: the two lines.
    gRecordFiles[0].Flag = QStringLiteral("S");
    f.chkStandards->setEnabled(true);
    f.chkStandards->setChecked(true);
    host.clear();
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(f, "chkAllRecords"));
    EXPECT_FALSE(f.chkAllRecords->isChecked());
    EXPECT_EQ(messages(), QStringList{"This report does not allow both Records and Standards to be displayed.\rYou must uncheck "
                                      "Standards before you can select this option."});
}

// The record boxes can be used while a record file is listed, one file as well as two, and not
// without one: the list then holds its blank row alone.
TEST_F(TopMarksRecordsFormTest, TheRecordBoxesNeedARecordFile)
{
    for (int files : {2, 1, 0}) {
        SCOPED_TRACE(files);
        // The combo lists what RECNAME keeps.
        exec("DELETE FROM RECNAME WHERE Record>?", {db::Variant(files)});
        frmRptTopTimes& f = open();
        ASSERT_TRUE(clickTab(f, "vsIndexTab1", 2));
        EXPECT_EQ(f.cboRecords->count(), files + 1);
        const bool any = files > 0;
        EXPECT_EQ(f.cboRecords->isEnabled(), any);
        EXPECT_EQ(f.chkTies->isEnabled(), any);
        EXPECT_EQ(f.chkAllRecords->isEnabled(), any);
        EXPECT_EQ(f.chkRecords->isEnabled(), any);
        // Back to the event sort from the name sort: still only with a file listed.
        ASSERT_TRUE(click(f, "optSort", tmsName));
        ASSERT_TRUE(click(f, "optSort", tmsEvent));
        EXPECT_EQ(f.chkAllRecords->isEnabled(), any);
    }
}

TEST_F(TopMarksRecordsFormTest, RecordMatchUpdatesTheRecordFile)
{
    // The better mark replaces the record; a later equal mark by another holder is added as a tie.
    mark(runners[1], {.event = 1, .distance = 100}, {.score = 1220, .rank = 1, .trank = 1}, QDate(2024, 5, 11));
    frmRptTopTimes& f = open(true);
    EXPECT_EQ(f.windowTitle(), "Record Match Report");
    ASSERT_TRUE(pick(f, "cboRecords", 1));
    ASSERT_TRUE(click(f, "chkRecords")); // "Show Ties with Current Record"
    ASSERT_TRUE(f.chkUpdateRecords->isEnabled());
    ASSERT_TRUE(click(f, "chkUpdateRecords"));
    ASSERT_TRUE(click(f, "SSCPrint", 0));
    ASSERT_EQ(shown, 1) << messages().join(" | ").toStdString();
    EXPECT_TRUE(f.run.reportPath.endsWith("TFRecordMatch.rpt"));
    EXPECT_EQ(rows("RPTRECS"), 2);
    EXPECT_EQ(recordColumn("RECTEXT", "RECORD=1 AND I_R='I'"), (QStringList{"A Ash at Meet 2", "A Birch at Meet 3"}));
    EXPECT_EQ(recordColumn("SCORE", "RECORD=1 AND I_R='I'"), (QStringList{"1220", "1220"}));
    EXPECT_EQ(recordColumn("RECTEXT", "RECORD=2 AND I_R='I'"), QStringList{"County Sprinter"});
    // A report-only user may print the match but not change the file.
    form.reset();
    gUserLevel = 3;
    frmRptTopTimes& g = open(true);
    EXPECT_FALSE(g.chkUpdateRecords->isEnabled());
}

TEST_F(TopMarksRecordsFormTest, SpreadsheetByAgeGroupThenGender)
{
    // Two age groups, a man and a woman in each: Ash (M) with Fern (F) at 16, Oak (M) with Pine (F) at 18.
    gOptAgeGrouping = QStringLiteral("A");
    FillAgeGroupArray({{15, 16}, {17, 18}});
    const std::pair<const char*, std::pair<QDate, const char*>> others[] = {
        {"Fern", {QDate(2008, 2, 1), "F"}}, {"Oak", {QDate(2006, 2, 1), "M"}}, {"Pine", {QDate(2006, 3, 1), "F"}}};
    for (const auto& [last, born] : others)
        mark(addRunner(QString::fromLatin1(last), born.first, QString::fromLatin1(born.second)),
             {.event = 1, .distance = 100, .sex = born.second}, {.score = 1300, .rank = 1, .trank = 1}, QDate(2024, 5, 4));
    struct Case {
        int sortSS;
        const char* gh1;
        QStringList order;
    };
    const Case cases[] = {{0, "SEX", {"Fern", "Pine", "Ash", "Oak"}}, {1, "{@agegroup}", {"Fern", "Ash", "Pine", "Oak"}}};
    for (const Case& c : cases) {
        form = std::make_unique<frmRptTopTimes>();
        form->forSpreadSheet = true;
        form->show();
        const int before = shown;
        ASSERT_TRUE(click(*form, "optSortSS", c.sortSS));
        ASSERT_TRUE(click(*form, "SSCPrint", 0));
        ASSERT_EQ(shown, before + 1) << messages().join(" | ").toStdString();
        EXPECT_TRUE(form->run.reportPath.endsWith("KSITTSSOpen.rpt")) << form->run.reportPath.toStdString();
        EXPECT_TRUE(gRptReport->definition().group(QStringLiteral("GH1"))->by.describe().contains(QLatin1String(c.gh1)))
            << c.sortSS << ": " << gRptReport->definition().group(QStringLiteral("GH1"))->by.describe().toStdString();
        const QString text = texts.join("\n");
        qsizetype at = 0;
        for (const QString& last : c.order) {
            const qsizetype found = text.indexOf(last, at);
            EXPECT_GE(found, 0) << c.sortSS << ": " << last.toStdString() << "\n" << text.toStdString();
            at = qMax(at, found);
        }
    }
}

} // namespace ks::test
