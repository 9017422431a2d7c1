/*
 * Writes the exception rows of an entries import and compares the file's events with the meet's.
 * Both row writers fill their columns through AddExceptionRow, which does the add, the update and
 * the failure handling on one shared recordset. CheckEntryEvent looks up the meet's event and
 * writes the "E" row itself; in a check pass its caller then adds the "I" row.
 * GetRelayEventsWithEntries fills the two skip lists, the second of which the import shows to the
 * user.
 */
#include "interchange/EntryExceptions.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/Ages.h"
#include "core/MarkFormatting.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "interchange/EntryRows.h"
#include "interchange/FileDates.h"
#include "interchange/FileNumber.h"
#include "interchange/MeetEventMatching.h"
#include "interchange/RecordParsers.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Host.h"

#include <QLocale>

namespace ks {

std::vector<qint32> gSkippedRelayEvents;
QStringList gSkippedRelayEventTexts;

namespace {

db::Recordset gRsEntryImport;

QString ExceptionEventName(int event)
{
    // The number can come from a file, so one outside gEventNames gives an empty name instead of a
    // read past its end.
    return event >= 0 && event < int(gEventNames.size()) ? gEventNames[std::size_t(event)] : QString();
}

// The columns both kinds of row take from the parsed entry line.
void PutImportedEvent(db::Recordset& rs, const ImpEvent& e)
{
    int legs = 4;
    rs.SetValue(QStringLiteral("MtEv"), db::Variant(WholeNumberOf(e.MtevText)));
    rs.SetValue(QStringLiteral("MtEvX"), db::Variant(e.MtevX.left(1)));
    rs.SetValue(QStringLiteral("ImpSEX"), db::Variant(e.EvSex.left(1)));
    rs.SetValue(QStringLiteral("ImpEVENT"), db::Variant(ExceptionEventName(e.Event).left(15)));
    rs.SetValue(QStringLiteral("ImpDIST"), db::Variant(EventDistanceText(e.Distance, e.Event, e.SeedUnit, legs).left(12)));
    // A Lo_Hi of 99 is written as 9999; any other value goes in as it is, 1112 as 1112.
    rs.SetValue(QStringLiteral("ImpLO_HI"), db::Variant(e.Lo_Hi == 99 ? 9999 : int(e.Lo_Hi)));
}

// Adds one row; a failure is said and costs only the row.
bool AddExceptionRow(const std::function<void(db::Recordset&)>& fill)
{
    try {
        if (!gRsEntryImport.IsOpen())
            OpenEntryImportReport();
        gRsEntryImport.AddNew();
        fill(gRsEntryImport);
        gRsEntryImport.Update();
        return true;
    } catch (const std::exception& e) {
        // Drops the half filled row so that the next AddNew starts afresh. The failure may have
        // come from the opening, with no row to cancel, so an error here is ignored.
        IgnoreFailure([] { gRsEntryImport.CancelUpdate(); });
        ui::MsgBox(QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace

void OpenEntryImportReport()
{
    gRsEntryImport = gRptDb.OpenRecordset(QStringLiteral("RPTENTIMP"), db::dbOpenTable);
}

void CloseEntryImportReport()
{
    IgnoreFailure([] { gRsEntryImport.Close(); });
}

void ClearEntryImportReport()
{
    gRptDb.Execute(QStringLiteral("DELETE FROM RPTENTIMP"));
}

bool AddEntryException(const QString& reason, const ImpRecords& records)
{
    return AddExceptionRow([&reason, &records](db::Recordset& rs) {
        const ImpAthlete& a = records.athlete;
        rs.SetValue(QStringLiteral("REASON"), db::Variant(reason));
        rs.SetValue(QStringLiteral("TEAMCODE"), db::Variant(records.team.Tcode.trimmed().left(5)));
        rs.SetValue(QStringLiteral("TEAMNAME"), db::Variant(records.team.TName.trimmed().left(30)));
        rs.SetValue(QStringLiteral("AGE"), db::Variant(QString::number(a.Age).left(2)));
        // Without a birth date in the file the column is left unset. The date is written in the
        // locale's short form.
        if (FileDateGiven(a.Birth))
            rs.SetValue(QStringLiteral("BIRTH"), db::Variant(QLocale().toString(a.Birth, QLocale::ShortFormat).left(10)));
        rs.SetValue(QStringLiteral("LN"), db::Variant(a.Last.trimmed().left(20)));
        rs.SetValue(QStringLiteral("FN"), db::Variant(a.First.trimmed().left(20)));
        rs.SetValue(QStringLiteral("MI"), db::Variant(a.Initial.trimmed().left(1)));
        rs.SetValue(QStringLiteral("ID_NO"), db::Variant(a.IdNo.trimmed().left(17)));
        rs.SetValue(QStringLiteral("SEX"), db::Variant(a.Sex.left(1)));
        PutImportedEvent(rs, records.event);
    });
}

// The row names no team or athlete: the event number and letter from PutImportedEvent are what tie
// it to the "I" row of the same entry.
bool AddEventMismatch(const ImpEvent& e, const QString& sex, int event, qint32 distance, int loHi, const QString& division)
{
    return AddExceptionRow([&](db::Recordset& rs) {
        rs.SetValue(QStringLiteral("REASON"), db::Variant(QStringLiteral("E")));
        PutImportedEvent(rs, e);
        rs.SetValue(QStringLiteral("ImpDIV"), db::Variant(e.Division.trimmed().left(3)));
        rs.SetValue(QStringLiteral("CurrSEX"), db::Variant(sex.left(1)));
        rs.SetValue(QStringLiteral("CurrEVENT"), db::Variant(QString::number(event)));
        rs.SetValue(QStringLiteral("CurrDIST"), db::Variant(QString::number(distance)));
        rs.SetValue(QStringLiteral("CurrLO_HI"), db::Variant(loHi));
        rs.SetValue(QStringLiteral("CurrDIV"), db::Variant(division.left(3)));
    });
}

bool CheckEntryEvent(const ImpEvent& e)
{
    const MeetEntryEvent* stored = FindMeetEntryEvent(CurrentImportMeet(), WholeNumberOf(e.MtevText), e.MtevX);
    if (!stored)
        return true;
    // All four must match; the division is reported but not compared. A file distance of 200
    // against a stored 100 gives an "E" row and false, and stays false even if that row could not
    // be written.
    if (stored->sex == e.EvSex && stored->event == e.Event && stored->distance == e.Distance && stored->loHi == e.Lo_Hi)
        return true;
    AddEventMismatch(e, stored->sex, stored->event, stored->distance, stored->loHi, stored->division);
    return false;
}

int GetRelayEventsWithEntries()
{
    // Emptied first, so a second call does not list the events twice.
    gSkippedRelayEvents.clear();
    gSkippedRelayEventTexts.clear();
    db::Recordset rs = gDb.OpenRecordset(
        QStringLiteral("SELECT DISTINCT MTEVENTE.MtEvent, MTEVENTE.MTEV, MTEVENTE.MTEVX, MTEVENTE.Sex, MTEVENTE.Lo_Hi, "
                       "MTEVENTE.Distance, MTEVENTE.Event FROM MTEVENTE INNER JOIN ENTRY ON MTEVENTE.MtEvent = ENTRY.MtEvent "
                       "WHERE MTEVENTE.Meet = ? AND MTEVENTE.I_R = '%1' ORDER BY MTEVENTE.MTEV, MTEVENTE.MTEVX")
            .arg(kKindRelay),
        db::dbOpenSnapshot, 0, {db::Variant(CurrentImportMeet())});
    // Columns are read by position, so the order of the SELECT list matters: 0 is MtEvent, 6 is
    // Event. DISTINCT gives an event with eight entries one row.
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString number = QString::number(rs.Value(1).nzLong()) + rs.Value(2).nzString();
        const QString sex = rs.Value(3).nzString() == QLatin1String("M") ? GetLocalText(135, QStringLiteral("Male"))
                                                                         : GetLocalText(134, QStringLiteral("Female"));
        // Number 12 with letter A gives 12A, padded on the left to four places.
        gSkippedRelayEventTexts << QStringLiteral(" #") + number.rightJustified(4, QLatin1Char(' ')).right(4)
                                       + QStringLiteral("  ") + sex + QLatin1Char(' ') + AgeGroupText(int(rs.Value(4).nzLong()))
                                       + QLatin1Char(' ') + QString::number(rs.Value(5).nzLong()) + QLatin1Char(' ')
                                       + ExceptionEventName(int(rs.Value(6).nzLong()))
                                       + GetLocalText(1728, QStringLiteral(" Relay"));
        // Pushed once per text, so the same index in both lists means the same event.
        gSkippedRelayEvents.push_back(qint32(rs.Value(0).nzLong()));
    }
    rs.Close();
    return int(gSkippedRelayEvents.size());
}

} // namespace ks
