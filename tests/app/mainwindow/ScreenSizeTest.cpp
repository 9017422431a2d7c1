// Every window a menu row or tool button of the main window, a command of its browsers, or a control
// of the windows they open, opens on a 1,366 x 768 screen with the demo database open: it fits the
// screen (a browser and a window of its own fit the main window's work area and open inside it), no
// control lies outside it, no label's text is wider than the label (a wrapped one: higher), a date
// box shows a whole date, and no toggle looks pressed while it is off.
#include "MainWindowFixture.h"

#include "common/Drive.h"
#include "data/DatabaseGlobals.h"
#include "data/RecentDatabases.h"
#include "data/StandardSets.h"
#include "data/StandardsAccess.h"
#include "platform/ml/StringTables.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/OpenForms.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>

#include <functional>

using namespace ks;
using ks::test::choose;
using ks::test::MainWindowTest;

namespace {

constexpr QSize kScreen(1366, 768);
constexpr int kFewestRows = 5;

// Rows whose work is not a window: they open, close or change the database, end the program, or
// open a web page or the help.
bool OpensNoWindow(const QString& name)
{
    static const QSet<QString> rows = {
        "mnufile(0)",          "mnufile(1)",  "mnufile(4)",  "mnufile(5)",  "mnufile(6)",  "mnufile(7)",  "mnufile(13)",
        "mnufile(15)",         "mnufile(16)", "mnufile(23)", "mnuPurge(1)", "mnuPurge(2)", "mnuPurge(3)", "mnuCheckForUpdates",
        "mnuOnlineHelpCenter", "mnuHelp(0)",  "mnuHelp(1)",  "mnuHelp(4)",  "cmdRpt(7)",   "cmdRpt(8)",
    };
    return rows.contains(name) || name.startsWith(QLatin1String("mnuLastFile("));
}

// Whether W is drawn inside a scrolled view (a grid's cell editor, a scroll area's page): such a
// control may lie beyond the window's edge and is scrolled to.
bool InsideScrolledView(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
            return true;
    return false;
}

// Whether W is drawn in WINDOW rather than in a window of its own that WINDOW owns.
bool DrawnIn(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (p->isWindow())
            return false;
    return true;
}

// The widest line of a label's text as the label draws it.
int TextWidth(const QLabel& label)
{
    QString text = label.text();
    if (label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setDefaultFont(label.font());
        doc.setHtml(text);
        doc.setDocumentMargin(0);
        return int(doc.idealWidth());
    }
    if (label.buddy())
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, label.fontMetrics().horizontalAdvance(line));
    return widest;
}

// The text a date box shows for a long date: its own text, or a late-month date in its format.
QString SampleDate(const ui::DateCombo& box)
{
    if (!box.text().isEmpty())
        return box.text();
    const QDate sample(2026, 9, 28);
    return box.displayFormat().isEmpty() ? QLocale().toString(sample, QLocale::ShortFormat)
                                         : QLocale().toString(sample, ui::QtDateFormat(box.displayFormat()));
}

// What is wrong with GRID's columns: a heading or a shown cell's text wider than its column.
QStringList GridFaults(const ui::DataGrid& grid, const QString& name)
{
    QStringList faults;
    const int padding = 6; // the cell's margins on both sides
    for (int split = 0; split < grid.splitCount(); ++split) {
        const QTableView* view = grid.view(split);
        if (!view || !view->isVisibleTo(grid.window()))
            continue;
        const int roomRows = view->viewport()->height() / std::max(1, view->verticalHeader()->defaultSectionSize());
        // A list longer than the grid shows a good part of it, not two rows.
        if (split == 0 && grid.rowCount() > roomRows && roomRows < kFewestRows)
            faults << QStringLiteral("%1 shows %2 of %3 rows").arg(name).arg(roomRows).arg(grid.rowCount());
        const int shownRows = std::min(grid.rowCount(), roomRows + 1);
        for (int col = 0; col < grid.columnCount(); ++col) {
            if (view->isColumnHidden(col) || view->columnWidth(col) <= padding)
                continue;
            const int width = view->columnWidth(col);
            QString widest;
            int need = 0;
            for (const QString& line : grid.column(col).caption.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
                const int w = view->horizontalHeader()->fontMetrics().horizontalAdvance(line);
                if (w > need)
                    need = w, widest = line;
            }
            for (int row = 0; row < shownRows; ++row) {
                const QString text = grid.cellText(row, col);
                const int w = view->fontMetrics().horizontalAdvance(text);
                if (w > need)
                    need = w, widest = text;
            }
            if (need + padding > width)
                faults << QStringLiteral("%1 column %2 cuts \"%3\" (%4 of %5 pixels)")
                              .arg(name)
                              .arg(col)
                              .arg(widest)
                              .arg(width)
                              .arg(need + padding);
        }
    }
    return faults;
}

// What is wrong with WINDOW in a room of ROOM: each fault as one line.
QStringList FitFaults(QWidget& window, const QSize& room)
{
    QStringList faults;
    // A maximized window takes the screen it is on, whatever its size.
    const bool maximized = window.windowState() & Qt::WindowMaximized;
    if (!maximized && (window.width() > room.width() || window.height() > room.height()))
        faults << QStringLiteral("%1 x %2 is larger than %3 x %4")
                      .arg(window.width())
                      .arg(window.height())
                      .arg(room.width())
                      .arg(room.height());
    const QRect inside = window.rect().adjusted(-1, -1, 1, 1);
    for (QWidget* c : window.findChildren<QWidget*>()) {
        if (c->isWindow() || !DrawnIn(c, &window) || !c->isVisibleTo(&window) || InsideScrolledView(c, &window)
            || c->size().isEmpty())
            continue;
        const QRect r(c->mapTo(&window, QPoint(0, 0)), c->size());
        const QString name = c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className()) : c->objectName();
        if (!inside.contains(r))
            faults << QStringLiteral("%1 lies outside (%2,%3 %4 x %5)")
                          .arg(name)
                          .arg(r.x())
                          .arg(r.y())
                          .arg(r.width())
                          .arg(r.height());
        if (auto* date = qobject_cast<ui::DateCombo*>(c)) {
            const int room = date->editor()->contentsRect().width() - 4;
            const int need = date->editor()->fontMetrics().horizontalAdvance(SampleDate(*date));
            if (need > room)
                faults << QStringLiteral("%1 cuts its date (%2 of %3 pixels)").arg(name).arg(room).arg(need);
        }
        if (auto* grid = qobject_cast<ui::DataGrid*>(c))
            faults << GridFaults(*grid, name);
        if (auto* button = qobject_cast<QAbstractButton*>(c);
            button && button->isCheckable() && !button->isChecked() && button->isDown())
            faults << QStringLiteral("%1 looks pressed while it is off").arg(name);
        auto* label = qobject_cast<QLabel*>(c);
        if (!label || label->text().trimmed().isEmpty() || !label->pixmap().isNull())
            continue;
        if (label->wordWrap()) {
            // A wrapped text needs the height its lines take at the label's width.
            const int height = label->heightForWidth(label->width());
            if (height > label->height() + 1)
                faults << QStringLiteral("%1 cuts its lines (%2 of %3 pixels high)").arg(name).arg(label->height()).arg(height);
            continue;
        }
        const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
        const int need = TextWidth(*label);
        if (need > room)
            faults << QStringLiteral("%1 cuts \"%2\" (%3 of %4 pixels)").arg(name, label->text()).arg(room).arg(need);
    }
    return faults;
}

class ScreenSizeTest : public MainWindowTest {
protected:
    // The main window at the screen's size with the demo database open.
    frmMDI& openDemo()
    {
        EXPECT_TRUE(QDir().mkpath(QDir::homePath() + QStringLiteral("/KSRN3Data")));
        EXPECT_TRUE(ks::test::OpenNewSystemDatabase());
        gSysDb.Execute(QStringLiteral("DELETE FROM Reminders"));
        gSysDb.Execute(QStringLiteral("INSERT INTO Reminders (DisableNetworkLogin) VALUES (True)"));
        // Shown, the window starts its work: no database to open yet, so nobody is asked.
        frmMDI& w = load();
        w.resize(kScreen);
        w.show();
        w.MDIForm_Activate();
        host.queueModal(QStringLiteral("frmDemoInfo"), [](QDialog&) {});
        choose(w, "mnufile", 1);
        EXPECT_TRUE(gDemoOpen);
        QCoreApplication::processEvents();
        return w;
    }

    // Chooses ROW and checks every window it opens: a dialog as it is shown, a browser in the main
    // window's work area, a window of its own; each is closed afterwards.
    void checkRow(frmMDI& w, QAction* row, QMap<QString, QStringList>& faults)
    {
        checkCommand(
            w, row->objectName(), [row] { return choose(row); }, faults);
    }
    // The same for any command NAME that TRIGGER runs as a person does.
    void checkCommand(frmMDI& w, const QString& name, const std::function<bool()>& trigger, QMap<QString, QStringList>& faults)
    {
        QList<QPointer<QWidget>> before;
        for (QWidget* t : QApplication::topLevelWidgets())
            before << t;
        host.queueModal([&](QDialog& d) {
            QCoreApplication::processEvents();
            checked << name + QStringLiteral(" ") + d.objectName();
            const QStringList f = FitFaults(d, kScreen);
            if (!f.isEmpty())
                faults[name + QStringLiteral(" ") + d.objectName()] = f;
            d.reject();
        });
        if (!trigger()) {
            host.clear();
            return;
        }
        QCoreApplication::processEvents();
        for (QMdiSubWindow* frame : w.mdiArea->subWindowList()) {
            QWidget* browser = frame->widget();
            checked << name + QStringLiteral(" ") + (browser ? browser->objectName() : QString());
            QStringList f = FitFaults(*frame, w.mdiArea->size());
            // Inside the work area it covers neither the menu bar nor the tool bar above it.
            if (!w.mdiArea->viewport()->rect().contains(frame->geometry()))
                f << QStringLiteral("placed at %1,%2 %3 x %4, outside the work area")
                         .arg(frame->x())
                         .arg(frame->y())
                         .arg(frame->width())
                         .arg(frame->height());
            if (browser && browser->isVisibleTo(frame))
                f << FitFaults(*browser, w.mdiArea->size());
            if (!f.isEmpty())
                faults[name + QStringLiteral(" ") + (browser ? browser->objectName() : QString())] = f;
        }
        for (QWidget* t : QApplication::topLevelWidgets()) {
            if (t == &w || !t->isVisible() || before.contains(t) || qobject_cast<QMenu*>(t))
                continue;
            checked << name + QStringLiteral(" ") + t->objectName();
            QStringList f = FitFaults(*t, kScreen);
            // A window of its own (not a dialog) opens over the work area, clear of the menu and tool
            // bars; the athlete results windows and their graph are tiled against the main window.
            const QRect area(w.mdiArea->mapToGlobal(QPoint(0, 0)), w.mdiArea->size());
            const bool tiled =
                t->objectName() == QLatin1String("frmAthleteResults") || t->objectName() == QLatin1String("frmGRAPH");
            if (!qobject_cast<QDialog*>(t) && !tiled && !area.contains(t->geometry().topLeft()))
                f << QStringLiteral("placed at %1,%2, above or beside the work area at %3,%4")
                         .arg(t->x())
                         .arg(t->y())
                         .arg(area.x())
                         .arg(area.y());
            if (!f.isEmpty())
                faults[name + QStringLiteral(" ") + t->objectName()] = f;
        }
        w.CloseDatabaseWindows();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != &w && t->isVisible() && !before.contains(t))
                t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        host.clear();
    }

    // Every row of MENU that opens a window, sub-menus included.
    void rowsOf(QMenu* menu, QList<QAction*>& rows)
    {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            if (a->menu())
                rowsOf(a->menu(), rows);
            else if (!OpensNoWindow(a->objectName()))
                rows << a;
        }
    }

    // The window NAME that is open: a browser of the main window, or a window another opened.
    QWidget* openForm(frmMDI& w, const QString& name)
    {
        if (name == QLatin1String("frmMDI"))
            return &w;
        if (QWidget* browser = w.openBrowser(name))
            return browser;
        for (QWidget* f : ui::OpenForms::instance().named(name))
            if (f->isVisible())
                return f;
        return nullptr;
    }

public:
    // One thing a person does on the way to a window: chooses or clicks CONTROL (INDEX, when not
    // negative) of the open window FORM, or, with a ROW, clicks the grid cell (ROW, INDEX).
    struct Step {
        const char* form;
        const char* control;
        int index = -1;
        int row = -1;
    };

protected:
    // Whether STEPS could all be done, one after the other.
    bool run(frmMDI& w, const std::vector<Step>& steps)
    {
        for (const Step& s : steps) {
            QWidget* form = openForm(w, QString::fromLatin1(s.form));
            if (!form)
                return false;
            QCoreApplication::processEvents();
            const QString control = QString::fromLatin1(s.control);
            const bool done = s.row >= 0    ? ks::test::clickCell(*form, control, s.row, s.index)
                              : s.index < 0 ? ks::test::click(*form, control)
                                            : ks::test::click(*form, control, s.index);
            if (!done)
                return false;
        }
        return true;
    }

    // The faults not on the list of windows still to be made to fit, one line each.
    static QStringList Unexpected(const QMap<QString, QStringList>& faults);

    QStringList checked; // the windows looked at, as "row window"
};

// The windows still to be made to fit; each entry is a row and the window it opens. A window that
// fits is taken off this list, and one that stops fitting is a failure.
const QSet<QString> kStillTooLarge = {};

QStringList ScreenSizeTest::Unexpected(const QMap<QString, QStringList>& faults)
{
    QStringList unexpected;
    for (auto it = faults.begin(); it != faults.end(); ++it)
        if (!kStillTooLarge.contains(it.key()))
            unexpected << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral("; "));
    return unexpected;
}

// Every window the main window's menu rows and tool buttons open, in one language.
class MenuSweep : public ScreenSizeTest {
protected:
    void sweep(int language)
    {
        frmMDI& w = openDemo();
        ASSERT_TRUE(gDbOpen);
        QList<QAction*> rows;
        for (QAction* top : w.menuBar()->actions()) {
            if (top->menu())
                rowsOf(top->menu(), rows);
            else if (!top->isSeparator() && top->isVisible() && !OpensNoWindow(top->objectName()))
                rows << top; // Athletes, Teams, Meets: rows of the bar itself
        }
        for (int i = 0; i <= 8; ++i)
            if (QAction* b = w.cmdRpt(i); b && !OpensNoWindow(b->objectName()))
                rows << b;
        ASSERT_GT(rows.size(), 20);
        SwitchLanguage(language, LanguageName(language));
        QMap<QString, QStringList> faults;
        for (QAction* row : rows)
            if (row->isEnabled() && w.isVisible())
                checkRow(w, row, faults);
        const QStringList unexpected = Unexpected(faults);
        EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QStringLiteral("\n")).toStdString();
        SwitchLanguage(1033, LanguageName(1033));
        host.acceptUnscripted();
        // The sweep reached the browsers and the dialogs.
        for (const char* window : {"mnuAthlete frmAthlete", "mnuTeams frmTeam", "mnuMeets frmMeets", "mnuSystemPref frmSystem",
                                   "mnufile(19) frmJourn", "mnuCodes frmCodes", "mnuStan(0) frmStan"})
            EXPECT_TRUE(checked.contains(QString::fromLatin1(window))) << window;
    }
};

TEST_F(MenuSweep, EveryWindowOfTheMenusAndToolButtonsFitsTheScreenInEnglish)
{
    sweep(1033);
}
TEST_F(MenuSweep, EveryWindowOfTheMenusAndToolButtonsFitsTheScreenInGerman)
{
    sweep(1031);
}
TEST_F(MenuSweep, EveryWindowOfTheMenusAndToolButtonsFitsTheScreenInSpanish)
{
    sweep(1034);
}
TEST_F(MenuSweep, EveryWindowOfTheMenusAndToolButtonsFitsTheScreenInFrench)
{
    sweep(3084);
}

// The largest windows a coach opens, framed by a window manager, inside the main window's work
// area on a 1,366 x 768 screen: the main window maximized under its own title bar, its menu and
// tool bars shown. Every page of their tabs shows its controls whole at that size.
class WorkAreaFit : public ScreenSizeTest {
protected:
    // A window manager's frame (a title bar of 20 pixels and borders of 1 and 5 in the openbox
    // theme), with room to spare for a taller theme, and the maximized main window's title bar.
    static constexpr QMargins kFrame{2, 24, 2, 6};
    static constexpr int kMainTitleBar = 24;

    // The client size a framed window may have inside the work area.
    static QSize Room(frmMDI& w)
    {
        const int bars = w.menuBar()->sizeHint().height() + w.pnlShortCut->sizeHint().height();
        return QSize(kScreen.width() - kFrame.left() - kFrame.right(),
                     kScreen.height() - kMainTitleBar - bars - kFrame.top() - kFrame.bottom());
    }

    // What is wrong with DIALOG made as small as the work area asks: each fault as one line, every
    // page of its tabs looked at.
    QStringList faultsOf(QDialog& d, frmMDI& w)
    {
        const QSize room = Room(w);
        d.resize(d.size().boundedTo(room));
        QCoreApplication::processEvents();
        QStringList faults;
        if (d.width() > room.width() || d.height() > room.height())
            faults << QStringLiteral("framed, %1 x %2 does not fit the work area's %3 x %4")
                          .arg(d.width() + kFrame.left() + kFrame.right())
                          .arg(d.height() + kFrame.top() + kFrame.bottom())
                          .arg(kScreen.width())
                          .arg(kScreen.height() - kMainTitleBar - w.menuBar()->sizeHint().height()
                               - w.pnlShortCut->sizeHint().height());
        faults << FitFaults(d, room);
        for (QTabWidget* tabs : d.findChildren<QTabWidget*>()) {
            if (!tabs->isVisibleTo(&d))
                continue;
            for (int i = 0; i < tabs->count(); ++i) {
                if (!ks::test::clickTab(d, tabs->objectName(), i))
                    continue;
                QCoreApplication::processEvents();
                for (const QString& f : FitFaults(d, room))
                    faults << QStringLiteral("page %1: %2").arg(i).arg(f);
            }
            ks::test::clickTab(d, tabs->objectName(), 0);
        }
        faults.removeDuplicates();
        return faults;
    }

    // Opens the window STEPS lead to, lets OPENED drive it, and checks it.
    void check(frmMDI& w, const char* name, const std::vector<Step>& steps, const std::function<void(QDialog&)>& opened = {})
    {
        SCOPED_TRACE(name);
        bool seen = false;
        host.queueModal([&](QDialog& d) {
            QCoreApplication::processEvents();
            seen = true;
            if (opened)
                opened(d);
            const QStringList f = faultsOf(d, w);
            EXPECT_TRUE(f.isEmpty()) << name << ":\n" << f.join(QStringLiteral("\n")).toStdString();
            d.reject();
        });
        EXPECT_TRUE(run(w, steps));
        EXPECT_TRUE(seen) << name;
        w.CloseDatabaseWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        host.clear();
    }

    void sweep(std::initializer_list<int> languages)
    {
        frmMDI& w = openDemo();
        ASSERT_TRUE(gDbOpen);
        gDb.Execute(QStringLiteral("INSERT INTO CUSTOMLAYOUT (Name, Portrait, Title) VALUES ('Roster', True, 'Team Roster')"));
        gDb.Execute(
            QStringLiteral("INSERT INTO CUSTOMLAYOUTVALUES (LayoutID, Line, Sequence, FieldName, FieldSize, Abbr, RJustified) "
                           "SELECT MAX(ID), 1, 1, 'Last', 20, 'Last Name', False FROM CUSTOMLAYOUT"));
        for (int language : languages) {
            SCOPED_TRACE(language);
            SwitchLanguage(language, LanguageName(language));
            check(w, "the athlete editor, editing", {{"frmMDI", "mnuAthlete"}, {"frmAthlete", "SSCTool", 1}}, [](QDialog& d) {
                // A parent's long address shows whole beside the mailing frame.
                auto* email = d.findChild<QLineEdit*>(QStringLiteral("txtEmail(0)"));
                ASSERT_NE(email, nullptr);
                EXPECT_EQ(email->text(), QStringLiteral("adeyemi.family@example.com"));
                const QString longer = QStringLiteral("samuel.adeyemi@larkfield-hs.org");
                ASSERT_TRUE(ks::test::typeInto(d, QStringLiteral("txtEmail"), 0, longer));
                EXPECT_GE(email->width() - 8, email->fontMetrics().horizontalAdvance(longer));
            });
            check(w, "the athlete editor, adding", {{"frmMDI", "mnuAthlete"}, {"frmAthlete", "SSCTool", 0}});
            check(w, "the layout designer, no layout open", {{"frmMDI", "mnuCustomLayout"}});
            check(w, "the layout designer, a layout open", {{"frmMDI", "mnuCustomLayout"}}, [](QDialog& d) {
                EXPECT_TRUE(ks::test::pick(d, QStringLiteral("cboLayout"), 1));
                QCoreApplication::processEvents();
            });
        }
        SwitchLanguage(1033, LanguageName(1033));
        host.acceptUnscripted();
    }
};

TEST_F(WorkAreaFit, TheAthleteEditorAndTheLayoutDesignerFitTheWorkAreaFramed)
{
    sweep({1033, 1031});
}
TEST_F(WorkAreaFit, TheAthleteEditorAndTheLayoutDesignerFitTheWorkAreaFramedInSpanishAndFrench)
{
    sweep({1034, 3084});
}

// With no browser open the main window's picture takes the work area: a window opened from the
// menus then opens below the tool bar, not over the bars at the screen's top.
TEST_F(WorkAreaFit, AWindowOpenedOverThePictureOpensBelowTheBars)
{
    frmMDI& w = openDemo();
    ASSERT_TRUE(gDbOpen);
    // Inside the offscreen screen, so that the work area is the window's own.
    w.resize(780, 560);
    w.move(0, 0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.PicKSII->isVisible());
    const int barsBottom = w.centralWidget()->mapToGlobal(QPoint(0, 0)).y();
    ASSERT_GT(barsBottom, w.menuBar()->height());
    bool seen = false;
    host.queueModal(QStringLiteral("frmCustomReports"), [&](QDialog& d) {
        seen = true;
        EXPECT_GE(d.geometry().top(), barsBottom);
        EXPECT_LE(d.geometry().bottom(), w.geometry().bottom());
        d.reject();
    });
    EXPECT_TRUE(choose(w, "mnuCustomLayout"));
    EXPECT_TRUE(seen);
    host.acceptUnscripted();
}

// The windows the browsers' tool buttons open, the browser opened by its menu row each time.
TEST_F(ScreenSizeTest, EveryWindowOfTheBrowsersToolButtonsFitsTheScreen)
{
    frmMDI& w = openDemo();
    ASSERT_TRUE(gDbOpen);
    struct Browser {
        const char* row;
        const char* form;
        std::vector<std::pair<const char*, int>> commands; // tool buttons and menu rows of the browser
    };
    const Browser browsers[] = {
        {"mnuAthlete", "frmAthlete", {{"SSCTool", 0}, {"SSCTool", 1}, {"SSCTool", 3}, {"SSCTool", 8}}},
        {"mnuTeams", "frmTeam", {{"SSCTool", 0}, {"SSCTool", 1}, {"SSCTool", 3}, {"SSCTool", 6}}},
        // clang-format off
        {"mnuMeets", "frmMeets", {{"SSCTool", 0}, {"SSCTool", 1}, {"SSCTool", 3}, {"SSCTool", 6}, {"SSCTool", 7},
                                  {"SSCTool", 8}, {"SSCTool", 9}, {"mnuResult", 1}, {"mnuResult", 2}}},
        // clang-format on
    };
    QMap<QString, QStringList> faults;
    for (const Browser& b : browsers) {
        for (const auto& [control, index] : b.commands) {
            const QString name = QStringLiteral("%1 %2(%3)").arg(QLatin1String(b.form), QLatin1String(control)).arg(index);
            // clang-format off
            checkCommand(w, name, [&, control = control, index = index] {
                return run(w, {{"frmMDI", b.row}, {b.form, control, index}});
            }, faults);
            // clang-format on
        }
    }
    const QStringList unexpected = Unexpected(faults);
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QStringLiteral("\n")).toStdString();
    // The sweep reached the editors, the results and the entries windows.
    for (const char* window :
         {"frmAthlete SSCTool(0) frmAthMt", "frmAthlete SSCTool(3) frmAthleteResults", "frmTeam SSCTool(0) frmTeamMaint",
          "frmTeam SSCTool(6) frmCoaches", "frmMeets SSCTool(0) frmMeetMaint", "frmMeets SSCTool(6) frmEvent",
          "frmMeets SSCTool(7) frmEntry", "frmMeets SSCTool(8) frmEntNa", "frmMeets SSCTool(9) frmEntEv",
          "frmMeets mnuResult(1) frmResNa", "frmMeets mnuResult(2) frmResEv"})
        EXPECT_TRUE(checked.contains(QString::fromLatin1(window))) << window;
    host.acceptUnscripted();
}

// Every command of a browser, its menu rows and its tool buttons, the browser opened afresh each time.
class BrowserSweep : public ScreenSizeTest {
protected:
    // Commands that open no window: they close the browser, show the help or a list's filters, or
    // change the order of the list.
    static bool OpensNoWindow(const QString& name)
    {
        static const QStringList texts = {"Exit", "Main", "Help", "Filters", "LastEntered"};
        for (const QString& t : texts)
            if (name.contains(t))
                return true;
        return false;
    }
    // The names of the enabled commands of FORM, a window OPEN opens.
    QStringList commandsOf(frmMDI& w, const std::vector<Step>& open, const char* form)
    {
        QStringList names;
        if (!run(w, open))
            return names;
        QWidget* browser = openForm(w, QString::fromLatin1(form));
        if (!browser)
            return names;
        QList<QAction*> rows;
        for (QMenuBar* bar : browser->findChildren<QMenuBar*>())
            for (QAction* top : bar->actions()) {
                if (top->menu())
                    rowsOf(top->menu(), rows);
                else if (!top->isSeparator() && top->isVisible())
                    rows << top;
            }
        for (QToolBar* bar : browser->findChildren<QToolBar*>())
            for (QAction* a : bar->actions())
                if (a->isVisible())
                    rows << a;
        for (QAction* a : rows)
            if (a->isEnabled() && !a->objectName().isEmpty() && !OpensNoWindow(a->objectName())
                && !names.contains(a->objectName()))
                names << a->objectName();
        w.CloseDatabaseWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return names;
    }
    void sweep(const std::vector<Step>& open, const char* form, int language = 1033)
    {
        frmMDI& w = openDemo();
        ASSERT_TRUE(gDbOpen);
        if (language != 1033)
            SwitchLanguage(language, LanguageName(language));
        const QStringList names = commandsOf(w, open, form);
        ASSERT_GT(names.size(), 3) << form;
        QMap<QString, QStringList> faults;
        for (const QString& name : names) {
            std::vector<Step> steps = open;
            const QByteArray control = name.toLatin1();
            steps.push_back({form, control.constData()});
            checkCommand(
                w, QString::fromLatin1(form) + QStringLiteral(" ") + name, [&] { return run(w, steps); }, faults);
        }
        const QStringList unexpected = Unexpected(faults);
        EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QStringLiteral("\n")).toStdString();
        if (language != 1033)
            SwitchLanguage(1033, LanguageName(1033));
        host.acceptUnscripted();
    }
};

TEST_F(BrowserSweep, EveryCommandOfTheAthleteBrowserFits)
{
    sweep({{"frmMDI", "mnuAthlete"}}, "frmAthlete");
}
TEST_F(BrowserSweep, EveryCommandOfTheTeamBrowserFits)
{
    sweep({{"frmMDI", "mnuTeams"}}, "frmTeam");
}
TEST_F(BrowserSweep, EveryCommandOfTheMeetBrowserFits)
{
    sweep({{"frmMDI", "mnuMeets"}}, "frmMeets");
}
TEST_F(BrowserSweep, EveryCommandOfTheEventsWindowFits)
{
    sweep({{"frmMDI", "mnuMeets"}, {"frmMeets", "SSCTool", 6}}, "frmEvent");
    // clang-format off
    EXPECT_TRUE(checked.contains(QStringLiteral("frmEvent mnuCopy frmCopyEvents"))) << checked.join(QStringLiteral("\n")).toStdString();
}
TEST_F(BrowserSweep, EveryCommandOfTheCoachesWindowFits) { sweep({{"frmMDI", "mnuTeams"}, {"frmTeam", "SSCTool", 6}}, "frmCoaches"); }
// clang-format on

// The same commands in the other languages, whose texts are longer.
const std::vector<ScreenSizeTest::Step> kEventsWindow = {{"frmMDI", "mnuMeets"}, {"frmMeets", "SSCTool", 6}};
const std::vector<ScreenSizeTest::Step> kCoachesWindow = {{"frmMDI", "mnuTeams"}, {"frmTeam", "SSCTool", 6}};
TEST_F(BrowserSweep, EveryCommandOfTheAthleteBrowserFitsInGerman)
{
    sweep({{"frmMDI", "mnuAthlete"}}, "frmAthlete", 1031);
}
TEST_F(BrowserSweep, EveryCommandOfTheAthleteBrowserFitsInSpanish)
{
    sweep({{"frmMDI", "mnuAthlete"}}, "frmAthlete", 1034);
}
TEST_F(BrowserSweep, EveryCommandOfTheAthleteBrowserFitsInFrench)
{
    sweep({{"frmMDI", "mnuAthlete"}}, "frmAthlete", 3084);
}
TEST_F(BrowserSweep, EveryCommandOfTheTeamBrowserFitsInGerman)
{
    sweep({{"frmMDI", "mnuTeams"}}, "frmTeam", 1031);
}
TEST_F(BrowserSweep, EveryCommandOfTheTeamBrowserFitsInSpanish)
{
    sweep({{"frmMDI", "mnuTeams"}}, "frmTeam", 1034);
}
TEST_F(BrowserSweep, EveryCommandOfTheTeamBrowserFitsInFrench)
{
    sweep({{"frmMDI", "mnuTeams"}}, "frmTeam", 3084);
}
TEST_F(BrowserSweep, EveryCommandOfTheMeetBrowserFitsInGerman)
{
    sweep({{"frmMDI", "mnuMeets"}}, "frmMeets", 1031);
}
TEST_F(BrowserSweep, EveryCommandOfTheMeetBrowserFitsInSpanish)
{
    sweep({{"frmMDI", "mnuMeets"}}, "frmMeets", 1034);
}
TEST_F(BrowserSweep, EveryCommandOfTheMeetBrowserFitsInFrench)
{
    sweep({{"frmMDI", "mnuMeets"}}, "frmMeets", 3084);
}
TEST_F(BrowserSweep, EveryCommandOfTheEventsWindowFitsInGerman)
{
    sweep(kEventsWindow, "frmEvent", 1031);
}
TEST_F(BrowserSweep, EveryCommandOfTheEventsWindowFitsInSpanish)
{
    sweep(kEventsWindow, "frmEvent", 1034);
}
TEST_F(BrowserSweep, EveryCommandOfTheEventsWindowFitsInFrench)
{
    sweep(kEventsWindow, "frmEvent", 3084);
}
TEST_F(BrowserSweep, EveryCommandOfTheCoachesWindowFitsInGerman)
{
    sweep(kCoachesWindow, "frmCoaches", 1031);
}
TEST_F(BrowserSweep, EveryCommandOfTheCoachesWindowFitsInSpanish)
{
    sweep(kCoachesWindow, "frmCoaches", 1034);
}
TEST_F(BrowserSweep, EveryCommandOfTheCoachesWindowFitsInFrench)
{
    sweep(kCoachesWindow, "frmCoaches", 3084);
}

// The windows opened from inside the windows the menus and browsers open: editors of the lists,
// the split editor, the graph, the goals and the time calculator.
class InnerWindowSweep : public ScreenSizeTest {
public:
    struct Path {
        const char* name; // as the faults and the windows looked at call it
        std::vector<Step> steps;
    };

protected:
    void sweep(const std::vector<Path>& paths, std::initializer_list<int> languages, const std::function<void()>& prepare = {})
    {
        frmMDI& w = openDemo();
        ASSERT_TRUE(gDbOpen);
        if (prepare)
            prepare();
        for (int language : languages) {
            SCOPED_TRACE(language);
            SwitchLanguage(language, LanguageName(language));
            QMap<QString, QStringList> faults;
            for (const Path& p : paths)
                checkCommand(
                    w, QString::fromLatin1(p.name), [&] { return run(w, p.steps); }, faults);
            const QStringList unexpected = Unexpected(faults);
            EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QStringLiteral("\n")).toStdString();
        }
        SwitchLanguage(1033, LanguageName(1033));
        host.acceptUnscripted();
    }
    void expectChecked(const std::vector<const char*>& windows)
    {
        for (const char* window : windows)
            EXPECT_TRUE(checked.contains(QString::fromLatin1(window))) << window << "\n"
                                                                       << checked.join(QStringLiteral("\n")).toStdString();
    }
};

// The editors of the lists the menus and browsers open.
const std::vector<InnerWindowSweep::Path>& ListEditors()
{
    static const std::vector<InnerWindowSweep::Path> paths = {
        {"frmEvent SSCTool(0)", {{"frmMDI", "mnuMeets"}, {"frmMeets", "SSCTool", 6}, {"frmEvent", "SSCTool", 0}}},
        {"frmEvent SSCTool(1)",
         {{"frmMDI", "mnuMeets"},
          {"frmMeets", "TDBGMeets", 1, 1},
          {"frmMeets", "SSCTool", 6},
          {"frmEvent", "TDBGEvents", 2, 0},
          {"frmEvent", "SSCTool", 1}}},
        {"frmCoaches SSCTool(0)", {{"frmMDI", "mnuTeams"}, {"frmTeam", "SSCTool", 6}, {"frmCoaches", "SSCTool", 0}}},
        {"frmCoaches SSCTool(1)", {{"frmMDI", "mnuTeams"}, {"frmTeam", "SSCTool", 6}, {"frmCoaches", "SSCTool", 1}}},
        {"frmCodes SSCTool(0)", {{"frmMDI", "mnuCodes"}, {"frmCodes", "SSCTool", 0}}},
        {"frmCodes SSCTool(1)", {{"frmMDI", "mnuCodes"}, {"frmCodes", "SSCTool", 1}}},
    };
    return paths;
}

// The graph, goals and time calculator of the entries and results windows.
const std::vector<InnerWindowSweep::Path>& ResultTools()
{
    static const std::vector<InnerWindowSweep::Path> paths = {
        // clang-format off
        {"frmAthleteResults SSCTool(7)", {{"frmMDI", "mnuAthlete"}, {"frmAthlete", "SSCTool", 3}, {"frmAthleteResults", "SSCTool", 7}}},
        {"frmAthleteResults SSCTool(8)", {{"frmMDI", "mnuAthlete"}, {"frmAthlete", "SSCTool", 3}, {"frmAthleteResults", "SSCTool", 8}}},
        {"frmAthleteResults SSCTool(5)", {{"frmMDI", "mnuAthlete"}, {"frmAthlete", "SSCTool", 3}, {"frmAthleteResults", "TDBGResults", 2, 0}, {"frmAthleteResults", "SSCTool", 5}}},
        // clang-format on
        {"frmAthlete mnuGoal(0)", {{"frmMDI", "mnuAthlete"}, {"frmAthlete", "mnuGoal", 0}}},
        {"frmAthlete mnuGoal(1)", {{"frmMDI", "mnuAthlete"}, {"frmAthlete", "mnuGoal", 1}}},
        {"frmTeamResults SSCTool(8)", {{"frmMDI", "mnuTeams"}, {"frmTeam", "SSCTool", 3}, {"frmTeamResults", "SSCTool", 8}}},
        {"frmResNa SSCTool(8)", {{"frmMDI", "mnuMeets"}, {"frmMeets", "mnuResult", 1}, {"frmResNa", "SSCTool", 8}}},
        {"frmResEv SSCTool(8)", {{"frmMDI", "mnuMeets"}, {"frmMeets", "mnuResult", 2}, {"frmResEv", "SSCTool", 8}}},
        {"frmEntNa SSCTool(8)", {{"frmMDI", "mnuMeets"}, {"frmMeets", "SSCTool", 8}, {"frmEntNa", "SSCTool", 8}}},
        {"frmEntEv SSCTool(8)", {{"frmMDI", "mnuMeets"}, {"frmMeets", "SSCTool", 9}, {"frmEntEv", "SSCTool", 8}}},
    };
    return paths;
}

TEST_F(InnerWindowSweep, TheListEditorsFitTheScreen)
{
    sweep(ListEditors(), {1033, 1031});
    expectChecked({"frmEvent SSCTool(0) frmEvntAdd", "frmEvent SSCTool(1) frmEvntAdd", "frmCoaches SSCTool(0) frmCoachMt",
                   "frmCoaches SSCTool(1) frmCoachMt", "frmCodes SSCTool(0) frmCodMt", "frmCodes SSCTool(1) frmCodMt"});
}

TEST_F(InnerWindowSweep, TheListEditorsFitTheScreenInSpanishAndFrench)
{
    sweep(ListEditors(), {1034, 3084});
}

TEST_F(InnerWindowSweep, TheResultsToolsFitTheScreen)
{
    sweep(ResultTools(), {1033, 1031});
    expectChecked({"frmAthleteResults SSCTool(7) frmGRAPH", "frmAthleteResults SSCTool(5) frmSplits",
                   "frmAthleteResults SSCTool(8) frmCalc", "frmAthlete mnuGoal(0) frmGoals", "frmAthlete mnuGoal(1) frmGoals",
                   "frmTeamResults SSCTool(8) frmCalc", "frmResNa SSCTool(8) frmCalc", "frmResEv SSCTool(8) frmCalc",
                   "frmEntNa SSCTool(8) frmCalc", "frmEntEv SSCTool(8) frmCalc"});
}

TEST_F(InnerWindowSweep, TheResultsToolsFitTheScreenInSpanishAndFrench)
{
    sweep(ResultTools(), {1034, 3084});
}

// The record and standard editors need a record file and a standard set with a row each, which
// the demo database has not: both are added to it first.
class EditorSweep : public InnerWindowSweep {
protected:
    void addRecordFileAndStandardSet()
    {
        gDb.Execute(QStringLiteral(
            "INSERT INTO RECNAME (Record, Descript, AgeGroups, OutDoor, Flag) VALUES (901, 'Sweep Records', 'A', 'O', '')"));
        gDb.Execute(QStringLiteral(
            "INSERT INTO RECORDS (RECORD, LO_AGE, HI_AGE, RECTEXT, OUT_DOOR, SCORE, AGEGROUPS, MARK_YM, TIMING, "
            "DISTANCE, EVENT, SEX, I_R, REC_MONTH, REC_DAY, REC_YEAR, EV_SPEC, BRACKET, EVENT_YM, DIVISION) "
            "VALUES (901, 0, 99, 'Kim Lee', 'O', 1100, 'A', 'M', 'A', 100, 1, 'M', 'I', '6', '15', '2009', '', 0, 'M', '')"));
        gCurrentRecordFile = 901;
        ASSERT_TRUE(CreateStandardsTable(QStringLiteral("SWP")));
        AddstandardDefinitionr(QStringLiteral("SWP"), QStringLiteral("A"), QStringLiteral("Sweep Standards"), 1);
        gDb.Execute(QStringLiteral(
            "INSERT INTO SWP (Std, Lo_Age, Hi_age, Score, Distance, Event, Sex, I_R) VALUES (1, 0, 99, 1200, 100, 1, 'M', 'I')"));
        gCurrentStandard = QStringLiteral("SWP");
    }
    void TearDown() override
    {
        gRsStandard.Close();
        gCurrentStandard.clear();
        gCurrentRecordFile = 0;
        InnerWindowSweep::TearDown();
    }
};

const std::vector<InnerWindowSweep::Path>& RecordAndStandardEditors()
{
    static const std::vector<InnerWindowSweep::Path> paths = {
        {"frmRec SSCTool(0)", {{"frmMDI", "mnuRecord", 0}, {"frmRec", "SSCTool", 0}}},
        {"frmRec SSCTool(1)", {{"frmMDI", "mnuRecord", 0}, {"frmRec", "SSCTool", 1}}},
        {"frmStan SSCTool(0)", {{"frmMDI", "mnuStan", 0}, {"frmStan", "SSCTool", 0}}},
        {"frmStan SSCTool(1)", {{"frmMDI", "mnuStan", 0}, {"frmStan", "SSCTool", 1}}},
    };
    return paths;
}

TEST_F(EditorSweep, TheRecordAndStandardEditorsFitTheScreen)
{
    sweep(RecordAndStandardEditors(), {1033, 1031, 1034, 3084}, [this] { addRecordFileAndStandardSet(); });
    expectChecked({"frmRec SSCTool(0) frmRecAdd", "frmRec SSCTool(1) frmRecAdd", "frmStan SSCTool(0) frmStanAdd",
                   "frmStan SSCTool(1) frmStanAdd"});
}

} // namespace
