#pragma once
// The grid's own model between its source (a model or an array) and its panes: maps the grid's
// columns onto the source, fills unbound cells, formats, and lays styles over each cell.
#include "platform/ui/GridTypes.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

namespace ks::ui {

// The value under a cell before formatting.
constexpr int RawValueRole = Qt::UserRole + 0x4B02;

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(DataGrid* grid);

    void setSource(QAbstractItemModel* source, bool byPosition);
    QAbstractItemModel* source() const { return source_; }
    // Maps the columns' data fields onto the source's columns again.
    void resolveColumns();
    // Forgets fetched cells and styles and repaints.
    void invalidate();
    void invalidateRow(int row);
    void columnsChanged(); // the grid's column list changed

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    QVariant bookmark(int row) const;
    int rowOfBookmark(const QVariant& bookmark) const;
    int sourceColumn(int col) const { return mapped_.value(col, -1); }
    QVariant rawValue(int row, int col) const;
    QString displayText(int row, int col) const;
    GridStyle cellStyle(int row, int col) const;
    // Writes VALUE to the source (or the unbound writer) without raising the grid's events.
    bool storeValue(int row, int col, const QVariant& value);

    // Counts of callback calls (the benchmark reads them).
    mutable qint64 fetchCalls = 0;
    mutable qint64 rowStyleCalls = 0;

private:
    void connectSource();
    GridStyle rowStyle(int row) const;
    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }

    DataGrid* grid_;
    QPointer<QAbstractItemModel> source_;
    bool byPosition_ = false;
    QList<int> mapped_;
    mutable QHash<quint64, QVariant> unboundCache_;
    mutable QHash<int, GridStyle> rowStyleCache_;
    mutable QHash<quint64, GridStyle> cellStyleCache_;
    QList<QMetaObject::Connection> conns_;
};

// Formats VALUE by a column's number format ("CURRENCY", "Medium Date", a date format...).
QString FormatCellValue(const QVariant& value, const QString& numberFormat);

} // namespace ks::ui
