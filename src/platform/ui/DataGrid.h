#pragma once
// The data grid: rows of a model (a recordset's model, any Qt model) or of a grid array, with
// columns built in code, unbound cells filled on demand, styles, value lists, drop-down grids,
// two panes, multi-row selection, drag and drop, saved layouts, print preview and HTML export.
#include "platform/ui/GridArray.h"
#include "platform/ui/GridTypes.h"

#include <QFrame>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <functional>
#include <memory>

class QKeyEvent;
class QLabel;
class QMimeData;
class QPainter;
class QPrinter;
class QSplitter;
class QTableView;

namespace ks::ui {

class GridModel;
class GridView;

// What a row drag carries: the grid it left and the row's bookmark.
struct GridDragData {
    QPointer<DataGrid> source;
    QVariant bookmark;
    int row = -1;
    int col = -1;
    int split = 0;
};

// Where it was dropped.
struct GridDrop {
    GridDragData drag;
    int row = -1; // the row under the pointer, -1 below the last row
    int col = -1; // the column under the pointer's x
    int split = 0;
};

struct GridPrintOptions {
    QString pageHeader;
    bool repeatHeadings = true;
    bool landscape = false;
    double minimumScale = 0.6; // below it, wide grids are split across pages
};

// How the grid falls on pages: which rows and which columns each page holds.
struct GridPrintPage {
    int firstRow = 0, lastRow = -1;
    QList<int> columns;
    bool headings = true;
};

class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr, const QString& name = QString());
    ~DataGrid() override;

    // --- binding -------------------------------------------------------------------------
    // Binds the grid to MODEL (not owned); the built columns are kept.
    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* sourceModel() const;
    // Binds an array (not owned); columns map to the array's columns by position.
    void setArray(GridArray* array);
    GridArray* array() const;
    // The array or the model changed: reread everything.
    void rebind();
    // Forgets fetched cells and styles and repaints (the program's Refresh).
    void refresh();
    void refetchRow(int row);
    int rowCount() const;

    // --- columns -------------------------------------------------------------------------
    void clearColumns();
    int addColumn(const GridColumn& column);
    void insertColumn(int at, const GridColumn& column);
    void removeColumn(int at);
    int columnCount() const { return int(columns_.size()); }
    GridColumn& column(int i) { return columns_[i]; }
    const GridColumn& column(int i) const { return columns_[i]; }
    // After changing column(i)'s properties.
    void applyColumns();
    // By name, data field or caption, without regard to case; -1 when none.
    int columnIndex(const QString& name) const;
    void setColumnVisible(int col, bool visible, int split = -1);
    bool columnVisible(int col, int split = 0) const;
    void setColumnWidth(int col, int twips);
    // Colours the heading of COL (invalid colour: the button face) and leaves the others.
    void setHeadingBackColor(int col, const QColor& color);
    // Exactly one coloured heading: COL gets COLOR, every other the button face.
    void highlightHeading(int col, const QColor& color = QColor(255, 255, 0));

    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setHeaderHeight(int twips);
    void setRowHeight(int twips);
    void setGridFont(const QFont& font);

    // --- styles --------------------------------------------------------------------------
    void addStyle(const GridStyle& style);
    const GridStyle* style(const QString& name) const;
    // The current row drawn across the whole row with "HighlightRow" (white on blue).
    void setHighlightRow(bool on);
    bool highlightRow() const { return highlightRow_; }
    void setAlternatingRows(bool on);
    void addRegexStyle(int col, const QString& pattern, const QString& styleName);

    // --- callbacks (the grid's fetch events; each may throw: the cell is then empty) -------
    std::function<QVariant(const QVariant& bookmark, int col)> unboundColumnFetch;
    // An unbound editable column writes through the program; false refuses the value.
    std::function<bool(const QVariant& bookmark, int col, const QVariant& value)> unboundColumnWrite;
    std::function<void(const QVariant& bookmark, GridStyle& style)> fetchRowStyle;
    std::function<void(const QVariant& bookmark, int col, GridStyle& style)> fetchCellStyle;
    std::function<QString(int col, const QVariant& value)> formatText;

    // --- position and values -------------------------------------------------------------
    int row() const;
    void setRow(int row);
    int col() const;
    void setCol(int col);
    QVariant bookmark() const;
    bool setBookmark(const QVariant& bookmark);
    QVariant bookmarkAt(int row) const;
    int rowOfBookmark(const QVariant& bookmark) const;
    QVariant cellValue(int row, int col) const;
    QString cellText(int row, int col) const;
    GridStyle cellStyle(int row, int col) const;
    QVariant value(int col) const { return cellValue(row(), col); }
    // Changes a cell as an edit would: BeforeColUpdate may refuse it; AfterColUpdate follows.
    bool setCellValue(int row, int col, const QVariant& value);
    // While BeforeColUpdate runs: the value the edit would store (what was typed or chosen).
    QVariant pendingValue() const { return pendingValue_; }
    // A click on a check cell: cycles its value (when the column may be edited).
    bool toggleCell(int row, int col);

    // --- editing -------------------------------------------------------------------------
    void setReadOnly(bool readOnly); // every column locked; Enter and double-click activate the row
    bool isReadOnly() const { return readOnly_; }
    void setEnterMovesDown(bool on) { enterMovesDown_ = on; }
    bool editActive() const;
    void setEditActive(bool active);
    // Runs F once the grid is idle (a message posted to the grid).
    void postMessage(std::function<void()> f);

    // --- selection -----------------------------------------------------------------------
    void setMultiSelect(bool on);
    int selectedCount() const;
    QList<int> selectedRows() const;
    QList<QVariant> selectedBookmarks() const;
    void selectRow(int row, bool add = true);
    void clearSelection();

    // --- panes ---------------------------------------------------------------------------
    void setSplitCount(int count); // 1 or 2
    int splitCount() const { return splitCount_; }
    // The left pane shows the first COUNT visible columns, the right pane the rest.
    void setFixedColumns(int count);
    int fixedColumns() const { return fixedColumns_; }
    void setRecordSelectors(int split, bool on);
    QList<int> splitSizes() const;
    void setSplitSizes(const QList<int>& pixels);
    // The first column shown in SPLIT (its horizontal scroll position).
    void setSplitScrollColumn(int split, int col);
    int splitScrollColumn(int split) const;
    QTableView* view(int split = 0) const;

    // --- mouse look-ups (coordinates in the grid's own pixels) ---------------------------
    int rowAt(int y) const;
    int colContaining(int x) const;
    int splitAt(const QPoint& pos) const;
    QRect cellRect(int row, int col) const; // in the grid's pixels; empty when not shown

    // --- drag and drop -------------------------------------------------------------------
    void setDragRows(bool on) { dragRows_ = on; }
    void setDropRows(bool on);
    GridDragData dragData(int row, int col, int split = 0) const;
    static QMimeData* mimeFor(const GridDragData& data);
    static std::optional<GridDragData> dragFromMime(const QMimeData* mime);
    // What a drop at POS (grid pixels) reports; emits DropRow.
    GridDrop dropAt(const QPoint& pos, const GridDragData& data);

    // --- drop-down grid and cell buttons -------------------------------------------------
    // Opens the drop-down of COL (default: the current column) under the current cell.
    bool openDropDown(int col = -1);
    void closeDropDown();
    DataGrid* openDropDownGrid() const { return openDropDown_; }
    // For a grid used as a drop-down: the person chose ROW.
    void chooseRow(int row);
    // Shows POPUP (a top-level window) below the current row, or above it near the bottom edge;
    // it hides on any mouse press, row or column change, scroll or resize of the grid.
    void showPopupBesideRow(QWidget* popup);
    QWidget* rowPopup() const { return rowPopup_; }

    // --- layouts (Layouts.grx) -----------------------------------------------------------
    QJsonObject layoutJson() const;
    void applyLayoutJson(const QJsonObject& layout);
    // Throws ks::Error: errGridLayoutFile when the file cannot be read or written.
    void saveLayout(const QString& file, const QString& name) const;
    // Throws ks::Error: errGridLayoutNotFound when the file or the name is missing,
    // errGridLayoutFile when the file is unreadable; the grid is unchanged then.
    void loadLayout(const QString& file, const QString& name);
    static QString defaultLayoutsFile();

    // --- print and export ----------------------------------------------------------------
    QList<GridPrintPage> paginate(const QSizeF& pageSize, const GridPrintOptions& options, double* scale = nullptr) const;
    int print(QPrinter& printer, const GridPrintOptions& options) const;
    void renderPage(QPainter& p, const QRectF& pageRect, const GridPrintPage& page, const GridPrintOptions& options, double scale,
                    int pageNumber, int pageCount) const;
    // The preview, through the host's ShowModal; a window kept on top is not kept on top meanwhile.
    void printPreview(const GridPrintOptions& options);
    // All rows, or only the selected, in the present order and visible columns. Writes a new file
    // through a temporary one; throws ks::Error on failure, leaving any old file as it was.
    void exportHtml(const QString& path, bool selectedOnly, const QString& title = QString()) const;
    QString toHtml(bool selectedOnly, const QString& title = QString()) const;
    // The visible columns in display order, left pane first.
    QList<int> visibleColumnsInOrder() const;

signals:
    void RowColChange(int lastRow, int lastCol);
    void HeadClick(int col);
    void BeforeColEdit(int col, bool& cancel);
    void BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel);
    void AfterColUpdate(int col);
    // Set KEY to 0 to swallow it.
    void KeyDown(int& key, Qt::KeyboardModifiers modifiers);
    // After KeyDown, for each character the key types, in the grid and in its cell editor: change
    // KEYASCII to type another character, or set it to 0 to type nothing (see KeyPress.h).
    void KeyPress(int& keyAscii);
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void DblClick();
    void RowActivated(int row);
    void DragCell(int split, int row, int col);
    void DropRow(const ks::ui::GridDrop& drop);
    void ButtonClick(int col);
    void DropDownOpen();
    void DropDownChosen(int row);
    void Scroll();
    void SelChange();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onSourceCurrentRow(int row);

private:
    friend class GridView;
    friend class GridModel;
    friend class GridDelegate;

    void applyColumnVisibility();
    int shownWidth(int col) const;
    void applyWidths();
    void onCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void hideRowPopup();
    bool canEdit(int col) const;
    bool beginEdit(int col);
    bool commitCell(int row, int col, const QVariant& value);
    void startDrag(GridView* view, const QModelIndex& index);
    void syncSourceCurrentRow(int row);
    void installDefaultStyles();
    int nearestFocusColumn(int col, int direction) const;

    QList<GridColumn> columns_;
    QHash<QString, GridStyle> styles_;
    std::unique_ptr<GridModel> model_;
    std::unique_ptr<ArrayModel> arrayModel_;
    GridArray* array_ = nullptr;
    QLabel* captionBar_ = nullptr;
    QSplitter* splitter_ = nullptr;
    GridView* views_[2] = {nullptr, nullptr};
    QString caption_;
    int splitCount_ = 1;
    int fixedColumns_ = 0;
    bool readOnly_ = false;
    bool highlightRow_ = false;
    bool enterMovesDown_ = false;
    const QKeyEvent* viewKey_ = nullptr; // the key a pane is handling, passed on to a new editor as it opens
    bool multiSelect_ = false;
    bool dragRows_ = false;
    bool adjustingCurrent_ = false;
    bool inDropDown_ = false; // this grid is open as another grid's drop-down
    bool syncingWidths_ = false;
    int editedRow_ = -1;    // a row with stored edits not yet submitted to the source
    QVariant pendingValue_; // the value BeforeColUpdate is asked about
    int lastRow_ = -1, lastCol_ = -1;
    QPointer<DataGrid> openDropDown_;
    int dropDownCol_ = -1;
    QPointer<QWidget> rowPopup_;
    QMetaObject::Connection sourceCurrentConn_;
};

} // namespace ks::ui

Q_DECLARE_METATYPE(ks::ui::GridDrop)
