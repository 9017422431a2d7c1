/*
 * Builds the main window and runs the program's start and end from it. The constructor makes the
 * background, tool bar and menus, then hands their actions and a set of callbacks to the rest of
 * the program through gMainWindow and gShell. Activation events queue MDIForm_Activate, which
 * checks the instance lock and runs the start of work once, guarded by firstActivation_. Closing
 * goes through closeEvent and MDIForm_QueryUnload to shutDown, which sets ending_ so that later
 * closes and activations do nothing more. Badge changes asked for through gShell are gathered by
 * badgeUpdatePending_ into one write.
 */
#include "app/frmMDI.h"

#include "app/DatabaseFileCommands.h"
#include "app/InfoDialogs.h"
#include "app/LanguageSelect.h"
#include "app/MainWindowLink.h"
#include "app/MenuOpeners.h"
#include "app/Reminders.h"
#include "app/SharedTables.h"
#include "app/SingleInstance.h"
#include "app/StartOfWork.h"
#include "app/frmPrint.h"
#include "app/frmSetup.h"
#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "core/LookupArrays.h"
#include "core/SessionGlobals.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/EventNames.h"
#include "data/OpenDatabase.h"
#include "data/PasswordFile.h"
#include "data/RecentDatabases.h"
#include "data/UpdateDatabase.h"
#include "data/frmLogInPasswords.h"
#include "maintenance/RepairDatabase.h"
#include "platform/report/Printing.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Settings.h"
#include "platform/ui/ElasticPanel.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Host.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/PictureBox.h"
#include "reportkit/ReportDatabase.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMetaProperty>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace ks {

// Set as the constructor's last step, so it stays null while the window is being built; as a
// QPointer it reads null again once the window is destroyed.
QPointer<frmMDI> gMDI;
// Optional hook: it may stay empty, and the constructor tests it before the call. To have an
// effect it must be set before the window is constructed.
std::function<void()> SeamResetReportSortFields;

namespace {

// The window of each gFormOpen slot; the shut-down unloads those open (slot 9 and 15 are left alone).
const std::array<const char*, kFormSlots> kSlotForms = {
    "frmAthlete", "frmCodes", "frmEntry", "frmEntEv", "frmEntNa", "frmEvent",       "frmGRAPH", "frmMeets",  "frmRec",
    "",           "frmResEv", "frmResNa", "frmStan",  "frmTeam",  "frmTeamResults", "",         "frmCoaches"};

// Runs STEP and swallows any failure: the shut-down always goes on to its next step.
void Tolerant(const std::function<void()>& step)
{
    RunHandledStep(step, GoOnSilently());
}

} // namespace

QString frmMDI::Text(int id)
{
    return GetLocalText(id);
}

frmMDI::frmMDI(QWidget* parent) : ui::FormBase<QMainWindow>(parent)
{
    // Held as a replaceable function; firstActivation tests that it is set before calling it, so
    // an empty one skips the printer message.
    hasPrinter = [] { return report::HasPrinter(); };
    setWindowTitle(gProgramTitle);
    // The three build steps come before formLoad and linkWindow, because the first may run
    // LoadFormStrings, which gives captions to these controls, and the second copies pointers to
    // the actions.
    buildBackground();
    buildToolBar();
    buildMenus();
    resize(1024, 720);

    // The language decides whether the design captions stand (LoadFormStrings runs otherwise).
    ui::SetEnglishDesignCaptions(gEnglishUI);
    formLoad(QStringLiteral("frmMDI"), false, ui::FormKeys{false, false, true});
    // The menus stay off until firstActivation switches them on, so no command can be chosen from
    // them before the start of work has run.
    ActivateMainMenu(false);
    firstActivation_ = true;
    updateChecked_ = false;
    InitMessages();
    setWindowTitle(gProgramTitle);
    ShowPicture();
    BuildRelayNames();
    BuildEventNames();
    if (SeamResetReportSortFields)
        SeamResetReportSortFields();
    // Must follow buildMenus and buildToolBar: an action created later would be missing from the
    // link.
    linkWindow();
    gMDI = this;
}

frmMDI::~frmMDI()
{
    // The frames go while the window is still whole: a frame's going may bring its picture back.
    if (mdiArea)
        qDeleteAll(mdiArea->subWindowList());
    // A window that has since put itself in gShell.window keeps its link; the link is taken down
    // when it points here or at nothing.
    if (gShell.window == this || !gShell.window)
        UnlinkMainWindow();
}

// --- Building the window ----------------------------------------------------------------------

void frmMDI::buildBackground()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PicKSII = new QWidget(central);
    PicKSII->setObjectName(QStringLiteral("PicKSII"));
    PicKSII->setAutoFillBackground(true);
    QPalette pal = PicKSII->palette();
    pal.setColor(QPalette::Window, QColor(0, 40, 90));
    PicKSII->setPalette(pal);
    PicKSII->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // The image, the badge and the progress panel are children of PicKSII without a layout. Their
    // places are set by hand in MDIForm_Resize, placeBadge and showProgress, and hiding PicKSII
    // hides all three.
    ImgKSII = new ui::PictureBox(PicKSII, QStringLiteral("ImgKSII"), ui::PictureBox::Scale::Stretch);

    SSBadgeMain = new ui::Panel3D(PicKSII, QStringLiteral("SSBadgeMain"));
    // The badge keeps the ordinary window colours over the dark background.
    QPalette badge = SSBadgeMain->palette();
    // Taken from the application's palette, because the badge's own copy has inherited the dark
    // window colour from PicKSII.
    badge.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    badge.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    SSBadgeMain->setPalette(badge);
    SSBadgeMain->setAutoFillBackground(true);
    auto* badgeLayout = new QVBoxLayout(SSBadgeMain);
    badgeLayout->setContentsMargins(4, 4, 4, 4);
    vsBadgeMain = new ui::ElasticPanel(SSBadgeMain, QStringLiteral("vsBadgeMain"));
    badgeLayout->addWidget(vsBadgeMain);
    vsBadgeText = new QLabel(QStringLiteral("Release"), vsBadgeMain);
    vsBadgeText->setObjectName(QStringLiteral("vsBadgeText"));
    vsBadgeText->setAlignment(Qt::AlignCenter);
    // A language's longer words ("Ninguna base de datos abierta") break onto another line.
    vsBadgeText->setWordWrap(true);
    QFont f = vsBadgeText->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    vsBadgeText->setFont(f);
    vsBadgeMain->addChild(vsBadgeText);

    SSPProgress = new ui::Panel3D(PicKSII, QStringLiteral("SSPProgress"));
    SSPProgress->hide();

    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    // The area takes the room the picture leaves (all of it while a browser hides the picture).
    mdiArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    layout->addWidget(PicKSII, 1);
    layout->addWidget(mdiArea, 0);
    setCentralWidget(central);
}

void frmMDI::buildToolBar()
{
    pnlShortCut = new QToolBar(this);
    pnlShortCut->setObjectName(QStringLiteral("pnlShortCut"));
    pnlShortCut->setMovable(false);
    pnlShortCut->setFloatable(false);
    addToolBar(Qt::TopToolBarArea, pnlShortCut);

    struct Button {
        const char* tip;
        QStyle::StandardPixmap icon;
    };
    // The position in this list is the button's index everywhere: in cmdRpt, in cmdRpt_Click and
    // in the tooltip rows of LoadFormStrings. Moving a row therefore means changing those too. The
    // ninth button, index 8, has no tooltip and lies outside the loops of ActivateMainMenu and
    // linkWindow, which stop at 8.
    const std::array<Button, 9> buttons = {{
        {"Export Entries", QStyle::SP_ArrowForward},
        {"Import Results", QStyle::SP_ArrowBack},
        {"Top Marks Spreadsheet Report", QStyle::SP_FileDialogDetailedView},
        {"Top Marks Report", QStyle::SP_FileDialogListView},
        {"Meet Entries Report", QStyle::SP_FileDialogContentsView},
        {"Meet Entries Spreadsheet Report", QStyle::SP_FileDialogInfoView},
        {"Meet Results Report", QStyle::SP_DialogApplyButton},
        {"Backup", QStyle::SP_DriveFDIcon},
        {"", QStyle::SP_MediaPlay},
    }};
    for (int i = 0; i < int(buttons.size()); ++i) {
        auto* a = new QAction(style()->standardIcon(buttons[i].icon), QString(), this);
        a->setObjectName(ui::ArrayName(QStringLiteral("cmdRpt"), i));
        a->setToolTip(QString::fromUtf8(buttons[i].tip));
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(a, &QAction::triggered, this, [this, i] { cmdRpt_Click(i); });
        cmdRpt.add(i, a);
        pnlShortCut->addAction(a);
    }
    Text1 = new QLineEdit(pnlShortCut);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFixedWidth(4);
    Text1->setFrame(false);
    pnlShortCut->addWidget(Text1);
}

void frmMDI::linkWindow()
{
    // Turns an unavailable action into a null pointer, so users of the link must test an entry
    // before using it. Availability is judged once, while the link is being filled.
    auto ifAvailable = [this](QAction* a) { return actionAvailable(a) ? QPointer<QAction>(a) : QPointer<QAction>(); };
    MainWindowLink link;
    // The order counts: the position here becomes the index in link.mainMenus.
    const std::array<QAction*, 8> menus = {mnuOptions,   mnuAthlete, mnuTeams,   mnuMeets,
                                           mnuStandards, mnuRecords, mnuReports, mnulabels};
    for (int i = 0; i < 8; ++i)
        link.mainMenus[i] = ifAvailable(menus[i]);
    for (int i = 0; i < 8; ++i)
        link.cmdRpt[i] = ifAvailable(cmdRpt(i));
    // The file menu's numbering may have gaps, and those entries stay null. Separators are passed
    // on without the availability test.
    for (int i = 0; i < int(link.mnufile.size()); ++i)
        if (QAction* a = mnufile(i))
            link.mnufile[i] = a->isSeparator() ? QPointer<QAction>(a) : ifAvailable(a);
    for (int i = 0; i < kRecentRows; ++i)
        link.mnuLastFile[i] = mnuLastFile(i);
    link.showPicture = [this] { ShowPicture(); };
    link.updateBadge = [this] { UpdateBadge(); };
    link.checkForUpdates = [this] { mnuCheckForUpdates_Click(); };
    // Assigned after all entries are filled, so readers never see a half-filled link. The QPointer
    // entries turn null by themselves if their actions are destroyed.
    gMainWindow = link;
    gShell.window = this;
    gShell.setCaption = [this](const QString& caption) { setWindowTitle(caption); };
    // Unlike link.updateBadge, which writes the badge at once, this one waits for the event loop.
    gShell.updateBadge = [this] { scheduleBadgeUpdate(); };
    gShell.showReportPreview = ShowReportPreview;
    gShell.closeDatabaseWindows = [this] { CloseDatabaseWindows(); };
    LinkShellToMenus();
    gShell.showProgress = [this](const QString& text, int percent) {
        // An empty text together with a negative percent hides the panel; either one alone is
        // enough to show it. For example, an empty text with 150 shows the panel at 100, while a
        // text with -1 shows the text and passes -1 as the flood value.
        const bool shown = !text.isEmpty() || percent >= 0;
        SSPProgress->setCaption(text);
        SSPProgress->setFloodPercent(percent >= 0 ? qMin(percent, 100) : -1);
        SSPProgress->setVisible(shown);
        if (shown) {
            // Placed from the badge's present position: 600 twips above its top with a height of
            // 450 leaves a gap of 150 between them. On a low window the top is held at 0.
            SSPProgress->setGeometry(SSBadgeMain->x(), qMax(0, SSBadgeMain->y() - ui::TwipsToPixelsY(600)),
                                     ui::TwipsToPixelsX(4800), ui::TwipsToPixelsY(450));
            SSPProgress->raise();
            // Paints at once instead of waiting for the event loop, which a long piece of work may
            // not return to between two progress calls.
            SSPProgress->repaint();
        }
    };
}

// --- Texts ------------------------------------------------------------------------------------

void frmMDI::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // Built on the first call and kept. It holds text numbers, not texts, so the same table serves
    // again after each change of language. In the first row, {0, 9} makes text 9 the tooltip of
    // cmdRpt button 0.
    static const std::vector<ui::CaptionItem> table = [] {
        std::vector<ui::CaptionItem> t;
        auto rows = [&t](const char* control, P property, std::initializer_list<std::pair<int, int>> items) {
            for (const auto& [index, id] : items)
                t.push_back({QString::fromLatin1(control), index, property, id});
        };
        // Index -1 marks a control that stands alone and is not part of a numbered array.
        auto one = [&t](const char* control, int id) { t.push_back({QString::fromLatin1(control), -1, P::Caption, id}); };
        rows("cmdRpt", P::ToolTip, {{0, 9}, {1, 10}, {2, 6207}, {3, 1241}, {4, 2571}, {5, 6208}, {6, 2565}, {7, 6209}});
        rows("mnuAdminRpt", P::Caption, {{0, 60}, {1, 61}, {2, 62}, {4, 63}, {5, 64}, {6, 70}});
        one("mnuAthlete", 60);
        one("mnuCheckForUpdates", 94);
        one("mnuCodes", 56);
        one("mnuCustomFields", 57);
        one("mnuCustomLayout", 53);
        rows("mnuDirectory", P::Caption, {{3, 51}});
        one("mnuDivisions", 54);
        rows("mnuExport", P::Caption, {{2, 32}, {3, 33}, {4, 34}, {6, 35}, {7, 36}, {8, 37}});
        one("mnuFavorites", 55);
        rows("mnufile", P::Caption,
             // clang-format off
             {{0, 13}, {1, 14}, {4, 17}, {5, 18}, {6, 19}, {7, 20}, {8, 21}, {10, 25}, {11, 31}, {13, 38}, {15, 39},
              {16, 40}, {17, 41}, {19, 42}, {23, 44}});
        // clang-format on
        one("mnuFiles", 12);
        rows("mnuHelp", P::Caption, {{0, 96}, {1, 97}, {2, 98}, {3, 99}, {4, 100}});
        one("mnuHelps", 95);
        rows("mnuImport", P::Caption, {{0, 26}, {2, 27}, {3, 28}, {4, 29}, {5, 6211}});
        rows("mnuLabel", P::Caption, {{0, 90}, {1, 91}, {3, 92}, {4, 93}});
        one("mnulabels", 89);
        one("mnuLanguage", 3408);
        one("mnuMeets", 62);
        rows("mnuOption", P::Caption, {{0, 59}});
        one("mnuOptions", 45);
        one("mnuOtherOptions", 58);
        rows("mnuPerfRpt", P::Caption, {{0, 73}, {1, 6187}, {3, 75}, {8, 79}, {9, 80}});
        rows("mnuPurge", P::Caption, {{1, 22}, {2, 23}, {3, 24}});
        rows("mnuRecord", P::Caption, {{0, 65}, {1, 66}, {2, 67}});
        one("mnuRecords", 64);
        one("mnuRegistrationReport", 71);
        one("mnuRegPref", 52);
        rows("mnuReport", P::Caption, {{0, 69}, {1, 72}, {2, 81}, {4, 6271}, {5, 88}});
        one("mnuReports", 68);
        rows("mnuRpt", P::Caption,
             {{0, 76}, {1, 32}, {2, 77}, {3, 78}, {4, 16}, {5, 6216}, {6, 6217}, {7, 16}, {8, 74}, {9, 6218}, {10, 6219}});
        rows("mnuRptPref", P::Caption, {{0, 48}, {1, 49}, {2, 50}});
        rows("mnuStan", P::Caption, {{0, 6212}, {1, 6213}, {2, 6214}, {3, 6215}});
        one("mnuStandards", 63);
        one("mnuSystem", 46);
        one("mnuSystemPref", 47);
        one("mnuTeams", 61);
        one("vsBadgeText", 3);
        return t;
    }();
    ui::ApplyCaptions(this, table);
}

void frmMDI::ml_RuntimeSupport_LanguageChanged(int languageId)
{
    // The language must be switched first, since LoadFormStrings fetches the captions for
    // whichever language is current.
    SetCurrentLanguage(languageId, LanguageName(languageId));
    LoadFormStrings();
}

// --- Activation -------------------------------------------------------------------------------

void frmMDI::changeEvent(QEvent* event)
{
    ui::FormBase<QMainWindow>::changeEvent(event);
    // The work runs after the event, so that dialogs it shows do not nest inside it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QMetaObject::invokeMethod(this, &frmMDI::MDIForm_Activate, Qt::QueuedConnection);
}

void frmMDI::showEvent(QShowEvent* event)
{
    ui::FormBase<QMainWindow>::showEvent(event);
    // The start of work waits for the first activation, and without a window manager nothing
    // activates a new window: the window asks for it itself when it is first shown.
    if (firstActivation_)
        activateWindow();
}

// Runs on every activation, not just the first, because changeEvent queues it each time the window
// becomes active.
void frmMDI::MDIForm_Activate()
{
    // A call may still be waiting in the queue when the shut-down begins; it must not start work
    // again.
    if (ending_)
        return;
    // Asked on each activation, so it has to succeed again for the instance that already holds the
    // lock. On refusal ending_ is set, which makes closeEvent accept without shutDown: this
    // instance neither saves the last database nor releases a lock it does not hold.
    if (!TakeInstanceLock()) {
        ui::MsgBox(QStringLiteral("KSRN 4 is already running."), ui::vbOKOnly);
        ending_ = true;
        hide();
        QCoreApplication::exit(0);
        return;
    }
    if (firstActivation_) {
        // The rest of the start of work is given up without a message; the program goes on.
        if (!IgnoreFailure([this] { firstActivation(); }))
            return;
    }
    EnableFileMenu(!gDbPath.isEmpty());
}

void frmMDI::firstActivation()
{
    gComputerName = GetComputerName();
    // Cleared before any dialog opens. When the setup dialog closes, the window is activated
    // again, and with the flag still set the whole start of work would run a second time.
    firstActivation_ = false;
    ShowSetupDialog(false);
    UpdateBadge();
    // Switches on all available main menus; EnableMainMenus further down then gets the open state
    // of the database and has the last word.
    ActivateMainMenu(true);
    if (gDbOpen) {
        LoadSessionGlobals();
        CheckBackupReminder();
    } else {
        SetMainCaption(Text(2058));
        gDataDir = DataFolderPath();
    }
    if (QAction* a = mnufile(15))
        a->setText(gNetLoginDisabled ? Text(2139) : Text(2138));
    // Reports need a printer for their page layout, but previews, PDF files and the rest of the
    // program work without one: the person is told, and the program goes on.
    if (hasPrinter && !hasPrinter())
        ui::MsgBox(Text(2059) + Text(2060) + Text(2061), ui::vbOKOnly);
    EnableMainMenus(gDbOpen);
    // The network steps come last. The first failure ends this method, so by now the menus and the
    // caption are already in order.
    if (IsInternetConnected()) {
        // The flag is set when the check reports true; after that the test on the left keeps
        // CheckUpdateReminder from being called again.
        if (!updateChecked_ && CheckUpdateReminder())
            updateChecked_ = true;
        if (gDbOpen)
            SendUsagePost();
    }
}

// --- Menus, picture, badge, size --------------------------------------------------------------

void frmMDI::ActivateMainMenu(bool enabled)
{
    // Passing true does not switch on an action that actionAvailable refuses; passing false
    // switches off all those listed.
    for (QAction* a :
         {mnuFiles, mnuOptions, mnuAthlete, mnuTeams, mnuMeets, mnuStandards, mnuRecords, mnuReports, mnulabels, mnuHelps})
        if (a)
            a->setEnabled(enabled && actionAvailable(a));
    for (int i = 0; i < 8; ++i)
        if (QAction* a = cmdRpt(i))
            a->setEnabled(enabled && actionAvailable(a));
}

void frmMDI::ShowPicture()
{
    const QString path = sys::ProgramFile(QStringLiteral("KSRN4-2.jpg"));
    if (QFile::exists(path))
        ImgKSII->LoadPicture(path); // a picture that cannot be read leaves the present one
}

void frmMDI::placeBadge()
{
    // Heights are reckoned in twips. At 15 twips to the pixel, a window 720 pixels high gives
    // 10800, less 3500 is 7300, so the badge's top lies near pixel 486. Below 3500 twips the
    // result would be negative, and qMax holds the badge at the top edge.
    const int h = ui::PixelsToTwipsY(height());
    SSBadgeMain->setGeometry(int(ImgKSII->width() * 0.02), qMax(0, ui::TwipsToPixelsY(h - 3500)), ui::TwipsToPixelsX(3740),
                             ui::TwipsToPixelsY(1815));
    vsBadgeMain->setFixedWidth(qMax(0, SSBadgeMain->width() - ui::TwipsToPixelsX(120)));
    SSBadgeMain->raise();
}

void frmMDI::scheduleBadgeUpdate()
{
    // Callers change the caption just before the state the badge shows (open, mode, user): the
    // badge is written once that work has returned to the event loop, which paints it anyway.
    if (badgeUpdatePending_)
        return;
    // Further requests before the queued call runs return early, so a burst of changes leads to
    // one write.
    badgeUpdatePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the update, so that a request arriving while UpdateBadge runs queues
            // a new write instead of being lost.
            badgeUpdatePending_ = false;
            UpdateBadge();
        },
        Qt::QueuedConnection);
}

void frmMDI::UpdateBadge()
{
    // Each update also puts the badge back in its place and on top of its neighbours.
    placeBadge();
    QString user;
    // With a database open, the second line is a lead-in chosen by gSingleUser followed by the
    // user's name; without one it is a fixed text and gUserName is not used.
    if (gDbOpen)
        user = (gSingleUser ? Text(2055) : Text(2054)) + gUserName;
    else
        user = Text(2056);
    vsBadgeText->setText(Text(2051) + QString::fromLatin1(kCurrentDbVersion) + QStringLiteral(" -\n") + user);
    SSBadgeMain->update();
    vsBadgeText->update();
}

void frmMDI::resizeEvent(QResizeEvent* event)
{
    ui::FormBase<QMainWindow>::resizeEvent(event);
    MDIForm_Resize();
}

void frmMDI::MDIForm_Resize()
{
    const int h = ui::PixelsToTwipsY(height());
    // Caps the picture's height. At 15 twips to the pixel, a 720-pixel window gives 10800 - 720 =
    // 10080 twips, or 672 pixels; at 3000 twips or less the full height is allowed.
    PicKSII->setMaximumHeight(ui::TwipsToPixelsY(h > 3000 ? h - 720 : h));
    // Before the window is shown the layout has not given the picture a real height, so the cap
    // just set stands in for it.
    const int picHeight = PicKSII->isVisible() ? PicKSII->height() : PicKSII->maximumHeight();
    // For a low picture, up to 4000 twips, the image keeps the height it had. Above that it ends
    // 500 twips short of the picture's bottom: 672 pixels become about 639.
    int imageHeight = ImgKSII->height();
    if (ui::PixelsToTwipsY(picHeight) > 4000)
        imageHeight = picHeight - ui::TwipsToPixelsY(500);
    ImgKSII->setGeometry(0, 0, width(), imageHeight);
    // Brings a window back when its top edge lies above the screen. The state test matters because
    // a maximised window can have a slightly negative position in the normal course of things.
    if (windowState() == Qt::WindowNoState && y() < 0)
        move(ui::TwipsToPixelsX(100), ui::TwipsToPixelsY(100));
    // Comes after the image has its new size, because the badge's left edge is 2 percent of the
    // image's width.
    placeBadge();
}

// --- Closing ------------------------------------------------------------------------------------

void frmMDI::closeEvent(QCloseEvent* event)
{
    // Once the end has begun, further close requests pass without a question and without a second
    // shutDown.
    if (ending_) {
        event->accept();
        return;
    }
    // A spontaneous event comes from the window system, such as the title bar's close button, and
    // leads to the question. A close() called by the program's own code goes ahead without it.
    if (MDIForm_QueryUnload(event->spontaneous() ? vbFormControlMenu : vbFormCode)) {
        event->ignore();
        return;
    }
    event->accept();
}

// Returns true to keep the window open, which happens when the person answers No. Otherwise the
// shut-down has already run by the time it returns false.
bool frmMDI::MDIForm_QueryUnload(int unloadMode)
{
    if (ending_)
        return false;
    if (unloadMode == vbFormControlMenu) {
        const QString question = Text(2080) + gProgramTitle + QStringLiteral("?");
        if (ui::MsgBox(question, ui::vbYesNo, gProgramTitle) == ui::vbNo)
            return true;
    }
    shutDown();
    return false;
}

void frmMDI::shutDown()
{
    // Set before anything else, because the closing windows and the message box below can bring
    // activations or another close, and both check this flag.
    ending_ = true;
    Tolerant([] { SaveLastDatabase(); });
    for (int slot = 0; slot < kFormSlots; ++slot) {
        // Windows that lower floors open (entries, results) set no flag: the open-form list knows them.
        if (slot == slotAthleteResults || slot == slotUnused)
            continue;
        // Each slot is its own step, so a window that fails while closing does not keep the
        // windows of later slots open. They are told to close before CloseGlobalRecordsets takes
        // away the shared recordsets.
        Tolerant([slot] {
            for (QWidget* w : ui::OpenForms::instance().named(QString::fromLatin1(kSlotForms[slot])))
                w->close();
        });
    }
    Tolerant([] { CloseGlobalRecordsets(); });
    Tolerant([] { EmptyPersonalReportTables(); });
    Tolerant([] { CloseReportsDB(); });
    Tolerant([] { LogOffUser(); });
    // Our report runtime keeps no print engine open, so there is nothing to close for it.
    if (gDemoOpen) {
        // Comes after the closing steps, since Windows refuses to delete a file that is still
        // open. QFile::remove reports failure by its return value, which is not looked at, so the
        // message appears either way.
        Tolerant([] { QFile::remove(DemoDatabasePath()); });
        ui::MsgBox(QStringLiteral("Changes to the Kestrun Demo Database have not been saved."), ui::vbOKOnly);
    }
    // Released after the closing work, so that a newly started instance does not get the lock
    // while this one is still clearing up.
    ReleaseInstanceLock();
    // This asks the event loop to end and then returns, so closeEvent still gets to accept its
    // event.
    QCoreApplication::exit(0);
}

} // namespace ks
