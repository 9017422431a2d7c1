#pragma once
// Result codes of the zip layer. Codes shared with the program's classified run-time errors keep
// those numbers, so the error handler classifies them the same way (disk full is 61 everywhere).
#include "platform/sys/Error.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ks::zipfile {

enum ZipCode : int {
    zipOk = 0,
    zipFileNotFound = ks::errFileNotFound, // the zip file or a file to extract into is missing
    zipFileExists = ks::errFileExists,     // extracting without overwrite met an existing file
    zipDiskFull = ks::errDiskFull,
    zipPermissionDenied = ks::errPermissionDenied,
    zipAccessError = ks::errPathFileAccess, // any other read or write failure of a file
    zipPathNotFound = ks::errPathNotFound,  // the folder of the zip file or of the target is missing
    zipNotAZip = 1001,
    zipDamaged = 1002, // also a truncated archive and a member with a bad check sum
    zipCancelled = 1003,
    zipUnsafeMember = 1004,  // a member with "..", an absolute path or a link
    zipNoMatch = 1005,       // no member matches the names or masks asked for
    zipUnsupported = 1006,   // encrypted member or unknown compression method
    zipNothingToZip = 1007,  // none of the listed files exists
    zipBadStoredName = 1008, // a name to store is empty, absolute or climbs out with ".."
    zipTooLarge = 1009,      // unpacking would write more than the caller accepts
};

// The plain text for a code ("The file is not a zip file.", "Disk full", ...).
QString ZipErrorText(int code);

// A member or file that was not processed, and why.
struct ZipSkip {
    QString name;
    int code = zipOk;
};

// What a zip operation did. code is 0 when everything asked for was done; otherwise the first
// problem met, and message says what and where (without any folder outside the caller's own paths).
struct ZipResult {
    int code = zipOk;
    QString message;
    QStringList files;      // files stored (make) or written (extract), in archive order
    QList<ZipSkip> skipped; // listed files missing (make), members refused or left (extract)
    bool ok() const { return code == zipOk; }
};

} // namespace ks::zipfile
