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
#include "reports/ReportDatabase.h"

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

QPointer<frmMDI> gMDI;
std::function<void()> SeamResetReportSortFields;

namespace {

// The menu items the tool bar buttons 0 to 7 start.
const std::array<const char*, 8> kToolTargets = {"mnuExport(2)", "mnuImport(0)", "mnuPerfRpt(1)", "mnuPerfRpt(0)",
                                                 "mnuRpt(1)",    "mnuRpt(2)",    "mnuRpt(8)",     "mnufile(4)"};

// The window of each gFormOpen slot; the shut-down unloads those open (slot 9 and 15 are left alone).
const std::array<const char*, kFormSlots> kSlotForms = {
    "frmAthlete", "frmCodes", "frmEntry", "frmEntEv", "frmEntNa",   "frmEvent",       "frmGRAPH", "frmMeets", "frmRec",
    "",           "frmResEv", "frmResNa", "frmStan",  "frmTeam",    "frmTeamResults", "",         "frmCoaches"};

QString Text(int id)
{
    return GetLocalText(id);
}

// Runs STEP and swallows any failure: the shut-down always goes on to its next step.
void Tolerant(const std::function<void()>& step)
{
    RunHandledStep(step, GoOnSilently());
}

} // namespace

frmMDI::frmMDI(QWidget* parent) : ui::FormBase<QMainWindow>(parent)
{
    hasPrinter = [] { return report::HasPrinter(); };
    setWindowTitle(gProgramTitle);
    buildBackground();
    buildToolBar();
    buildMenus();
    resize(1024, 720);

    // The language decides whether the design captions stand (LoadFormStrings runs otherwise).
    ui::SetEnglishDesignCaptions(gEnglishUI);
    formLoad(QStringLiteral("frmMDI"), false, ui::FormKeys{false, false, true});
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
    linkWindow();
    gMDI = this;
}

frmMDI::~frmMDI()
{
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

    ImgKSII = new ui::PictureBox(PicKSII, QStringLiteral("ImgKSII"), ui::PictureBox::Scale::Stretch);

    SSBadgeMain = new ui::Panel3D(PicKSII, QStringLiteral("SSBadgeMain"));
    // The badge keeps the ordinary window colours over the dark background.
    QPalette badge = SSBadgeMain->palette();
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

void frmMDI::buildMenus()
{
    using Array = ui::ControlArray<QAction>;
    // An item of MENU; a caption "-" makes a separator, a line without text.
    auto item = [this](QMenu* menu, Array* array, const char* name, int index, const char* caption,
                       const QKeySequence& key, std::function<void()> slot) {
        const bool separator = qstrcmp(caption, "-") == 0;
        auto* a = new QAction(separator ? QString() : QString::fromUtf8(caption), this);
        a->setObjectName(ui::ArrayName(QString::fromLatin1(name), array ? index : -1));
        a->setSeparator(separator);
        if (!key.isEmpty())
            a->setShortcut(key);
        if (array)
            array->add(index, a);
        if (slot)
            connect(a, &QAction::triggered, this, std::move(slot));
        if (menu)
            menu->addAction(a);
        else
            menuBar()->addAction(a);
        return a;
    };
    auto sub = [this](QMenu* parentMenu, Array* array, const char* name, int index, const char* caption) {
        auto* m = new QMenu(QString::fromUtf8(caption), this);
        QAction* a = m->menuAction();
        a->setObjectName(ui::ArrayName(QString::fromLatin1(name), array ? index : -1));
        if (array)
            array->add(index, a);
        if (parentMenu)
            parentMenu->addMenu(m);
        else
            menuBar()->addMenu(m);
        return m;
    };
    const QKeySequence none;

    // File
    QMenu* file = sub(nullptr, nullptr, "mnuFiles", -1, "&File");
    mnuFiles = file->menuAction();
    auto fileItem = [&](int i, const char* caption, const QKeySequence& key = QKeySequence()) {
        return item(file, &mnufile, "mnufile", i, caption, key, [this, i] { mnufile_Click(i); });
    };
    fileItem(0, "&Open / New", QKeySequence(Qt::CTRL | Qt::Key_O));
    fileItem(1, "Open &Demo Database");
    fileItem(3, "-");
    fileItem(4, "&Backup", QKeySequence(Qt::CTRL | Qt::Key_B));
    fileItem(5, "&Restore", QKeySequence(Qt::CTRL | Qt::Key_R));
    fileItem(6, "&Unzip File");
    fileItem(7, "Repair/&Compact Database");
    QMenu* purge = sub(file, &mnufile, "mnufile", 8, "&Purge");
    item(purge, &mnuPurge, "mnuPurge", 1, "Purge &Athletes/Results", none, [this] { mnuPurge_Click(1); });
    item(purge, &mnuPurge, "mnuPurge", 2, "Purge &Meets", none, [this] { mnuPurge_Click(2); });
    item(purge, &mnuPurge, "mnuPurge", 3, "&Delete Current Database", none, [this] { mnuPurge_Click(3); });
    fileItem(9, "-");
    QMenu* imports = sub(file, &mnufile, "mnufile", 10, "&Import");
    const std::array<std::pair<int, const char*>, 5> importItems = {
        {{0, "Meet &Results"}, {2, "&Athlete Rosters"}, {3, "Meet &Events"}, {4, "Meet En&tries"},
         {5, "Athlete Roster from &Swimming"}}};
    for (const auto& [i, caption] : importItems)
        item(imports, &mnuImport, "mnuImport", i, caption, none, [this, i = i] { mnuImport_Click(i); });
    QMenu* exports = sub(file, &mnufile, "mnufile", 11, "&Export");
    const std::array<std::pair<int, const char*>, 6> exportItems = {
        {{2, "Meet &Entries"}, {3, "&Meet Results"}, {4, "&Best Marks"}, {6, "&Athletes/Teams"},
         {7, "Athlete Fields in CSV format"}, {8, "Athlete &Email"}}};
    for (const auto& [i, caption] : exportItems)
        item(exports, &mnuExport, "mnuExport", i, caption, none, [this, i = i] { mnuExport_Click(i); });
    fileItem(12, "-");
    fileItem(13, "Install &Update");
    fileItem(14, "-");
    fileItem(15, "&Disable Network Login");
    fileItem(16, "Open in &MultiUser Mode");
    fileItem(17, "&Network Administration");
    fileItem(18, "-");
    fileItem(19, "&Journal");
    fileItem(20, "-");
    fileItem(23, "E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q));
    fileItem(24, "-")->setVisible(false);
    for (int i = 0; i < kRecentRows; ++i)
        item(file, &mnuLastFile, "mnuLastFile", i, "", none, [this, i] { mnuLastFile_Click(i); })->setVisible(false);

    // Set-up
    QMenu* setup = sub(nullptr, nullptr, "mnuOptions", -1, "Set-&up");
    mnuOptions = setup->menuAction();
    QMenu* prefs = sub(setup, nullptr, "mnuSystem", -1, "&Preferences");
    mnuSystem = prefs->menuAction();
    mnuSystemPref = item(prefs, nullptr, "mnuSystemPref", -1, "&System Preferences", none, [this] { mnuSystemPref_Click(); });
    item(prefs, &mnuRptPref, "mnuRptPref", 0, "Report &System Preferences", none, [this] { mnuRptPref_Click(0); });
    item(prefs, &mnuRptPref, "mnuRptPref", 1, "Custom &Event Preferences", none, [this] { mnuRptPref_Click(1); });
    item(prefs, &mnuRptPref, "mnuRptPref", 2, "&Age Groups for Reports", none, [this] { mnuRptPref_Click(2); });
    item(prefs, &mnuDirectory, "mnuDirectory", 3, "&Directory Preferences", none, [this] { mnuDirectory_Click(3); });
    mnuRegPref = item(prefs, nullptr, "mnuRegPref", -1, "Re&gistration Type Preferences", none, [this] { mnuRegPref_Click(); });
    mnuLanguage = item(prefs, nullptr, "mnuLanguage", -1, "&Language Preference", none, [this] { mnuLanguage_Click(); });
    mnuCustomLayout = item(setup, nullptr, "mnuCustomLayout", -1, "&Custom Layouts for Athlete Reports", none,
                           [this] { mnuCustomLayout_Click(); });
    mnuDivisions = item(setup, nullptr, "mnuDivisions", -1, "Age &Divisions ", none, [this] { mnuDivisions_Click(); });
    mnuFavorites = item(setup, nullptr, "mnuFavorites", -1, "&Favorite Filters", none, [this] { mnuFavorites_Click(); });
    mnuCodes = item(setup, nullptr, "mnuCodes", -1, "&Groups/ Sub Groups / Codes", none, [this] { mnuCodes_Click(); });
    mnuCustomFields = item(setup, nullptr, "mnuCustomFields", -1, "Athlete C&ustom Fields", none,
                           [this] { mnuCustomFields_Click(); });
    QMenu* other = sub(setup, nullptr, "mnuOtherOptions", -1, "&Options");
    mnuOtherOptions = other->menuAction();
    item(other, &mnuOption, "mnuOption", 0, "&Import Background Picture", none, [this] { mnuOption_Click(0); });

    // Athletes, Teams, Meets: the titles are the commands.
    mnuAthlete = item(nullptr, nullptr, "mnuAthlete", -1, "&Athletes", none, [this] { mnuAthlete_Click(); });
    mnuTeams = item(nullptr, nullptr, "mnuTeams", -1, "&Teams", none, [this] { mnuTeams_Click(); });
    mnuMeets = item(nullptr, nullptr, "mnuMeets", -1, "&Meets", none, [this] { mnuMeets_Click(); });

    QMenu* standards = sub(nullptr, nullptr, "mnuStandards", -1, "&Standards");
    mnuStandards = standards->menuAction();
    const std::array<const char*, 4> stanItems = {"&Add/Edit Standards", "&Import Standards", "&Export Standards",
                                                  "&Select Multiple Standards"};
    for (int i = 0; i < int(stanItems.size()); ++i)
        item(standards, &mnuStan, "mnuStan", i, stanItems[i], none, [this, i] { mnuStan_Click(i); });

    QMenu* records = sub(nullptr, nullptr, "mnuRecords", -1, "&Records");
    mnuRecords = records->menuAction();
    const std::array<const char*, 3> recItems = {"&Add/Edit Records", "&Import Records", "&Export Records"};
    for (int i = 0; i < int(recItems.size()); ++i)
        item(records, &mnuRecord, "mnuRecord", i, recItems[i], none, [this, i] { mnuRecord_Click(i); });

    // Reports
    QMenu* reports = sub(nullptr, nullptr, "mnuReports", -1, "Rep&orts");
    mnuReports = reports->menuAction();
    QMenu* admin = sub(reports, &mnuReport, "mnuReport", 0, "&Administrative");
    const std::array<std::pair<int, const char*>, 6> adminItems = {
        {{0, "&Athletes"}, {1, "&Teams"}, {2, "&Meets"}, {4, "&Standards"}, {5, "&Records"}, {6, "&Codes"}}};
    for (const auto& [i, caption] : adminItems)
        item(admin, &mnuAdminRpt, "mnuAdminRpt", i, caption, none, [this, i = i] { mnuAdminRpt_Click(i); });
    mnuRegistrationReport = item(admin, nullptr, "mnuRegistrationReport", -1, "Re&gistration", none,
                                 [this] { mnuRegistrationReport_Click(); });
    QMenu* perf = sub(reports, &mnuReport, "mnuReport", 1, "&Performance");
    const std::array<std::pair<int, const char*>, 5> perfItems = {
        {{0, "&Top Marks"}, {1, "Top Marks &Spreadsheet"}, {3, "M&ulti-Event Results"}, {8, "&High Point"},
         {9, "&Record Match"}}};
    for (const auto& [i, caption] : perfItems)
        item(perf, &mnuPerfRpt, "mnuPerfRpt", i, caption, none, [this, i = i] { mnuPerfRpt_Click(i); });
    QMenu* meet = sub(reports, &mnuReport, "mnuReport", 2, "&Meet Reports");
    const std::array<std::pair<int, const char*>, 11> meetItems = {
        {{0, "&Meet Eligibility"}, {1, "Meet &Entries"}, {2, "Meet E&ntries Spreadsheet"}, {3, "Meet Entry &Fees"},
         {4, "-"}, {5, "&Score Sheets"}, {6, "&Generic Entry"}, {7, "-"}, {8, "Meet Res&ults"}, {9, "&Win/Loss "},
         {10, "Number of Meets &Attended"}}};
    for (const auto& [i, caption] : meetItems)
        item(meet, &mnuRpt, "mnuRpt", i, caption, none, [this, i = i] { mnuRpt_Click(i); });
    item(reports, &mnuReport, "mnuReport", 4, "Export/Import Files Report (TCL)", none, [this] { mnuReport_Click(4); });
    item(reports, &mnuReport, "mnuReport", 5, "&Memorized Reports", none, [this] { mnuReport_Click(5); });

    // Labels
    QMenu* labels = sub(nullptr, nullptr, "mnulabels", -1, "&Labels");
    mnulabels = labels->menuAction();
    const std::array<std::pair<int, const char*>, 4> labelItems = {
        {{0, "&Award"}, {1, "Tag/&Competitor"}, {3, "Athlete &Mailing"}, {4, "&Team Mailing"}}};
    for (const auto& [i, caption] : labelItems)
        item(labels, &mnuLabel, "mnuLabel", i, caption, none, [this, i = i] { mnuLabel_Click(i); });

    mnuCheckForUpdates = item(nullptr, nullptr, "mnuCheckForUpdates", -1, "&Check for Updates", none,
                              [this] { mnuCheckForUpdates_Click(); });

    // Help
    QMenu* help = sub(nullptr, nullptr, "mnuHelps", -1, "&Help");
    mnuHelps = help->menuAction();
    mnuOnlineHelpCenter = item(help, nullptr, "mnuOnlineHelpCenter", -1, "Online Help Center", none,
                               [this] { mnuOnlineHelpCenter_Click(); });
    const std::array<const char*, 5> helpItems = {"&Contents", "&Release Notes", "&About", "&Tech Support",
                                                  "&License Agreement"};
    for (int i = 0; i < int(helpItems.size()); ++i)
        item(help, &mnuHelp, "mnuHelp", i, helpItems[i], i == 0 ? QKeySequence(Qt::Key_F1) : none,
             [this, i] { mnuHelp_Click(i); });

    // Commands whose form is not in the program yet stay disabled; so do menus with nothing to choose.
    for (QAction* a : findChildren<QAction*>())
        if (!a->isSeparator())
            a->setEnabled(actionAvailable(a));
}

bool frmMDI::actionAvailable(QAction* action) const
{
    if (!action)
        return false;
    if (QMenu* m = action->menu()) {
        for (QAction* child : m->actions())
            if (!child->isSeparator() && actionAvailable(child))
                return true;
        return false;
    }
    const QString name = action->objectName();
    if (FindOpener(name) || name.startsWith(QLatin1String("cmdRpt(")))
        return CommandAvailable(name);
    return true; // the recent databases

}

bool frmMDI::CommandAvailable(const QString& control) const
{
    for (int i = 0; i < int(kToolTargets.size()); ++i)
        if (control == ui::ArrayName(QStringLiteral("cmdRpt"), i))
            return OpenerAvailable(QString::fromLatin1(kToolTargets[i]));
    return OpenerAvailable(control);
}

void frmMDI::linkWindow()
{
    auto ifAvailable = [this](QAction* a) { return actionAvailable(a) ? QPointer<QAction>(a) : QPointer<QAction>(); };
    MainWindowLink link;
    const std::array<QAction*, 8> menus = {mnuOptions, mnuAthlete, mnuTeams, mnuMeets,
                                           mnuStandards, mnuRecords, mnuReports, mnulabels};
    for (int i = 0; i < 8; ++i)
        link.mainMenus[i] = ifAvailable(menus[i]);
    for (int i = 0; i < 8; ++i)
        link.cmdRpt[i] = ifAvailable(cmdRpt(i));
    for (int i = 0; i < int(link.mnufile.size()); ++i)
        if (QAction* a = mnufile(i))
            link.mnufile[i] = a->isSeparator() ? QPointer<QAction>(a) : ifAvailable(a);
    for (int i = 0; i < kRecentRows; ++i)
        link.mnuLastFile[i] = mnuLastFile(i);
    link.showPicture = [this] { ShowPicture(); };
    link.updateBadge = [this] { UpdateBadge(); };
    link.checkForUpdates = [this] { mnuCheckForUpdates_Click(); };
    gMainWindow = link;
    gShell.window = this;
    gShell.setCaption = [this](const QString& caption) { setWindowTitle(caption); };
    gShell.updateBadge = [this] { scheduleBadgeUpdate(); };
    gShell.showReportPreview = ShowReportPreview;
    LinkShellToMenus();
    gShell.showProgress = [this](const QString& text, int percent) {
        const bool shown = !text.isEmpty() || percent >= 0;
        SSPProgress->setCaption(text);
        SSPProgress->setFloodPercent(percent >= 0 ? qMin(percent, 100) : -1);
        SSPProgress->setVisible(shown);
        if (shown) {
            SSPProgress->setGeometry(SSBadgeMain->x(), qMax(0, SSBadgeMain->y() - ui::TwipsToPixelsY(600)),
                                     ui::TwipsToPixelsX(4800), ui::TwipsToPixelsY(450));
            SSPProgress->raise();
            SSPProgress->repaint();
        }
    };
}

// --- Texts ------------------------------------------------------------------------------------

void frmMDI::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    static const std::vector<ui::CaptionItem> table = [] {
        std::vector<ui::CaptionItem> t;
        auto rows = [&t](const char* control, P property, std::initializer_list<std::pair<int, int>> items) {
            for (const auto& [index, id] : items)
                t.push_back({QString::fromLatin1(control), index, property, id});
        };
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
             {{0, 13}, {1, 14}, {4, 17}, {5, 18}, {6, 19}, {7, 20}, {8, 21}, {10, 25}, {11, 31}, {13, 38}, {15, 39},
              {16, 40}, {17, 41}, {19, 42}, {23, 44}});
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

void frmMDI::MDIForm_Activate()
{
    if (ending_)
        return;
    if (!TakeInstanceLock()) {
        ui::MsgBox(QStringLiteral("KSRN 4 is already running."), ui::vbOKOnly);
        ending_ = true;
        hide();
        QCoreApplication::exit(0);
        return;
    }
    if (firstActivation_) {
        try {
            firstActivation();
        } catch (...) {
            // The rest of the start of work is given up without a message; the program goes on.
            return;
        }
    }
    EnableFileMenu(!gDbPath.isEmpty());
}

void frmMDI::firstActivation()
{
    gComputerName = GetComputerName();
    firstActivation_ = false;
    ShowSetupDialog(false);
    UpdateBadge();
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
    if (IsInternetConnected()) {
        if (!updateChecked_ && CheckUpdateReminder())
            updateChecked_ = true;
        if (gDbOpen)
            SendUsagePost();
    }
}

// --- Menus, picture, badge, size --------------------------------------------------------------

void frmMDI::ActivateMainMenu(bool enabled)
{
    for (QAction* a : {mnuFiles, mnuOptions, mnuAthlete, mnuTeams, mnuMeets, mnuStandards, mnuRecords, mnuReports,
                       mnulabels, mnuHelps})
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
    const int h = ui::PixelsToTwipsY(height());
    SSBadgeMain->setGeometry(int(ImgKSII->width() * 0.02), qMax(0, ui::TwipsToPixelsY(h - 3500)),
                             ui::TwipsToPixelsX(3740), ui::TwipsToPixelsY(1815));
    vsBadgeMain->setFixedWidth(qMax(0, SSBadgeMain->width() - ui::TwipsToPixelsX(120)));
    SSBadgeMain->raise();
}

void frmMDI::scheduleBadgeUpdate()
{
    // Callers change the caption just before the state the badge shows (open, mode, user): the
    // badge is written once that work has returned to the event loop, which paints it anyway.
    if (badgeUpdatePending_)
        return;
    badgeUpdatePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            badgeUpdatePending_ = false;
            UpdateBadge();
        },
        Qt::QueuedConnection);
}

void frmMDI::UpdateBadge()
{
    placeBadge();
    QString user;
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
    PicKSII->setMaximumHeight(ui::TwipsToPixelsY(h > 3000 ? h - 720 : h));
    const int picHeight = PicKSII->isVisible() ? PicKSII->height() : PicKSII->maximumHeight();
    int imageHeight = ImgKSII->height();
    if (ui::PixelsToTwipsY(picHeight) > 4000)
        imageHeight = picHeight - ui::TwipsToPixelsY(500);
    ImgKSII->setGeometry(0, 0, width(), imageHeight);
    if (windowState() == Qt::WindowNoState && y() < 0)
        move(ui::TwipsToPixelsX(100), ui::TwipsToPixelsY(100));
    placeBadge();
}

// --- The command mechanics ----------------------------------------------------------------------

bool frmMDI::refused(const Opener& opener) const
{
    if (opener.refusesReportOnly && gUserLevel == 3) {
        ui::MsgBox(gMsgReportOnly, ui::vbOKOnly);
        return true;
    }
    if (opener.singleUserTail != 0 && !gSingleUser) {
        ui::MsgBox(gMsgAdminSingleUser + Text(opener.singleUserTail), ui::vbOKOnly);
        return true;
    }
    if ((opener.prepare & prepNeedsTeam) && gTeamCount == 0) {
        ui::MsgBox(Text(2087), ui::vbOKOnly);
        return true;
    }
    return false;
}

void frmMDI::prepare(const Opener& opener)
{
    if (opener.prepare & prepProgramFolder)
        QDir::setCurrent(sys::ProgramFolder());
    // A data folder on this computer becomes the current one; a network path leaves it alone.
    if ((opener.prepare & prepDataFolder) && gDataDir.startsWith(QLatin1Char('/'))
        && !gDataDir.startsWith(QLatin1String("//")) && QDir(gDataDir).exists())
        QDir::setCurrent(gDataDir);
    if (opener.prepare & prepNoCurrentMeet)
        gCurrentMeet = 0;
    if ((opener.prepare & prepCloseRecords) && gFormOpen[slotRec])
        for (QWidget* w : ui::OpenForms::instance().named(QStringLiteral("frmRec")))
            w->close();
}

bool frmMDI::Dispatch(const QString& control, const QVariantMap& members)
{
    const Opener* opener = FindOpener(control);
    if (!opener || ending_ || refused(*opener) || !OpenerAvailable(control))
        return false;
    prepare(*opener);
    switch (opener->opens) {
    case Opens::Command: opener->run(*this); break;
    case Opens::Browser: openBrowserOf(*opener); break;
    case Opens::Dialog: openDialogOf(*opener, members, true); break;
    }
    return true;
}

void frmMDI::openBrowserOf(const Opener& opener)
{
    // A browser that is open already only comes forward.
    if (QWidget* open = openBrowser(opener.form)) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(open->parentWidget()))
            mdiArea->setActiveSubWindow(frame);
        open->raise();
        return;
    }
    PicKSII->setVisible(false);
    pnlShortCut->setVisible(false);
    std::unique_ptr<QWidget> form = opener.create(this);
    QWidget* browser = form.release(); // the MDI area owns it from here on
    QMdiSubWindow* frame = mdiArea->addSubWindow(browser);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    browsers_.append({opener.form, browser});
    browser->show();
}

QWidget* frmMDI::openBrowser(const QString& form) const
{
    for (const auto& [name, w] : browsers_)
        if (w && name == form)
            return w;
    return nullptr;
}

void frmMDI::openDialogOf(const Opener& opener, const QVariantMap& members, bool runAfter)
{
    std::unique_ptr<QWidget> form = opener.create(this);
    QVariantMap all = opener.members;
    for (auto it = members.begin(); it != members.end(); ++it)
        all.insert(it.key(), it.value());
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (form->metaObject()->indexOfProperty(it.key().toLatin1().constData()) < 0)
            qWarning("%s has no member %s", qPrintable(opener.form), qPrintable(it.key()));
        form->setProperty(it.key().toLatin1().constData(), it.value());
    }
    if (auto* dialog = qobject_cast<QDialog*>(form.get()))
        ui::ShowModal(*dialog);
    if (runAfter && opener.after)
        opener.after(*this, *form);
}

bool frmMDI::OpenRow(const QString& control, const QVariantMap& members, bool runAfter)
{
    const Opener* opener = FindOpener(control);
    if (!opener || !OpenerAvailable(control) || opener->opens != Opens::Dialog)
        return false;
    openDialogOf(*opener, members, runAfter);
    return true;
}

// --- Menu handlers ----------------------------------------------------------------------------

void frmMDI::cmdRpt_Click(int index)
{
    if (index >= 0 && index < int(kToolTargets.size()))
        Dispatch(QString::fromLatin1(kToolTargets[index]));
    else
        Dispatch(ui::ArrayName(QStringLiteral("cmdRpt"), index));
    if (Text1 && !ending_)
        Text1->setFocus();
}

void frmMDI::mnufile_Click(int index) { Dispatch(ui::ArrayName(QStringLiteral("mnufile"), index)); }
void frmMDI::mnuPurge_Click(int index) { Dispatch(ui::ArrayName(QStringLiteral("mnuPurge"), index)); }
void frmMDI::mnuImport_Click(int index) { Dispatch(ui::ArrayName(QStringLiteral("mnuImport"), index)); }
void frmMDI::mnuExport_Click(int index) { Dispatch(ui::ArrayName(QStringLiteral("mnuExport"), index)); }
void frmMDI::mnuSystemPref_Click() { Dispatch(QStringLiteral("mnuSystemPref")); }
void frmMDI::mnuRptPref_Click(int index) { Dispatch(ui::ArrayName(QStringLiteral("mnuRptPref"), index)); }
void frmMDI::mnuDirectory_Click(int index) { Dispatch(ui::ArrayName(QStringLiteral("mnuDirectory"), index)); }
void frmMDI::mnuRegPref_Click() { Dispatch(QStringLiteral("mnuRegPref")); }
void frmMDI::mnuLanguage_Click() { Dispatch(QStringLiteral("mnuLanguage")); }
void frmMDI::mnuCustomLayout_Click() { Dispatch(QStringLiteral("mnuCustomLayout")); }
void frmMDI::mnuDivisions_Click() { Dispatch(QStringLiteral("mnuDivisions")); }
void frmMDI::mnuFavorites_Click() { Dispatch(QStringLiteral("mnuFavorites")); }
void frmMDI::mnuCodes_Click() { Dispatch(QStringLiteral("mnuCodes")); }
void frmMDI::mnuCustomFields_Click() { Dispatch(QStringLiteral("mnuCustomFields")); }
void frmMDI::mnuOption_Click(int index) { Dispatch(ui::ArrayName(QStringLiteral("mnuOption"), index)); }
void frmMDI::mnuAthlete_Click() { Dispatch(QStringLiteral("mnuAthlete")); }
void frmMDI::mnuTeams_Click() { Dispatch(QStringLiteral("mnuTeams")); }
void frmMDI::mnuMeets_Click() { Dispatch(QStringLiteral("mnuMeets")); }
void frmMDI::mnuStan_Click(int index) { Dispatch(ui::ArrayName(QStringLiteral("mnuStan"), index)); }
void frmMDI::mnuRecord_Click(int index) { Dispatch(ui::ArrayName(QStringLiteral("mnuRecord"), index)); }
void frmMDI::mnuReport_Click(int index) { Dispatch(ui::ArrayName(QStringLiteral("mnuReport"), index)); }
void frmMDI::mnuAdminRpt_Click(int index) { Dispatch(ui::ArrayName(QStringLiteral("mnuAdminRpt"), index)); }
void frmMDI::mnuRegistrationReport_Click() { Dispatch(QStringLiteral("mnuRegistrationReport")); }
void frmMDI::mnuPerfRpt_Click(int index) { Dispatch(ui::ArrayName(QStringLiteral("mnuPerfRpt"), index)); }
void frmMDI::mnuRpt_Click(int index) { Dispatch(ui::ArrayName(QStringLiteral("mnuRpt"), index)); }
void frmMDI::mnuLabel_Click(int index) { Dispatch(ui::ArrayName(QStringLiteral("mnuLabel"), index)); }
void frmMDI::mnuCheckForUpdates_Click() { Dispatch(QStringLiteral("mnuCheckForUpdates")); }
void frmMDI::mnuOnlineHelpCenter_Click() { Dispatch(QStringLiteral("mnuOnlineHelpCenter")); }
void frmMDI::mnuHelp_Click(int index) { Dispatch(ui::ArrayName(QStringLiteral("mnuHelp"), index)); }

void frmMDI::mnuLastFile_Click(int index)
{
    OpenRecentDatabase(index);
}

// --- The work of the File menu ----------------------------------------------------------------

void frmMDI::FileOpenNew()
{
    OpenNewDatabase(false);
    if (gDbPath.isEmpty())
        EnableFileMenu(false);
}

void frmMDI::FileOpenDemo()
{
    if (gDemoOpen) {
        ui::MsgBox(Text(2117), ui::vbOKOnly);
        return;
    }
    if (CopyDemo())
        gDemoOpen = true;
}

void frmMDI::FileAfterBackup()
{
    // The backup closed the database to archive it: open it again.
    const auto wait = ShowWait(Text(2118));
    ui::DoEvents();
    ui::DoEvents();
    if (OpenLocalDB(false))
        LoadSessionGlobals();
    else
        FileOpenNew(); // the user chooses a database, as after a failed repair, never the demo
}

void frmMDI::FileAfterRestore(int backupAnswer)
{
    gRestoredInPlace = backupAnswer == 99;
    OpenNewDatabase(true);
    EnableFileMenu(!gDbPath.isEmpty());
    gDemoOpen = false;
}

void frmMDI::FileRepair()
{
    if (gReportsShown) {
        ui::MsgBox(Text(2129) + QStringLiteral("\r\r") + Text(2130), ui::vbOKOnly);
        return;
    }
    const QString question = Text(2131) + QStringLiteral("\r") + Text(2132) + QStringLiteral("\r");
    if (ui::MsgBox(question, ui::vbYesNo, Text(2133)) != ui::vbYes)
        return;
    if (!RepairDB(false))
        FileOpenNew();
}

void frmMDI::FileInstallUpdate()
{
    const QString text =
        Text(2121) + Text(2122) + Text(2123) + QStringLiteral("\r\r")
        + QStringLiteral("Or use this Install Update menu to install a KSRN4-2Update.zip file that 1) has been ")
        + Text(2125) + QStringLiteral("\r\r") + Text(2126) + QStringLiteral("\r") + Text(2127)
        + QStringLiteral("with the install of a KSRN4-2Update.zip file that has been provided to you on a CD or Zip "
                         "disk or that you have downloaded.");
    switch (ui::MsgBox(text, ui::vbYesNoCancel)) {
    case ui::vbYes:
        mnuCheckForUpdates_Click();
        return;
    case ui::vbNo:
        // The restore of item 5, installing an update archive from a file.
        if (const Opener* restore = FindOpener(QStringLiteral("mnufile(5)")))
            prepare(*restore);
        OpenRow(QStringLiteral("mnufile(5)"), {{QStringLiteral("backup"), 13}}, true);
        return;
    default:
        return;
    }
}

void frmMDI::AfterUpdateDownload(QWidget& download)
{
    ui::DoEvents();
    if (!download.property("HasNewDownload").toBool())
        return;
    if (ui::MsgBox(Text(2088), ui::vbYesNo) != ui::vbYes) {
        ui::MsgBox(Text(2089), ui::vbOKOnly);
        return;
    }
    const QString archive = download.property("gDownloadFile").toString();
    OpenRow(QStringLiteral("mnufile(5)"),
            {{QStringLiteral("DownloadPath"), archive}, {QStringLiteral("backup"), 13}, {QStringLiteral("Silent"), true}},
            false);
}

void frmMDI::FileToggleNetworkLogin()
{
    if (gDbPath.isEmpty()) {
        ui::MsgBox(Text(2136), ui::vbOKOnly);
        return;
    }
    QAction* item = mnufile(15);
    if (gNetLoginDisabled) {
        gNetLoginDisabled = false;
        if (item)
            item->setText(Text(2138));
    } else {
        gNetLoginDisabled = true;
        if (item)
            item->setText(Text(2139));
        ui::MsgBox(Text(2140), ui::vbOKOnly);
    }
    try {
        gSysDb.Execute(QStringLiteral("UPDATE REMINDERS SET DISABLENETWORKLOGIN = ?"), 0,
                       db::Params{db::Variant(gNetLoginDisabled)});
    } catch (...) {
        gErrSource = QStringLiteral("frmMDI.mnufile_Click");
        HandleError(true);
    }
}

void frmMDI::FileToggleMode()
{
    if (gDbPath.isEmpty()) {
        ui::MsgBox(Text(2136), ui::vbOKOnly);
        return;
    }
    if (!gSingleUser && gUserLevel != 1) {
        ui::MsgBox(Text(2137), ui::vbOKOnly);
        return;
    }
    ToggleSingleUserMode();
    if (gDbPath.isEmpty()) {
        // The database did not open again in the other mode: nothing is open now.
        gDbOpen = false;
        EnableMainMenus(false);
        EnableFileMenu(false);
        SetMainCaption(Text(2058));
    }
    UpdateBadge();
}

void frmMDI::FileNetworkAdministration()
{
    if (gUserLevel == 1) {
        frmLogInAdminPassWords dialog(this);
        ui::ShowModal(dialog);
    } else {
        frmLogInPasswords dialog(this);
        ui::ShowModal(dialog);
    }
}

void frmMDI::FileExit()
{
    SaveLastDatabase();
    close();
}

void frmMDI::OpenOnlineHelpCenter()
{
    const QString site = sys::GetSetting(QString::fromLatin1(kSettingsAppName), QStringLiteral("Web"),
                                         QStringLiteral("HelpCenter"), QStringLiteral("https://support.example.com"));
    QUrl url(site + QStringLiteral("/corvaneswimming/Corvanec_searchresult?products=Kestrun_T_F__c&searchstring="));
    ui::ShellOpen(url); // a refusal of the desktop is not reported
}

void frmMDI::OpenOnlineLessons()
{
    const QString page = sys::GetSetting(QString::fromLatin1(kSettingsAppName), QStringLiteral("Web"),
                                         QStringLiteral("OnlineLessons"), QStringLiteral("https://support.example.com/lessons"));
    ui::ShellOpen(QUrl(page));
}

void frmMDI::ShowHelpFile(const QString& file)
{
    ui::host().showHelp(this, sys::ProgramFile(file), QString());
}

void frmMDI::LanguagePreference()
{
    {
        LanguageSelect dialog(this);
        dialog.ShowDialog(false);
    }
    ui::SetEnglishDesignCaptions(gEnglishUI);
    UpdateBadge();
}

// --- Closing ------------------------------------------------------------------------------------

void frmMDI::closeEvent(QCloseEvent* event)
{
    if (ending_) {
        event->accept();
        return;
    }
    if (MDIForm_QueryUnload(event->spontaneous() ? vbFormControlMenu : vbFormCode)) {
        event->ignore();
        return;
    }
    event->accept();
}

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
    ending_ = true;
    Tolerant([] { SaveLastDatabase(); });
    for (int slot = 0; slot < kFormSlots; ++slot) {
        // Windows that lower floors open (entries, results) set no flag: the open-form list knows them.
        if (slot == slotAthleteResults || slot == slotUnused)
            continue;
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
        Tolerant([] { QFile::remove(DemoDatabasePath()); });
        ui::MsgBox(QStringLiteral("Changes to the Kestrun Demo Database have not been saved."), ui::vbOKOnly);
    }
    ReleaseInstanceLock();
    QCoreApplication::exit(0);
}

} // namespace ks
