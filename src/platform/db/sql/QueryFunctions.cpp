// The engine's built-in query functions: their SQLite implementations and the one table that
// lists them for the translator and for the registration on every connection.
#include "platform/db/sql/QueryFunctions.h"

#include "platform/db/NumberRules.h"
#include "platform/db/sql/Translator.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace ks::db::sql {

namespace {

// --- values as text ----------------------------------------------------------------------------

// The shortest text that reads back as the same float32.
QByteArray singleText(double d)
{
    // Narrowing drops the digits that a double adds to a Single: 12.35 held as 12.350000381469727
    // is compared as the float again.
    const float f = float(d);
    if (!std::isfinite(f))
        return QByteArray::number(d);
    // Nine significant digits are enough for any float32 to read back the same. For 12.35 the
    // precisions 1 to 3 read back as other values and 4 gives 12.35.
    for (int prec = 1; prec <= 9; ++prec) {
        const QByteArray s = QByteArray::number(double(f), 'g', prec);
        if (float(s.toDouble()) == f)
            return s;
    }
    return QByteArray::number(double(f), 'g', 9);
}

// Gives the shortest text that reads back as the same double: 2.0 becomes 2, and 1e+20 is written
// 1E+20.
QByteArray realText(double d)
{
    if (d == 0)
        return QByteArrayLiteral("0");
    QByteArray s = QString::number(d, 'g', QLocale::FloatingPointShortest).toUtf8();
    return s.replace('e', 'E');
}

// A value as the text the engine makes of it: whole numbers without ".0", dates as stored.
QByteArray textOf(sqlite3_value* v, int typeHint = 0)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QByteArray::number(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        QByteArray s = typeHint == 6 ? singleText(d) : realText(d);
        if (typeHint == 6)
            s.replace('e', 'E');
        return s;
    }
    // Null gives an empty text, the same as an empty value, so callers that must tell them apart
    // test for Null first.
    case SQLITE_NULL: return {};
    default: {
        // The text is fetched before its byte count, because sqlite3_value_text may convert the
        // value and so change the count.
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QByteArray(p ? p : "", sqlite3_value_bytes(v));
    }
    }
}

// Goes through UTF-16, so lengths and positions taken from the result count UTF-16 units, not
// bytes.
QString qtext(sqlite3_value* v)
{
    return QString::fromUtf8(textOf(v));
}

void resultText(sqlite3_context* ctx, const QByteArray& s)
{
    sqlite3_result_text(ctx, s.constData(), int(s.size()), SQLITE_TRANSIENT);
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    resultText(ctx, s.toUtf8());
}

// A whole number's decimal text, made where it is (a sort key of "x & ''" makes one a row), and
// kept with its terminating zero: Val reading it back then makes no copy of it.
void resultWhole(sqlite3_context* ctx, sqlite3_int64 v)
{
    // The longest sqlite3_int64 takes 20 characters with its sign, so to_chars cannot run out of
    // room, and the last byte stays free for the zero it does not write.
    char text[24];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text - 1, static_cast<long long>(v));
    *end.ptr = '\0';
    sqlite3_result_text(ctx, text, -1, SQLITE_TRANSIENT);
}

// Looks at the first argc values only; a caller may pass fewer than it has to leave a trailing
// argument out, as InStr does.
bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

// Whole results go back as INTEGER, so 3.0 is returned as 3 while 2.5 stays REAL. The limits lie
// just inside the sqlite3_int64 range, which keeps the cast defined; infinities and NaN take the
// other branch.
void resultNumber(sqlite3_context* ctx, double d)
{
    if (std::isfinite(d) && d == std::floor(d) && d >= -9.2e18 && d <= 9.2e18)
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        sqlite3_result_double(ctx, d);
}

// Errors travel as text of the form jet:number:what, for example jet:13:CLng for a value that is
// not a number.
void error(sqlite3_context* ctx, int number, const char* what)
{
    const QByteArray msg = QByteArray("jet:") + QByteArray::number(number) + ':' + what;
    sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
}

// A numeric argument: numbers as they are, numeric text converted, anything else nothing.
std::optional<double> number(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_NULL: return std::nullopt;
    default: {
        bool ok = false;
        // The whole trimmed text must be a number: ' 12.5 ' gives 12.5, while 12abc and an empty
        // text give nothing.
        const double d = QString::fromUtf8(textOf(v)).trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return d;
    }
    }
}

// --- the functions -----------------------------------------------------------------------------

// a & b: Null only when both are Null.
void jetConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Most joins are of one value and empty texts ("x & ''" makes a text of x, in many a sort
    // key): the one value's text is the result then, a text taken as it is.
    int one = -1;
    // Set by any argument that is not Null, an empty text included, so Null & '' gives '' and not
    // Null.
    bool anyValue = false;
    bool single = true;
    // Looks for a second value with text and stops there. For (5, '') one ends at 0 and single
    // stays true; for ('a', 'b') the second turn finds one already set and makes single false.
    for (int i = 0; i < argc && single; ++i) {
        const int t = sqlite3_value_type(argv[i]);
        if (t == SQLITE_NULL)
            continue;
        anyValue = true;
        if (t == SQLITE_TEXT && sqlite3_value_bytes(argv[i]) == 0)
            continue;
        single = one < 0;
        one = i;
    }
    if (single) {
        if (!anyValue)
            sqlite3_result_null(ctx);
        else if (one < 0)
            sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
        else if (sqlite3_value_type(argv[one]) == SQLITE_TEXT)
            sqlite3_result_value(ctx, argv[one]);
        else if (sqlite3_value_type(argv[one]) == SQLITE_INTEGER)
            resultWhole(ctx, sqlite3_value_int64(argv[one]));
        else
            resultText(ctx, textOf(argv[one]));
        return;
    }
    bool allNull = true;
    // The full join starts over from the first argument: ('a', Null, 5) gives a5.
    QByteArray out;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            continue;
        allNull = false;
        out += textOf(argv[i]);
    }
    if (allNull)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, out);
}

// Val(x): the number at the start of a text, as the engine reads it.
void jetVal(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    const int t = sqlite3_value_type(v);
    if (t == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Passed on without going through double, which would lose digits above 2^53.
    if (t == SQLITE_INTEGER) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(v));
        return;
    }
    if (t == SQLITE_FLOAT) {
        resultNumber(ctx, sqlite3_value_double(v));
        return;
    }
    // The text read where SQLite holds it.
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const ValNumber n = ReadVal(QByteArrayView(p ? p : "", sqlite3_value_bytes(v)));
    if (n.whole)
        sqlite3_result_int64(ctx, n.integer);
    else
        resultNumber(ctx, n.real);
}

// InStr([start,] text, part [, compare]): 1-based position, without regard to case; 0 when absent.
void jetInstr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Registered for any number of arguments, so the count is checked here. The two-argument InStr
    // is written as jet_instr(1, text, part) and so has three.
    if (argc < 3) {
        sqlite3_result_error(ctx, "jet:5:InStr", -1);
        return;
    }
    // The fourth argument is left out of the Null test: a Null compare does not make the result
    // Null but means the default, a comparison that ignores case.
    if (anyNull(argc < 4 ? argc : 3, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto start = number(argv[0]);
    if (!start || *start < 1) {
        error(ctx, 5, "InStr");
        return;
    }
    const bool binary = argc >= 4 && sqlite3_value_type(argv[3]) != SQLITE_NULL && sqlite3_value_int(argv[3]) == 0;
    QString text = qtext(argv[1]);
    QString part = qtext(argv[2]);
    if (!binary) {
        text = text.toCaseFolded();
        part = part.toCaseFolded();
    }
    // Compared as double before the cast below, since a start like 1e300 does not fit qsizetype.
    if (*start - 1 > double(text.size())) {
        sqlite3_result_int64(ctx, 0);
        return;
    }
    const qsizetype from = qsizetype(*start) - 1;
    if (from > text.size()) {
        sqlite3_result_int64(ctx, 0);
        return;
    }
    // An empty part is found where the search starts: InStr(3, 'abc', '') gives 3.
    if (part.isEmpty()) {
        sqlite3_result_int64(ctx, from + 1);
        return;
    }
    const qsizetype at = text.indexOf(part, from);
    sqlite3_result_int64(ctx, at < 0 ? 0 : at + 1);
}

// One pattern element at PI against C: ? any character, # a digit, [set] / [!set] with ranges,
// anything else itself. Sets *next to the element after it.
bool likeOne(const QString& p, qsizetype pi, QChar c, qsizetype* next)
{
    const QChar e = p[pi];
    if (e == QLatin1Char('?')) {
        *next = pi + 1;
        return true;
    }
    if (e == QLatin1Char('#')) {
        *next = pi + 1;
        return c.isDigit();
    }
    if (e == QLatin1Char('[')) {
        // The first ] closes the set. With none, the [ falls through to the last line and stands
        // for itself.
        const qsizetype close = p.indexOf(QLatin1Char(']'), pi + 1);
        if (close >= 0) {
            QStringView set = QStringView(p).mid(pi + 1, close - pi - 1);
            bool negate = false;
            if (set.size() > 1 && set[0] == QLatin1Char('!')) {
                negate = true;
                set = set.mid(1);
            }
            bool hit = false;
            for (qsizetype k = 0; k < set.size(); ++k) {
                // A hyphen makes a range only with a character on each side: [a-c] takes a, b and
                // c, while [a-] takes a or the hyphen.
                if (k + 2 < set.size() && set[k + 1] == QLatin1Char('-')) {
                    hit = hit || (c >= set[k] && c <= set[k + 2]);
                    k += 2;
                } else {
                    hit = hit || c == set[k];
                }
            }
            *next = close + 1;
            return !set.isEmpty() && hit != negate;
        }
    }
    *next = pi + 1;
    return c == e;
}

// Like with the engine's wildcards, in time proportional to text times pattern (one '*' is
// retried at a time, never nested backtracking).
bool likeMatch(const QString& s, const QString& p)
{
    // starP is the pattern index after the last '*' seen, -1 before any; starS is the text index
    // where the part that this '*' leaves over begins.
    qsizetype si = 0, pi = 0, starP = -1, starS = 0;
    while (si < s.size()) {
        qsizetype next = 0;
        if (pi < p.size() && p[pi] == QLatin1Char('*')) {
            while (pi < p.size() && p[pi] == QLatin1Char('*'))
                ++pi;
            starP = pi;
            starS = si;
        } else if (pi < p.size() && likeOne(p, pi, s[si], &next)) {
            ++si;
            pi = next;
        } else if (starP >= 0) {
            // The last '*' takes one more character and the pattern after it starts again. For
            // 'abcbd' against 'a*bd' the first b matches but c fails against d; the '*' then takes
            // b, and c after it, and bd matches at the end.
            pi = starP;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == QLatin1Char('*'))
        ++pi;
    return pi == p.size();
}

void jetLike(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Folding the pattern as well turns [A-Z] into [a-z], so sets and ranges ignore case too.
    const QString s = qtext(argv[0]).toCaseFolded();
    const QString p = qtext(argv[1]).toCaseFolded();
    sqlite3_result_int(ctx, likeMatch(s, p) ? -1 : 0);
}

// Both operands rounded half to even first, as the engine does for Mod and \.
bool wholeOperands(sqlite3_context* ctx, sqlite3_value** argv, qint64* a, qint64* b, const char* what)
{
    // On every false return the result or error is already set, so the callers just return.
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return false;
    }
    const auto x = number(argv[0]);
    const auto y = number(argv[1]);
    if (!x || !y) {
        error(ctx, 13, what);
        return false;
    }
    const double rx = RoundHalfEven(*x), ry = RoundHalfEven(*y);
    if (std::fabs(rx) > 9.2e18 || std::fabs(ry) > 9.2e18) {
        error(ctx, 6, what);
        return false;
    }
    *a = qint64(rx);
    *b = qint64(ry);
    // Tested after rounding, so a divisor of 0.4 counts as zero too.
    if (*b == 0) {
        sqlite3_result_null(ctx); // division by zero gives Null, as with /
        return false;
    }
    return true;
}

void jetMod(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    qint64 a, b;
    // Nothing is left over when dividing by -1, so % is not run for it. Otherwise the sign follows
    // the left operand: -7 Mod 3 gives -1.
    if (wholeOperands(ctx, argv, &a, &b, "Mod"))
        sqlite3_result_int64(ctx, b == -1 ? 0 : a % b);
}

void jetIdiv(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    qint64 a, b;
    if (wholeOperands(ctx, argv, &a, &b, "\\"))
        sqlite3_result_int64(ctx, b == -1 ? -a : a / b);
}

// Int goes down and Fix goes toward zero: Int(-2.5) is -3 and Fix(-2.5) is -2. Integers skip the
// double and keep all their digits.
void roundingFunction(sqlite3_context* ctx, sqlite3_value* v, bool floorIt)
{
    const int t = sqlite3_value_type(v);
    if (t == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (t == SQLITE_INTEGER) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(v));
        return;
    }
    const auto d = number(v);
    if (!d) {
        error(ctx, 13, floorIt ? "Int" : "Fix");
        return;
    }
    resultNumber(ctx, floorIt ? std::floor(*d) : std::trunc(*d));
}

void jetInt(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    roundingFunction(ctx, argv[0], true);
}

void jetFix(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    roundingFunction(ctx, argv[0], false);
}

// Right(x, n): the last n characters; none for n <= 0.
void jetRight(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto n = number(argv[1]);
    // A negative count is an error, tested before rounding; 0 gives the empty text.
    if (!n || *n < 0) {
        error(ctx, 5, "Right");
        return;
    }
    const QString s = qtext(argv[0]);
    // Right('abc', 1.5) rounds to 2 and gives bc. The size is compared as double first, so a huge
    // count is never cast.
    const double k = RoundHalfEven(*n);
    resultText(ctx, k >= double(s.size()) ? s : s.right(qsizetype(k)));
}

void jetIsDate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Only text can be a date here: a number gives 0, and so does Null, which does not make the
    // result Null.
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const QString s = qtext(argv[0]).trimmed();
    static const QString pattern = QStringLiteral("0000-00-00 00:00:00");
    bool canonical = s.size() == pattern.size();
    for (qsizetype i = 0; canonical && i < s.size(); ++i)
        canonical = pattern[i] == QLatin1Char('0') ? s[i].isDigit() : s[i] == pattern[i];
    // A right shape is not enough: the text counts as a date when CanonicalDateText returns
    // something for it.
    const bool ok = !s.isEmpty() && !CanonicalDateText(canonical ? s.left(10) + QLatin1Char(' ') + s.mid(11) : s).isEmpty();
    sqlite3_result_int(ctx, ok ? -1 : 0);
}

void jetIsNull(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? -1 : 0);
}

// First and Last: the value of the group's first or last row, in the order the rows are read.
struct Pick {
    // A copy made by sqlite3_value_dup and owned here; freed when Last replaces it and in
    // pickFinal.
    sqlite3_value* value;
    // Lets First ignore later rows once it has one, a Null in the first row included.
    bool seen;
};

void pickStep(sqlite3_context* ctx, sqlite3_value* v, bool last)
{
    // SQLite hands out the same block for every row of a group and fills it with zeros at first,
    // so value starts null and seen false. The pointer is null when memory runs out.
    auto* p = static_cast<Pick*>(sqlite3_aggregate_context(ctx, sizeof(Pick)));
    if (!p)
        return;
    if (p->seen && !last)
        return;
    if (p->value)
        sqlite3_value_free(p->value);
    p->value = sqlite3_value_dup(v);
    p->seen = true;
}

void firstStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    pickStep(ctx, argv[0], false);
}

void lastStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    pickStep(ctx, argv[0], true);
}

void pickFinal(sqlite3_context* ctx)
{
    // Size 0 asks for the block without making one: a group with no rows gets none and gives Null.
    auto* p = static_cast<Pick*>(sqlite3_aggregate_context(ctx, 0));
    if (!p || !p->value) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_value(ctx, p->value);
    sqlite3_value_free(p->value);
    p->value = nullptr;
}

void cstrFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // cstr passes one argument and so no hint; the helper jet_cstr passes 6 to get the text of a
    // Single.
    const int hint = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    resultText(ctx, textOf(argv[0], hint));
}

void wholeConversion(sqlite3_context* ctx, sqlite3_value* v, double lo, double hi, const char* what)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto d = number(v);
    if (!d) {
        error(ctx, 13, what);
        return;
    }
    // Rounded before the range check: CInt(32767.4) gives 32767, while 32767.5 rounds to 32768 and
    // is error 6. Halves go to the even number, so CLng(2.5) is 2.
    const double r = RoundHalfEven(*d);
    if (r < lo || r > hi) {
        error(ctx, 6, what);
        return;
    }
    sqlite3_result_int64(ctx, sqlite3_int64(r));
}

void clngFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    wholeConversion(ctx, argv[0], -2147483648.0, 2147483647.0, "CLng");
}

void cintFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    wholeConversion(ctx, argv[0], -32768.0, 32767.0, "CInt");
}

void nzFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void iifFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Null and text that is not a number choose the third argument, the same as 0.
    const auto c = number(argv[0]);
    sqlite3_result_value(ctx, c && *c != 0 ? argv[1] : argv[2]);
}

void caseFn(sqlite3_context* ctx, sqlite3_value* v, bool upper)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = qtext(v);
    resultText(ctx, upper ? s.toUpper() : s.toLower());
}

void ucaseFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    caseFn(ctx, argv[0], true);
}

void lcaseFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    caseFn(ctx, argv[0], false);
}

void lenFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, qtext(argv[0]).size());
}

using K = FunctionKind;
using R = ResultRule;

// Every function a statement may call, the helpers the translator writes for operators, and
// the SQLite functions of ours behind them.
const QueryFunction kFunctions[] = {
    // name, kind, arguments, result, SQLite text, then the function of ours it calls
    {"VAL", K::Scalar, 1, 1, R::Real, "jet_val({0})", "jet_val", 1, 1, jetVal},
    {"TRIM", K::Scalar, 1, 1, R::Text, "trim({t0})"},
    {"LTRIM", K::Scalar, 1, 1, R::Text, "ltrim({t0})"},
    {"RTRIM", K::Scalar, 1, 1, R::Text, "rtrim({t0})"},
    {"LEFT", K::Scalar, 2, 2, R::Text, "substr({t0}, 1, {1})"},
    {"RIGHT", K::Scalar, 2, 2, R::Text, "jet_right({t0}, {1})", "jet_right", 2, 2, jetRight},
    {"MID", K::Scalar, 2, 2, R::Text, "substr({t0}, {1})"},
    {"MID", K::Scalar, 3, 3, R::Text, "substr({t0}, {1}, {2})"},
    {"INSTR", K::Scalar, 2, 2, R::Integer, "jet_instr(1, {*})", "jet_instr", -1, -1, jetInstr},
    {"INSTR", K::Scalar, 3, 4, R::Integer, "jet_instr({*})"},
    {"ISDATE", K::Scalar, 1, 1, R::Bool, "jet_isdate({0})", "jet_isdate", 1, 1, jetIsDate},
    {"ISNULL", K::Scalar, 1, 1, R::Bool, "jet_isnull({0})", "jet_isnull", 1, 1, jetIsNull},
    // Dates are stored as 'YYYY-MM-DD HH:MM:SS'.
    {"YEAR", K::Scalar, 1, 1, R::Integer, "CAST(substr({0}, 1, 4) AS INTEGER)"},
    {"MONTH", K::Scalar, 1, 1, R::Integer, "CAST(substr({0}, 6, 2) AS INTEGER)"},
    {"DAY", K::Scalar, 1, 1, R::Integer, "CAST(substr({0}, 9, 2) AS INTEGER)"},
    {"HOUR", K::Scalar, 1, 1, R::Integer, "CAST(substr({0}, 12, 2) AS INTEGER)"},
    {"MINUTE", K::Scalar, 1, 1, R::Integer, "CAST(substr({0}, 15, 2) AS INTEGER)"},
    {"SECOND", K::Scalar, 1, 1, R::Integer, "CAST(substr({0}, 18, 2) AS INTEGER)"},
    {"INT", K::Scalar, 1, 1, R::WholeOrReal, "jet_int({0})", "jet_int", 1, 1, jetInt},
    {"FIX", K::Scalar, 1, 1, R::WholeOrReal, "jet_fix({0})", "jet_fix", 1, 1, jetFix},
    {"ABS", K::Scalar, 1, 1, R::Absolute, "abs({0})"},
    {"IIF", K::Scalar, 3, 3, R::Choice, "(CASE WHEN {0} THEN {1} ELSE {2} END)", "iif", 3, 3, iifFn},
    // In a query, Nz without a second value gives the empty text.
    {"NZ", K::Scalar, 1, 1, R::TextOrUnknown, "ifnull({0}, '')", "nz", 1, 2, nzFn},
    {"NZ", K::Scalar, 2, 2, R::SameOrUnknown, "ifnull({0}, {1})"},
    {"UCASE", K::Scalar, 1, 1, R::Text, "ucase({t0})", "ucase", 1, 1, ucaseFn},
    {"LCASE", K::Scalar, 1, 1, R::Text, "lcase({t0})", "lcase", 1, 1, lcaseFn},
    {"LEN", K::Scalar, 1, 1, R::Integer, "len({t0})", "len", 1, 1, lenFn},
    {"CSTR", K::Scalar, 1, 1, R::Text, "cstr({t0})", "cstr", 1, 1, cstrFn},
    {"CLNG", K::Scalar, 1, 1, R::Integer, "clng({0})", "clng", 1, 1, clngFn},
    {"CINT", K::Scalar, 1, 1, R::Integer, "cint({0})", "cint", 1, 1, cintFn},
    {"DATE", K::Scalar, 0, 0, R::Date, "strftime('%Y-%m-%d 00:00:00', 'now', 'localtime')"},
    {"NOW", K::Scalar, 0, 0, R::Date, "strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')"},
    {"TIME", K::Scalar, 0, 0, R::Date, "strftime('1899-12-30 %H:%M:%S', 'now', 'localtime')"},

    {"COUNT", K::Aggregate, 1, 1, R::Integer, "count({0})", nullptr, 0, 0, nullptr, nullptr, true},
    {"SUM", K::Aggregate, 1, 1, R::WholeOrReal, "sum({0})"},
    {"AVG", K::Aggregate, 1, 1, R::Real, "avg({0})"},
    {"MIN", K::Aggregate, 1, 1, R::Argument, "min({c0})"},
    {"MAX", K::Aggregate, 1, 1, R::Argument, "max({c0})"},
    {"FIRST", K::Aggregate, 1, 1, R::ArgumentType, "jet_first({0})", "jet_first", 1, 1, firstStep, pickFinal},
    {"LAST", K::Aggregate, 1, 1, R::ArgumentType, "jet_last({0})", "jet_last", 1, 1, lastStep, pickFinal},

    {"&", K::Helper, 2, 2, R::Text, "jet_concat({t0}, {t1})", "jet_concat", -1, -1, jetConcat},
    {"\\", K::Helper, 2, 2, R::Integer, "jet_idiv({0}, {1})", "jet_idiv", 2, 2, jetIdiv},
    {"MOD", K::Helper, 2, 2, R::Integer, "jet_mod({0}, {1})", "jet_mod", 2, 2, jetMod},
    {"LIKE", K::Helper, 2, 2, R::Bool, "jet_like({0}, {1})", "jet_like", 2, 2, jetLike},
    // A Single as the engine's text of it ("12.35", not the double's digits); 6 is its type code.
    {"SINGLE TEXT", K::Helper, 1, 1, R::Text, "jet_cstr({0}, 6)", "jet_cstr", 1, 2, cstrFn},
};

// An exact comparison: the table's names are upper case, so name must be too.
bool named(const QueryFunction& f, QStringView name)
{
    return name == QLatin1StringView(f.name);
}

} // namespace

std::span<const QueryFunction> QueryFunctions()
{
    return kFunctions;
}

// Ignores the argument count, so a null here means an unknown name, while a null from FindFunction
// may also mean a wrong count. Helpers are skipped in both, which keeps them from being found by a
// function's name.
const QueryFunction* FunctionNamed(QStringView name)
{
    for (const QueryFunction& f : kFunctions)
        if (f.kind != FunctionKind::Helper && named(f, name))
            return &f;
    return nullptr;
}

// The count picks among rows of one name: INSTR with 2 arguments takes the row that adds the start
// 1, with 3 or 4 the row after it.
const QueryFunction* FindFunction(QStringView name, int args)
{
    for (const QueryFunction& f : kFunctions)
        if (f.kind != FunctionKind::Helper && named(f, name) && args >= f.minArgs && args <= f.maxArgs)
            return &f;
    return nullptr;
}

// The name must be that of a Helper row; any other runs into Q_UNREACHABLE, which is undefined
// behaviour.
const QueryFunction& FindHelper(QStringView name)
{
    for (const QueryFunction& f : kFunctions)
        if (f.kind == FunctionKind::Helper && named(f, name))
            return f;
    Q_UNREACHABLE();
}

void RegisterQueryFunctions(sqlite3* db)
{
    for (const QueryFunction& f : kFunctions) {
        // Rows without a name of their own use SQLite's functions or one that another row
        // registers, as the second INSTR does.
        if (!f.sqliteName)
            continue;
        const bool aggregate = f.kind == FunctionKind::Aggregate;
        // First and Last depend on the order rows are read in.
        const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (aggregate ? 0 : SQLITE_DETERMINISTIC);
        // One registration for each argument count: nz gets 1 and 2. For -1 to -1 the loop runs
        // once, and -1 tells SQLite to accept any count.
        for (int n = f.sqliteMinArgs; n <= f.sqliteMaxArgs; ++n)
            sqlite3_create_function_v2(db, f.sqliteName, n, flags, nullptr, aggregate ? nullptr : f.function,
                                       aggregate ? f.function : nullptr, f.final, nullptr);
    }
}

} // namespace ks::db::sql
