#include "interchange/TransferExport.h"

#include "base/LocalText.h"
#include "core/Ages.h"
#include "core/EventCodes.h"
#include "data/DatabaseGlobals.h"
#include "data/StandardSets.h"
#include "interchange/HeaderRecord.h"
#include "interchange/InterchangeWriter.h"
#include "interchange/TransferLines.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Host.h"

#include <QDir>
#include <QFileInfo>

namespace ks {

namespace {

QString InFolder(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// What every export shares: the A1 line, one step per row of ROWS (its lines put by WRITEROW),
// the closing count. A failed write shows its description and the disk's message, and the file
// that stood at PATH stays as it was.
int WriteTransferFile(const QString& path, const QString& fileType, db::Recordset& rows,
                      const std::function<bool(db::Recordset&, InterchangeWriter&)>& writeRow, const ExportProgress& progress,
                      QWidget* owner)
{
    InterchangeWriter writer(path);
    const auto failed = [&] {
        ui::MsgBox(writer.errorString(), ui::vbOKOnly, QString(), owner);
        ui::MsgBox(GetLocalText(2954, QStringLiteral("Disk ")) + QDir::toNativeSeparators(QFileInfo(path).absolutePath())
                       + GetLocalText(2955, QStringLiteral(" is full.  Could not create export file.")),
                   ui::vbOKOnly, QString(), owner);
        return -1;
    };
    if (!writer.open())
        return failed();
    progress(0);
    LoadEventCodeLetters();
    LoadBracketArray();
    if (!CV3A1Record(fileType, writer))
        return failed();
    qint64 total = 0;
    for (; !rows.Eof(); rows.MoveNext())
        ++total;
    int count = 0;
    if (total > 0)
        rows.MoveFirst();
    for (; total > 0 && !rows.Eof(); rows.MoveNext()) {
        if (!writeRow(rows, writer))
            return failed();
        ++count;
        progress(int(count * 100 / total));
    }
    rows.Close();
    if (!writer.commit())
        return failed();
    progress(100);
    return count;
}

QString Text(const db::Recordset& rs, const char* field)
{
    return rs.Value(QString::fromLatin1(field)).nzString();
}

qint32 Number(const db::Recordset& rs, const char* field)
{
    return qint32(rs.Value(QString::fromLatin1(field)).nzLong());
}

void ReadMark(const db::Recordset& rs, TransferMark& m)
{
    m.Sex = Text(rs, "SEX");
    m.Distance = Number(rs, "DISTANCE");
    m.Event = qint16(Number(rs, "EVENT"));
    m.Lo_Age = qint16(Number(rs, "LO_AGE"));
    m.Hi_Age = qint16(Number(rs, "HI_AGE"));
    m.Bracket = qint16(Number(rs, "BRACKET"));
    m.Score = Number(rs, "SCORE");
    m.Ev_Spec = Text(rs, "EV_SPEC");
}

} // namespace

QString RecordTransferFileName(const QString& folder, const QString& listText)
{
    return InFolder(folder, listText + QStringLiteral("_REC.tcl"));
}

QString StandardTransferFileName(const QString& folder, const QString& stdFile)
{
    return InFolder(folder, QStringLiteral("Standards-") + stdFile + QStringLiteral(".tcl"));
}

int ExportRecordFile(const QString& path, qint32 record, const ExportProgress& progress, QWidget* owner)
{
    db::Recordset head = gDb.OpenRecordset(QStringLiteral("SELECT * FROM RECNAME WHERE RECORD = ?"), db::dbOpenSnapshot, 0,
                                           {db::Variant(record)});
    if (head.Eof()) {
        head.Close();
        ui::MsgBox(GetLocalText(2950, QStringLiteral("Error retrieving Record Description")), ui::vbOKOnly, QString(), owner);
        return -1;
    }
    const RecordFileValues file{Text(head, "AgeGroups"), Text(head, "Descript"), Number(head, "Record")};
    head.Close();
    db::Recordset rows = gDb.OpenRecordset(
        QStringLiteral("SELECT * FROM RECORDS WHERE RECORD = ? ORDER BY EVENT, DISTANCE, SEX, HI_AGE"), db::dbOpenSnapshot, 0,
        {db::Variant(record)});
    RecordTransferRow row;
    const int count = WriteTransferFile(
        path, QStringLiteral("08"), rows,
        [&](db::Recordset& rs, InterchangeWriter& writer) {
            ReadMark(rs, row);
            row.Event_YM = Text(rs, "EVENT_YM");
            row.Timing = Text(rs, "TIMING");
            row.Mark_YM = Text(rs, "MARK_YM");
            row.rectext = Text(rs, "RECTEXT").left(39);
            row.Rec_Month = Text(rs, "REC_MONTH");
            row.Rec_Day = Text(rs, "REC_DAY");
            row.Rec_Year = Text(rs, "REC_YEAR");
            row.Out_Door = Text(rs, "OUT_DOOR");
            row.Affiliation = Text(rs, "AFFILIATION");
            row.RelayNames = Text(rs, "RELAYNAMES");
            return WriteRecordLines(row, file, writer);
        },
        progress, owner);
    if (count >= 0)
        ui::MsgBox(QString::number(count) + GetLocalText(6256, QStringLiteral(" records exported.")), ui::vbOKOnly, QString(),
                   owner);
    return count;
}

int ExportStandardFile(const QString& path, const QString& stdFile, const ExportProgress& progress, QWidget* owner)
{
    db::Recordset head = gDb.OpenRecordset(QStringLiteral("SELECT * FROM STDNAME WHERE STDFILE = ?"), db::dbOpenSnapshot, 0,
                                           {db::Variant(stdFile)});
    if (head.Eof() || !IsStandardSetName(stdFile)) {
        head.Close();
        ui::MsgBox(GetLocalText(6254, QStringLiteral("Error retrieving Standard Description")), ui::vbOKOnly, QString(), owner);
        return -1;
    }
    const StandardSetValues set{Text(head, "AgeGroups"), Text(head, "StdFile"), Text(head, "Descript")};
    head.Close();
    db::Recordset rows;
    try {
        rows = gDb.OpenRecordset(QStringLiteral("SELECT * FROM ") + db::BracketName(set.StdFile)
                                     + QStringLiteral(" ORDER BY EVENT, DISTANCE, SEX, HI_AGE"),
                                 db::dbOpenSnapshot);
    } catch (const db::EngineError& e) {
        if (e.number() != db::errObjectNotFound)
            throw;
        ui::MsgBox(GetLocalText(6255, QStringLiteral("Could not find Standards file.")), ui::vbOKOnly, QString(), owner);
        return -1;
    }
    StandardTransferRow row;
    const int count = WriteTransferFile(
        path, QStringLiteral("11"), rows,
        [&](db::Recordset& rs, InterchangeWriter& writer) {
            ReadMark(rs, row);
            row.English = Text(rs, "ENGLISH");
            return WriteStandardLine(row, set, writer);
        },
        progress, owner);
    if (count >= 0)
        ui::MsgBox(QString::number(count) + GetLocalText(2953, QStringLiteral(" Standards exported.")), ui::vbOKOnly, QString(),
                   owner);
    return count;
}

} // namespace ks
