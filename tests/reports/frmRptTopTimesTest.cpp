// The top-marks form driven as a coach drives it: each variant as it opens, each option with the
// controls it keeps consistent, the reports it prints by age group, by name since a date with
// improvement and one athlete a page, a long build cancelled from the wait panel; and its row of
// the Reports menu.
#include "TopMarksFixture.h"

#include "app/mainwindow/MainWindowFixture.h"
#include "base/NumberText.h"
#include "common/Drive.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "data/CreateTable.h"
#include "data/SchemaBuilding.h"
#include "data/StandardSets.h"
#include "data/StandardsAccess.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/Panel3D.h"
#include "reports/frmRptEntFees.h"
#include "reports/frmRptMeet.h"
#include "reports/frmRptTopTimes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QFile>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ks::test {

namespace {

// Whether W shows once the tab page it stands on is chosen: hidden neither by itself nor by a
// frame around it (a page another tab covers does not count).
bool Shown(const QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    return true;
}

// What a coach sees of W: '-' hidden, 'u' shown and usable, 'd' shown but disabled (also when it
// stands on a switched-off tab).
char Seen(const QWidget* w)
{
    return !Shown(w) ? '-' : w->isEnabled() ? 'u' : 'd';
}

// Whether LAYOUT, or a layout within it or within a widget it holds, places W: a control no
// layout places sits at its page's corner over the others.
bool Places(const QLayout* layout, const QWidget* w)
{
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || Places(item->layout(), w) || (item->widget() && Places(item->widget()->layout(), w)))
            return true;
    }
    return false;
}

} // namespace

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
        gRecordFiles.clear();
        gCurrentRecordFile = 0;
        FillAgeGroupArray({});
        TopMarksTest::TearDown();
    }
    enum Variant { plain, recordMatch, spreadsheet };
    frmRptTopTimes& open(Variant variant = plain)
    {
        form = std::make_unique<frmRptTopTimes>();
        form->forRecords = variant == recordMatch;
        form->forSpreadSheet = variant == spreadsheet;
        form->show();
        return *form;
    }
    // Create Report in Flat HTML, every mark kept, saved at TARGET: the listing's lines of marks.
    QStringList saveFlatHtml(frmRptTopTimes& f, const QString& target)
    {
        host.queueAnswer(ui::vbNo); // every mark, not only each athlete's best
        host.queueFile(target);
        host.queueAnswer(ui::vbOK);
        EXPECT_TRUE(click(f, "SSCPrint", 0));
        EXPECT_EQ(messages(), (QStringList{"Show only Best Mark for Each Athlete for each Event?",
                                           "HTML File successfully copied to:\r\r" + target}));
        QFile saved(target);
        EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
        return QString::fromUtf8(saved.readAll()).split("\r\n").filter("Runner");
    }
    // No standards set and no record file: both combos hold their blank row alone.
    void noSetsNorFiles()
    {
        exec("DELETE FROM STDNAME");
        if (TableExists("RECNAME"))
            exec("DELETE FROM RECNAME");
    }
    // Two standards sets, QUAL the current one, and two flagged record files, the second current.
    void twoSetsAndTwoFiles()
    {
        exec("DELETE FROM STDNAME");
        for (const char* set : {"QUAL", "CNTY"}) {
            ASSERT_TRUE(CreateStandardsTable(QString::fromLatin1(set)));
            AddstandardDefinitionr(QString::fromLatin1(set), "Open", QString::fromLatin1(set), -1);
        }
        gCurrentStandard = QStringLiteral("QUAL");
        if (!TableExists("RECNAME")) {
            ASSERT_TRUE(CreateRecNameTable());
        }
        exec("DELETE FROM RECNAME");
        for (int file : {1, 2})
            exec(QStringLiteral("INSERT INTO RECNAME (Record, Descript, AgeGroups, OUTDOOR, Flag) VALUES (?, ?, 'A', 'O', ?)"),
                 {db::Variant(file), db::Variant(QStringLiteral("File %1").arg(file)), db::Variant(file == 1 ? "S" : "C")});
        gCurrentRecordFile = 2;
    }
    // The option INDEX of OPTIONS.
    static QAbstractButton* option(ui::OptionArray* options, int index) { return options->buttons()(index); }
    // What a coach sees of the controls NAMES, as Seen() gives it.
    std::string seen(const QStringList& names)
    {
        std::string out;
        for (const QString& name : names) {
            auto* w = qobject_cast<QWidget*>(FindControl(*form, name));
            out += w ? Seen(w) : '?';
        }
        return out;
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
    // A typed distance is matched as it is, until Greater or Less is chosen.
    EXPECT_TRUE(f.optGreater->buttons()(0)->isChecked());
    EXPECT_EQ(f.options().distanceCompare, 0);
    // Relays, the Records tab and the flat listing are there.
    EXPECT_TRUE(f.SSOI_R->buttons()(1)->isEnabled());
    EXPECT_TRUE(f.optCol->buttons()(3)->isEnabled());
    EXPECT_TRUE(f.cmdSaveRpt->isEnabled());
    EXPECT_TRUE(f.vsIndexTab1->isTabEnabled(2));
    // The form fits the smallest screen.
    EXPECT_LE(f.sizeHint().width(), 1366);
    EXPECT_LE(f.sizeHint().height(), 740);
}

// Each page of the three tab boxes holds its own controls: a coach finds the sexes under
// "Gender", the ages under "Age Grouping", and so on through the option and date tabs.
TEST_F(TopMarksFormTest, EachTabPageHoldsItsOwnControls)
{
    frmRptTopTimes& f = open();
    const struct {
        ui::IndexTabs* tabs;
        int page;
        std::vector<QWidget*> controls;
    } cases[] = {
        {f.vsIndexTabAth, 0, {option(f.SSOSex, 3), option(f.SSOSex, 0), option(f.SSOSex, 1)}},
        {f.vsIndexTabAth, 1, {option(f.SSOAgeGroup, 0), option(f.SSOAgeGroup, 2), f.txtAge[0], f.txtAge[1], f.cboDivision}},
        {f.vsIndexTab1, 0, {f.CScboMeetKind, f.CSSpinTopN, f.SSFEvent}},
        {f.vsIndexTab1, 1, {f.chkStandards, f.cboStandards}},
        {f.vsIndexTab1, 2, {f.chkRecords, f.cboRecords, f.chkHeaders}},
        {f.vsIndexTab1, 3, {f.chkWindReading, option(f.optWind, 0), option(f.optWind, 2)}},
        {f.vsIndexTabDates, 0, {f.chkSince, f.SSDateSince, f.chkChronological}},
        {f.vsIndexTabDates, 1, {f.SSFImprove, option(f.optBaseLine, 0), option(f.optBaseLine, 1), f.chkPercent}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tabs->objectName().toStdString() + " page " + std::to_string(c.page));
        for (QWidget* w : c.controls) {
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(c.tabs->widget(c.page)->isAncestorOf(w)) << w->objectName().toStdString();
            EXPECT_TRUE(Places(c.tabs->widget(c.page)->layout(), w)) << w->objectName().toStdString();
        }
    }
}

// Memorized as its variant, with the until date only while its box is ticked. The since date is
// the box's, kept by the box's own handler also while it is unticked (a memorized report reads it
// back only with its box ticked).
TEST_F(TopMarksFormTest, MemorizeKeepsTheVariantAndTheDatesOfTheTickedBoxes)
{
    if (!TableExists("CUSTOMRPTS")) {
        ASSERT_TRUE(CreateCustomRptsTable());
    }
    const struct {
        Variant variant;
        int type;
        bool since, until;
    } cases[] = {
        {plain, mrTopMarks, false, false},
        {spreadsheet, mrTopMarksSpreadsheet, true, false},
        {plain, mrTopMarks, false, true},
        {spreadsheet, mrTopMarksSpreadsheet, true, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("Memo %1").arg(++n);
        SCOPED_TRACE(name.toStdString());
        gRptSettings.SinceDate = gRptSettings.UntilDate = QDate(2001, 2, 3); // memorized before
        frmRptTopTimes& f = open(c.variant);
        if (c.since)
            ASSERT_TRUE(click(f, "chkSince"));
        if (c.until)
            ASSERT_TRUE(click(f, "chkUntil"));
        host.queueModal(QStringLiteral("frmRptSaveCustom"), [&](QDialog& d) {
            EXPECT_TRUE(typeInto(d, "cboReports", name));
            EXPECT_TRUE(click(d, "cmdOk"));
        });
        ASSERT_TRUE(click(f, "cmdSaveRpt"));
        const auto stored = [&](const char* col) {
            return scalar(gDb, QStringLiteral("SELECT %1 FROM CUSTOMRPTS WHERE Name=?").arg(QLatin1String(col)), {name});
        };
        EXPECT_EQ(stored("Type").nzLong(), c.type);
        EXPECT_EQ(stored("SinceDate").toDate(), f.SSDateSince->date());
        EXPECT_EQ(stored("UntilDate").isNullOrEmpty() ? QDate() : stored("UntilDate").toDate(),
                  c.until ? f.SSDateUntil->date() : QDate());
    }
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

// The improvement tab opens only with the since box ticked, a since day in it and the
// chronological order; the until box also lets chronological be ticked, but is no since date.
TEST_F(TopMarksFormTest, TheImprovementTabOpensOnlyWithASinceDayAndChronological)
{
    const struct {
        const char* name;
        QStringList ticks;
        bool clearDay, opens;
    } cases[] = {
        {"since and chronological", {"chkSince", "chkChronological"}, false, true},
        {"until and chronological", {"chkUntil", "chkChronological"}, false, false},
        {"since alone", {"chkSince"}, false, false},
        {"since without a day", {"chkSince", "chkChronological"}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmRptTopTimes& f = open();
        for (const QString& box : c.ticks)
            ASSERT_TRUE(click(f, box));
        if (c.clearDay)
            ASSERT_TRUE(typeInto(f, "SSDateSince", ""));
        if (!c.opens)
            host.queueAnswer(ui::vbOK);
        clickTab(f, "vsIndexTabDates", 1);
        EXPECT_EQ(f.vsIndexTabDates->currentIndex(), c.opens ? 1 : 0);
        EXPECT_EQ(messages().size(), c.opens ? 0 : 1);
        host.clear();
    }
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

// Flat HTML chosen after Chronological picks the event sort, which stays when a column layout is
// chosen again: both list every mark of the event, the best first; the printed one's query once
// failed on its order.
TEST_F(TopMarksFormTest, FlatHtmlAfterChronologicalListsByEventInEveryLayout)
{
    QTemporaryDir out;
    const QString target = out.filePath("marks.htm");
    frmRptTopTimes& f = open();
    ASSERT_TRUE(click(f, "chkSince"));
    f.SSDateSince->setDate(QDate(2024, 1, 1)); // the date combo's calendar stands for a person's pick
    ASSERT_TRUE(click(f, "chkChronological"));
    ASSERT_TRUE(click(f, "optCol", 3));
    EXPECT_TRUE(f.optSort->buttons()(tmsEvent)->isChecked());
    const QStringList lines = saveFlatHtml(f, target);
    EXPECT_EQ(lines.size(), 15);
    EXPECT_TRUE(lines.value(0).startsWith("  1     12.90 ")) << lines.value(0).toStdString();
    ASSERT_TRUE(click(f, "optCol", 0));
    EXPECT_TRUE(f.optSort->buttons()(tmsEvent)->isChecked());
    host.queueAnswer(ui::vbNo);
    ASSERT_TRUE(click(f, "SSCPrint", 0));
    EXPECT_EQ(messages().mid(2), (QStringList{"Show only Best Mark for Each Athlete for each Event?"}));
    ASSERT_EQ(shown, 1);
    EXPECT_TRUE(f.run.reportPath.endsWith("TFITTEvent.rpt"));
    EXPECT_EQ(rows("RMEETI"), 15);
    EXPECT_EQ(column("SELECT * FROM RMEETI ORDER BY CONVT", "SCORE").value(0), "12.90");
}

// The form opens on the meet another window made current, the newest and the oldest alike, and on
// "All Meets" without one; the run then reports that meet.
TEST_F(TopMarksFormTest, OpensOnTheCurrentMeet)
{
    const qint32 runner = number("SELECT MIN(Athlete) FROM ATHLETE");
    const auto meetOf = [&](const QDate& day) {
        const qint32 result = mark(runner, {.event = 1, .distance = 100}, {.score = 1400}, day);
        return number("SELECT Meet FROM RESULT WHERE Result=?", {db::Variant(result)});
    };
    const qint32 newest = meetOf(QDate(2024, 6, 1));
    const qint32 oldest = meetOf(QDate(2023, 6, 1));
    // All Meets, then the seventeen meets, the newest first.
    const struct {
        qint32 meet;
        int row;
    } cases[] = {{newest, 1}, {oldest, 17}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meet);
        gCurrentMeet = c.meet;
        frmRptTopTimes& f = open();
        EXPECT_EQ(f.cboMeets->currentIndex(), c.row);
        EXPECT_EQ(f.options().meetId, c.meet);
    }
    EXPECT_EQ(open().cboMeets->itemText(0), "All Meets");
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

// However the form gets there (a count typed, individuals again after relays, a meet chosen, all
// meets again), points are offered for individuals of all meets in the first column only: a count
// typed in another column does not offer them, nor a meet chosen while the count stays as shown.
TEST_F(TopMarksFormTest, ThePointsOfferFollowsEachChangeThatDecidesIt)
{
    const struct {
        int sort, column;
    } layouts[] = {{tmsEvent, 0}, {tmsEvent, 1}, {tmsEvent, 2}, {tmsName, 2}, {tmsNamePerPage, 0}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(testing::Message() << "sort " << l.sort << " column " << l.column);
        frmRptTopTimes& f = open();
        ASSERT_TRUE(click(f, "optSort", l.sort));
        if (l.column > 0)
            ASSERT_TRUE(click(f, "optCol", l.column));
        std::string offered;
        ASSERT_TRUE(typeInto(f, "CSSpinTopN", "5"));
        offered += seen({"chkPoints"});
        ASSERT_TRUE(click(f, "SSOI_R", 1));
        ASSERT_TRUE(click(f, "SSOI_R", 0));
        offered += seen({"chkPoints"});
        ASSERT_TRUE(typeInto(f, "CSSpinTopN", "0")); // the count a meet shows
        ASSERT_TRUE(pick(f, "cboMeets", 1));
        offered += seen({"chkPoints"});
        ASSERT_TRUE(pick(f, "cboMeets", 0));
        offered += seen({"chkPoints"});
        EXPECT_EQ(offered, l.column == 0 ? "uudu" : "dddd");
    }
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
    EXPECT_EQ(saveFlatHtml(f, target).size(), 15);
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

// Each option of the sex box keeps the marks of its athletes: men, women, or all.
TEST_F(TopMarksFormTest, EachSexOptionKeepsItsAthletesMarks)
{
    exec("UPDATE ATHLETE SET Sex='M'");
    exec("UPDATE ATHLETE SET Sex='F' WHERE Last IN ('Runner1', 'Runner3')");
    exec("UPDATE MTEVENT SET Sex='F' WHERE MTEVENT IN (SELECT RESULT.MTEVENT FROM RESULT INNER JOIN ATHLETE ON "
         "RESULT.ATHLETE = ATHLETE.ATHLETE WHERE ATHLETE.Sex='F')");
    frmRptTopTimes& f = open();
    ASSERT_TRUE(typeInto(f, "CSSpinTopN", "0")); // every athlete's mark
    const struct {
        int option;
        QStringList athletes;
    } cases[] = {
        {0, {"Runner0", "Runner2", "Runner4"}},
        {1, {"Runner1", "Runner3"}},
        {3, {"Runner0", "Runner1", "Runner2", "Runner3", "Runner4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        ASSERT_TRUE(click(f, "SSOSex", c.option));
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

// The sort the coach picks is the one the report is made with, the first one ("Name") too.
TEST_F(TopMarksFormTest, EachSortPickedIsTheReportsSort)
{
    frmRptTopTimes& f = open();
    for (const int sort : {tmsEvent, tmsName, tmsNamePerPage, tmsEventCurrentAge, tmsName}) {
        ASSERT_TRUE(click(f, "optSort", sort));
        EXPECT_EQ(f.options().sort, sort);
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

// Each variant as it opens, control by control: shown or hidden, usable or not ('u' usable, 'd'
// disabled, also on a switched-off tab, '-' hidden; the top-marks, Record Match and spreadsheet
// forms in that order), with no standards set and no record file to offer.
TEST_F(TopMarksFormTest, EachVariantOpensWithItsArrangement)
{
    noSetsNorFiles();
    const struct {
        const char* control;
        const char* seen;
    } controls[] = {
        {"LabelArray(5)", "uu-"},    {"cboMeets", "uu-"},       {"cmdSaveRpt", "u-u"},    {"SSCPrint(0)", "uuu"},
        {"SSFrameTeam", "uuu"},      {"SSOAgeGroup(1)", "uuu"}, {"txtAge(0)", "---"},     {"txtAge(1)", "---"},
        {"cboDivision", "uuu"},      {"lblTopN", "uu-"},        {"CSSpinTopN", "uu-"},    {"SSFEvent", "uu-"},
        {"SSOI_R(1)", "uu-"},        {"chkNoRunners", "dd-"},   {"chkRelayLegs", "u--"},  {"chkOnlyRelayLegs", "u--"},
        {"chkStandards", "ddd"},     {"cboStandards", "ddu"},   {"chkRecords", "ddd"},    {"cboRecords", "ddd"},
        {"chkUpdateRecords", "-u-"}, {"chkAllRecords", "d-d"},  {"chkTies", "d-d"},       {"chkHeaders", "u-d"},
        {"chkWindReading", "u-d"},   {"optWind(0)", "ddd"},     {"optWind(1)", "ddd"},    {"optWind(2)", "ddd"},
        {"SSFStrokeDist", "u-u"},    {"SSFSplits", "u--"},      {"ssFInclude", "u--"},    {"chkPoints", "u--"},
        {"chkCompNo", "u--"},        {"SSFEventOrder", "u-u"},  {"SSFSortBy", "u--"},     {"SSFSpreadSheet", "--u"},
        {"optInOut(0)", "uuu"},      {"optInOut(2)", "uu-"},    {"optEvents(0)", "uu-"},  {"optEvents(1)", "uuu"},
        {"optCol(0)", "u--"},        {"optCol(1)", "u--"},      {"optCol(2)", "u--"},     {"optCol(3)", "uu-"},
        {"chkSince", "uuu"},         {"SSDateSince", "ddd"},    {"chkUntil", "uuu"},      {"SSDateUntil", "ddd"},
        {"chkChronological", "d--"}, {"optImprove(0)", "ddd"},  {"optImprove(1)", "ddd"}, {"optImprove(2)", "ddd"},
        {"optBaseLine(0)", "ddd"},   {"optBaseLine(1)", "ddd"},
    };
    const struct {
        Variant variant;
        const char *title, *topNLabel, *recordsCaption;
        int low, high;
        const char *optionTabs, *dateTabs; // '1' on, '0' switched off
        int currentTab;
        int venue;
        const char* venueCode;
        int eventClass, sortBy;
    } variants[] = {
        {plain, "Top Marks Report", "Top How Many?  (0 = All Times) ", "Check Selected Record", 0, 999, "1111", "11", 0, tmvBoth,
         "", 0, tmsEvent},
        {recordMatch, "Record Match Report", "Check Top How Many per Athlete", "Show Ties with Current Record", 1, 5, "1011",
         "11", 2, tmvBoth, "", 0, tmsEvent},
        {spreadsheet, "Top Marks Spreadsheet Report", "Top How Many?  (0 = All Times) ", "Check Selected Record", 0, 999, "1100",
         "10", 0, tmvOutdoors, "O", 1, tmsName},
    };
    const auto tabs = [](ui::IndexTabs* t) {
        QString out;
        for (int i = 0; i < t->count(); ++i)
            out += t->isTabEnabled(i) ? '1' : '0';
        return out;
    };
    for (const auto& v : variants) {
        SCOPED_TRACE(v.title);
        frmRptTopTimes& f = open(v.variant);
        for (const auto& c : controls)
            EXPECT_EQ(seen({c.control}), std::string(1, c.seen[v.variant])) << c.control;
        EXPECT_EQ(f.windowTitle(), v.title);
        EXPECT_EQ(f.lblTopN->text(), v.topNLabel);
        EXPECT_EQ(f.chkRecords->text(), v.recordsCaption);
        EXPECT_EQ(tabs(f.vsIndexTab1), v.optionTabs);
        EXPECT_EQ(tabs(f.vsIndexTabDates), v.dateTabs);
        EXPECT_EQ(f.vsIndexTab1->currentIndex(), v.currentTab);
        EXPECT_EQ(f.optInOut->value(), v.venue);
        EXPECT_EQ(f.venue, v.venueCode);
        EXPECT_EQ(f.optEvents->value(), v.eventClass);
        EXPECT_EQ(gRptSettings.Sortby, v.sortBy);
        EXPECT_EQ(f.CSSpinTopN->value(), 1);
        EXPECT_TRUE(f.optSort->buttons()(tmsEvent)->isChecked());
        EXPECT_EQ(f.optImprove->value(), -1);
        EXPECT_EQ(f.optBaseLine->value(), -1);
        if (v.variant == spreadsheet) {
            EXPECT_EQ(gRptSettings.Prelim, 0);
            EXPECT_EQ(f.optSortSS->value(), 0);     // the sheet's first sort
            EXPECT_EQ(f.cboRecords->rowCount(), 0); // not loaded
            continue;
        }
        // The spin's bounds: each bound is taken, the value one past it is not.
        EXPECT_EQ(f.CSSpinTopN->minimum(), v.low);
        EXPECT_EQ(f.CSSpinTopN->maximum(), v.high);
        if (v.currentTab != 0)
            ASSERT_TRUE(clickTab(f, "vsIndexTab1", 0));
        const QString low = QString::number(v.low), high = QString::number(v.high);
        ASSERT_TRUE(typeInto(f, "CSSpinTopN", low));
        EXPECT_EQ(f.CSSpinTopN->value(), v.low);
        ASSERT_TRUE(press(f, "CSSpinTopN", Qt::Key_Down));
        EXPECT_EQ(f.CSSpinTopN->value(), v.low);
        ASSERT_TRUE(typeInto(f, "CSSpinTopN", high));
        EXPECT_EQ(f.CSSpinTopN->value(), v.high);
        EXPECT_EQ(gRptSettings.TopN, v.high);
        ASSERT_TRUE(press(f, "CSSpinTopN", Qt::Key_Up));
        EXPECT_EQ(f.CSSpinTopN->value(), v.high);
        ASSERT_TRUE(typeInto(f, "CSSpinTopN", QString::number(v.high + 1)));
        EXPECT_LE(f.CSSpinTopN->value(), v.high);
        if (v.low > 0) {
            ASSERT_TRUE(typeInto(f, "CSSpinTopN", QString::number(v.low - 1)));
            EXPECT_GE(f.CSSpinTopN->value(), v.low);
        }
    }
}

// With standards sets and record files the boxes that need them open usable, as far as the
// variant shows them; the current set and file are the ones memorized.
TEST_F(TopMarksFormTest, TheStandardsAndRecordBoxesOpenUsableWithSetsAndFiles)
{
    twoSetsAndTwoFiles();
    const QStringList boxes = {"chkStandards", "cboStandards", "chkRecords", "cboRecords", "chkAllRecords", "chkTies"};
    const struct {
        Variant variant;
        int currentFile;
        const char* seen;
    } cases[] = {
        {plain, 2, "uuuuuu"},       {plain, 0, "uuduuu"},       {recordMatch, 2, "dduu--"},
        {recordMatch, 0, "dddu--"}, {spreadsheet, 2, "uudddd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " file " << c.currentFile);
        gCurrentStandard = QStringLiteral("QUAL");
        gCurrentRecordFile = c.currentFile;
        open(c.variant);
        EXPECT_EQ(seen(boxes), c.seen);
        EXPECT_EQ(gRptSettings.StdName, "QUAL");
        EXPECT_EQ(gRptSettings.RecName, QString::number(c.currentFile));
    }
}

// A meet chosen under each sort: the dates, the meet kind and type and the count go, the layout
// follows the sort; "All Meets" gives them back. Record Match checks five marks of one meet.
TEST_F(TopMarksFormTest, AMeetTakesTheDatesKindTypeAndCountAndAllMeetsGivesThemBack)
{
    exec("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('INV', 'Invitational', 3)");
    const struct {
        Variant variant;
        int sort, column; // chosen before the meet
        const char* count;
        int meetCount, columnWithMeet;
        bool columnsWithMeet;
    } cases[] = {
        {plain, tmsName, 2, "4", 0, 1, false},  {plain, tmsNamePerPage, 0, "4", 0, 0, false},
        {plain, tmsEvent, 2, "4", 0, 2, true},  {plain, tmsEventCurrentAge, 2, "4", 0, 2, true},
        {recordMatch, -1, -1, "3", 5, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " sort " << c.sort);
        frmRptTopTimes& f = open(c.variant);
        if (c.sort >= 0)
            ASSERT_TRUE(click(f, "optSort", c.sort));
        if (c.column > 0)
            ASSERT_TRUE(click(f, "optCol", c.column));
        ASSERT_TRUE(clickTab(f, "vsIndexTab1", 0));
        ASSERT_TRUE(typeInto(f, "CSSpinTopN", c.count));
        ASSERT_TRUE(pick(f, "CScboMeetKind", 1));
        ASSERT_GT(f.CSCboMeetType->rowCount(), 1);
        ASSERT_TRUE(pick(f, "CSCboMeetType", 1));
        ASSERT_TRUE(click(f, "chkSince"));
        ASSERT_TRUE(click(f, "chkUntil"));
        const QStringList dated = {"chkSince",      "SSDateSince",   "chkUntil",  "SSDateUntil",
                                   "CScboMeetKind", "CSCboMeetType", "CSSpinTopN"};
        EXPECT_EQ(seen(dated), "uuuuuuu");
        for (int meet : {1, 2}) {
            ASSERT_TRUE(pick(f, "cboMeets", meet));
            EXPECT_EQ(seen(dated), "ddddddd");
            EXPECT_FALSE(f.chkSince->isChecked());
            EXPECT_FALSE(f.chkUntil->isChecked());
            EXPECT_FALSE(gRptSettings.chkSince);
            EXPECT_EQ(f.CScboMeetKind->listIndex(), 0);
            EXPECT_EQ(f.CSCboMeetType->listIndex(), 0);
            EXPECT_EQ(gRptSettings.MeetType, "");
            EXPECT_EQ(f.CSSpinTopN->value(), c.meetCount);
            EXPECT_EQ(f.optCol->value(), c.columnWithMeet);
            EXPECT_EQ(f.optCol->buttons()(0)->isEnabled(), c.columnsWithMeet);
        }
        // Back on all meets: the count shown before the first meet was chosen.
        ASSERT_TRUE(pick(f, "cboMeets", 0));
        EXPECT_EQ(seen(dated), "ududuuu");
        EXPECT_EQ(f.CSSpinTopN->value(), QString::fromLatin1(c.count).toInt());
        EXPECT_EQ(f.optCol->value(), c.columnWithMeet);
        EXPECT_TRUE(f.optCol->buttons()(0)->isEnabled());
        EXPECT_TRUE(f.optCol->buttons()(2)->isEnabled());
    }
}

// Each sort chosen: the boxes that serve the name sorts, points, the record boxes a sort allows
// (a ticked one it does not allow is unticked with a message), and the layout, on all meets and
// on one meet.
TEST_F(TopMarksFormTest, EachSortSetsItsBoxesRecordsAndLayout)
{
    twoSetsAndTwoFiles();
    gCurrentStandard.clear();
    int oneColumnOnAMeet = 0;
    const QString allRecordsOff =
        "Check All Records is only available for sorting By Event(Age at Meet).\rCheck All Records has been unselected.";
    const QString headersOff = "Records Headers is only available for sorting By Event.\rRecord Headers has been unselected.";
    const struct {
        int sort;
        bool names, allRecords, headers, groupByEvent;
        int columnWithMeet; // -1: the column chosen stays and all can be chosen
    } cases[] = {
        {tmsName, true, false, false, false, 1},
        {tmsNamePerPage, true, false, false, false, 0},
        {tmsEvent, false, true, true, true, -1},
        {tmsEventCurrentAge, false, false, true, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sort);
        frmRptTopTimes& f = open();
        ASSERT_TRUE(clickTab(f, "vsIndexTab1", 2));
        // Goals ticked under a name sort.
        ASSERT_TRUE(click(f, "optSort", tmsName));
        ASSERT_TRUE(click(f, "chkGoals"));
        ASSERT_TRUE(click(f, "optSort", c.sort));
        EXPECT_EQ(gRptSettings.Sortby, c.sort);
        EXPECT_EQ(f.run.groupByEvent, c.groupByEvent);
        EXPECT_EQ(f.chkGoals->isChecked(), c.names);
        EXPECT_EQ(seen({"chkGoals", "chkBirthdate", "chkShowRegistration", "chkCompNo"}), std::string(4, c.names ? 'u' : 'd'));
        EXPECT_EQ(seen({"chkAllRecords", "chkHeaders"}), std::string(c.allRecords ? "u" : "d") + (c.headers ? "u" : "d"));
        EXPECT_EQ(seen({"chkPoints"}), "u");
        EXPECT_TRUE(messages().isEmpty());
        // Check All Records, then Headers ONLY, ticked under the event sort.
        for (const char* box : {"chkAllRecords", "chkHeaders"}) {
            const bool allRecords = QLatin1String(box) == QLatin1String("chkAllRecords");
            host.clear();
            ASSERT_TRUE(click(f, "optSort", tmsEvent));
            ASSERT_TRUE(click(f, box));
            const bool keeps = allRecords ? c.allRecords : c.headers;
            if (!keeps)
                host.queueAnswer(ui::vbOK);
            ASSERT_TRUE(click(f, "optSort", c.sort));
            EXPECT_EQ((allRecords ? f.chkAllRecords : f.chkHeaders)->isChecked(), keeps) << box;
            EXPECT_EQ(messages(), keeps ? QStringList() : QStringList{allRecords ? allRecordsOff : headersOff}) << box;
            ASSERT_TRUE(click(f, "optSort", tmsEvent));
            if ((allRecords ? f.chkAllRecords : f.chkHeaders)->isChecked())
                ASSERT_TRUE(click(f, box)); // off again
        }
        // Three columns on all meets; then one meet.
        host.clear();
        ASSERT_TRUE(click(f, "optSort", tmsEvent));
        ASSERT_TRUE(click(f, "optCol", 2));
        ASSERT_TRUE(click(f, "optSort", c.sort));
        EXPECT_EQ(f.optCol->value(), c.sort == tmsNamePerPage ? 0 : 2);
        EXPECT_EQ(seen({"optCol(0)", "optCol(1)", "optCol(2)"}), c.sort == tmsNamePerPage ? "ddd" : "uuu");
        ASSERT_TRUE(click(f, "optSort", tmsEvent));
        ASSERT_TRUE(click(f, "optCol", 2));
        ASSERT_TRUE(pick(f, "cboMeets", 1));
        ASSERT_TRUE(click(f, "optSort", c.sort));
        EXPECT_EQ(f.optCol->value(), c.columnWithMeet < 0 ? 2 : c.columnWithMeet);
        EXPECT_EQ(seen({"optCol(0)", "optCol(1)", "optCol(2)"}), c.columnWithMeet < 0 ? "uuu" : "ddd");
        EXPECT_EQ(seen({"chkPoints"}), "d");
        // One column on one meet: still no points, which are counted over all meets.
        if (f.optCol->value() != 0 && f.optCol->buttons()(0)->isEnabled())
            ASSERT_TRUE(click(f, "optCol", 0));
        ASSERT_TRUE(click(f, "optSort", c.sort));
        if (f.optCol->value() == 0) {
            EXPECT_EQ(seen({"chkPoints"}), "d");
            ++oneColumnOnAMeet;
        }
        EXPECT_TRUE(messages().isEmpty());
    }
    EXPECT_GT(oneColumnOnAMeet, 0);
}

// Each layout chosen under the name sort: points for the first column only, the flat listing
// by event only.
TEST_F(TopMarksFormTest, EachLayoutSetsPointsAndTheSortsItAllows)
{
    for (int column = 0; column < 4; ++column) {
        SCOPED_TRACE(column);
        frmRptTopTimes& f = open();
        ASSERT_TRUE(click(f, "optSort", tmsName));
        ASSERT_TRUE(click(f, "optCol", 1));
        ASSERT_TRUE(click(f, "optCol", column));
        EXPECT_EQ(gRptSettings.ColIndex, column);
        EXPECT_EQ(seen({"chkPoints"}), column == 0 ? "u" : "d");
        EXPECT_EQ(f.optSort->value(), column == 3 ? tmsEvent : tmsName);
        EXPECT_EQ(seen({"optSort(0)", "optSort(1)", "optSort(2)", "optSort(3)"}), column == 3 ? "dduu" : "uuuu");
        // Relays are offered no points in any column.
        ASSERT_TRUE(click(f, "SSOI_R", 1));
        ASSERT_TRUE(click(f, "optCol", column));
        EXPECT_EQ(seen({"chkPoints"}), "d");
        ASSERT_TRUE(click(f, "SSOI_R", 0));
        // And after the flat listing the name sorts come back.
        ASSERT_TRUE(click(f, "optCol", column == 0 ? 1 : 0));
        EXPECT_EQ(seen({"optSort(0)", "optSort(1)"}), "uu");
    }
}

// The since and until boxes each make their date box usable, and chronological follows the box
// changed last.
TEST_F(TopMarksFormTest, TheDateBoxesAndChronologicalFollowTheBoxChangedLast)
{
    frmRptTopTimes& f = open();
    const struct {
        const char* box;
        const char* seen; // SSDateSince, SSDateUntil, chkChronological
        bool since, until;
    } steps[] = {
        {"chkSince", "udu", true, false}, {"chkUntil", "uuu", true, true},  {"chkUntil", "udd", true, false},
        {"chkUntil", "uuu", true, true},  {"chkSince", "dud", false, true}, {"chkUntil", "ddd", false, false},
        {"chkUntil", "duu", false, true}, {"chkSince", "uuu", true, true},  {"chkSince", "dud", false, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.box << " to " << s.seen);
        ASSERT_TRUE(click(f, s.box));
        EXPECT_EQ(seen({"SSDateSince", "SSDateUntil", "chkChronological"}), s.seen);
        EXPECT_EQ(gRptSettings.chkSince, s.since);
        EXPECT_EQ(gRptSettings.chkUntil, s.until);
    }
}

// Chronological ticked under each sort, then unticked: the name sort for an event sort, no count,
// the improvement options and baselines offered, and taken back; the count an improvement set
// stays.
TEST_F(TopMarksFormTest, ChronologicalUnderEachSortAndBack)
{
    for (int sort = 0; sort < 4; ++sort) {
        SCOPED_TRACE(sort);
        const int improve = sort % 3;
        frmRptTopTimes& f = open();
        ASSERT_TRUE(typeInto(f, "CSSpinTopN", "4"));
        ASSERT_TRUE(click(f, "optSort", sort));
        ASSERT_TRUE(click(f, "chkSince"));
        ASSERT_TRUE(click(f, "chkChronological"));
        const int after = sort < 2 ? sort : tmsName;
        EXPECT_EQ(f.optSort->value(), after);
        EXPECT_EQ(gRptSettings.Sortby, after);
        EXPECT_TRUE(gRptSettings.chkChronological);
        EXPECT_EQ(seen({"optSort(0)", "optSort(1)", "optSort(2)", "optSort(3)"}), "uudd");
        EXPECT_EQ(f.CSSpinTopN->value(), 0);
        EXPECT_EQ(seen({"CSSpinTopN"}), "d");
        EXPECT_EQ(seen({"optImprove(0)", "optImprove(1)", "optImprove(2)", "optBaseLine(0)", "optBaseLine(1)"}), "uuuuu");
        ASSERT_TRUE(clickTab(f, "vsIndexTabDates", 1));
        ASSERT_TRUE(click(f, "optImprove", improve));
        ASSERT_TRUE(clickTab(f, "vsIndexTabDates", 0));
        ASSERT_TRUE(click(f, "chkChronological"));
        EXPECT_FALSE(gRptSettings.chkChronological);
        EXPECT_EQ(f.optImprove->value(), -1);
        EXPECT_EQ(seen({"optImprove(0)", "optImprove(1)", "optImprove(2)", "optBaseLine(0)", "optBaseLine(1)"}), "ddddd");
        EXPECT_EQ(seen({"optSort(0)", "optSort(1)", "optSort(2)", "optSort(3)"}), "uuuu");
        EXPECT_EQ(f.optSort->value(), after);
        EXPECT_EQ(seen({"CSSpinTopN"}), "u");
        EXPECT_EQ(f.CSSpinTopN->value(), improve == 2 ? 1 : 0);
    }
}

// Each improvement: the baselines it offers and chooses, the count, and one column only.
TEST_F(TopMarksFormTest, EachImprovementSetsBaselineCountAndOneColumn)
{
    const struct {
        int improve;
        const char* baselines;
        int baseline, count;
    } cases[] = {{0, "uu", -1, 0}, {1, "dd", 1, 0}, {2, "uu", 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.improve);
        frmRptTopTimes& f = open();
        ASSERT_TRUE(click(f, "optCol", 2));
        ASSERT_TRUE(click(f, "chkSince"));
        ASSERT_TRUE(click(f, "chkChronological"));
        ASSERT_TRUE(clickTab(f, "vsIndexTabDates", 1));
        ASSERT_TRUE(click(f, "optImprove", c.improve));
        EXPECT_EQ(seen({"optBaseLine(0)", "optBaseLine(1)"}), c.baselines);
        EXPECT_EQ(f.optBaseLine->value(), c.baseline);
        EXPECT_EQ(f.CSSpinTopN->value(), c.count);
        EXPECT_FALSE(f.CSSpinTopN->isEnabled());
        EXPECT_EQ(f.optCol->value(), 0);
        EXPECT_EQ(seen({"optCol(0)", "optCol(1)", "optCol(2)", "optCol(3)"}), "dddu");
        // Meet to meet after another improvement takes the baselines away; another gives them back.
        const int next = c.improve == 1 ? 2 : 1;
        ASSERT_TRUE(click(f, "optImprove", next));
        EXPECT_EQ(seen({"optBaseLine(0)", "optBaseLine(1)"}), next == 1 ? "dd" : "uu");
    }
}

// The boxes that exclude each other: each ticked unticks the others; unticked it leaves them.
TEST_F(TopMarksFormTest, TheBoxesThatExcludeEachOther)
{
    twoSetsAndTwoFiles();
    gCurrentStandard.clear();
    const QStringList boxes = {"chkRelayLegs", "chkOnlyRelayLegs", "chkRecords", "chkAllRecords", "chkHeaders"};
    const struct {
        QStringList ticked; // in order
        const char* after;  // each of BOXES ticked ('1') or not
    } cases[] = {
        {{"chkRelayLegs"}, "10000"},
        {{"chkRelayLegs", "chkOnlyRelayLegs"}, "01000"},
        {{"chkOnlyRelayLegs", "chkRelayLegs"}, "10000"},
        {{"chkRelayLegs", "chkRelayLegs", "chkOnlyRelayLegs"}, "01000"},
        {{"chkRecords", "chkHeaders"}, "00001"},
        {{"chkAllRecords", "chkHeaders"}, "00001"},
        {{"chkHeaders", "chkRecords"}, "00100"},
        {{"chkHeaders", "chkAllRecords"}, "00010"},
        {{"chkRecords", "chkAllRecords"}, "00010"},
        {{"chkAllRecords", "chkRecords"}, "00100"},
        {{"chkHeaders", "chkHeaders"}, "00000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticked.join(" ").toStdString());
        frmRptTopTimes& f = open();
        for (const QString& box : c.ticked) {
            if (box.contains("Relay"))
                ASSERT_TRUE(clickTab(f, "vsIndexTab1", 0));
            else
                ASSERT_TRUE(clickTab(f, "vsIndexTab1", 2));
            ASSERT_TRUE(click(f, box));
        }
        QString after;
        for (const QString& box : boxes)
            after += qobject_cast<QCheckBox*>(FindControl(f, box))->isChecked() ? '1' : '0';
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(gRptSettings.chkRecords, c.after[2] == '1');
    }
}

// The combos and boxes that only mirror their choice, each with every value it offers, and the
// record and standards choices with the boxes they make usable.
TEST_F(TopMarksFormTest, EachFilterChoiceIsKeptAndItsBoxesFollow)
{
    twoSetsAndTwoFiles();
    gCurrentStandard.clear();
    addCodes();
    exec("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('INV', 'Invitational', 3)");
    frmRptTopTimes& f = open();
    // Venue: the code the ranking gets and the setting.
    for (const auto& [option, code] : {std::pair{0, "O"}, std::pair{1, "I"}, std::pair{2, ""}, std::pair{0, "O"}}) {
        ASSERT_TRUE(click(f, "optInOut", option));
        EXPECT_EQ(f.venue, code) << option;
        EXPECT_EQ(gRptSettings.Prelim, option);
    }
    for (int order : {1, 0, 1}) {
        ASSERT_TRUE(click(f, "optOrder", order));
        EXPECT_EQ(gRptSettings.Grouping, order);
    }
    // The team: its record id, "0" for every team.
    ASSERT_TRUE(pick(f, "CSCboTeam(0)", 1));
    EXPECT_EQ(gCurrentTeam, team);
    EXPECT_EQ(gRptSettings.Team, QString::number(team));
    ASSERT_TRUE(pick(f, "CSCboTeam(0)", 0));
    EXPECT_EQ(gCurrentTeam, 0);
    EXPECT_EQ(gRptSettings.Team, "0");
    // The three code boxes, each into its own setting.
    ASSERT_TRUE(pick(f, "CSCboGroup(0)", 2));
    ASSERT_TRUE(pick(f, "CSCboGroup(1)", 1));
    ASSERT_TRUE(pick(f, "CSCboGroup(2)", 2));
    EXPECT_EQ((QStringList{gRptSettings.Group, gRptSettings.SubGr, gRptSettings.Class}), (QStringList{"V", "S1", "11"}));
    for (int row : {3, 0}) {
        ASSERT_TRUE(pick(f, "ComboArray(4)", row));
        EXPECT_EQ(gRptSettings.theEvent, row);
    }
    ASSERT_TRUE(click(f, "chkInactive"));
    EXPECT_TRUE(gRptSettings.chkInactive);
    // A meet kind or a meet type puts the current meet another window chose back on all meets;
    // the blank rows leave it.
    for (const char* combo : {"CScboMeetKind", "CSCboMeetType"}) {
        SCOPED_TRACE(combo);
        gCurrentMeet = 7;
        ASSERT_TRUE(pick(f, combo, 1));
        EXPECT_EQ(gCurrentMeet, 0);
        EXPECT_EQ(f.cboMeets->currentIndex(), 0);
        const bool type = QLatin1String(combo) == QLatin1String("CSCboMeetType");
        EXPECT_EQ(gRptSettings.MeetType, type ? "INV" : "");
        // The first meet type is a filter of the run as every other is.
        EXPECT_EQ(f.options().meetTypeKey, type ? "INV" : "");
        gCurrentMeet = 7;
        ASSERT_TRUE(pick(f, combo, 0));
        EXPECT_EQ(gCurrentMeet, 7);
        EXPECT_EQ(gRptSettings.MeetType, "");
        EXPECT_EQ(f.options().meetTypeKey, "");
    }
    // Wind readings offer the wind filters.
    ASSERT_TRUE(clickTab(f, "vsIndexTab1", 3));
    for (bool on : {true, false, true}) {
        ASSERT_TRUE(click(f, "chkWindReading"));
        EXPECT_EQ(seen({"optWind(0)", "optWind(1)", "optWind(2)"}), std::string(3, on ? 'u' : 'd'));
    }
    // All marks are offered first; each filter chosen is the wind of the run.
    EXPECT_TRUE(f.optWind->buttons()(0)->isChecked());
    EXPECT_TRUE(f.options().windReading);
    EXPECT_EQ(f.options().wind, 0);
    for (int option : {2, 1, 0}) {
        ASSERT_TRUE(click(f, "optWind", option));
        EXPECT_EQ(f.options().wind, option);
    }
    // A record file makes its box usable; the blank row does not.
    ASSERT_TRUE(clickTab(f, "vsIndexTab1", 2));
    for (int row : {1, 0, 2}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(pick(f, "cboRecords", row));
        EXPECT_EQ(seen({"chkRecords"}), row > 0 ? "u" : "d");
        EXPECT_EQ(gCurrentRecordFile, row);
        EXPECT_EQ(gRptSettings.RecName, f.cboRecords->currentText());
    }
    ASSERT_TRUE(click(f, "chkRecords"));
    EXPECT_TRUE(gRptSettings.chkRecords);
    EXPECT_EQ(gCurrentRecordFile, 2);
    // A standards set makes its box usable; the blank row unticks and disables it.
    ASSERT_TRUE(clickTab(f, "vsIndexTab1", 1));
    ASSERT_TRUE(pick(f, "cboStandards", "QUAL"));
    EXPECT_EQ(gCurrentStandard, "QUAL");
    EXPECT_EQ(gRptSettings.StdName, "QUAL");
    ASSERT_TRUE(click(f, "chkStandards"));
    EXPECT_TRUE(gRptSettings.chkStandards);
    ASSERT_TRUE(pick(f, "cboStandards", 0));
    EXPECT_EQ(seen({"chkStandards"}), "d");
    EXPECT_FALSE(f.chkStandards->isChecked());
    EXPECT_EQ(gRptSettings.StdName, "");
    // Standards are refused while Check All Records is ticked.
    ASSERT_TRUE(pick(f, "cboStandards", "CNTY"));
    ASSERT_TRUE(clickTab(f, "vsIndexTab1", 2));
    ASSERT_TRUE(click(f, "chkAllRecords"));
    ASSERT_TRUE(clickTab(f, "vsIndexTab1", 1));
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(f, "chkStandards"));
    EXPECT_FALSE(f.chkStandards->isChecked());
    EXPECT_EQ(messages(), QStringList{"This report does not allow both 'All Records' and Standards to be displayed.\rYou must "
                                      "uncheck 'All Records' before you can select this option."});
}

// Individual or relay, and each age grouping: what each offers and how the event sorts read.
TEST_F(TopMarksFormTest, IndividualOrRelayAndEachAgeGrouping)
{
    // A division code and a bracket of an event, for the division box of each grouping.
    exec("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('D2', 'Division Two', 4)");
    GetGroups(gDb);
    exec("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
         "VALUES (57, 'Midget', 'MD', 13, 14, 'Y', 'Y')");
    exec("UPDATE MTEVENT SET Bracket = 57");
    frmRptTopTimes& f = open();
    const QStringList kinds = {"chkWindReading", "chkRelayLegs", "chkOnlyRelayLegs", "chkNoRunners",
                               "optOrder(1)",    "optSort(0)",   "optSort(1)",       "optSort(3)"};
    ASSERT_TRUE(click(f, "optOrder", 1));
    ASSERT_TRUE(click(f, "optSort", tmsName));
    ASSERT_TRUE(click(f, "SSOI_R", 1));
    EXPECT_EQ(gRptSettings.I_R, 1);
    EXPECT_EQ(seen(kinds), "dddud---");
    EXPECT_EQ(f.optSort->value(), tmsEvent);
    EXPECT_EQ(f.optOrder->value(), 0);
    EXPECT_EQ(f.optSort->buttons()(tmsEvent)->text(), "Event");
    EXPECT_EQ(f.ComboArray4->count(), 5); // blank and the four relay kinds
    ASSERT_TRUE(click(f, "SSOI_R", 0));
    EXPECT_EQ(gRptSettings.I_R, 0);
    EXPECT_EQ(seen(kinds), "uuuduuuu");
    EXPECT_EQ(f.ComboArray4->count(), 20); // blank, codes 1 to 18, Super Weight
    EXPECT_EQ(f.optSort->buttons()(tmsEvent)->text(), "Event (by Division)");

    ASSERT_TRUE(clickTab(f, "vsIndexTabAth", 1));
    const struct {
        int option;
        const char* grouping;
        const char *eventSort, *currentAgeSort;
        const char* seen; // txtAge(0), txtAge(1), cboDivision
    } groupings[] = {
        {1, "A", "Event (Age at Meet)", "Event (Current Age)", "uu-"},
        {2, "D", "Event (Age at Meet)", "Event (Current Age)", "--u"},
        {0, "O", "Event (by Division)", "Event (Open)", "--u"},
    };
    for (const auto& g : groupings) {
        SCOPED_TRACE(g.grouping);
        ASSERT_TRUE(click(f, "SSOAgeGroup", g.option));
        EXPECT_EQ(f.ageGrouping, g.grouping);
        EXPECT_EQ(gRptSettings.AgeGroups, g.option);
        EXPECT_EQ(f.optSort->buttons()(tmsEvent)->text(), g.eventSort);
        EXPECT_EQ(f.optSort->buttons()(tmsEventCurrentAge)->text(), g.currentAgeSort);
        EXPECT_EQ(seen({"txtAge(0)", "txtAge(1)", "cboDivision"}), g.seen);
        // The division chosen is kept as its bracket by age divisions, as its row by division.
        if (g.seen[2] == 'u') {
            ASSERT_GT(f.cboDivision->rowCount(), 1);
            ASSERT_TRUE(pick(f, "cboDivision", 1));
            EXPECT_EQ(gRptSettings.LabelIndex, g.option == 2 ? int(ValText(f.cboDivision->value())) : 1)
                << f.cboDivision->value().toStdString();
        }
    }
}

// Record Match counts per athlete for individuals and per team for relays.
TEST_F(TopMarksFormTest, RecordMatchCountsPerAthleteOrPerTeam)
{
    frmRptTopTimes& f = open(recordMatch);
    ASSERT_TRUE(clickTab(f, "vsIndexTab1", 0));
    for (const auto& [kind, label] :
         {std::pair{1, "Check Top How Many per Team"}, std::pair{0, "Check Top How Many per Athlete"}}) {
        ASSERT_TRUE(click(f, "SSOI_R", kind));
        EXPECT_EQ(f.lblTopN->text(), label);
    }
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

// Each venue keeps the marks of its own meets, both keep every mark.
TEST_F(TopMarksFormTest, EachVenuePrintsItsOwnMarks)
{
    const qint32 indoors = addRunner(QStringLiteral("Indoorsy"), QDate(2011, 8, 15));
    mark(indoors, {.event = 1, .distance = 100}, {.score = 1280, .rank = 1}, QDate(2024, 2, 3), QStringLiteral("I"));
    frmRptTopTimes& f = open();
    ASSERT_TRUE(typeInto(f, "CSSpinTopN", "0")); // every athlete's mark
    const struct {
        int option;
        bool outdoors, indoors;
    } cases[] = {{-1, true, true}, {0, true, false}, {1, false, true}, {2, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        if (c.option >= 0)
            ASSERT_TRUE(click(f, "optInOut", c.option));
        const int before = shown;
        host.queueAnswer(ui::vbYes); // the best mark of each athlete only
        ASSERT_TRUE(click(f, "SSCPrint", 0));
        ASSERT_EQ(shown, before + 1) << messages().join(" | ").toStdString();
        const QString printed = texts.last();
        EXPECT_EQ(printed.contains(QStringLiteral("Runner0")), c.outdoors) << printed.toStdString();
        EXPECT_EQ(printed.contains(QStringLiteral("Indoorsy")), c.indoors) << printed.toStdString();
    }
}

// The count a meet keeps aside and "All Meets" gives back is the form's own 1 when the spin was
// already closed by the chronological list as the meet was chosen.
TEST_F(TopMarksFormTest, AllMeetsGivesTheOpeningCountBackAfterAChronologicalList)
{
    frmRptTopTimes& f = open();
    const auto spin = [&] {
        return QStringLiteral("%1%2").arg(f.CSSpinTopN->value()).arg(f.CSSpinTopN->isEnabled() ? 'u' : 'd');
    };
    QStringList seen{spin()};
    ASSERT_TRUE(click(f, "chkSince"));
    ASSERT_TRUE(click(f, "chkChronological"));
    seen << spin();
    ASSERT_TRUE(pick(f, "cboMeets", 1));
    seen << spin();
    ASSERT_TRUE(pick(f, "cboMeets", 0));
    seen << spin();
    EXPECT_EQ(seen.join(QLatin1Char(' ')).toStdString(), "1u 0d 0d 1u");
}

// The memorize button of the three forms that memorize their choices, and the top marks' box
// that ignores event notes, in the coach's language.
TEST_F(TopMarksFormTest, TheMemorizeButtonAndTheNotesBoxSpeakEachLanguage)
{
    const EnglishAfterwards englishAfter;
    const struct {
        int language;
        const char* memorize;
        const char* notes;
    } cases[] = {
        {ml::LangEnglish, "Memorize", "Ignore Event Notes"},
        {ml::LangGerman, "Speichern", "Hinweise ignorieren"},
        {ml::LangSpanish, "Memorizar", "Ignorar notas"},
        {ml::LangFrenchCanadian, "Mémoriser", "Ignorer les notes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        SwitchLanguage(c.language, LanguageName(c.language));
        const QString memorize = QString::fromUtf8(c.memorize);
        frmRptTopTimes& topMarks = open();
        EXPECT_EQ(topMarks.findChild<QPushButton*>("cmdSaveRpt")->text(), memorize);
        EXPECT_EQ(topMarks.findChild<QCheckBox*>("chkNotes")->text(), QString::fromUtf8(c.notes));
        form.reset();
        frmRptEntFees fees;
        EXPECT_EQ(fees.findChild<QPushButton*>("cmdSaveRpt")->text(), memorize);
        frmRptMeet meet;
        EXPECT_EQ(meet.findChild<QPushButton*>("cmdSaveRpt")->text(), memorize);
    }
}

} // namespace ks::test
