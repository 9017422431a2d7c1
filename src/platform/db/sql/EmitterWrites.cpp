// The statements that write: make-table, INSERT, UPDATE and DELETE, and the checks of DDL names.
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/db/sql/Emitter.h"

#include <QSet>

#include <algorithm>

namespace ks::db::sql::emitter {

namespace {

constexpr int errValueCount = 3346;
constexpr int errNotUpdatableQuery = 3073;

QString orIgnore(const QString& sql, const char* verb)
{
    const QString v = QLatin1String(verb);
    return v + QStringLiteral(" OR IGNORE") + sql.mid(v.size());
}

void checkName(const QString& n)
{
    if (!IsValidName(n))
        throw EngineError(errNotValidName, QStringLiteral("'%1' is not a valid name.").arg(n));
}

[[noreturn]] void valueCountMismatch()
{
    throw EngineError(errValueCount, QStringLiteral("Number of query values and destination fields are not the same."));
}

[[noreturn]] void cannotDelete()
{
    throw EngineError(errCannotDeleteFromTables, QStringLiteral("Could not delete from specified tables."));
}

} // namespace

namespace {

// Whether SQL is a literal that field F stores exactly as written (plain ASCII text within the
// field's size, a whole number within its range): it needs no conversion on every row written.
bool storedAsWritten(const QString& sql, const FieldInfo& f)
{
    if (f.type == dbText || f.type == dbMemo) {
        if (sql.size() < 3 || sql.front() != QLatin1Char('\'') || sql.back() != QLatin1Char('\''))
            return false;
        qsizetype length = 0;
        for (qsizetype i = 1; i + 1 < sql.size(); ++i, ++length) {
            const char16_t c = sql[i].unicode();
            if (c == u'\'') {
                if (i + 2 >= sql.size() || sql[i + 1] != QLatin1Char('\''))
                    return false; // not one literal
                ++i;
            } else if (c == 0 || c >= 0x80) {
                return false;
            }
        }
        return f.type == dbMemo || length <= (f.size > 0 ? f.size : 255);
    }
    if (f.type == dbByte || f.type == dbInteger || f.type == dbLong) {
        bool ok = false;
        const qint64 v = sql.toLongLong(&ok);
        if (!ok || sql != QString::number(v))
            return false;
        const qint64 lo = f.type == dbByte ? 0 : f.type == dbInteger ? -32768 : -2147483648LL;
        const qint64 hi = f.type == dbByte ? 255 : f.type == dbInteger ? 32767 : 2147483647LL;
        return v >= lo && v <= hi;
    }
    return false;
}

} // namespace

// The value SQL assigns to field F of table T, converted and checked as the engine stores it.
QString Emitter::coerce(const QString& sql, const TableInfo& t, const FieldInfo& f) const
{
    // Not empty and not Null, such a literal passes every check as well.
    if (storedAsWritten(sql, f))
        return sql;
    const QString label = QuoteText(t.name + QLatin1Char('.') + f.name);
    if (f.writeChecks)
        return QStringLiteral("jet_coerce(%1, %2, %3, %4, %5)")
            .arg(sql, QString::number(f.type), QString::number(f.size), label, QString::number(f.writeChecks));
    return QStringLiteral("jet_coerce(%1, %2, %3, %4)").arg(sql, QString::number(f.type), QString::number(f.size), label);
}

namespace {

// An auto-increment field's value in a new row: the next number, or SQL's value when it is not Null.
QString counterValue(const TableInfo& t, const FieldInfo& f, const QString& sql = QString())
{
    const QString names = QuoteText(t.name) + QStringLiteral(", ") + QuoteText(f.name);
    return sql.isEmpty() ? QStringLiteral("jet_counter(%1)").arg(names) : QStringLiteral("jet_counter(%1, %2)").arg(names, sql);
}

bool isCounter(const FieldInfo& f)
{
    return (f.attributes & dbAutoIncrField) != 0;
}

} // namespace

// The fields of a new table: a base column keeps its field's definition, an expression gets its type's.
std::vector<FieldInfo> Emitter::makeTableFields(const SelectResult& shape) const
{
    std::vector<FieldInfo> fields;
    QSet<QString> names;
    for (size_t i = 0; i < shape.columns.size(); ++i) {
        const OutputColumn& c = shape.columns[i];
        FieldInfo f;
        f.name = c.name;
        f.ordinal = int(i);
        const Frag& fr = shape.frags[i];
        if (fr.info && !c.sourceTable.isEmpty()) {
            f.type = fr.info->type;
            f.size = fr.info->size;
            f.attributes = fr.info->attributes & ~int(dbAutoIncrField);
            f.allowZeroLength = fr.info->allowZeroLength;
            f.defaultValue = fr.info->defaultValue;
        } else {
            f.type = c.type;
            f.size = c.size;
            f.attributes =
                f.type == dbText || f.type == dbMemo || f.type == dbLongBinary ? int(dbVariableField) : int(dbFixedField);
            f.allowZeroLength = f.type == dbText || f.type == dbMemo;
        }
        if (!IsValidName(f.name))
            throw EngineError(errNotValidName, QStringLiteral("'%1' is not a valid field name for a new table.").arg(f.name));
        if (names.contains(lower(f.name)))
            throw EngineError(errFieldDefinedTwice, QStringLiteral("The new table would have the field '%1' twice.").arg(f.name));
        names.insert(lower(f.name));
        fields.push_back(f);
    }
    return fields;
}

// A select translated only for its columns: parameters and Expr names are given again by the
// translation that follows.
SelectResult Emitter::probe(const SelectStmt& s)
{
    const int counterBefore = exprCounter_;
    const auto paramsBefore = params;
    SelectResult r = select(s, nullptr, false);
    params = paramsBefore;
    exprCounter_ = counterBefore;
    return r;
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

    // First pass for the column list, then the text with every value coerced to its new field. A
    // base column copied into a field of its own definition holds what that field stores already,
    // so it goes as it is: a call on every value of every column was a third of a large copy's
    // time. A Boolean is still coerced (Null becomes False), as is a field with checks of its own.
    TableInfo target;
    target.name = s.intoTable;
    const SelectResult shape = probe(s);
    target.fields = makeTableFields(shape);
    SelectResult r = select(s, nullptr, false, [&](int i, const QString& sql) {
        const FieldInfo& f = target.fields[size_t(i)];
        const Frag& fr = shape.frags[size_t(i)];
        const bool asStored = fr.column && fr.info && !shape.columns[size_t(i)].sourceTable.isEmpty() && f.type != dbBoolean
                              && f.writeChecks == 0 && fr.info->type == f.type && fr.info->size == f.size;
        return asStored ? sql : coerce(sql, target, f);
    });
    t.columns = r.columns;
    t.makeTableFields = target.fields;
    t.selectSql = r.sql;
    QStringList cols;
    for (const FieldInfo& f : target.fields)
        cols << QuoteIdentifier(f.name);
    t.sql = QStringLiteral("INSERT INTO %1 (%2) %3").arg(QuoteIdentifier(s.intoTable), cols.join(QStringLiteral(", ")), r.sql);
    t.sqlOrIgnore = orIgnore(t.sql, "INSERT");
    return t;
}

// The fields an INSERT writes: its column list, else the SELECT's output names, else every field.
std::vector<const FieldInfo*> Emitter::insertTargets(const InsertStmt& ins, const TableInfo& tbl)
{
    auto fieldNamed = [&](const QString& n) -> const FieldInfo* {
        for (const FieldInfo& f : tbl.fields)
            if (same(f.name, n))
                return &f;
        return nullptr;
    };
    std::vector<const FieldInfo*> targets;
    auto addTarget = [&](const FieldInfo* f, const QString& written) {
        if (!f)
            throw EngineError(
                errInsertUnknownField,
                QStringLiteral("INSERT INTO statement contains the following unknown field name: '%1'.").arg(written));
        if (std::find(targets.begin(), targets.end(), f) != targets.end())
            syntax(error_, QStringLiteral("the field '%1' is named twice in INSERT INTO").arg(written));
        targets.push_back(f);
    };
    for (const QString& c : ins.columns)
        addTarget(fieldNamed(c), c);

    if (ins.select) {
        const SelectResult columns = probe(*ins.select);
        if (ins.columns.empty()) {
            // The SELECT's output names choose the fields, whatever their order.
            for (const OutputColumn& c : columns.columns) {
                const FieldInfo* f = fieldNamed(c.name);
                if (!f && c.name.contains(QLatin1Char('.')))
                    f = fieldNamed(c.name.mid(c.name.lastIndexOf(QLatin1Char('.')) + 1));
                addTarget(f, c.name);
            }
        } else if (columns.columns.size() != targets.size()) {
            valueCountMismatch();
        }
    } else {
        if (ins.columns.empty())
            for (const FieldInfo& f : tbl.fields)
                targets.push_back(&f);
        if (ins.values.size() != targets.size())
            valueCountMismatch();
    }
    return targets;
}

Translation Emitter::insert(const InsertStmt& ins)
{
    const TableInfo& tbl = table(ins.table);
    Translation t;
    t.kind = StatementKind::Insert;
    t.targetTable = tbl.name;
    const std::vector<const FieldInfo*> targets = insertTargets(ins, tbl);

    // Fields the statement leaves out get their defaults, auto-increment fields their next value,
    // and a field that may not be Null its refusal on the first row.
    std::vector<const FieldInfo*> defaulted;
    QStringList defaults;
    for (const FieldInfo& f : tbl.fields) {
        if (std::find(targets.begin(), targets.end(), &f) != targets.end())
            continue;
        if (isCounter(f)) {
            defaulted.push_back(&f);
            defaults << counterValue(tbl, f);
            t.counters = true;
            continue;
        }
        const QString d = DefaultValueSql(f);
        if (d == QLatin1String("NULL") && !(f.writeChecks & (kCheckPrimaryNull | kCheckRequired)))
            continue;
        defaulted.push_back(&f);
        defaults << coerce(d, tbl, f);
    }
    QStringList cols;
    for (const FieldInfo* f : targets)
        cols << QuoteIdentifier(f->name);
    for (const FieldInfo* f : defaulted)
        cols << QuoteIdentifier(f->name);
    const auto written = [&](size_t i, const QString& sql) {
        const FieldInfo& f = *targets[i];
        if (!isCounter(f))
            return coerce(sql, tbl, f);
        t.counters = true;
        return counterValue(tbl, f, coerce(sql, tbl, f));
    };

    if (ins.select) {
        SelectResult r = select(
            *ins.select, nullptr, false, [&](int i, const QString& sql) { return written(size_t(i), sql); }, defaults);
        t.sql = QStringLiteral("INSERT INTO %1 (%2) %3").arg(QuoteIdentifier(tbl.name), cols.join(QStringLiteral(", ")), r.sql);
    } else {
        Scope scope;
        QStringList values;
        for (size_t i = 0; i < ins.values.size(); ++i)
            values << written(i, rowValue(*ins.values[i], scope, "VALUES"));
        values << defaults;
        t.sql = cols.isEmpty()
                    ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteIdentifier(tbl.name))
                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(QuoteIdentifier(tbl.name), cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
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
    struct SetItem {
        const FieldInfo* info;
        const Expr* value;
        QString column; // the field as the statement reads it: its value before the change
    };
    std::vector<SetItem> sets;
    for (const Assignment& a : up.sets) {
        const auto before = params;
        Frag f = name(*a.target, scope);
        if (!f.column) {
            params = before;
            syntax(error_, QStringLiteral("SET names '%1', which is no field of the tables updated")
                               .arg(a.target->qualifier.isEmpty() ? a.target->text
                                                                  : a.target->qualifier + QLatin1Char('.') + a.target->text));
        }
        if (target >= 0 && target != f.source)
            throw EngineError(errCannotDeleteFromTables, QStringLiteral("An UPDATE can change the fields of one table only."));
        target = f.source;
        sets.push_back(SetItem{f.info, a.value.get(), f.sql});
    }
    const Source& tgt = scope.sources[size_t(target)];
    t.targetTable = tgt.table->name;
    QStringList assigns;
    for (const SetItem& set : sets) {
        QString value = coerce(rowValue(*set.value, scope, "SET"), *tgt.table, *set.info);
        // A number once given stays: only a row whose counter is still Null takes another.
        if (isCounter(*set.info))
            value = QStringLiteral("jet_counter_kept(%1, %2, %3)")
                        .arg(value, set.column, QuoteText(tgt.table->name + QLatin1Char('.') + set.info->name));
        assigns << QuoteIdentifier(set.info->name) + QStringLiteral(" = ") + value;
    }
    QStringList conds;
    for (const FromItem* j : joins)
        conds << translate(*j->on, scope).sql;
    if (up.where)
        conds << rowValue(*up.where, scope, "WHERE");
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
            cannotDelete();
    // One table, or the one DELETE T.* names.
    int target = -1;
    if (scope.sources.size() == 1) {
        target = 0;
        if (!d.targetQualifier.isEmpty() && !same(d.targetQualifier, scope.sources[0].written)
            && !same(d.targetQualifier, scope.sources[0].table->name))
            cannotDelete();
    } else {
        if (d.targetQualifier.isEmpty())
            cannotDelete();
        for (size_t i = 0; i < scope.sources.size(); ++i)
            if (same(scope.sources[i].written, d.targetQualifier))
                target = int(i);
        if (target < 0)
            cannotDelete();
    }
    const Source& tgt = scope.sources[size_t(target)];
    t.targetTable = tgt.table->name;
    if (scope.sources.size() == 1) {
        QString sql = QStringLiteral("DELETE FROM ") + tgt.fromSql;
        if (d.where)
            sql += QStringLiteral(" WHERE ") + rowValue(*d.where, scope, "WHERE");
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

// DDL is carried out by the engine, not SQLite: here its names are checked, and an existing
// table's name takes its stored spelling.
DdlCommand Emitter::ddl(const DdlCommand& command)
{
    DdlCommand cmd = command;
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
    if (cmd.action != DdlCommand::Action::CreateTable)
        cmd.table = table(cmd.table).name;
    return cmd;
}

} // namespace ks::db::sql::emitter
