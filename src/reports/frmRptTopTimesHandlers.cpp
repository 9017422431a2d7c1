// What the top-marks form's controls do when they change: dependent controls kept consistent,
// each choice mirrored into the report settings and the current selection, conflicting choices
// refused with a message; and the form's captions by text id.
#include "reports/frmRptTopTimes.h"

#include "base/Clock.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/ComboLoaders.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/RecentDatabases.h"
#include "data/StandardsAccess.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/WindowKit.h"
#include "reports/AllRecords.h"
#include "reportkit/ReportSettings.h"
#include "results/ResultCells.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <span>

namespace ks {

namespace {

bool IsChosen(const ui::OptionArray* options, int index)
{
    return options->value() == index;
}

// Qt sends toggled only when the state changes. Unticking a ticked box therefore runs its handler
// at once, nested in the caller, while an unticked box does nothing; this lets handlers clear each
// other's boxes without looping.
void UntickBox(QCheckBox* box)
{
    box->setChecked(false);
}

// Shows two texts as one message, parted by a carriage return. Each number is a text id, and the
// English text goes along with it to GetLocalText.
void TellBoth(int first, const char* firstText, int second, const char* secondText)
{
    ui::MsgBox(GetLocalText(first, QString::fromLatin1(firstText)) + QStringLiteral("\r")
                   + GetLocalText(second, QString::fromLatin1(secondText)),
               ui::vbOKOnly);
}

// Indexes without a button are passed over. Just the enabled state changes: an option that was
// chosen stays chosen while disabled, so callers that need it gone must also clear it or select
// another.
void EnableButtons(ui::OptionArray* options, std::initializer_list<int> indexes, bool enabled)
{
    for (int i : indexes)
        if (QAbstractButton* b = options->buttons()(i))
            b->setEnabled(enabled);
}

} // namespace

// Call once, after buildControls: a second call would connect everything again and each handler
// would run twice per event. With the form as context object, Qt drops the connections when the
// form is destroyed.
void frmRptTopTimes::connectControls()
{
    // The new row is dropped because the handlers read the combo themselves. Changes made by code
    // arrive here as well as those made by the user, which is why many handlers test isLoading.
    auto changed = [this](QComboBox* combo, void (frmRptTopTimes::*handler)()) {
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, handler](int) { (this->*handler)(); });
    };
    changed(cboMeets, &frmRptTopTimes::cboMeets_Click);
    changed(CScboMeetKind, &frmRptTopTimes::CScboMeetKind_Change);
    changed(CSCboMeetType, &frmRptTopTimes::CSCboMeetType_Change);
    changed(CSCboTeam0, &frmRptTopTimes::CSCboTeam_Change);
    changed(cboDivision, &frmRptTopTimes::cboDivision_Change);
    changed(ComboArray4, &frmRptTopTimes::ComboArray_Click);
    changed(cboStandards, &frmRptTopTimes::cboStandards_Change);
    changed(cboRecords, &frmRptTopTimes::cboRecords_Change);
    // The lambda copies i, so each combo keeps its own index after the loop has ended.
    for (int i = 0; i < 3; ++i)
        connect(CSCboGroup[std::size_t(i)], qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this, i](int) { CSCboGroup_Change(i); });
    connect(CSSpinTopN, qOverload<int>(&QSpinBox::valueChanged), this, [this](int) { CSSpinTopN_Change(); });
    const std::pair<QCheckBox*, void (frmRptTopTimes::*)()> boxes[] = {
        // clang-format off
        {chkStandards, &frmRptTopTimes::chkStandards_Click},       {chkRecords, &frmRptTopTimes::chkRecords_Click},
        {chkHeaders, &frmRptTopTimes::chkHeaders_Click},           {chkAllRecords, &frmRptTopTimes::chkAllRecords_Click},
        {chkRelayLegs, &frmRptTopTimes::chkRelayLegs_Click},       {chkOnlyRelayLegs, &frmRptTopTimes::chkOnlyRelayLegs_Click},
        {chkSince, &frmRptTopTimes::chkSince_Click},               {chkUntil, &frmRptTopTimes::chkUntil_Click},
        {chkChronological, &frmRptTopTimes::chkChronological_Click}, {chkWindReading, &frmRptTopTimes::chkWindReading_Click},
        // clang-format on
    };
    // The handler is copied into the lambda by an init capture, since C++17 does not allow a
    // structured binding to be captured by name. A reference would also outlive the local table.
    for (const auto& [box, handler] : boxes)
        connect(box, &QCheckBox::toggled, this, [this, handler = handler](bool) { (this->*handler)(); });
    connect(chkInactive, &QCheckBox::toggled, this, [this](bool on) {
        if (!isLoading)
            gRptSettings.chkInactive = on;
    });
    connect(SSDateSince, &ui::DateCombo::Change, this, [this] { SSDateSince_Change(); });
    connect(SSDateUntil, &ui::DateCombo::Change, this, [this] { SSDateUntil_Change(); });
    connect(txtDist, &QLineEdit::editingFinished, this, [this] { txtDist_LostFocus(); });
    connect(cmdCancelPrint2, &QPushButton::clicked, this, [this] { cmdCancelPrint_Click(); });
    connect(cmdSaveRpt, &QPushButton::clicked, this, [this] { cmdSaveRpt_Click(); });
    // Tab 0 can always be opened. Any other tab needs both boxes ticked and a valid date;
    // otherwise the user gets the message and cancel is set to refuse the change.
    connect(vsIndexTabDates, &ui::IndexTabs::BeforeClick, this, [this](int tab, bool& cancel) {
        // Improvement needs a since date and the chronological order.
        if (tab != 0 && !(chkChronological->isChecked() && chkSince->isChecked() && SSDateSince->date().isValid())) {
            ui::MsgBox(GetLocalText(6300, QStringLiteral("In order to use the Improvement feature, you must specify a "
                                                         "'Since Date' and click on both the 'Use Since Date' check box "
                                                         "and the 'Chronological' check box.")),
                       ui::vbOKOnly);
            cancel = true;
        }
    });
}

// Connects the option arrays and then puts the form in its starting state. The enabled and visible
// states set here must agree with the options shown, because they are what the handlers would have
// produced for them.
void frmRptTopTimes::connectOptions()
{
    const std::pair<ui::OptionArray*, void (frmRptTopTimes::*)(int)> arrays[] = {
        {optCol, &frmRptTopTimes::optCol_Click},       {optImprove, &frmRptTopTimes::optImprove_Click},
        {optInOut, &frmRptTopTimes::optInOut_Click},   {optOrder, &frmRptTopTimes::optOrder_Click},
        {optSort, &frmRptTopTimes::optSort_Click},     {SSOAgeGroup, &frmRptTopTimes::SSOAgeGroup_Click},
        {SSOI_R, &frmRptTopTimes::SSOI_R_Click},       {SSOSex, &frmRptTopTimes::SSOSex_Click},
        {SSOSplits, &frmRptTopTimes::SSOSplits_Click},
    };
    for (const auto& [options, handler] : arrays)
        connect(options, &ui::OptionArray::Click, this, [this, handler = handler](int i) { (this->*handler)(i); });
    // The design defaults of a fresh form.
    ui::ShowOption(SSOSex, 3);
    ui::ShowOption(SSOAgeGroup, 0);
    ui::ShowOption(SSOI_R, 0);
    ui::ShowOption(optWind, 0);
    ui::ShowOption(optGreater, 0);
    ui::ShowOption(SSOSplits, 0);
    ui::ShowOption(optSort, tmsEvent);
    ui::ShowOption(optInOut, tmvBoth);
    ui::ShowOption(optEvents, 0);
    ui::ShowOption(optCol, 0);
    ui::ShowOption(optOrder, 0);
    ui::ShowOption(optSortSS, 0);
    // No improvement is chosen at first. Both arrays are also disabled below until the
    // chronological box is ticked.
    ui::ClearOptions(optImprove);
    ui::ClearOptions(optBaseLine);
    // Both dates start at today but stay disabled until their own box is ticked.
    SSDateSince->setDate(Today());
    SSDateUntil->setDate(Today());
    SSDateSince->setEnabled(false);
    SSDateUntil->setEnabled(false);
    chkChronological->setEnabled(false);
    EnableButtons(optImprove, {0, 1, 2}, false);
    EnableButtons(optBaseLine, {0, 1}, false);
    EnableButtons(optWind, {0, 1, 2}, false);
    chkNoRunners->setEnabled(false);
    // The starting age grouping is open, which does not use the two age limits.
    for (int i = 0; i < 2; ++i) {
        lblAge[std::size_t(i)]->setVisible(false);
        txtAge[std::size_t(i)]->setVisible(false);
    }
}

// Points need all meets, individual events and the one-column layout. Row 0 and no row at all (-1)
// both count as all meets, so choosing row 3 disables the box. The tick itself is left as it was.
void frmRptTopTimes::enablePoints()
{
    chkPoints->setEnabled(cboMeets->currentIndex() <= 0 && IsChosen(SSOI_R, 0) && IsChosen(optCol, 0));
}

void frmRptTopTimes::setTopN(int value)
{
    CSSpinTopN->setValue(value);
}

// Switches between all meets and a single one. A single meet makes date limits, meet kind and meet
// type pointless, so they are cleared and disabled, and the count gets a value of its own.
void frmRptTopTimes::cboMeets_Click()
{
    const bool allMeets = cboMeets->currentIndex() <= 0;
    // Read before the next line overwrites it, since the old state tells whether the count has
    // already been put aside. Suppose it is 10: the first meet chosen saves 10 and sets 0, or 5
    // for records; a second meet finds the box disabled and saves nothing; going back to all meets
    // restores 10.
    const bool wasEnabled = CSSpinTopN->isEnabled();
    CSSpinTopN->setEnabled(allMeets);
    if (!allMeets) {
        UntickBox(chkSince);
        UntickBox(chkUntil);
        // The same rule as in optSort_Click: sorting one meet by name uses layout 1 with the
        // multi-column choice off. The sort with one name per page is left alone, as it has
        // already settled its layout.
        if (gRptSettings.Sortby == tmsName) {
            optCol->select(1);
            EnableMultiColumn(false);
        } else if (gRptSettings.Sortby != tmsNamePerPage) {
            EnableMultiColumn(true);
        }
    } else {
        EnableMultiColumn(true);
    }
    if (!allMeets && wasEnabled) {
        savedTopN = CSSpinTopN->value();
        setTopN(forRecords ? 5 : 0);
    } else if (allMeets && !wasEnabled) {
        setTopN(savedTopN);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{chkSince, chkUntil, CSCboMeetType, CScboMeetKind})
        w->setEnabled(allMeets);
    // These calls run the handlers of the two combos. Both handlers leave the meet alone at row 0;
    // if they did not, they would undo the choice being handled.
    if (!allMeets) {
        CSCboMeetType->setCurrentIndex(0);
        CScboMeetKind->setCurrentIndex(0);
    }
    // Points count over all meets; the count's handler tells the box only when the count changes.
    enablePoints();
}

// A meet kind filters over many meets, so choosing one returns the form to all meets. Setting the
// row runs cboMeets_Click, which restores the count and enables the filters.
void frmRptTopTimes::CScboMeetKind_Change()
{
    if (isLoading || CScboMeetKind->listIndex() <= 0)
        return;
    cboMeets->setCurrentIndex(0);
    gCurrentMeet = 0;
}

void frmRptTopTimes::CSCboMeetType_Change()
{
    if (isLoading)
        return;
    gRptSettings.MeetType = CSCboMeetType->value(); // the blank row 0, or no row, gives no type
    // The type is stored for the blank row too, but only a real type resets the meet.
    // cboMeets_Click itself sets this combo to row 0 and relies on that.
    if (CSCboMeetType->listIndex() > 0) {
        cboMeets->setCurrentIndex(0);
        gCurrentMeet = 0;
    }
}

void frmRptTopTimes::CSCboTeam_Change()
{
    if (isLoading)
        return;
    // The row is a position, and TeamOfComboRow turns it into the team. The selection keeps that
    // as a number and the settings keep it as text.
    const int row = CSCboTeam0->listIndex();
    gCurrentTeam = TeamOfComboRow(row);
    gRptSettings.Team = QString::number(gCurrentTeam);
}

void frmRptTopTimes::CSCboGroup_Change(int index)
{
    if (isLoading)
        return;
    const QString key = CSCboGroup[std::size_t(index)]->value();
    (index == 0 ? gRptSettings.Group : index == 1 ? gRptSettings.SubGr : gRptSettings.Class) = key;
}

// LabelIndex depends on the age grouping: for divisions it is the number held as the row's value,
// for open it is the row's position. If row 3 has the value "12", it becomes 12 in the first case
// and 3 in the second. Age groups leave it unchanged.
void frmRptTopTimes::cboDivision_Change()
{
    if (isLoading)
        return;
    if (IsChosen(SSOAgeGroup, 2))
        gRptSettings.LabelIndex = int(ValText(cboDivision->value()));
    else if (IsChosen(SSOAgeGroup, 0))
        gRptSettings.LabelIndex = cboDivision->listIndex();
}

// Stores the position in the list, which has a meaning only together with I_R, because individual
// events and relays fill the combo differently.
void frmRptTopTimes::ComboArray_Click()
{
    if (!isLoading)
        gRptSettings.theEvent = ComboArray4->currentIndex();
}

// There is no early return while loading: the standards are still opened and the box still set,
// and just the write to the settings is held back. "MULT" stands for several standards at once and
// has its own way of opening.
void frmRptTopTimes::cboStandards_Change()
{
    gCurrentStandard = cboStandards->value().trimmed();
    if (gCurrentStandard == QLatin1String("MULT")) {
        OpenMultipleStandards();
        chkStandards->setEnabled(true);
    } else if (!gCurrentStandard.isEmpty()) {
        OpenStandards();
        chkStandards->setEnabled(true);
    } else {
        // Unticked before it is disabled, so that no tick remains that the user could not remove.
        UntickBox(chkStandards);
        chkStandards->setEnabled(false);
    }
    if (!isLoading)
        gRptSettings.StdName = gCurrentStandard;
}

void frmRptTopTimes::cboRecords_Change()
{
    if (isLoading)
        return;
    // Row 0 means no record, so the box needs a later row. The text goes to the settings, while
    // the number read from the row's value selects the record file.
    chkRecords->setEnabled(cboRecords->listIndex() > 0);
    gRptSettings.RecName = cboRecords->currentText();
    gCurrentRecordFile = qint32(ValText(cboRecords->value()));
}

// Also runs when other handlers change the count through setTopN, which is how those values reach
// the settings.
void frmRptTopTimes::CSSpinTopN_Change()
{
    if (isLoading)
        return;
    gRptSettings.TopN = CSSpinTopN->value();
    enablePoints();
}

void frmRptTopTimes::chkStandards_Click()
{
    if (isLoading)
        return;
    // Standards and "All Records" cannot be shown together, and the box ticked last gives way.
    // UntickBox runs this handler again, and that nested call stores false, so the return leaves
    // the settings correct.
    if (chkStandards->isChecked() && chkAllRecords->isChecked()) {
        TellBoth(2669, "This report does not allow both 'All Records' and Standards to be displayed.", 2670,
                 "You must uncheck 'All Records' before you can select this option.");
        UntickBox(chkStandards);
        return;
    }
    gRptSettings.chkStandards = chkStandards->isChecked();
}

void frmRptTopTimes::chkRecords_Click()
{
    if (isLoading)
        return;
    // The selected record, all records and headers displace one another. The two boxes cleared
    // here run their own handlers, which do nothing when unticked, so there is no loop back.
    if (chkRecords->isChecked()) {
        UntickBox(chkAllRecords);
        UntickBox(chkHeaders);
    }
    gRptSettings.chkRecords = chkRecords->isChecked();
    gCurrentRecordFile = qint32(ValText(cboRecords->value()));
}

void frmRptTopTimes::chkHeaders_Click()
{
    // Clearing chkRecords runs its handler, which also stores the cleared state in the settings.
    if (chkHeaders->isChecked()) {
        UntickBox(chkAllRecords);
        UntickBox(chkRecords);
    }
}

// Refusals come first and the other boxes are cleared last, so a refused tick leaves the rest of
// the form as it was. Unticking this box comes back in here and ends at the first test.
void frmRptTopTimes::chkAllRecords_Click()
{
    if (!chkAllRecords->isChecked())
        return;
    // Checking all records needs at least one record file with a flag; the message explains where
    // flags are defined.
    if (!AnyFlaggedRecordFile()) {
        const QString cr = QStringLiteral("\r");
        ui::MsgBox(GetLocalText(2704, QStringLiteral("You need to define a one character flag for each record.")) + cr
                       + GetLocalText(2705, QStringLiteral("From the Main Menu, select 'Records' then 'Add/Edit Records'.")) + cr
                       + GetLocalText(2706, QStringLiteral("Then, for each record, select 'Records' then 'Define Record File "
                                                           "Description'.")),
                   ui::vbOKOnly);
        UntickBox(chkAllRecords);
        return;
    }
    if (chkStandards->isChecked()) {
        TellBoth(2707, "This report does not allow both Records and Standards to be displayed.", 2708,
                 "You must uncheck Standards before you can select this option.");
        UntickBox(chkAllRecords);
        return;
    }
    UntickBox(chkRecords);
    UntickBox(chkHeaders);
}

// Including relay legs and showing nothing but relay legs exclude each other, while both may be
// off.
void frmRptTopTimes::chkRelayLegs_Click()
{
    if (chkRelayLegs->isChecked())
        UntickBox(chkOnlyRelayLegs);
}

void frmRptTopTimes::chkOnlyRelayLegs_Click()
{
    if (chkOnlyRelayLegs->isChecked())
        UntickBox(chkRelayLegs);
}

void frmRptTopTimes::chkSince_Click()
{
    if (isLoading)
        return;
    // The date can be edited just while the box is ticked. The chronological order is offered
    // along with it, since it works on a span of dates.
    SSDateSince->setEnabled(chkSince->isChecked());
    gRptSettings.chkSince = chkSince->isChecked();
    chkChronological->setEnabled(chkSince->isChecked());
}

void frmRptTopTimes::chkUntil_Click()
{
    if (isLoading)
        return;
    SSDateUntil->setEnabled(chkUntil->isChecked());
    gRptSettings.chkUntil = chkUntil->isChecked();
    chkChronological->setEnabled(chkUntil->isChecked());
}

// A chronological report lists all marks by athlete. Ticking the box sets the count to 0 and locks
// it, opens the improvement choices and rules out the two event sorts; unticking releases these
// again.
void frmRptTopTimes::chkChronological_Click()
{
    const bool on = chkChronological->isChecked();
    EnableButtons(optImprove, {0, 1, 2}, on);
    // Disabling the buttons would keep an old choice, so the improvement is cleared as well.
    if (!on)
        ui::ClearOptions(optImprove);
    EnableButtons(optBaseLine, {0, 1}, on);
    CSSpinTopN->setEnabled(!on);
    if (on)
        setTopN(0);
    gRptSettings.chkChronological = on;
    // An event sort is swapped for the name sort before its buttons are disabled, so the chosen
    // sort is always one the user can still reach.
    if (on && (IsChosen(optSort, tmsEvent) || IsChosen(optSort, tmsEventCurrentAge)))
        optSort->select(tmsName);
    EnableButtons(optSort, {tmsEvent, tmsEventCurrentAge}, !on);
}

void frmRptTopTimes::chkWindReading_Click()
{
    // The chosen filter survives when the box is unticked, because disabling does not clear it.
    EnableButtons(optWind, {0, 1, 2}, chkWindReading->isChecked());
}

void frmRptTopTimes::optCol_Click(int index)
{
    if (isLoading)
        return;
    gRptSettings.ColIndex = index;
    enablePoints();
    // Layout 3 works by event, so the sort moves there first and the two name sorts are disabled
    // after it. Going back to another layout enables them but keeps the event sort.
    if (index == 3)
        optSort->select(tmsEvent);
    EnableButtons(optSort, {tmsName, tmsNamePerPage}, index != 3);
}

// Choice 0 leaves the baseline free and takes all marks. Choice 1 compares neighbouring meets, so
// the baseline is fixed to option 1 and the count is again 0. Choice 2 starts with baseline 0 and
// needs one mark, so the count becomes 1 and is locked.
void frmRptTopTimes::optImprove_Click(int index)
{
    if (isLoading)
        return;
    EnableButtons(optBaseLine, {0, 1}, index != 1);
    if (index == 0) {
        setTopN(0);
    } else if (index == 1) {
        optBaseLine->select(1);
        setTopN(0);
    } else {
        optBaseLine->select(0);
        setTopN(1);
        CSSpinTopN->setEnabled(false);
    }
    // Improvement is laid out in one column whichever kind was chosen.
    optCol->select(0);
    EnableMultiColumn(false);
}

void frmRptTopTimes::optInOut_Click(int index)
{
    // The run state gets the letter and the settings get the index: indoors gives "I" and 1, both
    // venues give an empty text and 2.
    venue = index == 0 ? QStringLiteral("O") : index == 1 ? QStringLiteral("I") : QString();
    gRptSettings.Prelim = index;
}

void frmRptTopTimes::optOrder_Click(int index)
{
    if (!isLoading)
        gRptSettings.Grouping = index;
}

// Settles everything that depends on the sort: what a line may include, which record checks are
// possible and which layouts fit. Indexes 0 and 1 are the name sorts, 2 and 3 the event sorts.
void frmRptTopTimes::optSort_Click(int i)
{
    if (isLoading)
        return;
    gRptSettings.Sortby = i;
    // These details belong to an athlete's own lines, so they are offered for the name sorts.
    // Goals are unticked below for the event sorts; the other three keep their ticks while
    // disabled.
    for (QCheckBox* box : {chkGoals, chkBirthdate, chkShowRegistration, chkCompNo})
        box->setEnabled(i < 2);
    if (i > 1)
        UntickBox(chkGoals);
    enablePoints();
    // The boxes are unticked with a message before their enabled state is set below, so the user
    // learns why a choice has gone. All records need the event sort itself, while headers also
    // allow the current age variant.
    if (i != tmsEvent && chkAllRecords->isChecked()) {
        TellBoth(2680, "Check All Records is only available for sorting By Event(Age at Meet).", 2681,
                 "Check All Records has been unselected.");
        UntickBox(chkAllRecords);
    }
    if (chkHeaders->isChecked() && i != tmsEvent && i != tmsEventCurrentAge) {
        TellBoth(2682, "Records Headers is only available for sorting By Event.", 2683, "Record Headers has been unselected.");
        UntickBox(chkHeaders);
    }
    // More than one row is needed because row 0 does not stand for a record.
    chkAllRecords->setEnabled(i == tmsEvent && cboRecords->count() > 1);
    chkHeaders->setEnabled(i == tmsEvent || i == tmsEventCurrentAge);
    if (i == tmsName && cboMeets->currentIndex() > 0) {
        optCol->select(1);
        EnableMultiColumn(false);
    } else {
        EnableMultiColumn(true);
    }
    // Must follow the block above, whose else branch has just allowed several columns for this
    // sort too. One name per page always ends in a single column.
    if (i == tmsNamePerPage) {
        optCol->select(0);
        EnableMultiColumn(false);
    }
    run.groupByEvent = i == tmsEvent || i == tmsEventCurrentAge;
}

// Changes the meaning of the age filter, and with it the captions of the two event sorts, the rows
// of the division combo and which of the controls are visible.
void frmRptTopTimes::SSOAgeGroup_Click(int index)
{
    if (isLoading)
        return;
    gRptSettings.AgeGroups = index;
    if (index == 0) {
        ageGrouping = QStringLiteral("O");
        optSort->buttons()(2)->setText(GetLocalText(2694, QStringLiteral("Event (by Division)")));
        optSort->buttons()(3)->setText(GetLocalText(2695, QStringLiteral("Event (Open)")));
        // Cleared before loading, as the combo may still hold the brackets of the age divisions.
        cboDivision->clear();
        LoadDivisionCombo(this);
    } else {
        ageGrouping = index == 1 ? QStringLiteral("A") : QStringLiteral("D");
        optSort->buttons()(2)->setText(GetLocalText(2696, QStringLiteral("Event (Age at Meet)")));
        optSort->buttons()(3)->setText(GetLocalText(1262, QStringLiteral("Event (Current Age)")));
        if (index == 2)
            LoadBracketCombo(this, true);
    }
    // Only age groups use the low and high age. Open and divisions both show the combo, filled by
    // different loaders.
    const bool ages = ageGrouping == QLatin1String("A");
    for (int i = 0; i < 2; ++i) {
        lblAge[std::size_t(i)]->setVisible(ages);
        txtAge[std::size_t(i)]->setVisible(ages);
    }
    lblDivision->setVisible(!ages);
    cboDivision->setVisible(!ages);
}

// Switching between individual and relay changes the event list, the sort captions and the filters
// for single athletes. The forRecords branches change just the label of the count, whereas the
// plain relay branch also moves to the event sort, the first event order and the gender tab.
void frmRptTopTimes::SSOI_R_Click(int index)
{
    if (isLoading)
        return;
    gRptSettings.I_R = index;
    const bool relay = index == 1;
    for (QCheckBox* box : {chkWindReading, chkRelayLegs, chkOnlyRelayLegs})
        box->setEnabled(!relay);
    chkNoRunners->setEnabled(relay);
    if (!relay && forRecords) {
        lblTopN->setText(GetLocalText(2671, QStringLiteral("Check Top How Many per Athlete")));
    } else if (!relay) {
        CSSpinTopN->setVisible(true);
        lblTopN->setVisible(true);
        // The event sort by the age at the meet, named as the age grouping names it: "Event
        // (Current Age)" is the sort beside it.
        optSort->buttons()(2)->setText(ageGrouping == QLatin1String("O")
                                           ? GetLocalText(2694, QStringLiteral("Event (by Division)"))
                                           : GetLocalText(2696, QStringLiteral("Event (Age at Meet)")));
        enablePoints();
    } else if (forRecords) {
        lblTopN->setText(GetLocalText(2698, QStringLiteral("Check Top How Many per Team")));
    } else {
        optSort->buttons()(2)->setText(GetLocalText(325, QStringLiteral("Event")));
        optSort->select(tmsEvent);
        optOrder->select(0);
        vsIndexTabAth->setCurrentIndex(0);
    }
    // The old rows must go first, because the fill calls add to the combo. With relays, row 0 is
    // blank and row 1 is gEventNames[19]; with individual events, row 0 is gEventNames[0].
    ComboArray4->clear();
    if (relay) {
        // The relay kinds: a blank row, then Relay to Shuttle Hurdle Relay.
        ComboArray4->addItem(QString());
        FillComboFromArray(ComboArray4, std::span<const QString>(gEventNames.data(), gEventNames.size()), 19, 22);
    } else
        FillComboFromArray(ComboArray4, std::span<const QString>(gEventNames.data(), gEventNames.size()), 0, 18);
    ComboArray4->setCurrentIndex(0);
    // The custom event order applies to individual events only.
    optOrder->buttons()(1)->setEnabled(!relay);
    // Button 2 is left out on purpose: it is the one sort that relays keep.
    for (int i : {0, 1, 3})
        optSort->buttons()(i)->setVisible(!relay);
    // Groups and inactive athletes describe single athletes, so relays hide these controls. Their
    // values stay and are there again on the way back.
    for (QWidget* w : std::initializer_list<QWidget*>{CSCboGroup[0], CSCboGroup[1], CSCboGroup[2], chkInactive})
        w->setVisible(!relay);
}

void frmRptTopTimes::SSOSex_Click(int index)
{
    // Holds the option's own index, so 3 means all.
    if (!isLoading)
        gRptSettings.Sex = index;
}

void frmRptTopTimes::SSOSplits_Click(int index)
{
    if (!isLoading)
        gRptSettings.Splits = index;
}

void frmRptTopTimes::SSDateSince_Change()
{
    // Stored even while loading and while the box is off; whether the date is to be used is kept
    // separately in chkSince.
    gRptSettings.SinceDate = SSDateSince->date();
}

void frmRptTopTimes::SSDateUntil_Change()
{
    gRptSettings.UntilDate = SSDateUntil->date();
}

void frmRptTopTimes::txtDist_LostFocus()
{
    // Kept as text, without surrounding blanks, when the user leaves the field or presses Return.
    // An empty text means that no distance was entered.
    gRptSettings.Distance = txtDist->text().trimmed();
}

} // namespace ks
