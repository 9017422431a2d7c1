#pragma once
// Reading what a zip archive holds, and testing it.
#include "platform/zip/ZipError.h"
#include "platform/zip/ZipProgress.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace ks::zipfile {

struct ZipEntry {
    QString name;    // the stored name, folders separated by '/'
    qint64 size = 0; // uncompressed
    qint64 compressedSize = 0;
    QDateTime modified; // local time, as zip archives keep it
    bool isFolder = false;
    bool isLink = false; // a symbolic link stored by a Unix zip tool
};

struct ZipContents {
    int code = zipOk;
    QString message;
    QString comment;
    QList<ZipEntry> entries;
    bool ok() const { return code == zipOk; }
};

// The comment and the members of ZIPPATH, in archive order.
ZipContents ReadZip(const QString& zipPath);

// Reads every member through and checks its check sum; zipDamaged names the first bad member.
ZipResult TestZip(const QString& zipPath, const ZipProgressFn& progress = {});

} // namespace ks::zipfile
