// Expressions: literals, operators, predicates, subqueries and function calls as typed SQLite text.
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/db/sql/Emitter.h"
#include "platform/db/sql/QueryFunctions.h"

namespace ks::db::sql::emitter {

namespace {

// Turns a parsed expression tree into SQLite text, one Frag for each node, holding the SQL
// together with its type and flags. translate() picks the handler by node kind; handlers translate
// their operands first, then wrap the operands' text. The aggregate flag and the set of sources
// used travel upwards with the Frags, so a caller such as rowValue() can refuse an aggregate after
// the fact. Functions and some operators take their text from table forms that applyForm() fills
// in, and resultType() gives their type. Parameters are numbered as they are met, so the order of
// translation sets the numbers.
QString realText(double d)
{
    QString s = QString::number(d, 'g', QLocale::FloatingPointShortest);
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')) && !s.contains(QLatin1String("inf"))
        && !s.contains(QLatin1String("nan")))
        s += QLatin1String(".0");
    return s;
}

// The word carries its own trailing space, so the patterns place it straight before BETWEEN, IN or
// NULL and nothing extra is left when it is empty.
QString notText(bool negated)
{
    return negated ? QStringLiteral("NOT ") : QString();
}

// Matches the exact operator text, and binary() asks twice: once to build the comparison and once
// to return early after the flags are merged.
bool isComparison(const QString& op)
{
    return op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<") || op == QLatin1String(">")
           || op == QLatin1String("<=") || op == QLatin1String(">=");
}

// Bool counts as whole because it is stored as -1 or 0, so True + True is -2 and stays an Integer.
bool whole(VType t)
{
    return t == VType::Integer || t == VType::Bool;
}

// The type of a function's result by its table rule.
VType resultType(ResultRule rule, const std::vector<Frag>& a)
{
    // The rules index the arguments without checking the count: Choice needs three, SameOrUnknown
    // two, and the other rules that look at arguments need one. A table entry must pair its rule
    // with an argument count that covers this.
    switch (rule) {
    case ResultRule::Unknown: return VType::Unknown;
    case ResultRule::Text: return VType::Text;
    case ResultRule::Integer: return VType::Integer;
    case ResultRule::Real: return VType::Real;
    case ResultRule::Bool: return VType::Bool;
    case ResultRule::Date: return VType::Date;
    case ResultRule::WholeOrReal: return whole(a[0].type) ? VType::Integer : VType::Real;
    // A Bool becomes Integer, a numeric type is kept, and everything else, Text and Unknown
    // included, is taken as Real.
    case ResultRule::Absolute:
        return a[0].type == VType::Bool ? VType::Integer : (isNumeric(a[0].type) ? a[0].type : VType::Real);
    case ResultRule::Argument:
    case ResultRule::ArgumentType: return a[0].type;
    case ResultRule::Choice:
        // Null has no type of its own to offer, so the other branch decides. Two Nulls are equal
        // and give Null here.
        if (a[1].type == a[2].type || a[2].type == VType::Null)
            return a[1].type;
        if (a[1].type == VType::Null)
            return a[2].type;
        // Nulls are settled by now, so Text wins over whatever else is left: Text with Integer
        // gives Text.
        if (a[1].type == VType::Text || a[2].type == VType::Text)
            return VType::Text;
        // Equal types returned earlier, so these are two different numeric types, as with Integer
        // and Single, and Real is taken for both.
        if (isNumeric(a[1].type) && isNumeric(a[2].type))
            return VType::Real;
        return VType::Unknown;
    case ResultRule::SameOrUnknown: return a[0].type != a[1].type ? VType::Unknown : a[0].type;
    case ResultRule::TextOrUnknown: return a[0].type == VType::Text ? VType::Text : VType::Unknown;
    }
    return VType::Unknown;
}

} // namespace

// Literals are finished here and the other kinds go to a handler that calls back for its operands.
// Anything that cannot be expressed ends in syntax(), so a returned Frag has its text set.
Frag Emitter::translate(const Expr& e, Scope& scope)
{
    Frag f;
    switch (e.kind) {
    case ExprKind::Null:
        f.sql = QStringLiteral("NULL");
        f.type = VType::Null;
        return f;
    case ExprKind::Integer:
        // Reading the number and printing it again normalises the text: 007 leaves as 7.
        f.sql = QString::number(e.text.toLongLong());
        f.type = VType::Integer;
        return f;
    case ExprKind::Real:
        // realText() keeps a decimal point on a whole value. Without it 3.0 would be written as 3,
        // which SQLite reads as an integer, and integer arithmetic could follow.
        f.sql = realText(e.text.toDouble());
        f.type = VType::Real;
        return f;
    case ExprKind::Text:
        f.sql = QuoteText(e.text);
        f.type = VType::Text;
        return f;
    case ExprKind::Date: {
        // An empty result marks text that is no date. A good date is written as quoted text, and
        // only the Date type tells it from an ordinary string.
        const QString canon = CanonicalDateText(e.text);
        if (canon.isEmpty())
            syntax(error_, QStringLiteral("invalid date #%1#").arg(e.text));
        f.sql = QuoteText(canon);
        f.type = VType::Date;
        return f;
    }
    case ExprKind::Bool:
        // The literal mark lets comparison() turn "x = True" into a truth test instead of
        // comparing with the number -1.
        f.boolLiteral = true;
        f.boolValue = e.text == QLatin1String("1");
        f.sql = f.boolValue ? QStringLiteral("-1") : QStringLiteral("0");
        f.type = VType::Bool;
        return f;
    // The empty name marks a parameter that has none in the statement; name() passes a name for
    // the others.
    case ExprKind::Param: f.sql = param(QString()); return f;
    case ExprKind::Name: return name(e, scope);
    // No return follows, so this relies on syntax() throwing; otherwise control would run on into
    // the unary case.
    case ExprKind::Star: syntax(error_, QStringLiteral("'*' where a value is expected"));
    case ExprKind::Unary: return unary(e, scope);
    case ExprKind::Binary: return binary(e, scope);
    case ExprKind::Between:
    case ExprKind::InList:
    case ExprKind::Like:
    case ExprKind::IsNull: return membership(e, scope);
    case ExprKind::InSelect:
    case ExprKind::Exists:
    case ExprKind::Subquery: return subquery(e, scope);
    case ExprKind::Call: return call(e, scope);
    }
    syntax(error_, QStringLiteral("an unknown expression"));
}

// The text of E where an aggregate has no place (WHERE, SET, VALUES, a join condition, criteria).
QString Emitter::rowValue(const Expr& e, Scope& scope, const char* place)
{
    const Frag f = translate(e, scope);
    // The check comes after translation because the flag rises from the operands: an aggregate
    // deep inside an arithmetic expression is caught too.
    if (f.aggregate)
        syntax(error_, QStringLiteral("an aggregate in %1").arg(QLatin1String(place)));
    return f.sql;
}

Frag Emitter::unary(const Expr& e, Scope& scope)
{
    const Frag a = translate(*e.args[0], scope);
    // Copying the operand carries its aggregate flag and sources over. The column marks are then
    // cleared, since a negated field is no longer that field and must not pass for one in
    // collectLinks().
    Frag f = a;
    f.column = f.collated = false;
    f.info = nullptr;
    f.boolLiteral = false;
    if (e.text == QLatin1String("NOT")) {
        f.sql = QStringLiteral("(NOT %1)").arg(a.sql);
        f.type = VType::Bool;
    } else if (e.text == QLatin1String("-")) {
        f.sql = QStringLiteral("(- %1)").arg(a.sql);
        // Text and Unknown are taken as Real once negated, while Date and Null keep their type.
        if (!isNumeric(a.type))
            f.type = a.type == VType::Text || a.type == VType::Unknown ? VType::Real : a.type;
        // Negating True, stored as -1, gives 1, which is a number and not the stored form of a
        // truth value.
        if (f.type == VType::Bool)
            f.type = VType::Integer;
    }
    return f;
}

Frag Emitter::binary(const Expr& e, Scope& scope)
{
    // Left before right, so parameters on the left get the lower numbers.
    const Frag a = translate(*e.args[0], scope);
    const Frag b = translate(*e.args[1], scope);
    const QString& op = e.text;
    Frag f;
    // comparison() returns a whole new Frag, so it has to run before the flags are merged;
    // afterwards it would wipe them.
    if (isComparison(op))
        f = comparison(op, a, b);
    f.aggregate = a.aggregate || b.aggregate;
    f.sourcesUsed = a.sourcesUsed | b.sourcesUsed;
    if (isComparison(op))
        return f;
    if (op == QLatin1String("AND") || op == QLatin1String("OR")) {
        // All pieces go in through one arg() call. Chained calls would search the text already
        // inserted and expand a %1 that is part of a string literal.
        f.sql = QStringLiteral("(%1 %2 %3)").arg(a.sql, op, b.sql);
        f.type = VType::Bool;
    } else if (op == QLatin1String("XOR")) {
        // The <> 0 tests reduce both sides to 0 or 1 first. True is -1 and EXISTS gives 1, so for
        // that pair the test is 1 <> 1, which is false as it should be.
        f.sql = QStringLiteral("((%1 <> 0) <> (%2 <> 0))").arg(a.sql, b.sql);
        f.type = VType::Bool;
    } else if (op == QLatin1String("EQV")) {
        f.sql = QStringLiteral("((%1 <> 0) = (%2 <> 0))").arg(a.sql, b.sql);
        f.type = VType::Bool;
    } else if (op == QLatin1String("IMP")) {
        // False only when the left side is true and the right one false: for -1 and 0 this is (NOT
        // -1) OR 0, which is 0.
        f.sql = QStringLiteral("((NOT %1) OR %2)").arg(a.sql, b.sql);
        f.type = VType::Bool;
    } else if (op == QLatin1String("&") || op == QLatin1String("\\") || op == QLatin1String("MOD")) {
        const QueryFunction& helper = FindHelper(op);
        f.sql = applyForm(helper, {a, b});
        f.type = resultType(helper.result, {a, b});
    } else if (op == QLatin1String("+") && (a.type == VType::Text || b.type == VType::Text)) {
        // SQLite's + would turn both strings into numbers, so this branch must stay ahead of the
        // arithmetic one.
        f.sql = QStringLiteral("(%1 || %2)").arg(a.sql, b.sql);
        f.type = VType::Text;
    } else if (op == QLatin1String("+") || op == QLatin1String("-") || op == QLatin1String("*")) {
        f.sql = QStringLiteral("(%1 %2 %3)").arg(a.sql, op, b.sql);
        f.type = whole(a.type) && whole(b.type) ? VType::Integer : VType::Real;
        // Two operands of unknown type, such as two parameters, might be numbers or text, so the
        // type stays open.
        if (op == QLatin1String("+") && a.type == VType::Unknown && b.type == VType::Unknown)
            f.type = VType::Unknown;
    } else if (op == QLatin1String("/")) {
        // Real division, as the engine divides: 1112 / 100 is 11.12.
        f.sql = QStringLiteral("(CAST(%1 AS REAL) / %2)").arg(a.sql, b.sql);
        f.type = VType::Real;
    } else if (op == QLatin1String("^")) {
        f.sql = QStringLiteral("pow(%1, %2)").arg(a.sql, b.sql);
        f.type = VType::Real;
    } else {
        syntax(error_, QStringLiteral("operator %1").arg(op));
    }
    return f;
}

// BETWEEN, IN (list), LIKE and IS NULL.
Frag Emitter::membership(const Expr& e, Scope& scope)
{
    Frag f;
    f.type = VType::Bool;
    std::vector<Frag> a;
    a.reserve(e.args.size());
    bool text = false;
    // One Text operand anywhere makes the whole test a text comparison, so every operand is
    // translated before the collation is chosen.
    for (const auto& arg : e.args) {
        a.push_back(translate(*arg, scope));
        text = text || a.back().type == VType::Text;
        f.sourcesUsed |= a.back().sourcesUsed;
    }
    const Frag& v = a[0];
    // The collation goes on the tested value alone, because SQLite takes the collation of BETWEEN
    // and IN from the left operand. A value already marked collated needs none.
    const QString collate = text && !v.collated ? kCollate : QString();
    switch (e.kind) {
    case ExprKind::Between:
        f.sql = QStringLiteral("(%1%2 %3BETWEEN %4 AND %5)").arg(v.sql, collate, notText(e.negated), a[1].sql, a[2].sql);
        f.aggregate = v.aggregate || a[1].aggregate || a[2].aggregate;
        break;
    case ExprKind::InList: {
        QStringList items;
        // Item 0 is the tested value, so the list begins at 1.
        for (size_t i = 1; i < a.size(); ++i)
            items << a[i].sql;
        f.sql = QStringLiteral("(%1%2 %3IN (%4))").arg(v.sql, collate, notText(e.negated), items.join(QStringLiteral(", ")));
        f.aggregate = v.aggregate;
        break;
    }
    case ExprKind::Like:
        // The form from the table decides how both sides are written, so the collation chosen
        // above is not used here, and negation wraps the finished text.
        f.sql = applyForm(FindHelper(u"LIKE"), a);
        if (e.negated)
            f.sql = QStringLiteral("(NOT %1)").arg(f.sql);
        f.aggregate = v.aggregate || a[1].aggregate;
        break;
    default: // IS [NOT] NULL
        f.sql = QStringLiteral("(%1 IS %2NULL)").arg(v.sql, notText(e.negated));
        f.aggregate = v.aggregate;
        break;
    }
    return f;
}

// IN (SELECT ...), EXISTS (SELECT ...) and a scalar subquery.
Frag Emitter::subquery(const Expr& e, Scope& scope)
{
    if (scope.criteriaColumns)
        syntax(error_, QStringLiteral("a subquery in criteria"));
    Frag f;
    if (e.kind == ExprKind::InSelect) {
        // The tested value is translated before the inner select, so its parameters are numbered
        // first.
        const Frag v = translate(*e.args[0], scope);
        const SelectResult sub = select(*e.select, &scope, false);
        if (sub.columns.size() != 1)
            syntax(error_, QStringLiteral("a subquery under IN must give one column"));
        const bool text = v.type == VType::Text || sub.frags[0].type == VType::Text;
        f.sql = QStringLiteral("(%1%2 %3IN (%4))")
                    .arg(v.sql, text && !v.collated ? kCollate : QString(), notText(e.negated), sub.sql);
        f.type = VType::Bool;
        f.aggregate = v.aggregate;
        f.sourcesUsed = v.sourcesUsed;
        return f;
    }
    const SelectResult sub = select(*e.select, &scope, false);
    // This comes before the column check, because EXISTS may select more than one column.
    if (e.kind == ExprKind::Exists) {
        f.sql = QStringLiteral("(EXISTS (%1))").arg(sub.sql);
        f.type = VType::Bool;
        return f;
    }
    if (sub.columns.size() != 1)
        syntax(error_, QStringLiteral("a subquery used as a value must give one column"));
    f.sql = QStringLiteral("(%1)").arg(sub.sql);
    f.type = sub.frags[0].type;
    return f;
}

// An operand of &, as the text the engine would make of it.
QString Emitter::textOperand(const Frag& f)
{
    // Only a Single needs its own conversion. The SINGLE TEXT form must not use {t0} itself:
    // applyForm() would come back here with the same Frag without end.
    if (f.type == VType::Single)
        return applyForm(FindHelper(u"SINGLE TEXT"), {f});
    return f.sql;
}

// Sets only the text and the type; binary() adds the aggregate flag and the sources afterwards.
Frag Emitter::comparison(const QString& op, Frag a, Frag b)
{
    Frag f;
    f.type = VType::Bool;
    // True is stored as -1 and EXISTS gives 1: compare truth, not the number.
    if ((op == QLatin1String("=") || op == QLatin1String("<>")) && (a.boolLiteral || b.boolLiteral)
        && !(a.boolLiteral && b.boolLiteral)) {
        const Frag& lit = a.boolLiteral ? a : b;
        const Frag& other = a.boolLiteral ? b : a;
        // "= True" and "<> False" both become <> 0, while "= False" and "<> True" become = 0.
        const bool wantTrue = (op == QLatin1String("=")) == lit.boolValue;
        f.sql = QStringLiteral("(%1 %2 0)").arg(other.sql, wantTrue ? QStringLiteral("<>") : QStringLiteral("="));
        return f;
    }
    // Two Boolean literals also come this way, since -1 and 0 compare correctly as numbers.
    const bool text = a.type == VType::Text || b.type == VType::Text;
    const bool needCollate = text && !a.collated && !b.collated;
    f.sql = QStringLiteral("(%1%2 %3 %4)").arg(a.sql, needCollate ? kCollate : QString(), op, b.sql);
    return f;
}

// A function's SQLite text from its table form: {0}.. an argument, {t0} one as text, {c0} one
// with the text collation, {*} all of them.
QString Emitter::applyForm(const QueryFunction& fn, const std::vector<Frag>& args)
{
    const QLatin1StringView form(fn.sql);
    QString out;
    for (qsizetype i = 0; i < form.size(); ++i) {
        if (form[i] != u'{') {
            out += form[i];
            continue;
        }
        const qsizetype close = form.indexOf(u'}', i);
        // The key is what stands between the braces: for {t0} it is t0. Each opening brace in a
        // form therefore needs a closing one.
        const QLatin1StringView key = form.sliced(i + 1, close - i - 1);
        if (key == QLatin1StringView("*")) {
            QStringList all;
            for (const Frag& a : args)
                all << a.sql;
            out += all.join(QStringLiteral(", "));
        } else {
            // The first character is the way to write the argument and the last its index. In {0}
            // they are the same character, which matches neither t nor c and gives the plain text.
            // One digit allows indexes 0 to 9.
            const char how = key.front().toLatin1();
            const Frag& a = args[size_t(key.back().toLatin1() - '0')];
            out += how == 't' ? textOperand(a) : how == 'c' ? collatedTerm(a) : a.sql;
        }
        i = close;
    }
    return out;
}

// Count, Sum, Avg, Min, Max, First and Last.
Frag Emitter::aggregate(const Expr& e, const QueryFunction& fn, Scope& scope)
{
    Frag f;
    f.aggregate = true;
    // The star is handled before translate(), which rejects it as a value. call() has already
    // matched the argument count.
    if (e.args[0]->kind == ExprKind::Star) {
        if (!fn.star)
            syntax(error_, QStringLiteral("%1(*)").arg(e.text));
        Frag star;
        // Giving the star a Frag of its own lets the ordinary form serve: count({0}) would become
        // count(*).
        star.sql = QStringLiteral("*");
        f.sql = applyForm(fn, {star});
        f.type = resultType(fn.result, {star});
        return f;
    }
    const Frag a = translate(*e.args[0], scope);
    if (a.aggregate)
        syntax(error_, QStringLiteral("an aggregate inside an aggregate"));
    f.sourcesUsed = a.sourcesUsed;
    f.sql = applyForm(fn, {a});
    f.type = resultType(fn.result, {a});
    // Here the rules Argument and ArgumentType differ: both give the argument's type, but only the
    // first passes the collation on.
    f.collated = fn.result == ResultRule::Argument && a.collated;
    return f;
}

Frag Emitter::call(const Expr& e, Scope& scope)
{
    // Upper case and a dropped $ make Left$ and LEFT the same function; e.text keeps the user's
    // spelling for messages.
    QString name = e.text.toUpper();
    if (name.endsWith(QLatin1Char('$')))
        name.chop(1);
    // Two lookups tell two errors apart: no such name, or a known name without a form for this
    // many arguments.
    const QueryFunction* named = FunctionNamed(name);
    const QueryFunction* fn = named ? FindFunction(name, int(e.args.size())) : nullptr;
    const auto wrongCount = [&] { syntax(error_, QStringLiteral("wrong number of arguments to %1").arg(e.text)); };
    // Aggregates leave before the loop below, which refuses a star argument.
    if (named && named->kind == FunctionKind::Aggregate) {
        if (!fn)
            wrongCount();
        return aggregate(e, *fn, scope);
    }

    std::vector<Frag> a;
    a.reserve(e.args.size());
    Frag f;
    // Arguments are translated before the function itself is checked, so in Foo(Bar(1)) with both
    // names unknown the error names Bar.
    for (const auto& arg : e.args) {
        if (arg->kind == ExprKind::Star)
            syntax(error_, QStringLiteral("'*' in %1").arg(e.text));
        a.push_back(translate(*arg, scope));
        f.aggregate = f.aggregate || a.back().aggregate;
        f.sourcesUsed |= a.back().sourcesUsed;
    }
    if (!named)
        throw EngineError(errUndefinedFunction, QStringLiteral("Undefined function '%1' in expression.").arg(e.text));
    if (!fn)
        wrongCount();
    f.sql = applyForm(*fn, a);
    f.type = resultType(fn->result, a);
    return f;
}

} // namespace ks::db::sql::emitter
