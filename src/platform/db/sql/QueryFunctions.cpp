// The engine's built-in query functions, registered on every connection as SQLite functions.
#include "platform/db/sql/Translator.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>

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
    const float f = float(d);
    if (!std::isfinite(f))
        return QByteArray::number(d);
    for (int prec = 1; prec <= 9; ++prec) {
        const QByteArray s = QByteArray::number(double(f), 'g', prec);
        if (float(s.toDouble()) == f)
            return s;
    }
    return QByteArray::number(double(f), 'g', 9);
}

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
    case SQLITE_INTEGER:
        return QByteArray::number(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        QByteArray s = typeHint == 6 ? singleText(d) : realText(d);
        if (typeHint == 6)
            s.replace('e', 'E');
        return s;
    }
    case SQLITE_NULL:
        return {};
    default: {
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QByteArray(p ? p : "", sqlite3_value_bytes(v));
    }
    }
}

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

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

void resultNumber(sqlite3_context* ctx, double d)
{
    if (std::isfinite(d) && d == std::floor(d) && d >= -9.2e18 && d <= 9.2e18)
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        sqlite3_result_double(ctx, d);
}

void error(sqlite3_context* ctx, int number, const char* what)
{
    const QByteArray msg = QByteArray("jet:") + QByteArray::number(number) + ':' + what;
    sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
}

// A numeric argument: numbers as they are, numeric text converted, anything else nothing.
std::optional<double> number(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_NULL:
        return std::nullopt;
    default: {
        bool ok = false;
        const double d = QString::fromUtf8(textOf(v)).trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return d;
    }
    }
}

// Half to even, as the engine rounds a number into a whole one.
double roundEven(double d)
{
    return std::nearbyint(d);
}

// --- the functions -----------------------------------------------------------------------------

// a & b: Null only when both are Null.
void jetConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    bool allNull = true;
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
    if (t == SQLITE_INTEGER) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(v));
        return;
    }
    if (t == SQLITE_FLOAT) {
        resultNumber(ctx, sqlite3_value_double(v));
        return;
    }
    const QByteArray s = textOf(v);
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    int i = 0;
    const int n = int(s.size());
    auto skip = [&] {
        while (i < n && blank(s[i]))
            ++i;
    };
    skip();
    if (i + 1 < n && s[i] == '&' && (s[i + 1] == 'H' || s[i + 1] == 'h' || s[i + 1] == 'O' || s[i + 1] == 'o')) {
        const bool hex = s[i + 1] == 'H' || s[i + 1] == 'h';
        i += 2;
        quint64 value = 0;
        int digits = 0;
        for (; i < n; ++i) {
            const char c = s[i];
            if (blank(c))
                continue;
            int d = -1;
            if (c >= '0' && c <= '7')
                d = c - '0';
            else if (hex && c >= '8' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0)
                break;
            value = value * (hex ? 16 : 8) + quint64(d);
            ++digits;
        }
        qint64 result = qint64(value);
        // As an Integer or a Long when it fits one, like the engine's hexadecimal constants.
        if (hex && digits <= 4 && value >= 0x8000)
            result = qint64(value) - 0x10000;
        else if (hex && digits <= 8 && value >= 0x80000000ULL && value <= 0xFFFFFFFFULL)
            result = qint64(value) - 0x100000000LL;
        sqlite3_result_int64(ctx, result);
        return;
    }
    QByteArray clean;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        clean += s[i];
        ++i;
    }
    bool dot = false, digits = false, exponent = false;
    for (; i < n; ++i) {
        const char c = s[i];
        if (blank(c))
            continue;
        if (c >= '0' && c <= '9') {
            clean += c;
            digits = true;
        } else if (c == '.' && !dot) {
            clean += c;
            dot = true;
        } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && digits) {
            // An exponent only when digits follow it.
            int j = i + 1;
            while (j < n && blank(s[j]))
                ++j;
            QByteArray exp("e");
            if (j < n && (s[j] == '+' || s[j] == '-'))
                exp += s[j++];
            int k = j;
            while (k < n && ((s[k] >= '0' && s[k] <= '9') || blank(s[k]))) {
                if (!blank(s[k]))
                    exp += s[k];
                ++k;
            }
            if (k > j && exp.size() > 1 && (exp.back() >= '0' && exp.back() <= '9')) {
                clean += exp;
                exponent = true;
            }
            break;
        } else {
            break;
        }
    }
    if (!digits) {
        sqlite3_result_int64(ctx, 0);
        return;
    }
    if (!dot && !exponent) {
        bool ok = false;
        const qlonglong whole = clean.toLongLong(&ok);
        if (ok) {
            sqlite3_result_int64(ctx, whole);
            return;
        }
    }
    resultNumber(ctx, clean.toDouble());
}

// InStr([start,] text, part [, compare]): 1-based position, without regard to case; 0 when absent.
void jetInstr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 3) {
        sqlite3_result_error(ctx, "jet:5:InStr", -1);
        return;
    }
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
    if (*start - 1 > double(text.size())) {
        sqlite3_result_int64(ctx, 0);
        return;
    }
    const qsizetype from = qsizetype(*start) - 1;
    if (from > text.size()) {
        sqlite3_result_int64(ctx, 0);
        return;
    }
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
    const QString s = qtext(argv[0]).toCaseFolded();
    const QString p = qtext(argv[1]).toCaseFolded();
    sqlite3_result_int(ctx, likeMatch(s, p) ? -1 : 0);
}

// Both operands rounded half to even first, as the engine does for Mod and \.
bool wholeOperands(sqlite3_context* ctx, sqlite3_value** argv, qint64* a, qint64* b, const char* what)
{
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
    const double rx = roundEven(*x), ry = roundEven(*y);
    if (std::fabs(rx) > 9.2e18 || std::fabs(ry) > 9.2e18) {
        error(ctx, 6, what);
        return false;
    }
    *a = qint64(rx);
    *b = qint64(ry);
    if (*b == 0) {
        sqlite3_result_null(ctx); // division by zero gives Null, as with /
        return false;
    }
    return true;
}

void jetMod(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    qint64 a, b;
    if (wholeOperands(ctx, argv, &a, &b, "Mod"))
        sqlite3_result_int64(ctx, b == -1 ? 0 : a % b);
}

void jetIdiv(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    qint64 a, b;
    if (wholeOperands(ctx, argv, &a, &b, "\\"))
        sqlite3_result_int64(ctx, b == -1 ? -a : a / b);
}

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
    if (!n || *n < 0) {
        error(ctx, 5, "Right");
        return;
    }
    const QString s = qtext(argv[0]);
    const double k = roundEven(*n);
    resultText(ctx, k >= double(s.size()) ? s : s.right(qsizetype(k)));
}

void jetIsDate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const QString s = qtext(argv[0]).trimmed();
    static const QString pattern = QStringLiteral("0000-00-00 00:00:00");
    bool canonical = s.size() == pattern.size();
    for (qsizetype i = 0; canonical && i < s.size(); ++i)
        canonical = pattern[i] == QLatin1Char('0') ? s[i].isDigit() : s[i] == pattern[i];
    const bool ok = !s.isEmpty() && !CanonicalDateText(canonical ? s.left(10) + QLatin1Char(' ') + s.mid(11) : s).isEmpty();
    sqlite3_result_int(ctx, ok ? -1 : 0);
}

void jetIsNull(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? -1 : 0);
}

// First and Last: the value of the group's first or last row, in the order the rows are read.
struct Pick {
    sqlite3_value* value;
    bool seen;
};

void pickStep(sqlite3_context* ctx, sqlite3_value* v, bool last)
{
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
    const double r = roundEven(*d);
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

struct Scalar {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
};

} // namespace

void RegisterQueryFunctions(sqlite3* db)
{
    static const Scalar scalars[] = {
        {"jet_concat", -1, jetConcat}, {"jet_val", 1, jetVal}, {"jet_instr", -1, jetInstr}, {"jet_like", 2, jetLike},
        {"jet_mod", 2, jetMod}, {"jet_idiv", 2, jetIdiv}, {"jet_int", 1, jetInt}, {"jet_fix", 1, jetFix},
        {"jet_right", 2, jetRight}, {"jet_isdate", 1, jetIsDate}, {"jet_isnull", 1, jetIsNull}, {"jet_cstr", 1, cstrFn},
        {"jet_cstr", 2, cstrFn}, {"cstr", 1, cstrFn}, {"clng", 1, clngFn}, {"cint", 1, cintFn},
        {"nz", 1, nzFn}, {"nz", 2, nzFn}, {"iif", 3, iifFn}, {"ucase", 1, ucaseFn},
        {"lcase", 1, lcaseFn}, {"len", 1, lenFn},
    };
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    for (const Scalar& s : scalars)
        sqlite3_create_function_v2(db, s.name, s.args, flags, nullptr, s.fn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_first", 1, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, nullptr, firstStep, pickFinal, nullptr);
    sqlite3_create_function_v2(db, "jet_last", 1, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, nullptr, lastStep, pickFinal, nullptr);
}

} // namespace ks::db::sql
