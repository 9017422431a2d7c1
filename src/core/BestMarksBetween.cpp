#include "core/BestMarksBetween.h"

#include "base/HandledStep.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "platform/db/Collation.h"
#include "platform/db/Database.h"
#include "platform/db/Types.h"

#include <QStringList>

#include <algorithm>
#include <tuple>

namespace ks {

QDate BestMarksBetween::Bound(const QDate& d)
{
    return d.isValid() && d != gNoDate ? d : QDate();
}

bool BestMarksBetween::load(const std::vector<Ask>& asks, const QDate& since)
{
    reads_.clear();
    since_ = Bound(since);
    QHash<QDate, Read> byUntil;
    for (const Ask& a : asks)
        byUntil[Bound(a.until)].asked.push_back({a.athlete, a.distance, a.event});
    // Whole numbers of our own go into the text. The conditions are the query's own, as the
    // engine writes them for SQLite, so that they compare as it compares; the note and the unit,
    // which each look-up has its own of, are compared at the look-up in the engine's text order,
    // as the query compares them. Each event is a part of its own with its own athletes, so that
    // the index is sought only for the marks asked for.
    constexpr size_t kKeysAStatement = 1000;
    constexpr int kPartsAStatement = 100;
    const bool done = IgnoreFailure([&] {
        for (auto it = byUntil.begin(); it != byUntil.end(); ++it) {
            Read& read = it.value();
            std::sort(read.asked.begin(), read.asked.end(), [](const Key& a, const Key& b) {
                return std::tie(a.distance, a.event, a.athlete) < std::tie(b.distance, b.event, b.athlete);
            });
            read.asked.erase(std::unique(read.asked.begin(), read.asked.end()), read.asked.end());
            QString bounds;
            db::Params params;
            if (since_.isValid()) {
                bounds += QStringLiteral(" AND MEET.START>=?1");
                params.add(db::Variant(since_));
            }
            if (it.key().isValid()) {
                bounds += params.empty() ? QStringLiteral(" AND MEET.START<?1") : QStringLiteral(" AND MEET.START<?2");
                params.add(db::Variant(it.key()));
            }
            for (size_t from = 0; from < read.asked.size();) {
                QStringList parts;
                const size_t to = std::min(read.asked.size(), from + kKeysAStatement);
                while (from < to && parts.size() < kPartsAStatement) {
                    const Key& k = read.asked[from];
                    QStringList athletes;
                    for (; from < to && read.asked[from].distance == k.distance && read.asked[from].event == k.event; ++from)
                        athletes << QString::number(read.asked[from].athlete);
                    parts << QStringLiteral("SELECT RESULT.ATHLETE, RESULT.DISTANCE, RESULT.EVENT, RESULT.EV_SPEC, "
                                            "RESULT.MARK_YD, RESULT.SORT_ID, RESULT.SCORE, RESULT.TIMING, RESULT.MEET FROM "
                                            "RESULT INNER JOIN MEET ON RESULT.MEET=MEET.MEET WHERE RESULT.ATHLETE IN (%1) AND "
                                            "RESULT.I_R='%2' AND RESULT.DISTANCE=%3 AND RESULT.EVENT=%4 AND "
                                            "ifnull(RESULT.SCORE,0)<>0 AND ifnull(RESULT.NT,0)=0")
                                     .arg(athletes.join(QLatin1Char(',')), QString(kKindIndividual), QString::number(k.distance),
                                          QString::number(k.event))
                                 + bounds;
                }
                gDb.ForEachRowNative(parts.join(QStringLiteral(" UNION ALL ")), params, [&](const std::vector<db::Variant>& v) {
                    Candidate c;
                    c.key = {qint32(v[0].nzLong()), qint32(v[1].nzLong()), int(v[2].nzLong())};
                    c.note = v[3].nzString();
                    c.unitNull = v[4].isNull();
                    c.unit = v[4].nzString();
                    c.sortNull = v[5].isNull();
                    c.mark.Sort_ID = qint32(v[5].nzLong());
                    c.mark.Score = qint32(v[6].nzLong());
                    c.mark.Mark_YD = c.unit;
                    c.mark.Timing = v[7].nzString();
                    c.mark.Meet = qint32(v[8].nzLong());
                    read.byKey.push_back(std::move(c));
                    return true;
                });
            }
            std::stable_sort(read.byKey.begin(), read.byKey.end(),
                             [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
            std::sort(read.asked.begin(), read.asked.end());
        }
    });
    // A read that failed costs only its speed: every look-up then runs the query, which tells
    // of its own failure as before.
    if (done)
        reads_ = std::move(byUntil);
    return done;
}

BestMark BestMarksBetween::best(qint32 athlete, qint32 distance, int event, const QString& unit, const QString& note,
                                const QDate& until) const
{
    const auto query = [&] { return GetFastestSQL(athlete, distance, event, unit, note, since_, until, QString()); };
    const auto read = reads_.constFind(Bound(until));
    const Key key{athlete, distance, event};
    if (read == reads_.constEnd() || !std::binary_search(read->asked.cbegin(), read->asked.cend(), key))
        return query();
    struct Ordered {
        bool operator()(const Candidate& c, const Key& k) const { return c.key < k; }
        bool operator()(const Key& k, const Candidate& c) const { return k < c.key; }
    };
    const auto [from, to] = std::equal_range(read->byKey.cbegin(), read->byKey.cend(), key, Ordered{});
    // The query's own conditions on the note (none as empty) and, for races, the unit; of the
    // rows left, the lowest SORT_ID, a missing one first.
    const bool race = distance > 0;
    const Candidate* first = nullptr;
    bool tiedOtherwise = false;
    for (auto c = from; c != to; ++c) {
        if (db::CompareJetText(c->note, note) != 0)
            continue;
        if (race && (c->unitNull || db::CompareJetText(c->unit, unit) != 0))
            continue;
        if (first == nullptr || (c->sortNull && !first->sortNull)
            || (!c->sortNull && !first->sortNull && c->mark.Sort_ID < first->mark.Sort_ID)) {
            first = &*c;
            tiedOtherwise = false;
        } else if (c->sortNull == first->sortNull && c->mark.Sort_ID == first->mark.Sort_ID) {
            tiedOtherwise = tiedOtherwise || c->mark.Score != first->mark.Score || c->mark.Mark_YD != first->mark.Mark_YD
                            || c->mark.Timing != first->mark.Timing;
        }
    }
    if (first == nullptr)
        return BestMark();
    return tiedOtherwise ? query() : first->mark;
}

} // namespace ks
