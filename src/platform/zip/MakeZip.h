#pragma once
// Making a zip archive from a list of files, each stored under a name the caller chooses, with an
// archive comment. The archive is a standard zip (deflate, level 5) that any zip tool opens.
#include "platform/zip/ZipError.h"
#include "platform/zip/ZipProgress.h"

#include <QList>
#include <QString>

#include <functional>

namespace ks::zipfile {

// Reads BYTES bytes of a file from AT into INTO; false when it cannot.
using ZipItemReader = std::function<bool(char* into, qint64 bytes, qint64 at)>;

struct ZipItem {
    QString path;       // the file to store
    QString storedName; // its name in the archive; empty: the file's own name without folder
    // Its bytes read through a handle that stays open (a database file the caller holds open,
    // whose locks a handle of the zip's own would end when closed); empty: read through a handle of its own.
    ZipItemReader read = {};
};

// The compression level every archive of the program is made with.
inline constexpr int kCompressionLevel = 5;

// Writes ZIPPATH anew (an existing file of that name is replaced only when the new archive is
// complete; a failed or cancelled run leaves it as it was). A listed file that does not exist is
// skipped and reported in skipped, and the archive is still made; when none exists the result is
// zipNothingToZip and nothing is written.
ZipResult MakeZip(const QString& zipPath, const QList<ZipItem>& items, const QString& comment = QString(),
                  const ZipProgressFn& progress = {});

// The files of FOLDER whose names match MASK ("*.rpt", without regard to case), in name order,
// each stored under its own name.
QList<ZipItem> FilesMatching(const QString& folder, const QString& mask);

} // namespace ks::zipfile
