/*
 * Runs the top marks dialog in three variants: the plain report, the record match when forRecords
 * is set, and the spreadsheet when forSpreadSheet is set. The constructor builds and wires the
 * controls, but lists, variant and settings wait for the first show, when Form_Load reads those
 * flags. Printing copies the controls into a TopMarksOptions and hands it to PrintTTReport with
 * the run state and a cancel flag that another handler can raise while events are processed. The
 * global gRptSettings is written during loading and before a save, and it is reset when the form
 * closes.
 */
#include "reports/frmRptTopTimes.h"
#include "reports/frmRptSaveCustom.h"

#include "base/Clock.h"
#include "base/LocalText.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/FavoriteFilters.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/PasswordFile.h"
#include "data/RecentDatabases.h"
#include "data/StandardsAccess.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/WindowKit.h"
#include "reportkit/ReportSettings.h"
#include "reports/TopMarksFlags.h"
#include "reports/TopMarksPrint.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <span>

namespace ks {

namespace {

// Passes the row on as it stands, whereas options() raises the row of its other lists to at least
// 0.
ComboChoice ComboChoiceOf(const ui::MultiColumnCombo* combo)
{
    return {combo->listIndex(), combo->value()};
}

// With no button chosen the group's value is negative, so the answer is false for every real
// button index.
bool OptionChosen(const ui::OptionArray* options, int index)
{
    return options->value() == index;
}

} // namespace

// The controls must exist before the two connect steps use them. Form_Load is left to the first
// showEvent, so flags such as forRecords still count when set after construction.
frmRptTopTimes::frmRptTopTimes(QWidget* owner) : ui::Dialog(owner)
{
    setWindowTitle(QStringLiteral("Top Marks Report"));
    buildControls();
    connectControls();
    connectOptions();
    formLoad(QStringLiteral("frmRptTopTimes"));
}

frmRptTopTimes::~frmRptTopTimes() = default;

// Hands out the controls themselves and not their contents, so the helpers that receive this can
// change the form. It is used both to apply memorized settings and to give a print run its panels.
ReportFormControls frmRptTopTimes::controls() const
{
    ReportFormControls c;
    c.CSCboTeam = CSCboTeam0;
    c.CSCboGroup = CSCboGroup;
    c.cboDivision = cboDivision;
    c.txtAge = txtAge;
    c.chkInactive = chkInactive;
    c.SSOSex = SSOSex;
    c.SSOSplits = SSOSplits;
    c.SSOI_R = SSOI_R;
    c.ComboArray4 = ComboArray4;
    c.txtDist = txtDist;
    c.chkStandards = chkStandards;
    c.cboStandards = cboStandards;
    c.chkSince = chkSince;
    c.SSDateSince = SSDateSince;
    c.optSort = optSort;
    c.optInOut = optInOut;
    c.optOrder = optOrder;
    c.SSOAgeGroup = SSOAgeGroup;
    c.optCol = optCol;
    c.chkRecords = chkRecords;
    c.cboRecords = cboRecords;
    c.chkUntil = chkUntil;
    c.SSDateUntil = SSDateUntil;
    c.chkChronological = chkChronological;
    c.CSSpinTopN = CSSpinTopN;
    c.CSCboMeetType = CSCboMeetType;
    c.chkGoals = chkGoals;
    c.SSPWait = SSPWait;
    c.SSPInfo = SSPInfo;
    return c;
}

// Takes a snapshot of the form for one run. An unselected list or option group reports a negative
// row, which qMax turns into 0, so the receiver can treat row 0 and no row alike. Where 0 would be
// the wrong default, the line picks its own.
TopMarksOptions frmRptTopTimes::options() const
{
    TopMarksOptions o;
    o.forRecords = forRecords;
    o.forSpreadSheet = forSpreadSheet;
    o.meetRow = qMax(0, cboMeets->currentIndex());
    // The meet list and gMeetIds run in parallel, row for row. With an empty gMeetIds the row is
    // 0, the test 0 < 0 fails and the id becomes 0 with no read past the end.
    o.meetId = o.meetRow < int(gMeetIds.size()) ? gMeetIds[std::size_t(o.meetRow)] : 0;
    o.meetKindRow = qMax(0, CScboMeetKind->listIndex());
    o.meetKindText = CScboMeetKind->currentText();
    o.meetTypeRow = qMax(0, CSCboMeetType->listIndex());
    o.meetTypeKey = CSCboMeetType->value(); // the blank row 0, or no row, gives no type
    o.teamRow = qMax(0, CSCboTeam0->listIndex());
    o.groups = {ComboChoiceOf(CSCboGroup[0]), ComboChoiceOf(CSCboGroup[1]), ComboChoiceOf(CSCboGroup[2])};
    o.inactive = chkInactive->isChecked();
    o.regionRow = qMax(0, cboRegion->listIndex());
    o.regionKey = cboRegion->value();
    // With nothing chosen this counts as button 3; the caption table has buttons 0, 1 and 3 here,
    // and no 2.
    o.sex = SSOSex->value() < 0 ? 3 : SSOSex->value();
    // Comes from the member that Form_Load sets from gOptAgeGrouping, not from the SSOAgeGroup
    // buttons.
    o.ageGrouping = ageGrouping;
    o.lowAge = txtAge[0]->text();
    o.highAge = txtAge[1]->text();
    o.divisionRow = qMax(0, cboDivision->listIndex());
    o.divisionText = cboDivision->value();
    o.relay = OptionChosen(SSOI_R, 1);
    o.eventRow = qMax(0, ComboArray4->currentIndex());
    o.eventName = ComboArray4->currentText();
    o.distanceText = txtDist->text();
    o.distanceCompare = qMax(0, optGreater->value());
    o.ignoreNotes = chkNotes->isChecked();
    o.venue = optInOut->value() < 0 ? tmvBoth : optInOut->value();
    o.eventClass = qMax(0, optEvents->value());
    o.relayLegs = chkRelayLegs->isChecked();
    o.onlyRelayLegs = chkOnlyRelayLegs->isChecked();
    o.goals = chkGoals->isChecked();
    o.since = chkSince->isChecked();
    // The date is passed even when its box is unchecked, so it means something only together with
    // the since flag; until works the same way.
    o.sinceBox = SSDateSince->date();
    o.until = chkUntil->isChecked();
    o.untilBox = SSDateUntil->date();
    o.chronological = chkChronological->isChecked();
    // This and the base line are passed unclamped, so a negative value can reach the run when no
    // button is chosen.
    o.improve = optImprove->value();
    o.baseLine = optBaseLine->value();
    o.percent = chkPercent->isChecked();
    o.topN = CSSpinTopN->value();
    o.standards = chkStandards->isChecked();
    o.windReading = chkWindReading->isChecked();
    o.wind = qMax(0, optWind->value());
    // A box can stay checked while it is disabled, so both states are tested and a disabled box
    // counts as off. The competitor number and the record update follow the same rule.
    o.points = chkPoints->isChecked() && chkPoints->isEnabled();
    o.birthdate = chkBirthdate->isChecked();
    o.registration = chkShowRegistration->isChecked();
    o.compNo = chkCompNo->isChecked() && chkCompNo->isEnabled();
    o.splits = qMax(0, SSOSplits->value());
    o.sort = optSort->value() < 0 ? tmsEvent : optSort->value();
    o.customOrder = qMax(0, optOrder->value());
    o.column = qMax(0, optCol->value());
    o.sortSS = qMax(0, optSortSS->value());
    o.allRecords = chkAllRecords->isChecked();
    o.recordHeaders = chkHeaders->isChecked();
    o.selectedRecord = chkRecords->isChecked();
    o.ties = chkTies->isChecked();
    o.updateRecords = chkUpdateRecords->isChecked() && chkUpdateRecords->isEnabled();
    o.noRunners = chkNoRunners->isChecked();
    return o;
}

// Finds the position among the open forms by object name; the first form with this name decides. A
// result of 0 means the first position or no match.
int frmRptTopTimes::GetMyFormIndex() const
{
    int i = 0;
    for (QWidget* w : ui::OpenForms::instance().forms()) {
        if (w->objectName() == objectName()) // the list holds open forms only, never a null
            return i;
        ++i;
    }
    return 0;
}

// Switches the first three column buttons only; button 3 keeps its state.
void frmRptTopTimes::EnableMultiColumn(bool enabled)
{
    for (int i = 0; i < 3; ++i)
        optCol->buttons()(i)->setEnabled(enabled);
}

void frmRptTopTimes::showEvent(QShowEvent* e)
{
    ui::Dialog::showEvent(e);
    if (!loaded_) {
        // Set before the call, so a show event that arrives while Form_Load is still running
        // doesn't start it again.
        loaded_ = true;
        Form_Load();
    }
    // Each activation takes the team of the team list again.
    CSCboTeam_Change();
}

void frmRptTopTimes::fillLists()
{
    LoadTeamCombo(this, 0);
    LoadGroupCombos(this);
    bool allKinds = true;
    LoadMeetArray(this, allKinds, true, 0, QString());
    LoadMeetTypeCombo(this);
    LoadMeetKindCombo(this);
    // Emptied first, so a repeated fill would not add the event names twice.
    ComboArray4->clear();
    FillComboFromArray(ComboArray4, std::span<const QString>(gEventNames.data(), gEventNames.size()), 0, 18);
    LoadRegionCombo(this, QString());
    gMeetStart = gMeetEnd = Today();
    LoadBracketArray();
    LoadBracketCombo(this, false);
    LoadAgeGroupArray();
}

// The order matters: lists first, then the variant, which hides or disables controls, then the
// settings, which select among what was loaded. The values that depend on the final choices come
// last.
void frmRptTopTimes::Form_Load()
{
    // The handlers that run while the form fills write into the settings: a memorized run's own
    // are kept aside until they are applied.
    const ReportSettings kept = gRptSettings;
    savedTopN = 1;
    // While this is set, cmdSaveRpt_Click does nothing, so a half-filled form can't be memorized.
    // It is cleared before applySettings runs.
    isLoading = true;
    CSSpinTopN->setValue(1);
    // A starting value for the fill only; applySettings decides the final sort for each variant.
    gRptSettings.Sortby = 2;
    fillLists();
    SSOAgeGroup->select(0);
    if (gCurrentMeet > 0) {
        for (std::size_t i = 0; i < gMeetIds.size(); ++i) {
            // The index found here is also the combo row, the same pairing options() relies on. If
            // the current meet isn't in the list, the selection stays as the load left it.
            if (gMeetIds[i] == gCurrentMeet) {
                cboMeets->setCurrentIndex(int(i));
                break;
            }
        }
    }
    applyVariant();
    isLoading = false;
    // The multi-column buttons belong to the plain report and are hidden in both other variants.
    for (int i = 0; i < 3; ++i)
        optCol->buttons()(i)->setVisible(!forRecords && !forSpreadSheet);
    run.sortNameFields.clear();
    // Takes the default sort fields from a fresh TopMarksRun, while the other members of run are
    // left alone.
    run.sortFields = TopMarksRun().sortFields;
    // Anything but D or A is stored back as O, so the global holds one of three values from here
    // on. An empty option, for example, becomes O and selects button 0, while A selects 1 and D
    // selects 2.
    if (gOptAgeGrouping != QLatin1String("D") && gOptAgeGrouping != QLatin1String("A"))
        gOptAgeGrouping = QStringLiteral("O");
    SSOAgeGroup->select(gOptAgeGrouping == QLatin1String("D") ? 2 : gOptAgeGrouping == QLatin1String("A") ? 1 : 0);
    ageGrouping = gOptAgeGrouping;
    applySettings(kept);
    // Must follow applySettings, which for a memorized run assigns the whole settings structure
    // and would overwrite these two. The current standard and record file thus win over the
    // memorized ones.
    gRptSettings.StdName = gCurrentStandard;
    gRptSettings.RecName = QString::number(gCurrentRecordFile);
    // Read after the settings are applied, since they may move the sort choice.
    run.groupByEvent = OptionChosen(optSort, tmsEvent) || OptionChosen(optSort, tmsEventCurrentAge);
}

// Shapes the form for its variant. The spreadsheet branch returns early, so the standards check
// and the record list below it serve the other two variants only.
void frmRptTopTimes::applyVariant()
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSaveRpt, chkChronological, chkWindReading, chkPoints})
        w->setVisible(!forRecords);
    // Wind readings are offered only with SSOI_R at 0; button 1 is the one options() reports as a
    // relay.
    chkWindReading->setEnabled(OptionChosen(SSOI_R, 0));
    if (forRecords) {
        CSSpinTopN->setRange(1, 5);
        lblTopN->setText(GetLocalText(2671, QStringLiteral("Check Top How Many per Athlete")));
        setWindowTitle(GetLocalText(2672, QStringLiteral("Record Match Report")));
        for (QWidget* w : std::initializer_list<QWidget*>{SSFSplits, SSFSortBy, SSFStrokeDist, SSFEventOrder, ssFInclude, chkTies,
                                                          chkRelayLegs, chkOnlyRelayLegs})
            w->setVisible(false);
        // Page 1 is closed in this variant, so the form opens on page 2.
        vsIndexTab1->setTabEnabled(1, false);
        vsIndexTab1->setCurrentIndex(2);
        chkRecords->setText(GetLocalText(1251, QStringLiteral("Show Ties with Current Record")));
    }
    chkUpdateRecords->setVisible(forRecords);
    // Only users the Records menu admits may change a record file.
    chkUpdateRecords->setEnabled(gUserLevel != 3);
    chkAllRecords->setVisible(!forRecords);
    chkHeaders->setVisible(!forRecords);
    SSFSpreadSheet->setVisible(forSpreadSheet);
    LoadStandardsCombo(this);
    if (forSpreadSheet) {
        setWindowTitle(QStringLiteral("Top Marks Spreadsheet Report"));
        // The label is looked up by object name and used without a null test, so the name here
        // must match the one the label was built with.
        for (QWidget* w : std::initializer_list<QWidget*>{SSFSplits, SSFEvent, SSFSortBy, ssFInclude, optInOut->buttons()(2),
                                                          optEvents->buttons()(0), CSSpinTopN, lblTopN, chkRelayLegs,
                                                          chkOnlyRelayLegs, cboMeets, findChild<QWidget*>("LabelArray(5)"),
                                                          optCol->buttons()(3), chkChronological})
            w->setVisible(false);
        vsIndexTab1->setTabEnabled(2, false);
        vsIndexTab1->setTabEnabled(3, false);
        vsIndexTabDates->setTabEnabled(1, false);
        optInOut->select(tmvOutdoors);
        // Button 0 is hidden above, so a button the user can still see is chosen.
        optEvents->select(1);
        gRptSettings.Prelim = 0;
        // options() ignores this box while it is disabled, so it has to be enabled for the
        // competitor number to reach the spreadsheet.
        chkCompNo->setEnabled(true);
        return;
    }
    // One row or none leaves nothing to choose: a count of 1 disables both controls, a count of 2
    // keeps them and runs the change handler.
    if (cboStandards->count() <= 1) {
        chkStandards->setEnabled(false);
        cboStandards->setEnabled(false);
    } else {
        cboStandards_Change();
    }
    LoadRecordsCombo(this);
    // Enabled by the current record file first; the next test can then only take that away, when
    // the record list has no more than one row.
    chkRecords->setEnabled(gCurrentRecordFile != 0);
    if (cboRecords->count() <= 1)
        for (QWidget* w : std::initializer_list<QWidget*>{chkRecords, cboRecords, chkAllRecords, chkTies})
            w->setEnabled(false);
}

// The settings come from one of three sources, in this order: the memorized run in KEPT, the
// active favorite, or the defaults.
void frmRptTopTimes::applySettings(const ReportSettings& kept)
{
    if (fromCustom) {
        gRptSettings = kept;
        ApplyFilterSettings(controls(), false);
        // Applying the filters sets off handlers that write into gRptSettings, so the memorized
        // values are put back before the second helper reads them.
        gRptSettings = kept;
        ApplyTopTimesSettings(controls());
        savedTopN = kept.TopN; // the count "All Meets" gives back below
        // A chronological report can't be sorted by event, so that button is open only while the
        // box is unchecked.
        optSort->buttons()(tmsEvent)->setEnabled(!chkChronological->isChecked());
        // Drops the current meet that Form_Load selected, so a memorized run starts from row 0.
        cboMeets->setCurrentIndex(0);
    } else if (!gFavorite.isEmpty()) {
        // The defaults go in first so that the favorite's groups are laid over them.
        ResetReportSettings();
        ApplyFavoriteGroups(this, true, true);
        // gNoDate is a real date value that stands for none, so validity alone isn't enough to
        // turn the filter on.
        if (gFavSince.isValid() && gFavSince != gNoDate) {
            SSDateSince->setDate(gFavSince);
            chkSince->setChecked(true);
        }
        if (gFavUntil.isValid() && gFavUntil != gNoDate) {
            SSDateUntil->setDate(gFavUntil);
            chkUntil->setChecked(true);
        }
    } else {
        ResetReportSettings();
    }
    // The spreadsheet forces both values even over a memorized run. Otherwise a memorized run
    // keeps its own sort, and the rest get 2 again because the reset above may have changed it.
    if (forSpreadSheet) {
        gRptSettings.Sortby = 0;
        gRptSettings.Prelim = 0;
    } else if (!fromCustom) {
        gRptSettings.Sortby = 2;
    }
}

namespace {

using P = ui::CaptionProperty;

// The captions of the form by text id; the tab strips and the wait panels are set apart.
const std::vector<ui::CaptionItem>& CaptionTable()
{
    // Built on the first call and shared afterwards. Each row gives control name, index, property
    // and text id; index -1 marks a control that isn't part of a numbered group.
    static const std::vector<ui::CaptionItem> table = {
        {"", -1, P::Caption, 1241},
        // clang-format off
        {"chkAllRecords", -1, P::Caption, 1250},     {"chkBirthdate", -1, P::Caption, 181},
        {"chkChronological", -1, P::Caption, 728},   {"chkCompNo", -1, P::Caption, 1342},
        {"chkGoals", -1, P::Caption, 499},           {"chkHeaders", -1, P::Caption, 1247},
        {"chkInactive", -1, P::Caption, 276},        {"chkNoRunners", -1, P::Caption, 1253},
        {"chkOnlyRelayLegs", -1, P::Caption, 1255},  {"chkPercent", -1, P::Caption, 766},
        {"chkPoints", -1, P::Caption, 1242},         {"chkRecords", -1, P::Caption, 1248},
        {"chkRelayLegs", -1, P::Caption, 1254},      {"chkShowRegistration", -1, P::Caption, 727},
        {"chkSince", -1, P::Caption, 259},           {"chkStandards", -1, P::Caption, 771},
        {"chkTies", -1, P::Caption, 1251},           {"chkUntil", -1, P::Caption, 716},
        {"chkUpdateRecords", -1, P::Caption, 1249},  {"chkWindReading", -1, P::Caption, 6338},
        {"cmdSaveRpt", -1, P::ToolTip, 1261},        {"cmdSaveRpt", -1, P::Caption, 11415},
        {"chkNotes", -1, P::Caption, 11416},
        {"LabelArray", 0, P::Caption, 273},          {"LabelArray", 1, P::Caption, 272},
        {"LabelArray", 2, P::Caption, 772},          {"LabelArray", 3, P::Caption, 1252},
        {"LabelArray", 4, P::Caption, 274},          {"LabelArray", 5, P::Caption, 271},
        {"LabelArray", 8, P::Caption, 6327},         {"LabelArray", 9, P::Caption, 6326},
        {"lblAth", 6, P::Caption, 571},              {"lblAth", 9, P::Caption, 736},
        {"lblAth", 10, P::Caption, 735},             {"lblAth", 11, P::Caption, 734},
        {"lblCombo", 0, P::Caption, 275},            {"lblDivision", -1, P::Caption, 523},
        {"lblFilter", 4, P::Caption, 141},           {"lblFilter", 5, P::Caption, 140},
        {"lblTopN", -1, P::Caption, 1256},
        {"optBaseLine", 0, P::Caption, 6329},        {"optBaseLine", 1, P::Caption, 6334},
        {"optCol", 0, P::Caption, 1265},             {"optCol", 1, P::Caption, 1266},
        {"optCol", 2, P::Caption, 1267},             {"optCol", 3, P::Caption, 807},
        {"optEvents", 0, P::Caption, 836},           {"optEvents", 1, P::Caption, 1263},
        {"optEvents", 2, P::Caption, 400},           {"optEvents", 3, P::Caption, 1264},
        {"optGreater", 0, P::Caption, 1258},         {"optGreater", 1, P::Caption, 1259},
        {"optGreater", 2, P::Caption, 1260},
        {"optImprove", 0, P::Caption, 6331},         {"optImprove", 1, P::Caption, 6332},
        {"optImprove", 2, P::Caption, 6333},
        {"optInOut", 0, P::Caption, 260},            {"optInOut", 1, P::Caption, 261},
        {"optInOut", 2, P::Caption, 133},
        {"optOrder", 0, P::Caption, 1244},           {"optOrder", 1, P::Caption, 1245},
        {"optSort", 0, P::Caption, 723},             {"optSort", 1, P::Caption, 724},
        {"optSort", 2, P::Caption, 357},             {"optSort", 3, P::Caption, 1262},
        {"optSortSS", 0, P::Caption, 6188},          {"optSortSS", 1, P::Caption, 6189},
        {"optWind", 0, P::Caption, 6323},            {"optWind", 1, P::Caption, 6324},
        {"optWind", 2, P::Caption, 6325},
        {"SSCPrint", 0, P::Caption, 702},            {"SSCPrint", 1, P::Caption, 222},
        {"SSFEvent", -1, P::Caption, 784},           {"SSFEventOrder", -1, P::Caption, 1243},
        {"SSFImprove", -1, P::Caption, 6330},        {"ssFInclude", -1, P::Caption, 725},
        {"SSFrame1", -1, P::Caption, 737},           {"SSFrameTeam", -1, P::Caption, 277},
        {"SSFSortBy", -1, P::Caption, 722},          {"SSFSplits", -1, P::Caption, 561},
        {"SSFSpreadSheet", -1, P::Caption, 722},     {"SSFStrokeDist", -1, P::Caption, 783},
        {"SSOAgeGroup", 0, P::Caption, 605},         {"SSOAgeGroup", 1, P::Caption, 606},
        {"SSOAgeGroup", 2, P::Caption, 607},
        {"SSOI_R", 0, P::Caption, 321},              {"SSOI_R", 1, P::Caption, 358},
        {"SSOSex", 0, P::Caption, 135},              {"SSOSex", 1, P::Caption, 134},
        {"SSOSex", 3, P::Caption, 262},
        {"SSOSplits", 0, P::Caption, 378},           {"SSOSplits", 1, P::Caption, 769},
        // clang-format on
        {"SSOSplits", 2, P::Caption, 770},
    };
    return table;
}

} // namespace

// The table also covers lblTopN and chkRecords, whose texts applyVariant replaces for the record
// match, so applyVariant has to run after this.
void frmRptTopTimes::LoadFormStrings()
{
    ui::ApplyCaptions(this, CaptionTable());
    // The controls are all built before the captions are first applied.
    auto set = [](int id, auto apply) {
        // An id without text leaves the caption the control already has, rather than blanking it.
        const QString text = GetLocalText(id);
        if (!text.isEmpty())
            apply(text);
    };
    set(1246, [this](const QString& t) { vsIndexTab1->setCaptions(t); });
    set(733, [this](const QString& t) { vsIndexTabAth->setCaptions(t); });
    set(6328, [this](const QString& t) { vsIndexTabDates->setCaptions(t); });
    set(703, [this](const QString& t) { SSPInfo->setCaption(t); });
    set(703, [this](const QString& t) { SSPWait->setCaption(t); });
}

// Button 1 closes the form; any other index starts a run with the choices as they are now.
void frmRptTopTimes::SSCPrint_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    if (forRecords && gCurrentRecordFile == 0) {
        ui::MsgBox(GetLocalText(2648, QStringLiteral("Please select a Record File.")), ui::vbOKOnly);
        return;
    }
    // The run processes events through yield, so an enabled button could start a second run or
    // close the form in the middle of the first.
    for (QPushButton* b : SSCPrint)
        b->setEnabled(false);
    // Clears a cancel left from an earlier run, which would otherwise still be set when this one
    // starts.
    cancelRequested = false;
    // Copied once before the run, so changes made to the form while events are processed don't
    // affect it.
    const TopMarksOptions o = options();
    TopMarksFeedback feedback;
    feedback.panels = controls();
    feedback.yield = [] { ui::DoEvents(); };
    // The run gets the address of the member, so a change made by cmdCancelPrint_Click during a
    // yield is visible to it at once.
    feedback.cancelRequested = &cancelRequested;
    PrintTTReport(o, run, feedback);
    for (QPushButton* b : SSCPrint)
        b->setEnabled(true);
}

// Only raises the flag and stops nothing itself. The click gets here during a run because yield
// lets events through.
void frmRptTopTimes::cmdCancelPrint_Click()
{
    const int answer = ui::MsgBox(QStringLiteral("          ") + GetLocalText(1638, QStringLiteral("Cancel this report?")),
                                  ui::vbYesNo, GetLocalText(1639, QStringLiteral("Cancel Report")));
    if (answer == ui::vbYes)
        cancelRequested = true;
}

void frmRptTopTimes::cmdSaveRpt_Click()
{
    if (isLoading)
        return;
    // The date is stored only if its box is checked and the date is valid; otherwise gRptSettings
    // keeps the value it had.
    if (chkSince->isChecked() && SSDateSince->date().isValid())
        gRptSettings.SinceDate = SSDateSince->date();
    if (chkUntil->isChecked() && SSDateUntil->date().isValid())
        gRptSettings.UntilDate = SSDateUntil->date();
    // The sex the form shows, also when it is the one the form opened with and was never clicked.
    gRptSettings.Sex = SSOSex->value();
    SaveMemorizedReport(this, QString::number(GetMyFormIndex()), forSpreadSheet ? mrTopMarksSpreadsheet : mrTopMarks);
}

// gRptSettings is global, so without the reset this form's choices would remain for whatever reads
// it next. The multiple standards are closed only when they are the current standard.
void frmRptTopTimes::closeEvent(QCloseEvent* e)
{
    ui::CloseOnce(e, unloaded_, [] {
        ResetReportSettings();
        if (gCurrentStandard == QLatin1String("MULT"))
            CloseMultipleStandards();
    });
}

} // namespace ks
