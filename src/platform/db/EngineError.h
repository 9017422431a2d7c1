/*
 * Failures travel as one exception type that carries a numeric code, a text and a source name, all
 * set at construction and read back through const accessors. Throwing code picks a code from the
 * enumeration, and a handler branches on the number instead of parsing the text.
 */
#pragma once
// An engine failure: the Windows engine's error number (callers test them) and a description
// that never holds a connect text or a password.
#include <QString>
#include <stdexcept>

namespace ks::db {

// Unscoped on an int base, so an enumerator passes straight to the constructor's int parameter and
// compares directly with number(): errTooFewParameters arrives as 3061. The values are explicit
// because callers test them, so renumbering one breaks those tests.
enum EngineErrorNumber : int {
    errInvalidArgument = 3001,
    errTableExists = 3010,
    errObjectNotFound = 3011,
    errNotAnIndex = 3015,
    errNoCurrentIndex = 3019,
    errUpdateWithoutAddNew = 3020,
    errNoCurrentRecord = 3021,
    errDuplicateKey = 3022,
    errFileNotFound = 3024,
    errDiskFull = 3026,
    errReadOnly = 3027,
    errNotValidPassword = 3031,
    errNoTransaction = 3034,
    errNotValidPath = 3044,
    errFileInUse = 3045,
    errCorrupt = 3049,
    errCannotOpenFile = 3051,
    errNullInIndex = 3058,
    errTooFewParameters = 3061,
    errCannotExecuteSelect = 3065,
    errCriteriaFieldUnknown = 3070,
    errSyntaxInExpression = 3075,
    errSyntaxInCriteria = 3077,
    errUndefinedFunction = 3085,
    errCannotDeleteFromTables = 3086,
    errNotValidName = 3125,
    errInsertUnknownField = 3127,
    errCharactersAfterEnd = 3142,
    errNotValidBookmark = 3159,
    errFieldTooSmall = 3163,
    errFieldCannotBeUpdated = 3164,
    errRecordDeleted = 3167,
    errFieldDefinedTwice = 3191,
    errDataChanged = 3197,
    errDatabaseExists = 3204,
    errTableInUse = 3211,
    errInvalidOperation = 3219,
    errNotSupportedForType = 3251,
    errLocked = 3260,
    errItemNotFound = 3265,
    errFieldInIndex = 3280,
    errPrimaryKeyExists = 3283,
    errIndexExists = 3284,
    errFieldRequired = 3314,
    errZeroLength = 3315,
    errUnrecognizedFormat = 3343,
    errNumericOverflow = 3349,
    errOpenedExclusively = 3356,
    errObjectInvalid = 3420,
    errConversion = 3421,
    errSharedPassword = 3621,
};

class EngineError : public std::runtime_error {
public:
    // The text is kept twice: as UTF-8 in the base, so a handler of std::exception can read it
    // through what(), and as the QString that description() returns.
    EngineError(int number, const QString& description, const QString& source = QStringLiteral("DAO.Database"))
        : std::runtime_error(description.toStdString()), number_(number), description_(description), source_(source) {}
    int number() const { return number_; }
    // The reference lives only as long as the exception object; copy the string to keep it after
    // the handler ends.
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }

private:
    // A plain int, so a number outside the enumeration can be carried too.
    int number_;
    QString description_;
    QString source_;
};

} // namespace ks::db
