/*
 * Finds the best stored mark of an athlete or a relay team. GetFastest and GetFastestRelaySplit
 * seek results stored with rank 1; the SQL functions sort the fitting results, for questions
 * limited by date or meet type; StoredBestMarks reads the rank 1 marks of many athletes at once
 * and answers from memory. It has to be loaded first, and hands whatever its load did not cover to
 * GetFastest. GetBest, BestMarkText and GetBestRelaySplit choose between seek and query, and
 * WithMarkText turns the numbers into the text to show.
 */
#include "core/BestMarks.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "core/EventKinds.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "platform/db/Collation.h"
#include "platform/db/Database.h"
#include "platform/db/Types.h"

#include <QByteArrayView>
#include <QStringList>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace ks {

namespace {

// Reads the row the recordset stands on, so the caller must have ruled out Eof or NoMatch first.
// MarkText is not set here; WithMarkText and GetFastestRelay fill it.
BestMark FromRow(const db::Recordset& rs)
{
    BestMark b;
    b.Score = qint32(rs.Value(QStringLiteral("SCORE")).nzLong());
    b.Sort_ID = qint32(rs.Value(QStringLiteral("SORT_ID")).nzLong());
    b.Meet = qint32(rs.Value(QStringLiteral("MEET")).nzLong());
    b.Mark_YD = rs.Value(QStringLiteral("MARK_YD")).nzString();
    b.Timing = rs.Value(QStringLiteral("TIMING")).nzString();
    return b;
}

// The row of stored rank 1 under INDEX for the key before the note, the note, and the rank; a
// row stored without a note when none has NOTE.
bool SeekRankOne(db::Recordset*& rs, const QString& index, const std::vector<db::Variant>& head, const QString& note)
{
    // The recordset is reached by reference and belongs to neither this function nor its callers:
    // they copy the row through FromRow at once and do not close it.
    rs = index == QLatin1String("FastField") ? &FieldResultTable(index) : &ResultTable(index);
    for (const db::Variant& n : {db::Variant(note), db::Variant::null()}) {
        // The key values go in index order: head, note, rank. Fast has the unit at the end of the
        // head and FastField has none, so the head must be built for the index that is named.
        std::vector<db::Variant> key = head;
        key.push_back(n);
        key.push_back(db::Variant::fromInteger(1));
        rs->Seek(QStringLiteral("="), key);
        if (!rs->NoMatch())
            return true;
    }
    return false;
}

// COUNT athletes from FROM, for an IN (...) list: whole numbers only.
QString AthleteList(const QList<qint32>& athletes, qsizetype from, qsizetype count)
{
    QStringList keys;
    for (qsizetype i = from; i < std::min(athletes.size(), from + count); ++i)
        keys << QString::number(athletes[i]);
    return keys.join(QLatin1Char(','));
}

bool IsBound(const QDate& d)
{
    return d.isValid() && d != gNoDate;
}

// " AND START>=?" and " AND START<?" for the bounds a caller gives.
void AddDateBounds(QString& sql, db::Params& params, const QDate& since, const QDate& until)
{
    // The lower bound takes its own day in and the upper one leaves it out, so 1 January 2023 and
    // 1 January 2024 cover exactly the year 2023. Condition and value are added together because
    // the question marks are filled by position.
    if (IsBound(since)) {
        sql += QStringLiteral(" AND MEET.START>=?");
        params.add(db::Variant(since));
    }
    if (IsBound(until)) {
        sql += QStringLiteral(" AND MEET.START<?");
        params.add(db::Variant(until));
    }
}

// The caller's ORDER BY decides which row counts as best; no row gives a default BestMark. An
// exception passes to the caller's handled step before anything is assigned there.
BestMark FirstRow(const QString& sql, const db::Params& params)
{
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
    BestMark b = rs.Eof() ? BestMark() : FromRow(rs);
    rs.Close();
    return b;
}

} // namespace

BestMark GetFastest(qint32 athlete, qint32 distance, int event, const QString& unit, const QString& note)
{
    BestMark b;
    // The outcome of the step is not looked at: after a failure b is still the default mark, the
    // same answer as for an athlete without one.
    RunHandledStep(
        [&] {
            db::Recordset* rs = nullptr;
            std::vector<db::Variant> head{db::Variant(athlete), db::Variant(QString(kKindIndividual)), db::Variant(distance),
                                          db::Variant::fromInteger(event)};
            // Distance 0 stands for field and combined events, which are compared across both
            // units and sought without one. A race key gets the unit between event and note.
            const bool field = distance == 0;
            if (!field)
                head.push_back(db::Variant(unit));
            b = SeekRankOne(rs, field ? QStringLiteral("FastField") : QStringLiteral("Fast"), head, note) ? FromRow(*rs)
                                                                                                          : BestMark();
        },
        ReportFailureAs(QStringLiteral("basUtil.GetFastest")));
    return b;
}

QString StoredBestMarks::Key(qint64 athlete, qint64 distance, qint64 event, const QString* unit, const QString* note)
{
    // A missing text (null) is no text at all: it never equals an empty one.
    QString k =
        QString::number(athlete) + QLatin1Char('|') + QString::number(distance) + QLatin1Char('|') + QString::number(event);
    // Each text is marked ~ for missing or = for present, and a bar inside a text is doubled, so
    // different values cannot run together into the same key. Athlete 7, distance 0, event 3 with
    // neither unit nor note give 7|0|3|~|~.
    for (const QString* t : {unit, note}) {
        if (t == nullptr) {
            k += QLatin1String("|~");
        } else {
            k += QLatin1String("|=");
            // Texts the engine holds equal fold to the same form, so a lookup by key agrees with
            // the seek.
            k += db::FoldJetText(*t).replace(QLatin1Char('|'), QLatin1String("||"));
        }
    }
    return k;
}

namespace {

StoredBestMarks::Walk gWalk = StoredBestMarks::Walk::Cheaper;

} // namespace

StoredBestMarks::Walk SetBestMarksWalkForTest(StoredBestMarks::Walk walk)
{
    // Hands back the previous setting so that the caller can restore it. The setting is shared by
    // all StoredBestMarks objects.
    return std::exchange(gWalk, walk);
}

// Gives each distinct text a number, so that a Candidate holds small numbers in place of strings.
// texts_, textBytes_ and textNumbers_ grow in step: the number indexes the first two and is the
// value in the third. LAST is the caller's memory for one column.
quint32 StoredBestMarks::textNumber(const db::NativeRow& row, int column, quint32& last)
{
    // A missing text is text 0, apart from an empty one. Most rows repeat the text of the row
    // before; others are looked up on the bytes in hand, copied only when new.
    if (row.kind(column) == db::NativeRow::Null)
        return 0;
    const QByteArrayView utf8 = row.textView(column);
    // Slot 0 holds empty bytes and last starts at 0. Without the first test an empty text would
    // match that slot and be taken for a missing one.
    if (last != 0 && utf8 == QByteArrayView(textBytes_[last]))
        return last;
    const auto it = textNumbers_.constFind(QByteArray::fromRawData(utf8.data(), utf8.size()));
    if (it != textNumbers_.constEnd())
        return last = *it;
    const quint32 n = quint32(texts_.size());
    texts_.push_back(QString::fromUtf8(utf8));
    // The stored bytes are a copy of their own, because the map key must outlive the row that
    // textView looks into.
    textBytes_.emplace_back(utf8.data(), utf8.size());
    textNumbers_.insert(textBytes_.back(), n);
    return last = n;
}

void StoredBestMarks::addCandidate(const db::NativeRow& r)
{
    // The columns of kCandidateColumns.
    Candidate c;
    // Columns are read by number, so these numbers and the order in kCandidateColumns must change
    // together. Unit, note and timing each have their own slot in lastText_, since each column
    // repeats its own values.
    c.row = r.integer(0);
    c.athlete = qint32(r.integer(1));
    c.distance = qint32(r.integer(2));
    c.event = int(r.integer(3));
    c.unit = textNumber(r, 4, lastText_[0]);
    c.note = textNumber(r, 5, lastText_[1]);
    c.score = qint32(r.integer(6));
    c.sortId = qint32(r.integer(7));
    c.meet = qint32(r.integer(8));
    c.timing = textNumber(r, 9, lastText_[2]);
    byEvent_.push_back(c);
}

namespace {

// The columns both walks read, in the order addCandidate takes them.
const QString kCandidateColumns =
    QStringLiteral("SELECT rowid, ATHLETE, DISTANCE, EVENT, MARK_YD, EV_SPEC, SCORE, SORT_ID, MEET, TIMING FROM RESULT");

// An index seek for each athlete and event costs about as much as reading this many results in
// stored order: past that the walk of every result reads less.
constexpr qint64 kRowsASeek = 10;

} // namespace

// Loads only the given pairs of distance and event, into byEvent_. Everything older is dropped
// first, so after false nothing is held and fastest sends each question to GetFastest.
bool StoredBestMarks::load(const QList<qint32>& athletes, const QList<QPair<qint32, int>>& events)
{
    marks_.clear();
    byEvent_.clear();
    athletes_.clear();
    events_.clear();
    texts_.clear();
    textBytes_.clear();
    textNumbers_.clear();
    std::fill(std::begin(lastText_), std::end(lastText_), 0);
    if (events.isEmpty())
        return false;
    texts_.emplace_back(); // text 0, the missing one
    textBytes_.emplace_back();
    // Whole numbers of our own go into the text: the lists let SQLite seek the index for each
    // athlete's events, the terms keep the pairs.
    QStringList terms, distanceList, codeList;
    for (const auto& [distance, event] : events) {
        // The pairs 100 with 1 and 0 with 3 give the lists 100,0 and 1,3, which alone would also
        // admit 100 with 3 and 0 with 1. The terms shut those out.
        terms << QStringLiteral("(DISTANCE=%1 AND EVENT=%2)").arg(distance).arg(event);
        if (!distanceList.contains(QString::number(distance)))
            distanceList << QString::number(distance);
        if (!codeList.contains(QString::number(event)))
            codeList << QString::number(event);
    }
    const QString eventCondition =
        QStringLiteral(" AND DISTANCE IN (%1) AND EVENT IN (%2) AND (%3)")
            .arg(distanceList.join(QLatin1Char(',')), codeList.join(QLatin1Char(',')), terms.join(QStringLiteral(" OR ")));
    const QSet<qint32> wanted(athletes.begin(), athletes.end());
    const db::Params kind{db::Variant(QString(kKindIndividual))};
    const bool done = RunHandledStep(
        [&] {
            Walk walk = gWalk;
            if (walk == Walk::Cheaper) {
                // The highest row id stands for the number of results: it costs one seek.
                qint64 results = 0;
                gDb.ForEachRowInPlace(QStringLiteral("SELECT MAX(rowid) FROM RESULT"), {}, [&](const db::NativeRow& r) {
                    results = r.integer(0);
                    return false;
                });
                // With 4 events and 30000 results, 500 athletes count 500 * 4 * 10 = 20000 and are
                // sought by index, while 1000 count 40000 and the whole table is read.
                walk = qint64(wanted.size()) * events.size() * kRowsASeek > results ? Walk::AllResults : Walk::ByAthlete;
            }
            if (walk == Walk::AllResults) {
                // Every result once in stored order, the cheap test first; the athletes are
                // kept here, as a list of thousands in the statement would cost a seek a row.
                gDb.ForEachRowInPlace(kCandidateColumns + QStringLiteral(" NOT INDEXED WHERE RANK=1") + eventCondition
                                          + QStringLiteral(" AND I_R=?"),
                                      kind, [&](const db::NativeRow& r) {
                                          if (r.kind(1) != db::NativeRow::Null && wanted.contains(qint32(r.integer(1))))
                                              addCandidate(r);
                                          return true;
                                      });
                // This leaves only the handled step; the sort further down still runs.
                return;
            }
            constexpr qsizetype kChunk = 1000;
            // An athlete listed in two chunks is collected twice, which does not change the
            // answer: the copies carry the same row id, sort side by side, and first() stops at
            // one of them.
            for (qsizetype from = 0; from < athletes.size(); from += kChunk) {
                // SQLite's own text, for the row id the seek walks rows alike in; the kind
                // compares by the column's collation, the engine's, as the seek compares it.
                gDb.ForEachRowInPlace(kCandidateColumns + QStringLiteral(" WHERE ATHLETE IN (")
                                          + AthleteList(athletes, from, kChunk) + QStringLiteral(") AND I_R=? AND RANK=1")
                                          + eventCondition,
                                      kind, [&](const db::NativeRow& r) {
                                          addCandidate(r);
                                          return true;
                                      });
            }
        },
        ReportFailureAs(QStringLiteral("basUtil.GetFastest")));
    // A walk broken off half way would make unread athletes look as if they had no mark, so its
    // part is thrown away. athletes_ is still empty here, which sends each question to GetFastest.
    if (!done) {
        byEvent_.clear();
        return false;
    }
    // fastest runs a binary search over this order, so athlete, distance and event must lead. The
    // row id comes last to put rows alike in stored order, so that first() takes the one the index
    // seek would.
    std::sort(byEvent_.begin(), byEvent_.end(), [](const Candidate& a, const Candidate& b) {
        return std::tie(a.athlete, a.distance, a.event, a.row) < std::tie(b.athlete, b.distance, b.event, b.row);
    });
    // Set only after success, since these sets tell fastest what the load covers. A filled events_
    // also tells it to look in byEvent_ and not in marks_.
    athletes_ = wanted;
    events_ = QSet<QPair<qint32, int>>(events.begin(), events.end());
    return true;
}

// FROM and TO must bound a single athlete, distance and event, as these are not tested again. A
// null NOTE asks for a row stored without one.
const StoredBestMarks::Candidate* StoredBestMarks::first(Candidates::const_iterator from, Candidates::const_iterator to,
                                                         bool field, const QString& unit, const QString* note) const
{
    // As the seek: the unit (races only) and the note equal in the engine's text order, or a
    // missing note; of those the one stored first, the first held.
    for (; from != to; ++from) {
        const Candidate& c = *from;
        if (!field && (c.unit == 0 || db::CompareJetText(texts_[c.unit], unit) != 0))
            continue;
        // Rows without a note are passed over while a note is sought. fastest asks for them in a
        // second call, so a row with the note wins over an earlier one without it.
        if (note ? (c.note == 0 || db::CompareJetText(texts_[c.note], *note) != 0) : c.note != 0)
            continue;
        return &c;
    }
    return nullptr;
}

// Loads the rank 1 individual marks of the given athletes for all events, into marks_ under the
// text from Key. events_ stays empty, which tells fastest to look in marks_.
bool StoredBestMarks::load(const QList<qint32>& athletes)
{
    marks_.clear();
    byEvent_.clear();
    athletes_.clear();
    events_.clear();
    // A few hundred keys a statement: the index finds each athlete's rows.
    constexpr qsizetype kChunk = 500;
    const QString individual = db::FoldJetText(QString(kKindIndividual));
    const bool done = RunHandledStep(
        [&] {
            for (qsizetype from = 0; from < athletes.size(); from += kChunk) {
                const QString keys = AthleteList(athletes, from, kChunk);
                // In the order of the seek's index, which walks rows alike in stored order.
                db::Recordset rs = gDb.OpenRecordset(
                    QStringLiteral("SELECT ATHLETE, I_R, DISTANCE, EVENT, MARK_YD, EV_SPEC, SCORE, SORT_ID, MEET, TIMING "
                                   "FROM RESULT WHERE RANK=1 AND ATHLETE IN (")
                        + keys + QStringLiteral(") ORDER BY ATHLETE, I_R, DISTANCE, EVENT, MARK_YD, EV_SPEC, RANK"),
                    db::dbOpenSnapshot);
                for (; !rs.Eof(); rs.MoveNext()) {
                    const db::Variant kind = rs.Value(QStringLiteral("I_R"));
                    const db::Variant distance = rs.Value(QStringLiteral("DISTANCE"));
                    const db::Variant event = rs.Value(QStringLiteral("EVENT"));
                    // Missing values are tested before nzLong is used, or a row without a distance
                    // would read as 0 and pass for a field event.
                    if (kind.isNullOrEmpty() || distance.isNullOrEmpty() || event.isNullOrEmpty()
                        || db::FoldJetText(kind.nzString()) != individual)
                        continue;
                    const db::Variant unit = rs.Value(QStringLiteral("MARK_YD"));
                    const db::Variant note = rs.Value(QStringLiteral("EV_SPEC"));
                    const QString unitText = unit.nzString();
                    const QString noteText = note.nzString();
                    // Field and combined events are kept across both units, races within theirs;
                    // a race stored without a unit is never sought.
                    const bool field = distance.nzLong() == 0;
                    if (!field && unit.isNullOrEmpty())
                        continue;
                    const QString key = Key(rs.Value(QStringLiteral("ATHLETE")).nzLong(), distance.nzLong(), event.nzLong(),
                                            field ? nullptr : &unitText, note.isNullOrEmpty() ? nullptr : &noteText);
                    // A seek stops at the first row that fits, so the first row under a key is
                    // kept and later ones are passed over.
                    if (!marks_.contains(key))
                        marks_.insert(key, FromRow(rs));
                }
                rs.Close();
            }
        },
        ReportFailureAs(QStringLiteral("basUtil.GetFastest")));
    if (!done) {
        marks_.clear();
        return false;
    }
    athletes_ = QSet<qint32>(athletes.begin(), athletes.end());
    return true;
}

BestMark StoredBestMarks::fastest(qint32 athlete, qint32 distance, int event, const QString& unit, const QString& note) const
{
    // An athlete or event outside the load is unknown here, which is not the same as having no
    // mark, so the database is asked. With events_ empty, all events of a loaded athlete count as
    // covered.
    if (!athletes_.contains(athlete) || (!events_.isEmpty() && !events_.contains({distance, event})))
        return GetFastest(athlete, distance, event, unit, note);
    const bool field = distance == 0;
    if (!events_.isEmpty()) {
        using Key3 = std::tuple<qint32, qint32, int>;
        // equal_range compares candidate with key and key with candidate, so both overloads are
        // needed. They use the fields byEvent_ is sorted by, without the row id.
        struct Ordered {
            bool operator()(const Candidate& c, const Key3& k) const { return std::tie(c.athlete, c.distance, c.event) < k; }
            bool operator()(const Key3& k, const Candidate& c) const { return k < std::tie(c.athlete, c.distance, c.event); }
        };
        const auto [from, to] =
            std::equal_range(byEvent_.cbegin(), byEvent_.cend(), std::tuple(athlete, distance, event), Ordered{});
        for (const QString* n : {&note, static_cast<const QString*>(nullptr)}) {
            if (const Candidate* c = first(from, to, field, unit, n)) {
                BestMark b;
                b.Score = c->score;
                b.Sort_ID = c->sortId;
                b.Meet = c->meet;
                b.Mark_YD = texts_[c->unit];
                b.Timing = texts_[c->timing];
                return b;
            }
        }
        // The load covers this question, so finding nothing means there is no such mark and no
        // query follows.
        return BestMark();
    }
    for (const QString* n : {&note, static_cast<const QString*>(nullptr)}) {
        const auto it = marks_.constFind(Key(athlete, distance, event, field ? nullptr : &unit, n));
        if (it != marks_.constEnd())
            return *it;
    }
    return BestMark();
}

BestMark GetFastestSQL(qint32 athlete, qint32 distance, int event, const QString& unit, const QString& note, const QDate& since,
                       const QDate& until, const QString& meetType)
{
    // Rank is not asked for, since the best mark within a period need not be the best overall. A
    // result without a note counts as one with an empty note, and there is no second try without
    // the note as in SeekRankOne.
    QString sql =
        QStringLiteral("SELECT TOP 1 RESULT.* FROM RESULT INNER JOIN MEET ON RESULT.MEET=MEET.MEET WHERE RESULT.ATHLETE=? "
                       "AND RESULT.EVENT=? AND RESULT.DISTANCE=? AND Nz(RESULT.EV_SPEC,'')=? AND Nz(RESULT.SCORE,0)<>0 "
                       "AND RESULT.I_R='%1' AND Nz(RESULT.NT,0)=0")
            .arg(kKindIndividual);
    db::Params params{db::Variant(athlete), db::Variant(event), db::Variant(distance), db::Variant(note)};
    if (distance > 0) {
        sql += QStringLiteral(" AND RESULT.MARK_YD=?");
        params.add(db::Variant(unit));
    }
    AddDateBounds(sql, params, since, until);
    if (!meetType.isEmpty()) {
        sql += QStringLiteral(" AND MEET.MTYPE=?");
        params.add(db::Variant(meetType));
    }
    // The lowest SORT_ID is taken as the best mark; unlike SCORE it carries the hand-time
    // adjustment.
    sql += QStringLiteral(" ORDER BY RESULT.SORT_ID");
    BestMark b;
    RunHandledStep([&] { b = FirstRow(sql, params); }, ReportFailureAs(QStringLiteral("basUtil.GetFastestSQL")));
    return b;
}

BestMark GetBest(qint32 athlete, qint32 distance, int event, const QString& unit, const QString& note, bool useDates,
                 const QDate& since, const QDate& until, const QString& meetType)
{
    // A meet type alone also leads to the query, as the seek has no key for it. SINCE and UNTIL
    // are handed on in that case too and count when they hold real dates.
    if (useDates || !meetType.isEmpty())
        return GetFastestSQL(athlete, distance, event, unit, note, since, until, meetType);
    return GetFastest(athlete, distance, event, unit, note);
}

BestMark BestMarkText(const StandardPair& standard, qint32 athlete, qint32 distance, int event, const QString& unit,
                      const QString& note, bool useDates, const QDate& since, const QString& meetType)
{
    return WithMarkText((useDates || !meetType.isEmpty())
                            ? GetFastestSQL(athlete, distance, event, unit, note, since, gNoDate, meetType)
                            : GetFastest(athlete, distance, event, unit, note),
                        standard, distance, event);
}

BestMark WithMarkText(BestMark b, const StandardPair& standard, qint32 distance, int event)
{
    // A hand time is judged with its adjustment.
    const QString star = StandardStar(b.Timing == QLatin1String("H") ? b.Sort_ID : b.Score, standard);
    QString text;
    // The sign of Score tells the kind of mark: from 1 up a time, below 0 a distance, height or
    // points mark, and at 0 the status text takes the place of a mark.
    if (b.Score >= 1) {
        text = FormatTime(b.Score, true);
        // The h replaces the last character and is not added after it: a text of 12.34 becomes
        // 12.3h. An empty text has no last character, hence the second test.
        if (b.Timing == QLatin1String("H") && !text.isEmpty())
            text[text.size() - 1] = QLatin1Char('h');
    } else if (b.Score < 0) {
        if (!IsMarkedInPoints(event))
            text = b.Mark_YD == QLatin1String("E") ? FormatEnglish(b.Score, false) : FormatMetric(b.Score);
        else
            text = MarkToText(b.Score);
    } else {
        text = ResultStatusText(4, event, distance);
    }
    b.MarkText = star + text;
    return b;
}

BestMark GetFastestRelay(const StandardPair& /*standard*/, qint32 team, qint32 distance, int event, const QString& unit, int loHi,
                         const QString& sex, bool useDate, const QDate& since, const QString& meetType)
{
    // Only relays with a time take part, and the fastest is the one that sorts first: its
    // SORT_ID carries the hand-time adjustment.
    QString sql = QStringLiteral("SELECT RESULT.* FROM (RESULT INNER JOIN MEET ON RESULT.MEET=MEET.MEET) INNER JOIN MTEVENT ON "
                                 "RESULT.MTEVENT=MTEVENT.MTEVENT WHERE RESULT.TEAM=? AND RESULT.DISTANCE=? AND RESULT.EVENT=? "
                                 "AND MTEVENT.EVENT_YM=? AND Nz(RESULT.NT,0)=0 AND Nz(RESULT.SCORE,0)>0 AND MTEVENT.LO_HI=? "
                                 "AND RESULT.I_R='%1' AND MTEVENT.SEX=?")
                      .arg(kKindRelay);
    // The unit is compared with EVENT_YM of the meet event, not with the result's MARK_YD; LO_HI
    // and SEX come from the meet event as well. The values stand in the order of the question
    // marks.
    db::Params params{db::Variant(team), db::Variant(distance), db::Variant(event),
                      db::Variant(unit), db::Variant(loHi),     db::Variant(sex)};
    if (useDate)
        AddDateBounds(sql, params, since, QDate());
    if (!meetType.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND MEET.MTYPE=?");
        params.add(db::Variant(meetType.trimmed()));
    }
    sql += QStringLiteral(" ORDER BY RESULT.SORT_ID");
    BestMark b;
    b.MarkText = QStringLiteral("NT");
    if (!RunHandledStep([&] { b = FirstRow(sql, params); }, ReportFailureAs(QStringLiteral("basUtil.GetFastestRelay")))) {
        b.Score = 0;
        b.MarkText = QStringLiteral("NT");
        return b;
    }
    // The text is made from Sort_ID and not from Score, so a hand time shows with its adjustment.
    // A value below 1 is no time and reads NT.
    b.MarkText = b.Sort_ID < 1 ? QStringLiteral("NT") : FormatTime(b.Sort_ID, true);
    return b;
}

// Failures are not caught here: GetBestRelaySplit runs this inside a handled step, and any other
// caller receives the exception. The unit is part of the key at distance 0 too, unlike in
// GetFastest.
BestMark GetFastestRelaySplit(qint32 athlete, qint32 distance, int event, const QString& unit, const QString& note)
{
    db::Recordset* rs = nullptr;
    const std::vector<db::Variant> head{db::Variant(athlete), db::Variant(QString(kKindRelayLeg)), db::Variant(distance),
                                        db::Variant::fromInteger(event), db::Variant(unit)};
    if (!SeekRankOne(rs, QStringLiteral("Fast"), head, note))
        return BestMark();
    BestMark b = FromRow(*rs);
    // The score takes the place of the stored sort value, so splits compared by Sort_ID are
    // compared by their plain times.
    b.Sort_ID = b.Score;
    return b;
}

BestMark GetBestRelaySplitSQL(qint32 athlete, qint32 distance, int event, const QString& unit, const QString& /*note*/,
                              const QDate& since, const QDate& until)
{
    // Splits are ordered by SCORE itself, lowest first. Only scores above 0 take part, or a split
    // without a time would come out as the fastest. The note plays no part here, in contrast to
    // the seek.
    QString sql =
        QStringLiteral(
            "SELECT TOP 1 RESULT.* FROM RESULT INNER JOIN MEET ON RESULT.MEET=MEET.MEET WHERE RESULT.ATHLETE=? "
            "AND RESULT.EVENT=? AND RESULT.DISTANCE=? AND RESULT.MARK_YD=? AND Nz(RESULT.SCORE,0)>0 AND RESULT.I_R='%1'")
            .arg(kKindRelayLeg);
    db::Params params{db::Variant(athlete), db::Variant(event), db::Variant(distance), db::Variant(unit)};
    AddDateBounds(sql, params, since, until);
    sql += QStringLiteral(" ORDER BY RESULT.SCORE");
    BestMark b;
    RunHandledStep(
        [&] {
            b = FirstRow(sql, params);
            b.Sort_ID = b.Score;
        },
        ReportFailureAs(QStringLiteral("basUtil.GetBestRelaySplitSQL")));
    return b;
}

BestMark GetBestRelaySplit(qint32 athlete, qint32 distance, int event, const QString& unit, const QString& note, bool useDates,
                           const QDate& since, const QDate& until)
{
    // The two paths differ in more than the dates: only the seek looks at the note and is limited
    // to rank 1.
    if (useDates)
        return GetBestRelaySplitSQL(athlete, distance, event, unit, note, since, until);
    BestMark b;
    RunHandledStep([&] { b = GetFastestRelaySplit(athlete, distance, event, unit, note); },
                   ReportFailureAs(QStringLiteral("basUtil.GetBestRelaySplit")));
    return b;
}

} // namespace ks
