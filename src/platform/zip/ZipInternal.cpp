/*
 * Brings errno values and libzip errors down to the codes of the zip layer, and opens archives for
 * reading. OpenForReading sorts out missing, empty and cut-short files, so its callers get either
 * a handle or a code that Describe can turn into a message.
 */
#include "platform/zip/ZipInternal.h"

#include "platform/zip/ZipError.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace ks::zipfile::detail {

int CodeFromErrno(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    // A file that hits a size limit is reported like a full disk.
    case EFBIG: return zipDiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return zipPermissionDenied;
    // A bare ENOENT gives zipPathNotFound, while libzip's ZIP_ER_NOENT below gives
    // zipFileNotFound.
    case ENOENT:
    case ENOTDIR: return zipPathNotFound;
    case EEXIST: return zipFileExists;
    default: return zipAccessError;
    }
}

int CodeFromZipError(zip_error_t* error)
{
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_OK: return zipOk;
    case ZIP_ER_NOZIP: return zipNotAZip;
    case ZIP_ER_CRC:
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_MULTIDISK: return zipDamaged;
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return zipUnsupported;
    case ZIP_ER_CANCELLED: return zipCancelled;
    case ZIP_ER_NOENT: return zipFileNotFound;
    case ZIP_ER_EXISTS: return zipFileExists;
    default:
        // Read and write errors of libzip carry an errno that says more than their own code:
        // ZIP_ER_WRITE with ENOSPC becomes zipDiskFull.
        if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
            return CodeFromErrno(zip_error_code_system(error));
        return zipAccessError;
    }
}

ZipHandle OpenForReading(const QString& zipPath, bool checkConsistency, int& code)
{
    code = zipOk;
    const QFileInfo info(zipPath);
    if (!info.exists()) {
        // Tells a missing file from a missing folder.
        code = info.dir().exists() ? zipFileNotFound : zipPathNotFound;
        return {};
    }
    // Empty files and folders are turned away before libzip sees them.
    if (!info.isFile() || info.size() == 0) {
        code = zipNotAZip;
        return {};
    }
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | (checkConsistency ? ZIP_CHECKCONS : 0), &err);
    if (za)
        return ZipHandle(za);
    zip_error_t error;
    // For system errors this picks up the current errno, so no other call should come between it
    // and zip_open.
    zip_error_init_with_code(&error, err);
    code = CodeFromZipError(&error);
    zip_error_fini(&error);
    if (code == zipNotAZip) {
        // A file that begins like a zip but has no directory at its end was cut short.
        QFile f(zipPath);
        if (f.open(QIODevice::ReadOnly) && f.read(4) == QByteArray("PK\x03\x04", 4))
            code = zipDamaged;
    }
    return {};
}

QString Describe(int code, const QString& name)
{
    const QString text = ZipErrorText(code);
    return name.isEmpty() ? text : text + QStringLiteral(" (") + name + QLatin1Char(')');
}

} // namespace ks::zipfile::detail
