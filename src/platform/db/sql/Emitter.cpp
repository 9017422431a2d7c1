// Name resolution, typing and SQLite text of a parsed statement.
//
// Every identifier is emitted double-quoted after it was resolved against the catalog; every
// outside value is a numbered parameter; text comparisons and sorts of expressions carry the
// engine's text collation, since SQLite drops a column's collation as soon as an expression
// wraps it.
#include "platform/db/sql/Emitter.h"

#include "platform/db/EngineError.h"
#include "platform/db/Types.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace ks::db::sql {

namespace {

constexpr int errAmbiguousField = 3079;
constexpr int errDistinctOrderBy = 3093;
constexpr int errValueCount = 3346;
constexpr int errNotUpdatableQuery = 3073;

const QString kCollate = QStringLiteral(" COLLATE JETTEXT");

enum class VType { Unknown, Null, Bool, Integer, Real, Single, Text, Date, Binary };

VType typeOfField(int type)
{
    switch (type) {
    case dbBoolean: return VType::Bool;
    case dbByte:
    case dbInteger:
    case dbLong: return VType::Integer;
    case dbCurrency:
    case dbDouble: return VType::Real;
    case dbSingle: return VType::Single;
    case dbDate: return VType::Date;
    case dbText:
    case dbMemo: return VType::Text;
    case dbLongBinary:
    case dbGUID: return VType::Binary;
    default: return VType::Unknown;
    }
}

bool isNumeric(VType t)
{
    return t == VType::Integer || t == VType::Real || t == VType::Single || t == VType::Bool;
}

// The type and size a result column reports for an expression.
void describeType(VType t, int* type, int* size)
{
    switch (t) {
    case VType::Bool: *type = dbBoolean; *size = 1; return;
    case VType::Integer: *type = dbLong; *size = 4; return;
    case VType::Real: *type = dbDouble; *size = 8; return;
    case VType::Single: *type = dbSingle; *size = 4; return;
    case VType::Date: *type = dbDate; *size = 8; return;
    case VType::Binary: *type = dbLongBinary; *size = 0; return;
    default: *type = dbText; *size = 255; return;
    }
}

[[noreturn]] void syntax(int number, const QString& what)
{
    throw EngineError(number, QStringLiteral("Syntax error in query expression: %1.").arg(what));
}

QString lower(const QString& s)
{
    return s.toCaseFolded();
}

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0 || a.toCaseFolded() == b.toCaseFolded();
}

// A typed piece of SQLite text.
struct Frag {
    QString sql;
    VType type = VType::Unknown;
    bool column = false;       // a direct column reference
    bool collated = false;     // carries the text collation by itself (a Text/Memo base column)
    int source = -1;           // direct column: index of its source in the scope that owns it
    const void* scope = nullptr;
    QString field;             // direct column: stored field name
    const FieldInfo* info = nullptr;
    bool aggregate = false;
    bool boolLiteral = false;
    bool boolValue = false;
    quint64 sourcesUsed = 0;   // sources of the current scope the expression reads
};

struct Source {
    QString written;          // alias, else the table name as first written
    QString alias;
    const TableInfo* table = nullptr;
    std::vector<FieldInfo> fields; // a subquery's columns
    QString ref;              // the SQL qualifier of its columns
    QString fromSql;          // "TABLE" [AS "alias"] or (subquery) AS "alias"
    int key = -1;             // its key index in an updatable select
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

private:
    const Catalog& catalog_;
    int error_;
    int exprCounter_ = 0;

    QString param(const QString& name)
    {
        params.push_back(name);
        return QStringLiteral("?%1").arg(params.size());
    }

    const TableInfo& table(const QString& name) const
    {
        const TableInfo* t = catalog_.findTable(name);
        if (!t)
            throw EngineError(errObjectNotFound, QStringLiteral("Could not find the table '%1'.").arg(name));
        return *t;
    }

    // --- expressions ---
    Frag translate(const Expr& e, Scope& scope);
    Frag name(const Expr& e, Scope& scope);
    Frag column(const Source& src, int index, const FieldInfo& f, const Scope& owner, Scope& current);
    Frag call(const Expr& e, Scope& scope);
    Frag comparison(const QString& op, Frag a, Frag b);
    QString textOperand(const Frag& f);
    QString collatedTerm(const Frag& f) { return f.type == VType::Text && !f.collated ? f.sql + kCollate : f.sql; }

    // --- select ---
    SelectResult select(const SelectStmt& s, Scope* parent, bool topLevel, const ColumnWrap& wrap = {}, const QStringList& extraColumns = {}, bool partOnly = false);
    QString fromClause(const std::vector<FromPtr>& items, Scope& scope, QString* extraWhere, std::vector<std::pair<const Expr*, int>>* ons);
    void addSources(const FromItem& item, Scope& scope, QHash<QString, int>& byKey, bool merge, std::vector<int>* mentioned);
    QString joinSql(const FromItem& item, Scope& scope, const QHash<QString, int>& byKey);
    int sourceOf(const FromItem& tableItem, const QHash<QString, int>& byKey) const;
    void collectLinks(const Expr& on, Scope& scope, std::vector<JoinLink>& links);

    // --- other statements ---
    Translation insert(const InsertStmt& ins);
    Translation update(const UpdateStmt& up);
    Translation del(const DeleteStmt& d);
    Translation makeTable(const SelectStmt& s);
    QString coerce(const QString& sql, const TableInfo& t, const FieldInfo& f) const;
};

QString Emitter::coerce(const QString& sql, const TableInfo& t, const FieldInfo& f) const
{
    return QStringLiteral("jet_coerce(%1, %2, %3, %4)").arg(sql).arg(f.type).arg(f.size).arg(QuoteText(t.name + QLatin1Char('.') + f.name));
}

// --- expressions ------------------------------------------------------------------------------

QString realText(double d)
{
    QString s = QString::number(d, 'g', QLocale::FloatingPointShortest);
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')) && !s.contains(QLatin1String("inf")) && !s.contains(QLatin1String("nan")))
        s += QLatin1String(".0");
    return s;
}

Frag Emitter::translate(const Expr& e, Scope& scope)
{
    Frag f;
    switch (e.kind) {
    case ExprKind::Null:
        f.sql = QStringLiteral("NULL");
        f.type = VType::Null;
        return f;
    case ExprKind::Integer:
        f.sql = QString::number(e.text.toLongLong());
        f.type = VType::Integer;
        return f;
    case ExprKind::Real:
        f.sql = realText(e.text.toDouble());
        f.type = VType::Real;
        return f;
    case ExprKind::Text:
        f.sql = QuoteText(e.text);
        f.type = VType::Text;
        return f;
    case ExprKind::Date: {
        const QString canon = CanonicalDateText(e.text);
        if (canon.isEmpty())
            syntax(error_, QStringLiteral("invalid date #%1#").arg(e.text));
        f.sql = QuoteText(canon);
        f.type = VType::Date;
        return f;
    }
    case ExprKind::Bool:
        f.boolLiteral = true;
        f.boolValue = e.text == QLatin1String("1");
        f.sql = f.boolValue ? QStringLiteral("-1") : QStringLiteral("0");
        f.type = VType::Bool;
        return f;
    case ExprKind::Param:
        f.sql = param(QString());
        return f;
    case ExprKind::Name:
        return name(e, scope);
    case ExprKind::Star:
        syntax(error_, QStringLiteral("'*' where a value is expected"));
    case ExprKind::Unary: {
        Frag a = translate(*e.args[0], scope);
        f = a;
        f.column = f.collated = false;
        f.info = nullptr;
        f.boolLiteral = false;
        if (e.text == QLatin1String("NOT")) {
            f.sql = QStringLiteral("(NOT %1)").arg(a.sql);
            f.type = VType::Bool;
        } else if (e.text == QLatin1String("-")) {
            f.sql = QStringLiteral("(- %1)").arg(a.sql);
            if (!isNumeric(a.type))
                f.type = a.type == VType::Text || a.type == VType::Unknown ? VType::Real : a.type;
            if (f.type == VType::Bool)
                f.type = VType::Integer;
        }
        return f;
    }
    case ExprKind::Binary: {
        Frag a = translate(*e.args[0], scope);
        Frag b = translate(*e.args[1], scope);
        const QString& op = e.text;
        f.aggregate = a.aggregate || b.aggregate;
        f.sourcesUsed = a.sourcesUsed | b.sourcesUsed;
        if (op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<") || op == QLatin1String(">") ||
            op == QLatin1String("<=") || op == QLatin1String(">=")) {
            Frag c = comparison(op, a, b);
            c.aggregate = f.aggregate;
            c.sourcesUsed = f.sourcesUsed;
            return c;
        }
        if (op == QLatin1String("AND") || op == QLatin1String("OR")) {
            f.sql = QStringLiteral("(%1 %2 %3)").arg(a.sql, op, b.sql);
            f.type = VType::Bool;
        } else if (op == QLatin1String("XOR")) {
            f.sql = QStringLiteral("((%1 <> 0) <> (%2 <> 0))").arg(a.sql, b.sql);
            f.type = VType::Bool;
        } else if (op == QLatin1String("EQV")) {
            f.sql = QStringLiteral("((%1 <> 0) = (%2 <> 0))").arg(a.sql, b.sql);
            f.type = VType::Bool;
        } else if (op == QLatin1String("IMP")) {
            f.sql = QStringLiteral("((NOT %1) OR %2)").arg(a.sql, b.sql);
            f.type = VType::Bool;
        } else if (op == QLatin1String("&")) {
            f.sql = QStringLiteral("jet_concat(%1, %2)").arg(textOperand(a), textOperand(b));
            f.type = VType::Text;
        } else if (op == QLatin1String("+")) {
            if (a.type == VType::Text || b.type == VType::Text) {
                f.sql = QStringLiteral("(%1 || %2)").arg(a.sql, b.sql);
                f.type = VType::Text;
            } else {
                f.sql = QStringLiteral("(%1 + %2)").arg(a.sql, b.sql);
                f.type = (a.type == VType::Integer || a.type == VType::Bool) && (b.type == VType::Integer || b.type == VType::Bool) ? VType::Integer : VType::Real;
                if (a.type == VType::Unknown && b.type == VType::Unknown)
                    f.type = VType::Unknown;
            }
        } else if (op == QLatin1String("-") || op == QLatin1String("*")) {
            f.sql = QStringLiteral("(%1 %2 %3)").arg(a.sql, op, b.sql);
            f.type = (a.type == VType::Integer || a.type == VType::Bool) && (b.type == VType::Integer || b.type == VType::Bool) ? VType::Integer : VType::Real;
        } else if (op == QLatin1String("/")) {
            // Real division, as the engine divides: 1112 / 100 is 11.12.
            f.sql = QStringLiteral("(CAST(%1 AS REAL) / %2)").arg(a.sql, b.sql);
            f.type = VType::Real;
        } else if (op == QLatin1String("\\")) {
            f.sql = QStringLiteral("jet_idiv(%1, %2)").arg(a.sql, b.sql);
            f.type = VType::Integer;
        } else if (op == QLatin1String("MOD")) {
            f.sql = QStringLiteral("jet_mod(%1, %2)").arg(a.sql, b.sql);
            f.type = VType::Integer;
        } else if (op == QLatin1String("^")) {
            f.sql = QStringLiteral("pow(%1, %2)").arg(a.sql, b.sql);
            f.type = VType::Real;
        } else {
            syntax(error_, QStringLiteral("operator %1").arg(op));
        }
        return f;
    }
    case ExprKind::Between: {
        Frag v = translate(*e.args[0], scope);
        Frag lo = translate(*e.args[1], scope);
        Frag hi = translate(*e.args[2], scope);
        const bool text = v.type == VType::Text || lo.type == VType::Text || hi.type == VType::Text;
        f.sql = QStringLiteral("(%1%2 %3BETWEEN %4 AND %5)")
                    .arg(v.sql, text && !v.collated ? kCollate : QString(), e.negated ? QStringLiteral("NOT ") : QString(), lo.sql, hi.sql);
        f.type = VType::Bool;
        f.aggregate = v.aggregate || lo.aggregate || hi.aggregate;
        f.sourcesUsed = v.sourcesUsed | lo.sourcesUsed | hi.sourcesUsed;
        return f;
    }
    case ExprKind::InList: {
        Frag v = translate(*e.args[0], scope);
        QStringList items;
        bool text = v.type == VType::Text;
        for (size_t i = 1; i < e.args.size(); ++i) {
            Frag it = translate(*e.args[i], scope);
            text = text || it.type == VType::Text;
            items << it.sql;
            f.sourcesUsed |= it.sourcesUsed;
        }
        f.sql = QStringLiteral("(%1%2 %3IN (%4))")
                    .arg(v.sql, text && !v.collated ? kCollate : QString(), e.negated ? QStringLiteral("NOT ") : QString(), items.join(QStringLiteral(", ")));
        f.type = VType::Bool;
        f.aggregate = v.aggregate;
        f.sourcesUsed |= v.sourcesUsed;
        return f;
    }
    case ExprKind::InSelect: {
        if (scope.criteriaColumns)
            syntax(error_, QStringLiteral("a subquery in criteria"));
        Frag v = translate(*e.args[0], scope);
        SelectResult sub = select(*e.select, &scope, false);
        if (sub.columns.size() != 1)
            syntax(error_, QStringLiteral("a subquery under IN must give one column"));
        const bool text = v.type == VType::Text || sub.frags[0].type == VType::Text;
        f.sql = QStringLiteral("(%1%2 %3IN (%4))").arg(v.sql, text && !v.collated ? kCollate : QString(), e.negated ? QStringLiteral("NOT ") : QString(), sub.sql);
        f.type = VType::Bool;
        f.aggregate = v.aggregate;
        f.sourcesUsed = v.sourcesUsed;
        return f;
    }
    case ExprKind::Exists: {
        if (scope.criteriaColumns)
            syntax(error_, QStringLiteral("a subquery in criteria"));
        SelectResult sub = select(*e.select, &scope, false);
        f.sql = QStringLiteral("(EXISTS (%1))").arg(sub.sql);
        f.type = VType::Bool;
        return f;
    }
    case ExprKind::Subquery: {
        if (scope.criteriaColumns)
            syntax(error_, QStringLiteral("a subquery in criteria"));
        SelectResult sub = select(*e.select, &scope, false);
        if (sub.columns.size() != 1)
            syntax(error_, QStringLiteral("a subquery used as a value must give one column"));
        f.sql = QStringLiteral("(%1)").arg(sub.sql);
        f.type = sub.frags[0].type;
        return f;
    }
    case ExprKind::IsNull: {
        Frag v = translate(*e.args[0], scope);
        f.sql = QStringLiteral("(%1 IS %2NULL)").arg(v.sql, e.negated ? QStringLiteral("NOT ") : QString());
        f.type = VType::Bool;
        f.aggregate = v.aggregate;
        f.sourcesUsed = v.sourcesUsed;
        return f;
    }
    case ExprKind::Like: {
        Frag v = translate(*e.args[0], scope);
        Frag p = translate(*e.args[1], scope);
        f.sql = QStringLiteral("jet_like(%1, %2)").arg(v.sql, p.sql);
        if (e.negated)
            f.sql = QStringLiteral("(NOT %1)").arg(f.sql);
        f.type = VType::Bool;
        f.aggregate = v.aggregate || p.aggregate;
        f.sourcesUsed = v.sourcesUsed | p.sourcesUsed;
        return f;
    }
    case ExprKind::Call:
        return call(e, scope);
    }
    syntax(error_, QStringLiteral("an unknown expression"));
}

// An operand of &, as the text the engine would make of it.
QString Emitter::textOperand(const Frag& f)
{
    if (f.type == VType::Single)
        return QStringLiteral("jet_cstr(%1, %2)").arg(f.sql).arg(int(dbSingle));
    return f.sql;
}

Frag Emitter::comparison(const QString& op, Frag a, Frag b)
{
    Frag f;
    f.type = VType::Bool;
    // True is stored as -1 and EXISTS gives 1: compare truth, not the number.
    if ((op == QLatin1String("=") || op == QLatin1String("<>")) && (a.boolLiteral || b.boolLiteral) && !(a.boolLiteral && b.boolLiteral)) {
        const Frag& lit = a.boolLiteral ? a : b;
        const Frag& other = a.boolLiteral ? b : a;
        const bool wantTrue = (op == QLatin1String("=")) == lit.boolValue;
        f.sql = QStringLiteral("(%1 %2 0)").arg(other.sql, wantTrue ? QStringLiteral("<>") : QStringLiteral("="));
        return f;
    }
    const bool text = a.type == VType::Text || b.type == VType::Text;
    const bool needCollate = text && !a.collated && !b.collated;
    f.sql = QStringLiteral("(%1%2 %3 %4)").arg(a.sql, needCollate ? kCollate : QString(), op, b.sql);
    return f;
}

Frag Emitter::column(const Source& src, int index, const FieldInfo& fi, const Scope& owner, Scope& current)
{
    Frag f;
    f.sql = src.ref + QLatin1Char('.') + QuoteIdentifier(fi.name);
    f.type = typeOfField(fi.type);
    f.column = true;
    f.collated = src.table && f.type == VType::Text && !current.criteriaColumns;
    f.source = index;
    f.scope = &owner;
    f.field = fi.name;
    f.info = src.table ? &fi : nullptr; // only catalog fields outlive the scope
    if (&owner == &current && index < 64)
        f.sourcesUsed = quint64(1) << index;
    return f;
}

Frag Emitter::name(const Expr& e, Scope& scope)
{
    if (scope.criteriaColumns) {
        // Criteria: the recordset's fields, by their names as the recordset names them.
        const auto& cols = *scope.criteriaColumns;
        auto make = [&](size_t i) {
            Frag f;
            f.sql = QStringLiteral("\"c%1\"").arg(i);
            f.type = typeOfField(cols[i].type);
            f.column = true;
            return f;
        };
        const QString full = e.qualifier.isEmpty() ? e.text : e.qualifier + QLatin1Char('.') + e.text;
        const int hit = FindOutputColumn(cols, full);
        if (hit >= 0)
            return make(size_t(hit));
        if (e.qualifier.isEmpty() && !e.bracketed) {
            for (const char* w : {"YES", "ON"})
                if (same(e.text, QLatin1String(w))) {
                    Frag f;
                    f.sql = QStringLiteral("-1");
                    f.type = VType::Bool;
                    f.boolLiteral = f.boolValue = true;
                    return f;
                }
            for (const char* w : {"NO", "OFF"})
                if (same(e.text, QLatin1String(w))) {
                    Frag f;
                    f.sql = QStringLiteral("0");
                    f.type = VType::Bool;
                    f.boolLiteral = true;
                    return f;
                }
        }
        throw EngineError(errCriteriaFieldUnknown, QStringLiteral("The field '%1' in the criteria is not a field of the recordset.").arg(full));
    }

    for (Scope* s = &scope; s; s = s->parent) {
        if (!e.qualifier.isEmpty()) {
            int found = -1;
            for (size_t i = 0; i < s->sources.size() && found < 0; ++i)
                if (same(s->sources[i].written, e.qualifier) || (!s->sources[i].alias.isEmpty() && same(s->sources[i].alias, e.qualifier)))
                    found = int(i);
            if (found >= 0) {
                const Source& src = s->sources[size_t(found)];
                const auto& fields = src.fieldList();
                for (const FieldInfo& fi : fields)
                    if (same(fi.name, e.text))
                        return column(src, found, fi, *s, scope);
                break; // the source has no such field: a parameter, as the engine reads it
            }
        } else {
            int found = -1;
            const FieldInfo* hit = nullptr;
            int count = 0;
            for (size_t i = 0; i < s->sources.size(); ++i)
                for (const FieldInfo& fi : s->sources[i].fieldList())
                    if (same(fi.name, e.text)) {
                        found = int(i);
                        hit = &fi;
                        ++count;
                        break;
                    }
            if (count > 1)
                throw EngineError(errAmbiguousField, QStringLiteral("The specified field '%1' could refer to more than one table listed in the FROM clause.").arg(e.text));
            if (count == 1)
                return column(s->sources[size_t(found)], found, *hit, *s, scope);
        }
    }
    if (!e.qualifier.isEmpty()) {
        // A table named by its own name although the FROM gave it an alias, when no source
        // anywhere goes by that name (an alias hides its table from correlated subqueries).
        for (Scope* s = &scope; s; s = s->parent) {
            int found = -1, hits = 0;
            for (size_t i = 0; i < s->sources.size(); ++i)
                if (s->sources[i].table && same(s->sources[i].table->name, e.qualifier)) {
                    found = int(i);
                    ++hits;
                }
            if (hits == 1) {
                const Source& src = s->sources[size_t(found)];
                for (const FieldInfo& fi : src.fieldList())
                    if (same(fi.name, e.text))
                        return column(src, found, fi, *s, scope);
                break;
            }
        }
    }
    if (e.qualifier.isEmpty() && scope.outputs) {
        for (const OutputRef& o : *scope.outputs)
            if (same(o.name, e.text))
                return o.frag; // the expression itself: a select list cannot name its own aliases
    }
    if (e.qualifier.isEmpty() && !e.bracketed) {
        for (const char* w : {"YES", "ON"})
            if (same(e.text, QLatin1String(w))) {
                Frag f;
                f.sql = QStringLiteral("-1");
                f.type = VType::Bool;
                f.boolLiteral = f.boolValue = true;
                return f;
            }
        for (const char* w : {"NO", "OFF"})
            if (same(e.text, QLatin1String(w))) {
                Frag f;
                f.sql = QStringLiteral("0");
                f.type = VType::Bool;
                f.boolLiteral = true;
                return f;
            }
    }
    // A name that is nothing of the query is a parameter, bound by name.
    Frag f;
    f.sql = param(e.qualifier.isEmpty() ? e.text : e.qualifier + QLatin1Char('.') + e.text);
    return f;
}

Frag Emitter::call(const Expr& e, Scope& scope)
{
    QString fn = e.text.toUpper();
    if (fn.endsWith(QLatin1Char('$')))
        fn.chop(1);
    const size_t n = e.args.size();
    auto arity = [&](size_t lo, size_t hi) {
        if (n < lo || n > hi)
            syntax(error_, QStringLiteral("wrong number of arguments to %1").arg(e.text));
    };

    // Aggregates.
    static const QSet<QString> aggregates = {QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("MIN"), QStringLiteral("MAX"),
                                             QStringLiteral("AVG"), QStringLiteral("FIRST"), QStringLiteral("LAST")};
    if (aggregates.contains(fn)) {
        arity(1, 1);
        Frag f;
        f.aggregate = true;
        if (e.args[0]->kind == ExprKind::Star) {
            if (fn != QLatin1String("COUNT"))
                syntax(error_, QStringLiteral("%1(*)").arg(e.text));
            f.sql = QStringLiteral("count(*)");
            f.type = VType::Integer;
            return f;
        }
        Frag a = translate(*e.args[0], scope);
        if (a.aggregate)
            syntax(error_, QStringLiteral("an aggregate inside an aggregate"));
        f.sourcesUsed = a.sourcesUsed;
        if (fn == QLatin1String("COUNT")) {
            f.sql = QStringLiteral("count(%1)").arg(a.sql);
            f.type = VType::Integer;
        } else if (fn == QLatin1String("SUM")) {
            f.sql = QStringLiteral("sum(%1)").arg(a.sql);
            f.type = a.type == VType::Integer || a.type == VType::Bool ? VType::Integer : VType::Real;
        } else if (fn == QLatin1String("AVG")) {
            f.sql = QStringLiteral("avg(%1)").arg(a.sql);
            f.type = VType::Real;
        } else if (fn == QLatin1String("MIN") || fn == QLatin1String("MAX")) {
            f.sql = QStringLiteral("%1(%2)").arg(fn.toLower(), collatedTerm(a));
            f.type = a.type;
            f.collated = a.collated;
        } else {
            f.sql = QStringLiteral("jet_%1(%2)").arg(fn.toLower(), a.sql);
            f.type = a.type;
        }
        return f;
    }

    std::vector<Frag> a;
    a.reserve(n);
    Frag f;
    for (const auto& arg : e.args) {
        if (arg->kind == ExprKind::Star)
            syntax(error_, QStringLiteral("'*' in %1").arg(e.text));
        a.push_back(translate(*arg, scope));
        f.aggregate = f.aggregate || a.back().aggregate;
        f.sourcesUsed |= a.back().sourcesUsed;
    }
    auto args = [&]() {
        QStringList l;
        for (const Frag& x : a)
            l << x.sql;
        return l.join(QStringLiteral(", "));
    };

    if (fn == QLatin1String("VAL")) {
        arity(1, 1);
        f.sql = QStringLiteral("jet_val(%1)").arg(a[0].sql);
        f.type = VType::Real;
    } else if (fn == QLatin1String("TRIM") || fn == QLatin1String("LTRIM") || fn == QLatin1String("RTRIM")) {
        arity(1, 1);
        f.sql = QStringLiteral("%1(%2)").arg(fn.toLower(), textOperand(a[0]));
        f.type = VType::Text;
    } else if (fn == QLatin1String("LEFT")) {
        arity(2, 2);
        f.sql = QStringLiteral("substr(%1, 1, %2)").arg(textOperand(a[0]), a[1].sql);
        f.type = VType::Text;
    } else if (fn == QLatin1String("RIGHT")) {
        arity(2, 2);
        f.sql = QStringLiteral("jet_right(%1, %2)").arg(textOperand(a[0]), a[1].sql);
        f.type = VType::Text;
    } else if (fn == QLatin1String("MID")) {
        arity(2, 3);
        f.sql = n == 2 ? QStringLiteral("substr(%1, %2)").arg(textOperand(a[0]), a[1].sql)
                       : QStringLiteral("substr(%1, %2, %3)").arg(textOperand(a[0]), a[1].sql, a[2].sql);
        f.type = VType::Text;
    } else if (fn == QLatin1String("INSTR")) {
        arity(2, 4);
        f.sql = n == 2 ? QStringLiteral("jet_instr(1, %1)").arg(args()) : QStringLiteral("jet_instr(%1)").arg(args());
        f.type = VType::Integer;
    } else if (fn == QLatin1String("ISDATE") || fn == QLatin1String("ISNULL")) {
        arity(1, 1);
        f.sql = QStringLiteral("jet_%1(%2)").arg(fn.toLower(), a[0].sql);
        f.type = VType::Bool;
    } else if (fn == QLatin1String("YEAR") || fn == QLatin1String("MONTH") || fn == QLatin1String("DAY") || fn == QLatin1String("HOUR") ||
               fn == QLatin1String("MINUTE") || fn == QLatin1String("SECOND")) {
        arity(1, 1);
        // Dates are stored as 'YYYY-MM-DD HH:MM:SS'.
        static const QHash<QString, QPair<int, int>> parts = {
            {QStringLiteral("YEAR"), {1, 4}}, {QStringLiteral("MONTH"), {6, 2}}, {QStringLiteral("DAY"), {9, 2}},
            {QStringLiteral("HOUR"), {12, 2}}, {QStringLiteral("MINUTE"), {15, 2}}, {QStringLiteral("SECOND"), {18, 2}}};
        const auto p = parts.value(fn);
        f.sql = QStringLiteral("CAST(substr(%1, %2, %3) AS INTEGER)").arg(a[0].sql).arg(p.first).arg(p.second);
        f.type = VType::Integer;
    } else if (fn == QLatin1String("INT") || fn == QLatin1String("FIX")) {
        arity(1, 1);
        f.sql = QStringLiteral("jet_%1(%2)").arg(fn.toLower(), a[0].sql);
        f.type = a[0].type == VType::Integer || a[0].type == VType::Bool ? VType::Integer : VType::Real;
    } else if (fn == QLatin1String("ABS")) {
        arity(1, 1);
        f.sql = QStringLiteral("abs(%1)").arg(a[0].sql);
        f.type = a[0].type == VType::Bool ? VType::Integer : (isNumeric(a[0].type) ? a[0].type : VType::Real);
    } else if (fn == QLatin1String("IIF")) {
        arity(3, 3);
        f.sql = QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(a[0].sql, a[1].sql, a[2].sql);
        if (a[1].type == a[2].type || a[2].type == VType::Null)
            f.type = a[1].type;
        else if (a[1].type == VType::Null)
            f.type = a[2].type;
        else if (a[1].type == VType::Text || a[2].type == VType::Text)
            f.type = VType::Text;
        else if (isNumeric(a[1].type) && isNumeric(a[2].type))
            f.type = VType::Real;
    } else if (fn == QLatin1String("NZ")) {
        arity(1, 2);
        // In a query, Nz without a second value gives the empty text.
        f.sql = QStringLiteral("ifnull(%1, %2)").arg(a[0].sql, n == 2 ? a[1].sql : QStringLiteral("''"));
        f.type = n == 2 && a[0].type != a[1].type ? VType::Unknown : a[0].type;
        if (n == 1 && a[0].type != VType::Text)
            f.type = VType::Unknown;
    } else if (fn == QLatin1String("UCASE") || fn == QLatin1String("LCASE")) {
        arity(1, 1);
        f.sql = QStringLiteral("%1(%2)").arg(fn.toLower(), textOperand(a[0]));
        f.type = VType::Text;
    } else if (fn == QLatin1String("LEN")) {
        arity(1, 1);
        f.sql = QStringLiteral("len(%1)").arg(textOperand(a[0]));
        f.type = VType::Integer;
    } else if (fn == QLatin1String("CSTR")) {
        arity(1, 1);
        f.sql = a[0].type == VType::Single ? textOperand(a[0]) : QStringLiteral("cstr(%1)").arg(a[0].sql);
        f.type = VType::Text;
    } else if (fn == QLatin1String("CLNG") || fn == QLatin1String("CINT")) {
        arity(1, 1);
        f.sql = QStringLiteral("%1(%2)").arg(fn.toLower(), a[0].sql);
        f.type = VType::Integer;
    } else if (fn == QLatin1String("DATE") || fn == QLatin1String("NOW") || fn == QLatin1String("TIME")) {
        arity(0, 0);
        f.sql = fn == QLatin1String("DATE")  ? QStringLiteral("strftime('%Y-%m-%d 00:00:00', 'now', 'localtime')")
                : fn == QLatin1String("NOW") ? QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')")
                                             : QStringLiteral("strftime('1899-12-30 %H:%M:%S', 'now', 'localtime')");
        f.type = VType::Date;
    } else {
        throw EngineError(errUndefinedFunction, QStringLiteral("Undefined function '%1' in expression.").arg(e.text));
    }
    return f;
}

// --- FROM ---------------------------------------------------------------------------------

void collectTables(const FromItem& item, std::vector<const FromItem*>& out)
{
    if (item.kind == FromItem::Kind::Join) {
        collectTables(*item.left, out);
        collectTables(*item.right, out);
    } else {
        out.push_back(&item);
    }
}

void collectOns(const FromItem& item, std::vector<const FromItem*>& out)
{
    if (item.kind == FromItem::Kind::Join) {
        collectOns(*item.left, out);
        collectOns(*item.right, out);
        out.push_back(&item);
    }
}

QString Emitter::joinSql(const FromItem& item, Scope& scope, const QHash<QString, int>& byKey)
{
    if (item.kind != FromItem::Kind::Join)
        return scope.sources[size_t(sourceOf(item, byKey))].fromSql;
    const QString l = joinSql(*item.left, scope, byKey);
    QString r = joinSql(*item.right, scope, byKey);
    if (item.right->kind == FromItem::Kind::Join)
        r = QLatin1Char('(') + r + QLatin1Char(')');
    const Frag on = translate(*item.on, scope);
    if (on.aggregate)
        syntax(error_, QStringLiteral("an aggregate in a join condition"));
    const char* type = item.joinType == JoinType::Inner ? "INNER JOIN" : item.joinType == JoinType::Left ? "LEFT JOIN" : "RIGHT JOIN";
    return QStringLiteral("%1 %2 %3 ON %4").arg(l, QLatin1String(type), r, on.sql);
}

QString keyOf(const FromItem& t, const Catalog& catalog)
{
    if (!t.alias.isEmpty())
        return QStringLiteral("a:") + lower(t.alias);
    const TableInfo* info = catalog.findTable(t.table);
    return QStringLiteral("t:") + lower(info ? info->name : t.table);
}

int Emitter::sourceOf(const FromItem& t, const QHash<QString, int>& byKey) const
{
    const QString key = t.kind == FromItem::Kind::Subquery ? QStringLiteral("s:%1").arg(quintptr(&t)) : keyOf(t, catalog_);
    return byKey.value(key, -1);
}

void Emitter::addSources(const FromItem& item, Scope& scope, QHash<QString, int>& byKey, bool merge, std::vector<int>* mentioned)
{
    std::vector<const FromItem*> tables;
    collectTables(item, tables);
    for (const FromItem* t : tables) {
        if (t->kind == FromItem::Kind::Subquery) {
            Source src;
            SelectResult sub = select(*t->select, scope.parent, false);
            src.alias = t->alias;
            if (src.alias.isEmpty())
                src.alias = QStringLiteral("Query%1").arg(scope.sources.size() + 1);
            src.written = src.alias;
            src.ref = QuoteIdentifier(src.alias);
            for (size_t i = 0; i < sub.columns.size(); ++i) {
                FieldInfo fi;
                fi.name = sub.columns[i].name;
                fi.type = sub.columns[i].type;
                fi.size = sub.columns[i].size;
                fi.ordinal = int(i);
                src.fields.push_back(fi);
            }
            src.fromSql = QStringLiteral("(%1) AS %2").arg(sub.sql, src.ref);
            const QString key = QStringLiteral("s:%1").arg(quintptr(t));
            byKey.insert(key, int(scope.sources.size()));
            if (mentioned)
                mentioned->push_back(int(scope.sources.size()));
            scope.sources.push_back(std::move(src));
            continue;
        }
        const QString key = keyOf(*t, catalog_);
        if (byKey.contains(key)) {
            if (!merge)
                syntax(error_, QStringLiteral("the table '%1' is named twice in FROM; give it an alias").arg(t->alias.isEmpty() ? t->table : t->alias));
            if (mentioned)
                mentioned->push_back(byKey.value(key));
            continue;
        }
        const TableInfo& info = table(t->table);
        Source src;
        src.table = &info;
        src.alias = t->alias;
        src.written = t->alias.isEmpty() ? t->table : t->alias;
        src.ref = QuoteIdentifier(t->alias.isEmpty() ? info.name : t->alias);
        src.fromSql = t->alias.isEmpty() ? QuoteIdentifier(info.name) : QuoteIdentifier(info.name) + QStringLiteral(" AS ") + QuoteIdentifier(t->alias);
        byKey.insert(key, int(scope.sources.size()));
        if (mentioned)
            mentioned->push_back(int(scope.sources.size()));
        scope.sources.push_back(std::move(src));
    }
}

// The FROM clause. A list that names the same tables again in join items ("FROM A, B, A INNER
// JOIN B ON ...") means one instance of each table: its join items are chained into one join.
QString Emitter::fromClause(const std::vector<FromPtr>& items, Scope& scope, QString* extraWhere, std::vector<std::pair<const Expr*, int>>* ons)
{
    Q_UNUSED(ons);
    QHash<QString, int> byKey;
    if (items.empty())
        return {};
    // Does any table key occur in more than one item?
    bool repeated = false;
    {
        QSet<QString> seen;
        for (const auto& it : items) {
            std::vector<const FromItem*> tables;
            collectTables(*it, tables);
            QSet<QString> mine;
            for (const FromItem* t : tables)
                if (t->kind == FromItem::Kind::Table)
                    mine.insert(keyOf(*t, catalog_));
            for (const QString& k : mine) {
                if (seen.contains(k))
                    repeated = true;
                seen.insert(k);
            }
        }
    }
    std::vector<std::vector<int>> mentioned(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        addSources(*items[i], scope, byKey, repeated, &mentioned[i]);

    if (!repeated) {
        QStringList parts;
        for (const auto& it : items)
            parts << joinSql(*it, scope, byKey);
        return parts.join(QStringLiteral(", "));
    }

    // One join chain: the first join item, then each further item's new table with its ON.
    QSet<int> present;
    QString chain;
    QStringList extra;
    int first = -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->kind == FromItem::Kind::Join) {
            first = int(i);
            break;
        }
    if (first >= 0) {
        chain = joinSql(*items[size_t(first)], scope, byKey);
        for (int s : mentioned[size_t(first)])
            present.insert(s);
        for (size_t i = 0; i < items.size(); ++i) {
            if (int(i) == first || items[i]->kind != FromItem::Kind::Join)
                continue;
            const FromItem& j = *items[i];
            std::vector<int> fresh;
            for (int s : mentioned[i])
                if (!present.contains(s) && std::find(fresh.begin(), fresh.end(), s) == fresh.end())
                    fresh.push_back(s);
            if (fresh.empty()) {
                std::vector<const FromItem*> joins;
                collectOns(j, joins);
                for (const FromItem* on : joins) {
                    if (on->joinType != JoinType::Inner)
                        syntax(error_, QStringLiteral("an outer join repeated in a table list"));
                    extra << translate(*on->on, scope).sql;
                }
                continue;
            }
            if (fresh.size() > 1 || j.left->kind == FromItem::Kind::Join || j.right->kind == FromItem::Kind::Join)
                syntax(error_, QStringLiteral("a nested join that repeats tables of the table list"));
            const int leftSource = sourceOf(*j.left, byKey);
            const bool newOnLeft = leftSource == fresh[0];
            const char* type = "INNER JOIN";
            if (j.joinType == JoinType::Left)
                type = newOnLeft ? "RIGHT JOIN" : "LEFT JOIN";
            else if (j.joinType == JoinType::Right)
                type = newOnLeft ? "LEFT JOIN" : "RIGHT JOIN";
            const Frag on = translate(*j.on, scope);
            chain += QStringLiteral(" %1 %2 ON %3").arg(QLatin1String(type), scope.sources[size_t(fresh[0])].fromSql, on.sql);
            present.insert(fresh[0]);
        }
    }
    // Items that no join mentions stay cross-joined.
    for (size_t i = 0; i < items.size(); ++i) {
        if (int(i) == first)
            continue;
        for (int s : mentioned[i]) {
            if (present.contains(s))
                continue;
            if (items[i]->kind == FromItem::Kind::Join)
                continue; // attached above
            chain += chain.isEmpty() ? scope.sources[size_t(s)].fromSql : QStringLiteral(", ") + scope.sources[size_t(s)].fromSql;
            present.insert(s);
        }
    }
    if (!extra.isEmpty() && extraWhere)
        *extraWhere = extra.join(QStringLiteral(" AND "));
    return chain;
}

void Emitter::collectLinks(const Expr& on, Scope& scope, std::vector<JoinLink>& links)
{
    if (on.kind == ExprKind::Binary && on.text == QLatin1String("AND")) {
        collectLinks(*on.args[0], scope, links);
        collectLinks(*on.args[1], scope, links);
        return;
    }
    if (on.kind != ExprKind::Binary || on.text != QLatin1String("=") || on.args[0]->kind != ExprKind::Name || on.args[1]->kind != ExprKind::Name)
        return;
    std::vector<QString> saved = params;
    Frag a = name(*on.args[0], scope);
    Frag b = name(*on.args[1], scope);
    params = saved;
    if (!a.column || !b.column || a.scope != &scope || b.scope != &scope || a.source == b.source)
        return;
    const Source& sa = scope.sources[size_t(a.source)];
    const Source& sb = scope.sources[size_t(b.source)];
    if (sa.key < 0 || sb.key < 0)
        return;
    links.push_back(JoinLink{sa.key, a.field, sb.key, b.field});
}

// --- SELECT -------------------------------------------------------------------------------

void collectOnExprs(const FromItem& item, std::vector<const Expr*>& out)
{
    if (item.kind == FromItem::Kind::Join) {
        collectOnExprs(*item.left, out);
        collectOnExprs(*item.right, out);
        out.push_back(item.on.get());
    }
}

SelectResult Emitter::select(const SelectStmt& s, Scope* parent, bool topLevel, const ColumnWrap& wrap, const QStringList& extraColumns, bool partOnly)
{
    SelectResult r;
    if (s.unionNext && !partOnly) {
        // A union: read-only; its columns are named by its first part.
        QStringList parts;
        const SelectStmt* part = &s;
        SelectResult first;
        bool isFirst = true;
        while (part) {
            SelectResult pr = select(*part, parent, false, {}, {}, true);
            if (isFirst)
                first = pr;
            else if (pr.columns.size() != first.columns.size())
                syntax(error_, QStringLiteral("the parts of a UNION give different numbers of columns"));
            parts << pr.sql;
            const bool all = part->unionAll;
            part = part->unionNext.get();
            if (part)
                parts << (all ? QStringLiteral("UNION ALL") : QStringLiteral("UNION"));
            isFirst = false;
        }
        QString sql = parts.join(QLatin1Char(' '));
        QStringList order;
        for (const OrderItem& o : s.orderBy) {
            QString term;
            if (o.expr->kind == ExprKind::Integer) {
                term = QString::number(o.expr->text.toLongLong());
            } else if (o.expr->kind == ExprKind::Name) {
                const QString full = o.expr->qualifier.isEmpty() ? o.expr->text : o.expr->qualifier + QLatin1Char('.') + o.expr->text;
                for (size_t i = 0; i < first.columns.size() && term.isEmpty(); ++i)
                    if (same(first.columns[i].name, full) || same(first.columns[i].sourceField, o.expr->text))
                        term = QString::number(i + 1);
            }
            if (term.isEmpty())
                syntax(error_, QStringLiteral("ORDER BY of a UNION must name one of its columns"));
            order << term + (o.descending ? QStringLiteral(" DESC") : QString());
        }
        if (!order.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
        r.columns = first.columns;
        for (auto& c : r.columns)
            c.updatable = false, c.keyIndex = -1;
        r.frags = first.frags;
        if (wrap || !extraColumns.isEmpty()) {
            QStringList cols;
            for (size_t i = 0; i < r.columns.size(); ++i) {
                const QString ref = QuoteIdentifier(r.columns[i].name);
                cols << (wrap ? wrap(int(i), ref) : ref);
            }
            cols << extraColumns;
            sql = QStringLiteral("SELECT %1 FROM (%2)").arg(cols.join(QStringLiteral(", ")), sql);
        }
        r.sql = sql;
        return r;
    }

    Scope scope;
    scope.parent = parent;
    QString extraWhere;
    const QString from = fromClause(s.from, scope, &extraWhere, nullptr);

    // Items, with * expanded from the catalog.
    struct Item {
        Frag frag;
        QString alias;
        QString written; // source as written, for Source.Field names
        bool direct = false;
    };
    std::vector<Item> items;
    for (const SelectItem& si : s.items) {
        if (si.expr->kind == ExprKind::Star) {
            bool any = false;
            for (size_t i = 0; i < scope.sources.size(); ++i) {
                const Source& src = scope.sources[i];
                if (!si.expr->qualifier.isEmpty() && !same(src.written, si.expr->qualifier) &&
                    !(src.table && src.alias.isEmpty() && same(src.table->name, si.expr->qualifier)))
                    continue;
                any = true;
                for (const FieldInfo& fi : src.fieldList()) {
                    Item it;
                    it.frag = column(src, int(i), fi, scope, scope);
                    it.written = src.written;
                    it.direct = true;
                    items.push_back(it);
                }
            }
            if (!any)
                syntax(error_, si.expr->qualifier.isEmpty() ? QStringLiteral("SELECT * without a table")
                                                           : QStringLiteral("'%1.*' names no table of the FROM clause").arg(si.expr->qualifier));
            continue;
        }
        Item it;
        it.frag = translate(*si.expr, scope);
        it.alias = si.alias;
        it.direct = it.frag.column && it.frag.scope == &scope;
        if (it.direct)
            it.written = scope.sources[size_t(it.frag.source)].written;
        items.push_back(it);
    }
    if (items.empty())
        syntax(error_, QStringLiteral("SELECT without columns"));

    // Names: an alias as written; a field's name, or Source.Field when several columns share it.
    QHash<QString, int> counts;
    for (const Item& it : items)
        counts[lower(it.alias.isEmpty() ? (it.direct ? it.frag.field : QString()) : it.alias)]++;
    std::vector<OutputRef> outputs;
    for (Item& it : items) {
        QString nm;
        if (!it.alias.isEmpty())
            nm = it.alias;
        else if (it.direct)
            nm = counts.value(lower(it.frag.field)) > 1 ? it.written + QLatin1Char('.') + it.frag.field : it.frag.field;
        else
            nm = QStringLiteral("Expr%1").arg(1000 + exprCounter_++);
        OutputColumn oc;
        oc.name = nm;
        if (it.direct && scope.sources[size_t(it.frag.source)].table) {
            oc.sourceTable = scope.sources[size_t(it.frag.source)].table->name;
            oc.sourceField = it.frag.field;
        }
        if (it.frag.info) {
            oc.type = it.frag.info->type;
            oc.size = it.frag.info->size;
        } else {
            describeType(it.frag.type, &oc.type, &oc.size);
            if (it.direct) // a column of a subquery keeps the type that subquery gave it
                for (const FieldInfo& fi : scope.sources[size_t(it.frag.source)].fields)
                    if (same(fi.name, it.frag.field)) {
                        oc.type = fi.type;
                        oc.size = fi.size;
                    }
        }
        r.columns.push_back(oc);
        r.frags.push_back(it.frag);
        outputs.push_back(OutputRef{nm, it.frag});
    }

    QString where;
    if (s.where) {
        const Frag w = translate(*s.where, scope);
        if (w.aggregate)
            syntax(error_, QStringLiteral("an aggregate in WHERE"));
        where = w.sql;
    }
    QStringList group;
    for (const auto& g : s.groupBy)
        group << collatedTerm(translate(*g, scope));
    const QString having = s.having ? translate(*s.having, scope).sql : QString();

    bool aggregate = !s.groupBy.empty() || s.having;
    for (const Frag& f : r.frags)
        aggregate = aggregate || f.aggregate;

    scope.outputs = &outputs;
    struct Order {
        QString term; // with collation
        QString plain;
        bool desc;
        Frag frag;
    };
    std::vector<Order> order;
    for (const OrderItem& o : s.orderBy) {
        if (partOnly)
            break;
        Frag f = translate(*o.expr, scope);
        order.push_back(Order{collatedTerm(f), f.sql, o.descending, f});
    }
    scope.outputs = nullptr;

    const bool distinct = s.distinct == SelectStmt::Distinct::Distinct;
    bool distinctRowGroup = false;
    quint64 rowSources = 0; // DISTINCTROW: the tables whose rows are made distinct
    const int nsrc = int(scope.sources.size());
    const quint64 allSources = nsrc >= 64 ? ~quint64(0) : ((quint64(1) << nsrc) - 1);
    if (s.distinct == SelectStmt::Distinct::DistinctRow && nsrc > 1 && !aggregate) {
        for (const Frag& f : r.frags)
            rowSources |= f.sourcesUsed;
        bool allBase = true;
        for (const Source& src : scope.sources)
            allBase = allBase && src.table;
        if (rowSources != 0 && rowSources != allSources && allBase)
            distinctRowGroup = true;
    }

    // Updatable: plain selects of base tables.
    bool updatable = topLevel && !distinct && !aggregate && nsrc > 0 && !(s.top && !s.orderBy.empty());
    for (const Source& src : scope.sources)
        updatable = updatable && src.table;
    QStringList hidden;
    if (updatable) {
        for (int i = 0; i < nsrc; ++i) {
            if (distinctRowGroup && !(rowSources & (quint64(1) << i)))
                continue;
            Source& src = scope.sources[size_t(i)];
            src.key = int(r.keys.size());
            KeyColumn k;
            k.table = src.table->name;
            k.source = src.written;
            k.columnIndex = int(r.columns.size() + r.keys.size());
            r.keys.push_back(k);
            hidden << QStringLiteral("%1.rowid AS \"$k%2\"").arg(src.ref).arg(src.key);
        }
        for (size_t i = 0; i < r.columns.size(); ++i) {
            const Frag& f = r.frags[i];
            if (f.column && f.scope == &scope && scope.sources[size_t(f.source)].key >= 0) {
                r.columns[i].updatable = true;
                r.columns[i].keyIndex = scope.sources[size_t(f.source)].key;
            }
        }
        for (const auto& it : s.from) {
            std::vector<const Expr*> ons;
            collectOnExprs(*it, ons);
            for (const Expr* on : ons)
                collectLinks(*on, scope, r.links);
        }
        r.updatable = true;
    }

    QStringList visible;
    for (size_t i = 0; i < r.columns.size(); ++i) {
        QString sql = r.frags[i].sql;
        if (distinct && r.frags[i].type == VType::Text && !r.frags[i].collated)
            sql += kCollate;
        visible << sql;
    }

    QString whereAll = where;
    if (!extraWhere.isEmpty())
        whereAll = whereAll.isEmpty() ? extraWhere : QStringLiteral("(%1) AND %2").arg(whereAll, extraWhere);

    auto body = [&](const QStringList& cols) {
        QString sql = QStringLiteral("SELECT ") + (distinct ? QStringLiteral("DISTINCT ") : QString()) + cols.join(QStringLiteral(", "));
        if (!from.isEmpty())
            sql += QStringLiteral(" FROM ") + from;
        if (!whereAll.isEmpty())
            sql += QStringLiteral(" WHERE ") + whereAll;
        if (distinctRowGroup) {
            QStringList keys;
            for (int i = 0; i < nsrc; ++i)
                if (rowSources & (quint64(1) << i))
                    keys << scope.sources[size_t(i)].ref + QStringLiteral(".rowid");
            sql += QStringLiteral(" GROUP BY ") + keys.join(QStringLiteral(", "));
        } else if (!group.isEmpty()) {
            sql += QStringLiteral(" GROUP BY ") + group.join(QStringLiteral(", "));
        }
        if (!having.isEmpty())
            sql += QStringLiteral(" HAVING ") + having;
        return sql;
    };
    auto named = [&](bool applyWrap) {
        QStringList cols;
        for (int i = 0; i < visible.size(); ++i) {
            QString c = visible[i];
            if (applyWrap && wrap) {
                // A function result has no collation: DISTINCT must still compare texts as the engine does.
                c = wrap(i, r.frags[size_t(i)].sql);
                if (distinct && r.frags[size_t(i)].type == VType::Text)
                    c += kCollate;
            }
            cols << c + QStringLiteral(" AS ") + QuoteIdentifier(r.columns[size_t(i)].name);
        }
        return cols;
    };
    auto orderText = [&](const std::vector<Order>& terms) {
        QStringList l;
        for (const Order& o : terms)
            l << o.term + (o.desc ? QStringLiteral(" DESC") : QString());
        return l.join(QStringLiteral(", "));
    };

    QString sql;
    if (s.top && !order.empty()) {
        // TOP n with ORDER BY keeps the rows tied with the n-th one.
        r.updatable = false;
        if (distinct) {
            std::vector<Order> outer;
            for (const Order& o : order) {
                int match = -1;
                for (int i = 0; i < visible.size() && match < 0; ++i)
                    if (r.frags[size_t(i)].sql == o.plain || QuoteIdentifier(r.columns[size_t(i)].name) == o.plain)
                        match = i;
                if (match < 0)
                    throw EngineError(errDistinctOrderBy, QStringLiteral("ORDER BY clause conflicts with DISTINCT."));
                const QString ref = QuoteIdentifier(r.columns[size_t(match)].name);
                const bool text = r.frags[size_t(match)].type == VType::Text;
                outer.push_back(Order{text ? ref + kCollate : ref, ref, o.desc, o.frag});
            }
            QStringList cols;
            for (size_t i = 0; i < r.columns.size(); ++i) {
                const QString ref = QuoteIdentifier(r.columns[i].name);
                cols << (wrap ? wrap(int(i), ref) + QStringLiteral(" AS ") + ref : ref);
            }
            cols << extraColumns;
            sql = QStringLiteral("SELECT %1 FROM (SELECT *, rank() OVER (ORDER BY %2) AS \"$r\" FROM (%3)) WHERE \"$r\" <= %4 ORDER BY %5")
                      .arg(cols.join(QStringLiteral(", ")), orderText(outer), body(named(false)), QString::number(*s.top), orderText(outer));
        } else {
            QStringList inner = named(false);
            std::vector<Order> outer;
            for (size_t i = 0; i < order.size(); ++i) {
                const QString ref = QStringLiteral("\"$o%1\"").arg(i);
                inner << order[i].term + QStringLiteral(" AS ") + ref;
                outer.push_back(Order{order[i].frag.type == VType::Text ? ref + kCollate : ref, ref, order[i].desc, order[i].frag});
            }
            inner << QStringLiteral("rank() OVER (ORDER BY %1) AS \"$r\"").arg(orderText(order));
            QStringList cols;
            for (size_t i = 0; i < r.columns.size(); ++i) {
                const QString ref = QuoteIdentifier(r.columns[i].name);
                cols << (wrap ? wrap(int(i), ref) + QStringLiteral(" AS ") + ref : ref);
            }
            cols << extraColumns;
            sql = QStringLiteral("SELECT %1 FROM (%2) WHERE \"$r\" <= %3 ORDER BY %4")
                      .arg(cols.join(QStringLiteral(", ")), body(inner), QString::number(*s.top), orderText(outer));
        }
    } else {
        QStringList cols = named(true);
        cols << hidden;
        cols << extraColumns;
        sql = body(cols);
        if (!order.empty()) {
            sql += QStringLiteral(" ORDER BY ") + orderText(order);
        } else if (nsrc == 1 && scope.sources[0].table && !aggregate && !distinct && !partOnly) {
            // A table read without a sort comes back in insertion order.
            sql += QStringLiteral(" ORDER BY ") + scope.sources[0].ref + QStringLiteral(".rowid");
        }
        if (s.top)
            sql += QStringLiteral(" LIMIT ") + QString::number(*s.top);
    }
    r.sql = sql;
    r.singleTable = nsrc == 1;

    if (r.updatable) {
        QStringList cols;
        for (int i = 0; i < visible.size(); ++i)
            cols << visible[i] + QStringLiteral(" AS ") + QuoteIdentifier(r.columns[size_t(i)].name);
        QStringList conds;
        const int base = int(params.size());
        for (size_t k = 0; k < r.keys.size(); ++k) {
            for (const Source& src : scope.sources)
                if (src.key == int(k))
                    conds << QStringLiteral("%1.rowid IS ?%2").arg(src.ref).arg(base + int(k) + 1);
        }
        if (!extraWhere.isEmpty())
            conds << extraWhere;
        r.fetchSql = QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
                         .arg(cols.join(QStringLiteral(", ")), from, conds.join(QStringLiteral(" AND ")), distinctRowGroup ? QStringLiteral(" LIMIT 1") : QString());
    }
    return r;
}

// --- statements ---------------------------------------------------------------------------

QString orIgnore(const QString& sql, const char* verb)
{
    const QString v = QLatin1String(verb);
    return v + QStringLiteral(" OR IGNORE") + sql.mid(v.size());
}

Translation Emitter::makeTable(const SelectStmt& s)
{
    if (!IsValidName(s.intoTable))
        throw EngineError(errNotValidName, QStringLiteral("'%1' is not a valid name.").arg(s.intoTable));
    if (s.intoDatabase.isEmpty() && catalog_.findTable(s.intoTable))
        throw EngineError(errTableExists, QStringLiteral("Table '%1' already exists.").arg(s.intoTable));
    Translation t;
    t.kind = StatementKind::MakeTable;
    t.targetTable = s.intoTable;
    t.intoDatabase = s.intoDatabase;
    t.intoConnect = s.intoConnect;

    // First pass for the column list, then the text with every value coerced to its new field.
    std::vector<FieldInfo> fields;
    TableInfo target;
    target.name = s.intoTable;
    const int counterBefore = exprCounter_;
    const auto paramsBefore = params;
    SelectResult probe = select(s, nullptr, false);
    params = paramsBefore;
    exprCounter_ = counterBefore;
    QSet<QString> names;
    for (size_t i = 0; i < probe.columns.size(); ++i) {
        const OutputColumn& c = probe.columns[i];
        FieldInfo f;
        f.name = c.name;
        f.ordinal = int(i);
        const Frag& fr = probe.frags[i];
        if (fr.info && !c.sourceTable.isEmpty()) {
            f.type = fr.info->type;
            f.size = fr.info->size;
            f.attributes = fr.info->attributes & ~int(dbAutoIncrField);
            f.allowZeroLength = fr.info->allowZeroLength;
            f.defaultValue = fr.info->defaultValue;
        } else {
            f.type = c.type;
            f.size = c.size;
            f.attributes = f.type == dbText || f.type == dbMemo || f.type == dbLongBinary ? int(dbVariableField) : int(dbFixedField);
            f.allowZeroLength = f.type == dbText || f.type == dbMemo;
        }
        if (!IsValidName(f.name))
            throw EngineError(errNotValidName, QStringLiteral("'%1' is not a valid field name for a new table.").arg(f.name));
        if (names.contains(lower(f.name)))
            throw EngineError(errFieldDefinedTwice, QStringLiteral("The new table would have the field '%1' twice.").arg(f.name));
        names.insert(lower(f.name));
        fields.push_back(f);
    }
    target.fields = fields;
    SelectResult r = select(s, nullptr, false, [&](int i, const QString& sql) { return coerce(sql, target, target.fields[size_t(i)]); });
    t.columns = r.columns;
    t.makeTableFields = fields;
    t.selectSql = r.sql;
    QStringList cols;
    for (const FieldInfo& f : fields)
        cols << QuoteIdentifier(f.name);
    t.sql = QStringLiteral("INSERT INTO %1 (%2) %3").arg(QuoteIdentifier(s.intoTable), cols.join(QStringLiteral(", ")), r.sql);
    t.sqlOrIgnore = orIgnore(t.sql, "INSERT");
    return t;
}

Translation Emitter::insert(const InsertStmt& ins)
{
    const TableInfo& tbl = table(ins.table);
    Translation t;
    t.kind = StatementKind::Insert;
    t.targetTable = tbl.name;

    auto fieldNamed = [&](const QString& n) -> const FieldInfo* {
        for (const FieldInfo& f : tbl.fields)
            if (same(f.name, n))
                return &f;
        return nullptr;
    };
    std::vector<const FieldInfo*> targets;
    auto addTarget = [&](const FieldInfo* f, const QString& written) {
        if (!f)
            throw EngineError(errInsertUnknownField, QStringLiteral("INSERT INTO statement contains the following unknown field name: '%1'.").arg(written));
        if (std::find(targets.begin(), targets.end(), f) != targets.end())
            syntax(error_, QStringLiteral("the field '%1' is named twice in INSERT INTO").arg(written));
        targets.push_back(f);
    };
    for (const QString& c : ins.columns)
        addTarget(fieldNamed(c), c);

    std::optional<SelectResult> probe;
    if (ins.select) {
        const auto paramsBefore = params;
        const int counterBefore = exprCounter_;
        probe = select(*ins.select, nullptr, false);
        params = paramsBefore;
        exprCounter_ = counterBefore;
        if (ins.columns.empty()) {
            // The SELECT's output names choose the fields, whatever their order.
            for (const OutputColumn& c : probe->columns) {
                const FieldInfo* f = fieldNamed(c.name);
                if (!f && c.name.contains(QLatin1Char('.')))
                    f = fieldNamed(c.name.mid(c.name.lastIndexOf(QLatin1Char('.')) + 1));
                addTarget(f, c.name);
            }
        } else if (probe->columns.size() != targets.size()) {
            throw EngineError(errValueCount, QStringLiteral("Number of query values and destination fields are not the same."));
        }
    } else {
        if (ins.columns.empty())
            for (const FieldInfo& f : tbl.fields)
                targets.push_back(&f);
        if (ins.values.size() != targets.size())
            throw EngineError(errValueCount, QStringLiteral("Number of query values and destination fields are not the same."));
    }

    // Fields the statement leaves out get their defaults; auto-increment fields their next value.
    std::vector<const FieldInfo*> defaulted;
    QStringList defaults;
    for (const FieldInfo& f : tbl.fields) {
        if (std::find(targets.begin(), targets.end(), &f) != targets.end())
            continue;
        if (f.attributes & dbAutoIncrField)
            continue;
        const QString d = DefaultValueSql(f);
        if (d == QLatin1String("NULL"))
            continue;
        defaulted.push_back(&f);
        defaults << coerce(d, tbl, f);
    }
    QStringList cols;
    for (const FieldInfo* f : targets)
        cols << QuoteIdentifier(f->name);
    for (const FieldInfo* f : defaulted)
        cols << QuoteIdentifier(f->name);

    if (ins.select) {
        SelectResult r = select(*ins.select, nullptr, false, [&](int i, const QString& sql) { return coerce(sql, tbl, *targets[size_t(i)]); }, defaults);
        t.sql = QStringLiteral("INSERT INTO %1 (%2) %3").arg(QuoteIdentifier(tbl.name), cols.join(QStringLiteral(", ")), r.sql);
    } else {
        Scope scope;
        QStringList values;
        for (size_t i = 0; i < ins.values.size(); ++i) {
            Frag f = translate(*ins.values[i], scope);
            if (f.aggregate)
                syntax(error_, QStringLiteral("an aggregate in VALUES"));
            values << coerce(f.sql, tbl, *targets[i]);
        }
        values << defaults;
        t.sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteIdentifier(tbl.name))
                               : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QuoteIdentifier(tbl.name), cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    }
    t.sqlOrIgnore = orIgnore(t.sql, "INSERT");
    return t;
}

Translation Emitter::update(const UpdateStmt& up)
{
    Translation t;
    t.kind = StatementKind::Update;
    Scope scope;
    QHash<QString, int> byKey;
    addSources(*up.from, scope, byKey, false, nullptr);
    std::vector<const FromItem*> joins;
    collectOns(*up.from, joins);
    for (const FromItem* j : joins)
        if (j->joinType != JoinType::Inner)
            syntax(error_, QStringLiteral("UPDATE through an outer join"));
    for (const Source& src : scope.sources)
        if (!src.table)
            throw EngineError(errNotUpdatableQuery, QStringLiteral("Operation must use an updatable query."));

    // The SET targets choose the table written.
    int target = -1;
    std::vector<std::pair<const FieldInfo*, const Expr*>> sets;
    for (const Assignment& a : up.sets) {
        const auto before = params;
        Frag f = name(*a.target, scope);
        if (!f.column) {
            params = before;
            syntax(error_, QStringLiteral("SET names '%1', which is no field of the tables updated").arg(a.target->qualifier.isEmpty() ? a.target->text : a.target->qualifier + QLatin1Char('.') + a.target->text));
        }
        if (target >= 0 && target != f.source)
            throw EngineError(errCannotDeleteFromTables, QStringLiteral("An UPDATE can change the fields of one table only."));
        target = f.source;
        sets.emplace_back(f.info, a.value.get());
    }
    const Source& tgt = scope.sources[size_t(target)];
    t.targetTable = tgt.table->name;
    QStringList assigns;
    for (const auto& [fi, value] : sets) {
        Frag v = translate(*value, scope);
        if (v.aggregate)
            syntax(error_, QStringLiteral("an aggregate in SET"));
        assigns << QuoteIdentifier(fi->name) + QStringLiteral(" = ") + coerce(v.sql, *tgt.table, *fi);
    }
    QStringList conds;
    for (const FromItem* j : joins)
        conds << translate(*j->on, scope).sql;
    if (up.where) {
        Frag w = translate(*up.where, scope);
        if (w.aggregate)
            syntax(error_, QStringLiteral("an aggregate in WHERE"));
        conds << w.sql;
    }
    QStringList others;
    for (size_t i = 0; i < scope.sources.size(); ++i)
        if (int(i) != target)
            others << scope.sources[i].fromSql;
    QString sql = QStringLiteral("UPDATE ") + tgt.fromSql + QStringLiteral(" SET ") + assigns.join(QStringLiteral(", "));
    if (!others.isEmpty())
        sql += QStringLiteral(" FROM ") + others.join(QStringLiteral(", "));
    if (!conds.isEmpty()) {
        QStringList wrapped;
        for (const QString& c : conds)
            wrapped << (conds.size() > 1 ? QStringLiteral("(%1)").arg(c) : c);
        sql += QStringLiteral(" WHERE ") + wrapped.join(QStringLiteral(" AND "));
    }
    t.sql = sql;
    t.sqlOrIgnore = orIgnore(sql, "UPDATE");
    return t;
}

Translation Emitter::del(const DeleteStmt& d)
{
    Translation t;
    t.kind = StatementKind::Delete;
    Scope scope;
    QHash<QString, int> byKey;
    addSources(*d.from, scope, byKey, false, nullptr);
    for (const Source& src : scope.sources)
        if (!src.table)
            throw EngineError(errCannotDeleteFromTables, QStringLiteral("Could not delete from specified tables."));
    int target = -1;
    if (scope.sources.size() == 1) {
        target = 0;
        if (!d.targetQualifier.isEmpty() && !same(d.targetQualifier, scope.sources[0].written) && !same(d.targetQualifier, scope.sources[0].table->name))
            throw EngineError(errCannotDeleteFromTables, QStringLiteral("Could not delete from specified tables."));
    } else {
        if (d.targetQualifier.isEmpty())
            throw EngineError(errCannotDeleteFromTables, QStringLiteral("Could not delete from specified tables."));
        for (size_t i = 0; i < scope.sources.size(); ++i)
            if (same(scope.sources[i].written, d.targetQualifier))
                target = int(i);
        if (target < 0)
            throw EngineError(errCannotDeleteFromTables, QStringLiteral("Could not delete from specified tables."));
    }
    const Source& tgt = scope.sources[size_t(target)];
    t.targetTable = tgt.table->name;
    if (scope.sources.size() == 1) {
        QString sql = QStringLiteral("DELETE FROM ") + tgt.fromSql;
        if (d.where) {
            Frag w = translate(*d.where, scope);
            if (w.aggregate)
                syntax(error_, QStringLiteral("an aggregate in WHERE"));
            sql += QStringLiteral(" WHERE ") + w.sql;
        }
        t.sql = sql;
    } else {
        const QString from = joinSql(*d.from, scope, byKey);
        QString inner = QStringLiteral("SELECT %1.rowid FROM %2").arg(tgt.ref, from);
        if (d.where)
            inner += QStringLiteral(" WHERE ") + translate(*d.where, scope).sql;
        t.sql = QStringLiteral("DELETE FROM %1 WHERE rowid IN (%2)").arg(QuoteIdentifier(tgt.table->name), inner);
    }
    return t;
}

Translation Emitter::statement(const Statement& st)
{
    Translation t;
    switch (st.kind) {
    case StatementKind::Select: {
        SelectResult r = select(*st.select, nullptr, true);
        t.kind = StatementKind::Select;
        t.sql = r.sql;
        t.columns = r.columns;
        t.keys = r.keys;
        t.joinLinks = r.links;
        t.updatable = r.updatable;
        t.fetchSql = r.fetchSql;
        if (t.updatable)
            t.fetchParameterNames = params;
        break;
    }
    case StatementKind::MakeTable:
        t = makeTable(*st.select);
        break;
    case StatementKind::Insert:
        t = insert(*st.insert);
        break;
    case StatementKind::Update:
        t = update(*st.update);
        break;
    case StatementKind::Delete:
        t = del(*st.del);
        break;
    default: {
        t.kind = st.kind;
        DdlCommand cmd = *st.ddl;
        auto checkName = [](const QString& n) {
            if (!IsValidName(n))
                throw EngineError(errNotValidName, QStringLiteral("'%1' is not a valid name.").arg(n));
        };
        if (cmd.action == DdlCommand::Action::CreateTable) {
            checkName(cmd.table);
            QSet<QString> seen;
            for (const FieldInfo& f : cmd.fields) {
                checkName(f.name);
                if (seen.contains(lower(f.name)))
                    throw EngineError(errFieldDefinedTwice, QStringLiteral("Field '%1' is defined more than once.").arg(f.name));
                seen.insert(lower(f.name));
            }
        }
        if (cmd.action == DdlCommand::Action::AddColumn || cmd.action == DdlCommand::Action::AlterColumn)
            checkName(cmd.fields.front().name);
        if (cmd.action == DdlCommand::Action::CreateIndex || cmd.action == DdlCommand::Action::CreateTable)
            for (const IndexDef& ix : cmd.indexes)
                checkName(ix.name);
        if (cmd.action != DdlCommand::Action::CreateTable) {
            // The table must exist; names keep their stored spelling.
            const TableInfo& tbl = table(cmd.table);
            cmd.table = tbl.name;
        }
        t.targetTable = cmd.table;
        t.ddl = cmd;
        break;
    }
    }
    t.parameterNames = params;
    return t;
}

QString Emitter::criteria(const Expr& e, const std::vector<OutputColumn>& columns)
{
    Scope scope;
    scope.criteriaColumns = &columns;
    Frag f = translate(e, scope);
    if (f.aggregate)
        syntax(error_, QStringLiteral("an aggregate in criteria"));
    return f.sql;
}

class NoTables : public Catalog {
public:
    const TableInfo* findTable(const QString&) const override { return nullptr; }
};

} // namespace

Translation EmitStatement(const Statement& statement, const Catalog& catalog)
{
    Emitter e(catalog, errSyntaxInExpression);
    Translation t = e.statement(statement);
    return t;
}

QString EmitCriteria(const Expr& criteria, const std::vector<OutputColumn>& columns, std::vector<QString>* parameterNames)
{
    static const NoTables none;
    Emitter e(none, errSyntaxInCriteria);
    if (parameterNames)
        e.params = *parameterNames;
    const QString sql = e.criteria(criteria, columns);
    if (parameterNames)
        *parameterNames = e.params;
    else if (!e.params.empty())
        throw EngineError(errTooFewParameters, QStringLiteral("Too few parameters. Expected %1.").arg(e.params.size()));
    return sql;
}

} // namespace ks::db::sql
