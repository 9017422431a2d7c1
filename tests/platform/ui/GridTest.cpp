/*
 * Drives a DataGrid through its columns, styles, editors, drop-downs, drags, layouts, export and
 * printing, and checks both what it shows and what reaches its model. The fixture binds five
 * columns to four athlete rows and shows the grid, so that cells have positions to click.
 * Callbacks and drags name a row by its bookmark, which starts at 100: row 2 is 102. Signal
 * handlers can refuse a change by setting a cancel flag. GridArray, the store behind unbound
 * grids, is also tested by itself, and the last test types into the grid key by key inside a
 * dialog.
 */
#include "GridFixture.h"
#include "common/TestHome.h"
#include "platform/sys/Error.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/TestHost.h"
#include "platform/ui/Windows.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace ks;
using namespace ks::ui;
using ks::test::Col;
using ks::test::FieldModel;

namespace {

// Later tests lean on these values: the first name has characters that HTML must escape, its mark
// ends in a star, the second and fourth dates lie before 2026, and the last column spells true as
// both -1 and 1.
QList<QVariantList> athleteRows()
{
    return {
        {"Smith & <Jones>", "Ann", QDate(2026, 12, 14), "10.5*", -1},
        {"Baker", "Bob", QDate(2020, 1, 2), "11.0", 0},
        {"Cole", "Cy", QDate(2030, 5, 6), "12.1%", 1},
        {"Dunn", "Di", QDate(2019, 3, 4), "13.0", 0},
    };
}

// Gives each test a fresh model and a shown grid whose columns are bound by field name, the last
// one with check boxes.
class GridTest : public ks::test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        model = std::make_unique<FieldModel>(QStringList{"Last", "First", "Start", "Best", "Export"}, athleteRows());
        grid = std::make_unique<DataGrid>(nullptr, QStringLiteral("TDBGAthlete"));
        grid->addColumn(Col("Last", "Last", 1800));
        grid->addColumn(Col("First", "First"));
        grid->addColumn(Col("Start", "Start"));
        grid->addColumn(Col("Best", "Best"));
        GridColumn exp = Col("Export", "Export", 700);
        exp.valueItems = CheckBoxItems();
        grid->addColumn(exp);
        grid->setModel(model.get());
        grid->resize(700, 300);
        grid->show();
    }
    // The point is in the coordinates of the first pane's viewport, so clicks must be sent to that
    // viewport and not to the grid.
    QPoint cellCenter(int row, int col) const
    {
        QTableView* v = grid->view(0);
        return v->visualRect(v->model()->index(row, col)).center();
    }
    // Declared before the grid, so it is destroyed after it and the grid never outlives the model
    // it reads.
    std::unique_ptr<FieldModel> model;
    std::unique_ptr<DataGrid> grid;
    ScopedTestHost host;
};

} // namespace

TEST_F(GridTest, ReplacedModelKeepsTheBuiltLayoutAndCurrentRowFollowsBothWays)
{
    grid->setColumnWidth(1, 2000);
    grid->setFixedColumns(1);
    const QList<int> sizes = grid->splitSizes();
    // The same five fields in reverse order and one row. Column 0 must therefore take its text
    // from the model's last field.
    FieldModel other(QStringList{"Export", "Best", "Start", "First", "Last"}, {{0, "9.9", QDate(2021, 1, 1), "Zed", "Zulu"}});
    grid->setModel(&other);
    EXPECT_EQ(grid->columnCount(), 5);
    EXPECT_EQ(grid->column(1).width, 2000);
    EXPECT_EQ(grid->splitSizes(), sizes);
    EXPECT_EQ(grid->cellText(0, 0), "Zulu"); // columns find their fields by name in the new query
    // The local model ends with this test while the grid lives on in the fixture, so the fixture's
    // model has to be bound again first.
    grid->setModel(model.get());
    // The current row travels both ways: the model's signal moves the grid to row 2, and setRow on
    // the grid reaches the model's slot with 1.
    model->moveTo(2);
    EXPECT_EQ(grid->row(), 2);
    grid->setRow(1);
    EXPECT_EQ(model->current, 1);
}

TEST_F(GridTest, UnboundCellsAreFetchedByBookmarkOnceAndAFailedFetchIsAnEmptyCell)
{
    QList<QVariant> asked;
    // An empty field name makes the column unbound. It is the sixth, so the callback is asked for
    // column 5.
    grid->addColumn(Col("Age", QString()));
    grid->unboundColumnFetch = [&](const QVariant& bm, int col) -> QVariant {
        asked << bm;
        if (model->rowOfBookmark(bm) < 0)
            throw Error(3159, QStringLiteral("Not a valid bookmark."));
        return QStringLiteral("age %1/%2").arg(bm.toInt()).arg(col);
    };
    // Two reads of the cell lead to one request, for bookmark 101, since row 1 has 100 + 1.
    EXPECT_EQ(grid->cellText(1, 5), "age 101/5");
    EXPECT_EQ(grid->cellText(1, 5), "age 101/5");
    EXPECT_EQ(asked, QList<QVariant>{101}); // cached until the model changes
    model->forgetRow(2);                    // deleted by another recordset
    // forgetRow leaves the row in place but voids its bookmark, so the callback throws. The grid
    // turns that error into an empty text instead of passing it on.
    EXPECT_EQ(grid->cellText(2, 5), QString());
    QImage img(grid->size(), QImage::Format_ARGB32);
    grid->render(&img); // painting the row asks again and still draws nothing
    // No message box may come up either: one raised while painting could bring on another paint
    // and so another message.
    EXPECT_EQ(host.prompts().size(), 0);
}

TEST_F(GridTest, FormatTextHeadingColoursAndHeadClick)
{
    // A format that begins with FormatText hands the value to the formatText callback instead of a
    // built-in number format.
    grid->column(2).numberFormat = QStringLiteral("FormatText Event");
    grid->applyColumns();
    grid->formatText = [](int, const QVariant& v) { return QLocale(QLocale::English).toString(v.toDate(), "MMM dd, yyyy"); };
    EXPECT_EQ(grid->cellText(0, 2), "Dec 14, 2026");
    grid->column(3).numberFormat = QStringLiteral("CURRENCY");
    grid->highlightHeading(2);
    grid->highlightHeading(0);
    // One heading at most is marked. Highlighting column 0 must take the yellow from column 2 and
    // give it the normal button colour again.
    int yellow = 0;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->column(c).headStyle.backColor == QColor(255, 255, 0))
            ++yellow;
    EXPECT_EQ(yellow, 1);
    EXPECT_EQ(grid->column(2).headStyle.backColor, grid->palette().color(QPalette::Button));
    QSignalSpy heads(grid.get(), &DataGrid::HeadClick);
    QHeaderView* h = grid->view(0)->horizontalHeader();
    // The section's viewport position allows for sideways scrolling; the click lands five pixels
    // inside the heading of column 2.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 5, 5));
    ASSERT_EQ(heads.size(), 1);
    EXPECT_EQ(heads[0][0].toInt(), 2);
}

TEST_F(GridTest, RowCellRegexAndHighlightStylesLayer)
{
    GridStyle miss;
    miss.name = QStringLiteral("MissStyle");
    miss.foreColor = QColor(Qt::red);
    grid->addStyle(miss);
    // The pattern matches a star anywhere in the cell's text, so "10.5*" in row 0 turns red and
    // "11.0" in row 1 does not. The style is named, and was added to the grid beforehand.
    grid->addRegexStyle(3, QStringLiteral("[\\*]"), QStringLiteral("MissStyle"));
    // fetchCellStyle is asked just for columns with this flag, which is why row 2 is bold in
    // column 3 and not in column 0.
    grid->column(3).fetchStyle = true;
    grid->applyColumns();
    int rowCalls = 0;
    grid->fetchRowStyle = [&](const QVariant& bm, GridStyle& s) {
        ++rowCalls;
        const int r = model->rowOfBookmark(bm);
        if (model->at(r, 2).toDate() < QDate(2026, 1, 1))
            s.backColor = QColor(192, 255, 192); // past meets light green
    };
    grid->fetchCellStyle = [&](const QVariant& bm, int, GridStyle& s) {
        if (model->rowOfBookmark(bm) == 2)
            s.bold = true; // a DQ mark
    };
    // The callbacks were assigned after the last applyColumns, so the grid is refreshed before its
    // styles are read.
    grid->refresh();
    EXPECT_EQ(grid->cellStyle(1, 0).backColor, QColor(192, 255, 192));
    EXPECT_FALSE(grid->cellStyle(0, 0).backColor.has_value());
    EXPECT_EQ(grid->cellStyle(0, 3).foreColor, QColor(Qt::red));
    EXPECT_FALSE(grid->cellStyle(1, 3).foreColor.has_value());
    EXPECT_TRUE(grid->cellStyle(2, 3).bold.value_or(false));
    EXPECT_FALSE(grid->cellStyle(2, 0).bold.has_value()); // only the column that asks
    const int before = rowCalls;
    for (int c = 0; c < 5; ++c)
        grid->cellStyle(3, c);
    // Taking the difference leaves out the calls for rows read earlier. The five cells of row 3
    // share one answer, so an expensive row callback isn't repeated for every column.
    EXPECT_EQ(rowCalls - before, 1); // once per row, not per cell
    grid->setHighlightRow(true);
    grid->setRow(1);
    // Row 1 is green from the row callback, yet the highlight's dark blue with white text wins
    // while it is the current row.
    EXPECT_EQ(grid->cellStyle(1, 2).backColor, QColor(0, 0, 128));
    EXPECT_EQ(grid->cellStyle(1, 2).foreColor, QColor(Qt::white));
}

TEST_F(GridTest, CheckCellsCompareByTruthCycleOnClickAndDrawWithoutBitmaps)
{
    const ValueItems& vi = grid->column(4).valueItems;
    // Values are compared by truth and not by equality: -1, 1 and the text "-1" all find the
    // checked item at index 1, while 0 and an empty value find the unchecked one at 0.
    EXPECT_EQ(vi.find(-1), 1);
    EXPECT_EQ(vi.find(1), 1);
    EXPECT_EQ(vi.find(QStringLiteral("-1")), 1);
    EXPECT_EQ(vi.find(0), 0);
    EXPECT_EQ(vi.find(QVariant()), 0);
    EXPECT_TRUE(CheckPicture(QStringLiteral("chkon95.bmp")).isNull());
    QImage img(grid->size(), QImage::Format_ARGB32);
    grid->render(&img); // a drawn check box in place of the missing pictures
    QTest::mouseClick(grid->view(0)->viewport(), Qt::LeftButton, {}, cellCenter(1, 4));
    EXPECT_EQ(model->at(1, 4).toBool(), true);
    // The space key acts on the current cell, so row and column are set first. The key then undoes
    // what the click did.
    grid->setRow(1);
    grid->setCol(4);
    QTest::keyClick(grid->view(0), Qt::Key_Space);
    EXPECT_EQ(model->at(1, 4).toBool(), false);
    grid->column(4).locked = true;
    grid->applyColumns();
    // A locked column refuses the change, and toggleCell says so by returning false.
    EXPECT_FALSE(grid->toggleCell(1, 4));
}

TEST_F(GridTest, ValueListShowsTextStoresCodeAndARefusedUpdateKeepsTheOldValue)
{
    GridColumn rule = Col("Date Rule", "First");
    // Each item pairs the stored value with the text shown for it. With translate on, "Ann" in the
    // model appears as "Age on the day", while an edit writes the stored value back.
    rule.valueItems.items = {{"Ann", "Age on the day", {}}, {"Bob", "Age at year end", {}}};
    rule.valueItems.translate = true;
    rule.valueItems.presentation = ValuePresentation::ComboBox;
    grid->column(1) = rule;
    grid->applyColumns();
    EXPECT_EQ(grid->cellText(0, 1), "Age on the day");
    grid->setRow(0);
    grid->setCol(1);
    grid->setEditActive(true);
    // The editor exists as a child of the pane just while editing is active, so it is looked up
    // after setEditActive(true) and not kept.
    auto* combo = grid->view(0)->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(1);
    // Ending the edit commits the choice: the model receives "Bob", the code behind the second
    // text.
    grid->setEditActive(false);
    EXPECT_EQ(model->at(0, 1), "Bob");
    EXPECT_EQ(grid->cellText(0, 1), "Age at year end");

    QVariant seenOld;
    QObject::connect(grid.get(), &DataGrid::BeforeColUpdate, grid.get(), [&](int, const QVariant& old, bool& cancel) {
        seenOld = old;
        cancel = true;
    });
    QSignalSpy after(grid.get(), &DataGrid::AfterColUpdate);
    grid->setCol(0);
    grid->setEditActive(true);
    auto* edit = grid->view(0)->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->selectedText(), "Smith & <Jones>"); // entered with the whole text selected
    edit->setText(QStringLiteral("Changed"));
    // The refused value takes this path: BeforeColUpdate sees the old text, cancel stops the
    // write, AfterColUpdate is never raised, and the cursor returns to row 0. Events are processed
    // first so that a queued move of the cursor has run before the checks.
    grid->setRow(2); // leaving the cell commits, and the refusal brings the cursor back
    QCoreApplication::processEvents();
    EXPECT_EQ(seenOld, "Smith & <Jones>");
    EXPECT_EQ(model->at(0, 0), "Smith & <Jones>");
    EXPECT_EQ(after.size(), 0);
    EXPECT_EQ(grid->row(), 0);
    EXPECT_EQ(grid->col(), 0);
}

TEST_F(GridTest, DropDownGridOpensAfterRefillKeepsItsRowsAndItsChoiceCanBeRefused)
{
    // The bounds are first and last row, then first and last column, both ends included, so this
    // makes four rows and four columns.
    GridArray legs(0, 3, 0, 3);
    DataGrid dd(nullptr, QStringLiteral("TDBDDRSwimmers"));
    for (QString c : {"Leg", "Name", "Split", "Time"})
        dd.addColumn(Col(c, QString(), 800));
    dd.setArray(&legs);
    int distance = 400;
    // DropDownOpen comes before the list is shown, which gives the owner a chance to refill it.
    // With 400 there are 400 / 100 = 4 legs, so the array is filled and rebind makes the grid read
    // it anew.
    QObject::connect(&dd, &DataGrid::DropDownOpen, &dd, [&] {
        if (distance % 100 != 0 || distance / 100 != 4)
            return; // not this relay's shape: keeps what it showed
        legs.redim(0, distance / 100 - 1, 0, 3);
        for (int r = 0; r < 4; ++r) {
            legs.setValue(r, 0, r + 1);
            legs.setValue(r, 1, QStringLiteral("Runner %1").arg(r + 1));
        }
        dd.rebind();
    });
    grid->column(0).dropDown = &dd;
    grid->applyColumns();
    grid->setRow(0);
    grid->setCol(0);
    ASSERT_TRUE(grid->openDropDown());
    EXPECT_EQ(grid->openDropDownGrid(), &dd);
    EXPECT_TRUE(dd.isVisible());
    EXPECT_EQ(dd.rowCount(), 4);
    EXPECT_EQ(dd.cellText(2, 1), "Runner 3");
    grid->closeDropDown();
    // 300 / 100 is 3 and not 4, so the handler returns early. The list must still open, with the
    // four rows it had.
    distance = 300;
    ASSERT_TRUE(grid->openDropDown());
    EXPECT_EQ(dd.rowCount(), 4); // unchanged
    QObject::connect(grid.get(), &DataGrid::BeforeColUpdate, grid.get(),
                     [](int, const QVariant&, bool& cancel) { cancel = true; });
    // Choosing a row tries to write to the cell that opened the list. The refusal keeps the old
    // name, and the list closes all the same.
    dd.chooseRow(1);
    EXPECT_EQ(model->at(0, 0), "Smith & <Jones>");
    EXPECT_FALSE(dd.isVisible());
}

TEST_F(GridTest, CellButtonRaisesButtonClickAndThePopupSitsBesideTheRow)
{
    grid->column(0).button = true;
    grid->applyColumns();
    grid->setRow(1);
    QSignalSpy clicks(grid.get(), &DataGrid::ButtonClick);
    const QRect cell = grid->view(0)->visualRect(grid->view(0)->model()->index(1, 0));
    // buttonRect works out where the button is drawn within the cell, so the click follows the
    // delegate's own geometry.
    QTest::mouseClick(grid->view(0)->viewport(), Qt::LeftButton, {}, GridDelegate::buttonRect(cell).center());
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 0);

    const QRect screen(0, 0, 1000, 800);
    EXPECT_EQ(PlaceBesideRow(screen, 10, 100, 120, QSize(200, 150)), QPoint(10, 120)); // below
    // Below the row the popup would reach 720 + 150 = 870, past the screen's 800. It goes above
    // instead, at 700 - 150 = 550.
    EXPECT_EQ(PlaceBesideRow(screen, 10, 700, 720, QSize(200, 150)), QPoint(10, 550)); // above near the bottom
    QWidget list(nullptr, Qt::Tool);
    list.resize(200, 100);
    grid->showPopupBesideRow(&list);
    EXPECT_TRUE(list.isVisible());
    grid->setRow(2); // any row change hides it
    EXPECT_FALSE(list.isVisible());
}

TEST_F(GridTest, TwoPanesShareRowsAndScrollApartSideways)
{
    // With widths of 1400 each and 40 more rows, the grid far exceeds 500 by 200, so both
    // directions have something to scroll.
    for (int i = 0; i < 12; ++i)
        grid->addColumn(Col(QStringLiteral("C%1").arg(i), QString(), 1400));
    model->addRows(40);
    grid->setFixedColumns(2);
    grid->resize(500, 200);
    QCoreApplication::processEvents();
    // The arguments are column and pane. With two fixed columns, 0 and 1 belong to pane 0 and the
    // rest to pane 1, and neither shows the other's.
    EXPECT_TRUE(grid->columnVisible(0, 0));
    EXPECT_TRUE(grid->columnVisible(1, 0));
    EXPECT_FALSE(grid->columnVisible(2, 0));
    EXPECT_TRUE(grid->columnVisible(2, 1));
    EXPECT_FALSE(grid->columnVisible(0, 1));
    grid->setSplitScrollColumn(1, 8);
    EXPECT_GT(grid->view(1)->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(grid->view(0)->horizontalScrollBar()->value(), 0);
    grid->view(1)->verticalScrollBar()->setValue(10);
    // The panes are two views of the same rows, so their vertical positions must stay equal, or
    // the names on the left would stand beside another row's data.
    EXPECT_EQ(grid->view(0)->verticalScrollBar()->value(), 10);
}

TEST_F(GridTest, HtmlExportOfAllOrSelectedRowsEscapedAndSafeOnFailure)
{
    grid->setMultiSelect(true);
    grid->selectRow(1, false);
    EXPECT_EQ(grid->selectedCount(), 1);
    const QString path = homeFile("Athletes.html");
    // One selected row doesn't count as a selection here: 1 > 1 is false, so all rows are written.
    // Four rows and the heading make five table rows.
    grid->exportHtml(path, grid->selectedCount() > 1, QStringLiteral("Athletes"));
    QString html = QString::fromUtf8(readFile(path));
    EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(html.contains("Smith &amp; &lt;Jones&gt;"));
    EXPECT_EQ(html.count("<tr>"), 5);
    grid->selectRow(0);
    grid->selectRow(2);
    // The bookmarks come in row order although row 1 was selected first. The next export then has
    // three rows and a heading, without Dunn.
    EXPECT_EQ(grid->selectedBookmarks(), (QList<QVariant>{100, 101, 102}));
    grid->exportHtml(path, true);
    html = QString::fromUtf8(readFile(path));
    EXPECT_EQ(html.count("<tr>"), 4);
    EXPECT_FALSE(html.contains("Dunn"));
    grid->column(2).numberFormat = QStringLiteral("FormatText Event");
    grid->formatText = [](int, const QVariant&) -> QString { throw Error(errDiskFull, "Disk full"); };
    grid->column(0).caption = QStringLiteral("Name");
    // A failing cell format is an empty cell, not a half file; a write failure leaves the old file.
    EXPECT_THROW(grid->exportHtml(homeFile("missing/dir/x.html"), false), Error);
    EXPECT_EQ(QString::fromUtf8(readFile(path)), html);
}

TEST_F(GridTest, DropsReportSourceBookmarkTargetRowAndColumn)
{
    GridArray runners(0, 3, 0, 2);
    DataGrid runnerGrid(nullptr, QStringLiteral("TDBGRunners"));
    for (QString c : {"Pos", "Name", "Time"})
        runnerGrid.addColumn(Col(c, QString(), 1000));
    runnerGrid.setArray(&runners);
    runnerGrid.setDropRows(true);
    runnerGrid.resize(400, 200);
    runnerGrid.show();
    QSignalSpy drops(&runnerGrid, &DataGrid::DropRow);
    const QRect target = runnerGrid.cellRect(3, 1);
    ASSERT_TRUE(target.isValid());
    // dropAt runs a drop at a point without a real mouse drag. The result names the source grid
    // and the row's bookmark, 102, along with the target cell.
    const GridDrop d = runnerGrid.dropAt(target.center(), grid->dragData(2, 0));
    EXPECT_EQ(d.drag.source, grid.get());
    EXPECT_EQ(d.drag.bookmark, 102);
    EXPECT_EQ(d.row, 3);
    EXPECT_EQ(d.col, 1);
    ASSERT_EQ(drops.size(), 1);
    // Within one grid: runner 2 onto runner 4 (rows 1 and 3).
    const GridDrop swap = runnerGrid.dropAt(runnerGrid.cellRect(3, 0).center(), runnerGrid.dragData(1, 0));
    EXPECT_EQ(swap.drag.source, &runnerGrid);
    EXPECT_EQ(swap.drag.row, 1);
    EXPECT_EQ(swap.row, 3);
    // Through the clipboard format, as a real drag carries it.
    std::unique_ptr<QMimeData> mime(DataGrid::mimeFor(grid->dragData(1, 0)));
    const auto back = DataGrid::dragFromMime(mime.get());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->source, grid.get());
    EXPECT_EQ(back->bookmark, 101);
}

TEST_F(GridTest, LayoutsSaveRestoreAndTheirFailures)
{
    const QString file = homeFile("Layouts.grx");
    grid->saveLayout(file, QStringLiteral("AthletesDefault"));
    // "AthletesDefault" begins with the name asked for, but layouts are found by their full name.
    // FAIL returns from the test, so a load that doesn't throw ends it there.
    try {
        grid->loadLayout(file, QStringLiteral("Athletes"));
        FAIL() << "a missing layout loads";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), errGridLayoutNotFound);
    }
    grid->setColumnWidth(0, 3000);
    grid->setColumnVisible(1, false);
    // Moves the fourth heading to the front on screen. Column numbers don't change, so the first
    // visible column is afterwards reported as 3.
    grid->view(0)->horizontalHeader()->moveSection(3, 0);
    grid->saveLayout(file, QStringLiteral("Athletes"));
    const QByteArray saved = readFile(file);
    // Saving a second layout must keep the first one in the file, since a file holds several.
    EXPECT_TRUE(saved.contains("AthletesDefault"));
    // Rebuilt as at opening, then restored.
    grid->clearColumns();
    for (QString f : {"Last", "First", "Start", "Best", "Export"})
        grid->addColumn(Col(f, f));
    EXPECT_EQ(grid->column(0).width, 1200);
    grid->loadLayout(file, QStringLiteral("Athletes"));
    EXPECT_EQ(grid->column(0).width, 3000);
    EXPECT_FALSE(grid->columnVisible(1));
    EXPECT_EQ(grid->visibleColumnsInOrder().first(), 3);
    // A damaged file: another failure, and neither the grid nor the file changes.
    writeFile(file, "{ not json");
    try {
        grid->loadLayout(file, QStringLiteral("Athletes"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), errGridLayoutFile);
    }
    // Saving has to read the layouts already there first. When they can't be read it fails instead
    // of writing over them.
    EXPECT_THROW(grid->saveLayout(file, QStringLiteral("Athletes")), Error);
    EXPECT_EQ(readFile(file), "{ not json");
    EXPECT_EQ(grid->column(0).width, 3000);
    // A file that doesn't exist gives the same error number as a missing layout, so a caller can
    // treat both as nothing saved yet; a damaged file stays distinct.
    try {
        grid->loadLayout(homeFile("none.grx"), QStringLiteral("Athletes"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), errGridLayoutNotFound);
    }
}

TEST_F(GridTest, PrintRepeatsHeaderAndHeadingsAndPreviewLiftsTheWindowOffTop)
{
    model->addRows(200);
    GridPrintOptions o;
    o.pageHeader = QStringLiteral("Athletes");
    double scale = 0;
    const QList<GridPrintPage> pages = grid->paginate(QSizeF(11520, 15840), o, &scale); // 8 x 11 inches
    ASSERT_GT(pages.size(), 2);
    for (const GridPrintPage& p : pages) {
        EXPECT_TRUE(p.headings);
        EXPECT_EQ(p.columns.size(), 5);
    }
    EXPECT_EQ(pages.last().lastRow, grid->rowCount() - 1);
    // The five column widths add up to 6100, well within the 11520 of the page, so nothing is
    // shrunk.
    EXPECT_DOUBLE_EQ(scale, 1.0);
    // A wide grid: fitted while legible, then split into column bands.
    for (int i = 0; i < 20; ++i)
        grid->addColumn(Col(QStringLiteral("W%1").arg(i), QString(), 1500));
    const QList<GridPrintPage> wide = grid->paginate(QSizeF(11520, 15840), o, &scale);
    EXPECT_GT(wide.size(), pages.size());
    // Twenty more columns add 30000 to the width, over three times the page in all. The same rows
    // then run over several pages side by side, so the first two pages start at the same row.
    EXPECT_EQ(wide[0].firstRow, wide[1].firstRow);
    QImage img(850, 1100, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // Maps the page's units onto an image of 850 by 1100 pixels, so renderPage can work in page
    // units whatever the device.
    p.scale(850.0 / 11520, 1100.0 / 15840);
    grid->renderPage(p, QRectF(0, 0, 11520, 15840), pages[1], o, 1.0, 2, int(pages.size()));
    p.end();

    QWidget results;
    auto* g = new DataGrid(&results);
    g->addColumn(Col("Last", "Last"));
    g->setModel(model.get());
    results.show();
    SetTopMost(&results, true);
    ASSERT_TRUE(IsTopMost(&results));
    // Starts as true so that the later check fails if the preview never opens and the callback
    // never runs.
    bool onTopDuring = true;
    // Queued before the preview, this runs while its dialog is open, the one moment at which the
    // lifted state can be seen.
    host.queueModal([&](QDialog&) { onTopDuring = IsTopMost(&results); });
    GridPrintOptions land;
    land.landscape = true;
    land.pageHeader = results.windowTitle();
    g->printPreview(land);
    EXPECT_FALSE(onTopDuring);
    EXPECT_TRUE(IsTopMost(&results));
    SetTopMost(&results, false);
    EXPECT_FALSE(IsTopMost(&results));
}

TEST(GridArrayTest, BoundsInsertDeleteFindAndSort)
{
    // Row bounds need not start at 0: this array has rows 1 to 4. Column 1 keeps each row's first
    // position, which shows how the sort moved the rows.
    GridArray a(1, 4, 0, 1);
    const QVariantList keys{"10", "9", 3, QVariant()};
    for (int r = 1; r <= 4; ++r) {
        a.setValue(r, 0, keys[r - 1]);
        a.setValue(r, 1, r);
    }
    EXPECT_EQ(a.lowerBound(1), 1);
    EXPECT_EQ(a.upperBound(1), 4);
    EXPECT_EQ(a.findFirst("9", 0), 2);
    EXPECT_EQ(a.findFirst("x", 0), -1);
    a.sort(0);
    // Empty as 0 beside numbers... here beside a mixed column: numbers below texts, texts by code.
    QVariantList order;
    for (int r = 1; r <= 4; ++r)
        order << a.value(r, 1);
    // The empty key from row 4 comes first, then the number 3, then the texts "10" and "9", since
    // texts compare by character and 1 stands before 9.
    EXPECT_EQ(order, (QVariantList{4, 3, 1, 2}));
    a.sort(0, QStringLiteral("desc"));
    EXPECT_EQ(a.value(1, 0), "9");
    a.sort(0, QStringLiteral("Descending")); // anything but DESC is ascending
    EXPECT_EQ(a.value(4, 0), "9");
    // The old column 1 moves to 2 and an empty one takes its place. Row 1 then reads 4 in column
    // 2, and in column 1 again once column 0 is deleted.
    a.insertColumns(1);
    EXPECT_EQ(a.cols(), 3);
    EXPECT_FALSE(a.value(1, 1).isValid());
    EXPECT_EQ(a.value(1, 2), 4);
    a.deleteColumns(0);
    EXPECT_EQ(a.value(1, 1), 4);
    // Inserting at 5, one past the last row, appends; two rows raise the upper bound from 4 to 6.
    // Deleting ten rows from the first then stops at the end instead of failing.
    a.insertRows(5, 2);
    EXPECT_EQ(a.upperBound(1), 6);
    a.deleteRows(1, 10);
    EXPECT_TRUE(a.isEmpty());
    GridArray one(0, 0, 0, 0);
    one.sort(0); // one row: unchanged
    // A last row below the first makes an array without rows, and sorting it must do nothing.
    GridArray none(0, -1, 0, 3);
    EXPECT_TRUE(none.isEmpty());
    none.sort(0);
}

namespace {
// Types TEXT as a person does, one key at a time to whatever holds the focus, the event loop
// running between keys as it does between key strokes.
void TypeKeys(const QString& text)
{
    for (const QChar c : text) {
        // The focus is looked up again for each key, because the first key may open an editor that
        // takes the rest.
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QCoreApplication::processEvents();
    }
}
void PressKey(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
    QCoreApplication::processEvents();
}
void ClickCell(DataGrid& grid, int row, int col)
{
    QTableView* v = grid.view(0);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(row, col)).center());
    QCoreApplication::processEvents();
}
} // namespace

// The key that opens a cell's editor is the first of what is typed, Tab keeps the cell and opens
// the next, and Esc in an editor gives the cell its value back without closing the window the
// grid stands in; the next Esc closes it.
TEST_F(GridTest, EveryKeyTypedIntoACellIsKeptAndEscGivesTheCellItsValueBack)
{
    // The grid is put in a dialog with the form keys installed, so that Esc has two possible
    // receivers: the open editor and the window.
    QDialog window;
    window.setObjectName(QStringLiteral("frmGridHost"));
    InstallFormKeys(&window);
    grid->setParent(&window);
    // Qt deletes child widgets with their parent. The guard is destroyed before window, so the
    // grid is detached in time, even when an assertion returns early, and isn't deleted twice.
    const auto giveBack = qScopeGuard([this] { grid->setParent(nullptr); }); // the fixture owns it
    window.resize(720, 320);
    window.show();
    window.activateWindow();
    // Keys go to the focus widget, and there is none until the window is active, so the test stops
    // here if that doesn't happen.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const QVariant start = model->at(1, 2);
    ClickCell(*grid, 1, 3);
    TypeKeys(QStringLiteral("1:12.0"));
    PressKey(Qt::Key_Return);
    ClickCell(*grid, 1, 0); // a cell of the current row: typed at once, before a double click could come
    TypeKeys(QStringLiteral("Tots"));
    PressKey(Qt::Key_Tab);
    TypeKeys(QStringLiteral("15")); // into the next cell, which the Tab opened
    PressKey(Qt::Key_Tab);
    // This starts an edit in column 2, the date column. Esc must drop the 9 and leave the date
    // read into start above, while the two cells committed by Tab keep their new texts.
    TypeKeys(QStringLiteral("9"));
    ASSERT_TRUE(grid->editActive());
    PressKey(Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(grid->editActive());
    EXPECT_EQ(model->at(1, 0).toString(), QStringLiteral("Tots"));
    EXPECT_EQ(model->at(1, 1).toString(), QStringLiteral("15"));
    EXPECT_EQ(model->at(1, 2), start);
    EXPECT_EQ(model->at(1, 3).toString(), QStringLiteral("1:12.0"));

    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible()); // with no cell in hand, Esc closes the window
}
