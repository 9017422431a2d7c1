#pragma once
// The dialect's built-in functions, in one table: for each, how a statement calls it (name and
// number of arguments), the type of its result, the SQLite text the translator writes for it,
// and the SQLite function of ours that carries it out where SQLite has none. The translator's
// function calls and the registration on every connection both read this table.
#include <QStringView>

#include <span>

struct sqlite3_context;
struct sqlite3_value;

namespace ks::db::sql {

// The type of a function's result, fixed or from its arguments' types.
enum class ResultRule {
    Unknown,
    Text,
    Integer,
    Real,
    Bool,
    Date,
    WholeOrReal,   // Integer for a whole-number or Boolean argument, else Real (Int, Fix, Sum)
    Absolute,      // Integer for a Boolean, the argument's own numeric type, else Real (Abs)
    Argument,      // the argument's type and text collation (Min, Max)
    ArgumentType,  // the argument's type (First, Last)
    Choice,        // the common type of the second and third arguments (IIf)
    SameOrUnknown, // the arguments' type when they agree (Nz with a value for Null)
    TextOrUnknown, // Text for a text argument (Nz without one gives '')
};

enum class FunctionKind {
    Scalar,
    Aggregate,
    Helper, // what the translator writes for an operator or a conversion (&, \, Mod, Like): never called by name
};

using ScalarFn = void (*)(sqlite3_context*, int, sqlite3_value**);
using FinalFn = void (*)(sqlite3_context*);

struct QueryFunction {
    const char* name; // as a statement writes it, upper case, without a trailing $; an operator's symbol
    FunctionKind kind;
    int minArgs;
    int maxArgs;
    ResultRule result;
    // The SQLite text: {0} {1} {2} the arguments, {t0} {t1} an argument as the text & makes of
    // it, {c0} the argument with the text collation, {*} all arguments. A '*' argument is "*".
    const char* sql;
    // The function of ours the text calls, registered on every connection (report formulas
    // call it by this name too); null where SQLite's own serves or another row registers it.
    const char* sqliteName = nullptr;
    int sqliteMinArgs = 0; // registered for each count from min to max; -1: any number
    int sqliteMaxArgs = 0;
    ScalarFn function = nullptr; // an aggregate's step, with its final
    FinalFn final = nullptr;
    bool star = false; // takes * for its argument (Count)
};

// Every row of the table.
std::span<const QueryFunction> QueryFunctions();

// The function a statement calls by NAME (upper case, without $): the first row of that name,
// whatever its number of arguments; null when there is none.
const QueryFunction* FunctionNamed(QStringView name);
// The row for a call of NAME with ARGS arguments; null when no row takes that many.
const QueryFunction* FindFunction(QStringView name, int args);
// A helper row by its name ("&", "\\", "MOD", "LIKE", "SINGLE TEXT"); it must exist.
const QueryFunction& FindHelper(QStringView name);

} // namespace ks::db::sql
