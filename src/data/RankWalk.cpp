#include "data/RankWalk.h"

#include "base/ShellLink.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/Panel3D.h"

#include <QPointer>
#include <algorithm>
#include <optional>
#include <vector>

namespace ks {

PassProgress MainWindowProgress()
{
    PassProgress p;
    p.flood = [](int percent) {
        if (gShell.showProgress)
            gShell.showProgress(QString(), percent);
    };
    p.hide = [] {
        if (gShell.showProgress)
            gShell.showProgress(QString(), -1);
    };
    return p;
}

PassProgress PanelProgress(ui::Panel3D* panel)
{
    QPointer<ui::Panel3D> target(panel);
    PassProgress p;
    p.flood = [target](int percent) {
        if (!target)
            return;
        target->setVisible(true);
        target->setFloodPercent(percent);
        target->repaint();
    };
    p.hide = [target] {
        if (target)
            target->setVisible(false);
    };
    return p;
}

RankWalk MakeRankWalk(const QString& from, const QString& where, const QString& sliceColumn, const QStringList& order,
                      const QStringList& group)
{
    RankWalk w;
    w.from = from;
    w.where = where;
    w.sliceColumn = sliceColumn;
    w.order = order;
    w.group = group.isEmpty() ? order : group;
    return w;
}

namespace {

// Columns of a slice before the group values.
enum Column : int { colKey = 0, colCurrent, colScore, colStatus, colSortId, colGroup };

// Competition ranking over one group, or plain numbering.
class PlaceCounter {
public:
    explicit PlaceCounter(RankTies ties) : ties_(ties) {}
    void newGroup()
    {
        started_ = false;
        rank_ = 0;
        ties_count_ = 0;
    }
    qint32 next(qint32 sortId)
    {
        if (ties_ == RankTies::Numbered)
            return ++rank_;
        if (!started_) {
            started_ = true;
            rank_ = 1;
            ties_count_ = 0;
        } else if (sortId != previous_) {
            rank_ += ties_count_ + 1;
            ties_count_ = 0;
        } else {
            ++ties_count_;
        }
        previous_ = sortId;
        return rank_;
    }

private:
    RankTies ties_;
    bool started_ = false;
    qint32 rank_ = 0;
    qint32 ties_count_ = 0;
    qint32 previous_ = 0;
};

bool SameGroup(const std::vector<db::Variant>& a, const std::vector<db::Variant>& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (db::Variant::compare(a[i], b[i]) != 0)
            return false;
    return true;
}

} // namespace

RankWalkResult RunRankWalk(const RankWalk& walk, const PassProgress& progress, const LookupFailureAnswer& onFailure)
{
    RankWalkResult out;
    const QString where = walk.where.isEmpty() ? QStringLiteral("TRUE") : QLatin1Char('(') + walk.where + QLatin1Char(')');

    // The extent of the rows: how many (for the panel) and the first and last slice value.
    qint64 total = 0;
    qint64 low = 0;
    qint64 high = -1;
    if (!RunHandledStep(
            [&] {
                db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT MIN(%1), MAX(%1), COUNT(%1) FROM %2 WHERE %3")
                                                         .arg(walk.sliceColumn, walk.from, where),
                                                     db::dbOpenSnapshot, 0, walk.params);
                total = rs.Value(2).nzLong();
                low = rs.Value(0).nzLong();
                high = rs.Value(1).nzLong();
                rs.Close();
            },
            onFailure)) {
        out.left = true;
        return out;
    }
    if (total == 0)
        return out;

    QString select = QStringLiteral("SELECT RESULT.RESULT, RESULT.%1, Nz(RESULT.SCORE,0), Nz(RESULT.NT,0), Nz(RESULT.SORT_ID,0)")
                         .arg(walk.target);
    for (const QString& g : walk.group)
        select += QStringLiteral(", ") + g;
    QString order = walk.order.join(QLatin1Char(','));
    order += QStringLiteral(",Nz(RESULT.NT,0),Nz(RESULT.SORT_ID,0)");
    // A selection of a few slices is read at once, so that the database may choose its own way to
    // the rows; a larger one slice by slice.
    const bool sliced = total > 4 * std::max<qint64>(1, walk.sliceRows);
    const QString readSql = sliced ? QStringLiteral("%1 FROM %2 WHERE %3 AND %4 BETWEEN ? AND ? ORDER BY %5")
                                         .arg(select, walk.from, where, walk.sliceColumn, order)
                                   : QStringLiteral("%1 FROM %2 WHERE %3 ORDER BY %4").arg(select, walk.from, where, order);

    // The walk's own transaction (a savepoint inside a caller's): what was written before a failure
    // whose answer was to leave is kept; a commit that fails is tried again or taken back.
    std::optional<db::Transaction> transaction;
    if (!RunHandledStep([&] { transaction.emplace(gDb); }, onFailure)) {
        out.left = true;
        return out;
    }

    progress.show(0);
    int shownPercent = 0;
    PlaceCounter places(walk.ties);
    // One statement a row, in the order read: the rows of one athlete lie together in the
    // indexes that hold the rank, which the database updates fastest in that order.
    const QString writeSql = QStringLiteral("UPDATE RESULT SET %1=? WHERE RESULT=?").arg(walk.target);
    std::vector<db::Variant> previousGroup;
    std::vector<db::Variant> group(size_t(walk.group.size()));
    bool first = true;
    const qint64 span = high - low + 1;
    qint64 width = sliced ? std::max<qint64>(1, span / std::max<qint64>(1, total / std::max<qint64>(1, walk.sliceRows)))
                          : span;

    for (qint64 from = low; from <= high && !out.left;) {
        const qint64 to = std::min(high, from + width - 1);
        db::Recordset rs;
        db::Params params = walk.params;
        if (sliced)
            params.add(db::Variant(from)).add(db::Variant(to));
        if (!RunHandledStep([&] { rs = gDb.OpenRecordset(readSql, db::dbOpenForwardOnly, 0, params); }, onFailure)) {
            out.left = true;
            break;
        }
        qint64 sliceRows = 0;
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
            ++sliceRows;
            for (size_t g = 0; g < group.size(); ++g)
                group[g] = rs.Value(colGroup + int(g));
            if (first || !SameGroup(group, previousGroup)) {
                places.newGroup();
                previousGroup = group;
                first = false;
            }
            const qint64 score = rs.Value(colScore).nzLong();
            const qint64 status = rs.Value(colStatus).nzLong();
            const qint32 sortId = qint32(rs.Value(colSortId).nzLong());
            const bool takesPlace = score != 0 && !(walk.statusTakesNoPlace && status > 0);
            const qint32 value = takesPlace ? places.next(sortId) : walk.noPlace;

            const db::Variant current = rs.Value(colCurrent);
            if (current.isNullOrEmpty() || current.nzLong() != value) {
                const db::Params write{db::Variant(value), rs.Value(colKey)};
                if (!RunHandledStep([&] { gDb.Execute(writeSql, 0, write); }, onFailure)) {
                    out.left = true;
                    break;
                }
                ++out.written;
            }
            ++out.rows;
            const int percent = int(std::min<qint64>(100, out.rows * 100 / total));
            if (percent != shownPercent) {
                shownPercent = percent;
                progress.show(percent);
            }
        }
        rs.Close();
        // The next slice's width follows the rows this one held, by at most four times.
        const qint64 held = std::max<qint64>(1, sliceRows);
        width = std::clamp<qint64>(width * walk.sliceRows / held, std::max<qint64>(1, width / 4), width * 4);
        from = to + 1;
    }

    if (!RunHandledStep([&] { transaction->commit(); }, onFailure))
        out.left = true;
    return out;
}

} // namespace ks
