/*
 * Shows an engine recordset in a Qt table through two cursors: rs_, the program's own, takes the
 * edits and current-row moves, while its clone reader_ fetches the rows being painted. countRows
 * rebuilds the clone and the cached counts at every model reset, and positionReader brings the
 * clone to a row before a cell or bookmark is read from it. An edit opens in setData, lives in the
 * buffer of rs_ while editRow_ names its row, and ends in submit or revert. A failed read gives an
 * empty value; a failed write goes through fail to the updateFailed signal.
 */
#include "platform/ui/RecordsetModel.h"

#include "platform/db/EngineError.h"
#include "platform/ui/DataGrid.h"
#include "platform/sys/Error.h"

namespace ks::ui {

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent)
{
    qRegisterMetaType<db::Bookmark>();
}

RecordsetModel::RecordsetModel(const db::Recordset& rs, QObject* parent) : RecordsetModel(parent)
{
    setRecordset(rs);
}

void RecordsetModel::setRecordset(const db::Recordset& rs)
{
    beginResetModel();
    rs_ = rs;
    // Only the mark of a pending edit is dropped here, with no Update. A caller that wants to keep
    // the edit must call submit before binding, while rs_ is still the recordset being edited.
    editRow_ = -1;
    countRows();
    endResetModel();
}

void RecordsetModel::refresh()
{
    beginResetModel();
    editRow_ = -1;
    countRows();
    endResetModel();
}

void RecordsetModel::countRows()
{
    // Everything is zeroed first, so a closed recordset shows as an empty table. If the engine
    // fails after FieldCount, the columns stay and only the rows are dropped.
    rows_ = cols_ = 0;
    readerRow_ = -1;
    reader_ = db::Recordset();
    if (!rs_.IsOpen())
        return;
    try {
        cols_ = rs_.FieldCount();
        reader_ = rs_.Clone();
        // Bof and Eof both true mean a recordset without rows: there is no last row to move to,
        // and rows_ stays 0.
        if (!(reader_.Bof() && reader_.Eof())) {
            reader_.MoveLast(); // the full count, as the grid's scroll bar needs it
            rows_ = int(reader_.RecordCount());
        }
    } catch (const db::EngineError&) {
        rows_ = 0;
    }
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children. Only the root reports rows.
    return parent.isValid() ? 0 : rows_;
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols_;
}

bool RecordsetModel::positionReader(int row) const
{
    if (row < 0 || row >= rows_ || !reader_.IsOpen())
        return false;
    // The clone stays where the last read left it, so painting a row of eight cells costs one
    // SetAbsolutePosition and eight reads. Code that moves the clone elsewhere, or makes its row
    // stale, must update readerRow_ or set it to -1, or cells would show another row's values or
    // old ones.
    if (readerRow_ == row)
        return true;
    try {
        reader_.SetAbsolutePosition(row);
        readerRow_ = row;
        return true;
    } catch (const db::EngineError&) {
        readerRow_ = -1;
        return false;
    }
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != BookmarkRole))
        return {};
    if (role == BookmarkRole)
        return bookmarkOfRow(index.row());
    // The row being edited shows the edit buffer.
    if (index.row() == editRow_) {
        // Values written by setData are not stored until submit, so the clone would still return
        // the old ones. This relies on rs_ standing on editRow_ for as long as the edit is open.
        try {
            return rs_.Value(index.column()).toQVariant();
        } catch (const db::EngineError&) {
            return {};
        }
    }
    if (!positionReader(index.row()))
        return {};
    try {
        return reader_.Value(index.column()).toQVariant();
    } catch (const db::EngineError&) {
        return {}; // a row deleted elsewhere shows as empty cells
    } catch (const Error&) {
        return {};
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != FieldNameRole) || !rs_.IsOpen())
        return {};
    try {
        return rs_.Fields(section).Name();
    } catch (const db::EngineError&) {
        return {};
    }
}

void RecordsetModel::fail(int number, const QString& text)
{
    // Stored before the signal, so a slot that answers updateFailed can already read
    // lastErrorNumber and lastErrorText.
    lastError_ = number;
    lastErrorText_ = text;
    emit updateFailed(number, text);
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !rs_.IsOpen())
        return false;
    try {
        // Only the first change in a row opens an edit. With editRow_ 2 and a new value for row 5,
        // row 2 is committed first, then rs_ moves to 5 and enters edit mode; the next cell of row
        // 5 goes straight to SetValue. If row 2 is refused, submit has already reported it and the
        // new value is not written.
        if (editRow_ != index.row()) {
            if (editRow_ >= 0 && !submit())
                return false;
            // editRow_ is set last: if the move or Edit throws, it is still -1 and no edit counts
            // as pending.
            rs_.SetAbsolutePosition(index.row());
            rs_.Edit();
            editRow_ = index.row();
        }
        // A value refused here is reported, but editRow_ stays set, so the row remains open for
        // another value, submit or revert.
        rs_.SetValue(index.column(), db::Variant::fromQVariant(value));
    } catch (const db::EngineError& e) {
        fail(e.number(), e.description());
        return false;
    } catch (const Error& e) {
        fail(e.number(), e.description());
        return false;
    }
    lastError_ = 0;
    // The whole row is announced, not just one cell, because all its cells are now read from rs_
    // instead of the clone.
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(cols_ - 1));
    return true;
}

bool RecordsetModel::submit()
{
    // Nothing pending counts as success, so callers may submit without checking first.
    if (editRow_ < 0)
        return true;
    const int row = editRow_;
    try {
        rs_.Update();
    } catch (const db::EngineError& e) {
        // The refused edit is given up, and the cells go back to what the clone reads. A failure
        // of the cancel itself is swallowed so that the error reported is the one from Update.
        try {
            rs_.CancelUpdate();
        } catch (const db::EngineError&) {}
        // Both marks are reset before fail emits, so a slot that reads the model or submits again
        // finds no pending edit.
        editRow_ = -1;
        readerRow_ = -1;
        fail(e.number(), e.description());
        emit dataChanged(index(row, 0), index(row, cols_ - 1));
        return false;
    }
    editRow_ = -1;
    readerRow_ = -1; // the clone rereads the row
    emit dataChanged(index(row, 0), index(row, cols_ - 1));
    return true;
}

void RecordsetModel::revert()
{
    if (editRow_ < 0)
        return;
    try {
        rs_.CancelUpdate();
    } catch (const db::EngineError&) {}
    const int row = editRow_;
    editRow_ = -1;
    emit dataChanged(index(row, 0), index(row, cols_ - 1));
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (rs_.IsOpen() && rs_.Updatable())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant RecordsetModel::bookmarkOfRow(int row) const
{
    if (!positionReader(row))
        return {};
    try {
        return QVariant::fromValue(reader_.GetBookmark());
    } catch (const db::EngineError&) {
        return {};
    }
}

int RecordsetModel::rowOfBookmark(const QVariant& bookmark) const
{
    if (!bookmark.canConvert<db::Bookmark>() || !reader_.IsOpen())
        return -1;
    try {
        // This moves the shared clone, so readerRow_ must follow it. After a failure the clone's
        // position is not relied on, and -1 forces the next read to reposition.
        reader_.SetBookmark(toBookmark(bookmark));
        const int row = int(reader_.AbsolutePosition());
        readerRow_ = row;
        return row;
    } catch (const db::EngineError&) {
        readerRow_ = -1;
        return -1; // 3159: the row is gone
    }
}

void RecordsetModel::setCurrentRow(int row)
{
    if (row < 0 || row >= rows_ || !rs_.IsOpen())
        return;
    // The open edit must end before rs_ leaves its row. The result is not needed: when the engine
    // refuses, submit has already reported it and dropped the edit, and the move goes on.
    if (editRow_ >= 0 && editRow_ != row)
        submit();
    try {
        // No move is made when rs_ is already there. A grid that answers currentRowChanged by
        // calling this slot therefore causes no second move, and an edit open on that row is left
        // alone.
        if (rs_.AbsolutePosition() != row)
            rs_.SetAbsolutePosition(row);
    } catch (const db::EngineError&) {}
}

void RecordsetModel::syncFromRecordset()
{
    if (!rs_.IsOpen())
        return;
    try {
        // Before the first or after the last row there is no current row to report, so the grid
        // keeps its own.
        if (rs_.Bof() || rs_.Eof())
            return;
        emit currentRowChanged(int(rs_.AbsolutePosition()));
    } catch (const db::EngineError&) {}
}

bool ToGridRow(const DataGrid& grid, db::Recordset& rs)
{
    // Unlike setCurrentRow, this does not catch engine errors: a failed move reaches the caller.
    const int row = grid.row();
    if (row < 0 || row >= grid.rowCount() || !rs.IsOpen())
        return false;
    if (rs.AbsolutePosition() != row)
        rs.SetAbsolutePosition(row);
    return true;
}

db::Bookmark RowAfterDelete(db::Recordset& rs)
{
    // Call this right after the delete, while RS still stands at the deleted row. Of rows A, B, C,
    // deleting B makes MoveNext land on C; deleting C runs into Eof, and MoveLast goes back to B.
    // With no rows left neither move is possible, hence the test first.
    if (rs.RecordCount() == 0)
        return {};
    rs.MoveNext();
    if (rs.Eof())
        rs.MoveLast();
    return rs.GetBookmark();
}

} // namespace ks::ui
