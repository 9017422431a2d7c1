#pragma once
// The B1 and B2 lines that describe the meet of an entries or results file, and those of a
// best-marks file, which gathers many meets. Writing a meet's B1 line also fixes the best-mark
// window the entry lines of the same export seed their marks from.
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace ks {

namespace db {
class Recordset;
}
class InterchangeLine;
class InterchangeWriter;

// The MEET fields the meet lines read, taken from the export's row once.
struct MeetRow {
    QString MEET_MNAME;
    QString MEET_LOCATION;
    QDate MEET_START;
    QDate MEET_END;
    QDate MEET_AGEUP;
    QDate MEET_SINCE;
    QString MEET_AGEGROUPS;
    QString MEET_MEET_KIND;
    bool MEET_RESTRICTBEST = false;
    QString MEET_MTYPE;
    QString MEET_REMARKS;
    QString MEET_OUT_DOOR;
};

// The meet fields of the current row of RS (a MEET row, or a query that carries its columns).
MeetRow ReadMeetRow(const db::Recordset& rs);
// The MEET row of MEET (empty fields when there is none).
MeetRow ReadMeetRowOf(qint32 meet);

// The best-mark window of the meet being exported: the meet type the seeds must come from (empty
// for any), and the date they must not be older than.
extern QString gExportBestMeetType;
extern bool gExportUseSince;
extern QDate gExportSinceDate;

// A date field that holds a date: neither empty nor the program's no-date value.
bool HoldsDate(const QDate& date);

// The B1 line of MEET; also sets the best-mark window.
InterchangeLine B1Line(const MeetRow& meet);
// The B1 line of a best-marks file: TITLE (the dialog's caption) and today's date twice.
InterchangeLine B1BestTimesLine(const QString& title);
// The B2 line of a meet file (its remarks and venue), or of a best-marks file (OUTDOORS says
// which venue was chosen).
InterchangeLine B2Line(const MeetRow& meet);
InterchangeLine B2BestTimesLine(bool outdoors);

// The same lines written; false when the write failed.
bool CV3B1Record(const MeetRow& meet, InterchangeWriter& writer);
bool CV3B1RecordBestTimes(const QString& title, InterchangeWriter& writer);
bool CV3B2Record(const MeetRow& meet, InterchangeWriter& writer);
bool CV3B2RecordBestTimes(bool outdoors, InterchangeWriter& writer);

} // namespace ks
