#pragma once
// Converting values to a field's type as the engine stores them, and the SQL function
// jet_coerce(value, type, size, 'TABLE.FIELD') that every translated INSERT and UPDATE wraps
// around an assigned value. Refusals: 3163 too long, 3349 out of range, 3421 not convertible.
#include "platform/db/Variant.h"
#include "platform/db/sql/Translator.h"

#include <QString>

#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;
struct sqlite3_context;

namespace ks::db {

// V converted to a field of TYPE (and SIZE for Text): half-even rounding, float32 for Single,
// -1/0 Booleans (Null gives False), numbers as shortest text, canonical dates. Null stays Null.
// LABEL ("TABLE.FIELD") names the field in the error.
Variant CoerceToField(const Variant& v, int type, int size, const QString& label);
// Whether V is of the field's own type and within it already, as most assigned values are:
// CoerceToField gives it back as it is.
bool FitsField(const Variant& v, int type, int size);

// The value a new row gets from a field's DefaultValue text (Null when there is none; a Boolean
// without a default is False).
Variant EvaluateDefault(const QString& defaultText, int type, int size);

// Binds V in its storage form (Booleans -1/0, dates canonical text, currency scaled).
void BindVariant(sqlite3_stmt* st, int index, const Variant& v);

// The values bound to the parameters of one prepared statement kept for row after row (an
// INSERT that writes many rows), bound as BindVariant binds them (the same stored bytes). Plain
// ASCII text and dates are bound from bytes kept here, without a copy of SQLite's own; SQLite
// keeps a binding from row to row, so a parameter given what it was given in the row before (the
// same whole number, the same text, the same date) is not bound again. The statement's bindings
// must not be cleared or changed but through here while it is kept.
class HeldBinds {
public:
    // Nothing is held for any of COUNT parameters (a statement prepared anew).
    void forget(size_t count);
    // V to parameter K + 1 of ST.
    void bind(sqlite3_stmt* st, size_t k, const Variant& v) { bindAt(st, static_cast<int>(k) + 1, k, v); }
    // V to parameter AT of ST, held as K: a caller whose parameters move (a statement prepared
    // anew with more of them) keeps what each of its values holds by a number of its own.
    void bindAt(sqlite3_stmt* st, int at, size_t k, const Variant& v);
    // BYTES (N of them, kept by the caller where they are, unchanged, while they are held) as
    // text to parameter AT, held as K.
    void bindKeptTextAt(sqlite3_stmt* st, int at, size_t k, const char* bytes, int n);
    // What K holds bound again to parameter AT of ST (a statement prepared anew).
    void rebindAt(sqlite3_stmt* st, int at, size_t k) const;
    // Nothing held for K: its parameter was bound by the caller since.
    void forgetAt(size_t k) { bound_[k].held = Bound::Held::Nothing; }

private:
    struct Bound {
        std::string bytes;
        bool isDate = false;
        DateValue date;
        bool isText = false;
        QString text; // a text bound from BYTES: the same buffer again is the same text
        // What the statement holds.
        enum class Held { Nothing, Null, Whole, Real, Bytes, Kept, Other } held = Held::Nothing;
        qint64 whole = 0;
        double real = 0;
        const char* kept = nullptr; // the caller's bytes
        int keptSize = 0;
        Variant other; // bound by BindVariant
    };
    std::vector<Bound> bound_;
};
// Reads column COL in the form of a field of TYPE (0: by the stored value's own type).
Variant ColumnVariant(sqlite3_stmt* st, int col, int type);
Variant ValueVariant(sqlite3_value* v, int type);
void ResultVariant(sqlite3_context* ctx, const Variant& v);

// The refusal (3315 zero-length, 3058 Null in the primary key, 3314 required) of a value written
// into a field with the WriteCheck flags CHECKS, 0 when it passes.
int WriteCheckRefusal(int checks, bool isNull, bool isEmptyText);
int WriteCheckRefusal(int checks, const Variant& v);
// Raises the refusal of V written into FIELD of TABLE with the WriteCheck flags CHECKS, if any.
void CheckWrittenValue(int checks, const Variant& v, const QString& table, const QString& field);

// Registers jet_coerce on a connection.
void RegisterCoerce(sqlite3* db);

} // namespace ks::db
