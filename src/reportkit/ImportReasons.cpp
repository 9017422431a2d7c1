#include "reportkit/ImportReasons.h"

#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace ks {

namespace {

// The value that starts at POS (blanks before it skipped): up to its closing quote when quoted,
// else up to the next comma, or to the end of the line when REST. POS ends past the value and
// the comma after it.
QString NextValue(const QString& line, qsizetype& pos, bool rest)
{
    while (pos < line.size() && line.at(pos).isSpace())
        ++pos;
    QString value;
    if (pos < line.size() && line.at(pos) == u'"') {
        const qsizetype close = line.indexOf(u'"', pos + 1);
        const qsizetype end = close < 0 ? line.size() : close;
        value = line.mid(pos + 1, end - pos - 1);
        pos = end + 1;
        const qsizetype comma = line.indexOf(u',', pos);
        pos = comma < 0 ? line.size() : comma + 1;
        return value;
    }
    const qsizetype comma = rest ? -1 : line.indexOf(u',', pos);
    const qsizetype end = comma < 0 ? line.size() : comma;
    value = line.mid(pos, end - pos).trimmed();
    pos = comma < 0 ? line.size() : comma + 1;
    return value;
}

QString DecodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // A file kept in a single-byte code page is read as Latin-1.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace

std::pair<QString, QString> ParseReasonLine(const QString& line)
{
    qsizetype pos = 0;
    const QString code = NextValue(line, pos, false);
    const QString description = NextValue(line, pos, true);
    return {code, description};
}

bool LoadImpRules()
{
    const QString path = sys::ProgramFile(QStringLiteral("ksimprul.txt"));
    if (!QFileInfo(path).isFile()) {
        ui::MsgBox(GetLocalText(3163, "Required ksimprul.txt file not found."), ui::vbOKOnly);
        return false;
    }
    // Read first, so a file that cannot be read leaves the codes loaded before.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui::MsgBox(file.errorString(), ui::vbOKOnly);
        return false;
    }
    const QStringList lines = DecodeText(file.readAll()).split(QLatin1Char('\n'));
    file.close();

    try {
        db::Transaction transaction(gRptDb);
        gRptDb.Execute(QStringLiteral("DELETE * FROM IMPRULES"));
        db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("IMPRULES"), db::dbOpenTable);
        for (const QString& raw : lines) {
            const QString line = raw.trimmed();
            if (line.isEmpty())
                continue;
            const auto [code, description] = ParseReasonLine(line);
            try {
                rs.AddNew();
                rs.SetValue(QStringLiteral("REASON"), code);
                rs.SetValue(QStringLiteral("DESC"), description);
                rs.Update();
            } catch (const db::EngineError& e) {
                rs.CancelUpdate();
                ui::MsgBox(e.description(), ui::vbOKOnly);
            }
        }
        rs.Close();
        transaction.commit();
    } catch (const db::EngineError& e) {
        ui::MsgBox(e.description(), ui::vbOKOnly);
        return false;
    }
    return true;
}

} // namespace ks
