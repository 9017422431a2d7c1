/*
 * Writes one record file or one standard set to a transfer file. Both exports take the same path:
 * read and close the heading row, open the mark rows in event, distance, sex and age order, look
 * up the column positions once, then let WriteTransferFile walk the rows and call back for each
 * one's lines. The callback fills a row struct, partly through ReadMark, and passes it with the
 * heading values to the line writers. A count of zero is a successful export, so failure has to be
 * tested as a negative result.
 */
#include "interchange/TransferExport.h"

#include "base/LocalText.h"
#include "core/Ages.h"
#include "core/EventCodes.h"
#include "data/DatabaseGlobals.h"
#include "data/StandardSets.h"
#include "interchange/FieldOrdinals.h"
#include "interchange/HeaderRecord.h"
#include "interchange/InterchangeWriter.h"
#include "interchange/TransferLines.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Host.h"

#include <QDir>
#include <QFileInfo>

namespace ks {

namespace {

// Both C:/Out and C:/Out/ lead to C:/Out/name. This matters for a drive root such as C:/, whose
// path already ends in a slash.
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
    // Shared by the failure exits from open to commit. It returns -1 so that each of them can end
    // with the same return statement, and it shows the writer's own error text before the general
    // message naming the folder.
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
    // The percentage needs the total before the first row is written, so the rows are walked once
    // just to count them. ROWS must therefore be a recordset that can go back to its start.
    qint64 total = 0;
    for (; !rows.Eof(); rows.MoveNext())
        ++total;
    int count = 0;
    // Without rows there is no first row to go back to, so both the move and the loop are skipped.
    if (total > 0)
        rows.MoveFirst();
    for (; total > 0 && !rows.Eof(); rows.MoveNext()) {
        if (!writeRow(rows, writer))
            return failed();
        ++count;
        // Integer division rounds down: three rows report 33, 66 and 100.
        progress(int(count * 100 / total));
    }
    rows.Close();
    // The commit can still fail after the last row went out well, so its result decides between
    // the count and -1.
    if (!writer.commit())
        return failed();
    // An export without rows has reported nothing since 0, and this call is what brings it to 100.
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

// The fields a record and a standard share, first in both lists of ordinals.
enum MarkField { fSex, fDistance, fEvent, fLo_Age, fHi_Age, fBracket, fScore, fEv_Spec, fMarkFields };
// The names stand in the order of MarkField, since position is the only link between a name and
// its enumerator. A field added to one must be added at the same place in the other; the enums
// that start at fMarkFields then move along.
#define KS_MARK_FIELDS "SEX", "DISTANCE", "EVENT", "LO_AGE", "HI_AGE", "BRACKET", "SCORE", "EV_SPEC"
// clang-format off
enum RecordField { fEvent_YM = fMarkFields, fTiming, fMark_YM, fRectext, fRec_Month, fRec_Day, fRec_Year, fOut_Door,
                   fAffiliation, fRelayNames, fRecordFields };
// clang-format on
enum StandardField { fEnglish = fMarkFields, fStandardFields };

// N is 18 for records and 9 for standards. The shared fields hold positions 0 to 7 in both arrays,
// so one reader serves the two. Event, ages and bracket are narrowed to 16 bits.
template <std::size_t N>
void ReadMark(const db::Recordset& rs, const std::array<int, N>& f, TransferMark& m)
{
    m.Sex = rs.Value(f[fSex]).nzString();
    m.Distance = qint32(rs.Value(f[fDistance]).nzLong());
    m.Event = qint16(rs.Value(f[fEvent]).nzLong());
    m.Lo_Age = qint16(rs.Value(f[fLo_Age]).nzLong());
    m.Hi_Age = qint16(rs.Value(f[fHi_Age]).nzLong());
    m.Bracket = qint16(rs.Value(f[fBracket]).nzLong());
    m.Score = qint32(rs.Value(f[fScore]).nzLong());
    m.Ev_Spec = rs.Value(f[fEv_Spec]).nzString();
}

} // namespace

// A list text of State-In gives State-In_REC.tcl.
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
    db::Recordset head =
        gDb.OpenRecordset(QStringLiteral("SELECT * FROM RECNAME WHERE RECORD = ?"), db::dbOpenSnapshot, 0, {db::Variant(record)});
    if (head.Eof()) {
        head.Close();
        ui::MsgBox(GetLocalText(2950, QStringLiteral("Error retrieving Record Description")), ui::vbOKOnly, QString(), owner);
        return -1;
    }
    // Copied out before the heading row is closed, because the callback needs these values again
    // for each record.
    const RecordFileValues file{Text(head, "AgeGroups"), Text(head, "Descript"), Number(head, "Record")};
    head.Close();
    db::Recordset rows =
        gDb.OpenRecordset(QStringLiteral("SELECT * FROM RECORDS WHERE RECORD = ? ORDER BY EVENT, DISTANCE, SEX, HI_AGE"),
                          db::dbOpenSnapshot, 0, {db::Variant(record)});
    // Looked up once on the open recordset, so the loop reads by number instead of by name. The
    // names after the macro must keep the order of RecordField, which goes on at 8 with EVENT_YM
    // and ends at 17 with RELAYNAMES.
    const auto f = FieldOrdinals<fRecordFields>(rows, {KS_MARK_FIELDS, "EVENT_YM", "TIMING", "MARK_YM", "RECTEXT", "REC_MONTH",
                                                       "REC_DAY", "REC_YEAR", "OUT_DOOR", "AFFILIATION", "RELAYNAMES"});
    // One object is reused for all rows, so a field added to it must also be assigned in the
    // callback, or it would carry over the previous record's value.
    RecordTransferRow row;
    // RecordsFileRefusal in the import accepts only a file whose first line has 08 in columns 3-4.
    const int count = WriteTransferFile(
        path, QStringLiteral("08"), rows,
        [&](db::Recordset& rs, InterchangeWriter& writer) {
            ReadMark(rs, f, row);
            const auto text = [&](int field) { return rs.Value(f[std::size_t(field)]).nzString(); };
            row.Event_YM = text(fEvent_YM);
            row.Timing = text(fTiming);
            row.Mark_YM = text(fMark_YM);
            // A longer text loses what follows its 39th character.
            row.rectext = text(fRectext).left(39);
            row.Rec_Month = text(fRec_Month);
            row.Rec_Day = text(fRec_Day);
            row.Rec_Year = text(fRec_Year);
            row.Out_Door = text(fOut_Door);
            row.Affiliation = text(fAffiliation);
            row.RelayNames = text(fRelayNames);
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
    // The set's name is also its table's name, and SQL cannot take a table name as a bound
    // parameter. It is checked here because it becomes part of the query text below.
    if (head.Eof() || !IsStandardSetName(stdFile)) {
        head.Close();
        ui::MsgBox(GetLocalText(6254, QStringLiteral("Error retrieving Standard Description")), ui::vbOKOnly, QString(), owner);
        return -1;
    }
    const StandardSetValues set{Text(head, "AgeGroups"), Text(head, "StdFile"), Text(head, "Descript")};
    head.Close();
    db::Recordset rows;
    // A heading row can exist without its table. Only that case gets the message and -1; any other
    // database error goes on to the caller.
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
    const auto f = FieldOrdinals<fStandardFields>(rows, {KS_MARK_FIELDS, "ENGLISH"});
    StandardTransferRow row;
    const int count = WriteTransferFile(
        path, QStringLiteral("11"), rows,
        [&](db::Recordset& rs, InterchangeWriter& writer) {
            ReadMark(rs, f, row);
            row.English = rs.Value(f[fEnglish]).nzString();
            return WriteStandardLine(row, set, writer);
        },
        progress, owner);
    if (count >= 0)
        ui::MsgBox(QString::number(count) + GetLocalText(2953, QStringLiteral(" Standards exported.")), ui::vbOKOnly, QString(),
                   owner);
    return count;
}

} // namespace ks
