/*
 * Produces the fixed-width texts that identify a backup, and packs the files. The marker line is
 * joined from padded columns, so each item stands at a known position. WriteBackupMarker puts that
 * line into the program folder and returns the path; WriteBackupArchive packs just the paths it is
 * given, so a marker meant for the archive has to be written first and listed among the members.
 */
#include "data/BackupArchive.h"

#include "base/Clock.h"
#include "base/ShellLink.h"
#include "data/CurrentSelection.h"
#include "data/GetOptions.h"
#include "data/UpdateDatabase.h"
#include "platform/sys/Error.h"
#include "platform/sys/ProgramFolder.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTime>

namespace ks {

namespace {

// TEXT cut or padded with blanks to WIDTH.
QString Column(const QString& text, int width)
{
    // Padding alone would keep a longer text whole and shift every later column, hence the cut
    // before it.
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

// The system's date separator (a slash on an English system, and where the system names none).
QChar DateSeparator()
{
    const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    // The first separator in the format decides: "dd.MM.yy" gives a dot.
    for (const QChar c : format)
        if (c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-'))
            return c;
    return QLatin1Char('/');
}

// mm/dd/yyyy with the system's separator.
QString MarkerDate(const QDate& date)
{
    // An empty text becomes ten blanks in the marker line, so its length holds without a date.
    if (!date.isValid())
        return QString();
    const QChar sep = DateSeparator();
    // The month comes first whatever the system's order: 5 March 2024 is 03/05/2024 with a slash.
    return QString::number(date.month()).rightJustified(2, QLatin1Char('0')) + sep
           + QString::number(date.day()).rightJustified(2, QLatin1Char('0')) + sep
           + QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
}

// The time as the system writes it with seconds ("3:45:12 PM"), without a time zone.
QString MarkerTime(const QTime& time)
{
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // In a Qt time format "t" is the time zone; "h:mm:ss AP t" ends up as "h:mm:ss AP".
    format.remove(QLatin1Char('t'));
    return QLocale::system().toString(time, format.trimmed()).trimmed();
}

} // namespace

QString BuildArchiveComment(const QString& text)
{
    QString comment(kArchiveCommentLength, QLatin1Char(' '));
    comment.replace(0, 4, QStringLiteral("KSRN"));
    const QString body = text.left(150);
    // Replaces just as many blanks as the body has characters, so the length stays 160. The
    // longest body ends at 4 + 150 = 154.
    comment.replace(4, body.size(), body);
    return comment;
}

QString BuildBackupMarkerLine()
{
    return BuildBackupMarkerLine(gDbPath, QFileInfo(gDbPath).size());
}

QString BuildBackupMarkerLine(const QString& dbPath, qint64 length)
{
    // The clock is read once, so date and time belong to the same moment even around midnight.
    const QDateTime now = Now();
    QString line;
    line += QStringLiteral("WIN-KSRN");
    // The widths add up to kBackupMarkerLength: 8 + 10 + 10 + 50 + 10 + 12 + 100 + 20 = 220. A
    // changed width moves everything after it.
    line += Column(QString::fromLatin1(kCurrentDbVersion), 10);
    line += Column(MarkerDate(gRevisionDate.date()), 10);
    line += Column(gOrgLine, 50);
    line += Column(MarkerDate(now.date()), 10);
    line += Column(MarkerTime(now.time()), 12);
    // A long path loses its beginning, so the file name at its end is kept.
    line += Column(dbPath.right(100).trimmed(), 100);
    line += Column(QString::number(length), 20);
    return line;
}

QString BackupMarkerPath()
{
    return sys::ProgramFolder() + QLatin1Char('/') + QLatin1String(kBackupMarkerFile);
}

QString ErrorLogPath()
{
    return sys::ProgramFile(QString::fromLatin1(kErrorLogFile));
}

QString WriteBackupMarker()
{
    return WriteBackupMarker(gDbPath, QFileInfo(gDbPath).size());
}

QString WriteBackupMarker(const QString& dbPath, qint64 length)
{
    const QString path = BackupMarkerPath();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(errPermissionDenied, file.errorString());
    // The system's ANSI code page: what the restore of every version reads.
    const QByteArray bytes = (BuildBackupMarkerLine(dbPath, length) + QStringLiteral("\r\n")).toLatin1();
    if (file.write(bytes) != bytes.size())
        throw Error(errDiskFull, file.errorString());
    return path;
}

zipfile::ZipResult WriteBackupArchive(const QString& zipPath, const QStringList& members, const QString& commentText,
                                      const zipfile::ZipProgressFn& progress)
{
    QList<zipfile::ZipItem> items;
    // Members from different folders with the same file name would get the same entry name.
    for (const QString& m : members)
        items.append({m, QFileInfo(m).fileName()});
    return zipfile::MakeZip(zipPath, items, BuildArchiveComment(commentText), progress);
}

} // namespace ks
