/*
 * Holds a grid of variants with freely chosen bounds, and searches and sorts grids by one column.
 * CompareCells supplies the single order used by both: FindFirst scans for a cell equal to the
 * value, while Sort runs a quicksort in place through SortRange and QuickSortRange. Rows with
 * equal cells may change their relative order.
 */
#include "core/XArraySort.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QCursor>
#include <QGuiApplication>

namespace ks {

namespace {

// The hourglass while a search or sort runs, when there is a screen to show it on.
class WaitCursor {
public:
    // The cast gives null without an application object or with a console one, and no cursor may
    // be set then.
    WaitCursor() : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (active_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    // Override cursors stack up, so each one set needs exactly one restore, on every way out of
    // the scope.
    ~WaitCursor()
    {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool active_;
};

enum class Kind { Empty, Number, Date, Text };

Kind KindOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return Kind::Empty;
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QByteArray: return Kind::Text;
    case QMetaType::QDate:
    case QMetaType::QDateTime: return Kind::Date;
    // Booleans and the numeric types end as Number; a type that cannot become a double is compared
    // by its text.
    default: return v.canConvert<double>() ? Kind::Number : Kind::Text;
    }
}

// A date as the old serial number (days since 30 December 1899, the time as the fraction).
double DateSerial(const QVariant& v)
{
    static const QDate epoch(1899, 12, 30);
    if (v.typeId() == QMetaType::QDate)
        return double(epoch.daysTo(v.toDate()));
    const QDateTime dt = v.toDateTime();
    // The divisor is the milliseconds in a day: noon on 1 January 1900 gives 2 + 0.5 = 2.5.
    return double(epoch.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

// Text does not get here, since CompareCells settles it first.
double NumberOf(const QVariant& v, Kind k)
{
    if (k == Kind::Empty)
        return 0;
    if (k == Kind::Date)
        return DateSerial(v);
    return v.toDouble();
}

int Sign(double d)
{
    // Casting the difference to int instead would turn 0.4 into 0 and make unequal cells equal.
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

} // namespace

// Both bounds are inclusive: rows -1 to 3 and columns 0 to 2 make 15 cells. An upper bound below
// its lower one makes an empty grid.
VariantGrid::VariantGrid(int rowLower, int rowUpper, int columnLower, int columnUpper)
    : rowLower_(rowLower), rowUpper_(rowUpper), columnLower_(columnLower), columnUpper_(columnUpper)
{
    const int rows = qMax(0, rowUpper - rowLower + 1);
    const int columns = qMax(0, columnUpper - columnLower + 1);
    cells_.resize(std::size_t(rows) * std::size_t(columns));
}

int VariantGrid::lowerBound(int dimension) const
{
    return dimension == 1 ? rowLower_ : columnLower_;
}

int VariantGrid::upperBound(int dimension) const
{
    return dimension == 1 ? rowUpper_ : columnUpper_;
}

// A place outside the bounds reads as an invalid variant, which compares as an empty cell. Cells
// lie row by row: with rows from 1 and columns 0 to 3, row 3, column 2 is cell 2 x 4 + 2 = 10.
QVariant VariantGrid::value(int row, int column) const
{
    if (row < rowLower_ || row > rowUpper_ || column < columnLower_ || column > columnUpper_)
        return QVariant();
    return cells_[std::size_t(row - rowLower_) * std::size_t(columnUpper_ - columnLower_ + 1)
                  + std::size_t(column - columnLower_)];
}

void VariantGrid::setValue(int row, int column, const QVariant& value)
{
    // Writing outside the bounds does nothing; the grid does not grow.
    if (row < rowLower_ || row > rowUpper_ || column < columnLower_ || column > columnUpper_)
        return;
    cells_[std::size_t(row - rowLower_) * std::size_t(columnUpper_ - columnLower_ + 1) + std::size_t(column - columnLower_)] =
        value;
}

int CompareCells(const QVariant& a, const QVariant& b)
{
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    if (ka == Kind::Empty && kb == Kind::Empty)
        return 0;
    // An empty cell takes the kind of its partner: the empty string beside text, 0 beside a number
    // or date. It thus equals both 0 and "", although 0 sorts below "", so a mixed column has no
    // fully consistent order.
    const bool textA = ka == Kind::Text || (ka == Kind::Empty && kb == Kind::Text);
    const bool textB = kb == Kind::Text || (kb == Kind::Empty && ka == Kind::Text);
    if (textA && textB) {
        const QString sa = ka == Kind::Empty ? QString() : a.toString();
        const QString sb = kb == Kind::Empty ? QString() : b.toString();
        // Case counts and no locale is used, so "Z" comes before "a".
        const int c = QString::compare(sa, sb, Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (textA != textB)
        return textA ? 1 : -1; // a number (or date) below a text
    return Sign(NumberOf(a, ka) - NumberOf(b, kb));
}

// Rows are tried from the lower bound up, so no sorting is needed beforehand. An empty value also
// finds a 0 or an empty text.
long XArraySort::FindFirst(const GridArray& grid, const QVariant& value, int column) const
{
    WaitCursor wait;
    for (int row = grid.lowerBound(1); row <= grid.upperBound(1); ++row)
        if (CompareCells(grid.value(row, column), value) == 0)
            return row;
    return -1;
}

void XArraySort::Sort(GridArray& grid, int column, const QString& order) const
{
    WaitCursor wait;
    // Any order text other than "DESC", in whatever case, sorts ascending.
    const bool descending = order.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
    SortRange(grid, grid.lowerBound(1), grid.upperBound(1), column, descending);
}

void XArraySort::SortRange(GridArray& grid, int first, int last, int column, bool descending) const
{
    // Recurse into the smaller part and loop over the larger, so the depth stays logarithmic.
    while (first < last) {
        // The split is the first row of the right-hand part. For rows 1 to 10 and split 4, rows 1
        // to 3 are sorted by recursion and the loop goes on with 4 to 10.
        const int split = QuickSortRange(grid, first, last, column, descending);
        if (split - first < last - split + 1) {
            SortRange(grid, first, split - 1, column, descending);
            first = split;
        } else {
            SortRange(grid, split, last, column, descending);
            last = split - 1;
        }
    }
}

int XArraySort::QuickSortRange(GridArray& grid, int first, int last, int column, bool descending) const
{
    const int columnLower = grid.lowerBound(2);
    const int columnUpper = grid.upperBound(2);
    // The middle row, truncating toward zero as the old integer division did (negative bounds too).
    const QVariant pivot = grid.value(int((qint64(first) + last) / 2), column);
    // The pivot is a copy, so it stays the same when the swaps below move its row.
    auto before = [&](const QVariant& cell) {
        const int c = CompareCells(cell, pivot);
        return descending ? c > 0 : c < 0;
    };
    auto after = [&](const QVariant& cell) {
        const int c = CompareCells(cell, pivot);
        return descending ? c < 0 : c > 0;
    };
    int a = first;
    int b = last;
    while (a <= b) {
        // Both scans stop at a cell equal to the pivot and at the ends of the range, so neither
        // reads beyond it.
        while (a < last && before(grid.value(a, column)))
            ++a;
        while (b > first && after(grid.value(b, column)))
            --b;
        if (a <= b) {
            // Whole rows are exchanged, which keeps the cells of a row together.
            for (int col = columnLower; col <= columnUpper; ++col) {
                const QVariant temp = grid.value(a, col);
                grid.setValue(a, col, grid.value(b, col));
                grid.setValue(b, col, temp);
            }
            // Both must step on after a swap, or two cells equal to the pivot would be exchanged
            // forever.
            ++a;
            --b;
        }
    }
    // Both parts are non-empty for a consistent order; keep it so even for an inconsistent one.
    if (a <= first)
        a = first + 1;
    // The result is at least first + 1 and at most last. Outside that, SortRange would get its
    // whole range back and never end.
    if (a > last)
        a = last;
    return a;
}

} // namespace ks
