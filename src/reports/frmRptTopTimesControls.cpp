// The top-marks form's controls as tables, in three columns over the dates and improvement tabs,
// and what their events run.
#include "reports/frmRptTopTimes.h"

#include "platform/ui/ControlTable.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ks {

namespace {

// A frame NAME with TITLE laid out by a new L; the form keeps the frame in KEEP.
template <class L>
L* Frame(QWidget* parent, const char* name, const char* title, QGroupBox*& keep)
{
    // The member is set before the layout is made, because giving the frame to the layout's
    // constructor installs the layout on it. Callers can therefore use the member as the parent of
    // their controls as soon as this returns.
    keep = ui::MakeFrame(parent, QString::fromLatin1(name), title);
    auto* layout = new L(keep);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    return layout;
}

// A page of TABS laid out by a new L.
template <class L>
L* Page(ui::IndexTabs* tabs, int index)
{
    // Each caller sets the captions first and then asks for pages by their place among them: with
    // "Gender|Age Grouping", page 0 is Gender and page 1 is Age Grouping. A page gets one layout,
    // since Qt refuses a second one on the same widget.
    auto* layout = new L(tabs->widget(index));
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    return layout;
}

} // namespace

// Stacks the meet row, the grid, the two wait panels and the button row. In the grid the team
// frame is at row 0, column 0 with the athlete tabs below it, the option tabs at row 0, column 1
// with the event frames below them, the layout frames fill column 2 beside both rows, and the
// dates run across row 2. The builders fix these cells themselves, so moving one means checking
// the others.
void frmRptTopTimes::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 4, 6, 4);
    outer->setSpacing(3);
    auto* meetRow = new QHBoxLayout;
    // The tables hand over the address of a member, and MakeControls stores the new control there.
    // A member is therefore usable only after the MakeControls call for its table.
    const ui::BoxControl meet[] = {{ui::kCaption, "LabelArray(5)", "Meet:"}, {&cboMeets, "cboMeets", "", 360}, {ui::Stretch{}}};
    ui::MakeControls(this, this, meetRow, meet);
    outer->addLayout(meetRow);
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    outer->addLayout(grid);
    buildAthleteFilters(grid);
    buildOptionTabs(grid);
    buildEventFrames(grid);
    buildLayoutFrames(grid);
    buildDates(grid);
    buildButtons(outer);
}

void frmRptTopTimes::buildAthleteFilters(QGridLayout* grid)
{
    auto* team = Frame<QGridLayout>(this, "SSFrameTeam", "Athlete Filters", SSFrameTeam);
    // The two numbers after the caption are row and column, followed where needed by the row and
    // column spans: the last entry sits in row 5 and covers both columns. The three group combos
    // must keep their array order, since the index decides which setting each one writes.
    const ui::GridControl filters[] = {
        {ui::kCaption, "lblAth(6)", "Team:", 0, 0},
        {&CSCboTeam0, "CSCboTeam(0)", "", 0, 1, 1, 1, 160},
        {ui::kCaption, "lblAth(9)", "Group:", 1, 0},
        {&CSCboGroup[0], "CSCboGroup(0)", "", 1, 1},
        {ui::kCaption, "lblAth(10)", "Subgroup:", 2, 0},
        {&CSCboGroup[1], "CSCboGroup(1)", "", 2, 1},
        {ui::kCaption, "lblAth(11)", " School Year:", 3, 0},
        {&CSCboGroup[2], "CSCboGroup(2)", "", 3, 1},
        {ui::kCaption, "LabelArray(6)", "Region", 4, 0},
        {&cboRegion, "cboRegion", "", 4, 1},
        {&chkInactive, "chkInactive", "Include Inactive", 5, 0, 1, 2},
    };
    ui::MakeControls(this, SSFrameTeam, team, filters);
    grid->addWidget(SSFrameTeam, 0, 0);

    vsIndexTabAth = new ui::IndexTabs(this, QStringLiteral("vsIndexTabAth"));
    vsIndexTabAth->setCaptions(QStringLiteral("Gender|Age Grouping"));
    auto* gender = Page<QVBoxLayout>(vsIndexTabAth, 0);
    SSOSex = new ui::OptionArray(this, QStringLiteral("SSOSex"));
    // The options are added one by one because their indexes differ from their order on screen.
    // SSOSex_Click stores the index as it is, so "All" is kept as 3, and renumbering would change
    // the meaning of kept settings.
    ui::AddOption(SSOSex, 3, "All", gender);
    ui::AddOption(SSOSex, 0, "Male", gender);
    ui::AddOption(SSOSex, 1, "Female", gender);
    gender->addStretch();
    auto* ages = Page<QGridLayout>(vsIndexTabAth, 1);
    // The age edits and the division combo share this page but are not shown together:
    // SSOAgeGroup_Click shows rows 3 and 4 for age groups and row 5 for the other two choices.
    const ui::GridControl grouping[] = {
        {&SSOAgeGroup, "SSOAgeGroup", "Open|Age Groups|Age Divisions", 0, 0, 1, 2},
        {&lblAge[0], "lblFilter(4)", "Low Age", 3, 0},
        {&txtAge[0], "txtAge(0)", "", 3, 1, 1, 1, 40},
        {&lblAge[1], "lblFilter(5)", "High Age", 4, 0},
        {&txtAge[1], "txtAge(1)", "", 4, 1, 1, 1, 40},
        {&lblDivision, "lblDivision", "Division:", 5, 0},
        {&cboDivision, "cboDivision", "", 5, 1, 1, 1, 120},
    };
    ui::MakeControls(this, vsIndexTabAth->widget(1), ages, grouping);
    // The validator matches the whole text, so "8" and "35" are accepted and a third digit is
    // refused. Empty text is acceptable too, so whoever reads an age must be ready for a blank.
    for (QLineEdit* age : txtAge)
        age->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), age));
    grid->addWidget(vsIndexTabAth, 1, 0);
}

void frmRptTopTimes::buildOptionTabs(QGridLayout* grid)
{
    vsIndexTab1 = new ui::IndexTabs(this, QStringLiteral("vsIndexTab1"));
    // The pages below are taken by number in this order, 0 for the filters up to 3 for wind, so a
    // new caption in the middle shifts the numbers after it.
    vsIndexTab1->setCaptions(QStringLiteral("&Filters|&Stds|&Records|&Wind"));
    auto* filters = Page<QGridLayout>(vsIndexTab1, 0);
    // Row 2 gets just its label here; the spin box goes into column 1 of that row by hand further
    // down.
    const ui::GridControl meetAndEvents[] = {
        {ui::kCaption, "LabelArray(0)", "Meet Kind:", 0, 0},
        {&CScboMeetKind, "CScboMeetKind", "", 0, 1},
        {ui::kCaption, "LabelArray(1)", "Meet Type:", 1, 0},
        {&CSCboMeetType, "CSCboMeetType", "", 1, 1},
        {&lblTopN, "lblTopN", "Top How Many?  (0 = All Times) ", 2, 0},
    };
    ui::MakeControls(this, vsIndexTab1->widget(0), filters, meetAndEvents);
    CSSpinTopN = new QSpinBox(vsIndexTab1->widget(0));
    CSSpinTopN->setObjectName(QStringLiteral("CSSpinTopN"));
    // Zero has to stay in the range, because the handlers set it to ask for all times. QSpinBox
    // clamps other values, so 1000 would become 999.
    CSSpinTopN->setRange(0, 999);
    filters->addWidget(CSSpinTopN, 2, 1);
    auto* event = Frame<QGridLayout>(vsIndexTab1->widget(0), "SSFEvent", "Event Filters", SSFEvent);
    // The two relay leg boxes exclude each other, and they apply to individual events. "No
    // Runners" is the opposite: it is enabled for relays.
    const ui::GridControl kinds[] = {
        {&SSOI_R, "SSOI_R", "Individual|Relay", 0, 0},
        {&chkNoRunners, "chkNoRunners", "No  Runners", 2, 0},
        {&chkRelayLegs, "chkRelayLegs", "Include Relay Legs", 0, 1},
        {&chkOnlyRelayLegs, "chkOnlyRelayLegs", "Include ONLY Relay Legs", 1, 1},
    };
    ui::MakeControls(this, SSFEvent, event, kinds);
    filters->addWidget(SSFEvent, 3, 0, 1, 2);

    auto* stds = Page<QVBoxLayout>(vsIndexTab1, 1);
    // The box depends on the combo under it: cboStandards_Change enables it once a standard is
    // chosen and unticks it when the choice is blank.
    const ui::BoxControl standards[] = {{&chkStandards, "chkStandards", "Include Standards"},
                                        {ui::kCaption, "LabelArray(2)", "Standards:"},
                                        {&cboStandards, "cboStandards", "", 0, 1},
                                        {ui::Stretch{}}};
    ui::MakeControls(this, vsIndexTab1->widget(1), stds, standards);

    auto* recs = Page<QVBoxLayout>(vsIndexTab1, 2);
    // "Check Selected Record", "Check All Records" and "Headers ONLY for All Records" are three
    // ways to treat records, and the handlers let one of them be ticked at a time. They stay check
    // boxes so that none need be ticked.
    const ui::BoxControl records[] = {{&chkRecords, "chkRecords", "Check Selected Record"},
                                      {ui::kCaption, "LabelArray(3)", "Records:"},
                                      {&cboRecords, "cboRecords", "", 0, 1},
                                      {&chkUpdateRecords, "chkUpdateRecords", "Update Records"},
                                      {&chkAllRecords, "chkAllRecords", "Check All Records"},
                                      {&chkTies, "chkTies", "Show Ties with Current Record"},
                                      {&chkHeaders, "chkHeaders", "Headers ONLY for All Records"}};
    ui::MakeControls(this, vsIndexTab1->widget(2), recs, records);

    auto* wind = Page<QVBoxLayout>(vsIndexTab1, 3);
    // The three wind filters have indexes 0 to 2 and can be used while "Show Wind Readings" is
    // ticked.
    const ui::BoxControl winds[] = {
        {&chkWindReading, "chkWindReading", "Show Wind Readings"},
        {&optWind, "optWind", "All Marks|Filter Marks with Legal Wind Only|Filter Marks with Illegal Wind or NWI"},
        {ui::kCaption, "LabelArray(8)", "Legal: +2.0m/sec or less"},
        {ui::kCaption, "LabelArray(9)", "+4.0m/sec or less for Combined Events"},
        {ui::Stretch{}}};
    ui::MakeControls(this, vsIndexTab1->widget(3), wind, winds);
    grid->addWidget(vsIndexTab1, 0, 1);
}

void frmRptTopTimes::buildEventFrames(QGridLayout* grid)
{
    // The four frames share one grid cell through their own column, so their heights do not have
    // to line up with rows of the neighbouring columns.
    auto* column = new QVBoxLayout;
    auto* dist = Frame<QGridLayout>(this, "SSFStrokeDist", "Event / Distance Filters", SSFStrokeDist);
    const ui::GridControl eventAndDistance[] = {
        {ui::kCaption, "LabelArray(4)", "Event:", 0, 0},     {&ComboArray4, "ComboArray(4)", "", 0, 1, 1, 2, 120},
        {ui::kCaption, "lblCombo(0)", "Distance:", 1, 0},    {&txtDist, "txtDist", "", 1, 1, 1, 1, 60},
        {&chkNotes, "chkNotes", "Ignore Event Notes", 1, 2},
    };
    ui::MakeControls(this, SSFStrokeDist, dist, eventAndDistance);
    // The comparison choices get a nested row under the event and distance rows, across all three
    // columns, so their widths do not stretch the columns above.
    auto* compare = new QHBoxLayout;
    dist->addLayout(compare, 2, 0, 1, 3);
    const ui::BoxControl greater[] = {{&optGreater, "optGreater", "Equal|Greater|Less"}};
    ui::MakeControls(this, SSFStrokeDist, compare, greater);
    // Takes digits and points, such as 1500 or 1609.3. Empty text matches as well, so
    // editingFinished still comes after the field is cleared and the blank distance reaches the
    // settings.
    txtDist->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), txtDist));
    column->addWidget(SSFStrokeDist);
    auto* splits = Frame<QHBoxLayout>(this, "SSFSplits", "Splits", SSFSplits);
    const ui::BoxControl splitOptions[] = {{&SSOSplits, "SSOSplits", "None|Cumulative|Subtractive"}};
    ui::MakeControls(this, SSFSplits, splits, splitOptions);
    column->addWidget(SSFSplits);
    auto* include = Frame<QGridLayout>(this, "ssFInclude", "Include", ssFInclude);
    // chkPoints follows enablePoints, while the other four are enabled by optSort_Click for the
    // two name sorts.
    const ui::GridControl includes[] = {
        {&chkGoals, "chkGoals", "Goals", 0, 0},
        {&chkPoints, "chkPoints", "Points/Places", 0, 1},
        {&chkBirthdate, "chkBirthdate", "Birthdate", 0, 2},
        {&chkShowRegistration, "chkShowRegistration", "Registration ID", 1, 0},
        {&chkCompNo, "chkCompNo", "Comp #", 1, 1},
    };
    ui::MakeControls(this, ssFInclude, include, includes);
    column->addWidget(ssFInclude);
    auto* order = Frame<QHBoxLayout>(this, "SSFEventOrder", "Event Selection / Order", SSFEventOrder);
    const ui::BoxControl orders[] = {{&optOrder, "optOrder", "Publication |Custom "}};
    ui::MakeControls(this, SSFEventOrder, order, orders);
    column->addWidget(SSFEventOrder);
    column->addStretch();
    grid->addLayout(column, 1, 1);
}

void frmRptTopTimes::buildLayoutFrames(QGridLayout* grid)
{
    auto* column = new QVBoxLayout;
    // Builds one titled frame with a single option array and appends it to the column. The
    // pointers to the members are passed on so that Frame can fill the first and MakeControls the
    // second; the frame must come first, as it is the parent of the options.
    auto frame = [&](const char* name, const char* title, QGroupBox** keep, ui::OptionArray** options, const char* name2,
                     const char* captions) {
        auto* layout = Frame<QVBoxLayout>(this, name, title, *keep);
        const ui::BoxControl row[] = {{options, name2, captions}};
        ui::MakeControls(this, *keep, layout, row);
        column->addWidget(*keep);
    };
    // The handlers pass the tms sort values as indexes into this list and also address buttons 0
    // to 3 directly, so the order of the captions must agree with both.
    frame("SSFSortBy", "Sort by", &SSFSortBy, &optSort, "optSort", "Name|Name (1 per page)|Event |Event (Current Age)");
    frame("SSFSpreadSheet", "Sort by", &SSFSpreadSheet, &optSortSS, "optSortSS",
          "by Gender then Age Group|by Age Group then Gender");
    // The index becomes the venue: 0 gives "O", 1 gives "I" and 2 gives an empty text.
    frame("SSFrame1", "Venue", &SSFrame1, &optInOut, "optInOut", "Outdoors|Indoors|Both");
    frame("SSFrame2", "", &SSFrame2, &optEvents, "optEvents", "All Events|Track Events|Field Events|Multi-Event");
    // Index 3, "Flat HTML", is a special case in optCol_Click, which moves the sort to the event
    // and turns off the name sorts.
    frame("SSFLayout", "", &SSFLayout, &optCol, "optCol", "1 Column|2 Column|3 Column|Flat HTML");
    column->addStretch();
    grid->addLayout(column, 0, 2, 2, 1);
}

void frmRptTopTimes::buildDates(QGridLayout* grid)
{
    vsIndexTabDates = new ui::IndexTabs(this, QStringLiteral("vsIndexTabDates"));
    // The second page opens only if the BeforeClick handler in connectControls lets it, so its
    // controls can rely on a since date and the chronological order at that moment.
    vsIndexTabDates->setCaptions(QStringLiteral("&Dates|&Improvement"));
    auto* dates = Page<QGridLayout>(vsIndexTabDates, 0);
    const ui::GridControl boxes[] = {
        {&chkSince, "chkSince", "Use Since Date", 0, 0},
        {&SSDateSince, "SSDateSince", "", 0, 1},
        {&chkUntil, "chkUntil", "Use Times Until", 0, 2},
        {&SSDateUntil, "SSDateUntil", "", 0, 3},
        {&chkChronological, "chkChronological", "Chronological", 0, 4},
    };
    ui::MakeControls(this, vsIndexTabDates->widget(0), dates, boxes);
    auto* improve = Page<QHBoxLayout>(vsIndexTabDates, 1);
    auto* kinds = Frame<QHBoxLayout>(vsIndexTabDates->widget(1), "SSFImprove", "Show Improvement", SSFImprove);
    // Each choice fixes its own count and baseline in optImprove_Click, by index: 0 for each meet,
    // 1 for meet to meet, 2 for the seasonal best.
    const ui::BoxControl improvement[] = {{&optImprove, "optImprove", "Seasonal (Each Meet)|Meet to Meet|Seasonal (Best)"}};
    ui::MakeControls(this, SSFImprove, kinds, improvement);
    improve->addWidget(SSFImprove);
    auto* base = new QVBoxLayout;
    improve->addLayout(base);
    // Index 0 is the mark before the since date and 1 the mark after it. optImprove_Click selects
    // these by number, so the two captions must not change places.
    const ui::BoxControl baseLines[] = {
        {&optBaseLine, "optBaseLine", "Best Mark Before Since Date as Baseline|Earliest Mark After Since Date as Baseline"},
        {&chkPercent, "chkPercent", "Show Improvement as Percent"}};
    ui::MakeControls(this, vsIndexTabDates->widget(1), base, baseLines);
    grid->addWidget(vsIndexTabDates, 2, 0, 1, 3);
}

void frmRptTopTimes::buildButtons(QVBoxLayout* outer)
{
    // Both panels are built hidden. Qt layouts give hidden widgets no room, so the buttons sit
    // directly under the grid until a panel is shown.
    SSPInfo = new ui::Panel3D(this, QStringLiteral("SSPInfo"));
    SSPInfo->setCaption(QStringLiteral("Building Report.  Please Wait...."));
    SSPInfo->setVisible(false);
    outer->addWidget(SSPInfo);
    SSPWait = new ui::Panel3D(this, QStringLiteral("SSPWait"));
    SSPWait->setCaption(QStringLiteral("Building Report.  Please Wait...."));
    SSPWait->setFloodShowPercent(true);
    SSPWait->setMinimumHeight(24);
    // The panel carries its own layout, whose leading stretch pushes the cancel button to the
    // right end.
    auto* wait = new QHBoxLayout(SSPWait);
    wait->setContentsMargins(2, 1, 2, 1);
    wait->addStretch();
    cmdCancelPrint2 = ui::MakeButton(SSPWait, QStringLiteral("cmdCancelPrint(2)"), "Cancel");
    wait->addWidget(cmdCancelPrint2);
    SSPWait->setVisible(false);
    outer->addWidget(SSPWait);
    auto* row = new QHBoxLayout;
    cmdSaveRpt = ui::MakeButton(this, QStringLiteral("cmdSaveRpt"), "Memorize");
    cmdSaveRpt->setToolTip(QStringLiteral("Memorized Report Settings"));
    row->addWidget(cmdSaveRpt);
    row->addStretch();
    // The first lambda passes a click on with its index, and the second keeps the button in
    // SSCPrint at that index. These two buttons are wired here, unlike the other buttons, which
    // wait for connectControls.
    ui::MakeButtons(
        this, QStringLiteral("SSCPrint"), {"Create Report", "Cancel"}, row, [this](int i) { SSCPrint_Click(i); },
        [this](int i, QPushButton* b) { SSCPrint[std::size_t(i)] = b; });
    outer->addLayout(row);
}

} // namespace ks
