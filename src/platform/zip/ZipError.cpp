/*
 * Turns result codes into the texts shown to the user: the zip layer has its own for codes of its
 * own, and the program's standard descriptions serve the rest.
 */
#include "platform/zip/ZipError.h"

namespace ks::zipfile {

// Success gives an empty text, so the result can be used as a message without testing the code
// first.
QString ZipErrorText(int code)
{
    switch (code) {
    case zipOk: return QString();
    case zipNotAZip: return QStringLiteral("The file is not a zip file.");
    case zipDamaged: return QStringLiteral("The zip file is damaged or incomplete.");
    case zipCancelled: return QStringLiteral("The operation was cancelled.");
    case zipUnsafeMember:
        return QStringLiteral("A member of the zip file would be written outside the target folder and was refused.");
    case zipNoMatch: return QStringLiteral("No member of the zip file matches.");
    case zipUnsupported: return QStringLiteral("The zip file uses encryption or a compression method that is not supported.");
    case zipNothingToZip: return QStringLiteral("None of the files to zip exists.");
    case zipBadStoredName: return QStringLiteral("A name to store in the zip file is not a plain relative name.");
    case zipTooLarge: return QStringLiteral("The zip file unpacks to more than can be accepted here; nothing of it was kept.");
    // Codes shared with the run-time errors, such as disk full (61), land here and read the same
    // as elsewhere.
    default: return ks::Error::standardDescription(code);
    }
}

} // namespace ks::zipfile
