/*
 * Presents a source model to the views through the grid's own column list, adding formatted text,
 * styles and columns computed by callbacks. resolveColumns maps each grid column to a source
 * column or to -1; rawValue reads through that map, and displayText and cellStyle build on it for
 * data(). Computed values and fetched styles are cached by row number, so changes of the source's
 * rows or data must clear the caches before views read again. Edits go from setData to the grid's
 * commitCell, while storeValue does the actual writing to the source or the write callback.
 */
#include "platform/ui/GridModel.h"

#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QDate>
#include <QFont>
#include <QLocale>
#include <QPalette>

namespace ks::ui {

// Turns a value into display text by a named format or a date pattern. An invalid or null value
// gives an empty text whatever the format. Format names match in any case.
QString FormatCellValue(const QVariant& value, const QString& fmt)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (fmt.isEmpty()) {
        if (value.typeId() == QMetaType::QDate)
            return QLocale().toString(value.toDate(), QLocale::ShortFormat);
        if (value.typeId() == QMetaType::QDateTime)
            return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3, not
        // 0.30000000000000004.
        if (value.typeId() == QMetaType::Double)
            return QString::number(value.toDouble(), 'g', 15);
        return value.toString();
    }
    if (fmt.compare(QLatin1String("CURRENCY"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? QLocale().toCurrencyString(d) : value.toString();
    }
    // A text in ISO form also converts to a date, so "2024-05-07" under "Medium Date" shows as
    // 07-May-24 with English month names. A date with a time loses the time in the named date
    // formats.
    const QDate date = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
    if (fmt.compare(QLatin1String("Medium Date"), Qt::CaseInsensitive) == 0)
        return date.isValid() ? QLocale().toString(date, QStringLiteral("dd-MMM-yy")) : value.toString();
    if (fmt.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0)
        return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : value.toString();
    if (fmt.compare(QLatin1String("Long Date"), Qt::CaseInsensitive) == 0)
        return date.isValid() ? QLocale().toString(date, QLocale::LongFormat) : value.toString();
    if (fmt.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0)
        return QString::number(value.toDouble(), 'g', 15);
    if (fmt.compare(QLatin1String("Fixed"), Qt::CaseInsensitive) == 0)
        return QString::number(value.toDouble(), 'f', 2);
    // Any other format is taken as a date pattern, but only for real date values; a text that
    // merely looks like a date is shown unchanged.
    if (date.isValid() && (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime))
        return QLocale().toString(date, fmt);
    return value.toString();
}

GridModel::GridModel(DataGrid* grid) : QAbstractTableModel(grid), grid_(grid)
{}

void GridModel::setSource(QAbstractItemModel* source, bool byPosition)
{
    beginResetModel();
    // The old source's connections go first, or its later signals would still reset this model and
    // clear caches that now belong to the new source.
    for (const auto& c : conns_)
        disconnect(c);
    conns_.clear();
    source_ = source;
    byPosition_ = byPosition;
    unboundCache_.clear();
    rowStyleCache_.clear();
    cellStyleCache_.clear();
    connectSource();
    resolveColumns();
    endResetModel();
}

// Repeats the source's change signals as this model's own. Each begin call is made on the "about
// to" signal and each end call once the source has changed, as Qt requires. Caches are cleared
// before the end call, because views may read again as soon as it is made.
void GridModel::connectSource()
{
    if (!source_)
        return;
    QAbstractItemModel* s = source_;
    auto clearCaches = [this] {
        unboundCache_.clear();
        rowStyleCache_.clear();
        cellStyleCache_.clear();
    };
    conns_ << connect(s, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    conns_ << connect(s, &QAbstractItemModel::modelReset, this, [this, clearCaches] {
        clearCaches();
        resolveColumns();
        endResetModel();
    });
    // A sort or other layout change is passed on as a full reset, so views do not carry their
    // indexes over to the new order.
    conns_ << connect(s, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { beginResetModel(); });
    conns_ << connect(s, &QAbstractItemModel::layoutChanged, this, [this, clearCaches] {
        clearCaches();
        endResetModel();
    });
    conns_ << connect(s, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex& p, int a, int b) {
        // Only top-level rows count. The begin and end handlers make the same parent test, so
        // their calls stay paired.
        if (!p.isValid())
            beginInsertRows({}, a, b);
    });
    conns_ << connect(s, &QAbstractItemModel::rowsInserted, this, [this, clearCaches](const QModelIndex& p) {
        if (p.isValid())
            return;
        // An insertion or removal shifts the numbers of the rows after it, so entries cached by
        // row number would belong to the wrong rows.
        clearCaches();
        endInsertRows();
    });
    conns_ << connect(s, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex& p, int a, int b) {
        if (!p.isValid())
            beginRemoveRows({}, a, b);
    });
    conns_ << connect(s, &QAbstractItemModel::rowsRemoved, this, [this, clearCaches](const QModelIndex& p) {
        if (p.isValid())
            return;
        clearCaches();
        endRemoveRows();
    });
    // clang-format off
    conns_ << connect(s, &QAbstractItemModel::columnsInserted, this, [this] { beginResetModel(); resolveColumns(); endResetModel(); });
    // The number of columns shown comes from the grid, not the source. A source column coming or
    // going therefore changes only the mapping, and the reset makes views read through the new
    // one.
    conns_ << connect(s, &QAbstractItemModel::columnsRemoved, this, [this] { beginResetModel(); resolveColumns(); endResetModel(); });
    // clang-format on
    conns_ << connect(s, &QAbstractItemModel::dataChanged, this,
                      [this, clearCaches](const QModelIndex& tl, const QModelIndex& br) {
                          clearCaches();
                          if (columnCount() > 0)
                              emit dataChanged(index(tl.row(), 0), index(br.row(), columnCount() - 1));
                      });
}

void GridModel::resolveColumns()
{
    mapped_.clear();
    const int n = grid_->columnCount();
    QHash<QString, int> byName;
    if (source_ && !byPosition_) {
        // Runs from right to left so that the leftmost of several equal names wins, as a later
        // insert replaces an earlier one. With the fields "id", "name", "ID", the key "id" ends up
        // at column 0.
        for (int c = source_->columnCount() - 1; c >= 0; --c) {
            QVariant name = source_->headerData(c, Qt::Horizontal, FieldNameRole);
            if (!name.isValid())
                name = source_->headerData(c, Qt::Horizontal, Qt::DisplayRole);
            byName.insert(name.toString().toLower(), c);
        }
    }
    for (int i = 0; i < n; ++i) {
        const GridColumn& col = grid_->column(i);
        // By position, grid column i reads source column i, and grid columns beyond the source's
        // last get -1. By name, unbound columns and unknown fields get -1. There is one entry per
        // grid column, in grid order.
        if (byPosition_)
            mapped_ << (source_ && i < source_->columnCount() ? i : -1);
        else if (col.unbound())
            mapped_ << -1;
        else
            mapped_ << byName.value(col.dataField.toLower(), -1);
    }
}

// Drops all cached values and styles and has every cell read again, without a reset, so selection
// and current cell in the views survive. Needed when something the callbacks depend on changes
// without a signal from the source.
void GridModel::invalidate()
{
    unboundCache_.clear();
    rowStyleCache_.clear();
    cellStyleCache_.clear();
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridModel::invalidateRow(int row)
{
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return;
    // Only this row's entries are dropped; the cached values of other rows stay valid.
    for (int c = 0; c < columnCount(); ++c) {
        unboundCache_.remove(key(row, c));
        cellStyleCache_.remove(key(row, c));
    }
    rowStyleCache_.remove(row);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// To be called after the grid's column list changes: cached cells are keyed by column number and
// would otherwise show up under the wrong column. Row styles do not depend on columns and stay
// cached.
void GridModel::columnsChanged()
{
    beginResetModel();
    unboundCache_.clear();
    cellStyleCache_.clear();
    resolveColumns();
    endResetModel();
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !source_ ? 0 : source_->rowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_->columnCount();
}

bool GridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && source_ && source_->canFetchMore({});
}

void GridModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid() && source_)
        source_->fetchMore({});
}

// Gives a row's identity for the callbacks: from the source's BookmarkModel interface if it has
// one, else from BookmarkRole, else the row number itself. A row outside the source gives an
// invalid value.
QVariant GridModel::bookmark(int row) const
{
    if (!source_ || row < 0 || row >= source_->rowCount())
        return {};
    if (const auto* bm = dynamic_cast<const BookmarkModel*>(source_.data()))
        return bm->bookmarkOfRow(row);
    const QVariant v = source_->data(source_->index(row, 0), BookmarkRole);
    return v.isValid() ? v : QVariant(row);
}

int GridModel::rowOfBookmark(const QVariant& b) const
{
    if (!source_ || !b.isValid())
        return -1;
    if (const auto* bm = dynamic_cast<const BookmarkModel*>(source_.data()))
        return bm->rowOfBookmark(b);
    const int n = source_->rowCount();
    // The first row shows whether the source supplies bookmarks by role. If not, bookmarks are
    // plain row numbers, which must lie within 0 to n - 1.
    if (!source_->data(source_->index(0, 0), BookmarkRole).isValid()) {
        bool ok = false;
        const int r = b.toInt(&ok);
        return ok && r >= 0 && r < n ? r : -1;
    }
    // A linear search that asks the source once per row, so its cost grows with the number of
    // rows.
    for (int r = 0; r < n; ++r)
        if (source_->data(source_->index(r, 0), BookmarkRole) == b)
            return r;
    return -1;
}

QVariant GridModel::rawValue(int row, int col) const
{
    if (!source_ || col < 0 || col >= grid_->columnCount())
        return {};
    const int sc = mapped_.value(col, -1);
    if (sc >= 0) {
        const QModelIndex si = source_->index(row, sc);
        QVariant v = source_->data(si, Qt::EditRole);
        // Sources that answer only the display role are still readable this way.
        if (!v.isValid())
            v = source_->data(si, Qt::DisplayRole);
        return v;
    }
    if (!grid_->unboundColumnFetch)
        return {};
    const quint64 k = key(row, col);
    auto it = unboundCache_.constFind(k);
    if (it != unboundCache_.constEnd())
        return *it;
    QVariant v;
    ++fetchCalls;
    try {
        v = grid_->unboundColumnFetch(bookmark(row), col);
    } catch (...) {
        // A row deleted under the grid (its bookmark raises "record deleted") shows as an empty cell.
        v = QVariant();
    }
    // A failed fetch is cached as an empty value too, so the callback is not run again at every
    // repaint; the entry lasts until the row or the whole cache is invalidated.
    unboundCache_.insert(k, v);
    return v;
}

QString GridModel::displayText(int row, int col) const
{
    const QVariant v = rawValue(row, col);
    const GridColumn& c = grid_->column(col);
    // Value items come before number formats. A value that is not in the list falls through and is
    // formatted like any other.
    if (!c.valueItems.isEmpty() && c.valueItems.translate && c.valueItems.presentation != ValuePresentation::CheckBox) {
        const int i = c.valueItems.find(v);
        if (i >= 0)
            return c.valueItems.items[i].display;
    }
    // Check cells have no text; the delegate draws them and the HTML export writes its own mark,
    // both from the raw value.
    if (c.valueItems.presentation == ValuePresentation::CheckBox)
        return {};
    if (c.numberFormat.compare(QLatin1String("FormatText Event"), Qt::CaseInsensitive) == 0 && grid_->formatText) {
        try {
            return grid_->formatText(col, v);
        } catch (...) {
            return {};
        }
    }
    return FormatCellValue(v, c.numberFormat);
}

GridStyle GridModel::rowStyle(int row) const
{
    auto it = rowStyleCache_.constFind(row);
    if (it != rowStyleCache_.constEnd())
        return *it;
    GridStyle s;
    if (grid_->fetchRowStyle) {
        ++rowStyleCalls;
        try {
            grid_->fetchRowStyle(bookmark(row), s);
        } catch (...) {
            // A callback that throws may have filled the style in part, so it is put back to
            // blank. The blank style is cached like any other.
            s = GridStyle();
        }
    }
    rowStyleCache_.insert(row, s);
    return s;
}

// Merges the styles in a fixed order: row style, cell style, styles of matching patterns, then the
// highlight row. Only the fetched row and cell styles are cached; the other two depend on the
// shown text and on the grid's current row, so they are worked out at every call.
GridStyle GridModel::cellStyle(int row, int col) const
{
    GridStyle s = rowStyle(row);
    const GridColumn& c = grid_->column(col);
    if (c.fetchStyle && grid_->fetchCellStyle) {
        const quint64 k = key(row, col);
        auto it = cellStyleCache_.constFind(k);
        GridStyle cs;
        if (it != cellStyleCache_.constEnd()) {
            cs = *it;
        } else {
            try {
                grid_->fetchCellStyle(bookmark(row), col, cs);
            } catch (...) {
                cs = GridStyle();
            }
            cellStyleCache_.insert(k, cs);
        }
        s.merge(cs);
    }
    if (!c.regexStyles.isEmpty()) {
        // Patterns are tried on the text as displayed, after translation and formatting, not on
        // the raw value. Several may match, and their styles are merged in list order.
        const QString text = displayText(row, col);
        for (const RegexStyle& rs : c.regexStyles)
            if (rs.pattern.match(text).hasMatch())
                if (const GridStyle* named = grid_->style(rs.style))
                    s.merge(*named);
    }
    if (grid_->highlightRow_ && row == grid_->row())
        if (const GridStyle* h = grid_->style(QStringLiteral("HighlightRow")))
            s.merge(*h);
    return s;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !source_)
        return {};
    const int row = index.row(), col = index.column();
    switch (role) {
    case Qt::DisplayRole: return displayText(row, col);
    case Qt::EditRole:
    case RawValueRole: return rawValue(row, col);
    case Qt::BackgroundRole: {
        const GridStyle s = cellStyle(row, col);
        return s.backColor ? QVariant(QBrush(*s.backColor)) : QVariant();
    }
    case Qt::ForegroundRole: {
        const GridStyle s = cellStyle(row, col);
        return s.foreColor ? QVariant(QBrush(*s.foreColor)) : QVariant();
    }
    case Qt::FontRole: {
        const GridStyle s = cellStyle(row, col);
        // With no font setting at all, no font is returned and the view uses its own. Bold, italic
        // and underline are tested for being set, not for being true, as a style may also switch
        // one off.
        if (!s.bold && !s.italic && !s.underline && s.fontName.isEmpty() && s.fontSize <= 0)
            return {};
        // Starts from the grid's font, so a style that sets only bold keeps the family and size.
        QFont f = grid_->font();
        // clang-format off
        if (!s.fontName.isEmpty()) f.setFamily(s.fontName);
        if (s.fontSize > 0) f.setPointSizeF(s.fontSize);
        if (s.bold) f.setBold(*s.bold);
        if (s.italic) f.setItalic(*s.italic);
        if (s.underline) f.setUnderline(*s.underline);
        // clang-format on
        return f;
    }
    case Qt::TextAlignmentRole: {
        const GridStyle s = cellStyle(row, col);
        return QVariant::fromValue(s.alignment ? *s.alignment : grid_->column(col).alignment);
    }
    case Qt::ToolTipRole: return {};
    default: return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers get an empty text in place of the row numbers that Qt's default would show.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    if (section < 0 || section >= grid_->columnCount())
        return {};
    const GridColumn& c = grid_->column(section);
    switch (role) {
    case Qt::DisplayRole: {
        QString cap = c.caption;
        // Line breaks become single \n characters. The pair is replaced first, or \r\n would turn
        // into two breaks.
        cap.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        cap.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return cap;
    }
    case Qt::BackgroundRole: return c.headStyle.backColor ? QVariant(QBrush(*c.headStyle.backColor)) : QVariant();
    case Qt::ForegroundRole: return c.headStyle.foreColor ? QVariant(QBrush(*c.headStyle.foreColor)) : QVariant();
    case Qt::FontRole: {
        if (!c.headStyle.bold && !c.headStyle.underline && !c.headStyle.italic)
            return {};
        QFont f = grid_->font();
        // clang-format off
        if (c.headStyle.bold) f.setBold(*c.headStyle.bold);
        if (c.headStyle.italic) f.setItalic(*c.headStyle.italic);
        if (c.headStyle.underline) f.setUnderline(*c.headStyle.underline);
        // clang-format on
        return f;
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(c.headAlignment);
    default: return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // The grid decides about the edit; its answer tells the view whether the cell was changed.
    return grid_->commitCell(index.row(), index.column(), value);
}

// Writes one value past the edit handling: to the source for a mapped column, else through the
// write callback. A column with neither, a refused write or a callback that throws gives false,
// and the caches stay as they are.
bool GridModel::storeValue(int row, int col, const QVariant& value)
{
    if (!source_)
        return false;
    const int sc = mapped_.value(col, -1);
    bool ok = false;
    if (sc >= 0) {
        ok = source_->setData(source_->index(row, sc), value, Qt::EditRole);
    } else if (grid_->unboundColumnWrite) {
        try {
            ok = grid_->unboundColumnWrite(bookmark(row), col, value);
        } catch (...) {
            ok = false;
        }
    }
    // The whole row is refreshed, not just the cell, because computed columns may use the new
    // value: after a quantity goes from 3 to 4, a computed total in the same row has to be fetched
    // again.
    if (ok)
        invalidateRow(row);
    return ok;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editing is allowed per column; the row plays no part here.
    if (grid_->canEdit(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

} // namespace ks::ui
