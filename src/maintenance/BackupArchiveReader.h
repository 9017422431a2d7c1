#pragma once
// The reader's half of the program's backup archives: what the marker file cvbackup.txt says,
// and what the comment and the members say (which member is the database, its size, the name it
// proposes). The restore dialog shows and checks these before it changes anything.
#include "platform/zip/ReadZip.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace ks {

struct BackupMarker {
    bool accepted = false; // a marker of this program
    QString productName;   // the product named when it is another's
    QString createdBy;
    QDate date;
    QString time;
    QString path;
    QString length;
    QString version;
};

// The marker file's bytes: the product code of columns 1-8 decides; the other fields are read
// as far as they are there and never refuse the archive.
BackupMarker ParseBackupMarker(const QByteArray& bytes);
// The product a foreign code names.
QString MarkerProductName(const QString& code);

struct BackupContents {
    bool ours = false;        // the comment begins with "KSRN", case counting
    QString comment;          // columns 5-154, "&" doubled for a label
    bool hasDatabase = false; // a member ending in "MDB" with a plain file name
    QString member;           // the database member
    qint64 size = 0;          // uncompressed
    QString dbName;           // the member's name up to its first point
};

// The first member whose name ends in "MDB" (any case) is the database; a member in a folder or
// a link is never taken for it.
BackupContents ReadBackupContents(const zipfile::ZipContents& zip);

// BYTES in megabytes as "###.##" ("500000" reads ".5", "12345678" "12.35").
QString MegabytesText(qint64 bytes);
// PATH whole when at most KEEP characters, else its first three, "..." and its last KEEP.
QString ShortPathText(const QString& path, int keep);

} // namespace ks
