// The emitter's entry points, the statement dispatch and the helpers its parts share.
#include "platform/db/sql/Emitter.h"

#include "platform/db/EngineError.h"
#include "platform/db/Types.h"

namespace ks::db::sql {

namespace emitter {

// Several stored types share one expression type, so the way back through describeType does not
// restore the original: a Byte field becomes Integer and is then reported as Long.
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

// Bool counts as a number because its values are -1 and 0. Date, Null and Unknown do not count.
bool isNumeric(VType t)
{
    return t == VType::Integer || t == VType::Real || t == VType::Single || t == VType::Bool;
}

void describeType(VType t, int* type, int* size)
{
    switch (t) {
    // clang-format off
    case VType::Bool: *type = dbBoolean; *size = 1; return;
    case VType::Integer: *type = dbLong; *size = 4; return;
    case VType::Real: *type = dbDouble; *size = 8; return;
    case VType::Single: *type = dbSingle; *size = 4; return;
    case VType::Date: *type = dbDate; *size = 8; return;
    case VType::Binary: *type = dbLongBinary; *size = 0; return;
    // Text, Null and Unknown are all reported as a Text column of 255.
    default: *type = dbText; *size = 255; return;
        // clang-format on
    }
}

void syntax(int number, const QString& what)
{
    throw EngineError(number, QStringLiteral("Syntax error in query expression: %1.").arg(what));
}

QString lower(const QString& s)
{
    return s.toCaseFolded();
}

bool same(const QString& a, const QString& b)
{
    // Names are equal when either comparison says so, since folding a whole string can match
    // spellings that a character by character comparison does not.
    return a.compare(b, Qt::CaseInsensitive) == 0 || a.toCaseFolded() == b.toCaseFolded();
}

// The member of ST that belongs to its kind must be filled, because each branch dereferences it
// without a check. Kinds not listed are handled as DDL.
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
    case StatementKind::MakeTable: t = makeTable(*st.select); break;
    case StatementKind::Insert: t = insert(*st.insert); break;
    case StatementKind::Update: t = update(*st.update); break;
    case StatementKind::Delete: t = del(*st.del); break;
    default:
        t.kind = st.kind;
        t.ddl = ddl(*st.ddl);
        t.targetTable = t.ddl->table;
        break;
    }
    // Set last, because the names are complete only after the statement is emitted and some
    // branches replace the whole of T.
    t.parameterNames = params;
    return t;
}

// The scope has no sources, only the given columns, so field names are resolved against those
// columns instead of tables.
QString Emitter::criteria(const Expr& e, const std::vector<OutputColumn>& columns)
{
    Scope scope;
    scope.criteriaColumns = &columns;
    return rowValue(e, scope, "criteria");
}

namespace {

// Criteria have no database behind them, so every table lookup fails. It holds no data, which lets
// one static instance serve all calls.
class NoTables : public Catalog {
public:
    const TableInfo* findTable(const QString&) const override { return nullptr; }
};

} // namespace

} // namespace emitter

Translation EmitStatement(const Statement& statement, const Catalog& catalog)
{
    emitter::Emitter e(catalog, errSyntaxInExpression);
    return e.statement(statement);
}

QString EmitCriteria(const Expr& criteria, const std::vector<OutputColumn>& columns, std::vector<QString>* parameterNames)
{
    static const emitter::NoTables none;
    emitter::Emitter e(none, errSyntaxInCriteria);
    // Starting from the caller's names continues their numbering: with two names already held, the
    // next new one becomes the third. Several expressions can thus share one parameter list.
    if (parameterNames)
        e.params = *parameterNames;
    const QString sql = e.criteria(criteria, columns);
    // The list is written back only after the translation succeeded, so an error leaves the
    // caller's names unchanged. A caller that passes no list cannot supply values, and any
    // parameter is then an error.
    if (parameterNames)
        *parameterNames = e.params;
    else if (!e.params.empty())
        throw EngineError(errTooFewParameters, QStringLiteral("Too few parameters. Expected %1.").arg(e.params.size()));
    return sql;
}

} // namespace ks::db::sql
