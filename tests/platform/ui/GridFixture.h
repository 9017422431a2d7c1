#pragma once
// Small models for the grid tests: named fields, and rows known by bookmark that can vanish.
#include "platform/ui/DataGrid.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QStringList>
#include <stdexcept>

namespace ks::test {

// Rows of variants with field names; bookmarks are row ids that survive deletions.
class FieldModel : public QAbstractTableModel, public ui::BookmarkModel {
    Q_OBJECT
public:
    FieldModel(QStringList fields, QList<QVariantList> rows) : fields_(std::move(fields)), rows_(std::move(rows))
    {
        for (int i = 0; i < rows_.size(); ++i)
            ids_ << 100 + i;
    }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(fields_.size()); }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return rows_[i.row()].value(i.column());
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        rows_[i.row()][i.column()] = v;
        ++writes;
        emit dataChanged(i, i);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override { return QAbstractTableModel::flags(i) | Qt::ItemIsEditable; }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        return o == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(fields_.value(s)) : QVariant();
    }
    QVariant bookmarkOfRow(int row) const override { return ids_.value(row); }
    int rowOfBookmark(const QVariant& b) const override { return b.toInt() < 0 ? -1 : int(ids_.indexOf(b.toInt())); }
    // Like another recordset deleting the row: the model has not heard of it yet.
    void forgetRow(int row) { ids_[row] = -1; }
    void removeRow0(int row)
    {
        beginRemoveRows({}, row, row);
        rows_.removeAt(row);
        ids_.removeAt(row);
        endRemoveRows();
    }
    void addRows(int n)
    {
        beginInsertRows({}, int(rows_.size()), int(rows_.size()) + n - 1);
        for (int i = 0; i < n; ++i) {
            ids_ << 100 + int(rows_.size());
            rows_ << QVariantList{QStringLiteral("Row %1").arg(rows_.size()), QString(), QDate(2025, 1, 1), QString(), 0};
        }
        endInsertRows();
    }
    QVariant at(int row, int col) const { return rows_[row][col]; }

    // The recordset's current record, which the grid follows and moves.
    int current = -1;
    int writes = 0;
public slots:
    void setCurrentRow(int row) { current = row; }
signals:
    void currentRowChanged(int row);

public:
    void moveTo(int row)
    {
        current = row;
        emit currentRowChanged(row);
    }

private:
    QStringList fields_;
    QList<QVariantList> rows_;
    QList<int> ids_;
};

// Columns as a browser builds them: caption, field, width.
inline ui::GridColumn Col(const QString& caption, const QString& field, int width = 1200)
{
    ui::GridColumn c;
    c.caption = caption;
    c.dataField = field;
    c.width = width;
    return c;
}

} // namespace ks::test
