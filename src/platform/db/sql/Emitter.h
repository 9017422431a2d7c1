#pragma once
// Name resolution, typing and SQLite text of a parsed statement.
//
// Every identifier is emitted double-quoted after it was resolved against the catalog; every
// outside value is a numbered parameter; text comparisons and sorts of expressions carry the
// engine's text collation, since SQLite drops a column's collation as soon as an expression
// wraps it. The emitter's work is split by subject: expressions (EmitterExpressions.cpp), names
// and FROM (EmitterNames.cpp), SELECT (EmitterSelect.cpp), the other statements (EmitterWrites.cpp).
#include "platform/db/sql/Ast.h"
#include "platform/db/sql/Translator.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <utility>

namespace ks::db::sql {

Translation EmitStatement(const Statement& statement, const Catalog& catalog);

QString EmitCriteria(const Expr& criteria, const std::vector<OutputColumn>& columns, std::vector<QString>* parameterNames);

struct QueryFunction;

namespace emitter {

inline const QString kCollate = QStringLiteral(" COLLATE JETTEXT");

enum class VType { Unknown, Null, Bool, Integer, Real, Single, Text, Date, Binary };

VType typeOfField(int type);
bool isNumeric(VType t);
// The type and size a result column reports for an expression.
void describeType(VType t, int* type, int* size);
[[noreturn]] void syntax(int number, const QString& what);
QString lower(const QString& s);
bool same(const QString& a, const QString& b);
// The joins of a FROM item, inner ones first.
void collectOns(const FromItem& item, std::vector<const FromItem*>& out);

// A typed piece of SQLite text.
struct Frag {
    QString sql;
    VType type = VType::Unknown;
    bool column = false;   // a direct column reference
    bool collated = false; // carries the text collation by itself (a Text/Memo base column)
    int source = -1;       // direct column: index of its source in the scope that owns it
    const void* scope = nullptr;
    QString field; // direct column: stored field name
    const FieldInfo* info = nullptr;
    bool aggregate = false;
    bool boolLiteral = false;
    bool boolValue = false;
    quint64 sourcesUsed = 0; // sources of the current scope the expression reads
};

struct Source {
    QString written; // alias, else the table name as first written
    QString alias;
    const TableInfo* table = nullptr;
    std::vector<FieldInfo> fields; // a subquery's columns
    QString ref;                   // the SQL qualifier of its columns
    QString fromSql;               // "TABLE" [AS "alias"] or (subquery) AS "alias"
    int key = -1;                  // its key index in an updatable select
    const std::vector<FieldInfo>& fieldList() const { return table ? table->fields : fields; }
};

struct OutputRef {
    QString name;
    Frag frag;
};

struct Scope {
    std::vector<Source> sources;
    Scope* parent = nullptr;
    const std::vector<OutputRef>* outputs = nullptr; // ORDER BY may name output columns
    const std::vector<OutputColumn>* criteriaColumns = nullptr;
};

struct SelectResult {
    QString sql;
    std::vector<OutputColumn> columns;
    std::vector<Frag> frags;
    std::vector<KeyColumn> keys;
    std::vector<JoinLink> links;
    QString fetchSql;
    bool updatable = false;
    bool singleTable = false;
};

using ColumnWrap = std::function<QString(int index, const QString& sql)>;

class Emitter {
public:
    Emitter(const Catalog& catalog, int errorNumber) : catalog_(catalog), error_(errorNumber) {}

    std::vector<QString> params;

    Translation statement(const Statement& st);
    QString criteria(const Expr& e, const std::vector<OutputColumn>& columns);

    struct SelectParts; // one SELECT while its text is put together (EmitterSelect.cpp)

private:
    const Catalog& catalog_;
    int error_;
    int exprCounter_ = 0;

    QString param(const QString& name);
    const TableInfo& table(const QString& name) const;

    // --- expressions (EmitterExpressions.cpp) ---
    Frag translate(const Expr& e, Scope& scope);
    QString rowValue(const Expr& e, Scope& scope, const char* place);
    Frag unary(const Expr& e, Scope& scope);
    Frag binary(const Expr& e, Scope& scope);
    Frag membership(const Expr& e, Scope& scope);
    Frag subquery(const Expr& e, Scope& scope);
    Frag call(const Expr& e, Scope& scope);
    Frag aggregate(const Expr& e, const QueryFunction& fn, Scope& scope);
    QString applyForm(const QueryFunction& fn, const std::vector<Frag>& args);
    Frag comparison(const QString& op, Frag a, Frag b);
    QString textOperand(const Frag& f);
    QString collatedTerm(const Frag& f) { return f.type == VType::Text && !f.collated ? f.sql + kCollate : f.sql; }

    // --- names and FROM (EmitterNames.cpp) ---
    Frag name(const Expr& e, Scope& scope);
    Frag criteriaName(const Expr& e, const Scope& scope);
    Frag column(const Source& src, int index, const FieldInfo& f, const Scope& owner, Scope& current);
    QString fromClause(const std::vector<FromPtr>& items, Scope& scope, QString* extraWhere);
    QString joinChain(const std::vector<FromPtr>& items, const std::vector<std::vector<int>>& mentioned, Scope& scope,
                      const QHash<QString, int>& byKey, QString* extraWhere);
    void addSources(const FromItem& item, Scope& scope, QHash<QString, int>& byKey, bool merge, std::vector<int>* mentioned);
    Source subquerySource(const FromItem& item, const Scope& scope);
    QString joinSql(const FromItem& item, Scope& scope, const QHash<QString, int>& byKey);
    int sourceOf(const FromItem& tableItem, const QHash<QString, int>& byKey) const;
    void collectLinks(const Expr& on, Scope& scope, std::vector<JoinLink>& links);

    // --- SELECT (EmitterSelect.cpp) ---
    SelectResult select(const SelectStmt& s, Scope* parent, bool topLevel, const ColumnWrap& wrap = {},
                        const QStringList& extraColumns = {}, bool partOnly = false);
    SelectResult unionSelect(const SelectStmt& s, Scope* parent, const ColumnWrap& wrap, const QStringList& extraColumns);
    void selectColumns(const SelectStmt& s, SelectParts& p);
    void selectClauses(const SelectStmt& s, SelectParts& p, bool partOnly);
    void distinctRows(const SelectStmt& s, SelectParts& p);
    void keyset(const SelectStmt& s, SelectParts& p, bool topLevel);
    QString selectText(const SelectStmt& s, SelectParts& p, const ColumnWrap& wrap, const QStringList& extraColumns,
                       bool partOnly);
    QString topWithTies(const SelectStmt& s, SelectParts& p, const ColumnWrap& wrap, const QStringList& extraColumns);
    QString fetchText(SelectParts& p);

    // --- the other statements (EmitterWrites.cpp) ---
    Translation insert(const InsertStmt& ins);
    Translation update(const UpdateStmt& up);
    Translation del(const DeleteStmt& d);
    Translation makeTable(const SelectStmt& s);
    std::vector<FieldInfo> makeTableFields(const SelectResult& shape) const;
    SelectResult probe(const SelectStmt& s);
    std::vector<const FieldInfo*> insertTargets(const InsertStmt& ins, const TableInfo& tbl);
    DdlCommand ddl(const DdlCommand& command);
    QString coerce(const QString& sql, const TableInfo& t, const FieldInfo& f) const;
};

} // namespace emitter
} // namespace ks::db::sql
