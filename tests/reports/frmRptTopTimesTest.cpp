// The top-marks form driven as a coach drives it: the options that keep each other consistent,
// the reports it prints by age group, by name since a date with improvement and one athlete a
// page, a long build cancelled from the wait panel; and its row of the Reports menu.
#include "TopMarksFixture.h"

#include "app/mainwindow/MainWindowFixture.h"
#include "common/Drive.h"
#include "core/Ages.h"
#include "data/CreateTable.h"
#include "data/SchemaBuilding.h"
#include "data/StandardSets.h"
#include "data/StandardsAccess.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/Panel3D.h"
#include "reports/frmRptTopTimes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace ks::test {

class TopMarksFormTest : public TopMarksTest {
protected:
    void SetUp() override
    {
        TopMarksTest::SetUp();
        team = addTeam("CHS");
        gTeamCount = GetTeamArray();
        FillAgeGroupArray({{11, 12}, {13, 14}, {15, 16}});
        const QDate births[] = {QDate(2011, 8, 1), QDate(2011, 9, 1), QDate(2011, 10, 1), QDate(2011, 11, 1), QDate(2009, 8, 1)};
        for (int i = 0; i < 5; ++i) {
            const qint32 a = addRunner(QStringLiteral("Runner%1").arg(i), births[i]);
            for (int m = 0; m < 3; ++m)
                marks << mark(a, {.event = 1, .distance = 100}, {.score = 1300 + 10 * i - 5 * m, .rank = 3 - m},
                              QDate(2024, 4, 1 + 7 * m));
        }
    }
    void TearDown() override
    {
        form.reset();
        gCurrentStandard.clear();
        FillAgeGroupArray({});
        TopMarksTest::TearDown();
    }
    frmRptTopTimes& open()
    {
        form = std::make_unique<frmRptTopTimes>();
        form->show();
        return *form;
    }
    std::unique_ptr<frmRptTopTimes> form;
    QList<qint32> marks;
};

TEST_F(TopMarksFormTest, OpensOnItsDefaults)
{
    frmRptTopTimes& f = open();
    EXPECT_EQ(f.windowTitle(), "Top Marks Report");
    EXPECT_TRUE(f.optSort->buttons()(tmsEvent)->isChecked());
    EXPECT_TRUE(f.optInOut->buttons()(tmvBoth)->isChecked());
    EXPECT_EQ(f.CSSpinTopN->value(), 1);
    EXPECT_EQ(f.cboMeets->currentIndex(), 0);
    EXPECT_EQ(f.cboMeets->itemText(0).trimmed(), "All Meets");
    EXPECT_EQ(f.ageGrouping, "O");
    // Relays, the Records tab and the flat listing are there.
    EXPECT_TRUE(f.SSOI_R->buttons()(1)->isEnabled());
    EXPECT_TRUE(f.optCol->buttons()(3)->isEnabled());
    EXPECT_TRUE(f.cmdSaveRpt->isEnabled());
    EXPECT_TRUE(f.vsIndexTab1->isTabEnabled(2));
    // The form fits the smallest screen.
    EXPECT_LE(f.sizeHint().width(), 1366);
    EXPECT_LE(f.sizeHint().height(), 740);
}

// Memorized as the form shows it: the sex it opened with (All) and a count typed into the spin.
TEST_F(TopMarksFormTest, MemorizeKeepsTheSexShownAndTheTopCount)
{
    if (!TableExists("CUSTOMRPTS")) {
        ASSERT_TRUE(CreateCustomRptsTable());
    }
    frmRptTopTimes& f = open();
    ASSERT_EQ(f.SSOSex->value(), 3);
    ASSERT_TRUE(typeInto(f, "CSSpinTopN", "3"));
    host.queueModal(QStringLiteral("frmRptSaveCustom"), [](QDialog& d) {
        EXPECT_TRUE(typeInto(d, "cboReports", "Top Three"));
        EXPECT_TRUE(click(d, "cmdOk"));
    });
    ASSERT_TRUE(click(f, "cmdSaveRpt"));
    EXPECT_EQ(scalar(gDb, QStringLiteral("SELECT Sex FROM CUSTOMRPTS WHERE Name='Top Three'")).nzString(), QStringLiteral("3"));
    EXPECT_EQ(scalar(gDb, QStringLiteral("SELECT TopN FROM CUSTOMRPTS WHERE Name='Top Three'")).nzLong(), 3);
}

TEST_F(TopMarksFormTest, AMeetWithTheNameSortUsesTwoColumnsAndAllMeetsGivesTheCountBack)
{
    frmRptTopTimes& f = open();
    ASSERT_TRUE(typeInto(f, "CSSpinTopN", "4"));
    ASSERT_TRUE(click(f, "optSort", tmsName));
    ASSERT_TRUE(pick(f, "cboMeets", 1));
    EXPECT_TRUE(f.optCol->buttons()(1)->isChecked());
    EXPECT_FALSE(f.optCol->buttons()(0)->isEnabled());
    EXPECT_FALSE(f.CSSpinTopN->isEnabled());
    EXPECT_EQ(f.CSSpinTopN->value(), 0);
    EXPECT_FALSE(f.chkSince->isEnabled());
    ASSERT_TRUE(pick(f, "cboMeets", 0));
    EXPECT_TRUE(f.optCol->buttons()(0)->isEnabled());
    EXPECT_EQ(f.CSSpinTopN->value(), 4);
}

TEST_F(TopMarksFormTest, ChronologicalAsksForTheNameSortAndImprovementForASinceDate)
{
    frmRptTopTimes& f = open();
    EXPECT_FALSE(f.chkChronological->isEnabled());
    ASSERT_TRUE(click(f, "chkSince"));
    ASSERT_TRUE(click(f, "chkChronological"));
    EXPECT_TRUE(f.optSort->buttons()(tmsName)->isChecked());
    EXPECT_FALSE(f.optSort->buttons()(tmsEvent)->isEnabled());
    EXPECT_EQ(f.CSSpinTopN->value(), 0);
    EXPECT_FALSE(f.CSSpinTopN->isEnabled());
    // Until after since, then until off: chronological follows the box changed last.
    ASSERT_TRUE(click(f, "chkUntil"));
    ASSERT_TRUE(click(f, "chkUntil"));
    EXPECT_FALSE(f.chkChronological->isEnabled());
    // The improvement tab needs since and chronological together.
    ASSERT_TRUE(click(f, "chkSince"));
    ASSERT_TRUE(click(f, "chkSince"));
    EXPECT_TRUE(f.chkChronological->isEnabled());
    ASSERT_TRUE(click(f, "chkChronological")); // off
    host.queueAnswer(ui::vbOK);
    clickTab(f, "vsIndexTabDates", 1);
    EXPECT_EQ(f.vsIndexTabDates->currentIndex(), 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("In order to use the Improvement feature"));
}

TEST_F(TopMarksFormTest, RelayLegBoxesAndRecordHeadersExcludeEachOther)
{
    frmRptTopTimes& f = open();
    ASSERT_TRUE(click(f, "chkRelayLegs"));
    ASSERT_TRUE(click(f, "chkOnlyRelayLegs"));
    EXPECT_FALSE(f.chkRelayLegs->isChecked());
    ASSERT_TRUE(click(f, "chkRelayLegs"));
    EXPECT_FALSE(f.chkOnlyRelayLegs->isChecked());
    // Sorting by name takes the goals box's place back; an event sort unticks goals.
    ASSERT_TRUE(click(f, "optSort", tmsName));
    ASSERT_TRUE(click(f, "chkGoals"));
    ASSERT_TRUE(click(f, "optSort", tmsEvent));
    EXPECT_FALSE(f.chkGoals->isChecked());
    EXPECT_FALSE(f.chkGoals->isEnabled());
}

// A meet kind belongs to all meets: choosing one meet puts the kind box back on its blank row and
// keeps the meet chosen.
TEST_F(TopMarksFormTest, ChoosingAMeetAfterAMeetKindKeepsTheMeet)
{
    frmRptTopTimes& f = open();
    ASSERT_GT(f.CScboMeetKind->rowCount(), 1);
    ASSERT_GT(f.cboMeets->count(), 1);
    ASSERT_TRUE(pick(f, "CScboMeetKind", 1));
    ASSERT_TRUE(pick(f, "cboMeets", 1));
    EXPECT_EQ(f.cboMeets->currentIndex(), 1);
    EXPECT_EQ(f.CScboMeetKind->listIndex(), 0);
    EXPECT_FALSE(f.CScboMeetKind->isEnabled());
    EXPECT_EQ(f.CSSpinTopN->value(), 0);
}

TEST_F(TopMarksFormTest, PrintsTheTopThreeOfEachAgeGroupFor100mWithStandards)
{
    // A standards set whose 100 m standard is 13.00.
    exec("DELETE FROM STDNAME");
    ASSERT_TRUE(CreateStandardsTable("QUAL"));
    AddstandardDefinitionr("QUAL", "Open", "QUAL", -1);
    exec("INSERT INTO QUAL (Lo_Age, Hi_age, Score, Distance, Event, Sex, I_R, ENGLISH) VALUES (0, 99, 1300, 100, 1, 'M', 'I', "
         "'M')");
    frmRptTopTimes& f = open();
    ASSERT_TRUE(clickTab(f, "vsIndexTab1", 1));
    ASSERT_TRUE(pick(f, "cboStandards", "QUAL"));
    ASSERT_TRUE(click(f, "chkStandards"));
    ASSERT_TRUE(clickTab(f, "vsIndexTabAth", 1));
    ASSERT_TRUE(click(f, "SSOAgeGroup", 1));
    EXPECT_TRUE(FindControl(f, "txtAge", 0) && f.txtAge[0]->isVisible());
    ASSERT_TRUE(pick(f, "ComboArray(4)", 1));
    ASSERT_TRUE(clickTab(f, "vsIndexTab1", 0));
    ASSERT_TRUE(typeInto(f, "CSSpinTopN", "3"));
    host.queueAnswer(ui::vbYes); // the best mark of each athlete only
    ASSERT_TRUE(click(f, "SSCPrint", 0));
    EXPECT_EQ(messages(), QStringList{"Show only Best Mark for Each Athlete for each Event?"});
    ASSERT_EQ(shown, 1);
    EXPECT_TRUE(f.run.reportPath.endsWith("TFITTEvent.rpt"));
    // 11-12: the three best of four; 13-14: the one.
    EXPECT_EQ(column("SELECT * FROM RMEETI ORDER BY LO_HI, CONVT", "AGEGROUP"),
              (QStringList{"11-12", "11-12", "11-12", "13-14"}));
    EXPECT_EQ(column("SELECT * FROM RMEETI ORDER BY LO_HI, CONVT", "SCORE"), (QStringList{"12.90", "13.00", "13.10", "13.30"}));
    EXPECT_EQ(column("SELECT * FROM RMEETI ORDER BY LO_HI, CONVT", "MISC"), (QStringList{"QUAL", "QUAL", "    ", "    "}));
    EXPECT_EQ(scalar(gRptDb, "SELECT SortBy FROM RPTWINKS").nzString().mid(6, 1), "S");
    EXPECT_TRUE(f.SSCPrint[0]->isEnabled());
}

// Relays take no athlete filters: all three code boxes and the inactive box go while relays are
// chosen and come back with individuals. Improvement meet to meet leaves no baseline to choose;
// the other improvements offer both.
TEST_F(TopMarksFormTest, RelaysHideTheAthleteBoxesAndMeetToMeetTheBaselines)
{
    frmRptTopTimes& f = open();
    const auto shown = [&] {
        QList<bool> out;
        for (QWidget* w : std::initializer_list<QWidget*>{f.CSCboGroup[0], f.CSCboGroup[1], f.CSCboGroup[2], f.chkInactive})
            out << w->isVisibleTo(&f);
        return out;
    };
    EXPECT_EQ(shown(), QList<bool>(4, true));
    ASSERT_TRUE(click(f, "SSOI_R", 1));
    EXPECT_EQ(shown(), QList<bool>(4, false));
    ASSERT_TRUE(click(f, "SSOI_R", 0));
    EXPECT_EQ(shown(), QList<bool>(4, true));

    ASSERT_TRUE(click(f, "chkSince"));
    f.SSDateSince->setDate(QDate(2024, 1, 1)); // the date combo's calendar stands for a person's pick
    ASSERT_TRUE(click(f, "chkChronological"));
    ASSERT_TRUE(clickTab(f, "vsIndexTabDates", 1));
    const auto baselines = [&] {
        return QList<bool>{f.optBaseLine->buttons()(0)->isEnabled(), f.optBaseLine->buttons()(1)->isEnabled()};
    };
    ASSERT_TRUE(click(f, "optImprove", 1));
    EXPECT_EQ(baselines(), QList<bool>(2, false));
    ASSERT_TRUE(click(f, "optImprove", 0));
    EXPECT_EQ(baselines(), QList<bool>(2, true));
}

TEST_F(TopMarksFormTest, PrintsAChronologicalNameListWithImprovementInPercent)
{
    frmRptTopTimes& f = open();
    ASSERT_TRUE(click(f, "chkSince"));
    f.SSDateSince->setDate(QDate(2024, 1, 1)); // the date combo's calendar stands for a person's pick
    ASSERT_TRUE(click(f, "chkChronological"));
    ASSERT_TRUE(clickTab(f, "vsIndexTabDates", 1));
    ASSERT_TRUE(click(f, "optImprove", 1));
    ASSERT_TRUE(click(f, "chkPercent"));
    ASSERT_TRUE(click(f, "SSCPrint", 0));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    ASSERT_EQ(shown, 1);
    EXPECT_TRUE(f.run.reportPath.endsWith("TFITTName.rpt"));
    // Meet to meet: 13.10 then 13.05 then 13.00 for the first runner, newest first.
    EXPECT_EQ(column("SELECT * FROM RMEETI WHERE LAST='Runner1'", "IMPROV"), (QStringList{".38", ".38", ""}));
    EXPECT_EQ(scalar(gRptDb, "SELECT MeetLine FROM RPTWINKS").nzString().left(13), "Marks since: ");
}

TEST_F(TopMarksFormTest, FlatHtmlIsSavedOverAnExistingFile)
{
    QTemporaryDir out;
    const QString target = out.filePath("marks.htm");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    frmRptTopTimes& f = open();
    ASSERT_TRUE(click(f, "optCol", 3));
    ASSERT_TRUE(typeInto(f, "CSSpinTopN", "0"));
    host.queueAnswer(ui::vbNo); // every mark, not only each athlete's best
    host.queueFile(target);
    host.queueAnswer(ui::vbYes); // overwrite
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(f, "SSCPrint", 0));
    EXPECT_EQ(shown, 0); // no template, no preview
    EXPECT_EQ(messages().value(2), "HTML File successfully copied to:\r\r" + target);
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(saved.readAll()).split("\r\n");
    // Fifteen marks of one event, places shown, the best first.
    EXPECT_EQ(lines.filter("Runner").size(), 15);
    EXPECT_TRUE(lines.filter("Runner").value(0).startsWith("  1     12.90 "));
}

// Points and places are offered for individual marks of all meets in the first column only,
// whichever sort is then chosen.
TEST_F(TopMarksFormTest, PointsAreOfferedForIndividualsOfAllMeetsInTheFirstColumn)
{
    frmRptTopTimes& f = open();
    const auto offeredUnderEachSort = [&](const char* what) {
        QList<bool> out;
        for (int sort : {tmsName, tmsEvent, tmsEventCurrentAge})
            if (f.optSort->buttons()(sort)->isVisibleTo(&f) && f.optSort->buttons()(sort)->isEnabled()
                && click(f, "optSort", sort))
                out << f.chkPoints->isEnabled();
        EXPECT_FALSE(out.isEmpty()) << what;
        return out;
    };
    EXPECT_EQ(offeredUnderEachSort("individuals"), QList<bool>(3, true));
    // A new number of marks keeps the offer as it was.
    ASSERT_TRUE(typeInto(f, "CSSpinTopN", "5"));
    EXPECT_TRUE(f.chkPoints->isEnabled());
    ASSERT_TRUE(click(f, "SSOI_R", 1));
    EXPECT_FALSE(f.chkPoints->isEnabled());
    for (bool offered : offeredUnderEachSort("relays"))
        EXPECT_FALSE(offered);
    ASSERT_TRUE(typeInto(f, "CSSpinTopN", "6"));
    EXPECT_FALSE(f.chkPoints->isEnabled());
    ASSERT_TRUE(click(f, "SSOI_R", 0));
    ASSERT_TRUE(click(f, "optCol", 1));
    EXPECT_FALSE(f.chkPoints->isEnabled());
    for (bool offered : offeredUnderEachSort("second column"))
        EXPECT_FALSE(offered);
    ASSERT_TRUE(click(f, "optCol", 0));
    EXPECT_TRUE(f.chkPoints->isEnabled());
    ASSERT_TRUE(pick(f, "cboMeets", 1));
    for (bool offered : offeredUnderEachSort("one meet"))
        EXPECT_FALSE(offered);
}

// The flat listing runs no template: with none in the program folder it is still written.
TEST_F(TopMarksFormTest, FlatHtmlNeedsNoTemplate)
{
    QDir reports(sys::ProgramFolder() + QStringLiteral("/Reports"));
    for (const QString& name : reports.entryList({QStringLiteral("*.rpt")}, QDir::Files))
        ASSERT_TRUE(reports.remove(name));
    QTemporaryDir out;
    const QString target = out.filePath("marks.htm");
    frmRptTopTimes& f = open();
    ASSERT_TRUE(click(f, "optCol", 3));
    ASSERT_TRUE(typeInto(f, "CSSpinTopN", "0"));
    host.queueAnswer(ui::vbNo); // every mark, not only each athlete's best
    host.queueFile(target);
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(f, "SSCPrint", 0));
    EXPECT_EQ(messages(), (QStringList{"Show only Best Mark for Each Athlete for each Event?",
                                       "HTML File successfully copied to:\r\r" + target}));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()).split("\r\n").filter("Runner").size(), 15);
}

TEST_F(TopMarksFormTest, PrintsOneAthleteAPage)
{
    frmRptTopTimes& f = open();
    ASSERT_TRUE(click(f, "optSort", tmsNamePerPage));
    EXPECT_TRUE(f.optCol->buttons()(0)->isChecked());
    EXPECT_FALSE(f.optCol->buttons()(1)->isEnabled());
    ASSERT_TRUE(typeInto(f, "CSSpinTopN", "0"));
    ASSERT_TRUE(click(f, "SSCPrint", 0));
    ASSERT_EQ(shown, 1);
    EXPECT_TRUE(f.run.pagePerAthlete);
    EXPECT_EQ(gRptReport->pages().pageCount(), 5);
}

// Each event class the form offers, from the fresh form's All Events: a track mark and a field
// mark, each printed only under its own class.
TEST_F(TopMarksFormTest, EachEventClassPrintsItsOwnMarks)
{
    const qint32 jumper = addRunner(QStringLiteral("Jumper"), QDate(2010, 5, 1));
    mark(jumper, {.event = 10, .distance = 0}, {.score = 520, .rank = 1}, QDate(2024, 4, 8));
    frmRptTopTimes& f = open();
    EXPECT_TRUE(f.optEvents->buttons()(0)->isChecked());
    const struct {
        int option;
        bool track, field;
    } cases[] = {{-1, true, true}, {1, true, false}, {2, false, true}, {0, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        if (c.option >= 0)
            ASSERT_TRUE(click(f, "optEvents", c.option));
        const int before = shown;
        ASSERT_TRUE(click(f, "SSCPrint", 0));
        ASSERT_EQ(shown, before + 1);
        const QString all = texts.join(QLatin1Char('\n'));
        EXPECT_EQ(all.contains(QStringLiteral("Runner0")), c.track) << all.toStdString();
        EXPECT_EQ(all.contains(QStringLiteral("Jumper")), c.field) << all.toStdString();
    }
}

// Each of the three code boxes (group, subgroup, school year) keeps the marks of its code's
// athletes; the blank rows keep everyone's.
TEST_F(TopMarksFormTest, EachCodeBoxKeepsItsAthletesMarks)
{
    addCodes();
    exec("UPDATE ATHLETE SET [Group]='V', SubGr='S1', Class='10' WHERE Last='Runner0'");
    exec("UPDATE ATHLETE SET [Group]='V', SubGr='S2', Class='11' WHERE Last='Runner1'");
    frmRptTopTimes& f = open();
    ASSERT_TRUE(typeInto(f, "CSSpinTopN", "0")); // every athlete's mark
    const struct {
        int box;
        int row; // in code order after the blank row
        QStringList athletes;
    } cases[] = {
        {0, 2, {"Runner0", "Runner1"}}, // V
        {1, 1, {"Runner0"}},            // S1
        {1, 2, {"Runner1"}},            // S2
        {2, 2, {"Runner1"}},            // 11
        {0, 0, {"Runner0", "Runner1", "Runner2", "Runner3", "Runner4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.box << " row " << c.row);
        for (int box = 0; box < 3; ++box)
            ASSERT_TRUE(pick(f, QStringLiteral("CSCboGroup(%1)").arg(box), box == c.box ? c.row : 0));
        const int before = shown;
        host.queueAnswer(ui::vbYes); // the best mark of each athlete only
        ASSERT_TRUE(click(f, "SSCPrint", 0));
        ASSERT_EQ(shown, before + 1) << messages().join(" | ").toStdString();
        EXPECT_EQ(column("SELECT DISTINCT LAST FROM RMEETI ORDER BY LAST", "LAST"), c.athletes);
    }
}

// Each sort the form offers: the athlete boxes (goals, birth date, registration, competitor number)
// serve the two sorts by name only, and a ticked goals box stays ticked under them.
TEST_F(TopMarksFormTest, TheAthleteBoxesServeTheSortsByName)
{
    frmRptTopTimes& f = open();
    bool ticked = false;
    for (const int sort : {tmsName, tmsNamePerPage, tmsEvent, tmsEventCurrentAge, tmsNamePerPage}) {
        SCOPED_TRACE(sort);
        ASSERT_TRUE(click(f, "optSort", sort));
        const bool byName = sort == tmsName || sort == tmsNamePerPage;
        for (QCheckBox* box : {f.chkGoals, f.chkBirthdate, f.chkShowRegistration, f.chkCompNo})
            EXPECT_EQ(box->isEnabled(), byName) << box->objectName().toStdString();
        EXPECT_EQ(f.chkGoals->isChecked(), byName && ticked);
        if (byName && !f.chkGoals->isChecked())
            ASSERT_TRUE(click(f, "chkGoals"));
        ticked = byName;
    }
}

TEST_F(TopMarksFormTest, ALongBuildIsCancelledFromTheWaitPanel)
{
    frmRptTopTimes& f = open();
    ASSERT_TRUE(typeInto(f, "CSSpinTopN", "0"));
    // While the table is built the wait panel's Cancel is there to press.
    QTimer::singleShot(0, &f, [&] { click(f, "cmdCancelPrint", 2); });
    host.queueAnswer(ui::vbNo);  // only the best marks? no
    host.queueAnswer(ui::vbYes); // Cancel this report?
    host.queueAnswer(ui::vbOK);  // No results to report.
    ASSERT_TRUE(click(f, "SSCPrint", 0));
    EXPECT_EQ(messages().value(1), "          Cancel this report?");
    EXPECT_EQ(messages().value(2), "No results to report.") << messages().join(" | ").toStdString();
    EXPECT_EQ(shown, 0);
    EXPECT_LT(rows("RMEETI"), 15);
    EXPECT_FALSE(f.cancelRequested);
    EXPECT_FALSE(f.SSPWait->isVisible());

    // No to the question lets the build go on to its report.
    host.clear();
    QTimer::singleShot(0, &f, [&] { click(f, "cmdCancelPrint", 2); });
    host.queueAnswer(ui::vbNo); // only the best marks? no
    host.queueAnswer(ui::vbNo); // Cancel this report? no
    ASSERT_TRUE(click(f, "SSCPrint", 0));
    EXPECT_EQ(messages(), (QStringList{messages().value(0), QStringLiteral("          Cancel this report?")}));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(f.cancelRequested);
}

// --- From the main window -------------------------------------------------------------------

class TopMarksMenuTest : public MainWindowTest {};

TEST_F(TopMarksMenuTest, ReportsPerformanceTopMarksOpensTheForm)
{
    startWith(makeTeam());
    host.clear();
    QAction* row = action("mnuPerfRpt(0)");
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->isEnabled());
    EXPECT_TRUE(action("cmdRpt(3)")->isEnabled());
    EXPECT_TRUE(action("mnuPerfRpt(1)")->isEnabled());
    EXPECT_TRUE(action("mnuPerfRpt(9)")->isEnabled());
    bool seen = false;
    host.queueModal([&](QDialog& d) {
        auto& f = dynamic_cast<frmRptTopTimes&>(d);
        EXPECT_FALSE(f.forRecords);
        EXPECT_EQ(gCurrentMeet, 0);
        seen = true;
        click(f, "SSCPrint", 1);
    });
    row->trigger();
    EXPECT_TRUE(seen);
}

TEST_F(TopMarksMenuTest, SpreadsheetAndRecordMatchRowsOpenTheirVariants)
{
    startWith(makeTeam());
    host.clear();
    struct Case {
        const char* row;
        bool forSpreadSheet, forRecords;
        const char* title;
    };
    const Case cases[] = {{"mnuPerfRpt(1)", true, false, "Top Marks Spreadsheet Report"},
                          {"mnuPerfRpt(9)", false, true, "Record Match Report"}};
    for (const Case& c : cases) {
        bool seen = false;
        host.queueModal([&](QDialog& d) {
            auto& f = dynamic_cast<frmRptTopTimes&>(d);
            EXPECT_EQ(f.forSpreadSheet, c.forSpreadSheet) << c.row;
            EXPECT_EQ(f.forRecords, c.forRecords) << c.row;
            EXPECT_EQ(f.windowTitle(), c.title);
            seen = true;
            click(f, "SSCPrint", 1);
        });
        action(c.row)->trigger();
        EXPECT_TRUE(seen) << c.row;
    }
}

} // namespace ks::test
