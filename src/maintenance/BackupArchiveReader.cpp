/*
 * Interprets the text that travels with a backup archive and formats sizes and paths for display.
 * ParseBackupMarker cuts fixed-width columns and stops early at a foreign product code, while
 * ReadBackupContents judges the zip comment before it searches the entries. Both return structs
 * whose flags (accepted, ours, hasDatabase) tell whether the related fields were filled, so
 * callers test those first.
 */
#include "maintenance/BackupArchiveReader.h"

#include <QStringList>
#include <cmath>

namespace ks {

namespace {

QString Field(const QString& line, int from, int width)
{
    // Columns count from 1, mid from 0. A line that ends early yields a shorter or empty field,
    // not a failure.
    return line.mid(from - 1, width).trimmed();
}

// mm?dd?yyyy with any separator. A field that is no number reads as 0, which is no month, day or
// year, so the date is no date.
QDate MarkerDate(const QString& text)
{
    if (text.size() < 10)
        return QDate();
    // "04/09/2023" is read as year 2023 from offset 6, month 4 from offset 0 and day 9 from offset
    // 3.
    return QDate(text.mid(6, 4).toInt(), text.left(2).toInt(), text.mid(3, 2).toInt());
}

} // namespace

QString MarkerProductName(const QString& code)
{
    static const struct {
        const char* code;
        const char* name;
    } products[] = {
        {"SWHV", "Halvern"},
        {"SWPY", "Pellory"},
        {"WIN-TFDV", "Track & Field Dorvale"},
        {"KSRN", "Track & Field DOS Kestrun"},
        {"SWDV", "Swimming Dorvale"},
        {"SWKS", "Swimming Kestrun"},
        {"QUINT", "Swimming Quintara"},
        {"WIN-DV", "Swimming Dorvale"},
    };
    for (const auto& p : products)
        if (code == QLatin1String(p.code))
            return QString::fromLatin1(p.name);
    return QStringLiteral("an unknown program");
}

BackupMarker ParseBackupMarker(const QByteArray& bytes)
{
    BackupMarker marker;
    // The ANSI code page the writers use; the line without its line end.
    QString line = QString::fromLatin1(bytes);
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    const QString code = Field(line, 1, 8).toUpper();
    if (code != QLatin1String("WIN-KSRN")) {
        marker.productName = MarkerProductName(code);
        return marker;
    }
    marker.accepted = true;
    marker.createdBy = Field(line, 29, 50);
    marker.date = MarkerDate(Field(line, 79, 10));
    marker.time = Field(line, 89, 12);
    marker.path = Field(line, 101, 100);
    marker.length = Field(line, 201, 20);
    marker.version = Field(line, 9, 5);
    return marker;
}

BackupContents ReadBackupContents(const zipfile::ZipContents& zip)
{
    BackupContents c;
    c.ours = zip.comment.startsWith(QLatin1String("KSRN"));
    if (!c.ours)
        return c;
    // Skips the four letters "KSRN". An archive without entries still counts as ours but keeps an
    // empty comment.
    if (!zip.entries.isEmpty())
        c.comment = zip.comment.mid(4, 150).replace(QLatin1Char('&'), QLatin1String("&&"));
    // The first file entry ending in MDB settles the search: taken or turned down for a path in
    // its name, it ends the loop, and later databases are not considered.
    for (const zipfile::ZipEntry& e : zip.entries) {
        if (e.isFolder || e.isLink || !e.name.endsWith(QLatin1String("MDB"), Qt::CaseInsensitive))
            continue;
        // A database in a folder of the archive is no backup of ours; it would also name a path.
        if (e.name.contains(QLatin1Char('/')) || e.name.contains(QLatin1Char('\\')) || e.name.contains(QLatin1Char(':')))
            break;
        c.hasDatabase = true;
        c.member = e.name;
        c.size = e.size;
        c.dbName = e.name.section(QLatin1Char('.'), 0, 0);
        break;
    }
    return c;
}

QString MegabytesText(qint64 bytes)
{
    // A megabyte is 1,000,000 bytes here, so 10,000 bytes make one hundredth: 12345678 rounds to
    // 1235, giving "12" and "35".
    const qint64 hundredths = std::llround(double(bytes) / 10000.0);
    QString text = hundredths >= 100 ? QString::number(hundredths / 100) : QString();
    text += QLatin1Char('.');
    // Without the padding, 1205 hundredths would read "12.5" instead of "12.05".
    QString fraction = QString::number(hundredths % 100).rightJustified(2, QLatin1Char('0'));
    // The point stays when both digits go, so 2000000 bytes read "2.".
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return text + fraction;
}

QString ShortPathText(const QString& path, int keep)
{
    if (path.size() <= keep)
        return path;
    // With KEEP at 8, "C:\Meets\State\Team.mdb" becomes "C:\...Team.mdb"; the result is KEEP plus
    // six characters long.
    return path.left(3) + QStringLiteral("...") + path.right(keep);
}

} // namespace ks
