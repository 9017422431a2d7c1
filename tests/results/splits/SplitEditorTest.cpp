// The split editor driven as a person drives it: opened by a caller on a result, splits and laps
// typed into its grid, the number of splits set, OK and Cancel with each answer, a save that
// fails half-way, and a second caller while it is open.
#include "SplitsFixture.h"

#include "base/ErrorHandler.h"
#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "common/Drive.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include <string>

using namespace ks;
using ks::test::click;
using ks::test::SplitsTest;

namespace {

// Runs the split editor on individual results: each test adds a run and perhaps stored splits,
// opens the editor, types into row 0 (running splits) or row 1 (laps), and compares the cells and
// then the SPLITS rows. Times are stored in hundredths, so 4:20.00 is 26000. The editor is one
// shared object, so a reference from the first opening also serves later ones, and Unload between
// cases drops edits without saving.
class SplitEditorTest : public SplitsTest {};

TEST_F(SplitEditorTest, WithoutStoredSplitsFourColumnsShowTheFinalTimeAtOnce)
{
    const qint32 run = addRun(26000);
    frmSplits& e = openIndividual(run, 26000);
    ASSERT_TRUE(e.IsLoaded());
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Splits"));
    EXPECT_EQ(e.TDBGSplits->caption(), QStringLiteral("Finals  Runner  800 Run"));
    EXPECT_EQ(e.SplitCount(), 4);
    // Column 0 holds the row names, so the grid has one column more than there are splits and
    // split n is in column n.
    EXPECT_EQ(e.TDBGSplits->columnCount(), 5);
    EXPECT_EQ(e.TDBGSplits->column(3).caption, QStringLiteral("3"));
    EXPECT_EQ(e.txtSplits->text(), QStringLiteral("4"));
    EXPECT_TRUE(e.SSFSplits->isVisibleTo(&e));
    EXPECT_FALSE(e.SSFRelay->isVisibleTo(&e));
    EXPECT_EQ(e.TDBGSplits->cellText(0, 0), QStringLiteral("Splits"));
    EXPECT_EQ(e.TDBGSplits->cellText(1, 0), QStringLiteral("Laps"));
    EXPECT_EQ(shownRow(e, 0), (QStringList{"", "", "", "4:20.00"}));
    EXPECT_EQ(shownRow(e, 1), (QStringList{"", "", "", "4:20.00"}));
    EXPECT_EQ(e.TDBGSplits->cellText(0, 4), QStringLiteral("   4:20.00")); // right-aligned in 10
    // Showing the final time in the last column does not count as an edit, so OK below writes no
    // row.
    EXPECT_FALSE(e.IsDirty());
    EXPECT_TRUE(ui::IsTopMost(&e));
    click(e, "cmdSave", 0);
    EXPECT_FALSE(e.IsLoaded());
    EXPECT_FALSE(e.isVisible());
    EXPECT_TRUE(stored(run).isEmpty()); // OK without typing saves nothing
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SplitEditorTest, OneStoredRowIsTheOnlyColumn)
{
    const qint32 run = addRun(26000);
    // The stored time differs from the final time on purpose: with a row stored for the last
    // column, its 4:19.00 is shown and not the result's 4:20.00.
    addSplit(run, 1, 25900);
    frmSplits& e = openIndividual(run, 26000);
    EXPECT_EQ(e.SplitCount(), 1);
    EXPECT_EQ(shownRow(e, 0), (QStringList{"4:19.00"}));
    EXPECT_FALSE(e.IsDirty());
}

TEST_F(SplitEditorTest, StoredIndexesWithAGapAreAllShownAndKept)
{
    const qint32 run = addRun(26000);
    addSplit(run, 1, 6000);
    addSplit(run, 2, 12500);
    addSplit(run, 5, 26000);
    frmSplits& e = openIndividual(run, 26000);
    // The highest stored index sets the number of columns, not the number of rows, which is three
    // here.
    EXPECT_EQ(e.SplitCount(), 5);
    EXPECT_EQ(shownRow(e, 0), (QStringList{"1:00.00", "2:05.00", "", "", "4:20.00"}));
    // A lap is measured from the nearest earlier split that has a time: column 5 shows 26000 -
    // 12500 = 13500, or 2:15.00.
    EXPECT_EQ(shownRow(e, 1), (QStringList{"1:00.00", "1:05.00", "", "", "2:15.00"}));
    type(e, 0, 3, "3:10.00");
    EXPECT_EQ(shownRow(e, 1), (QStringList{"1:00.00", "1:05.00", "1:05.00", "", "1:10.00"}));
    click(e, "cmdSave", 0);
    // The empty fourth column gets no row, so the gap stays in the stored indexes.
    EXPECT_EQ(stored(run), (QStringList{"1:6000", "2:12500", "3:19000", "5:26000"}));
}

TEST_F(SplitEditorTest, GridEdits)
{
    // Each case starts from the stored splits 1:05.32, -, 3:10.00 and the final time 4:20.00.
    struct Case {
        const char* what;
        // Row 0 is Splits and row 1 is Laps; a row of -1 types nothing and checks the starting
        // state.
        int row, col;
        const char* typed;
        QStringList splits, laps;
        bool dirty;
    };
    // A typed lap is added to the split just before it: 6532 + 6000 = 12532, or 2:05.32. When that
    // split is empty nothing is added, so the lap 1:00.00 becomes split 3 itself and its lap is
    // redrawn from split 1 as 5.32. Laps are shown without a sign, so 19000 - 20000 appears as
    // 10.00. The entry 2:00 is taken as 2.00, which makes the laps 63.32 and 3:08.00. Entries in
    // the last column are put back and leave the window clean.
    const Case cases[] = {
        {"nothing typed", -1, 0, "", {"1:05.32", "", "3:10.00", "4:20.00"}, {"1:05.32", "", "2:04.68", "1:10.00"}, false},
        // clang-format off
        {"a lap across a split without a time", 1, 3, "1:00.00", {"1:05.32", "", "1:00.00", "4:20.00"},
         {"1:05.32", "", "5.32", "3:20.00"}, true},
        {"a lap after a split", 1, 2, "1:00.00", {"1:05.32", "2:05.32", "3:10.00", "4:20.00"},
         {"1:05.32", "1:00.00", "1:04.68", "1:10.00"}, true},
        {"a typed split", 0, 2, "2:00", {"1:05.32", "2.00", "3:10.00", "4:20.00"}, {"1:05.32", "63.32", "3:08.00", "1:10.00"}, true},
        {"the last Splits cell keeps the final time", 0, 4, "5:00.00", {"1:05.32", "", "3:10.00", "4:20.00"},
         {"1:05.32", "", "2:04.68", "1:10.00"}, false},
        {"a lap in the last column changes nothing", 1, 4, "9.00", {"1:05.32", "", "3:10.00", "4:20.00"},
         {"1:05.32", "", "2:04.68", "1:10.00"}, false},
        // clang-format on
        {"a negative lap", 0, 1, "3:20.00", {"3:20.00", "", "3:10.00", "4:20.00"}, {"3:20.00", "", "10.00", "1:10.00"}, true},
        {"a split cleared", 0, 3, "", {"1:05.32", "", "", "4:20.00"}, {"1:05.32", "", "", "3:14.68"}, true},
    };
    const qint32 run = addRun(26000);
    addSplit(run, 1, 6532);
    addSplit(run, 3, 19000);
    addSplit(run, 4, 26000);
    for (const Case& c : cases) {
        frmSplits& e = openIndividual(run, 26000);
        if (c.row >= 0)
            type(e, c.row, c.col, QString::fromLatin1(c.typed));
        EXPECT_EQ(shownRow(e, 0), c.splits) << c.what;
        EXPECT_EQ(shownRow(e, 1), c.laps) << c.what;
        EXPECT_EQ(e.IsDirty(), c.dirty) << c.what;
        // Unload neither asks nor saves, so each case starts from the same three rows.
        e.Unload(); // a caller's row changed: nothing saved
        EXPECT_EQ(stored(run), (QStringList{"1:6532", "3:19000", "4:26000"})) << c.what;
    }
}

TEST_F(SplitEditorTest, RefusedCounts)
{
    const qint32 run = addRun(26000);
    frmSplits& e = openIndividual(run, 26000);
    // The lowest count that can be typed is 2, although one stored row opens with a single column.
    // 1.4 counts as 1, and x, which holds no number, gets the same message.
    for (const char* typed : {"1", "0", "x", "1.4", "256"}) {
        host.queueAnswer(ui::vbOK);
        e.txtSplits->setText(QString::fromLatin1(typed));
        click(e, "cmdSplits");
        // A refused count leaves the grid as it was.
        EXPECT_EQ(e.SplitCount(), 4) << typed;
        EXPECT_FALSE(e.CountChanged()) << typed;
        EXPECT_EQ(host.last().text, GetLocalText(QString::fromLatin1(typed) == "256" ? 9260 : 2736)) << typed;
    }
    EXPECT_EQ(messages(), (QStringList{"Number of Splits must be at least 2.", "Number of Splits must be at least 2.",
                                       "Number of Splits must be at least 2.", "Number of Splits must be at least 2.",
                                       "Number of Splits can be at most 255."}));
    host.clear();
    // 255 is the highest count allowed. Raising the count asks nothing, so no answer is queued.
    e.txtSplits->setText(QStringLiteral("255"));
    click(e, "cmdSplits");
    EXPECT_EQ(e.SplitCount(), 255);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SplitEditorTest, RaisingAndSettingTheSameCountRereadsTheStoredSplits)
{
    const qint32 run = addRun(26000);
    addSplits(run, {6000, 13000, 26000});
    frmSplits& e = openIndividual(run, 26000);
    type(e, 0, 1, "59.00");
    e.txtSplits->setText(QStringLiteral("3"));
    click(e, "cmdSplits"); // the same count: the typed split is dropped, the window is dirty
    EXPECT_EQ(shownRow(e, 0), (QStringList{"1:00.00", "2:10.00", "4:20.00"}));
    // Setting the count marks the window as changed even though the cells again equal the stored
    // rows.
    EXPECT_TRUE(e.IsDirty());
    // The number at the start of the text is enough; the words after it are ignored.
    e.txtSplits->setText(QStringLiteral("5 splits"));
    click(e, "cmdSplits");
    EXPECT_EQ(e.SplitCount(), 5);
    EXPECT_EQ(e.TDBGSplits->columnCount(), 6);
    EXPECT_EQ(e.TDBGSplits->column(5).caption, QStringLiteral("5"));
    // The stored split 3 keeps its 4:20.00, and the new last column gets the final time too, so
    // the save writes 26000 under both 3 and 5.
    EXPECT_EQ(shownRow(e, 0), (QStringList{"1:00.00", "2:10.00", "4:20.00", "", "4:20.00"}));
    EXPECT_TRUE(messages().isEmpty());
    click(e, "cmdSave", 0);
    EXPECT_EQ(stored(run), (QStringList{"1:6000", "2:13000", "3:26000", "5:26000"}));
}

TEST_F(SplitEditorTest, LoweringTheCountAsksFirst)
{
    const qint32 run = addRun(26000);
    addSplits(run, {5000, 10000, 15000, 20000, 25000});
    frmSplits& e = openIndividual(run, 26000);
    ASSERT_EQ(e.SplitCount(), 5);
    e.txtSplits->setText(QStringLiteral("3"));
    host.queueAnswer(ui::vbNo);
    click(e, "cmdSplits");
    EXPECT_EQ(e.SplitCount(), 5);
    // Answering No leaves both the count and the clean state alone. The box still holds 3, so the
    // second click asks again without new typing.
    EXPECT_FALSE(e.IsDirty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], QStringLiteral("Warning.  You have chosen to lower the number of splits.\r"
                                            "This action is not reversible and will result in lose of\r"
                                            "any splits above the new number.\r\r"
                                            "Are you sure you want to decrease the number of splits ?"));
    EXPECT_EQ(host.last().buttons, ui::Buttons::YesNo);
    host.queueAnswer(ui::vbYes);
    click(e, "cmdSplits");
    EXPECT_EQ(e.SplitCount(), 3);
    // the last column holds stored split 3, not the final time
    EXPECT_EQ(shownRow(e, 0), (QStringList{"50.00", "1:40.00", "2:30.00"}));
    click(e, "cmdSave", 0);
    // Saving replaces all rows of the result, which removes the stored splits 4 and 5 for good.
    EXPECT_EQ(stored(run), (QStringList{"1:5000", "2:10000", "3:15000"}));
}

TEST_F(SplitEditorTest, CancelAndOkWithEachAnswer)
{
    const qint32 run = addRun(26000);
    frmSplits& e = openIndividual(run, 26000);
    click(e, "cmdSave", 1); // not dirty: closes at once
    EXPECT_FALSE(e.IsLoaded());
    EXPECT_TRUE(messages().isEmpty());

    struct Case {
        int answer;
        bool open;
        QStringList rows;
    };
    // The order matters: Cancel and No store nothing, so both can expect an empty table. Yes
    // leaves rows behind and comes last.
    const Case cases[] = {{ui::vbCancel, true, {}}, {ui::vbNo, false, {}}, {ui::vbYes, false, {"1:6000", "4:26000"}}};
    for (const Case& c : cases) {
        host.clear();
        openIndividual(run, 26000);
        type(e, 0, 1, "1:00.00");
        host.queueAnswer(c.answer);
        click(e, "cmdSave", 1);
        ASSERT_EQ(messages(), QStringList{"Do you want to save the changes you made to the Split times ?"});
        EXPECT_EQ(host.last().title, QStringLiteral("Save Split Changes ?"));
        EXPECT_EQ(host.last().buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(e.IsLoaded(), c.open) << c.answer;
        if (c.open) {
            EXPECT_EQ(shownRow(e, 0)[0], QStringLiteral("1:00.00")); // the edits stay
        }
        EXPECT_EQ(stored(run), c.rows) << c.answer;
        // After Cancel the editor is still open with its edits; closing it here gives the next
        // case a fresh one.
        e.Unload();
    }
    // Removes the rows stored by the Yes case. Otherwise split 1 would be read back and saved
    // again with split 2.
    exec(QStringLiteral("DELETE FROM SPLITS"));
    host.clear();
    openIndividual(run, 26000);
    type(e, 0, 2, "2:00.00");
    click(e, "cmdSave", 0); // OK saves without a question
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(stored(run), (QStringList{"2:12000", "4:26000"}));
}

TEST_F(SplitEditorTest, ClearingEverySplitLeavesOnlyTheFinalTime)
{
    const qint32 run = addRun(26000);
    addSplits(run, {6000, 26000});
    frmSplits& e = openIndividual(run, 26000);
    // An empty entry clears the split. The save then writes no row for column 1, only the final
    // time in the last column.
    type(e, 0, 1, "");
    click(e, "cmdSave", 0);
    EXPECT_EQ(stored(run), QStringList{"2:26000"});
}

TEST_F(SplitEditorTest, ASaveThatFailsAfterItsDeleteLeavesTheRowsAsTheyWere)
{
    const qint32 run = addRun(26000);
    addSplit(run, 1, 6000);
    addSplit(run, 4, 26000);
    // The second row written is refused, after the old rows were deleted: the file holds an index
    // whose expression fails for it.
    gDb.ExecuteNative(
        QStringLiteral("CREATE INDEX refuse_split ON SPLITS ((CASE WHEN SplitIndex = 2 THEN abs(-9223372036854775808) END))"));
    // The rows stored so far have indexes 1 and 4, for which the CASE yields null, so the index
    // could be made. Only a row with index 2 makes it overflow.
    frmSplits& e = openIndividual(run, 26000);
    // Gives the save three rows to write. Row 1 goes in and row 2 fails, so the old rows come back
    // only if the delete and the first insert are both undone.
    type(e, 0, 2, "2:00.00");
    host.queueAnswer(ui::vbCancel); // the error box: go on
    click(e, "cmdSave", 0);
    ASSERT_EQ(host.prompts(ui::PromptKind::Message).size(), 1);
    EXPECT_TRUE(host.last().text.contains(QStringLiteral("overflow"))) << host.last().text.toStdString();
    EXPECT_EQ(gErrSource, QStringLiteral("frmSplits.SaveSplits"));
    // The editor closes even though its save failed; the typed split is lost and the stored rows
    // stay.
    EXPECT_FALSE(e.IsLoaded());
    EXPECT_EQ(stored(run), (QStringList{"1:6000", "4:26000"}));
    gDb.ExecuteNative(QStringLiteral("DROP INDEX refuse_split"));
    // the database is usable afterwards: no transaction left open
    openIndividual(run, 26000);
    type(e, 0, 2, "2:00.00");
    click(e, "cmdSave", 0);
    // The same entry that failed before is now stored, next to the two older rows.
    EXPECT_EQ(stored(run), (QStringList{"1:6000", "2:12000", "4:26000"}));
}

TEST_F(SplitEditorTest, ASecondCallerGetsTheEditorAfresh)
{
    const qint32 first = addRun(26000);
    const qint32 second = addRun(13000, 400);
    frmSplits& e = openIndividual(first, 26000);
    type(e, 0, 1, "1:00.00");
    // The second caller sets the members while the first caller's edit is still open.
    // ShowSplitEditor must read these values and drop the typed 1:00.00.
    e.Distance = 400;
    e.ResultID = second;
    e.ResultTime = 13000;
    e.Title = QStringLiteral("Finals  Runner  400 Dash");
    ShowSplitEditor(QStringLiteral("Runner, A   Meet: Meet 1"));
    EXPECT_TRUE(e.IsLoaded());
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Runner, A   Meet: Meet 1"));
    EXPECT_EQ(e.TDBGSplits->caption(), QStringLiteral("Finals  Runner  400 Dash"));
    EXPECT_EQ(shownRow(e, 0), (QStringList{"", "", "", "2:10.00"}));
    EXPECT_FALSE(e.IsDirty());
    // The open window is used again and not opened twice, so the list of open forms holds it once.
    EXPECT_EQ(ui::OpenForms::instance().count(QStringLiteral("frmSplits")), 1);
    type(e, 0, 2, "1:00.00");
    click(e, "cmdSave", 0);
    // The edit made for the first result was dropped and not saved under either key.
    EXPECT_TRUE(stored(first).isEmpty());
    EXPECT_EQ(stored(second), (QStringList{"2:6000", "4:13000"}));
    EXPECT_EQ(ui::OpenForms::instance().count(QStringLiteral("frmSplits")), 0);
}

TEST_F(SplitEditorTest, ACallerClosingTheEditorDropsItsEdits)
{
    const qint32 run = addRun(26000);
    frmSplits& e = openIndividual(run, 26000);
    type(e, 0, 1, "1:00.00");
    UnloadSplitEditor();
    EXPECT_FALSE(e.IsLoaded());
    EXPECT_FALSE(e.isVisible());
    e.close(); // and the close box of a closed editor does nothing
    EXPECT_TRUE(stored(run).isEmpty());
    // the close box of an open editor drops the edits without a question
    openIndividual(run, 26000);
    type(e, 0, 1, "1:00.00");
    e.close();
    EXPECT_FALSE(e.IsLoaded());
    EXPECT_TRUE(stored(run).isEmpty());
    EXPECT_TRUE(messages().isEmpty());
    // members keep their values after the window closed
    EXPECT_EQ(SplitEditor().ResultID, run);
}

TEST_F(SplitEditorTest, ManySplitsWidenTheWindowToTheMainWindow)
{
    QWidget main;
    main.resize(1200, 700);
    // The editor takes its greatest width from the shell's main window, so a plain widget of known
    // width stands in for it.
    gShell.window = &main;
    const qint32 run = addRun(26000);
    frmSplits& e = openIndividual(run, 26000);
    const int narrow = e.width();
    e.txtSplits->setText(QStringLiteral("12"));
    click(e, "cmdSplits");
    // Twelve splits would need more room than the main window has, so the width stops at 1200
    // pixels less 200 twips.
    EXPECT_EQ(e.width(), 1200 - ui::TwipsToPixelsX(200));
    EXPECT_GT(e.width(), narrow);
    e.txtSplits->setText(QStringLiteral("12"));
    // Changing the text alone does nothing; the count is read when the button is clicked, so only
    // the 14 takes effect.
    e.txtSplits->setText(QStringLiteral("14"));
    click(e, "cmdSplits");
    host.queueAnswer(ui::vbYes);
    e.txtSplits->setText(QStringLiteral("4"));
    click(e, "cmdSplits");
    EXPECT_EQ(e.width(), 1200 - ui::TwipsToPixelsX(200)); // a lower count keeps the width
    e.Unload();
    // The pointer refers to a local widget, so it is cleared before that widget is destroyed at
    // the end of the test.
    gShell.window = nullptr;
}

} // namespace

namespace {

TEST_F(SplitEditorTest, SplitsTypedKeyByKeyKeepTheirMinutes)
{
    const qint32 run = addRun(42000, 1600);
    frmSplits& e = openIndividual(run, 42000, QStringLiteral("Finals  Runner  1600 Run"));
    // Keys have to go to the item view inside the grid control, not to the control around it.
    auto* view = e.TDBGSplits->findChild<QAbstractItemView*>();
    ASSERT_TRUE(view);
    e.activateWindow();
    // Qt reports a focus widget only for an active window, so the keys wait until the window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    ASSERT_TRUE(ks::test::clickCell(e, "TDBGSplits", 0, 1));
    // Each key goes where the person's keys go: the grid, then the cell's editor it opens.
    const auto focused = [&]() -> QWidget* { return QApplication::focusWidget() ? QApplication::focusWidget() : view; };
    // The first key opens a cell editor, which then takes the focus, so the target is looked up
    // again for every key. Tab finishes the entry and moves to the next split.
    for (const char* typed : {"1:15.2", "2:33.80", "3:55.00"}) {
        for (const char c : std::string(typed))
            QTest::keyClick(focused(), c);
        QTest::keyClick(focused(), Qt::Key_Tab);
    }
    EXPECT_EQ(shownRow(e, 0), (QStringList{"1:15.20", "2:33.80", "3:55.00", "7:00.00"}));
    click(e, "cmdSave", 0);
    // The minutes survive typing key by key: 1:15.2 is 6000 + 1520 = 7520. Split 4 is the final
    // time, 7:00.00 or 42000.
    EXPECT_EQ(stored(run), (QStringList{"1:7520", "2:15380", "3:23500", "4:42000"}));
}

} // namespace

namespace {

// Every split cell is wide enough for the time it shows, up to minutes of two digits, and the four
// splits of a new editor are all in sight.
TEST_F(SplitEditorTest, SplitCellsShowTheirWholeTimes)
{
    // 63245 is 10 * 6000 + 3245, or 10:32.45, which has two digits of minutes and so is the widest
    // time this test covers.
    const qint32 run = addRun(63245, 5000);
    frmSplits& e = openIndividual(run, 63245, QStringLiteral("Finals  Runner  5000 Run"));
    ASSERT_EQ(e.SplitCount(), 4);
    // Lets pending layout events run first, so the cell rectangles measured below are those of the
    // shown window.
    QApplication::processEvents();
    // Cell texts are padded with blanks on the left, so they are trimmed before the width is
    // measured.
    const QString longest = e.TDBGSplits->cellText(0, 4).trimmed();
    EXPECT_EQ(longest, QStringLiteral("10:32.45"));
    const int need = e.TDBGSplits->fontMetrics().horizontalAdvance(longest);
    for (int c = 1; c <= 4; ++c) {
        SCOPED_TRACE(c);
        const QRect cell = e.TDBGSplits->cellRect(0, c);
        ASSERT_FALSE(cell.isEmpty());
        EXPECT_GT(cell.width(), need);
        // The right edge must lie inside the grid as well, or a wide enough cell could still be
        // cut off or need scrolling.
        EXPECT_LE(cell.right(), e.TDBGSplits->width());
    }
    e.Unload();
}

} // namespace
