#pragma once
// Searching and sorting a two-dimensional grid array in place by one column (the automatic
// backup orders the archives it finds with it).
#include <QString>
#include <QVariant>

#include <vector>

namespace ks {

// The four operations the sorter uses of a grid array: dimension 1 holds the rows, dimension 2
// the columns, each with its own bounds. An upper bound below the lower bound means no rows.
class GridArray {
public:
    virtual ~GridArray() = default;
    virtual int lowerBound(int dimension) const = 0;
    virtual int upperBound(int dimension) const = 0;
    virtual QVariant value(int row, int column) const = 0;
    virtual void setValue(int row, int column, const QVariant& value) = 0;
};

// A plain grid array of variants with bounds of its own.
class VariantGrid : public GridArray {
public:
    VariantGrid(int rowLower, int rowUpper, int columnLower, int columnUpper);
    int lowerBound(int dimension) const override;
    int upperBound(int dimension) const override;
    QVariant value(int row, int column) const override;
    void setValue(int row, int column, const QVariant& value) override;

private:
    int rowLower_, rowUpper_, columnLower_, columnUpper_;
    std::vector<QVariant> cells_;
};

// Cells compared as the old variants compare: numbers by value, dates by date, texts by
// character code (case counts); a number below a text; an empty cell as 0 or as an empty text.
// Negative, 0 or positive.
int CompareCells(const QVariant& a, const QVariant& b);

class XArraySort {
public:
    // The first row whose cell in COLUMN equals VALUE; -1 when none.
    long FindFirst(const GridArray& grid, const QVariant& value, int column) const;

    // Sorts the rows in place by COLUMN: descending when ORDER is "DESC" in any case, else
    // ascending. Not stable: rows with equal keys may change places.
    void Sort(GridArray& grid, int column, const QString& order = QStringLiteral("ASC")) const;

private:
    void SortRange(GridArray& grid, int first, int last, int column, bool descending) const;
    int QuickSortRange(GridArray& grid, int first, int last, int column, bool descending) const;
};

} // namespace ks
