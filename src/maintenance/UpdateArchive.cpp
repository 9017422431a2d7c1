/*
 * Reads an update's version record and its file list, and compares the list first with an
 * archive's entries and later with the files unpacked from it. The parsed list is the input of
 * both comparisons, which match names without regard to case inside the archive. No signature is
 * verified here: the caller does that on the raw list bytes before relying on the parsed list.
 */
#include "maintenance/UpdateArchive.h"

#include "maintenance/UpdateCheckCode.h"
#include "platform/sys/Signature.h"

#include <QFileInfo>
#include <QSet>

namespace ks {

namespace {

int NumberOrZero(const QByteArray& field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok);
    return ok ? value : 0;
}

bool IsHex64(const QString& text)
{
    if (text.size() != 64)
        return false;
    for (QChar c : text)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return true;
}

} // namespace

// The layout is fixed by byte offset: version at 5-9, year at 10-13, month at 14-15, day at 16-17
// and the check code of bytes 0-17 at 18-24. A version field of "4.3" and two spaces gives "4.3".
// Fewer than 25 bytes leaves both flags false, which tells a short record from one with a wrong
// code.
VersionRecord ParseVersionRecord(const QByteArray& bytes)
{
    VersionRecord r;
    if (bytes.size() < 25)
        return r;
    const QByteArray head = bytes.left(18);
    if (QByteArray::fromStdString(UpdateCheckCode(head.toStdString())) != bytes.mid(18, 7)) {
        r.badCheckCode = true;
        return r;
    }
    r.version = QString::fromLatin1(bytes.mid(5, 5)).trimmed();
    r.year = NumberOrZero(bytes.mid(10, 4));
    r.month = NumberOrZero(bytes.mid(14, 2));
    r.day = NumberOrZero(bytes.mid(16, 2));
    // A field that counted as 0 makes this date invalid, yet ok is still set, since ok rests on
    // the check code alone.
    r.date = QDate(r.year, r.month, r.day);
    r.ok = true;
    return r;
}

UpdateList ParseUpdateList(const QByteArray& bytes)
{
    UpdateList list;
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty())
        return list;
    list.version = QString::fromUtf8(lines.first()).trimmed();
    if (list.version.isEmpty())
        return list;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList parts = line.split(QLatin1Char(' '));
        bool sizeOk = false;
        ListedFile f{parts.value(2), parts.value(0), parts.value(1).toLongLong(&sizeOk)};
        // One malformed line voids the whole list, including entries already read. The split is at
        // single spaces, so a doubled space or a name with a space gives more than three parts and
        // is refused.
        if (parts.size() != 3 || !sizeOk || f.size < 0 || !IsHex64(f.sha256))
            return UpdateList{};
        list.files.append(f);
    }
    list.ok = true;
    return list;
}

QByteArray UpdateListText(const QString& version, const QList<ListedFile>& files)
{
    QByteArray text = version.toUtf8() + '\n';
    for (const ListedFile& f : files)
        text += f.sha256.toLatin1() + ' ' + QByteArray::number(f.size) + ' ' + f.name.toUtf8() + '\n';
    return text;
}

bool InstallableName(const QString& name)
{
    // These entries must stay lower case, because the name is lowered before the lookup.
    static const QStringList kNever = {QStringLiteral("settings.ini"),  QStringLiteral("settings.key"),
                                       QStringLiteral("ksrnerror.log"), QStringLiteral("autoupdateservers.txt"),
                                       QStringLiteral("program"),       QStringLiteral("ksrntemp"),
                                       QStringLiteral("download"),      QStringLiteral("reports")};
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')) || name.contains(QChar(0)))
        return false;
    return !kNever.contains(name.toLower());
}

QString CheckListedMembers(const zipfile::ZipContents& zip, const UpdateList& list)
{
    QHash<QString, qint64> listed;
    for (const ListedFile& f : list.files) {
        // Names that differ only in case count as duplicates, as both would end up as the same
        // file.
        if (!InstallableName(f.name) || listed.contains(f.name.toLower()))
            return f.name;
        listed.insert(f.name.toLower(), f.size);
    }
    const QString listName = QString::fromLatin1(kUpdateListName).toLower();
    const QString sigName = QString::fromLatin1(kUpdateSignatureName).toLower();
    QSet<QString> seen;
    bool hasList = false, hasSig = false;
    for (const zipfile::ZipEntry& e : zip.entries) {
        const QString key = e.name.toLower();
        if (e.isFolder || e.isLink || seen.contains(key))
            return e.name;
        seen.insert(key);
        if (key == listName) {
            hasList = true;
            continue;
        }
        if (key == sigName) {
            hasSig = true;
            continue;
        }
        if (!listed.contains(key) || listed.value(key) != e.size)
            return e.name;
    }
    if (!hasList)
        return QString::fromLatin1(kUpdateListName);
    if (!hasSig)
        return QString::fromLatin1(kUpdateSignatureName);
    // The loop above caught entries that are not listed; this one catches listed files the archive
    // lacks.
    for (const ListedFile& f : list.files)
        if (!seen.contains(f.name.toLower()))
            return f.name;
    return QString();
}

QString CheckListedFiles(const QString& folder, const UpdateList& list)
{
    for (const ListedFile& f : list.files) {
        const QString path = folder + QLatin1Char('/') + f.name;
        const QFileInfo info(path);
        // isFile follows links, hence the separate link test. The hash comes last, so it is
        // computed only for a file whose size already matches.
        if (!info.isFile() || info.isSymLink() || info.size() != f.size || sys::FileSha256(path) != f.sha256)
            return f.name;
    }
    return QString();
}

} // namespace ks
