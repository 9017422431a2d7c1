// The athlete result browser's window: its making over one athlete, its loading, its captions,
// activation, and closing (the windows beside it tiled again).
#include "results/frmAthleteResults.h"

#include "base/Clock.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/FavoriteFilters.h"
#include "core/FormHelpers.h"
#include "core/LookupArrays.h"
#include "data/DatabaseGlobals.h"
#include "data/StandardsAccess.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"
#include "reportkit/ListedResults.h"
#include "results/AthleteResultsGrid.h"
#include "results/ResultFilterPanels.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>

namespace ks {

// The owner is ignored and the window has no parent. It deletes itself when closed, so a caller
// must not use the pointer after that.
QWidget* CreateAthleteResults(QWidget* /*owner*/)
{
    auto* w = new frmAthleteResults(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
}

// The two lambdas are evaluated when called, so a report gets the list and the standards setting
// of that moment. The model and the controls must exist before formLoad, which connects the grid
// to the model and sets the options.
frmAthleteResults::frmAthleteResults(QWidget* parent) : ResultsBrowser(parent)
{
    // What the one-athlete report reads of this window.
    new ListedResults(
        this, [this]() -> db::Recordset& { return list_; }, [this] { return standardsShown(); });
    setWindowTitle(QStringLiteral("Athlete Results Browser"));
    setWindowFlag(Qt::Window, true);
    resize(900, 480);
    model_ = std::make_unique<ui::RecordsetModel>();
    buildControls();
    buildMenus();
    ui::Form::formLoad(QString::fromLatin1(kAthleteResultsForm));
    formLoad();
}

// Taken apart from the outside in: the grid drops the model, the model drops its recordset, and
// then the recordsets are closed, so the grid cannot ask for rows of a closed list.
frmAthleteResults::~frmAthleteResults()
{
    TDBGResults->setModel(nullptr);
    model_->setRecordset(db::Recordset());
    rsResults_.Close();
    list_.Close();
}

// Stores the key and reads the names but does not list results; the first activation does that
// through GetResults.
void frmAthleteResults::setAthlete(qint32 athlete)
{
    theAthlete_ = athlete;
    readAthleteNames();
}

void frmAthleteResults::readAthleteNames()
{
    // Cleared before the checks, so that a key of 0 or less, a closed database or an athlete not
    // found leaves empty names rather than those of the athlete shown before.
    AthLast.clear();
    AthFirst.clear();
    AthInitial.clear();
    if (theAthlete_ <= 0 || !gDb.IsOpen())
        return;
    RunHandledStep(
        [&] {
            db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT Last, First, Initial FROM ATHLETE WHERE ATHLETE=?"),
                                                 db::dbOpenSnapshot, 0, {db::Variant(theAthlete_)});
            if (!rs.Eof()) {
                AthLast = rs.Value(QStringLiteral("Last")).nzString();
                AthFirst = rs.Value(QStringLiteral("First")).nzString();
                AthInitial = rs.Value(QStringLiteral("Initial")).nzString();
            }
            rs.Close();
        },
        GoOnSilently());
}

void frmAthleteResults::formLoad()
{
    // Stays true while the code fills and sets the controls, marking these changes as not made by
    // the user.
    loading_ = true;
    filters_.orderBy = kAthleteResultsOpeningOrder;
    startAscending_ = false;
    ConfigureResultsGrid(TDBGResults);
    TDBGResults->setModel(model_.get());
    ShowMeetDetails(true);
    ui::ShowOption(optTF, tfAll);
    ui::ShowOption(optInOut, 2);
    FillResultsEventList(ComboArray4, tfAll);
    LoadMeetKindCombo(this);
    LoadMeetTypeCombo(this);
    bool allKinds = true;
    LoadMeetArray(this, allKinds, true, 0, QString());
    LoadStandardsCombo(this);
    LoadBracketArray();
    chkStandards->setEnabled(false);
    // Comes after the meet types are loaded, because the favourite can be selected only once the
    // combo has its rows.
    if (!gFavMeetType.isEmpty())
        CSCboMeetType->trySetValueText(gFavMeetType);
    SSDateSince->setMinDate(QDate(1950, 1, 1));
    SSDateSince->setMaxDate(Today());
    SSDateSince->clear();
    loading_ = false;
    updateCommands();
    // The opening sort takes the same path as a click on the event heading. It comes last, when
    // the controls are filled and loading_ is off again.
    TDBGResults_HeadClick(arEvent);
}

// The table is built on the first call and shared by later windows, so nothing that differs
// between windows may go into it. The lock caption depends on Locked and is therefore set
// separately at the end.
void frmAthleteResults::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    static const std::vector<ui::CaptionItem> table = [] {
        std::vector<ui::CaptionItem> t = {
            {QString(), -1, P::Caption, 1291},
            {QStringLiteral("chkShowSub"), -1, P::Caption, 266},
            {QStringLiteral("chkStandards"), -1, P::Caption, 258},
            {QStringLiteral("mnuView"), -1, P::Caption, 158},
            {QStringLiteral("mnuFilters"), -1, P::Caption, 159},
            {QStringLiteral("mnuDetails"), -1, P::Caption, 1296},
            {QStringLiteral("mnuLastEntered"), -1, P::Caption, 285},
            {QStringLiteral("mnuDelete"), -1, P::Caption, 286},
            {QStringLiteral("mnuGraph"), -1, P::Caption, 1298},
            {QStringLiteral("mnuPrint"), -1, P::Caption, 162},
            {QStringLiteral("mnuAthleteReport"), -1, P::Caption, 1299},
            {QStringLiteral("mnuPrintPreview"), -1, P::Caption, 507},
            {QStringLiteral("mnuHelp"), -1, P::Caption, 95},
        };
        const int labels[7] = {272, 275, 273, 269, 274, 271, 270};
        for (int i = 0; i < 7; ++i)
            t.push_back({QStringLiteral("LabelArray"), i, P::Caption, labels[i]});
        const int inOut[3] = {260, 261, 262};
        for (int i = 0; i < 3; ++i)
            t.push_back({QStringLiteral("optInOut"), i, P::Caption, inOut[i]});
        // Text 262 is used twice: for optInOut 2, and here for optTF 0, both of them the "all"
        // choice.
        const int tf[4] = {262, 263, 264, 265};
        for (int i = 0; i < 4; ++i)
            t.push_back({QStringLiteral("optTF"), i, P::Caption, tf[i]});
        // The index is written out in these pairs because the numbering has gaps: SSCFilter 2, for
        // one, gets no caption here.
        const std::pair<int, int> filters[] = {{0, 267}, {1, 728}, {3, 1292}, {4, 259}, {5, 1293}};
        for (const auto& [i, id] : filters)
            t.push_back({QStringLiteral("SSCFilter"), i, P::Caption, id});
        const std::pair<int, int> tips[] = {{2, 278}, {3, 145}, {4, 146}, {5, 149}, {6, 148}, {7, 1294}, {8, 150}, {11, 1295}};
        for (const auto& [i, id] : tips)
            t.push_back({QStringLiteral("SSCTool"), i, P::ToolTip, id});
        return t;
    }();
    ui::ApplyCaptions(this, table);
    mnuLock->setText(Locked ? GetLocalText(1370, "Athlete &Locked") : GetLocalText(1297, "Athlete Un&locked"));
}

// Starts the first query once. An activation that stops at an empty opener leaves firstActivate_
// set, so a later activation tries again. Pending events are handled before the query, which lets
// the new window be drawn first.
void frmAthleteResults::Form_Activate()
{
    if (!firstActivate_)
        return;
    querying_ = false;
    QObject* from = FromForm_.data();
    // An athlete browser with no athletes (the one opener that has the property) has none to show.
    if (from && from->property("listEmpty").toBool())
        return;
    ui::DoEvents();
    firstActivate_ = false;
    GetResults();
}

// Goes through close(), so that closing by code and closing by the user share the clean-up in
// closeEvent.
void frmAthleteResults::Unload()
{
    close();
}

void frmAthleteResults::closeEvent(QCloseEvent* e)
{
    // Qt can deliver more than one close event to a window; the flag keeps the release, the notice
    // to the opener and the Unloaded signal to a single run.
    if (!unloaded_) {
        unloaded_ = true;
        releaseResults(rsResults_);
        // The entries-by-event window that opened this one hears of its close; else the others are
        // tiled anew.
        if (QObject* from = FromForm_.data(); from && from->metaObject()->indexOfProperty("AthleteResultsUnloaded") >= 0)
            from->setProperty("AthleteResultsUnloaded", true);
        else
            RunHandledStep([this] { TileAthleteResults(this); }, GoOnSilently());
        releaseMultipleStandards();
        emit Unloaded();
    }
    e->accept();
}

} // namespace ks
