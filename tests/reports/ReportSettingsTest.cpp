// The report settings record: its reset, its round trip through a CUSTOMRPTS row by report type,
// and the apply routines that put it onto a report form's controls.
#include "ReportsFixture.h"

#include "core/LookupArrays.h"
#include "data/CreateTable.h"
#include "data/SchemaBuilding.h"
#include "data/StandardsAccess.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "reportkit/ReportFormBinding.h"
#include "reportkit/ReportSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QWidget>

using namespace ks;
using ks::test::ReportsTest;

namespace {

// An option array in a frame of its own, as on a form (option buttons of one frame exclude each other).
ui::OptionArray* Options(QWidget* parent, int count)
{
    // The frame is a child of PARENT and the buttons are children of the frame, so they all go
    // when PARENT is destroyed.
    auto* frame = new QWidget(parent);
    auto* o = new ui::OptionArray(frame);
    // Button i gets index i, so a setting of 2 is expected to select the third button. None is
    // checked at first, and value() then reads -1.
    for (int i = 0; i < count; ++i)
        o->add(i, new QRadioButton(frame));
    return o;
}

// Each row is one string with its columns separated by semicolons. The tests read the first column
// back as the value: "JV;Junior" gives "JV".
ui::MultiColumnCombo* Combo(QWidget* parent, const QStringList& rows)
{
    auto* c = new ui::MultiColumnCombo(parent);
    c->setRows(rows);
    // A known starting row lets a test tell a combo that was left alone (row 0) from one that was
    // set.
    c->setListIndex(0);
    return c;
}

// The controls of the top-marks and meet report forms.
struct SettingsForm {
    SettingsForm()
    {
        // The rows carry team codes but the Team setting carries an id. Id 20 is BBB in gTeams,
        // which is row 2 here because row 0 is the blank one.
        c.CSCboTeam = Combo(&w, {" ;", "AAA;Alpha", "BBB;Beta"});
        for (int i = 0; i < 3; ++i)
            c.CSCboGroup[size_t(i)] = Combo(&w, {" ; ", "V;Varsity", "JV;Junior"});
        c.cboDivision = Combo(&w, {"0;;;", "5;13-14;13;14"});
        c.chkInactive = new QCheckBox(&w);
        c.SSOSex = Options(&w, 4);
        c.SSOSplits = Options(&w, 3);
        c.SSOI_R = Options(&w, 2);
        c.ComboArray4 = new QComboBox(&w);
        c.ComboArray4->addItems({"", "Dash", "Run"});
        c.txtDist = new QLineEdit(&w);
        c.chkStandards = new QCheckBox(&w);
        c.cboStandards = Combo(&w, {" ; ", "STD1;State"});
        c.chkSince = new QCheckBox(&w);
        c.SSDateSince = new ui::DateCombo(&w);
        // The date tests depend on this lower limit: 1926 is accepted as it is, while 1860 falls
        // below it and has to be moved.
        c.SSDateSince->setMinDate(QDate(1900, 1, 1));
        c.optSort = Options(&w, 4);
        c.optInOut = Options(&w, 3);
        c.optOrder = Options(&w, 2);
        c.SSOAgeGroup = Options(&w, 3);
        c.optCol = Options(&w, 4);
        c.chkRecords = new QCheckBox(&w);
        c.cboRecords = Combo(&w, {" ; ", "1;Club"});
        c.chkUntil = new QCheckBox(&w);
        c.SSDateUntil = new ui::DateCombo(&w);
        c.chkChronological = new QCheckBox(&w);
        c.CSSpinTopN = new QSpinBox(&w);
        // A QSpinBox clamps a value outside its range and stops at 99 by default, so the range is
        // widened before any setting is applied.
        c.CSSpinTopN->setRange(0, 999);
        c.CSCboMeetType = Combo(&w, {" ; ", "INV;Invitational"});
        c.chkGoals = new QCheckBox(&w);
        c.chkBest = new QCheckBox(&w);
        c.chkNoTimes = new QCheckBox(&w);
        c.chkOnlyEligible = new QCheckBox(&w);
        c.SSOOrient = Options(&w, 2);
        c.SSOEvent = Options(&w, 3);
    }
    // Parent of every control that c points to; those pointers are good only while this struct
    // lives, and nothing else needs to delete them.
    QWidget w;
    ReportFormControls c;
};

// The settings under test are the global gRptSettings, so the fixture gives each test a fresh
// record and leaves a fresh one behind.
class ReportSettingsTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        if (!TableExists("CUSTOMRPTS")) { // a first opening completes the team database with it
            ASSERT_TRUE(CreateCustomRptsTable());
        }
        gRptSettings = ReportSettings();
        // The ids differ from the positions in the list, so a test that passes has looked the team
        // up by id and not by index.
        gTeams = {{10, "AAA", "Alpha"}, {20, "BBB", "Beta"}, {}};
    }
    void TearDown() override
    {
        gRptSettings = ReportSettings();
        gTeams.clear();
        gCurrentStandard.clear();
        ReportsTest::TearDown();
    }
    // Stores the record as memorized report NAME of TYPE, then loads it back into a fresh record.
    void roundTrip(const QString& name, int type)
    {
        // The store routine only fills fields: the row must be opened with AddNew before it and is
        // written by the Update after it.
        db::Recordset rs = gDb.OpenRecordset("CUSTOMRPTS", db::dbOpenTable);
        rs.AddNew();
        StoreReportSettings(rs, name, type);
        rs.Update();
        rs.Close();
        // Without this a field that was never stored would still hold its old value and look as if
        // it had come back from the table.
        gRptSettings = ReportSettings();
        // The row is found by type alone and only the first is loaded, so a test should store each
        // type once.
        db::Recordset back = gDb.OpenRecordset("SELECT * FROM CUSTOMRPTS WHERE Type=?", db::dbOpenSnapshot, 0, db::Params{type});
        // A fatal assertion leaves only this helper; the calling test goes on, with a fresh
        // record.
        ASSERT_FALSE(back.Eof());
        LoadReportSettings(back);
        back.Close();
    }
};

TEST_F(ReportSettingsTest, ResetKeepsDatesNameGoalsAndColumn)
{
    // The values up to Group differ from what the reset gives, such as TopN 25 against 1, so a
    // field the reset skipped would show.
    gRptSettings.Team = "7";
    gRptSettings.Sortby = 0;
    gRptSettings.TopN = 25;
    gRptSettings.chkBest = true;
    gRptSettings.Group = "V";
    gRptSettings.SinceDate = QDate(2026, 1, 1);
    gRptSettings.Name = "Best of spring";
    gRptSettings.chkGoals = true;
    gRptSettings.ColIndex = 3;
    ResetReportSettings();
    EXPECT_EQ(gRptSettings.Team, "0");
    EXPECT_EQ(gRptSettings.Sortby, 2);
    EXPECT_EQ(gRptSettings.Prelim, 2);
    EXPECT_EQ(gRptSettings.TopN, 1);
    EXPECT_FALSE(gRptSettings.chkBest);
    EXPECT_TRUE(gRptSettings.Group.isEmpty());
    EXPECT_EQ(gRptSettings.SinceDate, QDate(2026, 1, 1));
    EXPECT_EQ(gRptSettings.Name, "Best of spring");
    EXPECT_TRUE(gRptSettings.chkGoals);
    EXPECT_EQ(gRptSettings.ColIndex, 3);
}

TEST_F(ReportSettingsTest, TopMarksRoundTrip)
{
    // A reference to the global, not a copy: roundTrip assigns over the record, and s then reads
    // what was loaded.
    ReportSettings& s = gRptSettings;
    s.Team = "20";
    s.Group = "V";
    s.SubGr = "JV";
    s.Class = "SR";
    s.Sortby = 1;
    s.Sex = 3;
    // 0 rather than the 2 that a reset gives, so a lost value cannot pass for a stored one.
    s.Prelim = 0;
    s.Splits = 2;
    s.I_R = 1;
    s.Grouping = 1;
    s.AgeGroups = 2;
    s.MeetType = "INV";
    s.LabelIndex = 5;
    s.theEvent = 2;
    s.Distance = "1600";
    s.chkStandards = true;
    s.StdName = "STD1";
    s.chkRecords = true;
    s.RecName = "Club";
    s.chkInactive = true;
    s.chkSince = true;
    s.SinceDate = QDate(2026, 3, 1);
    s.chkUntil = true;
    s.UntilDate = QDate(2026, 6, 30);
    s.chkChronological = true;
    s.TopN = 10;
    s.ColIndex = 2;
    // This has to be a copy, since roundTrip overwrites the record that s refers to.
    const ReportSettings saved = s;
    roundTrip("Spring top marks", mrTopMarks);
    EXPECT_EQ(s.Name, "Spring top marks");
    // clang-format off
    for (const auto& [a, b] : std::initializer_list<std::pair<QString, QString>>{
             {s.Team, saved.Team}, {s.Group, saved.Group}, {s.SubGr, saved.SubGr}, {s.Class, saved.Class},
             {s.MeetType, saved.MeetType}, {s.Distance, saved.Distance}, {s.StdName, saved.StdName},
             {s.RecName, saved.RecName}})
        EXPECT_EQ(a, b);
    for (const auto& [a, b] : std::initializer_list<std::pair<int, int>>{
             {s.Sortby, 1}, {s.Sex, 3}, {s.Prelim, 0}, {s.Splits, 2}, {s.Grouping, 1}, {s.AgeGroups, 2},
             {s.LabelIndex, 5}, {s.theEvent, 2}, {s.TopN, 10}, {s.ColIndex, 2}})
        // clang-format on
        EXPECT_EQ(a, b);
    EXPECT_TRUE(s.chkStandards && s.chkRecords && s.chkInactive && s.chkSince && s.chkUntil && s.chkChronological);
    EXPECT_EQ(s.SinceDate, QDate(2026, 3, 1));
    EXPECT_EQ(s.UntilDate, QDate(2026, 6, 30));
    EXPECT_EQ(s.I_R, 1); // a relay report comes back a relay report
}

TEST_F(ReportSettingsTest, TopMarksSpreadsheetKeepsTheTopMarksSet)
{
    ReportSettings& s = gRptSettings;
    s.I_R = 1;
    s.TopN = 7;
    s.chkUntil = true;
    s.UntilDate = QDate(2026, 5, 2);
    s.chkBest = true; // a meet report's, not kept here
    roundTrip("Spread", mrTopMarksSpreadsheet);
    EXPECT_EQ(s.I_R, 1);
    EXPECT_EQ(s.TopN, 7);
    EXPECT_EQ(s.UntilDate, QDate(2026, 5, 2));
    EXPECT_FALSE(s.chkBest);
}

TEST_F(ReportSettingsTest, MeetReportAndEntryFeeRoundTrips)
{
    ReportSettings& s = gRptSettings;
    // Stored as I_R but expected back in RelaySwimmers, with I_R itself at 0: for a meet report
    // the relay choice changes fields on the way.
    s.I_R = 1;
    s.chkBest = true;
    s.chkNoTimes = true;
    s.Orientation = 1;
    s.Sex = 2;
    s.TopN = 44; // not a meet report's
    roundTrip("Finals", mrMeetResults);
    EXPECT_EQ(s.RelaySwimmers, 1); // the relay choice comes back here
    EXPECT_EQ(s.I_R, 0);
    EXPECT_TRUE(s.chkBest && s.chkNoTimes);
    EXPECT_EQ(s.Orientation, 1);
    EXPECT_EQ(s.Sex, 2);
    EXPECT_EQ(s.TopN, 1);

    // s now holds the loaded meet report, so the fields for the second trip are set again. Its
    // type differs, so the query finds the new row and not the first one.
    s.Group = "V";
    s.Sortby = 0;
    roundTrip("Fees", mrEntryFees);
    EXPECT_EQ(s.Group, "V");
    EXPECT_EQ(s.Sortby, 2); // only the team, groups and sex are kept for entry fees
}

TEST_F(ReportSettingsTest, ApplyFilterSettingsPutsTheRecordOnTheForm)
{
    SettingsForm f;
    ReportSettings& s = gRptSettings;
    s.Team = "20";
    s.Group = "JV";
    s.Sex = 1;
    s.Splits = 2;
    s.theEvent = 2;
    s.Distance = "800";
    s.I_R = 1;
    s.chkInactive = true;
    s.chkSince = true;
    s.SinceDate = QDate(1926, 4, 1);

    // The entry-fee form: team, groups and sex only.
    ApplyFilterSettings(f.c, true);
    EXPECT_EQ(f.c.CSCboTeam->listIndex(), 2);
    EXPECT_EQ(f.c.CSCboGroup[0]->value(), "JV");
    // SubGr was not set, so the second group combo stays on its blank row.
    EXPECT_EQ(f.c.CSCboGroup[1]->listIndex(), 0);
    EXPECT_EQ(f.c.SSOSex->value(), 1);
    // Splits is 2 in the record, yet no button is checked: the entry-fee call must not touch this
    // control.
    EXPECT_EQ(f.c.SSOSplits->value(), -1);
    EXPECT_TRUE(f.c.txtDist->text().isEmpty());

    // The same record and form again, now with the full set, so the controls checked as untouched
    // above must take their values.
    ApplyFilterSettings(f.c, false);
    EXPECT_EQ(f.c.SSOSplits->value(), 2);
    EXPECT_EQ(f.c.ComboArray4->currentIndex(), 2);
    EXPECT_EQ(f.c.txtDist->text(), "800");
    EXPECT_EQ(f.c.SSOI_R->value(), 1);
    EXPECT_TRUE(f.c.chkInactive->isChecked());
    EXPECT_TRUE(f.c.chkSince->isChecked());
    EXPECT_EQ(f.c.SSDateSince->date(), QDate(1926, 4, 1));
    EXPECT_TRUE(messages().isEmpty());

    // A team that is gone leaves the team combo as it was.
    s.Team = "99";
    ApplyFilterSettings(f.c, true);
    // Row 2 is still BBB from the calls before; a combo that had been cleared would be on row 0.
    EXPECT_EQ(f.c.CSCboTeam->listIndex(), 2);
}

TEST_F(ReportSettingsTest, ApplyFilterSettingsShowsAFailureOnceAndGoesOn)
{
    SettingsForm f;
    ReportSettings& s = gRptSettings;
    s.Group = "XX"; // no longer a group code
    s.SubGr = "V";
    s.chkSince = true;
    // 1860 plus 100 gives 1960, which is within the limit set on the date box.
    s.SinceDate = QDate(1860, 5, 1); // a year the date box refuses: a century on
    host.queueAnswer(ui::vbOK);
    ApplyFilterSettings(f.c, false);
    // Both the unknown group and the early date are in this record, yet just one message is
    // expected.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().endsWith(" 383")) << messages().first().toStdString();
    // The second group is expected to be set although the first one failed, so the failure must
    // not end the routine.
    EXPECT_EQ(f.c.CSCboGroup[1]->value(), "V");
    // The moved date is expected in the record as well as on the control, so applying settings can
    // change gRptSettings.
    EXPECT_EQ(s.SinceDate, QDate(1960, 5, 1));
    EXPECT_EQ(f.c.SSDateSince->date(), QDate(1960, 5, 1));
}

TEST_F(ReportSettingsTest, StandardsOpenOnlyWhenAnotherSetIsNamed)
{
    SettingsForm f;
    // The named set is already the current one, so the combo is expected to move to its row with
    // no message shown.
    gCurrentStandard = "STD1";
    gRptSettings.chkStandards = true;
    gRptSettings.StdName = "STD1";
    ApplyFilterSettings(f.c, false);
    EXPECT_TRUE(f.c.chkStandards->isChecked());
    EXPECT_EQ(f.c.cboStandards->value(), "STD1");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ReportSettingsTest, TopMarksAndMeetReportMembers)
{
    SettingsForm f;
    ReportSettings& s = gRptSettings;
    s.Sortby = 3;
    s.Prelim = 1;
    s.chkRecords = true;
    // Matched against the first column of the row "1;Club", so it is the code that selects the
    // record set here, not its name.
    s.RecName = "1";
    s.TopN = 12;
    s.Grouping = 1;
    s.AgeGroups = 2;
    s.MeetType = "INV";
    s.LabelIndex = 0;
    s.chkGoals = true;
    s.ColIndex = 3;
    // Moved off row 0 beforehand, so that a division reset by the label index of 0 would be
    // noticed.
    f.c.cboDivision->setListIndex(1);
    ApplyTopTimesSettings(f.c);
    EXPECT_EQ(f.c.optSort->value(), 3);
    // The names of setting and control differ here: Prelim goes to optInOut, and below Grouping
    // goes to optOrder and ColIndex to optCol.
    EXPECT_EQ(f.c.optInOut->value(), 1);
    EXPECT_EQ(f.c.cboRecords->value(), "1");
    EXPECT_EQ(f.c.CSSpinTopN->value(), 12);
    EXPECT_EQ(f.c.optOrder->value(), 1);
    EXPECT_EQ(f.c.SSOAgeGroup->value(), 2);
    EXPECT_EQ(f.c.CSCboMeetType->value(), "INV");
    EXPECT_EQ(f.c.cboDivision->listIndex(), 1); // a label index of 0 leaves the division alone
    EXPECT_TRUE(f.c.chkGoals->isChecked());
    EXPECT_EQ(f.c.optCol->value(), 3);

    // The value decides which control is checked: 2 is expected in SSOEvent, while 1, applied
    // next, is expected in SSOI_R.
    s.RelaySwimmers = 2;
    ApplyMeetReportSettings(f.c);
    EXPECT_EQ(f.c.SSOEvent->value(), 2);
    s.RelaySwimmers = 1;
    s.chkBest = true;
    s.Orientation = 1;
    ApplyMeetReportSettings(f.c);
    // I_R is not set in this test, so the 1 comes from RelaySwimmers, the field where a loaded
    // meet report keeps its relay choice.
    EXPECT_EQ(f.c.SSOI_R->value(), 1);
    EXPECT_TRUE(f.c.chkBest->isChecked());
    EXPECT_EQ(f.c.SSOOrient->value(), 1);
}

} // namespace
