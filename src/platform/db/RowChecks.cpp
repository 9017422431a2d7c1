/*
 * Builds the SQL calls that check a row's values inside a trigger, and implements the SQL
 * functions behind them. RowCheckCalls writes the fields into a spec text, a line for each with
 * type, size, flags and label, and parseSpec reads that text back within checkRow, so the two must
 * change together. Values are matched to fields by position alone: the arguments have to follow
 * the spec's order. refusal judges one value, and the first error number it gives becomes the SQL
 * error that stops the statement.
 */
#include "platform/db/RowChecks.h"

#include "platform/db/Catalog.h"
#include "platform/db/sql/Quoting.h"
#include "platform/db/ErrorText.h"
#include "platform/db/Types.h"

#include <sqlite3.h>

#include <QHash>
#include <QStringList>

#include <cmath>
#include <limits>

namespace ks::db {

namespace {

// Bits that are or-ed together in one field's flags, so kCounterKept must not share a bit with the
// three taken from sql. NoteWriteChecks asks for the flags with update false and so never stores
// kCounterKept in writeChecks.
enum CheckFlag {
    kZeroLength = sql::kCheckZeroLength,
    kPrimaryNull = sql::kCheckPrimaryNull,
    kRequired = sql::kCheckRequired,
    kCounterKept = 8
};

struct FieldCheck {
    int type = 0;
    int size = 0;
    int flags = 0;
    QByteArray label;
};

// Has to name the same types as the cases in refusal. A memo field is not among them and enters a
// spec through its flags alone.
bool hasTypeCheck(int type) {
    switch (type) {
    case dbText:
    case dbByte:
    case dbInteger:
    case dbLong:
    case dbSingle:
    case dbDouble:
    case dbDate: return true;
    default: return false;
    }
}

// An auto-increment field is excused from both Null checks; on an update it gets kCounterKept
// instead.
int flagsOf(const TableMeta& t, size_t i, bool update) {
    const auto& f = t.fields[i];
    const bool autoInc = (f.attributes & dbAutoIncrField) != 0;
    int flags = 0;
    if ((f.type == dbText || f.type == dbMemo) && !f.allowZeroLength) flags |= kZeroLength;
    if (!autoInc && t.isPrimaryField(static_cast<int>(i))) flags |= kPrimaryNull;
    if (!autoInc && f.required) flags |= kRequired;
    if (autoInc && update) flags |= kCounterKept;
    return flags;
}

// Takes "10,50,1,T.A,B" apart into type 10, size 50, flags 1 and label "T.A,B": the first three
// parts have 5 characters and their commas 3, so the label starts at offset 8.
std::vector<FieldCheck> parseSpec(const QByteArray& text) {
    std::vector<FieldCheck> out;
    const QList<QByteArray> fields = text.split('\n');
    for (const QByteArray& line : fields) {
        // The newline that ends the last field leaves an empty piece after it.
        if (line.isEmpty()) continue;
        const QList<QByteArray> parts = line.split(',');
        if (parts.size() < 4) continue;
        FieldCheck c;
        c.type = parts[0].toInt();
        c.size = parts[1].toInt();
        c.flags = parts[2].toInt();
        // The label is the rest: a name may hold commas.
        c.label = line.mid(parts[0].size() + parts[1].size() + parts[2].size() + 3);
        out.push_back(std::move(c));
    }
    return out;
}

// length() as SQLite counts it: characters of text (up to a NUL), of a number's text, bytes of a blob.
qint64 sqlLength(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_BLOB: return sqlite3_value_bytes(v);
    // -1 lies below any size limit, so a Null passes the text size test and is left to the flags.
    case SQLITE_NULL: return -1;
    default: {
        const unsigned char* t = sqlite3_value_text(v);
        qint64 n = 0;
        // A byte of the form 10xxxxxx continues a UTF-8 character and is not counted: "é" is the
        // two bytes C3 A9 and counts once.
        for (; t && *t; ++t)
            if ((*t & 0xC0) != 0x80) ++n;
        return n;
    }
    }
}

// NEW IS NOT OLD for the values of one column.
bool differs(sqlite3_value* a, sqlite3_value* b) {
    const int ta = sqlite3_value_type(a), tb = sqlite3_value_type(b);
    // Two Nulls are alike; a Null and a value differ.
    if (ta == SQLITE_NULL || tb == SQLITE_NULL) return ta != tb;
    const bool na = ta == SQLITE_INTEGER || ta == SQLITE_FLOAT, nb = tb == SQLITE_INTEGER || tb == SQLITE_FLOAT;
    if (na != nb) return true;
    // Whole numbers are compared as such, because a double cannot tell 9007199254740993 from
    // 9007199254740992. A whole number and a real go through double below, so 5 and 5.0 are alike.
    if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) return sqlite3_value_int64(a) != sqlite3_value_int64(b);
    if (na) return sqlite3_value_double(a) != sqlite3_value_double(b);
    if (ta != tb) return true;
    const int n = sqlite3_value_bytes(a);
    return n != sqlite3_value_bytes(b) || memcmp(sqlite3_value_blob(a), sqlite3_value_blob(b), static_cast<size_t>(n)) != 0;
}

// The first refusal for value V of field C (0 when it passes), in the order the checks were
// always made: type and size first, then the flags.
int refusal(const FieldCheck& c, sqlite3_value* v, sqlite3_value* old) {
    // Read before sqlLength is called, which can make SQLite convert a number to text; after that
    // the value's type is no longer defined.
    const int stype = sqlite3_value_type(v);
    switch (c.type) {
    case dbText:
        if (sqlLength(v) > (c.size > 0 ? c.size : 255)) return errFieldTooSmall;
        break;
    case dbByte:
    case dbInteger:
    case dbLong: {
        // A real is refused even when it has no fraction: 3.0 stored as a real gives
        // errConversion.
        if (stype != SQLITE_INTEGER && stype != SQLITE_NULL) return errConversion;
        if (stype == SQLITE_NULL) break;
        const qint64 i = sqlite3_value_int64(v);
        const qint64 lo = c.type == dbByte ? 0 : c.type == dbInteger ? -32768 : std::numeric_limits<qint32>::min();
        const qint64 hi = c.type == dbByte ? 255 : c.type == dbInteger ? 32767 : std::numeric_limits<qint32>::max();
        if (i < lo || i > hi) return errNumericOverflow;
        break;
    }
    case dbSingle:
    case dbDouble:
        if (stype != SQLITE_INTEGER && stype != SQLITE_FLOAT && stype != SQLITE_NULL) return errConversion;
        break;
    case dbDate:
        // A date has to be text of exactly 19 characters; a number or a blob is refused.
        if (stype != SQLITE_NULL && (stype != SQLITE_TEXT || sqlLength(v) != 19)) return errConversion;
        break;
    default: break;
    }
    if ((c.flags & kZeroLength) && stype == SQLITE_TEXT && sqlLength(v) == 0) return errZeroLength;
    // Tested before kRequired, so a Null in a primary field that is also required reports
    // errNullInIndex.
    if ((c.flags & kPrimaryNull) && stype == SQLITE_NULL) return errNullInIndex;
    if ((c.flags & kRequired) && stype == SQLITE_NULL) return errFieldRequired;
    // An old value of Null means that no number was given yet, so one may still be set.
    if ((c.flags & kCounterKept) && old && sqlite3_value_type(old) != SQLITE_NULL && differs(v, old))
        return errFieldCannotBeUpdated;
    return 0;
}

// Parsed specs by their text, per connection. A trigger's program loses its auxiliary data at
// the end of every row, so the parse is kept here instead.
struct SpecCache {
    QHash<QByteArray, std::vector<FieldCheck>> specs;
};

// Handed to SQLite along with the cache; SQLite calls it when the function is replaced or the
// connection closes.
void deleteCache(void* p) {
    delete static_cast<SpecCache*>(p);
}

void checkRow(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // clang-format off
    if (argc < 1) { sqlite3_result_error(ctx, "jet_check_row: no spec", -1); return; }
    auto* cache = static_cast<SpecCache*>(sqlite3_user_data(ctx));
    // Borrows the argument's bytes for the lookup without copying them. They last only as long as
    // this call.
    const QByteArray key = QByteArray::fromRawData(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
    // clang-format on
    auto found = cache->specs.constFind(key);
    // The stored key is a deep copy, since the borrowed bytes would dangle after the call.
    if (found == cache->specs.constEnd()) found = cache->specs.insert(QByteArray(key.constData(), key.size()), parseSpec(key));
    const std::vector<FieldCheck>& spec = found.value();
    int a = 1;
    for (const FieldCheck& c : spec) {
        if (a >= argc) break;
        sqlite3_value* v = argv[a++];
        sqlite3_value* old = nullptr;
        // A counter field takes two arguments, NEW and then OLD; both must be stepped over or the
        // fields after it would get the wrong values.
        if (c.flags & kCounterKept) old = a < argc ? argv[a++] : nullptr;
        if (const int n = refusal(c, v, old)) {
            const QByteArray m = TaggedMessage(n, QString::fromUtf8(c.label));
            sqlite3_result_error(ctx, m.constData(), static_cast<int>(m.size()));
            return;
        }
    }
    // The Null says nothing about the row; a refusal shows itself only as an error.
    sqlite3_result_null(ctx);
}

// jet_counter_kept(new, old, 'TABLE.FIELD'): NEW, unless it would change a number already given.
void counterKept(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // clang-format off
    if (argc < 3) { sqlite3_result_error(ctx, "jet_counter_kept: too few arguments", -1); return; }
    if (sqlite3_value_type(argv[1]) != SQLITE_NULL && differs(argv[0], argv[1])) {
        const QByteArray m = TaggedMessage(errFieldCannotBeUpdated, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[2]))));
        // clang-format on
        sqlite3_result_error(ctx, m.constData(), static_cast<int>(m.size()));
        return;
    }
    sqlite3_result_value(ctx, argv[0]);
}

} // namespace

QString RowCheckCalls(const TableMeta& t, const std::vector<size_t>& ordinals, bool update) {
    // SQLite refuses a call of more than 127 arguments by default, and a table may have 255 fields:
    // the checks of a wide table go into several calls, each with its own spec, in field order.
    constexpr int kMaxValues = 100;
    QStringList calls;
    QString spec, values;
    int count = 0;
    const auto flush = [&] {
        if (!spec.isEmpty()) calls << QStringLiteral("jet_check_row(") + sql::QuoteText(spec) + values + QLatin1Char(')');
        spec.clear();
        values.clear();
        count = 0;
    };
    for (size_t i : ordinals) {
        const auto& f = t.fields[i];
        const int flags = flagsOf(t, i, update);
        if (!hasTypeCheck(f.type) && flags == 0) continue;
        const int needed = (flags & kCounterKept) ? 2 : 1;
        // Tested before the field is added, so NEW and OLD of a counter stay in one call: at 99
        // values a counter needs 2 more, which makes 101 and starts a new call.
        if (count + needed > kMaxValues) flush();
        // Both names go in through one arg call, so a "%5" within a table name is not taken for a
        // place marker.
        spec += QStringLiteral("%1,%2,%3,%4.%5\n").arg(f.type).arg(f.size).arg(flags).arg(t.name, f.name);
        values += QStringLiteral(", NEW.") + sql::QuoteIdentifier(f.name);
        if (flags & kCounterKept) values += QStringLiteral(", OLD.") + sql::QuoteIdentifier(f.name);
        count += needed;
    }
    flush();
    return calls.join(QStringLiteral(", "));
}

void NoteWriteChecks(TableMeta& t) {
    for (size_t i = 0; i < t.fields.size(); ++i) t.fields[i].writeChecks = flagsOf(t, i, false);
}

// -1 lets the function take any number of arguments. The new SpecCache belongs to SQLite from here
// on.
void RegisterRowChecks(sqlite3* db) {
    sqlite3_create_function_v2(db, "jet_check_row", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, new SpecCache,
                               checkRow, nullptr, nullptr, deleteCache);
    sqlite3_create_function_v2(db, "jet_counter_kept", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               counterKept, nullptr, nullptr, nullptr);
}

} // namespace ks::db
