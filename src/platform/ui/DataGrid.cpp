// The data grid: its making, binding to a model or an array, columns and styles. The rest is
// split by subject: the cells and editing (DataGridCells.cpp), selection and panes
// (DataGridPanes.cpp), drag and drop (DataGridDragDrop.cpp), drop-downs and pop-ups
// (DataGridDropDown.cpp), the panes themselves (GridView.cpp), layouts (GridLayouts.cpp), print
// (GridPrint.cpp) and HTML export (GridExport.cpp).
#include "platform/ui/DataGrid.h"

#include "platform/ui/Geometry.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/GridDrag.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"

#include <QHeaderView>
#include <QLabel>
#include <QMetaMethod>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QVBoxLayout>

namespace ks::ui {

namespace {
// A column widens to its shown texts only so far: a long meet name is cut rather than take the grid.
constexpr int kWidestCellText = 320;
} // namespace

// The set is built on the first call. The constructor adds each grid and the destructor removes
// it, so code holding a raw grid pointer can look it up here without dereferencing it.
QSet<const DataGrid*>& liveGrids()
{
    static QSet<const DataGrid*> grids;
    return grids;
}

// --- grid ------------------------------------------------------------------------------------

DataGrid::DataGrid(QWidget* parent, const QString& name) : QWidget(parent)
{
    liveGrids().insert(this);
    if (!name.isEmpty())
        setObjectName(name);
    // A queued connection can copy a DropRow argument only when its type is registered.
    qRegisterMetaType<GridDrop>();
    installDefaultStyles();
    // The model must exist before the panes, which are bound to it below, and before the closing
    // setReadOnly, which invalidates it.
    model_ = std::make_unique<GridModel>(this);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    captionBar_ = new QLabel(this);
    captionBar_->setAlignment(Qt::AlignCenter);
    captionBar_->setAutoFillBackground(true);
    captionBar_->setFrameShape(QFrame::Panel);
    captionBar_->setFrameShadow(QFrame::Raised);
    captionBar_->hide();
    lay->addWidget(captionBar_);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    // Without this a person could drag the splitter until one pane shrinks to nothing.
    splitter_->setChildrenCollapsible(false);
    lay->addWidget(splitter_, 1);
    // Both panes are views on the same GridModel with the same columns; which pane shows a column
    // is decided only by hiding it in the other.
    for (int s = 0; s < 2; ++s) {
        views_[s] = new GridView(this, s);
        views_[s]->setItemDelegate(new GridDelegate(this));
        views_[s]->setModel(model_.get());
        splitter_->addWidget(views_[s]);
        // Column widths are measured on the rows on screen only: a large list's rows come from
        // the file, and measuring a thousand of them for each column is what a person waits for.
        views_[s]->horizontalHeader()->setResizeContentsPrecision(0);
        connect(views_[s]->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { emit HeadClick(c); });
        // This runs both for a person's drag and for setColumnWidth called from code. applyWidths
        // raises syncingWidths_ so that its own calls are ignored here and only outside changes
        // reach the stored width.
        connect(views_[s]->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int n) {
            if (syncingWidths_ || c < 0 || c >= columnCount() || n == 0)
                return; // hiding a column in one pane sizes it 0 there
            // Keep the twips as set unless the person really changed the width.
            if (shownWidth(c) != n)
                columns_[c].width = PixelsToTwipsX(n);
            // Setting the width in the other pane emits sectionResized there as well; the flag
            // makes that nested call return at once.
            syncingWidths_ = true;
            for (GridView* v : views_)
                if (v->columnWidth(c) != n)
                    v->setColumnWidth(c, n);
            syncingWidths_ = false;
        });
        connect(views_[s]->horizontalHeader(), &QHeaderView::sectionMoved, this, [this, s](int, int from, int to) {
            if (syncingWidths_)
                return;
            // The other heading answers with its own sectionMoved, which would move this one
            // again; the flag stops the echo. Both panes exist by the time a heading can be moved,
            // so views_[1 - s] is set.
            syncingWidths_ = true;
            views_[1 - s]->horizontalHeader()->moveSection(from, to);
            syncingWidths_ = false;
        });
    }
    // The left pane keeps its width when the grid grows; the right pane takes the room.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    // One selection model gives both panes the same current cell and selection, so the signals are
    // connected once, on pane 0. It must come after setModel on both panes, because setModel gives
    // a view a new selection model of its own.
    views_[1]->setSelectionModel(views_[0]->selectionModel());
    connect(views_[0]->selectionModel(), &QItemSelectionModel::currentChanged, this, &DataGrid::onCurrentChanged);
    connect(views_[0]->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit SelChange(); });
    // The panes share the rows: one vertical position.
    connect(views_[0]->verticalScrollBar(), &QScrollBar::valueChanged, views_[1]->verticalScrollBar(), &QScrollBar::setValue);
    // The two links don't chase each other: setValue emits valueChanged only when the value really
    // differs.
    connect(views_[1]->verticalScrollBar(), &QScrollBar::valueChanged, views_[0]->verticalScrollBar(), &QScrollBar::setValue);
    // The grid starts with one pane, matching splitCount_ = 1.
    views_[1]->hide();
    views_[1]->verticalHeader()->hide();
    setFocusProxy(views_[0]);
    // This comes last because it sets the edit triggers on both panes and invalidates the model.
    setReadOnly(false);
}

DataGrid::~DataGrid()
{
    liveGrids().remove(this);
    // The drop-down belongs to its form, which may be going away too: only let go of it.
    if (DataGrid* dd = openDropDown_) {
        // openDropDown_ is a QPointer, so it is null when the drop-down was destroyed first, and
        // only a living grid is touched here.
        dd->removeEventFilter(this);
        dd->inDropDown_ = false;
    }
}

// Styles are stored under their lower-case name, so a later addStyle called "highlightrow"
// replaces the default set here.
void DataGrid::installDefaultStyles()
{
    GridStyle h;
    h.name = QStringLiteral("HighlightRow");
    h.foreColor = QColor(Qt::white);
    h.backColor = QColor(0, 0, 128);
    styles_.insert(h.name.toLower(), h);
    GridStyle c;
    c.name = QStringLiteral("Caption");
    c.foreColor = QColor(0, 0, 255);
    c.bold = true;
    styles_.insert(c.name.toLower(), c);
}

// --- binding ---------------------------------------------------------------------------------

void DataGrid::setModel(QAbstractItemModel* model)
{
    // Without this the former model would go on moving the grid's current row after the grid was
    // bound elsewhere.
    if (sourceCurrentConn_)
        disconnect(sourceCurrentConn_);
    // rebind and canEdit ask array_ whether the grid shows an array. arrayModel_ is kept and used
    // again by the next setArray.
    array_ = nullptr;
    model_->setSource(model, false);
    // A model that knows its current record: the grid follows it (and moves it, see syncSourceCurrentRow).
    if (model) {
        // Signal and slot are looked up by signature at run time, so a model needs no special base
        // class to take part. A model without the signal gives -1 and is simply not followed.
        const int sig = model->metaObject()->indexOfSignal("currentRowChanged(int)");
        const int slot = metaObject()->indexOfSlot("onSourceCurrentRow(int)");
        if (sig >= 0 && slot >= 0)
            sourceCurrentConn_ = connect(model, model->metaObject()->method(sig), this, metaObject()->method(slot));
    }
    applyColumns();
    // Forgetting the last position makes the next move count as a change even when it lands on the
    // same numbers. Had the old model stood on row 3, column 0, going to row 3, column 0 of the
    // new one would otherwise raise no RowColChange.
    lastRow_ = lastCol_ = -1;
}

QAbstractItemModel* DataGrid::sourceModel() const
{
    return model_->source();
}

void DataGrid::setArray(GridArray* array)
{
    // The adapter is made on first use and owned by the grid; the array itself still belongs to
    // the caller and must outlive the binding.
    if (!arrayModel_)
        arrayModel_ = std::make_unique<ArrayModel>();
    arrayModel_->setArray(array);
    array_ = array;
    model_->setSource(arrayModel_.get(), true);
    applyColumns();
}

GridArray* DataGrid::array() const
{
    return array_;
}

void DataGrid::rebind()
{
    // The position is read before anything changes and put back by number at the end. If row 7 was
    // current and only 5 rows are left, it is not restored. Unlike applyColumns, this does not
    // itself move the headings back to list order.
    const int r = row(), c = col();
    if (array_ && arrayModel_)
        arrayModel_->refresh();
    model_->columnsChanged();
    applyColumnVisibility();
    applyWidths();
    if (r >= 0 && r < rowCount())
        views_[0]->setCurrentIndex(model_->index(r, qMax(0, c)));
}

void DataGrid::refresh()
{
    model_->invalidate();
    for (GridView* v : views_)
        v->viewport()->update();
}

void DataGrid::refetchRow(int row)
{
    model_->invalidateRow(row);
}

int DataGrid::rowCount() const
{
    return model_->rowCount();
}

// --- columns ---------------------------------------------------------------------------------

void DataGrid::clearColumns()
{
    columns_.clear();
    // A count left over from the old columns would otherwise split the new ones between the panes.
    fixedColumns_ = 0;
    applyColumns();
}

int DataGrid::addColumn(const GridColumn& column)
{
    // Each call applies the whole column list again, widths included, so the cost of adding grows
    // with the columns already there.
    columns_ << column;
    applyColumns();
    return int(columns_.size()) - 1;
}

void DataGrid::insertColumn(int at, const GridColumn& column)
{
    // A position out of range is clamped rather than refused: with three columns, 99 becomes 3 and
    // appends, and -1 becomes 0.
    columns_.insert(qBound(0, at, int(columns_.size())), column);
    applyColumns();
}

void DataGrid::removeColumn(int at)
{
    if (at < 0 || at >= columns_.size())
        return;
    columns_.removeAt(at);
    applyColumns();
}

void DataGrid::applyColumns()
{
    // Every change to the column list ends here. Visibility is applied before widths, because
    // shownWidth measures a column only in panes where it isn't hidden.
    const int r = row(), c = col();
    model_->columnsChanged();
    // Heading order follows the column list again.
    syncingWidths_ = true;
    // The flag is up during the moves so that the sectionMoved handler doesn't mirror each one;
    // every pane is put in order by its own pass.
    for (GridView* v : views_) {
        QHeaderView* h = v->horizontalHeader();
        // One pass is enough, because the places left of i are already right. From the visual
        // order 2, 0, 1, moving column 0 to place 0 gives 0, 2, 1, and moving column 1 to place 1
        // gives 0, 1, 2.
        for (int i = 0; i < columnCount(); ++i)
            if (h->visualIndex(i) != i)
                h->moveSection(h->visualIndex(i), i);
    }
    syncingWidths_ = false;
    applyColumnVisibility();
    applyWidths();
    // The column is clamped to the new list: column 5 with three columns left becomes 2. The test
    // for no columns keeps the upper bound from falling below the lower one.
    if (r >= 0 && r < rowCount() && columnCount() > 0)
        views_[0]->setCurrentIndex(model_->index(r, qBound(0, c, columnCount() - 1)));
}

// The set width, widened where the heading or a shown cell's text would be cut: the fonts here
// are wider than those the widths were chosen for. The twips stay as set, for layouts.
int DataGrid::shownWidth(int col) const
{
    const int set = TwipsToPixelsX(columns_[col].width);
    // A width of zero is kept, not widened to fit the heading.
    if (set <= 0)
        return set;
    int need = 0;
    // A column hidden in both panes leaves need at 0 and so keeps its set width.
    for (const GridView* v : views_) {
        if (v->isColumnHidden(col))
            continue;
        need = std::max(need, v->horizontalHeader()->sectionSizeHint(col));
        // Cell texts are measured only in a pane on screen. The cast is needed because QTableView
        // makes sizeHintForColumn protected while its base class has it public; the virtual call
        // still reaches the table's version. The cap applies to cell text, not to the heading: a
        // set width of 80, a heading of 95 and a text of 500 pixels give 320.
        if (v->isVisible())
            need = std::max(need, std::min(kWidestCellText, static_cast<const QAbstractItemView*>(v)->sizeHintForColumn(col)));
    }
    return std::max(set, need);
}

void DataGrid::applyWidths()
{
    // Without the flag, the sectionResized handler would run for each of these calls and could
    // write pixel widths back over the stored twips.
    syncingWidths_ = true;
    for (int i = 0; i < columnCount(); ++i) {
        const int width = shownWidth(i);
        for (GridView* v : views_)
            v->setColumnWidth(i, width);
    }
    syncingWidths_ = false;
    // With fixed columns the left pane is made just wide enough for its row heading, its shown
    // columns and its frame.
    if (splitCount_ == 2 && fixedColumns_ > 0) {
        int w = views_[0]->verticalHeader()->isVisible() ? views_[0]->verticalHeader()->width() : 0;
        for (int i = 0; i < columnCount(); ++i)
            if (!views_[0]->isColumnHidden(i))
                w += views_[0]->columnWidth(i);
        w += 2 * views_[0]->frameWidth() + 2; // the grid lines' pixel
        const QList<int> now = splitter_->sizes();
        if (now.size() == 2 && now[0] != w) {
            // The right pane keeps at least 100 pixels. Sizes of 200 and 300 with w = 250 give 250
            // and 250; before the first layout, sizes of 0 and 0 give 250 and 100.
            const int total = qMax(now[0] + now[1], w + 100);
            splitter_->setSizes({w, total - w});
        }
    }
}

QList<int> DataGrid::visibleColumnsInOrder() const
{
    QList<int> out;
    // Pane 0's heading gives the order for both panes, since moves are mirrored between them.
    // Without fixed columns a column can show in both, and the contains test lists it once.
    QHeaderView* h = views_[0]->horizontalHeader();
    for (int s = 0; s < splitCount_; ++s) {
        for (int vi = 0; vi < columnCount(); ++vi) {
            const int logical = h->logicalIndex(vi);
            if (!views_[s]->isColumnHidden(logical) && !out.contains(logical))
                out << logical;
        }
    }
    return out;
}

void DataGrid::applyColumnVisibility()
{
    QHeaderView* h = views_[0]->horizontalHeader();
    if (splitCount_ == 2 && fixedColumns_ > 0) {
        // Columns are counted in display order, and one whose left flag is off uses up no place.
        // With two fixed columns out of four and column 1 off on the left, the left pane gets 0
        // and 2; the right gets 1 and 3, if their right flags are on.
        int shown = 0;
        for (int vi = 0; vi < columnCount(); ++vi) {
            const int i = h->logicalIndex(vi);
            const bool vis0 = columns_[i].visible[0];
            const bool left = vis0 && shown < fixedColumns_;
            if (left)
                ++shown;
            views_[0]->setColumnHidden(i, !left);
            views_[1]->setColumnHidden(i, left || !columns_[i].visible[1]);
        }
    } else {
        // Without fixed columns each pane follows its own flags, so a column may appear in both.
        for (int i = 0; i < columnCount(); ++i) {
            views_[0]->setColumnHidden(i, !columns_[i].visible[0]);
            views_[1]->setColumnHidden(i, !columns_[i].visible[1]);
        }
    }
}

int DataGrid::columnIndex(const QString& name) const
{
    // Each kind of match gets a pass over all columns, so a name on a later column beats a data
    // field on an earlier one. If column 0 has the data field "Lane" and column 2 the name "lane",
    // "LANE" finds 2.
    for (int i = 0; i < columnCount(); ++i) {
        const GridColumn& c = columns_[i];
        if (c.name.compare(name, Qt::CaseInsensitive) == 0 && !c.name.isEmpty())
            return i;
    }
    for (int i = 0; i < columnCount(); ++i)
        if (!columns_[i].dataField.isEmpty() && columns_[i].dataField.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < columnCount(); ++i)
        if (columns_[i].caption.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void DataGrid::setColumnVisible(int col, bool visible, int split)
{
    if (col < 0 || col >= columnCount())
        return;
    // A negative split changes both flags. With fixed columns the panes are then filled anew: of
    // columns 0 to 3 with two fixed, hiding column 0 brings 1 and 2 into the left pane.
    for (int s = 0; s < 2; ++s)
        if (split < 0 || split == s)
            columns_[col].visible[s] = visible;
    applyColumnVisibility();
}

bool DataGrid::columnVisible(int col, int split) const
{
    if (col < 0 || col >= columnCount() || split < 0 || split > 1)
        return false;
    // The view is asked, not the stored flag, because fixed columns can hide a column from a pane
    // whose flag is on. Pane 1 counts only while the grid has two panes.
    return !views_[split]->isColumnHidden(col) && (split == 0 || splitCount_ == 2);
}

void DataGrid::setColumnWidth(int col, int twips)
{
    if (col < 0 || col >= columnCount())
        return;
    columns_[col].width = twips;
    applyWidths();
}

void DataGrid::setHeadingBackColor(int col, const QColor& color)
{
    if (col < 0 || col >= columnCount())
        return;
    if (color.isValid())
        columns_[col].headStyle.backColor = color;
    else
        columns_[col].headStyle.backColor.reset();
    // The colour lives in columns_, which the model can't see change, so its signal is emitted
    // here to have this one heading redrawn.
    emit model_->headerDataChanged(Qt::Horizontal, col, col);
}

// COL is not checked on purpose of the loop: an index that matches no column, such as -1, gives
// every heading the button face and so removes the highlight.
void DataGrid::highlightHeading(int col, const QColor& color)
{
    const QColor face = palette().color(QPalette::Button);
    for (int i = 0; i < columnCount(); ++i)
        columns_[i].headStyle.backColor = i == col ? color : face;
    if (columnCount() > 0)
        emit model_->headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void DataGrid::setCaption(const QString& caption)
{
    caption_ = caption;
    captionBar_->setText(caption);
    captionBar_->setVisible(!caption.isEmpty());
}

void DataGrid::setHeaderHeight(int twips)
{
    for (GridView* v : views_)
        v->horizontalHeader()->setFixedHeight(TwipsToPixelsY(twips));
}

void DataGrid::setRowHeight(int twips)
{
    // Both panes need the same row height, because they share a vertical scroll position and their
    // rows must line up.
    for (GridView* v : views_)
        v->verticalHeader()->setDefaultSectionSize(TwipsToPixelsY(twips));
}

void DataGrid::setGridFont(const QFont& font)
{
    setFont(font);
    for (GridView* v : views_)
        v->setFont(font);
}

// --- styles ----------------------------------------------------------------------------------

void DataGrid::addStyle(const GridStyle& style)
{
    styles_.insert(style.name.toLower(), style);
    refresh();
}

// The pointer leads into styles_ and may no longer hold after the next addStyle, so use it at once
// or copy the style.
const GridStyle* DataGrid::style(const QString& name) const
{
    auto it = styles_.constFind(name.toLower());
    return it == styles_.constEnd() ? nullptr : &*it;
}

void DataGrid::setHighlightRow(bool on)
{
    highlightRow_ = on;
    refresh();
}

void DataGrid::setAlternatingRows(bool on)
{
    for (GridView* v : views_)
        v->setAlternatingRowColors(on);
}

void DataGrid::addRegexStyle(int col, const QString& pattern, const QString& styleName)
{
    if (col < 0 || col >= columnCount())
        return;
    // Styles add up: a second call for the same column appends to the list and replaces nothing.
    // The style name isn't looked up here, so the style itself may be added later.
    columns_[col].regexStyles << RegexStyle{QRegularExpression(pattern), styleName};
    refresh();
}

} // namespace ks::ui
