#pragma once
// What an update archive must hold before anything of it is installed: the version record
// zdane.bmt with its check code, and the signed list of every other member (the version, then the
// SHA-256, size and name of each file). A member not on the list, missing from it or changed,
// a list the update key did not sign, or a name that could reach outside the program folder
// refuses the whole archive.
#include "platform/zip/ReadZip.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace ks {

inline constexpr const char* kUpdateListName = "KSRN4-2Update.lst";
inline constexpr const char* kUpdateSignatureName = "KSRN4-2Update.sig";
inline constexpr const char* kVersionRecordName = "zdane.bmt";
inline constexpr const char* kUpdateProgramName = "KSRN4-2.ex_";

struct VersionRecord {
    bool ok = false;
    bool badCheckCode = false; // long enough, but the code does not hold
    QString version;           // characters 6-10, trimmed
    QDate date;                // characters 11-18; a field without a number counts 0
    int year = 0, month = 0, day = 0;
};

// The first 25 characters of BYTES as a version record.
VersionRecord ParseVersionRecord(const QByteArray& bytes);

struct ListedFile {
    QString name;
    QString sha256; // lower-case hex
    qint64 size = 0;
};

struct UpdateList {
    bool ok = false;
    QString version;
    QList<ListedFile> files;
};

// The list's text: the version on its first line, then "<sha256> <size> <name>" a line.
UpdateList ParseUpdateList(const QByteArray& bytes);
// The list's text for VERSION and FILES (the tool that makes archives writes it so).
QByteArray UpdateListText(const QString& version, const QList<ListedFile>& files);

// Whether NAME may be written into the program folder: a flat file name, not "." or "..", and
// none of the files and folders an update never replaces (without regard to case).
bool InstallableName(const QString& name);

// Empty when ZIP holds the list, the signature and exactly the listed files (each once, of its
// listed size, all installable names, no folder or link); else what is wrong.
QString CheckListedMembers(const zipfile::ZipContents& zip, const UpdateList& list);

// Empty when every listed file in FOLDER has its listed size and hash; else the first that has not.
QString CheckListedFiles(const QString& folder, const UpdateList& list);

} // namespace ks
