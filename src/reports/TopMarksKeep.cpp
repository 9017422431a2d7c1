#include "reports/TopMarksKeep.h"

#include <iterator>

namespace ks {

TopMarksKeeper::TopMarksKeeper(int topN, bool bestOnly, bool perAgeGroup)
    : topN_(topN), bestOnly_(bestOnly), active_(topN > 0 && (!bestOnly || perAgeGroup))
{}

QString TopMarksKeeper::GroupKey(const TopMarksKeepKey& k)
{
    // The unit counts only where the distance does, as in the trim.
    return QString::number(k.event) + QLatin1Char('|') + QString::number(k.distance) + QLatin1Char('|')
           + (k.distance != 0 ? k.unit : QString()) + QLatin1Char('|') + k.evSpec + QLatin1Char('|') + k.sex + QLatin1Char('|')
           + QString::number(k.loHi);
}

QString TopMarksKeeper::AthleteKey(const TopMarksKeepKey& k)
{
    return QString::number(k.event) + QLatin1Char('|') + QString::number(k.distance) + QLatin1Char('|')
           + (k.distance != 0 ? k.unit : QString()) + QLatin1Char('|') + k.evSpec + QLatin1Char('|') + QString::number(k.loHi)
           + QLatin1Char('|') + QString::number(k.athlete);
}

qint32 TopMarksKeeper::cut(const Group& g) const
{
    return std::next(g.begin(), topN_ - 1)->first;
}

bool TopMarksKeeper::admits(const TopMarksKeepKey& k)
{
    if (!active_)
        return true;
    Best* best = nullptr;
    if (bestOnly_) {
        // The athlete's first best stays; an equal or slower mark of the athlete goes.
        auto b = best_.find(AthleteKey(k));
        if (b != best_.end() && k.convt >= b->convt)
            return false;
        best = b != best_.end() ? &*b : nullptr;
    }
    const auto g = groups_.constFind(GroupKey(k));
    const bool inCut = g == groups_.constEnd() || qsizetype(g->size()) < topN_ || k.convt <= cut(*g);
    if (bestOnly_ && !inCut) {
        // Remembered, so that the athlete's slower marks stay out too. A written best would be in
        // the cut, and so would this better mark: the best is not written here.
        if (!best)
            best = &best_[AthleteKey(k)];
        best->convt = k.convt;
    }
    return inCut;
}

void TopMarksKeeper::written(const TopMarksKeepKey& k, const db::Bookmark& bookmark, db::Recordset& table)
{
    written(k, bookmark.key, [&](qint64 rowId) {
        table.SetBookmark({bookmark.family, rowId});
        table.Delete();
    });
}

void TopMarksKeeper::written(const TopMarksKeepKey& k, qint64 rowId, const Remove& remove)
{
    if (!active_)
        return;
    Group& g = groups_[GroupKey(k)];
    QString athlete;
    if (bestOnly_) {
        athlete = AthleteKey(k);
        Best& b = best_[athlete];
        if (b.written) {
            // The athlete's slower row, in this same group, gives way.
            for (auto it = g.lower_bound(b.convt); it != g.end() && it->first == b.convt; ++it) {
                if (it->second.rowId == b.rowId) {
                    remove(it->second.rowId);
                    g.erase(it);
                    break;
                }
            }
        }
        b = {k.convt, true, rowId};
    }
    g.emplace(k.convt, Entry{rowId, athlete});
    if (qsizetype(g.size()) <= topN_)
        return;
    const qint32 limit = cut(g);
    for (auto it = g.upper_bound(limit); it != g.end(); it = g.erase(it)) {
        remove(it->second.rowId);
        if (bestOnly_)
            best_[it->second.athlete].written = false;
    }
}

} // namespace ks
