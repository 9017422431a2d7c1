#pragma once
// Whether a top mark sets or equals the record of the record file in use (gCurrentRecordFile);
// in the record-match report also the row that sets the mark beside the record it reaches, and,
// when asked, the mark written into the record file as the new record or as a tie.
#include "platform/db/Recordset.h"

#include <QDate>
#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <utility>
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

// Who made the mark, asked for only when the mark reaches a record: most marks reach none.
class RecordHolderOf {
public:
    template <class F>
    explicit RecordHolderOf(F make) : make_(std::move(make))
    {}
    RecordHolder operator()() const { return make_(); }

private:
    std::function<RecordHolder()> make_;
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

// A look-up's key over the texts of the mark it is made for: a mark's look-up is found among
// the run's without a key made of it.
struct RecordLookupView {
    qint32 file = 0;
    int shape = 0;
    int event = 0;
    qint32 distance = 0;
    int number = 0;
    QStringView sex, iR, note, outDoor, unit, division;
    RecordLookupView() = default;
    RecordLookupView(const RecordLookupKey& k)
        : file(k.file), shape(k.shape), event(k.event), distance(k.distance), number(k.number), sex(k.sex), iR(k.iR),
          note(k.note), outDoor(k.outDoor), unit(k.unit), division(k.division)
    {}
    bool operator==(const RecordLookupView& o) const
    {
        return file == o.file && shape == o.shape && event == o.event && distance == o.distance && number == o.number
               && sex == o.sex && iR == o.iR && note == o.note && outDoor == o.outDoor && unit == o.unit
               && division == o.division;
    }
};

struct RecordLookupKeyHash {
    using is_transparent = void;
    size_t operator()(const RecordLookupView& k) const
    {
        return qHashMulti(0, k.file, k.shape, k.event, k.distance, k.number, k.sex, k.iR, k.note, k.outDoor, k.unit, k.division);
    }
};

struct RecordLookupKeyEqual {
    using is_transparent = void;
    bool operator()(const RecordLookupView& a, const RecordLookupView& b) const { return a == b; }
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
    // Whether M sets or equals the record of gCurrentRecordFile; HOLDER made the mark. An error
    // goes to the error handler as frmRptTopTimes.IsRecord; its "leave" answers false.
    bool isRecord(const RecordMark& m, const RecordHolderOf& holder);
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
    // What the comparison makes of M against HEAD.
    struct Decision {
        bool record = false;
        qint32 markValue = 0, recordValue = 0;
    };
    const LookupHead& lookupHead(const RecordMark& m, bool byDivision);
    // The head M is compared with when this run has read it already, else null.
    const LookupHead* knownHead(const RecordMark& m) const;
    Decision decide(const LookupHead& head, const RecordMark& m) const;
    void matchRow(db::Recordset& lookup, const RecordMark& m, const RecordHolder& h, qint32 markValue, qint32 recordValue);
    RecordCheckSettings s_;
    db::Recordset recs_;
    // The look-ups of this run; emptied when the file changes.
    std::unordered_map<RecordLookupKey, LookupHead, RecordLookupKeyHash, RecordLookupKeyEqual> heads_;
};

} // namespace ks
