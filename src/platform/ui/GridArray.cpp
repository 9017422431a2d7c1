#include "platform/ui/GridArray.h"

#include <algorithm>
#include <numeric>

namespace ks::ui {

GridArray::GridArray(int rowLower, int rowUpper, int colLower, int colUpper)
{
    redim(rowLower, rowUpper, colLower, colUpper);
}

void GridArray::redim(int rowLower, int rowUpper, int colLower, int colUpper)
{
    rowLower_ = rowLower;
    colLower_ = colLower;
    cols_ = qMax(0, colUpper - colLower + 1);
    const int rows = qMax(0, rowUpper - rowLower + 1);
    cells_ = QList<QVariant>(qsizetype(rows) * cols_);
}

int GridArray::index(int row, int col) const
{
    const int r = row - rowLower_;
    const int c = col - colLower_;
    if (r < 0 || r >= rows() || c < 0 || c >= cols_)
        return -1;
    return r * cols_ + c;
}

QVariant GridArray::value(int row, int col) const
{
    const int i = index(row, col);
    return i < 0 ? QVariant() : cells_[i];
}

void GridArray::setValue(int row, int col, const QVariant& v)
{
    const int i = index(row, col);
    if (i >= 0)
        cells_[i] = v;
}

void GridArray::insertRows(int row, int count)
{
    const int r = qBound(0, row - rowLower_, rows());
    cells_.insert(qsizetype(r) * cols_, qsizetype(count) * cols_, QVariant());
}

void GridArray::deleteRows(int row, int count)
{
    const int r = row - rowLower_;
    if (r < 0 || r >= rows())
        return;
    const int n = qMin(count, rows() - r);
    cells_.remove(qsizetype(r) * cols_, qsizetype(n) * cols_);
}

void GridArray::insertColumns(int col, int count)
{
    const int c = qBound(0, col - colLower_, cols_);
    const int rows = this->rows();
    QList<QVariant> out;
    out.reserve(qsizetype(rows) * (cols_ + count));
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < cols_; ++i) {
            if (i == c)
                for (int k = 0; k < count; ++k)
                    out << QVariant();
            out << cells_[r * cols_ + i];
        }
        if (c == cols_)
            for (int k = 0; k < count; ++k)
                out << QVariant();
    }
    cols_ += count;
    cells_ = std::move(out);
}

void GridArray::deleteColumns(int col, int count)
{
    const int c = col - colLower_;
    if (c < 0 || c >= cols_)
        return;
    const int n = qMin(count, cols_ - c);
    const int rows = this->rows();
    QList<QVariant> out;
    out.reserve(qsizetype(rows) * (cols_ - n));
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < cols_; ++i)
            if (i < c || i >= c + n)
                out << cells_[r * cols_ + i];
    cols_ -= n;
    cells_ = std::move(out);
}

void GridArray::swapRows(int a, int b)
{
    for (int c = colLower_; c < colLower_ + cols_; ++c) {
        const int ia = index(a, c), ib = index(b, c);
        if (ia >= 0 && ib >= 0)
            cells_.swapItemsAt(ia, ib);
    }
}

int GridArray::findFirst(const QVariant& v, int col) const
{
    for (int r = rowLower_; r <= upperBound(1); ++r)
        if (CompareCells(value(r, col), v) == 0)
            return r;
    return -1;
}

namespace {
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    // clang-format off
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Char: case QMetaType::UChar: case QMetaType::SChar: case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
        // clang-format on
    }
}
bool isDate(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}
} // namespace

int CompareCells(const QVariant& a, const QVariant& b)
{
    const bool ae = !a.isValid() || a.isNull();
    const bool be = !b.isValid() || b.isNull();
    if (ae && be)
        return 0;
    // An empty cell is 0 beside a number and "" beside a text.
    if (ae)
        return CompareCells(isNumber(b) || isDate(b) ? QVariant(0) : QVariant(QString()), b);
    if (be)
        return CompareCells(a, isNumber(a) || isDate(a) ? QVariant(0) : QVariant(QString()));
    if (isDate(a) && isDate(b)) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const bool an = isNumber(a) || isDate(a), bn = isNumber(b) || isDate(b);
    if (an && bn) {
        const double x = isDate(a) ? double(a.toDateTime().toSecsSinceEpoch()) : a.toDouble();
        const double y = isDate(b) ? double(b.toDateTime().toSecsSinceEpoch()) : b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (an != bn)
        return an ? -1 : 1;
    const int c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void GridArray::sort(int col, const QString& order)
{
    const int n = rows();
    if (n < 2 || col < colLower_ || col >= colLower_ + cols_)
        return;
    const bool desc = order.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
    std::vector<int> perm(n);
    std::iota(perm.begin(), perm.end(), 0);
    const int c = col - colLower_;
    std::stable_sort(perm.begin(), perm.end(), [&](int x, int y) {
        const int r = CompareCells(cells_[x * cols_ + c], cells_[y * cols_ + c]);
        return desc ? r > 0 : r < 0;
    });
    QList<QVariant> out;
    out.reserve(cells_.size());
    for (int r : perm)
        for (int i = 0; i < cols_; ++i)
            out << cells_[r * cols_ + i];
    cells_ = std::move(out);
}

ArrayModel::ArrayModel(GridArray* array, QObject* parent) : QAbstractTableModel(parent), array_(array)
{}

void ArrayModel::setArray(GridArray* array)
{
    beginResetModel();
    array_ = array;
    endResetModel();
}

void ArrayModel::refresh()
{
    beginResetModel();
    endResetModel();
}

int ArrayModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !array_ ? 0 : array_->rows();
}

int ArrayModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !array_ ? 0 : array_->cols();
}

QVariant ArrayModel::data(const QModelIndex& index, int role) const
{
    if (!array_ || !index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return array_->value(array_->lowerBound(1) + index.row(), array_->lowerBound(2) + index.column());
    return {};
}

bool ArrayModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!array_ || !index.isValid() || role != Qt::EditRole)
        return false;
    array_->setValue(array_->lowerBound(1) + index.row(), array_->lowerBound(2) + index.column(), value);
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags ArrayModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

} // namespace ks::ui
