/*
 * Collects the choices for a report on multi-event results with their sub-events, has the results
 * ranked, and prints the rows a query then finds. The first showing runs Form_Load; after that the
 * handlers keep gCurrentMeet, gCurrentTeam, venue, ageGrouping_ and divisionIsBracket_ up to date,
 * and isLoading silences several of them during the load. Create Report goes from SSCPrint_Click
 * to PrintTTReport, which checks the dates, and on to GetTopTimes, which ranks first and then
 * opens rsTopMarks. PrintMultiWithSubEvents reads that recordset, which stays open until the next
 * run or the close.
 */
#include "reports/frmRptMultiEvent.h"

#include "base/Clock.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/EventKinds.h"
#include "core/FavoriteFilters.h"
#include "core/LookupArrays.h"
#include "core/frmReRank.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/WindowKit.h"
#include "reports/MultiEventBuilder.h"
#include "reportkit/ReportSettings.h"
#include "results/ResultCells.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <span>

namespace ks {

namespace {

const QString kFormName = QStringLiteral("frmRptMultiEvent");

// A frame NAME with TITLE laid out by a new grid.
QGridLayout* FrameGrid(QWidget* parent, const char* name, const char* title, QGroupBox** keep)
{
    *keep = ui::MakeFrame(parent, QString::fromLatin1(name), title);
    auto* layout = new QGridLayout(*keep);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    return layout;
}

// A chosen row of a code drop-down as the filters read it.
ComboChoice ChoiceOf(const ui::MultiColumnCombo* combo)
{
    // Row 0 and the -1 of an empty selection carry no code; only rows above 0 pass on column 0.
    return {combo->currentIndex(), combo->currentIndex() > 0 ? combo->column(0) : QString()};
}

} // namespace

frmRptMultiEvent::frmRptMultiEvent(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("MultiEvent Report with Sub-Events "));
    setModal(true);
    buildControls();
    formLoad(kFormName);
}

frmRptMultiEvent::~frmRptMultiEvent() = default;

void frmRptMultiEvent::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 4, 6, 4);
    auto* meetRow = new QHBoxLayout;
    const ui::BoxControl meet[] = {{ui::kCaption, "LabelArray(5)", "Meet:"}, {&cboMeets, "cboMeets", "", 360}, {ui::Stretch{}}};
    ui::MakeControls(this, this, meetRow, meet);
    outer->addLayout(meetRow);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    buildAthleteFilters(grid);
    buildFilters(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The position becomes the index: 0 creates the report, 1 cancels. The second function stores
    // each button in SSCPrint, so that SSCPrint_Click can disable them during a run.
    ui::MakeButtons(
        this, QStringLiteral("SSCPrint"), {"Create Report", "Cancel"}, buttons, [this](int i) { SSCPrint_Click(i); },
        [this](int i, QPushButton* b) { SSCPrint[std::size_t(i)] = b; });
    outer->addLayout(buttons);
    resize(700, 560);
}

void frmRptMultiEvent::buildAthleteFilters(QGridLayout* grid)
{
    auto* team = FrameGrid(this, "SSFrameTeam", "Athlete Filters", &SSFrameTeam);
    const ui::GridControl filters[] = {
        {ui::kCaption, "lblAth(6)", "Team:", 0, 0},
        {&CSCboTeam0, "CSCboTeam(0)", "", 0, 1, 1, 1, 160},
        {ui::kCaption, "lblAth(9)", "Group:", 1, 0},
        {&CSCboGroup[0], "CSCboGroup(0)", "", 1, 1},
        {ui::kCaption, "lblAth(10)", "Subgroup:", 2, 0},
        {&CSCboGroup[1], "CSCboGroup(1)", "", 2, 1},
        {ui::kCaption, "lblAth(11)", " School Year:", 3, 0},
        {&CSCboGroup[2], "CSCboGroup(2)", "", 3, 1},
        {&chkInactive, "chkInactive", "Include Inactive", 4, 0, 1, 2},
    };
    ui::MakeControls(this, SSFrameTeam, team, filters);
    vsIndexTabAth = new ui::IndexTabs(SSFrameTeam, QStringLiteral("vsIndexTabAth"));
    vsIndexTabAth->setCaptions(QStringLiteral("Gender|Age Grouping"));
    auto* gender = new QVBoxLayout(vsIndexTabAth->widget(0));
    SSOSex = new ui::OptionArray(this, QStringLiteral("SSOSex"));
    // The number is the option's own value, not its position: All stands first but is 3, and
    // GetSexFilter, choices and the caption table all rely on these values.
    ui::AddOption(SSOSex, 3, "All", gender);
    ui::AddOption(SSOSex, 0, "Male", gender);
    ui::AddOption(SSOSex, 1, "Female", gender);
    SSOSex->select(3);
    gender->addStretch();
    auto* ages = new QGridLayout(vsIndexTabAth->widget(1));
    const ui::GridControl grouping[] = {
        {&SSOAgeGroup, "SSOAgeGroup", "Open|Age Groups|Age Divisions", 0, 0, 1, 2},
        {&lblDivision, "lblDivision", "Division:", 3, 0},
        {&cboDivision, "cboDivision", "", 3, 1, 1, 1, 120},
    };
    ui::MakeControls(this, vsIndexTabAth->widget(1), ages, grouping);
    team->addWidget(vsIndexTabAth, 5, 0, 1, 2);
    grid->addWidget(SSFrameTeam, 0, 0, 3, 1);
    connect(SSOAgeGroup, &ui::OptionArray::Click, this, [this](int i) { SSOAgeGroup_Click(i); });
    connect(CSCboTeam0, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { CSCboTeam_Change(); });
}

void frmRptMultiEvent::buildFilters(QGridLayout* grid)
{
    auto* sort = FrameGrid(this, "SSFSortBy", "Sort by", &SSFSortBy);
    const ui::GridControl sorts[] = {{&optSort, "optSort", "Name|Name (1 per page)|Event ", 0, 0}};
    ui::MakeControls(this, SSFSortBy, sort, sorts);
    grid->addWidget(SSFSortBy, 0, 1);
    auto* include = FrameGrid(this, "ssFInclude", "Include", &ssFInclude);
    const ui::GridControl includes[] = {
        {&chkWindReading, "chkWindReading", " Wind Readings", 0, 0},
        {&chkBirthdate, "chkBirthdate", "Birthdate", 1, 0},
        {&chkShowRegistration, "chkShowRegistration", "Registration ID", 2, 0},
    };
    ui::MakeControls(this, ssFInclude, include, includes);
    grid->addWidget(ssFInclude, 0, 2);
    auto* dates = FrameGrid(this, "SSFrame4", "Dates", &SSFrame4);
    const ui::GridControl dateRows[] = {
        {&chkSince, "chkSince", "Use Since Date", 0, 0, 1, 2},
        {ui::kCaption, "LabelArray(6)", "Use Times Since:", 1, 0},
        {&SSDateSince, "SSDateSince", "", 1, 1},
        {&chkUntil, "chkUntil", "Use Times Until", 2, 0, 1, 2},
        {ui::kCaption, "LabelArray(2)", "Use Times Until:", 3, 0},
        {&SSDateUntil, "SSDateUntil", "", 3, 1},
        {&chkChronological, "chkChronological", "Chronological", 4, 0, 1, 2},
    };
    ui::MakeControls(this, SSFrame4, dates, dateRows);
    grid->addWidget(SSFrame4, 1, 1);
    auto* venueBox = FrameGrid(this, "SSFInOut", "Venue", &SSFInOut);
    const ui::GridControl venues[] = {{&optInOut, "optInOut", "Outdoors|Indoors|Both", 0, 0}};
    ui::MakeControls(this, SSFInOut, venueBox, venues);
    optInOut->select(2);
    grid->addWidget(SSFInOut, 1, 2);
    auto* filters = FrameGrid(this, "SSFStrokeDist", "Filters", &SSFStrokeDist);
    const ui::GridControl filterRows[] = {
        {ui::kCaption, "LabelArray(4)", "Event:", 0, 0},
        {&ComboArray4, "ComboArray(4)", "", 0, 1, 1, 1, 140},
        {ui::kCaption, "LabelArray(0)", "Meet Type:", 1, 0},
        {&CSCboMeetType, "CSCboMeetType", "", 1, 1},
        {&lblTopN, "lblTopN", "Top How Many?  (0 = All Times)   ", 2, 0},
    };
    ui::MakeControls(this, SSFStrokeDist, filters, filterRows);
    CSSpinTopN = new QSpinBox(SSFStrokeDist);
    CSSpinTopN->setObjectName(QStringLiteral("CSSpinTopN"));
    CSSpinTopN->setRange(0, 999);
    filters->addWidget(CSSpinTopN, 2, 1);
    grid->addWidget(SSFStrokeDist, 2, 1, 1, 2);
    // Sorting by event is the start value. optSort_Click allows birthdate and registration only
    // for the name sorts, which is why both are among the controls disabled at the end.
    optSort->select(2);
    connect(optSort, &ui::OptionArray::Click, this, [this](int i) { optSort_Click(i); });
    connect(optInOut, &ui::OptionArray::Click, this, [this](int i) { optInOut_Click(i); });
    connect(chkSince, &QCheckBox::toggled, this, [this] { chkDates_Click(); });
    connect(chkUntil, &QCheckBox::toggled, this, [this] { chkDates_Click(); });
    connect(cboMeets, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cboMeets_Click(); });
    for (QWidget* w :
         std::initializer_list<QWidget*>{SSDateSince, SSDateUntil, chkChronological, chkBirthdate, chkShowRegistration})
        w->setEnabled(false);
}

void frmRptMultiEvent::showEvent(QShowEvent* e)
{
    ui::Dialog::showEvent(e);
    // loaded_ is set before the call, so a show event that arrives during the load cannot start a
    // second one.
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    // Each activation takes the team of the team list again.
    CSCboTeam_Change();
}

void frmRptMultiEvent::Form_Load()
{
    savedTopN = 1;
    // While this is set, SSOAgeGroup_Click, optSort_Click, chkDates_Click and CSCboTeam_Change
    // return at once, so filling the lists does not act like a user's choice. cboMeets_Click has
    // no such guard.
    isLoading = true;
    CSSpinTopN->setValue(1);
    LoadTeamCombo(this, 0);
    CSCboTeam0->setCurrentIndex(0);
    LoadGroupCombos(this);
    bool allKinds = true;
    LoadMeetArray(this, allKinds, true, 0, QString());
    cboMeets->setCurrentIndex(0);
    // Called directly because setting row 0 emits nothing when row 0 is already current.
    cboMeets_Click();
    LoadMeetTypeCombo(this);
    CSCboMeetType->setCurrentIndex(0);
    ComboArray4->clear();
    ComboArray4->addItem(QString());
    FillComboFromArray(ComboArray4, std::span<const QString>(gEventNames.data(), gEventNames.size()), kEventDecathlon,
                       kEventTetrathlon);
    ComboArray4->setCurrentIndex(0);
    // choices() adds this offset to the row, so row 1 stands for event kLastRelayEvent + 1 and the
    // blank row 0 for no event filter. That needs the first listed event, kEventDecathlon, to come
    // directly after the last relay event.
    eventCodeOffset = kLastRelayEvent;
    gMeetStart = gMeetEnd = Today();
    LoadBracketArray();
    LoadBracketCombo(this, false);
    LoadAgeGroupArray();
    SSOAgeGroup->select(0);
    chkWindReading->setVisible(true);
    chkWindReading->setEnabled(true);
    isLoading = false;
    // Any value other than D or A is written back to the shared option as O, so ageGrouping_ below
    // takes one of three known letters.
    if (gOptAgeGrouping != QLatin1String("D") && gOptAgeGrouping != QLatin1String("A"))
        gOptAgeGrouping = QStringLiteral("O");
    const int grouping = gOptAgeGrouping == QLatin1String("D") ? 2 : gOptAgeGrouping == QLatin1String("A") ? 1 : 0;
    if (grouping != 0)
        SSOAgeGroup->select(grouping);
    ageGrouping_ = gOptAgeGrouping;
    bool outdoor = false;
    divisionIsBracket_ = gCurrentMeet != 0 && MeetAgeGroupsKind(outdoor) == QLatin1String("D");
    ResetReportSettings();
    if (gFavorite.isEmpty())
        return;
    ApplyFavoriteGroups(this, true, true);
    if (gFavSince.isValid() && gFavSince != gNoDate) {
        SSDateSince->setDate(gFavSince);
        // setChecked emits toggled, and chkDates_Click then enables the date box and the
        // chronological choice, so no separate call is needed.
        chkSince->setChecked(true);
    }
    if (gFavUntil.isValid() && gFavUntil != gNoDate) {
        SSDateUntil->setDate(gFavUntil);
        chkUntil->setChecked(true);
    }
    if (!gFavMeetType.isEmpty()) {
        CSCboMeetType->trySetValueText(gFavMeetType);
        // With a favorite meet type, the team's type decides how a division is read: none or AGE
        // means a bracket.
        const QString type = CurrentTeamType();
        divisionIsBracket_ = type.isEmpty() || type == QLatin1String("AGE");
    }
}

void frmRptMultiEvent::cboMeets_Click()
{
    const int k = cboMeets->currentIndex();
    const bool all = k <= 0;
    // Read before the loop changes it, because the old state tells a move between all meets and
    // one meet from a move between two meets. With 5 in the box, choosing a meet saves 5, choosing
    // another saves nothing, and returning to all meets restores 5.
    const bool wasEnabled = CSSpinTopN->isEnabled();
    for (QWidget* w : std::initializer_list<QWidget*>{CSSpinTopN, chkSince, chkUntil, CSCboMeetType})
        w->setEnabled(all);
    // choices() reads the tick boxes and not whether they are enabled, so disabling alone would
    // leave the date limits in force for a single meet. The meet type is reset below for the same
    // reason.
    if (!all) {
        chkSince->setChecked(false);
        chkUntil->setChecked(false);
    }
    if (!all && wasEnabled)
        savedTopN = CSSpinTopN->value();
    else if (all && !wasEnabled)
        CSSpinTopN->setValue(savedTopN);
    gCurrentMeet = 0;
    if (!all) {
        chkInactive->setChecked(true);
        CSCboMeetType->setCurrentIndex(0);
        // The row is used directly as the index into gMeetIds, so the list and the array must run
        // in parallel. A row beyond the array falls back to 0, which stands for all meets.
        gCurrentMeet = k < int(gMeetIds.size()) ? gMeetIds[std::size_t(k)] : 0;
        bool outdoor = false;
        divisionIsBracket_ = MeetAgeGroupsKind(outdoor) == QLatin1String("D");
    }
}

void frmRptMultiEvent::SSOAgeGroup_Click(int index)
{
    if (isLoading)
        return;
    // O fills the list with divisions and D with brackets; under A the label and the list are
    // hidden.
    if (index == 0) {
        ageGrouping_ = QStringLiteral("O");
        cboDivision->clear();
        LoadDivisionCombo(this);
    } else if (index == 1) {
        ageGrouping_ = QStringLiteral("A");
    } else {
        ageGrouping_ = QStringLiteral("D");
        LoadBracketCombo(this, true);
    }
    const bool ages = ageGrouping_ == QLatin1String("A");
    lblDivision->setVisible(!ages);
    cboDivision->setVisible(!ages);
}

void frmRptMultiEvent::optSort_Click(int index)
{
    if (isLoading)
        return;
    chkBirthdate->setEnabled(index < 2);
    chkShowRegistration->setEnabled(index < 2);
}

void frmRptMultiEvent::optInOut_Click(int index)
{
    venue = index == 0 ? QStringLiteral("O") : index == 1 ? QStringLiteral("I") : QString();
}

void frmRptMultiEvent::chkDates_Click()
{
    if (isLoading)
        return;
    SSDateSince->setEnabled(chkSince->isChecked());
    SSDateUntil->setEnabled(chkUntil->isChecked());
    // Chronological is offered as soon as either date limit is on. A tick already made survives
    // the disabling.
    chkChronological->setEnabled(chkSince->isChecked() || chkUntil->isChecked());
}

void frmRptMultiEvent::CSCboTeam_Change()
{
    if (isLoading)
        return;
    const int row = CSCboTeam0->currentIndex();
    gCurrentTeam = TeamOfComboRow(row);
}

QString frmRptMultiEvent::GetSexFilter() const
{
    return MultiEventSexFilter(SSOSex->value());
}

// Copies the controls into a plain value, so the ranking and the query can be built from it
// without touching the form.
MultiEventChoices frmRptMultiEvent::choices() const
{
    MultiEventChoices c;
    c.meet = gCurrentMeet;
    c.groups = {ChoiceOf(CSCboGroup[0]), ChoiceOf(CSCboGroup[1]), ChoiceOf(CSCboGroup[2])};
    c.inactive = chkInactive->isChecked();
    c.sex = SSOSex->value();
    c.venue = venue;
    c.divisionRow = cboDivision->currentIndex();
    c.divisionIsBracket = divisionIsBracket_;
    // Column 0 is passed on both as a number and as text, alongside divisionIsBracket; toInt gives
    // 0 for text that is no number. Row 0 leaves both at their defaults.
    if (c.divisionRow > 0) {
        c.bracket = cboDivision->column(0).toInt();
        c.division = cboDivision->column(0);
    }
    c.since = chkSince->isChecked();
    // The dates are filled in even when their boxes are clear, so a reader must test since and
    // until first.
    c.sinceDate = SSDateSince->date();
    c.until = chkUntil->isChecked();
    c.untilDate = SSDateUntil->date();
    c.meetType = CSCboMeetType->currentIndex() > 0 ? CSCboMeetType->column(0) : QString();
    c.event = ComboArray4->currentIndex() > 0 ? ComboArray4->currentIndex() + eventCodeOffset : 0;
    c.topN = CSSpinTopN->value();
    c.sortByEvent = optSort->value() == 2;
    return c;
}

bool frmRptMultiEvent::GetTopTimes()
{
    bool found = false;
    HandledSteps steps(ReportFailureAs(kFormName + QStringLiteral(".GetTopTimes")));
    // Taken once, so the ranking and the query work from the same choices even if a control
    // changes in between.
    const MultiEventChoices c = choices();
    if (c.meet != 0)
        chkInactive->setChecked(true);
    // For a single meet the inactive and venue choices are hidden; they return on the next run
    // over all meets.
    chkInactive->setVisible(c.meet == 0);
    SSFInOut->setVisible(c.meet == 0);
    steps.run([&] {
        frmReRank rerank(this);
        // The cast assigns only the RankingRequest base of the form and leaves its dialog part
        // alone.
        static_cast<RankingRequest&>(rerank) = MultiEventRanking(c);
        ui::ShowModal(rerank);
    });
    // Runs after the modal ranking form has closed, so the query reads the marks as the ranking
    // left them.
    steps.run([&] {
        const MultiEventStatement s = MultiEventSql(c);
        // A second run from the same dialog can find the recordset of the first still open, so it
        // is closed before being replaced.
        rsTopMarks.Close();
        rsTopMarks = gDb.OpenRecordset(s.sql, db::dbOpenDynaset, 0, s.params);
        found = !rsTopMarks.Eof();
    });
    return found && !steps.left();
}

void frmRptMultiEvent::PrintMultiWithSubEvents()
{
    PrintMultiEventReport(
        rsTopMarks, {.sortByEvent = optSort->value() == 2, .ageGrouping = ageGrouping_, .wind = chkWindReading->isChecked()});
}

void frmRptMultiEvent::PrintTTReport()
{
    if (chkSince->isChecked() && !SSDateSince->isDate()) {
        ui::MsgBox(GetLocalText(2640, "Please select a Since Date."), ui::vbOKOnly, QString(), this);
        return;
    }
    if (chkUntil->isChecked() && !SSDateUntil->isDate()) {
        ui::MsgBox(GetLocalText(2641, "Please select an Until Date."), ui::vbOKOnly, QString(), this);
        return;
    }
    if (!GetTopTimes()) {
        ui::MsgBox(GetLocalText(2587, "No Results to Report."), ui::vbOKOnly, QString(), this);
        return;
    }
    // A print step that returns false closes the dialog; otherwise it stays open for another run.
    if (!RunHandledStep([this] { PrintMultiWithSubEvents(); }, ReportFailureAs(kFormName + QStringLiteral(".PrintTTReport"))))
        close();
}

void frmRptMultiEvent::SSCPrint_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    // Both buttons are off during the run, so that events handled meanwhile cannot start it again
    // or cancel it halfway.
    for (QPushButton* b : SSCPrint)
        b->setEnabled(false);
    PrintTTReport();
    // PrintTTReport may have closed the dialog; the buttons are enabled again only if it is still
    // showing.
    if (isVisible())
        for (QPushButton* b : SSCPrint)
            b->setEnabled(true);
}

void frmRptMultiEvent::closeEvent(QCloseEvent* e)
{
    // unloaded_ lets the clean-up run once even if more than one close event arrives. It closes
    // the recordset left open for printing and resets the report settings.
    ui::CloseOnce(e, unloaded_, [this] {
        rsTopMarks.Close();
        ResetReportSettings();
    });
}

void frmRptMultiEvent::LoadFormStrings()
{
    const auto c = ui::CaptionOf;
    static const std::vector<ui::CaptionItem> table = {
        c("", -1, 721),
        // clang-format off
        c("chkBirthdate", -1, 181),        c("chkChronological", -1, 728), c("chkInactive", -1, 276),
        c("chkShowRegistration", -1, 727), c("chkSince", -1, 259),         c("chkUntil", -1, 716),
        c("chkWindReading", -1, 726),      c("LabelArray", 0, 272),        c("LabelArray", 2, 729),
        c("LabelArray", 4, 274),           c("LabelArray", 5, 271),        c("LabelArray", 6, 730),
        c("lblAth", 6, 571),               c("lblAth", 9, 736),            c("lblAth", 10, 735),
        c("lblAth", 11, 734),              c("lblDivision", -1, 523),      c("lblTopN", -1, 732),
        c("optInOut", 0, 260),             c("optInOut", 1, 261),          c("optInOut", 2, 133),
        c("optSort", 0, 723),              c("optSort", 1, 724),           c("optSort", 2, 357),
        c("SSCPrint", 0, 702),             c("SSCPrint", 1, 222),          c("ssFInclude", -1, 725),
        c("SSFInOut", -1, 737),            c("SSFrame4", -1, 482),         c("SSFrameTeam", -1, 277),
        c("SSFSortBy", -1, 722),           c("SSFStrokeDist", -1, 731),    c("SSOAgeGroup", 0, 605),
        c("SSOAgeGroup", 1, 606),          c("SSOAgeGroup", 2, 607),       c("SSOSex", 0, 135),
        c("SSOSex", 1, 134),               c("SSOSex", 3, 262),
        // clang-format on
    };
    ui::ApplyCaptions(this, table);
    // One text holds both tab captions, split by a bar as in buildAthleteFilters; an empty one
    // keeps the English captions.
    const QString tabs = GetLocalText(733);
    if (!tabs.isEmpty())
        vsIndexTabAth->setCaptions(tabs);
}

} // namespace ks
