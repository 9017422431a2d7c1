#include "data/RankWalk.h"

#include "base/ShellLink.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/IndexesAside.h"
#include "platform/db/NativeRows.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Panel3D.h"

#include <QHash>
#include <QPointer>
#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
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

// The walk's rows as SQLite SQL: the translated selection of the key, the current value, the
// mark, status and sort key, the group values (ks_g0..) and any order values past the group
// (ks_o0..). The translator's "?N" markers stay as they are, bound from the walk's parameters.
// For the in-memory ranking alone (INMEMORY), which orders no row by its key, the key is not read.
QString SelectionSql(const RankWalk& walk, const QString& where, int extraOrder, bool inMemory = false)
{
    QString select = QStringLiteral("SELECT %1 AS ks_key, RESULT.%2 AS ks_cur, Nz(RESULT.SCORE,0) AS ks_score, "
                                    "Nz(RESULT.NT,0) AS ks_nt, Nz(RESULT.SORT_ID,0) AS ks_sid")
                         .arg(inMemory ? QStringLiteral("0") : QStringLiteral("RESULT.RESULT"), walk.target);
    for (int g = 0; g < walk.group.size(); ++g)
        select += QStringLiteral(", %1 AS ks_g%2").arg(walk.group[g]).arg(g);
    for (int o = 0; o < extraOrder; ++o)
        select += QStringLiteral(", %1 AS ks_o%2").arg(walk.order[walk.order.size() - extraOrder + o]).arg(o);
    // The row's own place in the table, which the dialect does not name, leads the selection: the
    // statement writes each changed row there without a look-up of its key.
    QString sql = gDb.Translate(QStringLiteral("%1 FROM %2 WHERE %3").arg(select, walk.from, where));
    const QString lead = QStringLiteral("SELECT ");
    if (!sql.startsWith(lead))
        throw db::EngineError(3000, QStringLiteral("The rank selection is not a plain selection."));
    // One table read alone comes back in its own order, which neither way of ranking needs: no
    // sort of the rows for it.
    const QString tableOrder = QStringLiteral(" ORDER BY \"RESULT\".rowid");
    if (sql.endsWith(tableOrder))
        sql.chop(tableOrder.size());
    // Nor the row ids the translator adds for an update through the selection, which neither
    // reads: each is a column less for SQLite to make for every row.
    for (int k = 0;; ++k) {
        const QString alias = QStringLiteral(".rowid AS \"$k%1\"").arg(k);
        const qsizetype end = sql.indexOf(alias);
        const qsizetype start = end < 0 ? -1 : sql.lastIndexOf(QLatin1String(", "), end);
        if (start < 0 || sql.indexOf(alias, end + 1) >= 0)
            break;
        sql.remove(start, end + alias.size() - start);
    }
    return sql.insert(lead.size(), QStringLiteral("\"RESULT\".rowid AS ks_rowid, "));
}

QString Columns(const QString& prefix, int count, bool collate)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << prefix + QString::number(i) + (collate ? QStringLiteral(" COLLATE JETTEXT") : QString());
    return out.join(QStringLiteral(", "));
}

// Of RANKED (ks_rowid, ks_cur, ks_v), the rows whose value changes; or, with PLACEDONLY, the rows
// that take a place, changed or not; ks_ch tells which change. Each passes ks_row_seen (the panel)
// before it is known to change or not.
QString ChangedOf(const QString& ranked, const RankWalk& walk, bool placedOnly)
{
    const QString changes = QStringLiteral("(ks_cur IS NULL OR ks_cur <> ks_v)");
    return QStringLiteral("SELECT ks_rowid, ks_v, %1 AS ks_ch FROM (%2) WHERE ks_row_seen() AND %3")
        .arg(changes, ranked, placedOnly ? QStringLiteral("ks_v <> %1").arg(walk.noPlace) : changes);
}

// The rows of SELECTION as (ks_rowid, ks_cur, ks_v): their place, or noPlace. The
// places follow the walk's own reading: the rows in the order of ORDER, then the mark status and
// the sort key; a group is a run of rows with equal group values in that order; within a group
// the rows that take a place are numbered, and with shared places a row whose sort key equals
// the previous placed row's takes its place (1, 1, 3).
QString RankStatement(const RankWalk& walk, const QString& selection, bool groupLeadsOrder, int extraOrder)
{
    const QString takes =
        walk.statusTakesNoPlace ? QStringLiteral("(ks_score <> 0 AND NOT (ks_nt > 0))") : QStringLiteral("(ks_score <> 0)");
    const QString groups = Columns(QStringLiteral("ks_g"), int(walk.group.size()), true);
    QString order = Columns(QStringLiteral("ks_o"), extraOrder, true);
    order += QString(order.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("ks_nt, ks_sid, ks_key");
    // Only what the ranking needs goes on through the sorts.
    QStringList kept{QStringLiteral("ks_rowid"), QStringLiteral("ks_key"), QStringLiteral("ks_cur"), QStringLiteral("ks_nt"),
                     QStringLiteral("ks_sid")};
    if (!groups.isEmpty())
        kept << Columns(QStringLiteral("ks_g"), int(walk.group.size()), false);
    if (extraOrder > 0)
        kept << Columns(QStringLiteral("ks_o"), extraOrder, false);
    QString rows = QStringLiteral("SELECT %1, %2 AS ks_takes FROM (%3)").arg(kept.join(QStringLiteral(", ")), takes, selection);
    QString partition = groups.isEmpty() ? QStringLiteral("ks_takes") : groups + QStringLiteral(", ks_takes");
    if (!groupLeadsOrder) {
        // The group values do not lead the order: a group ends wherever any of them changes.
        QStringList changed{QStringLiteral("ROW_NUMBER() OVER ks_w = 1")};
        for (int g = 0; g < walk.group.size(); ++g)
            changed << QStringLiteral("(LAG(ks_g%1) OVER ks_w) IS NOT ks_g%1 COLLATE JETTEXT").arg(g);
        rows = QStringLiteral("SELECT *, SUM(ks_break) OVER (ORDER BY ks_seq ROWS UNBOUNDED PRECEDING) AS ks_grp FROM "
                              "(SELECT *, ROW_NUMBER() OVER ks_w AS ks_seq, (%1) AS ks_break FROM (%2) WINDOW ks_w AS "
                              "(ORDER BY %3))")
                   .arg(changed.join(QStringLiteral(" OR ")), rows, order);
        partition = QStringLiteral("ks_grp, ks_takes");
        order = QStringLiteral("ks_seq");
    }
    const QString window = QStringLiteral("PARTITION BY %1 ORDER BY %2").arg(partition, order);
    QString place;
    if (walk.ties == RankTies::Numbered) {
        place = QStringLiteral("ROW_NUMBER() OVER (%1)").arg(window);
    } else if (groupLeadsOrder && extraOrder == 0 && walk.statusTakesNoPlace) {
        // No placed row has a status above 0: the sort key alone orders a group's placed rows.
        place = QStringLiteral("RANK() OVER (PARTITION BY %1 ORDER BY ks_nt, ks_sid)").arg(partition);
    } else {
        // A place starts where the sort key differs from the previous placed row's.
        rows = QStringLiteral("SELECT *, ROW_NUMBER() OVER ks_p AS ks_pos, (LAG(ks_sid) OVER ks_p) IS NOT ks_sid AS ks_new "
                              "FROM (%1) WINDOW ks_p AS (%2)")
                   .arg(rows, window);
        place = QStringLiteral("MAX(CASE WHEN ks_new THEN ks_pos END) OVER (PARTITION BY %1 ORDER BY ks_pos "
                               "ROWS UNBOUNDED PRECEDING)")
                    .arg(partition);
    }
    const QString ranked = QStringLiteral("SELECT ks_rowid, ks_cur, CASE WHEN ks_takes THEN %1 ELSE %2 END AS ks_v FROM (%3)")
                               .arg(place)
                               .arg(walk.noPlace)
                               .arg(rows);
    return ranked;
}

// The rows of SELECTION as (ks_rowid, ks_cur, ks_v), each given noPlace.
QString NoPlaceStatement(const RankWalk& walk, const QString& selection)
{
    return QStringLiteral("SELECT ks_rowid, ks_cur, %1 AS ks_v FROM (%2)").arg(walk.noPlace).arg(selection);
}

// The places that change, gathered by the row's place in the table before any is written: a
// scratch table of this connection. SEG tells the walks of one batch apart; CH is 0 for a placed
// row that holds its place already (gathered over a reset, so that the reset leaves it).
const QString kChanged = QStringLiteral("temp.ks_rank_new");

void ClearChanged()
{
    gDb.ExecuteNativeUnchecked(QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS ks_rank_new (pos INTEGER PRIMARY KEY, v INTEGER, seg INTEGER, ch INTEGER)"));
    gDb.ExecuteNativeUnchecked(QStringLiteral("DELETE FROM ") + kChanged);
}

// The number SQLite changes for this connection whenever another commits to the file.
qint64 CommitsOfOthers()
{
    qint64 version = -1;
    gDb.ForEachRowNative(QStringLiteral("PRAGMA data_version"), {}, [&](const std::vector<db::Variant>& row) {
        version = row[0].nzLong();
        return false;
    });
    return version;
}

// Below this many changed rows the indexes are kept up row by row whatever their share.
constexpr qint64 kFewChanges = 10000;

// A write of RESULT with the places gathered (those of the scratch rows WRITTEN selects). Where
// every one fits the narrowest field a rank is written to (an Integer), the tables' row checks,
// which would pass them all, are skipped.
void WriteRanks(const QString& sql, const QString& written)
{
    bool fits = true;
    gDb.ForEachRowNative(
        QStringLiteral("SELECT 1 FROM %1 WHERE (%2) AND v NOT BETWEEN -32768 AND 32767 LIMIT 1").arg(kChanged, written), {},
        [&](const std::vector<db::Variant>&) {
            fits = false;
            return false;
        });
    if (fits)
        gDb.ExecuteNativeUnchecked(sql);
    else
        gDb.ExecuteNative(sql);
}

// Writes the places gathered (of segment SEG only when it is 0 or more) into TARGET, in table
// order, so that each page of the table is read and written once.
void WriteGathered(const QString& target, int seg = -1)
{
    const QString of = seg < 0 ? QStringLiteral("TRUE") : QStringLiteral("seg = %1").arg(seg);
    WriteRanks(QStringLiteral("UPDATE RESULT SET %1 = (SELECT v FROM %2 WHERE pos = RESULT.rowid) WHERE RESULT.rowid IN "
                              "(SELECT pos FROM %2 WHERE %3)")
                   .arg(db::QuoteIdentifier(target), kChanged, of),
               of);
}

// Where CHANGED rows are at least a quarter of the table, the plain indexes that hold TARGET go
// into ASIDE, to be built again after the rows are written from one sort instead of kept up row by row
// (an index that cannot be set aside now, for a statement still reading it, is kept up).
void SetRankIndexesAside(std::optional<db::IndexesAside>& aside, const QString& target, qint64 changed)
{
    if (changed >= kFewChanges) {
        qint64 rows = 0;
        gDb.ForEachRowNative(QStringLiteral("SELECT COUNT(*) FROM RESULT"), {}, [&](const std::vector<db::Variant>& row) {
            rows = row[0].nzLong();
            return false;
        });
        if (4 * changed >= rows) {
            try {
                aside.emplace(gDb, QStringLiteral("RESULT"), target);
            } catch (const db::EngineError&) {}
        }
    }
}

// Writes the CHANGED places gathered into TARGET, the indexes that hold it set aside where they
// are many.
void WriteChanged(const QString& target, qint64 changed)
{
    std::optional<db::IndexesAside> aside;
    SetRankIndexesAside(aside, target, changed);
    WriteGathered(target);
    if (aside)
        aside->restore();
    gDb.ExecuteNativeUnchecked(QStringLiteral("DELETE FROM ") + kChanged);
}

// Gives NOPLACE to every row of RESULT matching RESETWHERE (SQLite SQL) that holds anything else.
void ResetInPlace(const QString& target, const QString& resetWhere, const db::Params& params, qint32 noPlace)
{
    const QString t = db::QuoteIdentifier(target);
    gDb.ExecuteNativeUnchecked(
        QStringLiteral("UPDATE RESULT SET %1 = %2 WHERE (%3) AND (%1 IS NULL OR %1 <> %2)").arg(t).arg(noPlace).arg(resetWhere),
        params);
}

// The places gathered, over a reset: every row of RESETWHERE that no walk placed takes NOPLACE,
// and every placed row whose value changes its place, in table order.
void WriteWithReset(const QString& target, const QString& resetWhere, const db::Params& params, qint32 noPlace)
{
    const QString t = db::QuoteIdentifier(target);
    gDb.ExecuteNativeUnchecked(
        QStringLiteral("UPDATE RESULT SET %1 = %2 WHERE (%3) AND (%1 IS NULL OR %1 <> %2) AND RESULT.rowid NOT IN "
                       "(SELECT pos FROM %4)")
            .arg(t)
            .arg(noPlace)
            .arg(resetWhere, kChanged),
        params);
    WriteRanks(QStringLiteral("UPDATE RESULT SET %1 = (SELECT v FROM %2 WHERE pos = RESULT.rowid) WHERE RESULT.rowid IN "
                              "(SELECT pos FROM %2 WHERE ch)")
                   .arg(t, kChanged),
               QStringLiteral("ch"));
    gDb.ExecuteNativeUnchecked(QStringLiteral("DELETE FROM ") + kChanged);
}

// Whether every value fits the narrowest field a rank is written to (an Integer): the tables' row
// checks, which would pass them all, are skipped then.
bool FitsEveryRankField(qint64 v)
{
    return v >= -32768 && v <= 32767;
}

// A place a walk ranked in memory, held there for a batch with a reset in place of the scratch
// table: its row's place in the table, its value, its walk, whether it changes.
struct HeldPlace {
    qint64 pos;
    qint64 v;
    qint32 seg;
    bool ch;
};

// The walk of a batch whose rows it gathered: how a failure to write them is answered, and what
// its caller does when the answer was to leave.
struct Segment {
    LookupFailureAnswer onFailure;
    std::function<void()> onLeft;
};

// The batch gathering now, if any: its target, whether its scratch rows were cleared, the rows
// gathered so far and its walks.
struct Gathering {
    int depth = 0;
    QString target;
    bool cleared = false;
    qint64 rows = 0;
    std::vector<Segment> segments;
    // The batch's reset (SQLite SQL; none when empty) and what a row it resets holds.
    QString resetWhere;
    db::Params resetParams;
    qint32 noPlace = 0;
    // Over a reset, the places ranked in memory; and whether any walk put rows in the scratch
    // table instead.
    std::vector<HeldPlace> held;
    bool inScratch = false;
    // The caller's transaction, begun once the first walk has read its rows (beginAfterFirstRead).
    std::function<void()> begin;
};

Gathering& TheGathering()
{
    static Gathering g;
    return g;
}

// Begins the transaction a batch's caller left to its first walk, if not begun yet.
void BeginCallersTransaction()
{
    Gathering& g = TheGathering();
    if (!g.begin)
        return;
    const std::function<void()> begin = std::move(g.begin);
    g.begin = nullptr;
    begin();
}

// Puts the places G holds in memory into the scratch table, for a write from there. G holds them
// until they are written: a write taken back leaves them to be written walk by walk.
void FlushHeld(Gathering& g)
{
    std::vector<qint64> values;
    values.reserve(g.held.size() * 4);
    for (const HeldPlace& p : g.held)
        values.insert(values.end(), {p.pos, p.v, qint64(p.seg), p.ch ? 1 : 0});
    db::ExecuteNativeForRows(
        gDb, QStringLiteral("INSERT OR REPLACE INTO %1 (pos, v, seg, ch) VALUES (?1, ?2, ?3, ?4)").arg(kChanged), values, 4);
}

// The places G holds by their rows' places in the table, which it sorts so; ALLFIT is left true
// only where each fits every rank field.
db::KeyedValues HeldByPosition(Gathering& g, bool& allFit)
{
    std::sort(g.held.begin(), g.held.end(), [](const HeldPlace& a, const HeldPlace& b) { return a.pos < b.pos; });
    db::KeyedValues places;
    places.reserve(g.held.size());
    for (std::size_t i = 0; i < g.held.size(); ++i) {
        // Two walks of a batch give a row the same value.
        if (i > 0 && g.held[i].pos == g.held[i - 1].pos)
            continue;
        places.add(g.held[i].pos, g.held[i].v);
        allFit = allFit && FitsEveryRankField(g.held[i].v);
    }
    return places;
}

// The places G holds by their rows' places in the table, as HeldByPosition gives them; where the
// rows lie close together in the table, by one run of them, which needs no sort of G and finds each
// row's place at once.
db::KeyedValues HeldAsRun(Gathering& g, bool& allFit)
{
    constexpr qint64 kNone = std::numeric_limits<qint64>::min();
    if (g.held.empty())
        return HeldByPosition(g, allFit);
    const auto [first, last] =
        std::minmax_element(g.held.begin(), g.held.end(), [](const HeldPlace& a, const HeldPlace& b) { return a.pos < b.pos; });
    const quint64 span = quint64(last->pos) - quint64(first->pos);
    if (span >= 4 * quint64(g.held.size()) + 4096)
        return HeldByPosition(g, allFit);
    std::vector<qint64> run(size_t(span) + 1, kNone);
    const qint64 low = first->pos;
    for (const HeldPlace& p : g.held) {
        if (p.v == kNone)
            return HeldByPosition(g, allFit);
        // Two walks of a batch give a row the same value.
        run[size_t(quint64(p.pos) - quint64(low))] = p.v;
        allFit = allFit && FitsEveryRankField(p.v);
    }
    db::KeyedValues places;
    places.setRun(low, std::move(run), kNone);
    return places;
}

// The places G holds written over its reset, as WriteWithReset writes them from the scratch
// table, by one scan of RESULT in table order: each row of the reset takes its held place, else
// the reset's value, where it holds anything else.
void WriteHeldWithReset(Gathering& g)
{
    bool allFit = FitsEveryRankField(g.noPlace);
    const db::KeyedValues places = HeldAsRun(g, allFit);
    const QString t = db::QuoteIdentifier(g.target);
    const QString value = QStringLiteral("IFNULL(ks_keyed(RESULT.rowid), %1)").arg(g.noPlace);
    // Where every value fits the narrowest field a rank is written to, the row checks are skipped.
    db::ExecuteNativeWithKeyed(
        gDb, QStringLiteral("UPDATE RESULT SET %1 = %2 WHERE (%3) AND %1 IS NOT %2").arg(t, value, g.resetWhere), g.resetParams,
        places, !allFit);
}

// Whether G's places held in memory, without a reset, lie close enough in the table (at least a
// quarter of the rows between the first and the last) that one scan of those rows writes them
// sooner than a scratch table would.
bool HeldAreMany(const Gathering& g)
{
    if (g.held.size() < std::size_t(kFewChanges))
        return false;
    const auto [first, last] =
        std::minmax_element(g.held.begin(), g.held.end(), [](const HeldPlace& a, const HeldPlace& b) { return a.pos < b.pos; });
    return 4 * qint64(g.held.size()) >= last->pos - first->pos + 1;
}

// The places G holds, without a reset, written as WriteChanged writes them from the scratch
// table: each changed row takes its place, by one scan of the rows between the first and the
// last in table order, beside the places the walks ranked by statement put into the scratch
// table; the indexes that hold the target built again where the rows are many. False, with
// nothing written, where a row of the scratch table is held with another value: the scratch
// table writes them all then, in the order of their walks.
bool WriteHeldChanged(Gathering& g)
{
    bool allFit = true;
    const db::KeyedValues places = HeldByPosition(g, allFit);
    bool apart = true;
    qint64 inScratch = 0;
    if (g.inScratch)
        gDb.ForEachRowNative(QStringLiteral("SELECT pos, v FROM %1 ORDER BY pos").arg(kChanged), {},
                             [&](const std::vector<db::Variant>& row) {
                                 qint64 held = 0;
                                 ++inScratch;
                                 apart = !places.find(row[0].nzLong(), held) || held == row[1].nzLong();
                                 return apart;
                             });
    if (!apart)
        return false;
    std::optional<db::IndexesAside> aside;
    SetRankIndexesAside(aside, g.target, qint64(places.size()) + inScratch);
    if (inScratch > 0)
        WriteGathered(g.target);
    const QString t = db::QuoteIdentifier(g.target);
    db::ExecuteNativeWithKeyed(
        gDb,
        QStringLiteral("UPDATE RESULT SET %1 = ks_keyed(RESULT.rowid) WHERE RESULT.rowid BETWEEN %2 AND %3 "
                       "AND ks_keyed(RESULT.rowid) IS NOT NULL")
            .arg(t)
            .arg(g.held.front().pos)
            .arg(g.held.back().pos),
        {}, places, !allFit);
    if (aside)
        aside->restore();
    if (inScratch > 0)
        gDb.ExecuteNativeUnchecked(QStringLiteral("DELETE FROM ") + kChanged);
    return true;
}

bool Gathers(const RankWalk& walk)
{
    const Gathering& g = TheGathering();
    return g.depth > 0 && g.target == walk.target;
}

// How many of ORDER's values follow GROUP's when GROUP leads ORDER; -1 when it does not.
int OrderPastGroup(const RankWalk& walk)
{
    if (walk.group.size() > walk.order.size())
        return -1;
    for (int i = 0; i < walk.group.size(); ++i)
        if (walk.group[i] != walk.order[i])
            return -1;
    return int(walk.order.size() - walk.group.size());
}

// SetRankWalksInMemory.
bool gInMemory = true;

// Whether the walk's places are RANK() over its groups in the order of the mark status and the
// sort key alone (the group is the whole order, ties share a place, a status takes none): those
// are worked out here from the rows read once, without SQLite's sort and window.
bool RanksInMemory(const RankWalk& walk)
{
    return gInMemory && walk.ties == RankTies::Shared && walk.statusTakesNoPlace && !walk.noPlaceOnly
           && OrderPastGroup(walk) == 0;
}

// The columns of SelectionSql's rows, in order: ks_rowid, ks_key, ks_cur, ks_score, ks_nt, ks_sid,
// then the group values.
enum SelectionColumn { kRowId = 0, kCur = 2, kScore = 3, kStatus = 4, kSortKey = 5, kFirstGroup = 6 };

// The value of COLUMN appended to KEY (NativeRow::appendKey) so that two values give the same bytes
// exactly when they fall in one group of the statement's PARTITION BY under JETTEXT: a whole real
// as its whole number, a text with its trailing blanks cut and its letters in lower case. False
// for a text that is not plain ASCII, whose equality only the collation decides.
bool AppendGroupKey(const db::NativeRow& row, int column, QByteArray& key)
{
    const qsizetype at = key.size();
    // As appendKey makes a whole number: the kind, then the number.
    const auto appendWhole = [&key](qint64 whole) {
        key += char(db::NativeRow::Whole);
        key.append(reinterpret_cast<const char*>(&whole), sizeof whole);
        return true;
    };
    const db::NativeRow::Cell cell = row.cell(column);
    switch (cell.kind) {
    case db::NativeRow::Whole: return appendWhole(cell.whole);
    case db::NativeRow::Real: {
        const double d = row.real(column);
        if (d >= -9.0e18 && d <= 9.0e18 && d == double(qint64(d)))
            return appendWhole(qint64(d));
        row.appendKey(column, key);
        return true;
    }
    case db::NativeRow::Text: {
        row.appendKey(column, key);
        // The kind, the length, the bytes.
        const qsizetype first = at + 1 + qsizetype(sizeof(qint32));
        char* p = key.data();
        qsizetype end = key.size();
        for (qsizetype i = first; i < end; ++i) {
            const unsigned char c = static_cast<unsigned char>(p[i]);
            if (c & 0x80)
                return false;
            if (c >= 'A' && c <= 'Z')
                p[i] = char(c + 32);
        }
        while (end > first && p[end - 1] == ' ')
            --end;
        const qint32 length = qint32(end - first);
        std::memcpy(p + at + 1, &length, sizeof length);
        key.truncate(end);
        return true;
    }
    default: row.appendKey(column, key); return true;
    }
}

// The numbers of the other group values (those after the first) and the side tables' numbers of
// a row's values, as last met for each of a few kinds of row. The rows come in the order of their
// meets, each meet's few kinds of event in turn: a row whose values are, byte for byte, those of
// a row met before in its slot takes that row's number without its key being made and looked up.
class RecentGroups {
public:
    RecentGroups(int values, int sides) : values_(size_t(std::max(0, values))), entries_(kSlots), cells_(values_)
    {
        for (Entry& e : entries_) {
            e.values.resize(values_);
            e.sides.resize(size_t(sides));
        }
    }
    // Whether the row's other group values (CELLOF of each column) and SIDES are an entry's; then
    // NUMBER is its number. Reads the values once, for keep().
    template <typename CellOf>
    bool find(const CellOf& cellOf, const std::vector<quint32>& sides, quint32& number)
    {
        quint64 h = 0xcbf29ce484222325ull;
        const auto mix = [&h](quint64 x) { h = (h ^ x) * 0x100000001b3ull; };
        holdable_ = true;
        for (size_t g = 0; g < values_; ++g) {
            const db::NativeRow::Cell& c = cellOf(kFirstGroup + 1 + int(g));
            cells_[g] = c;
            mix(quint64(c.kind));
            if (c.kind == db::NativeRow::Whole)
                mix(quint64(c.whole));
            else if (c.kind == db::NativeRow::Text)
                for (const char ch : c.text)
                    mix(quint8(ch));
            else if (c.kind != db::NativeRow::Null)
                holdable_ = false;
        }
        for (const quint32 s : sides)
            mix(s);
        slot_ = size_t((h ^ (h >> 29)) & (kSlots - 1));
        if (!holdable_)
            return false;
        const Entry& e = entries_[slot_];
        if (!e.used || e.sides != sides)
            return false;
        for (size_t g = 0; g < values_; ++g) {
            const db::NativeRow::Cell& c = cells_[g];
            const HeldValue& v = e.values[g];
            if (c.kind != v.kind || (c.kind == db::NativeRow::Whole && c.whole != v.whole)
                || (c.kind == db::NativeRow::Text && c.text != QByteArrayView(v.text)))
                return false;
        }
        number = e.number;
        return true;
    }
    // Keeps the values find() read, and SIDES, under NUMBER (unless one is of a kind not kept:
    // a real, bytes).
    void keep(const std::vector<quint32>& sides, quint32 number)
    {
        if (!holdable_)
            return;
        Entry& e = entries_[slot_];
        for (size_t g = 0; g < values_; ++g) {
            const db::NativeRow::Cell& c = cells_[g];
            HeldValue& v = e.values[g];
            v.kind = c.kind;
            v.whole = c.whole;
            v.text.resize(0);
            if (c.kind == db::NativeRow::Text)
                v.text.append(c.text.data(), c.text.size());
        }
        e.sides = sides;
        e.number = number;
        e.used = true;
    }

private:
    static constexpr size_t kSlots = 256;
    struct HeldValue {
        db::NativeRow::Kind kind = db::NativeRow::Null;
        qint64 whole = 0;
        QByteArray text;
    };
    struct Entry {
        bool used = false;
        std::vector<HeldValue> values;
        std::vector<quint32> sides;
        quint32 number = 0;
    };
    size_t values_;
    std::vector<Entry> entries_;
    std::vector<db::NativeRow::Cell> cells_;
    size_t slot_ = 0;
    bool holdable_ = false;
};

// A side table read into memory (RankSideTable): each key's entry, and for each entry and variant
// the number of its values' group key, kBarred where its row lets no row of that variant through.
struct SideRows {
    static constexpr quint32 kNone = 0xffffffffu;
    static constexpr quint32 kBarred = 0xfffffffeu;
    int variants = 1;
    qint64 low = 0;
    std::vector<quint32> dense; // entry by key - low, where the keys lie close together
    QHash<qint64, quint32> sparse;
    std::vector<quint32> classes; // entry * variants + variant

    quint32 entry(qint64 key) const
    {
        if (!sparse.isEmpty())
            return sparse.value(key, kNone);
        const quint64 at = quint64(key - low);
        return key >= low && at < dense.size() ? dense[size_t(at)] : kNone;
    }
};

// Reads SIDE into OUT; false when a key repeats or is not a whole number, or a flag or value is of
// a kind the in-memory ranking does not compare. A row without a key matches none.
bool ReadSide(const RankSideTable& side, int variants, SideRows& out)
{
    out.variants = variants;
    std::vector<std::pair<qint64, quint32>> keys;
    QHash<QByteArray, quint32> numbered;
    QByteArray values;
    bool read = true;
    gDb.ForEachRowInPlace(gDb.Translate(side.select), side.params, [&](const db::NativeRow& row) {
        const db::NativeRow::Cell key = row.cell(0);
        if (key.kind == db::NativeRow::Null)
            return true;
        if (key.kind != db::NativeRow::Whole) {
            read = false;
            return false;
        }
        keys.emplace_back(key.whole, quint32(keys.size()));
        for (int v = 0; v < variants; ++v) {
            const int at = 1 + v * (1 + side.values);
            const db::NativeRow::Cell flag = row.cell(at);
            if (flag.kind != db::NativeRow::Whole && flag.kind != db::NativeRow::Null) {
                read = false;
                return false;
            }
            if (flag.kind == db::NativeRow::Null || flag.whole == 0) {
                out.classes.push_back(SideRows::kBarred);
                continue;
            }
            values.resize(0);
            values += char(v);
            for (int i = 0; i < side.values; ++i)
                if (!AppendGroupKey(row, at + 1 + i, values)) {
                    read = false;
                    return false;
                }
            auto found = numbered.constFind(values);
            if (found == numbered.constEnd())
                found = numbered.insert(values, quint32(numbered.size()));
            out.classes.push_back(*found);
        }
        return true;
    });
    if (!read)
        return false;
    std::sort(keys.begin(), keys.end());
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i].first == keys[i - 1].first)
            return false; // the join would give the row twice
    if (keys.empty())
        return true;
    out.low = keys.front().first;
    const quint64 span = quint64(keys.back().first - out.low);
    if (span < 4 * quint64(keys.size()) + 4096) {
        out.dense.assign(size_t(span) + 1, SideRows::kNone);
        for (const auto& [key, entry] : keys)
            out.dense[size_t(key - out.low)] = entry;
    } else {
        out.sparse.reserve(qsizetype(keys.size()));
        for (const auto& [key, entry] : keys)
            out.sparse.insert(key, entry);
    }
    return true;
}

// The group values of a lean walk's selection: the lean group and the variant, then each side
// table's key that is none of them (a key that is one is read from its column).
QStringList LeanValues(const RankLean& lean)
{
    QStringList values = lean.group;
    values << lean.variant;
    for (const RankSideTable& side : lean.sides)
        if (!values.contains(side.keyOf))
            values << side.keyOf;
    return values;
}

// An allocator whose vectors leave a value made without arguments as it is: a vector resized
// to be filled at once is not written with zeros first.
template <typename T>
struct FilledLater : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = FilledLater<U>;
    };
    FilledLater() = default;
    template <typename U>
    FilledLater(const FilledLater<U>&) noexcept
    {}
    template <typename U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// A row of a walk read for the in-memory ranking. Its group is its first group value (the athlete
// or team the walk is sliced by, a whole number) and the number of its other values, the few kinds
// of event met: rows of one group are equal in both. A first value of another kind goes into the
// numbered values instead.
struct RankedRow {
    qint64 rowid;
    qint64 status;
    qint64 sortKey;
    qint64 current;
    qint64 first;
    quint32 others;
    bool otherFirst; // the first value is one of the numbered ones
    bool hasCurrent;
    bool takes;
};

// A walk's rows read for the in-memory ranking, in table order, and whether they can be ranked so.
struct RankedRows {
    std::vector<RankedRow> rows;
    qint64 placedRows = 0;
    // Whether every placed row's group packs into one number (see Placing).
    bool packs = true;
    // False when a value is of a kind the statement alone compares as SQLite does.
    bool ranked = true;
    qint64 seen = 0;      // the walk's rows read (those the side tables let through)
    bool inParts = false; // read in parts at once
};

// The side tables of a lean walk read into memory, and each one's key's column in the selection.
struct RankSides {
    const RankLean* lean = nullptr;
    std::vector<SideRows> rows;
    std::vector<int> keys;
    int groupColumns = 0;
};

// What one read of a walk's rows keeps as they come: the rows read as one statement, or one part
// of them on a thread of its own. Each part numbers the group keys it meets on its own; JoinParts
// numbers them again as one read would.
class RankRowReader {
public:
    RankRowReader(const RankSides& sides, qint64 rowsHint, const std::function<void()>* perRow)
        : sides_(sides), perRow_(perRow), sideValues_(sides.rows.size()), recent_(sides.groupColumns - 1, int(sides.rows.size())),
          cells_(size_t(kFirstGroup + (sides.lean ? int(LeanValues(*sides.lean).size()) : sides.groupColumns))),
          readAt_(cells_.size(), -1)
    {
        // About as many rows as the caller expects, held without a copy as they come.
        out.rows.reserve(size_t(std::max<qint64>(0, rowsHint)));
    }

    // Keeps row V; false, with out.ranked false, when a value ends the in-memory ranking.
    bool take(const db::NativeRow& v)
    {
        if (!read(v))
            out.ranked = false;
        return out.ranked;
    }

    RankedRows out;
    QHash<QByteArray, quint32> numbered;

private:
    bool read(const db::NativeRow& v)
    {
        ++rowNumber_;
        // The row's group values and side keys, each column read once: the cell of a column whose
        // READAT holds the row's number is the row's.
        const auto cellOf = [&](int column) -> const db::NativeRow::Cell& {
            if (readAt_[size_t(column)] != rowNumber_) {
                cells_[size_t(column)] = v.cell(column);
                readAt_[size_t(column)] = rowNumber_;
            }
            return cells_[size_t(column)];
        };
        const int groupColumns = sides_.groupColumns;
        const RankLean* lean = sides_.lean;
        if (!sides_.rows.empty()) {
            // The inner joins: a row whose side row is missing or bars its variant is none of the walk's.
            const db::NativeRow::Cell variant = cellOf(kFirstGroup + groupColumns - 1);
            if (variant.kind != db::NativeRow::Whole || variant.whole < 0 || variant.whole >= lean->variants)
                return false;
            for (size_t s = 0; s < sides_.rows.size(); ++s) {
                const db::NativeRow::Cell k = cellOf(sides_.keys[s]);
                if (k.kind == db::NativeRow::Null)
                    return true;
                if (k.kind != db::NativeRow::Whole)
                    return false;
                const quint32 entry = sides_.rows[s].entry(k.whole);
                if (entry == SideRows::kNone)
                    return true;
                const quint32 values = sides_.rows[s].classes[size_t(entry) * size_t(lean->variants) + size_t(variant.whole)];
                if (values == SideRows::kBarred)
                    return true;
                sideValues_[s] = values;
            }
        }
        ++out.seen;
        if (perRow_)
            (*perRow_)();
        // Each column read once, kind and number together.
        const db::NativeRow::Cell cur = v.cell(kCur);
        const db::NativeRow::Cell score = v.cell(kScore);
        const db::NativeRow::Cell status = v.cell(kStatus);
        const db::NativeRow::Cell sortKey = v.cell(kSortKey);
        const db::NativeRow::Kind current = cur.kind;
        if (score.kind != db::NativeRow::Whole || status.kind != db::NativeRow::Whole || sortKey.kind != db::NativeRow::Whole
            || (current != db::NativeRow::Whole && current != db::NativeRow::Null))
            return false;
        // A whole real is its whole number here too, as AppendGroupKey makes it.
        bool wholeFirst = false;
        qint64 first = 0;
        if (groupColumns > 0) {
            const db::NativeRow::Cell firstCell = cellOf(kFirstGroup);
            if (firstCell.kind == db::NativeRow::Whole) {
                wholeFirst = true;
                first = firstCell.whole;
            } else {
                firstKey_.resize(0);
                if (!AppendGroupKey(v, kFirstGroup, firstKey_))
                    return false;
                wholeFirst = firstKey_.size() == 1 + qsizetype(sizeof(qint64)) && firstKey_[0] == char(db::NativeRow::Whole);
                if (wholeFirst)
                    std::memcpy(&first, firstKey_.constData() + 1, sizeof first);
            }
        }
        quint32 others = 0;
        if (!wholeFirst || !recent_.find(cellOf, sideValues_, others)) {
            // A key of its own when the first value is not a whole number.
            if (wholeFirst)
                key_.resize(0);
            else
                key_ = firstKey_;
            for (int g = 1; g < groupColumns; ++g)
                if (!AppendGroupKey(v, kFirstGroup + g, key_))
                    return false;
            key_.append(reinterpret_cast<const char*>(sideValues_.data()), qsizetype(sideValues_.size() * sizeof(quint32)));
            auto at = numbered.constFind(key_);
            if (at == numbered.constEnd())
                at = numbered.insert(key_, quint32(numbered.size()));
            others = *at;
            if (wholeFirst)
                recent_.keep(sideValues_, others);
        }
        const bool takes = score.whole != 0 && !(status.whole > 0);
        const bool otherFirst = groupColumns > 0 && !wholeFirst;
        if (takes) {
            ++out.placedRows;
            out.packs = out.packs && !otherFirst && first >= 0 && first <= 0xffffffffLL;
        }
        out.rows.push_back({.rowid = v.integer(kRowId),
                            .status = status.whole,
                            .sortKey = sortKey.whole,
                            .current = current == db::NativeRow::Whole ? cur.whole : 0,
                            .first = first,
                            .others = others,
                            .otherFirst = otherFirst,
                            .hasCurrent = current == db::NativeRow::Whole,
                            .takes = takes});
        return true;
    }

    const RankSides& sides_;
    const std::function<void()>* perRow_;
    // Each side table's number of the row's values.
    std::vector<quint32> sideValues_;
    RecentGroups recent_;
    std::vector<db::NativeRow::Cell> cells_;
    std::vector<qint64> readAt_;
    qint64 rowNumber_ = 0;
    QByteArray key_;
    QByteArray firstKey_;
};

// The parts' rows one after another, as one read gives them: a part's group keys take the numbers
// one read gives them, the first met first, the key of an earlier part keeping its number.
RankedRows JoinParts(std::vector<std::unique_ptr<RankRowReader>>& parts)
{
    RankedRows out = std::move(parts.front()->out);
    QHash<QByteArray, quint32> numbered = std::move(parts.front()->numbered);
    size_t rows = out.rows.size();
    for (size_t p = 1; p < parts.size(); ++p)
        rows += parts[p]->out.rows.size();
    out.rows.reserve(rows);
    for (size_t p = 1; p < parts.size(); ++p) {
        RankRowReader& part = *parts[p];
        std::vector<const QByteArray*> byNumber(size_t(part.numbered.size()));
        for (auto it = part.numbered.cbegin(); it != part.numbered.cend(); ++it)
            byNumber[it.value()] = &it.key();
        std::vector<quint32> renumbered(byNumber.size());
        for (size_t n = 0; n < byNumber.size(); ++n) {
            auto at = numbered.constFind(*byNumber[n]);
            if (at == numbered.constEnd())
                at = numbered.insert(*byNumber[n], quint32(numbered.size()));
            renumbered[n] = *at;
        }
        for (RankedRow& r : part.out.rows) {
            r.others = renumbered[r.others];
            out.rows.push_back(r);
        }
        out.placedRows += part.out.placedRows;
        out.packs = out.packs && part.out.packs;
        out.ranked = out.ranked && part.out.ranked;
        out.seen += part.out.seen;
        part.out.rows = {};
    }
    return out;
}

// How the rows of a selection are read in parts, by SQLite's plan for it (its first loop).
enum class PartsBy {
    None,        // narrowed by an index (the meets since a date): as one statement, which reads only its rows
    TableRanges, // a scan of RESULT: each part a range of that scan
    RowidFilter, // a scan of another table (the meets), RESULT found by an index: each part by that plan, its rows kept
};

PartsBy PartsOf(const QString& sql, const db::Params& params)
{
    QString outer;
    gDb.ForEachRowNative(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params, [&](const std::vector<db::Variant>& row) {
        const QString detail = row.back().nzString();
        if (!detail.startsWith(QLatin1String("SCAN ")) && !detail.startsWith(QLatin1String("SEARCH ")))
            return true;
        outer = detail;
        return false;
    });
    if (outer == QLatin1String("SCAN RESULT"))
        return PartsBy::TableRanges;
    return outer.startsWith(QLatin1String("SCAN ")) ? PartsBy::RowidFilter : PartsBy::None;
}

// The rows of SELECTION read for the in-memory ranking into OUT: with INPARTS in parts at once
// where its plan starts with a scan (PartsOf) and the connection lets it
// (ForEachRowInPlaceInParts), else as one statement, PERROW (when given) then called for each of
// the walk's rows as it is read. False, with OUT empty, when a side table cannot be read into
// memory, or the parts were read while another connection committed. OUT.ranked says whether a
// value ended the in-memory ranking.
bool ReadRankedRows(const RankWalk& walk, const QString& selection, const db::Params& params, bool inParts,
                    const std::function<void()>* perRow, qint64 rowsHint, RankedRows& out)
{
    // Read with fewer joins, the selection's group values are LeanValues.
    RankSides sides;
    sides.lean = walk.lean ? &*walk.lean : nullptr;
    sides.rows.resize(sides.lean ? sides.lean->sides.size() : 0);
    sides.keys.resize(sides.rows.size());
    for (size_t s = 0; s < sides.rows.size(); ++s) {
        if (!ReadSide(sides.lean->sides[s], sides.lean->variants, sides.rows[s]))
            return false;
        sides.keys[s] = kFirstGroup + int(LeanValues(*sides.lean).indexOf(sides.lean->sides[s].keyOf));
    }
    sides.groupColumns = sides.lean ? int(sides.lean->group.size()) + 1 : int(walk.group.size());
    const PartsBy by = inParts && db::EndsInOneWhereTerm(selection) ? PartsOf(selection, params) : PartsBy::None;
    if (by != PartsBy::None) {
        // A range the plan's scan of RESULT reads by itself; else a condition on the rowid it finds
        // in the index, which keeps the plan (the unary plus keeps the range from choosing one).
        const QString range = by == PartsBy::TableRanges ? QStringLiteral(" AND \"RESULT\".rowid BETWEEN ? AND ?")
                                                         : QStringLiteral(" AND +\"RESULT\".rowid BETWEEN ? AND ?");
        const int wanted = db::ReadParts();
        std::vector<std::unique_ptr<RankRowReader>> parts;
        // The first part's rows room for all: the others' are put after them.
        for (int p = 0; p < wanted; ++p)
            parts.push_back(std::make_unique<RankRowReader>(sides, p == 0 ? rowsHint : rowsHint / wanted + 1, nullptr));
        const int read =
            gDb.ForEachRowInPlaceInParts(selection + range, params, QStringLiteral("RESULT"),
                                         [&](int part, const db::NativeRow& v) { return parts[size_t(part)]->take(v); });
        if (read == 0)
            return false;
        out = JoinParts(parts);
        out.inParts = read > 1;
        return true;
    }
    RankRowReader reader(sides, rowsHint, perRow);
    gDb.ForEachRowInPlace(selection, params, [&](const db::NativeRow& v) { return reader.take(v); });
    out = std::move(reader.out);
    return true;
}

// The rows READ ranked as RankStatement ranks them, and the ones ChangedOf keeps (with
// PLACEDONLY every placed row) put into the scratch table as segment SEG, in table order; with
// DIRECT (never with PLACEDONLY) the changed places are written into RESULT at once instead,
// where each fits every rank field, and only ADDED counts the rows that went into the scratch
// table.
void PlaceRankedRows(const RankWalk& walk, RankedRows& read, bool placedOnly, bool direct, qint64 seg, qint64& written,
                     qint64& added)
{
    std::vector<RankedRow>& rows = read.rows;
    const bool packs = read.packs;
    // The placed rows of each group in the order of status and sort key: a row takes its position
    // in the group, or the place of the row before it when their keys are equal.
    // Each placed row's group as one number, sorted with the row's own keys beside it rather
    // than looked up in the rows: the first value and the number of the others side by side
    // where every first value is a whole number of 32 bits, else the group's number.
    struct Placing {
        quint64 group;
        qint64 status;
        qint64 sortKey;
        quint32 row;
    };
    const auto byKeys = [](const Placing& x, const Placing& y) {
        return std::tie(x.group, x.status, x.sortKey) < std::tie(y.group, y.status, y.sortKey);
    };
    std::vector<Placing, FilledLater<Placing>> placing;
    // Where the first values (the athletes) lie close together, each placed row goes straight to
    // its first value's run, counted before, and only each run's few rows are sorted: the same
    // order as one sort of them all, with far fewer comparisons.
    qint64 low = std::numeric_limits<qint64>::max();
    qint64 high = std::numeric_limits<qint64>::min();
    qint64 placedRows = 0;
    if (packs)
        for (const RankedRow& r : rows)
            if (r.takes) {
                low = std::min(low, r.first);
                high = std::max(high, r.first);
                ++placedRows;
            }
    if (placedRows > 1 && quint64(high - low) < 4 * quint64(placedRows) + 4096) {
        std::vector<quint32> end(size_t(high - low) + 2, 0);
        for (const RankedRow& r : rows)
            if (r.takes)
                ++end[size_t(r.first - low) + 1];
        for (size_t k = 1; k < end.size(); ++k)
            end[k] += end[k - 1];
        placing.resize(size_t(placedRows));
        // The runs from FIRST up to LAST: their rows put in, each run then sorted. Runs apart
        // touch apart parts of PLACING and END.
        const auto placeRuns = [&](size_t first, size_t last) {
            const size_t start = end[first];
            for (quint32 i = 0; i < quint32(rows.size()); ++i) {
                const RankedRow& r = rows[i];
                const size_t run = size_t(r.first - low);
                if (r.takes && run >= first && run < last)
                    placing[end[run]++] = {quint64(r.first) << 32 | r.others, r.status, r.sortKey, i};
            }
            for (size_t k = first, from = start; k < last; from = end[k++])
                if (end[k] - from > 1)
                    std::sort(placing.begin() + qsizetype(from), placing.begin() + qsizetype(end[k]), byKeys);
        };
        // Rows read in parts at once are placed on two threads too, the second taking the runs
        // of the later half of the placed rows.
        const size_t runs = end.size() - 1;
        std::thread second;
        size_t half = runs;
        if (read.inParts) {
            half = size_t(std::upper_bound(end.begin(), end.end() - 1, quint32(placedRows / 2)) - end.begin());
            half = std::min(runs, std::max<size_t>(1, half) - 1);
            try {
                second = std::thread(placeRuns, half, runs);
            } catch (const std::system_error&) {
                half = runs;
            }
        }
        placeRuns(0, half);
        if (second.joinable())
            second.join();
    } else {
        placing.reserve(size_t(read.placedRows));
        std::map<std::tuple<bool, qint64, quint32>, quint64> groupNumbers;
        for (quint32 i = 0; i < quint32(rows.size()); ++i) {
            const RankedRow& r = rows[i];
            if (!r.takes)
                continue;
            const quint64 group =
                packs ? quint64(r.first) << 32 | r.others
                      : groupNumbers.try_emplace({r.otherFirst, r.first, r.others}, groupNumbers.size()).first->second;
            placing.push_back({group, r.status, r.sortKey, i});
        }
        std::sort(placing.begin(), placing.end(), byKeys);
    }
    const bool writesNow = direct && !placedOnly;
    // The placed rows in the order of their groups, for a write at once.
    std::vector<quint32> placed(writesNow ? placing.size() : 0);
    std::vector<qint64> places(rows.size(), walk.noPlace);
    qint64 position = 0;
    qint64 place = 0;
    for (size_t k = 0; k < placing.size(); ++k) {
        const Placing& r = placing[k];
        const Placing* before = k > 0 ? &placing[k - 1] : nullptr;
        const bool newGroup = !before || before->group != r.group;
        if (newGroup)
            position = 0;
        ++position;
        if (newGroup || before->status != r.status || before->sortKey != r.sortKey)
            place = position;
        places[r.row] = place;
        if (writesNow)
            placed[k] = r.row;
    }
    placing = {};
    if (writesNow) {
        // A few groups' rows are written in the order of their groups, placed rows by place: so
        // the indexes that hold the rank, which lead with the group, are met in their own order,
        // and the rows need no scratch table and no second pass.
        std::vector<qint64> values;
        bool fits = true;
        const auto keep = [&](quint32 i) {
            const qint64 v = places[i];
            if (rows[i].hasCurrent && rows[i].current == v)
                return;
            fits = fits && FitsEveryRankField(v);
            values.push_back(rows[i].rowid);
            values.push_back(v);
        };
        for (const quint32 i : placed)
            keep(i);
        for (quint32 i = 0; i < quint32(rows.size()); ++i)
            if (!rows[i].takes)
                keep(i);
        if (fits) {
            db::ExecuteNativeForRows(
                gDb, QStringLiteral("UPDATE RESULT SET %1 = ?2 WHERE rowid = ?1").arg(db::QuoteIdentifier(walk.target)), values,
                2);
            written += qint64(values.size() / 2);
            return;
        }
    }
    // Whether the row I changes; with PLACEDONLY whether it is kept at all.
    const auto changes = [&](size_t i) { return !rows[i].hasCurrent || rows[i].current != places[i]; };
    const auto isKept = [&](size_t i) { return placedOnly ? places[i] != walk.noPlace : changes(i); };
    if (placedOnly || Gathers(walk)) {
        // A batch's places: written from memory with its reset, or by one scan of the table
        // where they are many, with no scratch table between.
        std::vector<HeldPlace>& held = TheGathering().held;
        const size_t before = held.size();
        size_t keeps = 0;
        for (size_t i = 0; i < rows.size(); ++i)
            keeps += isKept(i) ? 1 : 0;
        if (before + keeps > held.capacity())
            held.reserve(std::max(before + keeps, 2 * held.capacity()));
        for (size_t i = 0; i < rows.size(); ++i)
            if (isKept(i))
                held.push_back({rows[i].rowid, places[i], qint32(seg), changes(i)});
        written += qint64(keeps);
        added += qint64(keeps); // the batch's rows, as they go into the scratch table on a failure
        return;
    }
    // (rowid, place, changed)
    std::vector<std::tuple<qint64, qint64, bool>> kept;
    for (size_t i = 0; i < rows.size(); ++i)
        if (isKept(i))
            kept.emplace_back(rows[i].rowid, places[i], changes(i));
    rows = {};
    std::sort(kept.begin(), kept.end());
    std::vector<qint64> values;
    values.reserve(kept.size() * 3);
    for (const auto& [rowid, v, changes] : kept) {
        values.push_back(rowid);
        values.push_back(v);
        values.push_back(changes ? 1 : 0);
    }
    db::ExecuteNativeForRows(
        gDb, QStringLiteral("INSERT OR REPLACE INTO %1 (pos, v, seg, ch) VALUES (?1, ?2, %2, ?3)").arg(kChanged).arg(seg), values,
        3);
    written += qint64(kept.size());
    added += qint64(kept.size());
}

} // namespace

void SetRankWalksInMemory(bool inMemory)
{
    gInMemory = inMemory;
}

RankWalkResult RunRankWalk(const RankWalk& walk, const PassProgress& progress, const LookupFailureAnswer& onFailure,
                           const std::function<void()>& onWriteLeft)
{
    RankWalkResult out;
    const QString where = walk.where.isEmpty() ? QStringLiteral("TRUE") : QLatin1Char('(') + walk.where + QLatin1Char(')');

    // The extent of the rows (how many, the first and last slice value): for the panel's
    // percentage, and when the table holds more rows than one statement takes. Without either the
    // statement's own scan is the only one. A walk ranked in memory counts its rows as it reads
    // them instead, and moves the panel once they are read: the coach does not wait for a count
    // first.
    const qint64 perStatement = 4 * std::max<qint64>(1, walk.sliceRows);
    qint64 total = -1;
    qint64 low = 0;
    qint64 high = -1;
    qint64 tableRows = 0; // when read
    const bool panel = bool(progress.flood) && !walk.fewRows;
    bool needExtent = false;
    if (!walk.fewRows
        && !RunHandledStep(
            [&] {
                db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM RESULT"), db::dbOpenSnapshot);
                tableRows = rs.Value(0).nzLong();
                needExtent = tableRows > perStatement;
                rs.Close();
            },
            onFailure)) {
        out.left = true;
        return out;
    }
    const auto readExtent = [&] {
        db::Recordset rs = gDb.OpenRecordset(
            QStringLiteral("SELECT MIN(%1), MAX(%1), COUNT(%1) FROM %2 WHERE %3").arg(walk.sliceColumn, walk.from, where),
            db::dbOpenSnapshot, 0, walk.params);
        total = rs.Value(2).nzLong();
        low = rs.Value(0).nzLong();
        high = rs.Value(1).nzLong();
        rs.Close();
    };
    // Counted as read: the panel's whole is known once the rows are.
    const bool countAsRead = panel && !needExtent && RanksInMemory(walk);
    if (needExtent || (panel && !countAsRead)) {
        if (!RunHandledStep(readExtent, onFailure)) {
            out.left = true;
            return out;
        }
        if (total == 0)
            return out;
    }

    // SQLite ranks the rows itself, a few slices in one statement; a larger selection slice by
    // slice, so that what it sorts at once does not grow with the database.
    const int past = OrderPastGroup(walk);
    const bool groupLeads = past >= 0;
    const int extraOrder = groupLeads ? past : int(walk.order.size());
    const bool sliced = total > perStatement;
    // A few rows are written where they are ranked; more go through the scratch table, to be
    // written in table order. They go into it in that order too: in the order of their groups
    // they would reach its pages at random, far more of them than its cache holds.
    const bool gathered = Gathers(walk);
    // Ranked in memory, a few rows' places are written where they are ranked too (in a batch as
    // well: its walks change different rows); the scratch table stands by for a place that needs
    // the row checks.
    const bool scratch = gathered || !walk.fewRows || RanksInMemory(walk);
    QString statement;
    QString selection;
    QString leanSelection; // the rows read with fewer joins, when the walk is ranked in memory
    // Over a batch's reset every placed row is gathered: the reset knows the others so.
    const bool placedOnly = gathered && !TheGathering().resetWhere.isEmpty();
    const qint64 seg = gathered ? qint64(TheGathering().segments.size()) : 0;
    if (!RunHandledStep(
            [&] {
                const QString sliceWhere =
                    sliced ? QStringLiteral("%1 AND %2 BETWEEN ? AND ?").arg(where, walk.sliceColumn) : where;
                selection = SelectionSql(walk, sliceWhere, extraOrder);
                if (walk.lean && RanksInMemory(walk)) {
                    RankWalk lean = walk;
                    lean.from = walk.lean->from;
                    lean.group = LeanValues(*walk.lean);
                    lean.order = lean.group;
                    const QString leanWhere = walk.lean->where.isEmpty() ? QStringLiteral("TRUE")
                                                                         : QLatin1Char('(') + walk.lean->where + QLatin1Char(')');
                    leanSelection = SelectionSql(
                        lean, sliced ? QStringLiteral("%1 AND %2 BETWEEN ? AND ?").arg(leanWhere, walk.sliceColumn) : leanWhere,
                        0, true);
                }
                const QString changed = ChangedOf(walk.noPlaceOnly ? NoPlaceStatement(walk, selection)
                                                                   : RankStatement(walk, selection, groupLeads, extraOrder),
                                                  walk, placedOnly);
                statement =
                    scratch
                        ? QStringLiteral(
                              "INSERT OR REPLACE INTO %1 (pos, v, seg, ch) SELECT ks_rowid, ks_v, %2, ks_ch FROM (%3) ORDER BY "
                              "ks_rowid")
                              .arg(kChanged)
                              .arg(seg)
                              .arg(changed)
                        : QStringLiteral("UPDATE RESULT SET %1 = ks_r.ks_v FROM (%2) AS ks_r WHERE RESULT.rowid = "
                                         "ks_r.ks_rowid")
                              .arg(db::QuoteIdentifier(walk.target), changed);
            },
            onFailure)) {
        out.left = true;
        return out;
    }

    const qint64 slices = sliced ? std::max<qint64>(1, (total + perStatement - 1) / perStatement) : 1;
    // The rows a slice reads at most, as far as known: the walk's own, else the table's.
    const qint64 rowsHint = total >= 0 ? (total + slices - 1) / slices : tableRows;
    const bool inMemory = scratch && RanksInMemory(walk);
    // Outside any transaction, the rows of a walk ranked in memory are read before its transaction
    // (and a batch's caller's) begins, in parts at once: another connection sees only what is
    // committed, so inside a transaction of this connection they are read as one statement. They
    // are then what the walk would read inside it, unless another connection committed before
    // the transaction held the file: the walk reads them again inside it then. The panel is
    // moved once they are read, or is not shown.
    std::optional<RankedRows> early;
    qint64 commitsBefore = -1;
    if (inMemory && !walk.fewRows && slices == 1 && (countAsRead || !panel) && gDb.TransactionDepth() == 0
        && db::ReadParts() > 1) {
        early.emplace();
        bool read = false;
        // The same read is made again inside the transaction, where its failure is answered.
        IgnoreFailure([&] {
            commitsBefore = CommitsOfOthers();
            read = ReadRankedRows(walk, leanSelection.isEmpty() ? selection : leanSelection,
                                  leanSelection.isEmpty() ? walk.params : walk.lean->params, true, nullptr, rowsHint, *early);
        });
        if (!read)
            early.reset();
    }
    BeginCallersTransaction();

    // The walk's own transaction (a savepoint inside a caller's): what was written before a failure
    // whose answer was to leave is kept; a commit that fails is tried again or taken back.
    std::optional<db::Transaction> transaction;
    if (!RunHandledStep([&] { transaction.emplace(gDb); }, onFailure)) {
        out.left = true;
        return out;
    }
    if (early && IgnoreFailureOr(qint64(-2), [] { return CommitsOfOthers(); }) != commitsBefore)
        early.reset(); // read again as one statement: the file it read is not the transaction's

    if (scratch && (!gathered || !TheGathering().cleared)) {
        if (!RunHandledStep([&] { ClearChanged(); }, onFailure)) {
            out.left = true;
            return out;
        }
        if (gathered)
            TheGathering().cleared = true;
    }

    // The panel moves as the rows are ranked.
    if (!countAsRead)
        progress.show(0);
    qint64 seen = 0;
    int shownPercent = 0;
    const std::function<void()> onSeen = [&] {
        ++seen;
        const int percent = total > 0 ? int(std::min<qint64>(100, seen * 100 / total)) : 0;
        if (percent != shownPercent) {
            shownPercent = percent;
            progress.show(percent);
        }
    };
    gDb.SetRowObserver(onSeen);
    struct ObserverGone {
        ~ObserverGone()
        {
            if (gDb.IsOpen())
                gDb.SetRowObserver({});
        }
    } observerGone;
    const qint64 width = std::max<qint64>(1, (high - low + 1 + slices - 1) / slices);
    qint64 added = 0; // rows put into the scratch table, or held in memory for it
    for (qint64 slice = 0; slice < slices && !out.left; ++slice) {
        const qint64 from = low + slice * width;
        const qint64 to = std::min(high, from + width - 1);
        db::Params params = walk.params;
        db::Params leanParams = walk.lean ? walk.lean->params : db::Params();
        if (sliced) {
            params.add(db::Variant(from)).add(db::Variant(to));
            leanParams.add(db::Variant(from)).add(db::Variant(to));
        }
        if (!RunHandledStep(
                [&] {
                    const qint64 seenBefore = seen;
                    RankedRows read;
                    // Read as one statement, the rows move the panel as they come, unless it moves once they are read.
                    const bool readAlready = early.has_value();
                    const bool perRow = !readAlready && !countAsRead;
                    if (readAlready) {
                        read = std::move(*early);
                        early.reset();
                    }
                    if (inMemory
                        && (readAlready
                            || ReadRankedRows(walk, leanSelection.isEmpty() ? selection : leanSelection,
                                              leanSelection.isEmpty() ? params : leanParams, false, perRow ? &onSeen : nullptr,
                                              rowsHint, read))
                        && read.ranked) {
                        PlaceRankedRows(walk, read, placedOnly, walk.fewRows, seg, out.written, added);
                        if (countAsRead && read.seen > 0) {
                            // The panel from nought, as it would have moved with the rows.
                            total = read.seen;
                            progress.show(0);
                            for (qint64 r = 0; r < read.seen; ++r)
                                onSeen();
                        } else if (!perRow) {
                            seen += read.seen;
                        }
                        return;
                    }
                    seen = seenBefore;
                    if (countAsRead && total < 0) {
                        // Ranked by the statement after all: its whole first, as any other walk.
                        readExtent();
                        if (total > 0)
                            progress.show(0);
                    }
                    // A walk that put no row into the scratch table leaves the batch's write from
                    // memory as it is (rows put there before a failure count).
                    const bool wasInScratch = TheGathering().inScratch;
                    if (gathered)
                        TheGathering().inScratch = true;
                    // The scratch table has no checks to pass; a direct write has its rows checked.
                    if (scratch)
                        gDb.ExecuteNativeUnchecked(statement, params);
                    else
                        gDb.ExecuteNative(statement, params);
                    if (gathered && gDb.RecordsAffected() == 0)
                        TheGathering().inScratch = wasInScratch;
                    out.written += gDb.RecordsAffected();
                    if (scratch)
                        added += gDb.RecordsAffected();
                },
                onFailure)) {
            out.left = true;
            break;
        }
    }
    out.rows = seen;
    // What was placed before a failure whose answer was to leave is written too.
    if (gathered) {
        TheGathering().rows += added;
        TheGathering().segments.push_back({onFailure, onWriteLeft});
    } else if (added > 0 && !RunHandledStep([&] { WriteChanged(walk.target, added); }, onFailure))
        out.left = true;

    if (!RunHandledStep([&] { transaction->commit(); }, onFailure))
        out.left = true;
    return out;
}

RankWriteBatch::RankWriteBatch(const QString& target) : RankWriteBatch(target, 0, QString())
{}

RankWriteBatch::RankWriteBatch(const QString& target, qint32 noPlace, const QString& resetWhere, const db::Params& resetParams)
{
    Gathering& g = TheGathering();
    if (g.depth > 0 && (g.target != target || !resetWhere.isEmpty()))
        return; // another target's batch, or a reset of its own: this one gathers nothing
    counted_ = true;
    outer_ = g.depth == 0;
    if (outer_) {
        g.target = target;
        g.cleared = false;
        g.rows = 0;
        g.resetWhere = resetWhere;
        g.resetParams = resetParams;
        g.noPlace = noPlace;
    }
    ++g.depth;
}

RankWriteBatch::~RankWriteBatch()
{
    Gathering& g = TheGathering();
    if (!outer_) {
        if (counted_)
            --g.depth;
        return;
    }
    g.depth = 0;
    if (g.cleared && g.rows > 0 && gDb.IsOpen())
        IgnoreFailure([] { gDb.ExecuteNativeUnchecked(QStringLiteral("DELETE FROM ") + kChanged); });
    g = Gathering();
}

bool RankWriteBatch::beginAfterFirstRead(std::function<void()> begin)
{
    if (!outer_)
        return false;
    TheGathering().begin = std::move(begin);
    return true;
}

bool RankWriteBatch::write(const LookupFailureAnswer& onFailure, const std::function<void()>& onLeft)
{
    Gathering& g = TheGathering();
    if (outer_)
        BeginCallersTransaction();
    if (!outer_ || (g.rows == 0 && g.resetWhere.isEmpty()))
        return true;
    if (!g.cleared && !RunHandledStep([] { ClearChanged(); }, onFailure)) {
        if (onLeft)
            onLeft();
        return false;
    }
    const auto left = [&] {
        if (onLeft)
            onLeft();
        return false;
    };
    std::optional<db::Transaction> transaction;
    if (!RunHandledStep([&] { transaction.emplace(gDb); }, onFailure))
        return left();
    bool whole = true;
    const bool reset = !g.resetWhere.isEmpty();
    try {
        // All at once; where that fails, each walk's rows on their own, its failure answered as
        // its walk's, so that one walk's failure keeps no other walk's ranks back.
        db::Transaction attempt(gDb);
        if (reset && !g.inScratch) {
            WriteHeldWithReset(g);
        } else if (reset || !HeldAreMany(g) || !WriteHeldChanged(g)) {
            FlushHeld(g);
            if (reset)
                WriteWithReset(g.target, g.resetWhere, g.resetParams, g.noPlace);
            else
                WriteChanged(g.target, g.rows);
        }
        attempt.commit();
        g.held.clear();
    } catch (const std::exception&) {
        // The walks' rows written one walk at a time go through the scratch table.
        if (!g.held.empty() && !RunHandledStep([&] { FlushHeld(g); }, onFailure))
            return left();
        g.held.clear();
        // The reset first, as a run without a batch makes it.
        if (reset && !RunHandledStep([&] { ResetInPlace(g.target, g.resetWhere, g.resetParams, g.noPlace); }, onFailure))
            return left();
        for (size_t seg = 0; seg < g.segments.size(); ++seg) {
            const Segment& s = g.segments[seg];
            if (!RunHandledStep([&] { WriteGathered(g.target, int(seg)); }, s.onFailure)) {
                whole = false;
                if (s.onLeft)
                    s.onLeft();
            }
        }
        IgnoreFailure([] { gDb.ExecuteNativeUnchecked(QStringLiteral("DELETE FROM ") + kChanged); });
    }
    g.rows = 0;
    if (!RunHandledStep([&] { transaction->commit(); }, onFailure))
        return left();
    return whole;
}

} // namespace ks
