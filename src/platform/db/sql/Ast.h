#pragma once
// The parse tree of one statement of the program's SQL dialect.
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "platform/db/sql/Translator.h"

namespace ks::db::sql {

struct SelectStmt;

enum class ExprKind {
    Null,
    Integer,
    Real,
    Text,
    Date,
    Bool,
    Param,    // ?
    Name,     // [qualifier.]name: a field, an alias, or else a parameter
    Star,     // * or q.* (inside Count(*) or a select list)
    Unary,    // text = "-", "+", "NOT"
    Binary,   // text = operator, upper case: + - * / \ MOD ^ & = <> < > <= >= AND OR XOR EQV IMP
    Between,  // args: value, low, high; negated
    InList,   // args: value, items...; negated
    InSelect, // args: value; select; negated
    Exists,   // select
    IsNull,   // args: value; negated = IS NOT NULL
    Like,     // args: value, pattern; negated
    Call,     // text = function name as written; args
    Subquery, // select (a scalar subquery)
};

struct Expr {
    ExprKind kind = ExprKind::Null;
    QString text;      // literal text, name, operator or function name
    QString qualifier; // Name / Star: the table or alias before the dot
    bool negated = false;
    bool bracketed = false; // Name: written in [ ] (never a Yes/No/On/Off word)
    std::vector<std::unique_ptr<Expr>> args;
    std::shared_ptr<SelectStmt> select;
    int pos = 0;
};
using ExprPtr = std::unique_ptr<Expr>;

enum class JoinType { Inner, Left, Right };

struct FromItem {
    enum class Kind { Table, Subquery, Join };
    Kind kind = Kind::Table;
    QString table; // Table: the name as written
    QString alias; // Table/Subquery: the alias as written, or empty
    std::shared_ptr<SelectStmt> select;
    JoinType joinType = JoinType::Inner;
    std::unique_ptr<FromItem> left, right;
    ExprPtr on;
    int pos = 0;
};
using FromPtr = std::unique_ptr<FromItem>;

struct SelectItem {
    ExprPtr expr; // a Star expression for * and q.*
    QString alias;
};

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
};

struct SelectStmt {
    enum class Distinct { None, Distinct, DistinctRow };
    Distinct distinct = Distinct::None;
    std::optional<qint64> top;
    std::vector<SelectItem> items;
    bool into = false;
    QString intoTable, intoDatabase, intoConnect;
    std::vector<FromPtr> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    std::vector<OrderItem> orderBy;
    std::shared_ptr<SelectStmt> unionNext; // UNION [ALL] continuation
    bool unionAll = false;
};

struct InsertStmt {
    QString table;
    std::vector<QString> columns; // empty: no column list
    std::vector<ExprPtr> values;  // VALUES (...)
    std::shared_ptr<SelectStmt> select;
};

struct Assignment {
    ExprPtr target; // a Name
    ExprPtr value;
};

struct UpdateStmt {
    FromPtr from;
    std::vector<Assignment> sets;
    ExprPtr where;
};

struct DeleteStmt {
    QString targetQualifier; // DELETE T.* FROM ...
    FromPtr from;
    ExprPtr where;
};

struct Statement {
    StatementKind kind = StatementKind::Select;
    std::shared_ptr<SelectStmt> select;
    std::unique_ptr<InsertStmt> insert;
    std::unique_ptr<UpdateStmt> update;
    std::unique_ptr<DeleteStmt> del;
    std::optional<DdlCommand> ddl;
};

// Parses one statement (an optional final ';' allowed). Throws EngineError 3075 / 3142.
Statement ParseStatement(const QString& text);
// Parses a criteria expression. Throws EngineError 3077.
ExprPtr ParseCriteria(const QString& text);

} // namespace ks::db::sql
