// The Entries Browser's window: opening it over the current meet, the meet's settings and the
// filter lists they bring, its loading, activation, keys, captions and closing.
#include "entries/frmEntry.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/FavoriteFilters.h"
#include "core/FormHelpers.h"
#include "core/OpenOnce.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/SharedRecordsets.h"
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WaitBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>

namespace ks {

// Without a current meet, ready fails before anything is loaded. Both outcomes that leave a window
// on screen, newly shown or brought forward, end in Form_Activate, so a reused window also goes
// through the list's refresh.
frmEntry* OpenEntryBrowser(QWidget* parent)
{
    return OpenOnce<frmEntry>(QStringLiteral("frmEntry"), parent,
                              {.ready = [] { return gCurrentMeet != 0; },
                               .load = [](frmEntry& f) { return f.Form_Load(); },
                               .cameForward = [](frmEntry& f) { f.Form_Activate(); },
                               .shown = [](frmEntry& f) { f.Form_Activate(); }});
}

// Only the controls are made here. loaded_ stays false until Form_Load succeeds, so an activation
// arriving in between does nothing.
frmEntry::frmEntry(QWidget* parent) : ui::Form(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Entries Browser"));
    resize(1000, 700);
    buildControls();
    formLoad(QStringLiteral("frmEntry"));
}

// Needed for a window destroyed without a close event. After a normal close this is a repeat call,
// so closeLists must stand being run more than once.
frmEntry::~frmEntry()
{
    closeLists();
}

// Copies the settings of one meet into the window and rebuilds what depends on them. MeetKey is
// set only once the row is found; a missing meet throws, which Form_Load's step turns into a
// failed load.
void frmEntry::readMeetSettings(qint32 meet)
{
    db::Recordset m = gDb.OpenRecordset(QStringLiteral("SELECT * FROM MEET WHERE MEET=?"), db::dbOpenSnapshot, 0,
                                        db::Params{db::Variant(meet)});
    if (m.Eof())
        throw db::EngineError(3021, QStringLiteral("No current record."));
    MeetKey = meet;
    MeetAgeGroups = m.Value(QStringLiteral("AgeGroups")).nzString().trimmed();
    const QDate since = FieldDate(m.Value(QStringLiteral("Since")));
    HasSinceDate = since.isValid();
    // gNoDate stands in for a missing date, so HasSinceDate is what tells whether a limit was
    // really given.
    BestSinceDate = HasSinceDate ? since : gNoDate;
    const QDate ageUp = FieldDate(m.Value(QStringLiteral("AgeUp")));
    AgeUpDate = ageUp.isValid() ? ageUp : gNoDate;
    // An empty type means that best marks are not restricted to the meet's own type.
    BestMeetType =
        m.Value(QStringLiteral("RestrictBest")).nzBool() ? m.Value(QStringLiteral("MType")).nzString().trimmed() : QString();
    const QDate start = FieldDate(m.Value(QStringLiteral("Start")));
    meetCaption_ = QLocale::system().toString(start, QStringLiteral("dd-MMM-yy")) + QStringLiteral("  ")
                   + m.Value(QStringLiteral("MName")).nzString();

    // The filter lists and the columns that depend on the meet.
    loadingFilters_ = true;
    // The loaders read the meet from the current selection.
    const qint32 savedMeet = gCurrentMeet;
    gCurrentMeet = meet;
    LoadSessionCombo(this, QStringLiteral("MTEVENTE"));
    lblSession->setVisible(cboSession->count() > 0);
    cboSession->setVisible(cboSession->count() > 0);
    cboDivision->clearRows();
    // The division list has two uses: brackets for "D", divisions for "O". For other values it
    // stays empty, as cleared above.
    if (MeetAgeGroups == QLatin1String("D")) {
        LoadBracketCombo(this, false);
        LoadBracketArray(false);
    } else if (MeetAgeGroups == QLatin1String("O")) {
        LoadDivisionCombo(this);
    }
    // The selection is shared with the rest of the program, so the borrowed meet must not outlast
    // the loaders.
    gCurrentMeet = savedMeet;
    loadingFilters_ = false;
    // More than 20 columns makes both indexes used here, 14 and 20, valid. On a grid not yet
    // configured the block is skipped, which is why Form_Load configures the grids before it reads
    // the meet.
    if (TDBGEntry->columnCount() > 20) {
        TDBGEntry->setColumnVisible(20, MeetAgeGroups == QLatin1String("O"));
        TDBGEntry->setColumnVisible(14, cboSession->count() > 0);
    }
}

// Runs the loading as a chain of steps in which the first failure skips the rest. If the meet's
// row is missing, for example, the third step fails, the favorite filter is not applied, the
// window closes and the result is false.
bool frmEntry::Form_Load()
{
    auto wait = ui::WaitBox::open(nullptr, GetLocalText(1724, "Opening Entries..."));
    bool ok = true;
    auto step = [&](const std::function<void()>& work) {
        if (ok)
            ok = RunHandledStep(work, ReportFailureAs(QStringLiteral("frmEntry.Form_Load")));
    };
    step([&] {
        RelaysView = false;
        EntryOrder = QStringLiteral("Last,First");
        loadingFilters_ = true;
        LoadTeamCombo(this, 0);
        LoadGroupCombos(this);
        CSCboTeam->setListIndex(0);
        loadingFilters_ = false;
        EventSexToggle = true;
        SortedColumn = 0;
        ResultTable(QStringLiteral("FAST"));
    });
    step([&] {
        chkComp->setChecked(gOptShowCompNumber);
        ConfigureEntryGrid();
        ConfigureRSwimmerGrid();
    });
    step([&] { readMeetSettings(gCurrentMeet); });
    step([&] {
        if (!gFavorite.isEmpty()) {
            loadingFilters_ = true;
            ApplyFavoriteGroups(this, false, false);
            loadingFilters_ = false;
        }
    });
    wait.reset();
    if (!ok) {
        // Set before close() so that an activation change during closing cannot start a refresh of
        // lists already closed.
        closing_ = true;
        closeLists();
        close();
        return false;
    }
    // Comes last, because Form_Activate refuses to run until this is set.
    loaded_ = true;
    return true;
}

// The current selection wins, so the result can differ from MeetKey. With 0 selected and settings
// read for meet 12 it gives 12; with 15 selected it gives 15.
qint32 frmEntry::browserMeet() const
{
    return gCurrentMeet != 0 ? gCurrentMeet : MeetKey;
}

// Refreshes through the header click of the view's base column, 0 for relays and 2 for individual
// entries. activating_ stops a second run when the refresh itself makes the window lose and regain
// activation, as a message box can.
void frmEntry::Form_Activate()
{
    if (!loaded_ || closing_ || activating_)
        return;
    activating_ = true;
    TDBGEntry_HeadClick(RelaysView ? 0 : 2);
    activating_ = false;
}

void frmEntry::changeEvent(QEvent* e)
{
    ui::Form::changeEvent(e);
    if (e->type() != QEvent::ActivationChange)
        return;
    // Only becoming active counts: the runner list taking the focus is no activation.
    const bool active = isActiveWindow();
    if (active && !wasActive_)
        Form_Activate();
    // Updated after the call, so only a change from inactive to active counts: active, active,
    // inactive, active gives two refreshes.
    wasActive_ = active;
}

void frmEntry::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    hideRunnerList();
}

// Delete is swallowed even when the list is closed or empty, and does not reach the base class.
// Bof and Eof together mean no rows; Eof alone does not block the deletion.
void frmEntry::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete) {
        if (entryList_.IsOpen() && !(entryList_.Eof() && entryList_.Bof()))
            DeleteOneEntry();
        return;
    }
    ui::Form::keyPressEvent(e);
}

void frmEntry::closeEvent(QCloseEvent* e)
{
    closing_ = true;
    hideRunnerList();
    closeLists();
    ui::Form::closeEvent(e);
}

// The model gets an empty recordset first, so the grid no longer draws from the lists while they
// close. The model may not exist yet if loading failed early.
void frmEntry::closeLists()
{
    if (entryModel_)
        entryModel_->setRecordset(db::Recordset());
    // Closing ignores failures: the lists go with the window.
    IgnoreFailure([&] {
        entriesClone_.Close();
        entryList_.Close();
    });
}

// The null test allows a call before the grids are built.
void frmEntry::hideRunnerList()
{
    if (TDBGRSwimmers)
        TDBGRSwimmers->hide();
}

// Members of control arrays are named with their index in brackets, as in "SSCTool(10)". Tools 3,
// 8 and 9 have no row because those array slots are unused.
void frmEntry::LoadFormStrings()
{
    std::vector<ui::CaptionItem> table = {
        {QString(), -1, ui::CaptionProperty::Caption, 522},
        {QStringLiteral("chkComp"), -1, ui::CaptionProperty::Caption, 512},
        {QStringLiteral("Label2(3)"), -1, ui::CaptionProperty::Caption, 523},
        {QStringLiteral("lblFilter(0)"), -1, ui::CaptionProperty::Caption, 138},
        {QStringLiteral("lblFilter(1)"), -1, ui::CaptionProperty::Caption, 144},
        {QStringLiteral("lblFilter(2)"), -1, ui::CaptionProperty::Caption, 143},
        {QStringLiteral("lblFilter(3)"), -1, ui::CaptionProperty::Caption, 142},
        {QStringLiteral("lblFilter(4)"), -1, ui::CaptionProperty::Caption, 141},
        {QStringLiteral("lblFilter(5)"), -1, ui::CaptionProperty::Caption, 140},
        {QStringLiteral("lblSession"), -1, ui::CaptionProperty::Caption, 152},
        {QStringLiteral("lblSort(1)"), -1, ui::CaptionProperty::Caption, 139},
        {QStringLiteral("mnuDelete"), -1, ui::CaptionProperty::Caption, 286},
        {QStringLiteral("mnuEntryReport"), -1, ui::CaptionProperty::Caption, 314},
        {QStringLiteral("mnuExport"), -1, ui::CaptionProperty::Caption, 533},
        {QStringLiteral("mnuFilters"), -1, ui::CaptionProperty::Caption, 159},
        {QStringLiteral("mnuHelp"), -1, ui::CaptionProperty::Caption, 95},
        {QStringLiteral("mnuHTMLExport"), -1, ui::CaptionProperty::Caption, 6191},
        {QStringLiteral("mnuLastEntered"), -1, ui::CaptionProperty::Caption, 285},
        {QStringLiteral("mnuPrint"), -1, ui::CaptionProperty::Caption, 162},
        {QStringLiteral("mnuPrintPreview"), -1, ui::CaptionProperty::Caption, 507},
        {QStringLiteral("mnuRelays"), -1, ui::CaptionProperty::Caption, 534},
        {QStringLiteral("mnuView"), -1, ui::CaptionProperty::Caption, 158},
        {QStringLiteral("optSex(0)"), -1, ui::CaptionProperty::Caption, 135},
        {QStringLiteral("optSex(1)"), -1, ui::CaptionProperty::Caption, 134},
        {QStringLiteral("optSex(2)"), -1, ui::CaptionProperty::Caption, 133},
        {QStringLiteral("SSCTool(0)"), -1, ui::CaptionProperty::ToolTip, 532},
        {QStringLiteral("SSCTool(1)"), -1, ui::CaptionProperty::ToolTip, 151},
        {QStringLiteral("SSCTool(2)"), -1, ui::CaptionProperty::ToolTip, 531},
        {QStringLiteral("SSCTool(4)"), -1, ui::CaptionProperty::ToolTip, 147},
        {QStringLiteral("SSCTool(5)"), -1, ui::CaptionProperty::ToolTip, 145},
        {QStringLiteral("SSCTool(6)"), -1, ui::CaptionProperty::ToolTip, 146},
        {QStringLiteral("SSCTool(7)"), -1, ui::CaptionProperty::ToolTip, 148},
        {QStringLiteral("SSCTool(10)"), -1, ui::CaptionProperty::ToolTip, 6190},
        {QStringLiteral("SSCTool(11)"), -1, ui::CaptionProperty::ToolTip, 500},
    };
    ui::ApplyCaptions(this, table);
    // The highest column touched is 22, so at least 23 must exist. Before the grid is configured,
    // its captions are left alone.
    if (TDBGEntry && TDBGEntry->columnCount() > 22) {
        for (int c : {0, 1, 2, 3, 6, 8, 10, 11, 12, 13, 15, 18, 22})
            TDBGEntry->column(c).caption = headerCaption(c);
        TDBGEntry->applyColumns();
    }
}

} // namespace ks
