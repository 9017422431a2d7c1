/*
 * Turns an error number into its fixed English text; Error::fromNumber in the header pairs that
 * text with the number to build the exception.
 */
#include "platform/sys/Error.h"

namespace ks {

QString Error::standardDescription(int number)
{
    // The switch runs over a plain int, so the compiler need not warn about a missing enumerator:
    // a new ErrorNumber gets the generic text until it has a case here.
    switch (number) {
    case errInvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
    case errOverflow: return QStringLiteral("Overflow");
    case errOutOfMemory: return QStringLiteral("Out of memory");
    case errSubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case errTypeMismatch: return QStringLiteral("Type mismatch");
    case errBadFileName: return QStringLiteral("Bad file name or number");
    case errFileNotFound: return QStringLiteral("File not found");
    case errFileAlreadyOpen: return QStringLiteral("File already open");
    case errFileExists: return QStringLiteral("File already exists");
    case errDiskFull: return QStringLiteral("Disk full");
    case errPermissionDenied: return QStringLiteral("Permission denied");
    case errDiskNotReady: return QStringLiteral("Disk not ready");
    case errPathFileAccess: return QStringLiteral("Path/File access error");
    case errPathNotFound: return QStringLiteral("Path not found");
    case errInvalidUseOfNull: return QStringLiteral("Invalid use of Null");
    // Numbers outside the enum, such as 1000, end here, so the description is never empty.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

} // namespace ks
