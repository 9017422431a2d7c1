#pragma once
// The best mark of an athlete, or the fastest relay of a team, in one event: by the stored rank
// 1 (one seek on gRsResult), or by a query where a date window or a meet type asks for one.
#include "core/MarkFormatting.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace ks {

namespace db {
class NativeRow;
}

struct BestMark {
    qint32 Score = 0; // the SCORE encoding; 0 = no mark found
    QString Mark_YD;
    QString Timing;
    QString MarkText; // BestMarkText and GetFastestRelay only
    qint32 Sort_ID = 0;
    qint32 Meet = 0;
};

// The athlete's result of stored rank 1: field and combined events (no distance) across both
// units, races within UNIT; a result stored without a note when none has NOTE.
BestMark GetFastest(qint32 athlete, qint32 distance, int event, const QString& unit, const QString& note);
// GetFastest for many athletes from one read of their results of stored rank 1, in place of a
// seek per look-up: keys compare as the index compares them (texts by the engine's text order),
// and of rows alike the first stored wins, as the seek finds it. Only the athletes of the last
// load are kept; others are sought.
class StoredBestMarks {
public:
    // How the events' load reads: the index, a thousand athletes a statement, or one walk of
    // every result in stored order; by default whichever reads less.
    enum class Walk { Cheaper, ByAthlete, AllResults };

    // Reads the marks of ATHLETES in place of those held. False when the read failed (the error
    // was told); look-ups then seek.
    bool load(const QList<qint32>& athletes);
    // The same, only the results of EVENTS (distance and event code): a look-up of another event
    // seeks. Units and notes are compared at the look-up, in the engine's text order.
    bool load(const QList<qint32>& athletes, const QList<QPair<qint32, int>>& events);
    BestMark fastest(qint32 athlete, qint32 distance, int event, const QString& unit, const QString& note) const;

private:
    static QString Key(qint64 athlete, qint64 distance, qint64 event, const QString* unit, const QString* note);
    // A row of rank 1 of one athlete and event, as the events' load holds it: its texts are
    // numbers in texts_ (0 a missing text, read as empty; an empty text has a number of its own),
    // as many rows share a few units, notes and timings.
    struct Candidate {
        qint32 athlete = 0, distance = 0;
        int event = 0;
        qint64 row = 0; // stored order
        qint32 score = 0, sortId = 0, meet = 0;
        quint32 unit = 0, note = 0, timing = 0;
    };
    using Candidates = std::vector<Candidate>;
    const Candidate* first(Candidates::const_iterator from, Candidates::const_iterator to, bool field, const QString& unit,
                           const QString* note) const;
    // The number of COLUMN's text in ROW, LAST that of the column's text on the row before.
    quint32 textNumber(const db::NativeRow& row, int column, quint32& last);
    void addCandidate(const db::NativeRow& row);
    QSet<qint32> athletes_;
    QSet<QPair<qint32, int>> events_; // empty: every event was read
    QHash<QString, BestMark> marks_;
    Candidates byEvent_; // by athlete, distance, event and stored order
    std::vector<QString> texts_;
    std::vector<QByteArray> textBytes_; // the same as SQLite gives them
    QHash<QByteArray, quint32> textNumbers_;
    quint32 lastText_[3] = {0, 0, 0}; // unit, note, timing
};
// For tests: the walk every events' load takes from now on (Cheaper, as the program runs, chooses
// by the numbers of athletes, events and results). Returns the one it replaces, so a scope can
// restore it.
StoredBestMarks::Walk SetBestMarksWalkForTest(StoredBestMarks::Walk walk);

// The best result (lowest SORT_ID) of meets from SINCE (inclusive) to UNTIL (exclusive) and of
// MEETTYPE; gNoDate and the empty type mean no bound. The note matches exactly, none as empty.
BestMark GetFastestSQL(qint32 athlete, qint32 distance, int event, const QString& unit, const QString& note, const QDate& since,
                       const QDate& until, const QString& meetType);
BestMark GetBest(qint32 athlete, qint32 distance, int event, const QString& unit, const QString& note, bool useDates,
                 const QDate& since, const QDate& until, const QString& meetType);
// GetBest from SINCE (no upper date) with the display text: the mark, or the event's no-mark
// word, behind a "*" when it misses STANDARD.
BestMark BestMarkText(const StandardPair& standard, qint32 athlete, qint32 distance, int event, const QString& unit,
                      const QString& note, bool useDates, const QDate& since, const QString& meetType);
// BestMarkText of a mark found already (B, in EVENT and DISTANCE).
BestMark WithMarkText(BestMark b, const StandardPair& standard, qint32 distance, int event);
// The team's fastest relay with a mark in the event (its unit, age range and sex), of meets from
// SINCE when USEDATE and of MEETTYPE: its SCORE and SORT_ID, and as text the time with its
// hand-time adjustment, or "NT".
BestMark GetFastestRelay(const StandardPair& standard, qint32 team, qint32 distance, int event, const QString& unit, int loHi,
                         const QString& sex, bool useDate, const QDate& since, const QString& meetType);
// A runner's relay leg (I_R "N") of stored rank 1; Score and Sort_ID are its SCORE.
BestMark GetFastestRelaySplit(qint32 athlete, qint32 distance, int event, const QString& unit, const QString& note);
// The runner's fastest leg with a time between the dates; the note plays no part.
BestMark GetBestRelaySplitSQL(qint32 athlete, qint32 distance, int event, const QString& unit, const QString& note,
                              const QDate& since, const QDate& until);
BestMark GetBestRelaySplit(qint32 athlete, qint32 distance, int event, const QString& unit, const QString& note, bool useDates,
                           const QDate& since, const QDate& until);

} // namespace ks
