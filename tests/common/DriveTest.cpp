// The drive helper on a small window of plain Qt controls, never shown as most tests leave their
// windows: what a person can use is used, and a control that is missing, hidden, disabled or on
// no menu or tool bar fails the test with its name.
#include "common/Drive.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace ks::test;

namespace {

// Makes a control that PARENT owns and FindControl can find by NAME. PARENT must have its layout
// already, as the control is added to it.
template <class T>
T* Named(QWidget* parent, const QString& name)
{
    auto* c = new T(parent);
    c->setObjectName(name);
    parent->layout()->addWidget(c);
    return c;
}

// Each test gets a fresh form with one control of every kind it needs. The form owns the controls,
// so the plain pointers are never deleted here.
class DriveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.setObjectName(QStringLiteral("frmSample"));
        // Comes before the first Named() call, which adds to this layout.
        auto* lay = new QVBoxLayout(&form);
        bar = new QMenuBar(&form);
        lay->setMenuBar(bar);
        file = bar->addMenu(QStringLiteral("&File"));
        // A menu's title is an action of its own; the tests disable it to shut the whole menu.
        file->menuAction()->setObjectName(QStringLiteral("mnuFile"));
        save = file->addAction(QStringLiteral("&Save"));
        // The name carries its index, so both "mnuSave" with 1 and "mnuSave(1)" find this action.
        // It is reached through the File menu and then the menu bar.
        save->setObjectName(QStringLiteral("mnuSave(1)"));
        tools = Named<QToolBar>(&form, QStringLiteral("vsETools"));
        tool = tools->addAction(QStringLiteral("Add"));
        tool->setObjectName(QStringLiteral("SSCTool(0)"));
        ok = Named<QPushButton>(&form, QStringLiteral("cmdSave(0)"));
        check = Named<QCheckBox>(&form, QStringLiteral("chkUse"));
        name = Named<QLineEdit>(&form, QStringLiteral("txtName"));
        kind = Named<QComboBox>(&form, QStringLiteral("cboKind"));
        kind->addItems({QStringLiteral("Indoor"), QStringLiteral("Outdoor"), QStringLiteral("Both")});
        list = Named<QListWidget>(&form, QStringLiteral("lstLanguage"));
        list->addItems({QStringLiteral("English"), QStringLiteral("Deutsch")});
        // Valid cells run from (0, 0) to (3, 2).
        model.setColumnCount(3);
        model.setRowCount(4);
        grid = Named<QTableView>(&form, QStringLiteral("TDBGMeets"));
        grid->setModel(&model);
        // clickHeading refuses a header whose sections cannot be clicked.
        grid->horizontalHeader()->setSectionsClickable(true);
    }

    QWidget form;
    QMenuBar* bar;
    QMenu* file;
    QAction* save;
    QToolBar* tools;
    QAction* tool;
    QPushButton* ok;
    QCheckBox* check;
    QLineEdit* name;
    QComboBox* kind;
    QListWidget* list;
    // Declared after the form, so it is destroyed first; the grid, still alive then, lets go of a
    // model that is destroyed.
    QStandardItemModel model;
    QTableView* grid;
};

TEST_F(DriveTest, UsesWhatAPersonCanReach)
{
    // The spies count the signals, so a command run twice by one step would show as well as one
    // not run.
    QSignalSpy saved(save, &QAction::triggered), added(tool, &QAction::triggered), clicked(ok, &QPushButton::clicked);
    EXPECT_TRUE(choose(form, QStringLiteral("mnuSave"), 1));
    EXPECT_TRUE(click(form, QStringLiteral("SSCTool"), 0)); // a tool-bar button is clicked too
    EXPECT_TRUE(click(form, QStringLiteral("cmdSave"), 0));
    EXPECT_TRUE(click(form, QStringLiteral("chkUse")));
    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(added.size(), 1);
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_TRUE(check->isChecked());
}

TEST_F(DriveTest, TypingReplacesTheTextThenLeavesOrEnters)
{
    name->setText(QStringLiteral("old"));
    QSignalSpy finished(name, &QLineEdit::editingFinished), entered(name, &QLineEdit::returnPressed);
    // Leaves the box by default. The form is never shown, so the box has no real focus and
    // editingFinished comes from the focus-out event sent to it.
    EXPECT_TRUE(typeInto(form, QStringLiteral("txtName"), QStringLiteral("Ann Lee")));
    EXPECT_EQ(name->text(), QStringLiteral("Ann Lee"));
    // Has to be checked before the next step, because Return sends editingFinished too and would
    // make it 2.
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(typeInto(form, QStringLiteral("txtName"), QStringLiteral("Bo"), Then::Enter));
    EXPECT_EQ(name->text(), QStringLiteral("Bo"));
    EXPECT_EQ(entered.size(), 1);
    // No keys to type: the selected "Bo" is deleted with Backspace.
    EXPECT_TRUE(typeInto(form, QStringLiteral("txtName"), QString(), Then::Stay));
    EXPECT_TRUE(name->text().isEmpty());
}

TEST_F(DriveTest, PicksComboAndListRowsAndClicksGrids)
{
    // activated is sent for a person's choice and not for setCurrentIndex(), so it shows that the
    // row was really taken from the drop-down.
    QSignalSpy activated(kind, qOverload<int>(&QComboBox::activated));
    // "Both" is the third item, so the text is turned into row 2.
    EXPECT_TRUE(pick(form, QStringLiteral("cboKind"), QStringLiteral("Both")));
    EXPECT_EQ(kind->currentIndex(), 2);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated[0][0].toInt(), 2);

    QSignalSpy twice(list, &QListWidget::itemDoubleClicked);
    EXPECT_TRUE(doubleClickRow(form, QStringLiteral("lstLanguage"), 1));
    ASSERT_EQ(twice.size(), 1);
    // The first click of the double click has already made the row current.
    EXPECT_EQ(list->currentRow(), 1);

    QSignalSpy heading(grid->horizontalHeader(), &QHeaderView::sectionClicked);
    EXPECT_TRUE(clickHeading(form, QStringLiteral("TDBGMeets"), 2));
    ASSERT_EQ(heading.size(), 1);
    EXPECT_EQ(heading[0][0].toInt(), 2);
    EXPECT_TRUE(clickCell(form, QStringLiteral("TDBGMeets"), 2, 1));
    EXPECT_EQ(grid->currentIndex(), model.index(2, 1));
    QSignalSpy opened(grid, &QTableView::doubleClicked);
    // By default a double click also opens the cell's editor; without edit triggers only the
    // signal is left to look at.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(doubleClickCell(form, QStringLiteral("TDBGMeets"), 3, 0));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].value<QModelIndex>(), model.index(3, 0));
}

TEST_F(DriveTest, PressesAKeyInAControl)
{
    QSignalSpy entered(name, &QLineEdit::returnPressed);
    EXPECT_TRUE(press(form, QStringLiteral("txtName"), Qt::Key_Return));
    EXPECT_EQ(entered.size(), 1);
}

// Each control a person cannot use fails the test, naming the control, and is left alone.
TEST_F(DriveTest, RefusesWhatAPersonCannotReach)
{
    QSignalSpy saved(save, &QAction::triggered), clicked(ok, &QPushButton::clicked);
    // The macro wants exactly one non-fatal failure holding this text, so a step that reports
    // twice or not at all fails. Each block puts its control back where a later step needs it.
    EXPECT_NONFATAL_FAILURE(click(form, QStringLiteral("cmdMissing")), "has no control cmdMissing");
    ok->setEnabled(false);
    EXPECT_NONFATAL_FAILURE(click(form, QStringLiteral("cmdSave"), 0), "cmdSave(0) of frmSample: it is disabled");
    ok->setEnabled(true);
    ok->hide();
    EXPECT_NONFATAL_FAILURE(click(form, QStringLiteral("cmdSave(0)")), "cmdSave(0) of frmSample: it is hidden");
    // The row itself stays enabled; the refusal comes from the menu's title action, one level up.
    file->menuAction()->setEnabled(false);
    EXPECT_NONFATAL_FAILURE(choose(form, QStringLiteral("mnuSave(1)")), "in the menu &File, which is disabled");
    file->menuAction()->setEnabled(true);
    // Two levels up: the row is fine, the title is fine, but the bar that holds it is hidden. The
    // bar has no object name, so the message would call it by its class.
    bar->hide();
    EXPECT_NONFATAL_FAILURE(choose(form, QStringLiteral("mnuSave(1)")), "which is hidden");
    bar->show();
    // The menu still owns the action, so it is found by name, but it no longer stands in anything.
    file->removeAction(save);
    EXPECT_NONFATAL_FAILURE(choose(form, QStringLiteral("mnuSave(1)")), "on no menu or tool bar");
    EXPECT_NONFATAL_FAILURE(choose(form, QStringLiteral("txtName")), "is no menu row");
    // Read-only is no bar to reaching the box, only to typing, so this failure comes from typeInto
    // itself.
    name->setReadOnly(true);
    EXPECT_NONFATAL_FAILURE(typeInto(form, QStringLiteral("txtName"), QStringLiteral("x")), "cannot type into txtName");
    EXPECT_TRUE(name->text().isEmpty());
    grid->horizontalHeader()->setMinimumSectionSize(2);
    grid->setColumnWidth(0, 3); // all of it the grip that resizes the column
    // 3 pixels are no more than twice a grip margin of 2 or above, so no clickable middle is left.
    EXPECT_NONFATAL_FAILURE(clickHeading(form, QStringLiteral("TDBGMeets"), 0), "3 pixels wide");
    // The spies were set before the first attempt, so zero covers every refused step above.
    EXPECT_EQ(saved.size(), 0);
    EXPECT_EQ(clicked.size(), 0);
}

TEST_F(DriveTest, TurnsToATabAndRefusesADisabledOne)
{
    auto* tabs = Named<QTabWidget>(&form, QStringLiteral("tabOptions"));
    tabs->addTab(new QWidget, QStringLiteral("General"));
    auto* page = new QWidget;
    // Set up by hand: the page has no layout for Named() to add to.
    auto* more = new QPushButton(QStringLiteral("More"), page);
    more->setObjectName(QStringLiteral("cmdMore"));
    tabs->addTab(page, QStringLiteral("Reports"));
    tabs->addTab(new QWidget, QStringLiteral("Later"));
    // The tab control shows its first page, so the button on the second is hidden along with its
    // page.
    EXPECT_NONFATAL_FAILURE(click(form, QStringLiteral("cmdMore")), "it is hidden");
    EXPECT_TRUE(clickTab(form, QStringLiteral("tabOptions"), 1));
    EXPECT_TRUE(click(form, QStringLiteral("cmdMore")));
    tabs->setTabEnabled(2, false);
    EXPECT_NONFATAL_FAILURE(clickTab(form, QStringLiteral("tabOptions"), 2), "cannot click tab 2 of tabOptions");
    // The refused click left the page as it was.
    EXPECT_EQ(tabs->currentIndex(), 1);
}

// A page a person has not turned to is hidden; a closed window is nobody's to click.
TEST_F(DriveTest, OtherPagesAndClosedWindowsAreOutOfReach)
{
    auto* pages = Named<QStackedWidget>(&form, QStringLiteral("tabs"));
    auto* first = new QPushButton(QStringLiteral("One"));
    auto* second = new QPushButton(QStringLiteral("Two"));
    second->setObjectName(QStringLiteral("cmdTwo"));
    // The first page added becomes the current one, which leaves the second hidden.
    pages->addWidget(first);
    pages->addWidget(second);
    EXPECT_NONFATAL_FAILURE(click(form, QStringLiteral("cmdTwo")), "it is hidden");
    pages->setCurrentIndex(1);
    EXPECT_TRUE(click(form, QStringLiteral("cmdTwo")));
    // The window must be shown before it is closed: close() on one never shown would leave it
    // looking like the untouched form of the other tests.
    form.show();
    form.close();
    // The button itself is on the current page and enabled; the closed window alone stops the
    // click.
    EXPECT_NONFATAL_FAILURE(click(form, QStringLiteral("cmdTwo")), "in a closed window");
}

} // namespace
