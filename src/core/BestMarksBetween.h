#pragma once
// GetFastestSQL without a meet type for many look-ups at once: the marks of the athletes and
// events asked for are read in one statement per upper date (a meet's start) and the look-ups
// are answered from them, each as the query would answer it.
#include "core/BestMarks.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QtGlobal>

#include <compare>
#include <vector>

namespace ks {

class BestMarksBetween {
public:
    // A look-up to come: the athlete's marks in EVENT and DISTANCE at meets before UNTIL.
    struct Ask {
        qint32 athlete = 0;
        qint32 distance = 0;
        int event = 0;
        QDate until;
    };
    // Reads the marks the ASKS need, from meets starting on or after SINCE, in place of those
    // held; gNoDate or an invalid date is no bound, as for GetFastestSQL. False when the read
    // failed: look-ups then run the query.
    bool load(const std::vector<Ask>& asks, const QDate& since);
    // GetFastestSQL(athlete, distance, event, unit, note, since, until, "") from the marks read;
    // the query runs for a look-up the read did not cover and where rows tied on the best SORT_ID
    // differ in what the caller reads of them (SCORE, MARK_YD, TIMING), since which of them the
    // query gives is its own choice (MEET is then that of one of them).
    BestMark best(qint32 athlete, qint32 distance, int event, const QString& unit, const QString& note, const QDate& until) const;

private:
    struct Key {
        qint32 athlete = 0, distance = 0;
        int event = 0;
        auto operator<=>(const Key&) const = default;
    };
    struct Candidate {
        Key key;
        bool sortNull = false; // a missing SORT_ID sorts before every other
        bool unitNull = true;
        QString unit, note; // the note as the query compares it, none as empty
        BestMark mark;
    };
    // What was read for one upper date: the look-ups asked for and their marks, by key.
    struct Read {
        std::vector<Key> asked;
        std::vector<Candidate> byKey;
    };
    static QDate Bound(const QDate& d);
    QDate since_;
    QHash<QDate, Read> reads_; // by the upper date, an invalid one for none
};

} // namespace ks
