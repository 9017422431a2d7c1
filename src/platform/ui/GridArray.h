#pragma once
// A two-dimensional array of variants with arbitrary row and column bounds: the store of the
// array-bound grids (relay runners, splits, layout designer grids) and of the array sorter.
#include <QAbstractTableModel>
#include <QList>
#include <QVariant>

namespace ks::ui {

class GridArray {
public:
    GridArray() = default;
    // Rows rowLower..rowUpper, columns colLower..colUpper (an upper bound below the lower one: empty).
    GridArray(int rowLower, int rowUpper, int colLower, int colUpper);
    void redim(int rowLower, int rowUpper, int colLower, int colUpper);

    int lowerBound(int dim) const { return dim == 1 ? rowLower_ : colLower_; }
    int upperBound(int dim) const { return dim == 1 ? rowLower_ + rows() - 1 : colLower_ + cols_ - 1; }
    int rows() const { return int(cells_.size()) / qMax(1, cols_); }
    int cols() const { return cols_; }
    bool isEmpty() const { return rows() == 0 || cols_ == 0; }

    QVariant value(int row, int col) const;
    void setValue(int row, int col, const QVariant& v);
    QVariant operator()(int row, int col) const { return value(row, col); }

    // Inserts COUNT empty rows (columns) before ROW (COL); ROW == upperBound+1 appends.
    void insertRows(int row, int count = 1);
    void deleteRows(int row, int count = 1);
    void insertColumns(int col, int count = 1);
    void deleteColumns(int col, int count = 1);
    void swapRows(int a, int b);

    // The first row whose cell in COL equals V (variant equality, case-sensitive texts); -1 when none.
    int findFirst(const QVariant& v, int col) const;
    // Sorts the rows in place by COL: "DESC" in any case gives descending order, anything else ascending.
    // Numbers sort by value and below texts; texts by character code; ties keep their order.
    void sort(int col, const QString& order = QStringLiteral("ASC"));

private:
    int index(int row, int col) const;
    int rowLower_ = 0, colLower_ = 0, cols_ = 0;
    QList<QVariant> cells_; // row-major
};

// Compares two cells as the sorter does: numbers by value, below texts; texts by code; empty as 0 or "".
int CompareCells(const QVariant& a, const QVariant& b);

// A model over a GridArray (not owned); rows and columns from the lower bounds.
class ArrayModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ArrayModel(GridArray* array = nullptr, QObject* parent = nullptr);
    void setArray(GridArray* array);
    GridArray* array() const { return array_; }
    // Tells views the array changed (after the program changed it directly).
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    GridArray* array_ = nullptr;
};

} // namespace ks::ui
