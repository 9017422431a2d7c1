// The main window's menu bar as a table of rows, what each menu control can start, and the
// menus' and tool bar's click handlers.
#include "app/frmMDI.h"

#include "app/MenuOpeners.h"
#include "app/DatabaseFileCommands.h"
#include "data/RecentDatabases.h"

#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace ks {

namespace {

// The menu items the tool bar buttons 0 to 7 start.
const std::array<const char*, 8> kToolTargets = {"mnuExport(2)", "mnuImport(0)", "mnuPerfRpt(1)", "mnuPerfRpt(0)",
                                                 "mnuRpt(1)",    "mnuRpt(2)",    "mnuRpt(8)",     "mnufile(4)"};

// The title of the menu that holds ACTION; none for a title of the bar itself.
QAction* MenuTitleOf(QAction* action)
{
    // An action knows every widget it was added to, and only a QMenu among them counts. A title on
    // the bar has just the menu bar there, so the cast fails and the result is null. That null
    // ends the upward walks in buildMenus and syncToolButtons.
    for (QObject* o : action->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o))
            return m->menuAction();
    return nullptr;
}

// The kind selects the branch in buildMenus: Menu makes a QMenu, Item a plain QAction, and Recent
// is expanded into several Item rows before anything is added.
enum MenuRowKind {
    Menu,   // a menu title or a sub-menu
    Item,   // an item; the caption "-" makes a separator, a line without text
    Recent, // the recent databases' rows, hidden until there are databases to show
};

// One row of the menu bar, in the order the bar shows them: the control NAME (INDEX in its array,
// -1 a single control) in the menu whose title is the control MENU (none: the bar itself).
struct MenuRow {
    MenuRowKind kind;
    // Matched against the object name of a title, so a title in an array is written with its
    // index, as "mnufile(8)". A name that is not found puts the row on the bar, just as null does.
    const char* menu;
    // Has to be spelled exactly as in kSingleControls or kArrayControls. A name in neither table
    // gives an action that no member holds and no click handler serves.
    const char* name;
    // Forms the object name together with the name, and that object name is also the key into the
    // openers table. Changing an index therefore moves the row to another command. Gaps in the
    // numbering are allowed.
    int index;
    const char* caption;
    // Read for items only; a shortcut on a Menu row has no effect.
    const char* key = nullptr; // the shortcut, as "Ctrl+O"
    // Also read for items only, since buildMenus is done with a title before it looks at this.
    bool hidden = false;
};

// A title has to stand before the rows that name it, because buildMenus looks the parent up while
// it goes through the table. The three mnuPurge rows, for example, hang under "mnufile(8)", which
// the row with name mnufile and index 8 has just entered.
const MenuRow kMenuRows[] = {
    // File
    {Menu, nullptr, "mnuFiles", -1, "&File"},
    {Item, "mnuFiles", "mnufile", 0, "&Open / New", "Ctrl+O"},
    {Item, "mnuFiles", "mnufile", 1, "Open &Demo Database"},
    {Item, "mnuFiles", "mnufile", 3, "-"},
    {Item, "mnuFiles", "mnufile", 4, "&Backup", "Ctrl+B"},
    {Item, "mnuFiles", "mnufile", 5, "&Restore", "Ctrl+R"},
    {Item, "mnuFiles", "mnufile", 6, "&Unzip File"},
    {Item, "mnuFiles", "mnufile", 7, "Repair/&Compact Database"},
    {Menu, "mnuFiles", "mnufile", 8, "&Purge"},
    {Item, "mnufile(8)", "mnuPurge", 1, "Purge &Athletes/Results"},
    {Item, "mnufile(8)", "mnuPurge", 2, "Purge &Meets"},
    {Item, "mnufile(8)", "mnuPurge", 3, "&Delete Current Database"},
    {Item, "mnuFiles", "mnufile", 9, "-"},
    {Menu, "mnuFiles", "mnufile", 10, "&Import"},
    {Item, "mnufile(10)", "mnuImport", 0, "Meet &Results"},
    {Item, "mnufile(10)", "mnuImport", 2, "&Athlete Rosters"},
    {Item, "mnufile(10)", "mnuImport", 3, "Meet &Events"},
    {Item, "mnufile(10)", "mnuImport", 4, "Meet En&tries"},
    {Item, "mnufile(10)", "mnuImport", 5, "Athlete Roster from &Swimming"},
    {Menu, "mnuFiles", "mnufile", 11, "&Export"},
    {Item, "mnufile(11)", "mnuExport", 2, "Meet &Entries"},
    {Item, "mnufile(11)", "mnuExport", 3, "&Meet Results"},
    {Item, "mnufile(11)", "mnuExport", 4, "&Best Marks"},
    {Item, "mnufile(11)", "mnuExport", 6, "&Athletes/Teams"},
    {Item, "mnufile(11)", "mnuExport", 7, "Athlete Fields in CSV format"},
    {Item, "mnufile(11)", "mnuExport", 8, "Athlete &Email"},
    {Item, "mnuFiles", "mnufile", 12, "-"},
    {Item, "mnuFiles", "mnufile", 13, "Install &Update"},
    {Item, "mnuFiles", "mnufile", 14, "-"},
    {Item, "mnuFiles", "mnufile", 15, "&Disable Network Login"},
    {Item, "mnuFiles", "mnufile", 16, "Open in &MultiUser Mode"},
    {Item, "mnuFiles", "mnufile", 17, "&Network Administration"},
    {Item, "mnuFiles", "mnufile", 18, "-"},
    {Item, "mnuFiles", "mnufile", 19, "&Journal"},
    {Item, "mnuFiles", "mnufile", 20, "-"},
    {Item, "mnuFiles", "mnufile", 23, "E&xit", "Ctrl+Q"},
    {Item, "mnuFiles", "mnufile", 24, "-", nullptr, true},
    {Recent, "mnuFiles", "mnuLastFile", 0, ""},

    // Set-up
    {Menu, nullptr, "mnuOptions", -1, "Set-&up"},
    {Menu, "mnuOptions", "mnuSystem", -1, "&Preferences"},
    {Item, "mnuSystem", "mnuSystemPref", -1, "&System Preferences"},
    {Item, "mnuSystem", "mnuRptPref", 0, "&Report System Preferences"},
    {Item, "mnuSystem", "mnuRptPref", 1, "Custom &Event Preferences"},
    {Item, "mnuSystem", "mnuRptPref", 2, "&Age Groups for Reports"},
    {Item, "mnuSystem", "mnuDirectory", 3, "&Directory Preferences"},
    {Item, "mnuSystem", "mnuRegPref", -1, "Re&gistration Type Preferences"},
    {Item, "mnuSystem", "mnuLanguage", -1, "&Language Preference"},
    {Item, "mnuOptions", "mnuCustomLayout", -1, "&Custom Layouts for Athlete Reports"},
    {Item, "mnuOptions", "mnuDivisions", -1, "Age &Divisions "},
    {Item, "mnuOptions", "mnuFavorites", -1, "&Favorite Filters"},
    {Item, "mnuOptions", "mnuCodes", -1, "&Groups/ Sub Groups / Codes"},
    {Item, "mnuOptions", "mnuCustomFields", -1, "Athlete C&ustom Fields"},
    {Menu, "mnuOptions", "mnuOtherOptions", -1, "&Options"},
    {Item, "mnuOtherOptions", "mnuOption", 0, "&Import Background Picture"},

    // Athletes, Teams, Meets: the titles are the commands.
    {Item, nullptr, "mnuAthlete", -1, "&Athletes"},
    {Item, nullptr, "mnuTeams", -1, "&Teams"},
    {Item, nullptr, "mnuMeets", -1, "&Meets"},

    {Menu, nullptr, "mnuStandards", -1, "&Standards"},
    {Item, "mnuStandards", "mnuStan", 0, "&Add/Edit Standards"},
    {Item, "mnuStandards", "mnuStan", 1, "&Import Standards"},
    {Item, "mnuStandards", "mnuStan", 2, "&Export Standards"},
    {Item, "mnuStandards", "mnuStan", 3, "&Select Multiple Standards"},

    {Menu, nullptr, "mnuRecords", -1, "&Records"},
    {Item, "mnuRecords", "mnuRecord", 0, "&Add/Edit Records"},
    {Item, "mnuRecords", "mnuRecord", 1, "&Import Records"},
    {Item, "mnuRecords", "mnuRecord", 2, "&Export Records"},

    // Reports
    {Menu, nullptr, "mnuReports", -1, "Rep&orts"},
    {Menu, "mnuReports", "mnuReport", 0, "&Administrative"},
    {Item, "mnuReport(0)", "mnuAdminRpt", 0, "&Athletes"},
    {Item, "mnuReport(0)", "mnuAdminRpt", 1, "&Teams"},
    {Item, "mnuReport(0)", "mnuAdminRpt", 2, "&Meets"},
    {Item, "mnuReport(0)", "mnuAdminRpt", 4, "&Standards"},
    {Item, "mnuReport(0)", "mnuAdminRpt", 5, "&Records"},
    {Item, "mnuReport(0)", "mnuAdminRpt", 6, "&Codes"},
    {Item, "mnuReport(0)", "mnuRegistrationReport", -1, "Re&gistration"},
    {Menu, "mnuReports", "mnuReport", 1, "&Performance"},
    {Item, "mnuReport(1)", "mnuPerfRpt", 0, "&Top Marks"},
    {Item, "mnuReport(1)", "mnuPerfRpt", 1, "Top Marks &Spreadsheet"},
    {Item, "mnuReport(1)", "mnuPerfRpt", 3, "M&ulti-Event Results"},
    {Item, "mnuReport(1)", "mnuPerfRpt", 8, "&High Point"},
    {Item, "mnuReport(1)", "mnuPerfRpt", 9, "&Record Match"},
    {Menu, "mnuReports", "mnuReport", 2, "&Meet Reports"},
    {Item, "mnuReport(2)", "mnuRpt", 0, "&Meet Eligibility"},
    {Item, "mnuReport(2)", "mnuRpt", 1, "Meet &Entries"},
    {Item, "mnuReport(2)", "mnuRpt", 2, "Meet E&ntries Spreadsheet"},
    {Item, "mnuReport(2)", "mnuRpt", 3, "Meet Entry &Fees"},
    {Item, "mnuReport(2)", "mnuRpt", 4, "-"},
    {Item, "mnuReport(2)", "mnuRpt", 5, "&Score Sheets"},
    {Item, "mnuReport(2)", "mnuRpt", 6, "&Generic Entry"},
    {Item, "mnuReport(2)", "mnuRpt", 7, "-"},
    {Item, "mnuReport(2)", "mnuRpt", 8, "Meet Res&ults"},
    {Item, "mnuReport(2)", "mnuRpt", 9, "&Win/Loss "},
    {Item, "mnuReport(2)", "mnuRpt", 10, "Number of Meets &Attended"},
    {Item, "mnuReports", "mnuReport", 4, "Export/Import Files Report (TCL)"},
    {Item, "mnuReports", "mnuReport", 5, "&Memorized Reports"},

    // Labels
    {Menu, nullptr, "mnulabels", -1, "&Labels"},
    {Item, "mnulabels", "mnuLabel", 0, "&Award"},
    {Item, "mnulabels", "mnuLabel", 1, "Tag/&Competitor"},
    {Item, "mnulabels", "mnuLabel", 3, "Athlete &Mailing"},
    {Item, "mnulabels", "mnuLabel", 4, "&Team Mailing"},

    {Item, nullptr, "mnuCheckForUpdates", -1, "&Check for Updates"},

    // Help
    {Menu, nullptr, "mnuHelps", -1, "&Help"},
    {Item, "mnuHelps", "mnuOnlineHelpCenter", -1, "Online Help Center"},
    {Item, "mnuHelps", "mnuHelp", 0, "&Contents", "F1"},
    {Item, "mnuHelps", "mnuHelp", 1, "&Release Notes"},
    {Item, "mnuHelps", "mnuHelp", 2, "&About"},
    {Item, "mnuHelps", "mnuHelp", 3, "&Tech Support"},
    {Item, "mnuHelps", "mnuHelp", 4, "&License Agreement"},
};

// The single menu controls: the member that keeps each, and the slot its click runs.
struct SingleControl {
    const char* name;
    // A pointer to member, so that one loop can fill the public fields of the window by name.
    QAction* frmMDI::*member;
    // Null for titles that merely open a menu. Titles that are commands themselves, such as
    // mnuAthlete, have a slot.
    void (frmMDI::*click)();
};

// A new single control needs an entry here as well as its row in kMenuRows; the two are joined by
// the text of the name alone.
const SingleControl kSingleControls[] = {
    {"mnuFiles", &frmMDI::mnuFiles, nullptr},
    {"mnuOptions", &frmMDI::mnuOptions, nullptr},
    {"mnuSystem", &frmMDI::mnuSystem, nullptr},
    {"mnuSystemPref", &frmMDI::mnuSystemPref, &frmMDI::mnuSystemPref_Click},
    {"mnuRegPref", &frmMDI::mnuRegPref, &frmMDI::mnuRegPref_Click},
    {"mnuLanguage", &frmMDI::mnuLanguage, &frmMDI::mnuLanguage_Click},
    {"mnuCustomLayout", &frmMDI::mnuCustomLayout, &frmMDI::mnuCustomLayout_Click},
    {"mnuDivisions", &frmMDI::mnuDivisions, &frmMDI::mnuDivisions_Click},
    {"mnuFavorites", &frmMDI::mnuFavorites, &frmMDI::mnuFavorites_Click},
    {"mnuCodes", &frmMDI::mnuCodes, &frmMDI::mnuCodes_Click},
    {"mnuCustomFields", &frmMDI::mnuCustomFields, &frmMDI::mnuCustomFields_Click},
    {"mnuOtherOptions", &frmMDI::mnuOtherOptions, nullptr},
    {"mnuAthlete", &frmMDI::mnuAthlete, &frmMDI::mnuAthlete_Click},
    {"mnuTeams", &frmMDI::mnuTeams, &frmMDI::mnuTeams_Click},
    {"mnuMeets", &frmMDI::mnuMeets, &frmMDI::mnuMeets_Click},
    {"mnuStandards", &frmMDI::mnuStandards, nullptr},
    {"mnuRecords", &frmMDI::mnuRecords, nullptr},
    {"mnuReports", &frmMDI::mnuReports, nullptr},
    {"mnuRegistrationReport", &frmMDI::mnuRegistrationReport, &frmMDI::mnuRegistrationReport_Click},
    {"mnulabels", &frmMDI::mnulabels, nullptr},
    {"mnuCheckForUpdates", &frmMDI::mnuCheckForUpdates, &frmMDI::mnuCheckForUpdates_Click},
    {"mnuHelps", &frmMDI::mnuHelps, nullptr},
    {"mnuOnlineHelpCenter", &frmMDI::mnuOnlineHelpCenter, &frmMDI::mnuOnlineHelpCenter_Click},
};

// The menu control arrays and the slot their items' clicks run with the index.
struct ArrayControl {
    const char* name;
    ui::ControlArray<QAction> frmMDI::*array;
    // Gets the index of the clicked item, so one slot serves the whole array.
    void (frmMDI::*click)(int);
};

// mnufile and mnuReport mix items and sub-menu titles: mnufile(8), (10) and (11) and mnuReport(0)
// to (2) are titles. All of them go into the arrays, but only the items are connected to the slot.
const ArrayControl kArrayControls[] = {
    {"mnufile", &frmMDI::mnufile, &frmMDI::mnufile_Click},
    {"mnuPurge", &frmMDI::mnuPurge, &frmMDI::mnuPurge_Click},
    {"mnuImport", &frmMDI::mnuImport, &frmMDI::mnuImport_Click},
    {"mnuExport", &frmMDI::mnuExport, &frmMDI::mnuExport_Click},
    {"mnuLastFile", &frmMDI::mnuLastFile, &frmMDI::mnuLastFile_Click},
    {"mnuRptPref", &frmMDI::mnuRptPref, &frmMDI::mnuRptPref_Click},
    {"mnuDirectory", &frmMDI::mnuDirectory, &frmMDI::mnuDirectory_Click},
    {"mnuOption", &frmMDI::mnuOption, &frmMDI::mnuOption_Click},
    {"mnuStan", &frmMDI::mnuStan, &frmMDI::mnuStan_Click},
    {"mnuRecord", &frmMDI::mnuRecord, &frmMDI::mnuRecord_Click},
    {"mnuReport", &frmMDI::mnuReport, &frmMDI::mnuReport_Click},
    {"mnuAdminRpt", &frmMDI::mnuAdminRpt, &frmMDI::mnuAdminRpt_Click},
    {"mnuPerfRpt", &frmMDI::mnuPerfRpt, &frmMDI::mnuPerfRpt_Click},
    {"mnuRpt", &frmMDI::mnuRpt, &frmMDI::mnuRpt_Click},
    {"mnuLabel", &frmMDI::mnuLabel, &frmMDI::mnuLabel_Click},
    {"mnuHelp", &frmMDI::mnuHelp, &frmMDI::mnuHelp_Click},
};

} // namespace

// --- Building the menus -----------------------------------------------------------------------

void frmMDI::buildMenus()
{
    // Filled as titles are added and needed only while building; the menus themselves belong to
    // the window.
    QHash<QString, QMenu*> menus; // by the name of their title's control
    auto add = [&](const MenuRow& row) {
        const QString name = QString::fromLatin1(row.name);
        const SingleControl* single = nullptr;
        for (const SingleControl& c : kSingleControls)
            if (name == QLatin1String(c.name))
                single = &c;
        const ArrayControl* array = nullptr;
        for (const ArrayControl& c : kArrayControls)
            if (name == QLatin1String(c.name))
                array = &c;
        // A null parent, whether from a row without a menu or from a name not entered yet, sends
        // the row to the menu bar below.
        QMenu* parentMenu = row.menu ? menus.value(QString::fromLatin1(row.menu)) : nullptr;
        QAction* a = nullptr;
        if (row.kind == Menu) {
            // The window is given as parent because addMenu does not take ownership of an existing
            // menu.
            auto* m = new QMenu(QString::fromUtf8(row.caption), this);
            a = m->menuAction();
            // The name goes on the title action, not on the QMenu, so that findChild and the
            // parent lookup work alike for titles and items.
            a->setObjectName(ui::ArrayName(name, row.index));
            menus.insert(a->objectName(), m);
            if (parentMenu)
                parentMenu->addMenu(m);
            else
                menuBar()->addMenu(m);
        } else {
            // A separator still gets its name and its place in the array, so mnufile(3) exists
            // although it cannot be chosen.
            const bool separator = qstrcmp(row.caption, "-") == 0;
            a = new QAction(separator ? QString() : QString::fromUtf8(row.caption), this);
            a->setObjectName(ui::ArrayName(name, row.index));
            a->setSeparator(separator);
            if (row.key)
                a->setShortcut(QKeySequence(QString::fromLatin1(row.key)));
        }
        // Done before the return for titles, so that a sub-menu's title can be reached through its
        // array too, as mnufile(8) for Purge.
        if (array)
            (this->*array->array).add(row.index, a);
        if (single)
            this->*single->member = a;
        // A title has no command of its own to connect, and it was put in its parent above.
        if (row.kind == Menu)
            return;
        // The slot and the index are captured by value. For the recent rows, row refers to a
        // temporary that is gone once add returns, so a captured reference would dangle by the
        // time of the click.
        if (array)
            connect(a, &QAction::triggered, this, [this, click = array->click, i = row.index] { (this->*click)(i); });
        else if (single && single->click)
            connect(a, &QAction::triggered, this, single->click);
        if (parentMenu)
            parentMenu->addAction(a);
        else
            menuBar()->addAction(a);
        if (row.hidden)
            a->setVisible(false);
    };
    for (const MenuRow& row : kMenuRows) {
        if (row.kind != Recent) {
            add(row);
            continue;
        }
        // The single Recent row becomes kRecentRows hidden items, mnuLastFile(0), mnuLastFile(1)
        // and so on. Their caption is empty rather than "-", so they are ordinary items that can
        // be given a text and shown later.
        for (int i = 0; i < kRecentRows; ++i)
            add({Item, row.menu, row.name, i, row.caption, nullptr, true});
    }

    // Commands whose form is not in the program yet stay disabled; so do menus with nothing to choose.
    for (QAction* a : findChildren<QAction*>())
        if (!a->isSeparator())
            a->setEnabled(actionAvailable(a));

    // Each of the tool buttons 0 to 7 follows its menu row, whoever changes either of them.
    for (int i = 0; i < int(kToolTargets.size()); ++i) {
        // The item and every title above it are watched, since disabling any of them takes the
        // command away. For button 0 these are mnuExport(2), mnufile(11) and mnuFiles. Titles
        // shared by several buttons are connected once for each, which only repeats the same
        // calculation.
        for (QAction* a = findChild<QAction*>(QString::fromLatin1(kToolTargets[i])); a; a = MenuTitleOf(a))
            connect(a, &QAction::changed, this, &frmMDI::syncToolButtons);
        // The button itself is watched too, so code that enables it while its menu row is disabled
        // is overruled at once. The buttons must exist before this runs to be connected; a missing
        // one is skipped.
        if (QAction* button = cmdRpt(i))
            connect(button, &QAction::changed, this, &frmMDI::syncToolButtons);
    }
    // The enabling above took place before the connections were made, so the first state has to be
    // set by a direct call.
    syncToolButtons();
}

void frmMDI::syncToolButtons()
{
    // All eight buttons are worked out anew on each call, because the signal does not say which
    // action changed.
    for (int i = 0; i < int(kToolTargets.size()); ++i) {
        QAction* button = cmdRpt(i);
        if (!button)
            continue;
        bool choosable = true;
        QAction* a = findChild<QAction*>(QString::fromLatin1(kToolTargets[i]));
        // A button whose menu row does not exist is disabled rather than left as it was.
        if (!a)
            choosable = false;
        // An item can be enabled on its own while a title above it is disabled, so the walk goes
        // up to the bar and stops at the first disabled action. Button 6 needs mnuRpt(8),
        // mnuReport(2) and mnuReports all enabled.
        for (; a && choosable; a = MenuTitleOf(a))
            choosable = a->isEnabled();
        button->setEnabled(choosable); // unchanged: no signal, so no loop
    }
}

// Decides the enabled state that buildMenus gives each action at the start. It asks what the
// program can run, not whether a database is open or the user's level permits the command.
bool frmMDI::actionAvailable(QAction* action) const
{
    if (!action)
        return false;
    if (QMenu* m = action->menu()) {
        // One available entry at any depth is enough for a title; separators do not count. A menu
        // that is empty or holds only unavailable commands is disabled.
        for (QAction* child : m->actions())
            if (!child->isSeparator() && actionAvailable(child))
                return true;
        return false;
    }
    const QString name = action->objectName();
    // Tool buttons are let through by their prefix even without a row of their own, because
    // CommandAvailable translates them to their menu items. An action that passes neither test
    // stays enabled.
    if (FindOpener(name) || name.startsWith(QLatin1String("cmdRpt(")))
        return CommandAvailable(name);
    return true; // the recent databases
}

bool frmMDI::CommandAvailable(const QString& control) const
{
    // Buttons 0 to 7 answer for the item they start: "cmdRpt(6)" is looked up as "mnuRpt(8)". Any
    // other name, including a higher button number, is looked up as it stands.
    for (int i = 0; i < int(kToolTargets.size()); ++i)
        if (control == ui::ArrayName(QStringLiteral("cmdRpt"), i))
            return OpenerAvailable(QString::fromLatin1(kToolTargets[i]));
    return OpenerAvailable(control);
}

// --- Menu handlers ----------------------------------------------------------------------------

void frmMDI::cmdRpt_Click(int index)
{
    // The first eight buttons run the row of their menu item, so button 7 does exactly what
    // mnufile(4), Backup, does, with the same refusals. A higher index is dispatched under its own
    // name, as "cmdRpt(8)".
    if (index >= 0 && index < int(kToolTargets.size()))
        Dispatch(QString::fromLatin1(kToolTargets[index]));
    else
        Dispatch(ui::ArrayName(QStringLiteral("cmdRpt"), index));
    // Moves the focus off the tool bar once the command has returned. The command may have started
    // the shut-down, and then the focus is left alone.
    if (Text1 && !ending_)
        Text1->setFocus();
}

void frmMDI::mnufile_Click(int index)
{
    // The name built here, "mnufile(5)" for index 5, is the key into the openers table. Dispatch
    // does the refusals and preparations, and its answer is dropped because there is nothing left
    // to do after a refusal. The handlers below work the same way.
    Dispatch(ui::ArrayName(QStringLiteral("mnufile"), index));
}
void frmMDI::mnuPurge_Click(int index)
{
    Dispatch(ui::ArrayName(QStringLiteral("mnuPurge"), index));
}
void frmMDI::mnuImport_Click(int index)
{
    // Button 1 of the tool bar dispatches "mnuImport(0)" itself, without passing through here, so
    // work added to this slot would not run for it.
    Dispatch(ui::ArrayName(QStringLiteral("mnuImport"), index));
}
void frmMDI::mnuExport_Click(int index)
{
    Dispatch(ui::ArrayName(QStringLiteral("mnuExport"), index));
}
void frmMDI::mnuSystemPref_Click()
{
    // A single control has no index, so its bare name is the key.
    Dispatch(QStringLiteral("mnuSystemPref"));
}
void frmMDI::mnuRptPref_Click(int index)
{
    Dispatch(ui::ArrayName(QStringLiteral("mnuRptPref"), index));
}
void frmMDI::mnuDirectory_Click(int index)
{
    // The menu has only index 3 in this array, so a click arrives here as "mnuDirectory(3)".
    Dispatch(ui::ArrayName(QStringLiteral("mnuDirectory"), index));
}
void frmMDI::mnuRegPref_Click()
{
    Dispatch(QStringLiteral("mnuRegPref"));
}
void frmMDI::mnuLanguage_Click()
{
    Dispatch(QStringLiteral("mnuLanguage"));
}
void frmMDI::mnuCustomLayout_Click()
{
    Dispatch(QStringLiteral("mnuCustomLayout"));
}
void frmMDI::mnuDivisions_Click()
{
    Dispatch(QStringLiteral("mnuDivisions"));
}
void frmMDI::mnuFavorites_Click()
{
    Dispatch(QStringLiteral("mnuFavorites"));
}
void frmMDI::mnuCodes_Click()
{
    Dispatch(QStringLiteral("mnuCodes"));
}
void frmMDI::mnuCustomFields_Click()
{
    Dispatch(QStringLiteral("mnuCustomFields"));
}
void frmMDI::mnuOption_Click(int index)
{
    Dispatch(ui::ArrayName(QStringLiteral("mnuOption"), index));
}
void frmMDI::mnuAthlete_Click()
{
    Dispatch(QStringLiteral("mnuAthlete"));
}
void frmMDI::mnuTeams_Click()
{
    Dispatch(QStringLiteral("mnuTeams"));
}
void frmMDI::mnuMeets_Click()
{
    Dispatch(QStringLiteral("mnuMeets"));
}
void frmMDI::mnuStan_Click(int index)
{
    Dispatch(ui::ArrayName(QStringLiteral("mnuStan"), index));
}
void frmMDI::mnuRecord_Click(int index)
{
    Dispatch(ui::ArrayName(QStringLiteral("mnuRecord"), index));
}
void frmMDI::mnuReport_Click(int index)
{
    // From the menu only 4 and 5 arrive, since 0 to 2 are sub-menu titles without a connection.
    Dispatch(ui::ArrayName(QStringLiteral("mnuReport"), index));
}
void frmMDI::mnuAdminRpt_Click(int index)
{
    Dispatch(ui::ArrayName(QStringLiteral("mnuAdminRpt"), index));
}
void frmMDI::mnuRegistrationReport_Click()
{
    // Shown among the mnuAdminRpt items, but a control of its own, so it is found by name and not
    // by an index of that array.
    Dispatch(QStringLiteral("mnuRegistrationReport"));
}
void frmMDI::mnuPerfRpt_Click(int index)
{
    Dispatch(ui::ArrayName(QStringLiteral("mnuPerfRpt"), index));
}
void frmMDI::mnuRpt_Click(int index)
{
    // Tool buttons 4, 5 and 6 start indexes 1, 2 and 8 from cmdRpt_Click directly. Anything that
    // must happen for both ways belongs in the openers row or in Dispatch.
    Dispatch(ui::ArrayName(QStringLiteral("mnuRpt"), index));
}
void frmMDI::mnuLabel_Click(int index)
{
    Dispatch(ui::ArrayName(QStringLiteral("mnuLabel"), index));
}
void frmMDI::mnuCheckForUpdates_Click()
{
    // FileInstallUpdate calls this as well, when the person answers Yes to its question.
    Dispatch(QStringLiteral("mnuCheckForUpdates"));
}
void frmMDI::mnuOnlineHelpCenter_Click()
{
    Dispatch(QStringLiteral("mnuOnlineHelpCenter"));
}
void frmMDI::mnuHelp_Click(int index)
{
    Dispatch(ui::ArrayName(QStringLiteral("mnuHelp"), index));
}

void frmMDI::mnuLastFile_Click(int index)
{
    // The recent databases are opened by position, counted from 0, and not through Dispatch, so
    // the refusals and preparations of the openers table play no part here.
    OpenRecentDatabase(index);
}

} // namespace ks
