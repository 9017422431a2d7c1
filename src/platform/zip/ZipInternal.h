#pragma once
// What the zip operations share: the archive handle, and the mapping of libzip's and the
// system's error numbers to our codes.
#include <QList>
#include <QString>
#include <memory>
#include <zip.h>

namespace ks::zipfile {
struct ZipEntry;
}

namespace ks::zipfile::detail {

struct ZipDiscard {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

int CodeFromErrno(int err);
int CodeFromZipError(zip_error_t* error);

// Opens an existing archive for reading. On failure returns null and sets CODE: a missing file,
// a file that is no zip at all, and a zip that is cut short or damaged are told apart.
ZipHandle OpenForReading(const QString& zipPath, bool checkConsistency, int& code);

// The members of an open archive in archive order; false with CODE set when one cannot be read.
bool ListEntries(zip_t* za, QList<ZipEntry>& entries, int& code);

// The message of a result: the text of the code, and the name it concerns.
QString Describe(int code, const QString& name);

} // namespace ks::zipfile::detail
