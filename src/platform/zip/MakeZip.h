#pragma once
// Making a zip archive from a list of files, each stored under a name the caller chooses, with an
// archive comment. The archive is a standard zip (deflate, level 5) that any zip tool opens.
#include "platform/zip/ZipError.h"
#include "platform/zip/ZipProgress.h"

#include <QList>
#include <QString>

namespace ks::zipfile {

struct ZipItem {
    QString path;       // the file to store
    QString storedName; // its name in the archive; empty: the file's own name without folder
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
