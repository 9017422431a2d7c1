#pragma once
// The lines of one athlete in one individual event: E1 (who and which event, with an entry's
// seed mark or a result's points) and E2 (a result's mark, status, wind and place, or an entry's
// heat and lane).
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace ks {

namespace db {
class Recordset;
}
class InterchangeLine;
class InterchangeWriter;
class StoredBestMarks;

// The fields of an entries export's row (ENTRY with its TEAM and MTEVENTE) that the event, relay
// and team lines read.
struct ExpEntryRow {
    qint32 ENTRY_ENTRY = 0, ENTRY_MEET = 0, ENTRY_TEAM = 0, ENTRY_ATHLETE = 0;
    QString ENTRY_I_R, ENTRY_MISC, ENTRY_TIMING, ENTRY_EX, ENTRY_ENGLISH;
    qint32 ENTRY_SCORE = 0;
    int ENTRY_HEAT = 0, ENTRY_LANE = 0;
    qint32 MTEVENTE_DISTANCE = 0;
    int MTEVENTE_EVENT = 0, MTEVENTE_BRACKET = 0, MTEVENTE_LO_HI = 0, MTEVENTE_MTEV = 0, MTEVENTE_ATHSINRELAY = 0;
    QString MTEVENTE_SEX, MTEVENTE_DIVISION, MTEVENTE_MTEVX, MTEVENTE_EVENT_YM, MTEVENTE_EV_SPEC;
    qint32 MTEVENTE_STANDARD = 0;
    bool MTEVENTE_BETTERTHAN = false;
    QString TEAM_TCODE;
};

// The fields of a results export's row (RESULT with its ATHLETE, MTEVENT, TEAM and MEET).
struct ExpResultRow {
    qint32 RESULT_RESULT = 0, RESULT_MEET = 0, RESULT_TEAM = 0, RESULT_ATHLETE = 0;
    int RESULT_EVENT = 0, RESULT_NT = 0, RESULT_PLACE = 0;
    qint32 RESULT_DISTANCE = 0, RESULT_SCORE = 0, RESULT_POINTS = 0;
    bool RESULT_SCORE_NULL = false;
    QString RESULT_EV_SPEC, RESULT_F_P, RESULT_MARK_YD, RESULT_TIMING, RESULT_WIND, RESULT_EX;
    QString ATHLETE_SEX, ATHLETE_LAST;
    QString MTEVENT_SEX, MTEVENT_MTEVX, MTEVENT_EVENT_YM;
    int MTEVENT_LO_HI = 0, MTEVENT_BRACKET = 0, MTEVENT_MTEV = 0, MTEVENT_ATHSINRELAY = 0;
    QString MEET_AGEGROUPS;
    QDate MEET_AGEUP;
    QString TEAM_TCODE;
};

// The select lists that name the columns the rows above are read from (the athlete's sex and
// last name are the caller's to add: relay rows have none).
QString EntryRowColumns();
QString ResultRowColumns();
ExpEntryRow ReadEntryRow(const db::Recordset& rs);
ExpResultRow ReadResultRow(const db::Recordset& rs);

// Shared by the event and relay lines: a distance as written (the Mile Run's in tenths as a
// decimal), a mark of hundredths with two decimals, and an E1 line's event note in its two ranges.
QString DistanceText(qint32 distance, int event);
QString HundredthsText(qint32 value);
void PutEventNote(InterchangeLine& line, const QString& note);

// The lines. The entry's E1 seeks the athlete (the export's tables) and, without a seed of its
// own, the athlete's best mark in the window of the exported meet; it gives no line (false) when
// the athlete is gone. SEEDS, when given, answers the best mark without a seek.
bool E1EntryLine(const ExpEntryRow& row, bool noTimes, InterchangeLine& line, const StoredBestMarks* seeds = nullptr);
InterchangeLine E2EntryLine(const ExpEntryRow& row);
InterchangeLine E1ResultLine(const ExpResultRow& row, bool forBest);
InterchangeLine E2ResultLine(const ExpResultRow& row);

// The lines written; false when there is no line to write or the write failed. A seed looked up
// is taken from SEEDS when given and no date window or meet type asks for a query.
bool CV3E1RecordEntries(const ExpEntryRow& row, InterchangeWriter& writer, bool noTimes, const StoredBestMarks* seeds = nullptr);
bool CV3E2RecordEntries(const ExpEntryRow& row, InterchangeWriter& writer);
bool CV3E1RecordResults(const ExpResultRow& row, InterchangeWriter& writer, bool forBest);
bool CV3E2RecordResults(const ExpResultRow& row, InterchangeWriter& writer);

} // namespace ks
