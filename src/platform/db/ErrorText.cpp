/*
 * Turns an error number and a name into message text, and a failed SQLite call into such an error.
 * A refused value travels through SQLite as a tagged message: TaggedMessage writes the tag, and
 * SqliteError looks for it before it maps SQLite's result code to a number. Damage to a file is
 * noted on the way, so making an error can have a side effect.
 */
#include "platform/db/ErrorText.h"

#include "platform/db/Damage.h"

#include <sqlite3.h>

#include <QHash>

namespace ks::db {

QString DescribeEngineError(int number, const QString& name) {
    static const QHash<int, const char*> texts = {
        {3001, "Invalid argument."},
        {3010, "Table '%1' already exists."},
        {3011, "The database engine could not find the object '%1'."},
        {3015, "'%1' isn't an index in this table."},
        {3019, "Operation invalid without a current index."},
        {3020, "Update or CancelUpdate without AddNew or Edit."},
        {3021, "No current record."},
        {3022, "The changes you requested to the table were not successful because they would create duplicate values in the "
               "index, primary key, or relationship."},
        {3024, "Could not find file '%1'."},
        {3026, "Not enough space on disk."},
        {3027, "Cannot update. Database or object is read-only."},
        {3031, "Not a valid password."},
        {3034, "You tried to commit or rollback a transaction without first beginning a transaction."},
        {3044, "'%1' isn't a valid path."},
        {3045, "Could not use '%1'; file already in use."},
        {3049,
         "Cannot open database '%1'. It may not be a database that your application recognizes, or the file may be corrupt."},
        {3051, "The database engine cannot open the file '%1'. It is already opened exclusively by another user, or you need "
               "permission to view its data."},
        {3058, "Index or primary key cannot contain a Null value."},
        {3061, "Too few parameters. Expected %1."},
        {3065, "Cannot execute a select query."},
        {3070, "The database engine does not recognize '%1' as a valid field name or expression."},
        {3075, "Syntax error in query expression '%1'."},
        {3077, "Syntax error in expression '%1'."},
        {3085, "Undefined function '%1' in expression."},
        {3086, "Could not delete from specified tables."},
        {3125, "'%1' isn't a valid name."},
        {3127, "The INSERT INTO statement contains the following unknown field name: '%1'."},
        {3142, "Characters found after end of SQL statement."},
        {3159, "Not a valid bookmark."},
        {3163, "The field '%1' is too small to accept the amount of data you attempted to add."},
        {3164, "Field '%1' cannot be updated."},
        {3167, "Record is deleted."},
        {3191, "Cannot define field '%1' more than once."},
        {3197, "The database engine stopped the process because you and another user are attempting to change the same data at "
               "the same time."},
        {3204, "Database '%1' already exists."},
        {3211, "The database engine could not lock table '%1' because it is already in use by another person or process."},
        {3219, "Invalid operation."},
        {3251, "Operation is not supported for this type of object."},
        {3260, "Could not update; currently locked by user '%1'."},
        {3265, "Item '%1' not found in this collection."},
        {3280, "Can't delete a field '%1' that is part of an index or is needed by the system."},
        {3283, "Primary key already exists."},
        {3284, "Index '%1' already exists."},
        {3314, "The field '%1' cannot contain a Null value because the Required property for this field is set to True."},
        {3315, "Field '%1' cannot be a zero-length string."},
        {3343, "Unrecognized database format '%1'."},
        {3349, "Numeric field overflow in '%1'."},
        {3356, "You attempted to open a database that is already opened exclusively by %1."},
        {3420, "Object invalid or no longer set."},
        {3421, "Data type conversion error in '%1'."},
        {3621, "Can't change password on a shared open database."},
    };
    auto it = texts.constFind(number);
    // A number outside the table gives NAME itself as the whole text when there is one; without a
    // name the text carries only the number.
    if (it == texts.constEnd()) return name.isEmpty() ? QStringLiteral("Database engine error %1.").arg(number) : name;
    QString t = QString::fromUtf8(it.value());
    // Qt warns when arg() finds no place marker, hence the test. Number 3061 with the name "2"
    // gives "Too few parameters. Expected 2."
    if (t.contains(QLatin1String("%1"))) t = t.arg(name);
    return t;
}

void Raise(int number, const QString& name) {
    throw EngineError(number, DescribeEngineError(number, name));
}

// The name goes last because it may hold colons itself: SqliteError ends the number at the first
// colon and takes all the rest as the name.
QByteArray TaggedMessage(int number, const QString& name) {
    return QByteArray("jet:") + QByteArray::number(number) + ':' + name.toUtf8();
}

// RC counts only when DB is null. Otherwise message and code both come from the connection's
// latest failure, so call this before another SQLite call on DB replaces them.
EngineError SqliteError(sqlite3* db, int rc, const QString& context) {
    QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    int idx = msg.indexOf(QLatin1String("jet:"));
    if (idx >= 0) {
        QString rest = msg.mid(idx + 4);
        int colon = rest.indexOf(QLatin1Char(':'));
        bool ok = false;
        // "jet:3315:City" gives rest "3315:City", colon 4, n 3315 and the name "City". Without a
        // second colon, left(-1) is the whole rest and the name stays empty. A tag whose number
        // does not parse falls through to the code mapping.
        int n = rest.left(colon).toInt(&ok);
        if (ok) return EngineError(n, DescribeEngineError(n, colon >= 0 ? rest.mid(colon + 1) : QString()));
    }
    int ext = db ? sqlite3_extended_errcode(db) : rc;
    int number;
    // The low byte is the primary code: a unique failure is 2067, and 2067 & 0xff = 19, which is
    // SQLITE_CONSTRAINT. The full code is still needed below to tell the kinds of constraint
    // apart.
    switch (ext & 0xff) {
    case SQLITE_CONSTRAINT:
        // clang-format off
        if (ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY) number = errDuplicateKey;
        else if (ext == SQLITE_CONSTRAINT_NOTNULL) number = errFieldRequired;
        else number = errInvalidArgument;
        // clang-format on
        break;
    case SQLITE_FULL: number = errDiskFull; break;
    // clang-format off
    case SQLITE_BUSY: case SQLITE_LOCKED: number = errLocked; break;
    case SQLITE_CORRUPT: case SQLITE_NOTADB: number = errCorrupt; break;
    case SQLITE_READONLY: number = errReadOnly; break;
    case SQLITE_CANTOPEN: case SQLITE_PERM: case SQLITE_AUTH: number = errCannotOpenFile; break;
    // clang-format on
    default: number = errInvalidArgument; break;
    }
    QString name = context;
    // SQLite does not tell who holds a lock, so the caller's context gives way to a general
    // holder.
    if (number == errLocked) name = QStringLiteral("another user");
    if (number == errCorrupt && db) {
        const char* file = sqlite3_db_filename(db, "main");
        // The file name is empty for an in-memory or temporary database, which leaves nothing to
        // note as damaged.
        if (file && *file) {
            NoteDamaged(QString::fromUtf8(file));
            if (name.isEmpty()) name = QString::fromUtf8(file);
        }
    }
    QString desc = DescribeEngineError(number, name);
    // This number also stands for failures with no mapping of their own, so SQLite's words are
    // added to keep the cause visible.
    if (number == errInvalidArgument) desc += QLatin1Char(' ') + msg;
    return EngineError(number, desc);
}

void RaiseSqlite(sqlite3* db, int rc, const QString& context) {
    throw SqliteError(db, rc, context);
}

} // namespace ks::db
