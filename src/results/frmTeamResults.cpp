// The team result browser's window: opening it from the team or meet browser, its loading over
// the window's own team or meet, its captions, the commands it enables, activation and closing.
#include "results/frmTeamResults.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/FavoriteFilters.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/GetOptions.h"
#include "data/StandardsAccess.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WaitBox.h"
#include "platform/ui/WindowKit.h"
#include "results/ResultFilterPanels.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace ks {

namespace {

// Opens and runs the one result browser window. The two Show functions set the global team or meet
// and then call OpenTeamResults, which either brings an open window forward or builds a new one.
// The constructor copies the globals into meet_ and team_, one of which is then 0, and the window
// keeps this choice for its life. It builds controls and menus before formLoad fills them, with
// loading_ holding back requeries until the opening sort. Activation puts the window's meet back
// into the global, and closing releases the recordsets once.
constexpr const char* kFormName = "frmTeamResults";

frmTeamResults* OpenTeamResults()
{
    // An open window is found by its form name. It keeps the meet_ or team_ it was built with,
    // because the constructor alone reads the globals into them.
    const QList<QWidget*> open = ui::OpenForms::instance().named(QString::fromLatin1(kFormName));
    if (!open.isEmpty()) {
        auto* w = qobject_cast<frmTeamResults*>(open.first());
        // Inside the main window the widget's parent is its MDI frame, so the frame has to be
        // activated; raising the widget alone would not bring it in front of other frames.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            if (QMdiArea* area = frame->mdiArea())
                area->setActiveSubWindow(frame);
        }
        w->raise();
        return w;
    }
    QWidget* main = gShell.window.data();
    QMdiArea* area = main ? main->findChild<QMdiArea*>() : nullptr;
    // No parent is given because addSubWindow puts the widget into a frame. Without an MDI area it
    // stays a window of its own. The constructor has already loaded everything by the time it
    // returns.
    auto* w = new frmTeamResults(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (area) {
        QMdiSubWindow* frame = area->addSubWindow(w);
        // The frame needs the attribute as well as the widget, or an empty frame would stay behind
        // after closing.
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->showMaximized();
    }
    w->show();
    return w;
}

} // namespace

// The meet is cleared first because the constructor prefers a meet above 0 to a team; a meet left
// at 5 would open the window in meet mode.
frmTeamResults* ShowTeamResultsForTeam(qint32 team)
{
    gCurrentTeam = team;
    gCurrentMeet = 0;
    return OpenTeamResults();
}

// A current meet that is already set is kept: with gCurrentMeet 12 and an argument of 7, the
// window opens over 12. The team label and combo are shown here because buildAthleteFilters hides
// them for both modes.
frmTeamResults* ShowTeamResultsForMeet(qint32 meet)
{
    if (gCurrentMeet == 0)
        gCurrentMeet = meet;
    gCurrentTeam = 0;
    frmTeamResults* w = OpenTeamResults();
    w->lblTeam->setVisible(true);
    w->CSCboTeam0->setVisible(true);
    return w;
}

frmTeamResults::frmTeamResults(QWidget* parent) : ResultsBrowser(parent)
{
    setWindowTitle(QStringLiteral("Team Result Browser"));
    resize(1000, 640);
    meet_ = gCurrentMeet > 0 ? gCurrentMeet : 0;
    team_ = meet_ > 0 ? 0 : gCurrentTeam;
    model_ = std::make_unique<ui::RecordsetModel>();
    buildControls();
    buildMenus();
    ui::Form::formLoad(QString::fromLatin1(kFormName));
    formLoad();
}

// The grid is a child widget and outlives this destructor's body, so it is taken off the model
// before the model lets go of its recordset. The clone and the list are closed last, when nothing
// displays them.
frmTeamResults::~frmTeamResults()
{
    TDBGResults->setModel(nullptr);
    model_->setRecordset(db::Recordset());
    clone_.Close();
    list_.Close();
}

// Fills the combos, then sets up the mode, then runs the first sort. Control signals sent while
// the combos fill would start queries over half-set filters, which loading_ prevents.
void frmTeamResults::formLoad()
{
    std::unique_ptr<ui::WaitBox> wait = ui::WaitBox::open(this, GetLocalText(2834, "Opening Team Results..."));
    // Lets the wait box paint before the long loading blocks the event loop.
    ui::DoEvents();
    loading_ = true;
    LoadBracketCombo(this, false);
    LoadBracketArray();
    filters_.relays = false;
    ConfigureTeamResultsGrid(TDBGResults, TDBDDRSwimmers);
    TDBGResults->setModel(model_.get());
    sort_.sortedCol = 0;
    ui::ShowOption(optTF, tfAll);
    ui::ShowOption(optSex, 2);
    ui::ShowOption(optInOut, 2);
    FillResultsEventList(ComboArray4, tfAll);
    LoadMeetKindCombo(this);
    LoadGroupCombos(this);
    LoadMeetTypeCombo(this);
    bool allKinds = true;
    LoadMeetArray(this, allKinds, true, 0, QString());
    LoadStandardsCombo(this);
    chkStandards->setEnabled(!gCurrentStandard.isEmpty());

    if (!meetMode()) {
        if (!gFavMeetType.isEmpty())
            CSCboMeetType->trySetValueText(gFavMeetType);
        // CurrentTeamType takes no team argument, so the global must hold this window's team
        // before the call.
        gCurrentTeam = team_;
        useAgeDivisions_ = CurrentTeamType() == QLatin1String("AGE");
        CSCboTeam0->setEnabled(false);
        cboDivision->setVisible(false);
        lblDivision->setVisible(false);
    } else {
        chkInactive->setChecked(true);
        // Combo rows and gMeetIds run in parallel, so the row whose id is meet_ is selected. Both
        // lengths bound the search, and a meet that is not found leaves the selection as it was.
        for (int row = 0; row < cboMeets->count() && row < int(gMeetIds.size()); ++row)
            if (gMeetIds[size_t(row)] == meet_) {
                cboMeets->setCurrentIndex(row);
                break;
            }
        cboMeets->setEnabled(false);
        gCurrentMeet = meet_;
        bool outdoor = false;
        // The call also sets outdoor, which decides whether the wind column is shown.
        useAgeDivisions_ = MeetAgeGroupsKind(outdoor) == QLatin1String("D");
        TDBGResults->setColumnVisible(colWind, outdoor, 0);
        gTeamCount = GetTeamArray();
        LoadTeamCombo(this, 0);
        // With age divisions the brackets are loaded again in their meet form; otherwise the
        // division combo is emptied, refilled and set to its first row.
        if (useAgeDivisions_) {
            LoadBracketCombo(this, true);
            LoadBracketArray(true);
        } else {
            ui::ClearComboRows(cboDivision);
            LoadDivisionCombo(this);
            cboDivision->setCurrentIndex(0);
        }
    }
    sort_ = HeaderSortState{};
    if (!gFavorite.isEmpty())
        ApplyFavoriteGroups(this, true, true);
    // Must come before the steps below, since the grid counts as busy while loading_ is set.
    loading_ = false;
    ShowFastestCheckBox();
    chkComp->setChecked(gOptShowCompNumber);
    // Called directly because setChecked sends toggled just on a change: if the option is off and
    // the box is already clear, the handler would not run.
    chkComp_Click();
    updateCommands();
    // The opening sort: by last name.
    TDBGResults_HeadClick(LastNameColumn());
    wait.reset();
}

// The table is built on the first call and reused. An index of -1 marks a single control, while
// other indexes pick a member of a control array, such as lblSort 0 and 1. The names must match
// those given when the controls are built.
void frmTeamResults::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    static const std::vector<ui::CaptionItem> table = [] {
        std::vector<ui::CaptionItem> t = {
            {QString(), -1, P::Caption, 231},
            {QStringLiteral("chkComp"), -1, P::Caption, 512},
            {QStringLiteral("chkInactive"), -1, P::Caption, 276},
            {QStringLiteral("chkShowSub"), -1, P::Caption, 266},
            {QStringLiteral("chkStandards"), -1, P::Caption, 258},
            {QStringLiteral("lblDivision"), -1, P::Caption, 137},
            {QStringLiteral("lblTeam"), -1, P::Caption, 138},
            {QStringLiteral("lblSort"), 0, P::Caption, 268},
            {QStringLiteral("lblSort"), 1, P::Caption, 277},
            {QStringLiteral("mnuAthFilters"), -1, P::Caption, 281},
            {QStringLiteral("mnuDelete"), -1, P::Caption, 286},
            {QStringLiteral("mnuDetails"), -1, P::Caption, 283},
            {QStringLiteral("mnuHelp"), -1, P::Caption, 95},
            {QStringLiteral("mnuHTMLExport"), -1, P::Caption, 6200},
            {QStringLiteral("mnuLastEntered"), -1, P::Caption, 285},
            {QStringLiteral("mnuPrint"), -1, P::Caption, 162},
            {QStringLiteral("mnuPrintPreview"), -1, P::Caption, 507},
            {QStringLiteral("mnuRelays"), -1, P::Caption, 284},
            {QStringLiteral("mnuResFilters"), -1, P::Caption, 282},
            {QStringLiteral("mnuResultsReports"), -1, P::Caption, 6201},
            {QStringLiteral("mnuSplits"), -1, P::Caption, 156},
            {QStringLiteral("mnuView"), -1, P::Caption, 158},
            {QStringLiteral("SSCFilter"), 0, P::Caption, 267},
            {QStringLiteral("SSCFilter"), 4, P::Caption, 259},
        };
        const int labels[7] = {272, 275, 269, 273, 274, 271, 270};
        for (int i = 0; i < 7; ++i)
            t.push_back({QStringLiteral("LabelArray"), i, P::Caption, labels[i]});
        const int filters[5] = {144, 143, 142, 141, 140};
        // The lblFilter labels count from 1, so text 144 goes to lblFilter(1) and 140 to
        // lblFilter(5).
        for (int i = 0; i < 5; ++i)
            t.push_back({QStringLiteral("lblFilter"), i + 1, P::Caption, filters[i]});
        const int inOut[3] = {260, 261, 262};
        const int sex[3] = {135, 134, 133};
        for (int i = 0; i < 3; ++i) {
            t.push_back({QStringLiteral("optInOut"), i, P::Caption, inOut[i]});
            t.push_back({QStringLiteral("optSex"), i, P::Caption, sex[i]});
        }
        const int tf[4] = {262, 263, 264, 265};
        for (int i = 0; i < 4; ++i)
            t.push_back({QStringLiteral("optTF"), i, P::Caption, tf[i]});
        const std::pair<int, int> tips[] = {{0, 151}, {1, 279}, {2, 278}, {3, 149},   {4, 145},
                                            {5, 146}, {6, 148}, {8, 150}, {10, 6190}, {11, 1295}};
        for (const auto& [i, id] : tips)
            t.push_back({QStringLiteral("SSCTool"), i, P::ToolTip, id});
        return t;
    }();
    ui::ApplyCaptions(this, table);
}

void frmTeamResults::updateCommands()
{
    mnuResultsReports->setEnabled(true);
    SSCTool[4]->setEnabled(true);
    for (QPushButton* b : cmdLetter)
        b->setEnabled(!filters_.relays);
}

// Row 0, or no row, means no single meet: the count box is shown and the current meet becomes 0. A
// higher row names a meet, and in team mode its id becomes current, or 0 if the row lies past the
// end of gMeetIds. In meet mode the global is left to formLoad and Form_Activate.
void frmTeamResults::ShowFastestCheckBox()
{
    const int row = cboMeets->currentIndex();
    if (row > 0) {
        if (!meetMode())
            gCurrentMeet = row < int(gMeetIds.size()) ? gMeetIds[size_t(row)] : 0;
        SSCFilter[0]->setText(GetLocalText(2833, "Lifetime Bests Only"));
        txtFastest->setVisible(false);
    } else {
        gCurrentMeet = 0;
        SSCFilter[0]->setText(GetLocalText(267, "Best"));
        txtFastest->setVisible(true);
    }
}

void frmTeamResults::ShowMeetDetails(bool show)
{
    TDBGResults->setColumnVisible(colPlace, show, 1);
    TDBGResults->setColumnVisible(colPoints, show, 1);
    // The division column needs both the details tick and a window without age divisions.
    TDBGResults->setColumnVisible(colDiv, show && !useAgeDivisions_, 1);
    TDBGResults->setSplitScrollColumn(1, colIR);
}

// Another window may have changed the global meet in the meantime, so meet mode restores its own.
void frmTeamResults::Form_Activate()
{
    if (meetMode())
        gCurrentMeet = meet_;
    // The details show as their tick says.
    ShowMeetDetails(mnuDetails->isChecked());
}

// Closing the frame also closes the widget inside it, so closeEvent still runs.
void frmTeamResults::Unload()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void frmTeamResults::closeEvent(QCloseEvent* e)
{
    // A window can receive more than one close event; the flag keeps the releases and the Unloaded
    // signal to a single time.
    if (!unloaded_) {
        unloaded_ = true;
        releaseResults(clone_);
        releaseMultipleStandards();
        emit Unloaded();
    }
    e->accept();
}

} // namespace ks
