/*
 * Writes the import's log as records of equal length and remembers which file lines it named.
 * Callers open it first, which also empties the file and the set of line indexes; writeLine then
 * passes its two texts through write, which cuts them into records.
 */
#include "interchange/ImportLog.h"

#include "interchange/CodePage1252.h"
#include "platform/sys/ProgramFolder.h"

#include <QDir>

namespace ks {

QString ImportLog::Path()
{
    return QDir(sys::ProgramFolder()).filePath(QStringLiteral("IMPERR.LOG"));
}

bool ImportLog::open(const QString& path)
{
    close();
    lines_.clear();
    file_.setFileName(path.isEmpty() ? Path() : path);
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void ImportLog::close()
{
    if (file_.isOpen())
        file_.close();
}

void ImportLog::writeRecord(const QString& text)
{
    QByteArray record = ToCp1252(text.left(kRecord - 2).leftJustified(kRecord - 2, QLatin1Char(' ')));
    record.append("\r\n");
    file_.write(record);
}

void ImportLog::write(const QString& text)
{
    if (!file_.isOpen())
        return;
    QString rest = text;
    rest.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    do {
        // A text of 200 characters gives records of 78, 78 and 44 padded to 78; an empty one still
        // gives one blank record.
        writeRecord(rest); // which keeps what fits one record
        rest = rest.mid(kRecord - 2);
    } while (!rest.isEmpty());
}

void ImportLog::writeLine(qsizetype index, const QString& reason, const QString& line)
{
    // Noted even when the file is not open, so linesWritten does not depend on the log.
    lines_.insert(index);
    write(QString::number(index) + QStringLiteral(": ") + reason);
    write(line);
}

} // namespace ks
