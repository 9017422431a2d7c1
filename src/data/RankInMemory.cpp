#include "data/RankInMemory.h"

#include "data/DatabaseGlobals.h"
#include "platform/db/Collation.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <string>

namespace ks {

namespace {

// The selection's leading columns (RankWalk.cpp's SelectionSql): the row's place, its key, the
// current value, mark, status and sort key; the group values follow.
enum Column { kRowid = 0, kCur = 2, kScore = 3, kNt = 4, kSid = 5, kFirstGroup = 6 };

// One group value as SQLite holds it. Texts are kept in one buffer for all rows.
struct Cell {
    db::NativeRow::Kind kind = db::NativeRow::Null;
    qint64 whole = 0;
    double real = 0;
    size_t at = 0; // of a text in the buffer
    int size = 0;
};

struct Row {
    qint64 rowid = 0;
    qint64 cur = 0;
    bool curNull = false;
    qint64 nt = 0;
    qint64 sid = 0;
    bool takes = false;
};

int Sign(auto a, auto b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// SQLite's order of two values under the engine's text order: nothing first, then numbers by
// value, then texts.
int CompareCells(const Cell& a, const Cell& b, const std::string& texts)
{
    const auto rankOf = [](db::NativeRow::Kind k) {
        switch (k) {
        case db::NativeRow::Null: return 0;
        case db::NativeRow::Whole:
        case db::NativeRow::Real: return 1;
        default: return 2;
        }
    };
    if (const int c = Sign(rankOf(a.kind), rankOf(b.kind)))
        return c;
    switch (rankOf(a.kind)) {
    case 0: return 0;
    case 1:
        if (a.kind == db::NativeRow::Whole && b.kind == db::NativeRow::Whole)
            return Sign(a.whole, b.whole);
        return Sign(a.kind == db::NativeRow::Whole ? static_cast<long double>(a.whole) : static_cast<long double>(a.real),
                    b.kind == db::NativeRow::Whole ? static_cast<long double>(b.whole) : static_cast<long double>(b.real));
    default: return db::CompareJetTextUtf8(texts.data() + a.at, a.size, texts.data() + b.at, b.size);
    }
}

// More rows than this are left to the statement, which sorts them in its own bounded memory.
constexpr size_t kMostRows = 250000;

} // namespace

bool RanksInMemory(const RankWalk& walk)
{
    return walk.ties == RankTies::Shared && walk.statusTakesNoPlace && !walk.noPlaceOnly && walk.group == walk.order;
}

std::optional<RankedInMemory> RankRowsInMemory(const RankWalk& walk, const QString& selection, const db::Params& params,
                                               bool placedOnly)
{
    const int groups = int(walk.group.size());
    std::vector<Row> rows;
    std::vector<Cell> cells;
    std::string texts;
    bool followed = true;
    gDb.ForEachRowInPlace(selection, params, [&](const db::NativeRow& r) {
        const auto whole = [&](int column) {
            if (r.kind(column) != db::NativeRow::Whole)
                followed = false;
            return r.integer(column);
        };
        Row row;
        row.rowid = r.integer(kRowid);
        row.curNull = r.kind(kCur) == db::NativeRow::Null;
        if (!row.curNull)
            row.cur = whole(kCur);
        const qint64 score = whole(kScore);
        row.nt = whole(kNt);
        row.sid = whole(kSid);
        row.takes = score != 0 && !(row.nt > 0);
        for (int g = 0; g < groups; ++g) {
            Cell c;
            c.kind = r.kind(kFirstGroup + g);
            switch (c.kind) {
            case db::NativeRow::Null: break;
            case db::NativeRow::Whole: c.whole = r.integer(kFirstGroup + g); break;
            case db::NativeRow::Real: c.real = r.real(kFirstGroup + g); break;
            case db::NativeRow::Text: {
                const QByteArray t = r.bytes(kFirstGroup + g);
                c.at = texts.size();
                c.size = int(t.size());
                texts.append(t.constData(), size_t(t.size()));
                break;
            }
            default: followed = false; break;
            }
            cells.push_back(c);
        }
        rows.push_back(row);
        if (rows.size() > kMostRows)
            followed = false;
        return followed;
    });
    if (!followed)
        return std::nullopt;

    // The rows by their group (its values, then whether they take a place), then mark status and
    // sort key: each group a run, its places in order.
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto groupOrder = [&](size_t a, size_t b) {
        for (int g = 0; g < groups; ++g)
            if (const int c = CompareCells(cells[a * size_t(groups) + size_t(g)], cells[b * size_t(groups) + size_t(g)], texts))
                return c;
        return Sign(rows[a].takes, rows[b].takes);
    };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (const int c = groupOrder(a, b))
            return c < 0;
        if (const int c = Sign(rows[a].nt, rows[b].nt))
            return c < 0;
        return rows[a].sid < rows[b].sid;
    });

    RankedInMemory out;
    out.rows = qint64(rows.size());
    qint64 position = 0;
    qint64 place = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        const Row& row = rows[order[k]];
        const bool sameGroup = k > 0 && groupOrder(order[k - 1], order[k]) == 0;
        position = sameGroup ? position + 1 : 1;
        if (!sameGroup || rows[order[k - 1]].nt != row.nt || rows[order[k - 1]].sid != row.sid)
            place = position; // equal marks share the first one's place
        const qint64 v = row.takes ? place : walk.noPlace;
        if (placedOnly ? v != walk.noPlace : (row.curNull || row.cur != v))
            out.changes.emplace_back(row.rowid, v);
    }
    std::sort(out.changes.begin(), out.changes.end());
    return out;
}

} // namespace ks
