#include "platform/ui/DataGrid.h"

#include "platform/ui/Geometry.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/KeyPress.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace ks::ui {

namespace {
const char* const kDragMime = "application/x-kestrun-grid-row";

QSet<const DataGrid*>& liveGrids()
{
    static QSet<const DataGrid*> grids;
    return grids;
}
} // namespace

// --- heading ---------------------------------------------------------------------------------

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid() || !model())
        return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    opt.text.clear();
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
    const QVariant back = model()->headerData(logicalIndex, Qt::Horizontal, Qt::BackgroundRole);
    if (back.canConvert<QBrush>())
        painter->fillRect(rect.adjusted(1, 1, -1, -1), back.value<QBrush>());
    painter->save();
    const QVariant font = model()->headerData(logicalIndex, Qt::Horizontal, Qt::FontRole);
    if (font.canConvert<QFont>())
        painter->setFont(font.value<QFont>());
    const QVariant fore = model()->headerData(logicalIndex, Qt::Horizontal, Qt::ForegroundRole);
    painter->setPen(fore.canConvert<QBrush>() ? fore.value<QBrush>().color() : palette().color(QPalette::ButtonText));
    const QVariant align = model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole);
    const int flags = (align.isValid() ? align.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter)) | Qt::TextWordWrap;
    painter->drawText(rect.adjusted(3, 1, -3, -1), flags,
                      model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString());
    painter->restore();
}

// --- pane --------------------------------------------------------------------------------------

GridView::GridView(DataGrid* grid, int split) : QTableView(grid), grid_(grid), split_(split)
{
    setHorizontalHeader(new GridHeader(this));
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setMinimumSectionSize(2);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(TwipsToPixelsY(255));
    verticalHeader()->setMinimumSectionSize(2);
    verticalHeader()->setFixedWidth(14);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragEnabled(false);
    // Light grey row dividers.
    setStyleSheet(QStringLiteral("QTableView { gridline-color: #c8c8c8; }"));
}

void GridView::mousePressEvent(QMouseEvent* e)
{
    grid_->hideRowPopup();
    // Mouse events arrive in the viewport's coordinates; the program's handlers work in the grid's.
    const QPoint gp = viewport()->mapTo(grid_, e->position().toPoint());
    emit grid_->MouseDown(e->button(), e->modifiers(), gp.x(), gp.y());
    pressPos_ = e->position().toPoint();
    pressIndex_ = indexAt(pressPos_);
    QTableView::mousePressEvent(e);
}

void GridView::mouseMoveEvent(QMouseEvent* e)
{
    if (grid_->dragRows_ && (e->buttons() & Qt::LeftButton) && pressIndex_.isValid()
        && (e->position().toPoint() - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
        const QModelIndex idx = pressIndex_;
        pressIndex_ = QModelIndex();
        grid_->startDrag(this, idx);
        return;
    }
    QTableView::mouseMoveEvent(e);
}

void GridView::mouseReleaseEvent(QMouseEvent* e)
{
    const QModelIndex idx = indexAt(e->position().toPoint());
    QTableView::mouseReleaseEvent(e);
    if (grid_->inDropDown_ && idx.isValid() && e->button() == Qt::LeftButton)
        grid_->chooseRow(idx.row());
}

void GridView::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QModelIndex idx = indexAt(e->position().toPoint());
    emit grid_->DblClick();
    if (idx.isValid() && !(idx.flags() & Qt::ItemIsEditable)
        && grid_->column(idx.column()).valueItems.presentation != ValuePresentation::CheckBox) {
        emit grid_->RowActivated(idx.row());
        return;
    }
    QTableView::mouseDoubleClickEvent(e);
}

void GridView::keyPressEvent(QKeyEvent* e)
{
    int key = e->key();
    emit grid_->KeyDown(key, e->modifiers());
    if (key == 0) {
        e->accept();
        return;
    }
    const KeyPressOutcome typed = RunKeyPress(*e, [this](int& a) { emit grid_->KeyPress(a); });
    const QKeyEvent* outer = grid_->viewKey_;
    if (!typed.changed) {
        grid_->viewKey_ = e;
        handleKey(e, key);
    } else if (typed.text.isEmpty()) {
        e->accept();
    } else {
        QKeyEvent replacement = ReplacementKey(*e, typed.text);
        grid_->viewKey_ = &replacement;
        handleKey(&replacement, replacement.key());
        e->setAccepted(replacement.isAccepted());
    }
    grid_->viewKey_ = outer;
}

void GridView::handleKey(QKeyEvent* e, int key)
{
    const QModelIndex cur = currentIndex();
    if (state() != EditingState && cur.isValid()) {
        const GridColumn& c = grid_->column(cur.column());
        if (key == Qt::Key_Space && c.valueItems.presentation == ValuePresentation::CheckBox) {
            grid_->toggleCell(cur.row(), cur.column());
            e->accept();
            return;
        }
        if (c.dropDown && (key == Qt::Key_F4 || (key == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)))) {
            grid_->openDropDown(cur.column());
            e->accept();
            return;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(cur.flags() & Qt::ItemIsEditable)) {
            emit grid_->RowActivated(cur.row());
            e->accept();
            return;
        }
    }
    if (grid_->enterMovesDown_ && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) && cur.isValid()) {
        if (state() == EditingState)
            commitData(indexWidget(cur) ? indexWidget(cur) : focusWidget());
        if (cur.row() + 1 < model()->rowCount())
            setCurrentIndex(model()->index(cur.row() + 1, cur.column()));
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!index.isValid() || state() == EditingState)
        return QTableView::edit(index, trigger, event);
    const bool opens = (index.flags() & Qt::ItemIsEditable)
                       && grid_->column(index.column()).valueItems.presentation != ValuePresentation::CheckBox
                       && (trigger == AllEditTriggers || (editTriggers() & trigger));
    if (!opens)
        return QTableView::edit(index, trigger, event);
    if (!grid_->beginEdit(index.column()))
        return QTableView::edit(index, NoEditTriggers, event);
    return QTableView::edit(index, trigger, event);
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    QModelIndex idx = QTableView::moveCursor(action, modifiers);
    if (!idx.isValid())
        return idx;
    const int dir = (action == MoveLeft || action == MovePrevious || action == MoveHome) ? -1 : 1;
    const int col = grid_->nearestFocusColumn(idx.column(), dir);
    if (col < 0)
        return currentIndex();
    return model()->index(idx.row(), col);
}

void GridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    grid_->hideRowPopup();
    emit grid_->Scroll();
}

void GridView::dragEnterEvent(QDragEnterEvent* e)
{
    if (grid_->acceptDrops() && e->mimeData()->hasFormat(QString::fromLatin1(kDragMime)))
        e->acceptProposedAction();
    else
        e->ignore();
}

void GridView::dragMoveEvent(QDragMoveEvent* e)
{
    if (grid_->acceptDrops() && e->mimeData()->hasFormat(QString::fromLatin1(kDragMime)))
        e->acceptProposedAction();
    else
        e->ignore();
}

void GridView::dropEvent(QDropEvent* e)
{
    const auto data = DataGrid::dragFromMime(e->mimeData());
    if (!data || !grid_->acceptDrops()) {
        e->ignore();
        return;
    }
    grid_->dropAt(viewport()->mapTo(grid_, e->position().toPoint()), *data);
    e->acceptProposedAction();
}

// --- grid ------------------------------------------------------------------------------------

DataGrid::DataGrid(QWidget* parent, const QString& name) : QWidget(parent)
{
    liveGrids().insert(this);
    if (!name.isEmpty())
        setObjectName(name);
    qRegisterMetaType<GridDrop>();
    installDefaultStyles();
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
    splitter_->setChildrenCollapsible(false);
    lay->addWidget(splitter_, 1);
    for (int s = 0; s < 2; ++s) {
        views_[s] = new GridView(this, s);
        views_[s]->setItemDelegate(new GridDelegate(this));
        views_[s]->setModel(model_.get());
        splitter_->addWidget(views_[s]);
        connect(views_[s]->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { emit HeadClick(c); });
        connect(views_[s]->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int n) {
            if (syncingWidths_ || c < 0 || c >= columnCount() || n == 0)
                return; // hiding a column in one pane sizes it 0 there
            // Keep the twips as set unless the person really changed the width.
            if (TwipsToPixelsX(columns_[c].width) != n)
                columns_[c].width = PixelsToTwipsX(n);
            syncingWidths_ = true;
            for (GridView* v : views_)
                if (v->columnWidth(c) != n)
                    v->setColumnWidth(c, n);
            syncingWidths_ = false;
        });
        connect(views_[s]->horizontalHeader(), &QHeaderView::sectionMoved, this, [this, s](int, int from, int to) {
            if (syncingWidths_)
                return;
            syncingWidths_ = true;
            views_[1 - s]->horizontalHeader()->moveSection(from, to);
            syncingWidths_ = false;
        });
    }
    // The left pane keeps its width when the grid grows; the right pane takes the room.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    views_[1]->setSelectionModel(views_[0]->selectionModel());
    connect(views_[0]->selectionModel(), &QItemSelectionModel::currentChanged, this, &DataGrid::onCurrentChanged);
    connect(views_[0]->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit SelChange(); });
    // The panes share the rows: one vertical position.
    connect(views_[0]->verticalScrollBar(), &QScrollBar::valueChanged, views_[1]->verticalScrollBar(), &QScrollBar::setValue);
    connect(views_[1]->verticalScrollBar(), &QScrollBar::valueChanged, views_[0]->verticalScrollBar(), &QScrollBar::setValue);
    views_[1]->hide();
    views_[1]->verticalHeader()->hide();
    setFocusProxy(views_[0]);
    setReadOnly(false);
}

DataGrid::~DataGrid()
{
    liveGrids().remove(this);
    // The drop-down belongs to its form, which may be going away too: only let go of it.
    if (DataGrid* dd = openDropDown_) {
        dd->removeEventFilter(this);
        dd->inDropDown_ = false;
    }
}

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
    if (sourceCurrentConn_)
        disconnect(sourceCurrentConn_);
    array_ = nullptr;
    model_->setSource(model, false);
    // A model that knows its current record: the grid follows it (and moves it, see syncSourceCurrentRow).
    if (model) {
        const int sig = model->metaObject()->indexOfSignal("currentRowChanged(int)");
        const int slot = metaObject()->indexOfSlot("onSourceCurrentRow(int)");
        if (sig >= 0 && slot >= 0)
            sourceCurrentConn_ = connect(model, model->metaObject()->method(sig), this, metaObject()->method(slot));
    }
    applyColumns();
    lastRow_ = lastCol_ = -1;
}

QAbstractItemModel* DataGrid::sourceModel() const
{
    return model_->source();
}

void DataGrid::setArray(GridArray* array)
{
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
    fixedColumns_ = 0;
    applyColumns();
}

int DataGrid::addColumn(const GridColumn& column)
{
    columns_ << column;
    applyColumns();
    return int(columns_.size()) - 1;
}

void DataGrid::insertColumn(int at, const GridColumn& column)
{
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
    const int r = row(), c = col();
    model_->columnsChanged();
    // Heading order follows the column list again.
    syncingWidths_ = true;
    for (GridView* v : views_) {
        QHeaderView* h = v->horizontalHeader();
        for (int i = 0; i < columnCount(); ++i)
            if (h->visualIndex(i) != i)
                h->moveSection(h->visualIndex(i), i);
    }
    syncingWidths_ = false;
    applyColumnVisibility();
    applyWidths();
    if (r >= 0 && r < rowCount() && columnCount() > 0)
        views_[0]->setCurrentIndex(model_->index(r, qBound(0, c, columnCount() - 1)));
}

void DataGrid::applyWidths()
{
    syncingWidths_ = true;
    for (GridView* v : views_)
        for (int i = 0; i < columnCount(); ++i)
            v->setColumnWidth(i, TwipsToPixelsX(columns_[i].width));
    syncingWidths_ = false;
    if (splitCount_ == 2 && fixedColumns_ > 0) {
        int w = views_[0]->verticalHeader()->isVisible() ? views_[0]->verticalHeader()->width() : 0;
        for (int i = 0; i < columnCount(); ++i)
            if (!views_[0]->isColumnHidden(i))
                w += views_[0]->columnWidth(i);
        w += 2 * views_[0]->frameWidth() + 2; // the grid lines' pixel
        const QList<int> now = splitter_->sizes();
        if (now.size() == 2 && now[0] != w) {
            const int total = qMax(now[0] + now[1], w + 100);
            splitter_->setSizes({w, total - w});
        }
    }
}

QList<int> DataGrid::visibleColumnsInOrder() const
{
    QList<int> out;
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
        for (int i = 0; i < columnCount(); ++i) {
            views_[0]->setColumnHidden(i, !columns_[i].visible[0]);
            views_[1]->setColumnHidden(i, !columns_[i].visible[1]);
        }
    }
}

int DataGrid::columnIndex(const QString& name) const
{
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
    for (int s = 0; s < 2; ++s)
        if (split < 0 || split == s)
            columns_[col].visible[s] = visible;
    applyColumnVisibility();
}

bool DataGrid::columnVisible(int col, int split) const
{
    if (col < 0 || col >= columnCount() || split < 0 || split > 1)
        return false;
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
    emit model_->headerDataChanged(Qt::Horizontal, col, col);
}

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
    columns_[col].regexStyles << RegexStyle{QRegularExpression(pattern), styleName};
    refresh();
}

// --- position --------------------------------------------------------------------------------

int DataGrid::row() const
{
    const QModelIndex i = views_[0]->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void DataGrid::setRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    int c = col();
    if (c < 0)
        c = qMax(0, nearestFocusColumn(0, 1));
    views_[0]->setCurrentIndex(model_->index(row, c));
    views_[0]->scrollTo(model_->index(row, c));
}

int DataGrid::col() const
{
    const QModelIndex i = views_[0]->currentIndex();
    return i.isValid() ? i.column() : -1;
}

void DataGrid::setCol(int col)
{
    if (col < 0 || col >= columnCount())
        return;
    const int r = qMax(0, row());
    if (r < rowCount())
        views_[0]->setCurrentIndex(model_->index(r, col));
}

QVariant DataGrid::bookmark() const
{
    return bookmarkAt(row());
}

bool DataGrid::setBookmark(const QVariant& bm)
{
    const int r = rowOfBookmark(bm);
    if (r < 0)
        return false;
    setRow(r);
    return true;
}

QVariant DataGrid::bookmarkAt(int row) const
{
    return model_->bookmark(row);
}

int DataGrid::rowOfBookmark(const QVariant& bookmark) const
{
    return model_->rowOfBookmark(bookmark);
}

QVariant DataGrid::cellValue(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return {};
    return model_->rawValue(row, col);
}

QString DataGrid::cellText(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return {};
    return model_->displayText(row, col);
}

GridStyle DataGrid::cellStyle(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return {};
    return model_->cellStyle(row, col);
}

bool DataGrid::canEdit(int col) const
{
    if (readOnly_ || col < 0 || col >= columnCount() || columns_[col].locked)
        return false;
    if (columns_[col].unbound() && !array_)
        return bool(unboundColumnWrite);
    return true;
}

bool DataGrid::beginEdit(int col)
{
    bool cancel = false;
    emit BeforeColEdit(col, cancel);
    return !cancel;
}

bool DataGrid::commitCell(int row, int col, const QVariant& value)
{
    if (!canEdit(col))
        return false;
    const QVariant old = model_->rawValue(row, col);
    bool cancel = false;
    pendingValue_ = value;
    emit BeforeColUpdate(col, old, cancel);
    pendingValue_ = QVariant();
    if (cancel) {
        // Refused: nothing stored, the old value stays, and the cell stays current.
        model_->invalidateRow(row);
        QPointer<DataGrid> self(this);
        QTimer::singleShot(0, this, [self, row, col] {
            if (self && row < self->rowCount())
                self->views_[0]->setCurrentIndex(self->model_->index(row, col));
        });
        return false;
    }
    if (!model_->storeValue(row, col, value))
        return false;
    editedRow_ = row;
    emit AfterColUpdate(col);
    return true;
}

bool DataGrid::setCellValue(int row, int col, const QVariant& value)
{
    if (row < 0 || row >= rowCount())
        return false;
    return commitCell(row, col, value);
}

bool DataGrid::toggleCell(int row, int col)
{
    if (col < 0 || col >= columnCount() || !canEdit(col))
        return false;
    const ValueItems& vi = columns_[col].valueItems;
    if (vi.isEmpty())
        return false;
    const int cur = vi.find(cellValue(row, col));
    const QVariant next = vi.items[(cur + 1) % vi.items.size()].value;
    return commitCell(row, col, next);
}

void DataGrid::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    for (GridView* v : views_)
        v->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                    : QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                          | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    model_->invalidate();
}

bool DataGrid::editActive() const
{
    for (GridView* v : views_)
        if (v->isEditing())
            return true;
    return false;
}

void DataGrid::setEditActive(bool active)
{
    const QModelIndex cur = views_[0]->currentIndex();
    if (!cur.isValid())
        return;
    GridView* v = views_[splitCount_ == 2 && views_[0]->isColumnHidden(cur.column()) ? 1 : 0];
    if (active && !editActive())
        v->edit(cur);
    else if (!active)
        for (GridView* gv : views_)
            gv->finishEdit();
}

void DataGrid::postMessage(std::function<void()> f)
{
    QTimer::singleShot(0, this, std::move(f));
}

int DataGrid::nearestFocusColumn(int col, int direction) const
{
    const int n = columnCount();
    auto focusable = [this](int c) {
        return columns_[c].allowFocus && (!views_[0]->isColumnHidden(c) || (splitCount_ == 2 && !views_[1]->isColumnHidden(c)));
    };
    const int dir = direction < 0 ? -1 : 1;
    for (int c = col; c >= 0 && c < n; c += dir)
        if (focusable(c))
            return c;
    // Nothing that way: the other way.
    for (int c = col - dir; c >= 0 && c < n; c -= dir)
        if (focusable(c))
            return c;
    return -1;
}

void DataGrid::onCurrentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (adjustingCurrent_)
        return;
    if (current.isValid() && current.column() < columnCount() && !columns_[current.column()].allowFocus) {
        const int dir = previous.isValid() && previous.column() > current.column() ? -1 : 1;
        const int c = nearestFocusColumn(current.column(), dir);
        if (c >= 0 && c != current.column()) {
            adjustingCurrent_ = true;
            views_[0]->selectionModel()->setCurrentIndex(model_->index(current.row(), c), QItemSelectionModel::NoUpdate);
            adjustingCurrent_ = false;
        }
    }
    const int r = row(), c = col();
    if (r == lastRow_ && c == lastCol_)
        return;
    hideRowPopup();
    const int oldRow = lastRow_, oldCol = lastCol_;
    lastRow_ = r;
    lastCol_ = c;
    if (oldRow != r) {
        if (editedRow_ >= 0 && sourceModel()) {
            sourceModel()->submit(); // the row is committed as the cursor leaves it
            editedRow_ = -1;
        }
        if (highlightRow_ || std::any_of(columns_.begin(), columns_.end(), [](const GridColumn& gc) { return gc.button || gc.dropDown; })) {
            model_->invalidateRow(oldRow);
            model_->invalidateRow(r);
        }
        syncSourceCurrentRow(r);
    }
    emit RowColChange(oldRow, oldCol);
}

void DataGrid::syncSourceCurrentRow(int row)
{
    QAbstractItemModel* m = sourceModel();
    if (!m || row < 0)
        return;
    if (m->metaObject()->indexOfMethod("setCurrentRow(int)") >= 0)
        QMetaObject::invokeMethod(m, "setCurrentRow", Qt::DirectConnection, Q_ARG(int, row));
}

void DataGrid::onSourceCurrentRow(int row)
{
    if (row != this->row())
        setRow(row);
}

// --- selection -------------------------------------------------------------------------------

void DataGrid::setMultiSelect(bool on)
{
    multiSelect_ = on;
    for (GridView* v : views_)
        v->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<int> DataGrid::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& i : views_[0]->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

int DataGrid::selectedCount() const
{
    return int(selectedRows().size());
}

QList<QVariant> DataGrid::selectedBookmarks() const
{
    QList<QVariant> out;
    for (int r : selectedRows())
        out << bookmarkAt(r);
    return out;
}

void DataGrid::selectRow(int row, bool add)
{
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return;
    auto flags = QItemSelectionModel::Rows | (add && multiSelect_ ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
    views_[0]->selectionModel()->select(model_->index(row, 0), flags);
}

void DataGrid::clearSelection()
{
    views_[0]->selectionModel()->clearSelection();
}

// --- panes -----------------------------------------------------------------------------------

void DataGrid::setSplitCount(int count)
{
    splitCount_ = qBound(1, count, 2);
    views_[1]->setVisible(splitCount_ == 2);
    views_[0]->setVerticalScrollBarPolicy(splitCount_ == 2 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    applyColumnVisibility();
    applyWidths();
}

void DataGrid::setFixedColumns(int count)
{
    fixedColumns_ = qMax(0, count);
    // A left pane sized to its fixed columns does not scroll sideways.
    views_[0]->setHorizontalScrollBarPolicy(fixedColumns_ > 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (fixedColumns_ > 0 && splitCount_ < 2)
        setSplitCount(2);
    applyColumnVisibility();
    applyWidths();
}

void DataGrid::setRecordSelectors(int split, bool on)
{
    if (split >= 0 && split < 2)
        views_[split]->verticalHeader()->setVisible(on);
}

QList<int> DataGrid::splitSizes() const
{
    return splitCount_ == 2 ? splitter_->sizes() : QList<int>{splitter_->width()};
}

void DataGrid::setSplitSizes(const QList<int>& pixels)
{
    if (splitCount_ == 2 && pixels.size() == 2)
        splitter_->setSizes(pixels);
}

void DataGrid::setSplitScrollColumn(int split, int col)
{
    if (split < 0 || split > 1 || col < 0 || col >= columnCount())
        return;
    GridView* v = views_[split];
    v->relayout();
    v->horizontalScrollBar()->setValue(v->columnViewportPosition(col) + v->offsetX());
}

int DataGrid::splitScrollColumn(int split) const
{
    if (split < 0 || split > 1)
        return -1;
    return views_[split]->columnAt(0);
}

QTableView* DataGrid::view(int split) const
{
    return split >= 0 && split < 2 ? views_[split] : nullptr;
}

int DataGrid::splitAt(const QPoint& pos) const
{
    if (splitCount_ == 2 && views_[1]->geometry().translated(splitter_->pos()).contains(pos))
        return 1;
    return 0;
}

int DataGrid::rowAt(int y) const
{
    GridView* v = views_[0];
    const QPoint vp = v->viewport()->mapFrom(this, QPoint(v->viewport()->mapTo(this, QPoint(0, 0)).x(), y));
    return v->rowAt(vp.y());
}

int DataGrid::colContaining(int x) const
{
    for (int s = splitCount_ - 1; s >= 0; --s) {
        GridView* v = views_[s];
        const QPoint origin = v->viewport()->mapTo(this, QPoint(0, 0));
        const int vx = x - origin.x();
        if (vx >= 0 && vx < v->viewport()->width())
            return v->columnAt(vx);
    }
    return -1;
}

QRect DataGrid::cellRect(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return {};
    for (int s = 0; s < splitCount_; ++s) {
        GridView* v = views_[s];
        if (v->isColumnHidden(col))
            continue;
        const QRect r = v->visualRect(model_->index(row, col));
        if (r.isValid())
            return r.translated(v->viewport()->mapTo(this, QPoint(0, 0)));
    }
    return {};
}

void DataGrid::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    hideRowPopup();
    if (splitCount_ == 2 && fixedColumns_ > 0)
        applyWidths();
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A click outside closes the pop-up: the drop-down goes back to being hidden.
    if (openDropDown_ && watched == openDropDown_.data() && event->type() == QEvent::Hide && openDropDown_->inDropDown_) {
        QPointer<DataGrid> self(this);
        QTimer::singleShot(0, this, [self] { if (self) self->closeDropDown(); });
    }
    return QWidget::eventFilter(watched, event);
}

// --- drag and drop ---------------------------------------------------------------------------

void DataGrid::setDropRows(bool on)
{
    setAcceptDrops(on);
}

GridDragData DataGrid::dragData(int row, int col, int split) const
{
    GridDragData d;
    d.source = const_cast<DataGrid*>(this);
    d.bookmark = bookmarkAt(row);
    d.row = row;
    d.col = col;
    d.split = split;
    return d;
}

QMimeData* DataGrid::mimeFor(const GridDragData& data)
{
    auto* mime = new QMimeData;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint64(reinterpret_cast<quintptr>(data.source.data())) << data.bookmark << qint32(data.row)
        << qint32(data.col) << qint32(data.split);
    mime->setData(QString::fromLatin1(kDragMime), bytes);
    return mime;
}

std::optional<GridDragData> DataGrid::dragFromMime(const QMimeData* mime)
{
    if (!mime || !mime->hasFormat(QString::fromLatin1(kDragMime)))
        return std::nullopt;
    QDataStream in(mime->data(QString::fromLatin1(kDragMime)));
    quint64 ptr = 0;
    GridDragData d;
    qint32 r = -1, c = -1, s = 0;
    in >> ptr >> d.bookmark >> r >> c >> s;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    // Only a grid of this process that still exists.
    auto* g = reinterpret_cast<const DataGrid*>(quintptr(ptr));
    if (!liveGrids().contains(g))
        return std::nullopt;
    d.source = const_cast<DataGrid*>(g);
    d.row = r;
    d.col = c;
    d.split = s;
    return d;
}

void DataGrid::startDrag(GridView* view, const QModelIndex& index)
{
    emit DragCell(view->split(), index.row(), index.column());
    auto* drag = new QDrag(view);
    drag->setMimeData(mimeFor(dragData(index.row(), index.column(), view->split())));
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

GridDrop DataGrid::dropAt(const QPoint& pos, const GridDragData& data)
{
    GridDrop d;
    d.drag = data;
    d.split = splitAt(pos);
    d.row = rowAt(pos.y());
    d.col = colContaining(pos.x());
    emit DropRow(d);
    return d;
}

// --- drop-down and pop-ups -------------------------------------------------------------------

bool DataGrid::openDropDown(int col)
{
    if (col < 0)
        col = this->col();
    if (col < 0 || col >= columnCount() || !columns_[col].dropDown || row() < 0)
        return false;
    DataGrid* dd = columns_[col].dropDown;
    closeDropDown();
    // The program may refill it first; when it does not, it shows what it showed before.
    emit dd->DropDownOpen();
    // Shown as a pop-up window of its own; it stays its form's child, so its form keeps owning it.
    dd->setWindowFlags(Qt::Popup);
    dd->inDropDown_ = true;
    dd->setReadOnly(true);
    dd->installEventFilter(this);
    openDropDown_ = dd;
    dropDownCol_ = col;
    disconnect(dd, &DataGrid::DropDownChosen, this, nullptr);
    connect(dd, &DataGrid::DropDownChosen, this, [this, dd](int r) {
        const int c = dropDownCol_;
        const QString field = c >= 0 ? columns_[c].dropDownField : QString();
        const int ddc = field.isEmpty() ? 0 : qMax(0, dd->columnIndex(field));
        const QVariant v = dd->cellValue(r, ddc);
        const int myRow = row();
        closeDropDown();
        if (c >= 0)
            setCellValue(myRow, c, v);
    });
    int w = 0;
    for (int i = 0; i < dd->columnCount(); ++i)
        if (dd->columnVisible(i))
            w += TwipsToPixelsX(dd->column(i).width);
    const QRect cell = cellRect(row(), col);
    w = qMax(w + 24, cell.width());
    const int rows = qBound(1, dd->rowCount(), 8);
    const int h = dd->views_[0]->horizontalHeader()->sizeHint().height()
                  + rows * dd->views_[0]->verticalHeader()->defaultSectionSize() + 8;
    dd->resize(w, h);
    dd->move(mapToGlobal(cell.bottomLeft()));
    dd->show();
    return true;
}

void DataGrid::closeDropDown()
{
    DataGrid* dd = openDropDown_;
    openDropDown_ = nullptr;
    if (!dd)
        return;
    dd->removeEventFilter(this);
    dd->inDropDown_ = false;
    dd->hide();
    dd->setWindowFlags(Qt::Widget);
    dd->hide();
}

void DataGrid::chooseRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    setRow(row);
    emit DropDownChosen(row);
}

void DataGrid::showPopupBesideRow(QWidget* popup)
{
    if (!popup)
        return;
    hideRowPopup();
    const int r = row();
    int top = 0, bottom = 0;
    if (r >= 0) {
        const QList<int> cols = visibleColumnsInOrder();
        const QRect cell = cellRect(r, cols.value(0, 0));
        top = mapToGlobal(cell.topLeft()).y();
        bottom = mapToGlobal(cell.bottomLeft()).y() + 1;
    } else {
        top = bottom = mapToGlobal(QPoint(0, 0)).y();
    }
    QRect avail = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    popup->adjustSize();
    const QPoint pos = PlaceBesideRow(avail, mapToGlobal(QPoint(0, 0)).x(), top, bottom, popup->size());
    popup->move(pos);
    popup->show();
    rowPopup_ = popup;
}

void DataGrid::hideRowPopup()
{
    if (rowPopup_) {
        rowPopup_->hide();
        rowPopup_ = nullptr;
    }
}

} // namespace ks::ui
