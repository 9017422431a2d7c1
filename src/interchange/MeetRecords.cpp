/*
 * Turns a stored meet into the B1 and B2 lines that open an export. ReadMeetRow copies a database
 * row into a MeetRow, B1Line and B2Line place its fields by the column tables, and the CV3
 * functions pass the finished line to the writer. B1Line has a side effect as well: it sets the
 * three gExport globals. It must therefore run before anything reads them for the same meet. The
 * best-times builders take no MeetRow and leave those globals as they were.
 */
#include "interchange/MeetRecords.h"

#include "base/Clock.h"
#include "base/TextHelpers.h"
#include "data/GetOptions.h"
#include "interchange/InterchangeLine.h"
#include "interchange/InterchangeWriter.h"
#include "interchange/RecordLayouts.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"

namespace ks {

// These hold their values until the next B1Line call, so after a best-marks export they still
// describe the last meet whose B1 line was built.
QString gExportBestMeetType;
bool gExportUseSince = false;
QDate gExportSinceDate;

namespace {

using layout::B1;
using layout::B2;

// Leaves the columns blank for a missing date, so that the no-date value is not written as if it
// were a real day.
QString DateText(const QDate& date)
{
    return HoldsDate(date) ? FormatExportDate(date) : QString();
}

// The record code takes columns 1 and 2, which is why the first field of each layout table starts
// at column 3 or later.
InterchangeLine Fresh(const char* code)
{
    InterchangeLine line;
    line.put(1, 2, QString::fromLatin1(code));
    return line;
}

} // namespace

MeetRow ReadMeetRow(const db::Recordset& rs)
{
    const auto text = [&rs](const char* name) { return rs.Value(QString::fromLatin1(name)).nzString(); };
    // Null and empty dates both become gNoDate, the value HoldsDate turns down.
    const auto date = [&rs](const char* name) {
        const db::Variant v = rs.Value(QString::fromLatin1(name));
        return v.isNullOrEmpty() ? gNoDate : v.toDate();
    };
    MeetRow m;
    m.MEET_MNAME = text("MNAME");
    m.MEET_LOCATION = text("LOCATION");
    m.MEET_START = date("START");
    m.MEET_END = date("END");
    m.MEET_AGEUP = date("AGEUP");
    m.MEET_SINCE = date("SINCE");
    m.MEET_AGEGROUPS = text("AGEGROUPS");
    m.MEET_MEET_KIND = text("MEET_KIND");
    m.MEET_RESTRICTBEST = rs.Value(QStringLiteral("RESTRICTBEST")).nzBool();
    m.MEET_MTYPE = text("MTYPE");
    m.MEET_REMARKS = text("REMARKS");
    m.MEET_OUT_DOOR = text("OUT_DOOR");
    return m;
}

MeetRow ReadMeetRowOf(qint32 meet)
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM MEET WHERE MEET=?"), db::dbOpenSnapshot, 0,
                                         db::Params{db::Variant(meet)});
    MeetRow m;
    // With no row the default MeetRow is returned. Its dates are then invalid QDates rather than
    // gNoDate, which is one reason HoldsDate tests for both.
    if (!rs.Eof())
        m = ReadMeetRow(rs);
    rs.Close();
    return m;
}

bool HoldsDate(const QDate& date)
{
    return date.isValid() && date != gNoDate;
}

InterchangeLine B1Line(const MeetRow& meet)
{
    // MTYPE counts only while RESTRICTBEST is set; otherwise the type is cleared, so a value from
    // an earlier meet cannot carry over.
    gExportBestMeetType = meet.MEET_RESTRICTBEST ? meet.MEET_MTYPE.trimmed() : QString();
    gExportUseSince = HoldsDate(meet.MEET_SINCE);
    gExportSinceDate = gExportUseSince ? meet.MEET_SINCE : gNoDate;

    InterchangeLine line = Fresh("B1");
    line.put(Col(B1, "MeetName"), meet.MEET_MNAME);
    line.put(Col(B1, "Location"), meet.MEET_LOCATION);
    line.put(Col(B1, "StartDate"), DateText(meet.MEET_START));
    // A one-day meet keeps no end date: it ends the day it starts.
    line.put(Col(B1, "EndDate"), DateText(HoldsDate(meet.MEET_END) ? meet.MEET_END : meet.MEET_START));
    line.put(Col(B1, "AgeGroups"), meet.MEET_AGEGROUPS);
    line.put(Col(B1, "AgeUpDate"), DateText(meet.MEET_AGEUP));
    // MeetKind has the single column 118, so only the first character is placed.
    line.put(Col(B1, "MeetKind"), meet.MEET_MEET_KIND.left(1));
    return line;
}

InterchangeLine B1BestTimesLine(const QString& title)
{
    // Always the hyphen form, as the date of any meet of this century.
    const QDate today = Today();
    // Each part is padded to two digits: 5 March 2007 gives "03/05-07", eight characters that fill
    // the eight columns of a date field.
    const QString date = QStringLiteral("%1/%2-%3")
                             .arg(today.month(), 2, 10, QLatin1Char('0'))
                             .arg(today.day(), 2, 10, QLatin1Char('0'))
                             .arg(today.year() % 100, 2, 10, QLatin1Char('0'));
    InterchangeLine line = Fresh("B1");
    line.put(Col(B1, "MeetName"), title);
    line.put(Col(B1, "StartDate"), date);
    line.put(Col(B1, "EndDate"), date);
    return line;
}

InterchangeLine B2Line(const MeetRow& meet)
{
    InterchangeLine line = Fresh("B2");
    line.put(Col(B2, "Remarks"), meet.MEET_REMARKS);
    line.put(Col(B2, "Venue"), meet.MEET_OUT_DOOR.left(1));
    return line;
}

InterchangeLine B2BestTimesLine(bool outdoors)
{
    InterchangeLine line = Fresh("B2");
    line.put(Col(B2, "Venue"), outdoors ? QStringLiteral("O") : QStringLiteral("I"));
    return line;
}

// The best-mark window is set while the line is built, before the write, so it stays changed even
// when this returns false.
bool CV3B1Record(const MeetRow& meet, InterchangeWriter& writer)
{
    InterchangeLine line = B1Line(meet);
    return writer.put(line);
}

bool CV3B1RecordBestTimes(const QString& title, InterchangeWriter& writer)
{
    InterchangeLine line = B1BestTimesLine(title);
    return writer.put(line);
}

bool CV3B2Record(const MeetRow& meet, InterchangeWriter& writer)
{
    InterchangeLine line = B2Line(meet);
    return writer.put(line);
}

bool CV3B2RecordBestTimes(bool outdoors, InterchangeWriter& writer)
{
    InterchangeLine line = B2BestTimesLine(outdoors);
    return writer.put(line);
}

} // namespace ks
