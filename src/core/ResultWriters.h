#pragma once
// The writers every results and goals window stores a typed value through: a mark or mark
// status, the disqualification, the place, the points and the wind reading of the result of the
// current meet, athlete (or relay) and stage. They work on the shared gRsResult; a writer that
// returns false (or an empty wind) makes the calling grid cancel its edit.
#include <QString>
#include <QtGlobal>

namespace ks {

namespace db {
class Recordset;
}

// The meet event of the cell being typed, as the calling window read it from MTEVENT (the goals
// form puts "G" into I_R).
struct MeetEventInfo {
    qint32 Meet = 0;
    qint32 Distance = 0;
    int Event = 0;
    qint32 MtEvent = 0;
    int Lo_Hi = 0;
    QString Sex;
    QString I_R;
    int MtEv = 0;
    QString MtEvx;
    int Bracket = 0;
    QString Event_YM;
    QString Ev_Spec;
    int AthsInRelay = 0;
    qint32 MultiEventID = 0; // the combined event this event is a component of; 0 for none
    QString Division;
};

// The key of one RESULT row: the unique index "Meet".
struct ResultRowKey {
    qint32 meet = 0;
    qint32 athlete = 0; // the relay's key for a relay result
    QString iR;
    qint32 mtEvent = 0;
    QString fp;
};

// A mark as a writer stores it: the score as typed or read from a file, its mark status (NT, 0
// for a mark), its unit, timing letter, and the event it is a mark of.
struct ResultMark {
    qint32 score = 0;
    quint8 status = 0;
    QString unit;
    QString timing;
    int event = 0;
    qint32 distance = 0;
};

// The score stored for MARK: a hand time raised to its next whole tenth.
qint32 StoredResultScore(const ResultMark& mark);
// SORT_ID of MARK's stored score: combined events minus the points; field events the mark in
// negative millimetres (a unit other than "M" or "E" the score); hand times with the offset of
// their band; every other time the score.
qint32 ResultMarkSortKey(const ResultMark& mark);

// Seeks the row of KEY on the shared gRsResult (index "Meet"); true when it is there, the row
// then current.
bool SeekResultRow(const ResultRowKey& key);
// The one rule of a mark on the row being edited or added on gRsResult: SCORE, NT, MARK_YD and
// TIMING always; a mark with a score also its SORT_ID, while a mark without one (a status, or
// nothing) leaves the row's sort key as it was.
void SetResultMark(const ResultMark& mark);
// The same rule on a window's own recordset on RESULT, its row being edited or added.
void SetResultMark(const ResultMark& mark, db::Recordset& rs);
// The fields SetResultMark writes, by their places in one recordset on RESULT: a writer of many
// rows finds them once (MarkColumnsOf) and sets each row's mark by place.
struct ResultMarkColumns {
    int unit = -1;
    int score = -1;
    int status = -1;
    int timing = -1;
    int sortKey = -1;
};
ResultMarkColumns MarkColumnsOf(const db::Recordset& rs);
void SetResultMark(const ResultMark& mark, db::Recordset& rs, const ResultMarkColumns& columns);

// The bulk form of ResultMarkSortKey for the stored hand times (TIMING "H", a distance) of one
// band whose offset is OFFSET: the SQL expression over RESULT.SCORE, for an UPDATE's SET.
QString HandTimeSortKeySql(qint32 offset);

// Stores SCORE (STATUS 0) or the mark status STATUS (1 to 5) of the result (gCurrentMeet,
// gCurrentAthlete, IR, EVENT.MtEvent, STAGE), adding the row when there is none, and re-ranks the
// athlete's (or the team's relay) results of that event.
bool UpdateResultScore(qint32 score, quint8 status, const QString& exhibition, const QString& stage, const MeetEventInfo& event,
                       const QString& iR, const QString& unit, const QString& timing);
// Sets or clears the disqualification; the sort key follows the score and the event is re-ranked.
bool UpdateResultDQ(bool disqualified, const QString& stage, const MeetEventInfo& event);
bool UpdateResultPlace(int place, const QString& stage, const MeetEventInfo& event);
// POINTS are stored in hundredths; more than the field holds (327.67) is refused with a message.
bool UpdateResultPoints(float points, const QString& stage, const MeetEventInfo& event);
// The reading as stored ("+1.5", "NWI"), or empty when nothing was stored.
QString UpdateResultWind(const QString& typed, const QString& stage, const MeetEventInfo& event);

// The wind text a typed reading is stored as: "NWI" for no information, else a sign and one
// decimal ("15" typed without its point is +1.5). Empty when the text is refused: no number, or a
// reading of 10 or more. BLANK is set for an empty text (nothing to store, nothing to say).
QString WindReading(const QString& typed, bool* blank = nullptr);

} // namespace ks
