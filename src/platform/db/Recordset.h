#pragma once
// Recordsets: table type (an Index and Seek, walking in index or insertion order), dynaset (an
// updatable query kept as a keyset of row ids, each row read when it becomes current), snapshot
// (a static copy) and forward-only. No SQLite statement stays open between calls.
#include "platform/db/Params.h"
#include "platform/db/TableDef.h"
#include "platform/db/Variant.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace ks::db {

struct RecordsetImpl;

// An opaque row mark, valid for a recordset and all its clones.
struct Bookmark {
    quint64 family = 0;
    qint64 key = -1;
    bool isValid() const { return family != 0; }
    bool operator==(const Bookmark&) const = default;
};

enum EditMode : int { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

class Recordset {
public:
    Recordset() = default;
    explicit Recordset(std::shared_ptr<RecordsetImpl> impl) : d_(std::move(impl)) {}

    int Type() const;
    bool IsOpen() const;
    void Close(); // harmless when already closed

    // Position
    bool Bof() const;
    bool Eof() const;
    bool NoMatch() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(qint64 rows);
    void Move(qint64 rows, const Bookmark& from);
    qint64 RecordCount() const;
    qint64 AbsolutePosition() const;
    void SetAbsolutePosition(qint64 pos);
    double PercentPosition() const;
    Bookmark GetBookmark() const;        // 3021 without a current row
    void SetBookmark(const Bookmark& b); // 3159 when it designates no live row
    Bookmark LastModified() const;

    // Table type
    QString Index() const;
    void SetIndex(const QString& name); // 3015 when the table has no such index
    // OP is one of "=", ">=", ">", "<=", "<".
    void Seek(const QString& op, const std::vector<Variant>& values);
    void Seek(const QString& op, const Variant& v1) { Seek(op, std::vector<Variant>{v1}); }
    void Seek(const QString& op, const Variant& v1, const Variant& v2) { Seek(op, std::vector<Variant>{v1, v2}); }

    // Dynaset and snapshot
    void FindFirst(const QString& criteria, const Params& params = {});
    void FindLast(const QString& criteria, const Params& params = {});
    void FindNext(const QString& criteria, const Params& params = {});
    void FindPrevious(const QString& criteria, const Params& params = {});
    // The value form: PRED sees the candidate row; the search runs as FindFirst/FindNext.
    using RowPredicate = std::function<bool(const Recordset&)>;
    void FindFirst(const RowPredicate& pred);
    void FindNext(const RowPredicate& pred);
    void Requery(const Params& params = {});
    Recordset Clone() const;
    // The order ("field [ASC|DESC], ...") and the criteria (as for Find) of the recordsets opened
    // from this one; this recordset keeps its own rows and order.
    QString Sort() const;
    void SetSort(const QString& sort);
    QString Filter() const;
    void SetFilter(const QString& criteria);
    // A new recordset over the same source with Filter and Sort applied, the query run afresh;
    // rows that sort alike keep this recordset's order. TYPE 0: this recordset's type.
    Recordset OpenRecordset(int type = 0) const;

    // Changes
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    int EditMode() const;
    bool LockEdits() const;
    void SetLockEdits(bool pessimistic);
    bool Updatable() const;

    // Fields
    int FieldCount() const;
    Field Fields(int ordinal) const;
    Field Fields(const QString& name) const;
    Field operator[](int i) const { return Fields(i); }
    Field operator[](const QString& n) const { return Fields(n); }
    Variant Value(const QString& name) const;
    Variant Value(int ordinal) const;
    void SetValue(const QString& name, const Variant& v);
    void SetValue(int ordinal, const Variant& v);

    const std::shared_ptr<RecordsetImpl>& impl() const { return d_; }

private:
    RecordsetImpl& d() const;
    std::shared_ptr<RecordsetImpl> d_;
};

} // namespace ks::db
