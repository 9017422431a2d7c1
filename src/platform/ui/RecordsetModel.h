#pragma once
// An engine recordset as a model for the grid: rows read through a clone as they are shown, so
// the program's own current record moves only when the grid's current row does (and the other way
// round, through syncFromRecordset); rows known by the engine's bookmarks; edits written to the
// recordset and committed when the grid's cursor leaves the row.
#include "platform/db/Recordset.h"
#include "platform/ui/GridTypes.h"

#include <QAbstractTableModel>

Q_DECLARE_METATYPE(ks::db::Bookmark)

namespace ks::ui {

class RecordsetModel : public QAbstractTableModel, public BookmarkModel {
    Q_OBJECT
public:
    explicit RecordsetModel(QObject* parent = nullptr);
    explicit RecordsetModel(const db::Recordset& rs, QObject* parent = nullptr);

    // Binds another recordset (a new query); a grid over this model keeps its columns.
    void setRecordset(const db::Recordset& rs);
    db::Recordset& recordset() { return rs_; }
    // The recordset was requeried or changed elsewhere: reread everything.
    void refresh();
    // The program moved the recordset: the grid follows.
    void syncFromRecordset();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool submit() override;
    void revert() override;

    QVariant bookmarkOfRow(int row) const override;
    int rowOfBookmark(const QVariant& bookmark) const override;
    static db::Bookmark toBookmark(const QVariant& v) { return v.value<db::Bookmark>(); }

    // The last engine failure of a write (number 0 when none).
    int lastErrorNumber() const { return lastError_; }
    QString lastErrorText() const { return lastErrorText_; }

public slots:
    // The grid's current row: the recordset moves there (a pending edit of another row is committed first).
    void setCurrentRow(int row);

signals:
    void currentRowChanged(int row);
    // An edit the engine refused (the grid's window shows it as it chooses).
    void updateFailed(int number, const QString& description);

private:
    bool positionReader(int row) const;
    void countRows();
    void fail(int number, const QString& text);

    db::Recordset rs_;
    mutable db::Recordset reader_;
    mutable int readerRow_ = -1;
    int rows_ = 0;
    int cols_ = 0;
    int editRow_ = -1;
    int lastError_ = 0;
    QString lastErrorText_;
};

class DataGrid;

// Moves RS to GRID's current row; false when the grid has none or RS is closed.
bool ToGridRow(const DataGrid& grid, db::Recordset& rs);

// After a delete: the bookmark of the row that takes the deleted one's place in RS (the next row,
// or the last when the last was deleted); none when RS has no rows left.
db::Bookmark RowAfterDelete(db::Recordset& rs);

} // namespace ks::ui
