#pragma once
// Whether a top mark sets or equals the record of the record file in use (gCurrentRecordFile);
// in the record-match report also the row that sets the mark beside the record it reaches, and,
// when asked, the mark written into the record file as the new record or as a tie.
#include "platform/db/Recordset.h"

#include <QDate>
#include <QHashFunctions>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <unordered_map>

namespace ks {

// A mark as the comparison sees it.
struct RecordMark {
    qint32 score = 0; // the raw SCORE
    int event = 0;
    qint32 distance = 0;
    QString sex;
    QString iR;      // "I" or "R"
    int age = 99;    // the age the record's range must hold; 99 asks for the open record
    int bracket = 0; // the age division, under the age-division grouping
    QString unit;    // "M" or "E"
    QString note;
    QString division;
    QString outDoor;
    qint32 sortId = 0; // a hand time's key with its offset
    QString timing;    // "H" hand timed
};

// Who made the mark, for the record-match row.
struct RecordHolder {
    qint32 key = 0; // the athlete, or the relay
    QString first, initial, last, pref;
    QString teamName;
    QString meetName;
    QDate start;
    // A relay's runners as "J. Smith, A. Jones"; nothing when the relay is gone.
    std::function<std::optional<QString>()> relayNames;
};

struct RecordCheckSettings {
    QString ageGrouping = QStringLiteral("O"); // "O" open or by event division, "A" age groups, "D" age divisions
    bool forRecords = false;                   // the record-match report
    bool checkSelected = false;                // "Check Selected Record"; in the record match the ties box
    bool ties = false;                         // "Show Ties with Current Record"
    bool updateRecords = false;                // "Update Records"
    int topN = 1;                              // record-match rows per athlete, event and age range
};

// "First I. Last", or "Pref Last" when a preferred name is set.
QString RecordHolderName(const QString& first, const QString& initial, const QString& last, const QString& pref);

// The record-match row's date of a record: Apr-15-2005, 5-2005, 2005 (the parts above 0).
QString RecordDateText(const QString& month, const QString& day, const QString& year);

// What tells one record look-up of a run from another: the record file, the look-up's shape
// and the values it is run with.
struct RecordLookupKey {
    qint32 file = 0;
    int shape = 0;
    int event = 0;
    qint32 distance = 0;
    int number = 0; // the bracket or the age, when the shape takes one
    QString sex, iR, note, outDoor, unit, division;
    bool operator==(const RecordLookupKey&) const = default;
};

struct RecordLookupKeyHash {
    size_t operator()(const RecordLookupKey& k) const
    {
        return qHashMulti(0, k.file, k.shape, k.event, k.distance, k.number, k.sex, k.iR, k.note, k.outDoor, k.unit, k.division);
    }
};

// The record comparison of one run. In the record-match report it holds RPTRECS open (emptied
// at open()) and adds its rows.
class RecordCheck {
public:
    explicit RecordCheck(RecordCheckSettings settings) : s_(std::move(settings)) {}
    ~RecordCheck();
    RecordCheck(const RecordCheck&) = delete;
    RecordCheck& operator=(const RecordCheck&) = delete;

    const RecordCheckSettings& settings() const { return s_; }
    // Empties and opens RPTRECS for the record match.
    void open();
    void close();
    // Whether M sets or equals the record of gCurrentRecordFile. An error goes to the error
    // handler as frmRptTopTimes.IsRecord; its "leave" answers false.
    bool isRecord(const RecordMark& m, const RecordHolder& holder);
    // Whether RPTRECS holds a row.
    bool anyMatch() const;

private:
    // The first row of a record look-up, as the comparison reads it.
    struct LookupHead {
        bool found = false;
        qint32 score = 0;
        bool handTimed = false;
        QString unit;
    };
    const LookupHead& lookupHead(const RecordMark& m, bool byDivision);
    void matchRow(db::Recordset& lookup, const RecordMark& m, const RecordHolder& h, qint32 markValue, qint32 recordValue);
    RecordCheckSettings s_;
    db::Recordset recs_;
    // The look-ups of this run; emptied when the file changes.
    std::unordered_map<RecordLookupKey, LookupHead, RecordLookupKeyHash> heads_;
};

} // namespace ks
