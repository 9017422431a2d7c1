#pragma once
// Many new rows written into one table at once, by field position: each row starts from the
// fields' defaults and each value is converted and checked as a table recordset's AddNew,
// SetValue and Update convert and check it, so the stored rows are the same; but the table's
// definition is read once, one prepared INSERT writes every row, and nothing is read back. The
// rows are written in a statement group of their own (a transaction, or a savepoint inside the
// caller's): they stand once Commit() is called, and closing the appender before that takes back
// every row it wrote. Other statements of the same database may run while it is open.
#include "platform/db/Variant.h"

#include <QString>
#include <memory>
#include <span>

namespace ks::db {

class Database;

class TableAppender {
public:
    // How the rows are written: by the one prepared INSERT, or row by row through a table
    // recordset as any other writer does (the engine's general path, the same rows).
    enum class Path { Insert, Recordset };

    TableAppender() = default;
    bool IsOpen() const;
    int FieldCount() const;
    // The position of the field NAME (without regard to case), -1 when the table has none.
    int FieldOrdinal(const QString& name) const;
    QString FieldName(int ordinal) const;
    int FieldType(int ordinal) const;
    int FieldSize(int ordinal) const;

    // A new row, every field at its default; an unsaved row before it is dropped.
    void AddNew();
    // V into the field at ORDINAL of the new row (3020 without AddNew; 3163, 3349, 3421 as a
    // recordset refuses it).
    void SetValue(int ordinal, const Variant& v);
    void SetValue(int ordinal, Variant&& v);              // as the one above
    void SetValue(const QString& name, const Variant& v); // 3265 for a field the table lacks
    // The field at ORDINAL of the new row holds what it held in the row Update wrote last (its
    // default when none was written): nothing converted, checked or bound again, as a value that
    // repeats from row to row needs (3020 without AddNew; 3219 when the field was set since).
    void Keep(int ordinal);
    // A value converted and checked once for the field at ORDINAL, as SetValue converts and
    // checks it (and refuses it, at once), to be set on many rows with no work again: what is
    // set is stored as V would be. Made by this appender, for that field only.
    class Ready {
    public:
        Ready() = default;
        bool IsMade() const { return kind_ != 0; }

    private:
        friend class TableAppender;
        qint64 payload_ = 0; // where the bytes or the value are kept
        qint32 size_ = 0;    // the bytes'
        qint16 refusal_ = 0; // the write check's
        qint8 kind_ = 0;     // 0 not made
    };
    Ready MakeReady(int ordinal, const Variant& v);
    void SetReady(int ordinal, const Ready& value);
    // VALUES[K] into the field at ORDINALS[K] of the new row, each in turn as the one above sets
    // it (a failure leaves those before it set): a row's many values, its checks made once.
    void SetReady(std::span<const int> ordinals, std::span<const Ready> values);
    // Writes the new row (3314, 3315, 3022 as a recordset refuses it; a refused row is not
    // written and stays in hand) and gives its row id.
    qint64 Update();
    // Before the first row (3219 after it): rows go into the file ROWS at a time, by one
    // statement (SQLite's cost of a statement shared by them), where the insert path writes a
    // table without a unique index; otherwise, and with ROWS of 1 or less, each row goes as Update
    // is called. Update then checks and refuses the row as before and gives the id the row takes,
    // but the rows kept reach the file when ROWS are kept, or at Delete or Commit, and a failure
    // of the file's (a full disk) is raised there: the rows kept are not written, and Close takes
    // back every row. Statements of the same database see none of the rows kept, and must add
    // none to the table meanwhile (3219 where the ids moved).
    void SetRowsPerStatement(int rows);
    void CancelUpdate();
    // Takes back the row with ROWID that Update gave.
    void Delete(qint64 rowId);
    // The rows written stand.
    void Commit();
    // Rows not committed are taken back.
    void Close();

private:
    friend class Database;
    struct Impl;
    std::shared_ptr<Impl> d_;
};

} // namespace ks::db
