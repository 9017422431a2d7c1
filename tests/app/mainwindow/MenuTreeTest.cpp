// The main window's menu tree and tool bar: names, indexes, captions, shortcuts, which items can
// be chosen when, and the texts in another language.
#include "MainWindowFixture.h"

#include "app/MenuOpeners.h"
#include "platform/ml/StringTables.h"

#include <algorithm>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

using namespace ks;
using ks::test::MainWindowTest;

namespace {

// The title of the menu that holds ACTION; none for a title of the bar itself.
QAction* ParentMenuAction(QAction* action)
{
    for (QObject* o : action->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o))
            return m->menuAction();
    return nullptr;
}

} // namespace

namespace {

struct MenuRow {
    const char* name;
    const char* caption;
    const char* shortcut;
};

TEST_F(MainWindowTest, MenuTreeHasEveryItemWithItsCaptionAndShortcut)
{
    frmMDI& w = load();
    const MenuRow rows[] = {
        {"mnuFiles", "&File", ""},
        {"mnufile(0)", "&Open / New", "Ctrl+O"},
        {"mnufile(1)", "Open &Demo Database", ""},
        {"mnufile(4)", "&Backup", "Ctrl+B"},
        {"mnufile(5)", "&Restore", "Ctrl+R"},
        {"mnufile(7)", "Repair/&Compact Database", ""},
        {"mnufile(8)", "&Purge", ""},
        {"mnuPurge(3)", "&Delete Current Database", ""},
        {"mnuImport(5)", "Athlete Roster from &Swimming", ""},
        {"mnuExport(7)", "Athlete Fields in CSV format", ""},
        {"mnufile(13)", "Install &Update", ""},
        {"mnufile(15)", "&Disable Network Login", ""},
        {"mnufile(16)", "Open in &MultiUser Mode", ""},
        {"mnufile(19)", "&Journal", ""},
        {"mnufile(23)", "E&xit", "Ctrl+Q"},
        {"mnuOptions", "Set-&up", ""},
        {"mnuSystem", "&Preferences", ""},
        {"mnuDirectory(3)", "&Directory Preferences", ""},
        {"mnuLanguage", "&Language Preference", ""},
        {"mnuDivisions", "Age &Divisions ", ""},
        {"mnuCodes", "&Groups/ Sub Groups / Codes", ""},
        {"mnuOption(0)", "&Import Background Picture", ""},
        {"mnuAthlete", "&Athletes", ""},
        {"mnuTeams", "&Teams", ""},
        {"mnuMeets", "&Meets", ""},
        {"mnuStan(3)", "&Select Multiple Standards", ""},
        {"mnuRecord(1)", "&Import Records", ""},
        {"mnuReports", "Rep&orts", ""},
        {"mnuReport(0)", "&Administrative", ""},
        {"mnuAdminRpt(6)", "&Codes", ""},
        {"mnuRegistrationReport", "Re&gistration", ""},
        {"mnuPerfRpt(9)", "&Record Match", ""},
        {"mnuRpt(9)", "&Win/Loss ", ""},
        {"mnuReport(4)", "Export/Import Files Report (TCL)", ""},
        {"mnulabels", "&Labels", ""},
        {"mnuLabel(1)", "Tag/&Competitor", ""},
        {"mnuCheckForUpdates", "&Check for Updates", ""},
        {"mnuHelps", "&Help", ""},
        {"mnuOnlineHelpCenter", "Online Help Center", ""},
        {"mnuHelp(4)", "&License Agreement", ""},
    };
    for (const MenuRow& r : rows) {
        QAction* a = action(QString::fromLatin1(r.name));
        ASSERT_TRUE(a) << r.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(r.caption)) << r.name;
        EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(r.shortcut)) << r.name;
    }

    // Control arrays hold exactly the indexes of the design; the others do not exist.
    const std::pair<const ui::ControlArray<QAction>*, QList<int>> arrays[] = {
        {&w.mnufile, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 24}},
        {&w.mnuPurge, {1, 2, 3}},
        {&w.mnuImport, {0, 2, 3, 4, 5}},
        {&w.mnuExport, {2, 3, 4, 6, 7, 8}},
        {&w.mnuLastFile, {0, 1, 2, 3, 4}},
        {&w.mnuRptPref, {0, 1, 2}},
        {&w.mnuDirectory, {3}},
        {&w.mnuStan, {0, 1, 2, 3}},
        {&w.mnuRecord, {0, 1, 2}},
        {&w.mnuReport, {0, 1, 2, 4, 5}},
        {&w.mnuAdminRpt, {0, 1, 2, 4, 5, 6}},
        {&w.mnuPerfRpt, {0, 1, 3, 8, 9}},
        {&w.mnuRpt, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {&w.mnuLabel, {0, 1, 3, 4}},
        {&w.mnuHelp, {0, 1, 2, 3, 4}},
        {&w.cmdRpt, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& [array, indexes] : arrays)
        EXPECT_EQ(array->indexes(), indexes);
    EXPECT_FALSE(action(QStringLiteral("mnufile(2)")));
    EXPECT_FALSE(action(QStringLiteral("mnufile(21)")));

    // Separators, the hidden recent-list separator and the hidden recent entries.
    EXPECT_TRUE(w.mnufile(3)->isSeparator());
    EXPECT_TRUE(w.mnuRpt(4)->isSeparator());
    EXPECT_FALSE(w.mnufile(24)->isVisible());
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(w.mnuLastFile(i)->isVisible());

    // The tool bar: its buttons with their tips, the focus box, the background and the badge.
    EXPECT_EQ(w.pnlShortCut->objectName(), QStringLiteral("pnlShortCut"));
    EXPECT_EQ(w.cmdRpt(3)->toolTip(), QStringLiteral("Top Marks Report"));
    EXPECT_EQ(w.cmdRpt(7)->toolTip(), QStringLiteral("Backup"));
    EXPECT_TRUE(w.findChild<QLineEdit*>(QStringLiteral("Text1")));
    for (const char* name : {"PicKSII", "ImgKSII", "SSBadgeMain", "vsBadgeMain", "vsBadgeText"})
        EXPECT_TRUE(w.findChild<QWidget*>(QString::fromLatin1(name))) << name;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Kestrun 4.2 for Track and Field"));
}

TEST_F(MainWindowTest, EveryOpenerNamesAMenuItemOrButtonOfTheWindow)
{
    load();
    for (const Opener& o : MenuOpeners())
        EXPECT_TRUE(action(o.control)) << o.control.toStdString();
}

// The commands whose form or work is in the program can be chosen; the others stay disabled.
TEST_F(MainWindowTest, ItemsFollowWhetherTheirFormIsInTheProgram)
{
    frmMDI& w = load();
    // A top menu that is itself a command also waits for the first activation (below).
    const std::vector<QAction*> topMenus = {w.mnuAthlete, w.mnuTeams, w.mnuMeets, w.mnuStandards, w.mnuRecords, w.mnulabels};
    for (const Opener& o : MenuOpeners()) {
        QAction* a = action(o.control);
        ASSERT_TRUE(a);
        const bool topMenu = std::find(topMenus.begin(), topMenus.end(), a) != topMenus.end();
        EXPECT_EQ(a->isEnabled(), OpenerAvailable(o.control) && !topMenu) << o.control.toStdString();
    }
    // What is in the program now.
    for (const char* name :
         {"mnuDirectory(3)",     "mnuLanguage",  "mnuAdminRpt(6)",     "mnufile(7)",   "mnufile(15)",  "mnufile(16)",
          "mnufile(17)",         "mnufile(19)",  "mnufile(23)",        "mnuHelp(0)",   "mnuHelp(1)",   "mnuHelp(4)",
          "mnuOnlineHelpCenter", "cmdRpt(8)",    "mnuRpt(8)",          "cmdRpt(6)",    "mnuLabel(0)",  "mnufile(4)",
          "cmdRpt(7)",           "mnufile(5)",   "mnufile(6)",         "mnuPurge(1)",  "mnuPurge(2)",  "mnuRpt(9)",
          "mnuImport(0)",        "mnuImport(2)", "mnuImport(5)",       "mnuImport(4)", "cmdRpt(1)",    "mnuRpt(1)",
          "cmdRpt(4)",           "mnuLabel(1)",  "mnuCheckForUpdates", "mnufile(13)",  "mnuImport(3)", "mnuStan(1)",
          "mnuStan(2)",          "mnuRecord(1)", "mnuRecord(2)"})
        EXPECT_TRUE(w.CommandAvailable(QString::fromLatin1(name))) << name;
    // A submenu with an item can be opened: Import and Export both have theirs now.
    EXPECT_TRUE(action(QStringLiteral("mnufile(11)"))->isEnabled());
    EXPECT_TRUE(action(QStringLiteral("mnufile(10)"))->isEnabled());
}

struct StateCase {
    const char* label;
    bool activate;
    bool database;
    int level;
};

// Which top menus can be chosen: while loading none but Check for Updates and button 8; after the
// first activation File and Help, and with a database the rest too, whatever the user's level.
TEST_F(MainWindowTest, TopMenusFollowTheStartAndTheOpenDatabase)
{
    const StateCase cases[] = {
        {"loaded", false, false, 1}, {"no database", true, false, 1}, {"administrator", true, true, 1},
        {"coach", true, true, 2},    {"report only", true, true, 3},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.label);
        const int row = c.level == 1 ? 0 : c.level == 2 ? 1 : 6;
        // Only the administrator may open single-user; the others log on in multi-user mode.
        frmMDI& w = c.database ? startWith(makeTeam(), row, row == 0 ? 0 : 1) : load();
        if (c.activate && !c.database) {
            answerWelcome();
            w.MDIForm_Activate();
        }
        if (c.database) {
            EXPECT_EQ(gUserLevel, c.level);
        }
        auto enabled = [&](QAction* a) { return a->isEnabled(); };
        EXPECT_EQ(enabled(w.mnuFiles), c.activate);
        EXPECT_EQ(enabled(w.mnuHelps), c.activate);
        EXPECT_EQ(enabled(w.mnuOptions), c.activate && c.database);
        EXPECT_EQ(enabled(w.mnuAthlete), c.activate && c.database);
        // Labels holds the athlete mailing labels and the award labels: it opens with a database.
        EXPECT_EQ(enabled(w.mnulabels), c.activate && c.database);
        // Teams and Meets open their browsers once a database is open.
        EXPECT_EQ(enabled(w.mnuTeams), c.activate && c.database);
        EXPECT_EQ(enabled(w.mnuMeets), c.activate && c.database);
        // Reports holds the codes report; Standards and Records their windows.
        EXPECT_EQ(enabled(w.mnuReports), c.activate && c.database);
        EXPECT_EQ(enabled(w.mnuStandards), c.activate && c.database);
        EXPECT_EQ(enabled(w.mnuRecords), c.activate && c.database);
        EXPECT_TRUE(enabled(w.cmdRpt(8)));
        // Each of buttons 0 to 7 can be clicked exactly when its menu row can be chosen: the row
        // and every menu above it enabled.
        const std::pair<QAction*, int> rows[] = {{w.mnuExport(2), 0},  {w.mnuImport(0), 1}, {w.mnuPerfRpt(1), 2},
                                                 {w.mnuPerfRpt(0), 3}, {w.mnuRpt(1), 4},    {w.mnuRpt(2), 5},
                                                 {w.mnuRpt(8), 6},     {w.mnufile(4), 7}};
        for (const auto& [row, button] : rows) {
            bool choosable = row != nullptr;
            for (QAction* a = row; a && choosable; a = ParentMenuAction(a))
                choosable = a->isEnabled();
            EXPECT_EQ(enabled(w.cmdRpt(button)), choosable) << "button " << button;
        }
        // Once the window is active the File items follow the path of the open database.
        if (c.activate) {
            EXPECT_EQ(enabled(w.mnufile(7)), c.database);
            EXPECT_EQ(enabled(w.mnufile(16)), c.database);
            EXPECT_EQ(enabled(w.mnufile(17)), c.database);
            EXPECT_TRUE(enabled(w.mnufile(15)));
            EXPECT_TRUE(enabled(w.mnufile(23)));
        }
        window.reset();
        CloseGlobalRecordsets();
        gSysDb.Close();
        gSysDb = db::Database();
        test::ResetSession();
    }
}

TEST_F(MainWindowTest, LanguageSwitchRelabelsTheOpenWindowAndBack)
{
    frmMDI& w = load();
    answerWelcome();
    w.MDIForm_Activate();
    SwitchLanguage(1031, LanguageName(1031));
    EXPECT_EQ(w.mnuFiles->text(), QStringLiteral("&Datei"));
    EXPECT_EQ(w.mnufile(23)->text(), QStringLiteral("&Beenden"));
    EXPECT_EQ(w.mnuRpt(1)->text(), GetLocalText(32));
    EXPECT_EQ(w.mnuExport(2)->text(), GetLocalText(32)); // one text for two items
    EXPECT_EQ(w.cmdRpt(0)->toolTip(), QStringLiteral("Meldungen exportieren"));
    EXPECT_EQ(w.vsBadgeText->text(), QStringLiteral("Version"));
    // Not relabelled: the online help item, the ninth button's tip, the recent entries.
    EXPECT_EQ(w.mnuOnlineHelpCenter->text(), QStringLiteral("Online Help Center"));

    // The language command writes the whole badge again.
    w.UpdateBadge();
    EXPECT_EQ(w.vsBadgeText->text(), QStringLiteral("- Version 4.2Cc -\nKeine Datenbank geöffnet"));

    SwitchLanguage(1033, LanguageName(1033));
    EXPECT_EQ(w.mnuFiles->text(), QStringLiteral("&File"));
    EXPECT_EQ(w.cmdRpt(0)->toolTip(), QStringLiteral("Export Entries"));
    EXPECT_EQ(w.mnuDivisions->text(), QStringLiteral("Age &Divisions "));
}

// The badge over the picture shows its whole text in every language: the longest line a coach
// meets there, no database open or logged in as a coach, is drawn inside the badge, not cut at
// its edges.
TEST_F(MainWindowTest, TheBadgeShowsItsWholeTextInEveryLanguage)
{
    frmMDI& w = load();
    answerWelcome();
    w.resize(1366, 768);
    w.show();
    QCoreApplication::processEvents();
    const QString user = gUserName;
    const bool dbOpen = gDbOpen;
    const bool single = gSingleUser;
    for (const int language : {1033, 1031, 1034, 3084}) {
        SwitchLanguage(language, LanguageName(language));
        for (const bool open : {false, true}) {
            SCOPED_TRACE(testing::Message() << language << (open ? " logged in" : " no database"));
            gDbOpen = open;
            gSingleUser = true;
            gUserName = QStringLiteral("Entraîneur 5");
            w.UpdateBadge();
            QCoreApplication::processEvents();
            const QLabel* label = w.vsBadgeText;
            const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
            const QRect drawn =
                QFontMetrics(label->font()).boundingRect(QRect(QPoint(0, 0), label->size()), flags, label->text());
            EXPECT_LE(drawn.width(), label->width()) << label->text().toStdString();
            EXPECT_LE(drawn.height(), label->height()) << label->text().toStdString();
            EXPECT_TRUE(QRect(QPoint(0, 0), label->size()).contains(drawn)) << label->text().toStdString();
        }
    }
    gUserName = user;
    gDbOpen = dbOpen;
    gSingleUser = single;
    SwitchLanguage(1033, LanguageName(1033));
}

// A separator is drawn as a line with its text at the left edge: it has none, in every language.
TEST_F(MainWindowTest, SeparatorsCarryNoText)
{
    frmMDI& w = load();
    auto separatorTexts = [&w] {
        QStringList out;
        int count = 0;
        for (QAction* a : w.findChildren<QAction*>())
            if (a->isSeparator() && (++count, !a->text().isEmpty()))
                out << a->objectName() + QStringLiteral(": ") + a->text();
        EXPECT_GE(count, 9); // seven in the File menu, two among the meet reports
        return out;
    };
    EXPECT_EQ(separatorTexts(), QStringList());
    SwitchLanguage(1031, LanguageName(1031));
    EXPECT_EQ(separatorTexts(), QStringList());
    SwitchLanguage(1033, LanguageName(1033));
    EXPECT_EQ(separatorTexts(), QStringList());
}

// Within one menu no two rows share an access key: Alt and the letter would only step between them.
TEST_F(MainWindowTest, ThePreferencesRowsHaveAnAccessKeyEachInEveryLanguage)
{
    frmMDI& w = load();
    auto clashes = [&w] {
        QStringList out;
        QHash<QChar, QString> seen;
        for (QAction* a : w.mnuSystem->menu()->actions()) {
            const QString text = QString(a->text()).replace(QStringLiteral("&&"), QString());
            const qsizetype at = text.indexOf(QLatin1Char('&'));
            if (a->isSeparator() || at < 0 || at + 1 >= text.size())
                continue;
            const QChar key = text[at + 1].toLower();
            if (seen.contains(key))
                out << seen[key] + QStringLiteral(" / ") + a->text();
            seen.insert(key, a->text());
        }
        return out;
    };
    for (int language : {1031, 1034, 3084, 1033}) {
        SCOPED_TRACE(language);
        SwitchLanguage(language, LanguageName(language));
        EXPECT_EQ(clashes(), QStringList());
    }
}

TEST_F(MainWindowTest, NonEnglishWindowLoadsItsTextsWhenItLoads)
{
    SetCurrentLanguage(1034);
    ml::StringTables::instance().setCurrentLanguage(1034);
    gEnglishUI = false;
    frmMDI& w = load();
    EXPECT_EQ(w.mnuFiles->text(), QStringLiteral("&Archivo"));
    EXPECT_EQ(w.mnuHelp(2)->text(), QStringLiteral("&Acerca de"));
}

} // namespace
