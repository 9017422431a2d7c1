/*
 * Holds the rows of a query in memory and sorts them without moving their cells. ReadInParts has
 * take() pack each row into a Part: fixed-size cells in blocks, with texts and binary values in
 * one byte buffer per part. The constructor lists every row as a Place (part and row), sort()
 * rearranges only that list, and cell() and value() read the row at the current position. A text
 * cell holds an offset into its own part's buffer, so cell and buffer must come from the same
 * part.
 */
#include "reports/TopMarksHeldRows.h"

#include "platform/db/Collation.h"
#include "platform/db/Workspace.h"

#include <QHash>

#include <algorithm>
#include <cstring>

namespace ks {

namespace {

using HeldCell = TopMarksHeldRows::Cell;

// The bits of a Real are stored in the integer field, and memcpy turns them back without breaking
// the aliasing rules. The result has meaning only for a cell of kind Real.
double HeldReal(const HeldCell& h)
{
    double d = 0;
    std::memcpy(&d, &h.value, sizeof d);
    return d;
}

// <0, 0, >0 as A sorts before, equal to or after B in SQLite's order of values, texts by the
// engine's text order: Null, numbers, texts, binary values.
int CompareHeldCells(const HeldCell& a, const char* aBytes, const HeldCell& b, const char* bBytes)
{
    // Whole and Real share a rank, so 2 and 2.5 are compared by value and not by kind.
    const auto rank = [](db::NativeRow::Kind k) {
        switch (k) {
        case db::NativeRow::Null: return 0;
        case db::NativeRow::Whole:
        case db::NativeRow::Real: return 1;
        case db::NativeRow::Text: return 2;
        case db::NativeRow::Bytes: return 3;
        }
        return 0;
    };
    const int ra = rank(a.kind);
    const int rb = rank(b.kind);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 1: {
        // Two whole numbers are compared as integers, since a double cannot tell 9007199254740993
        // from 9007199254740992.
        if (a.kind == db::NativeRow::Whole && b.kind == db::NativeRow::Whole)
            return a.value < b.value ? -1 : a.value > b.value ? 1 : 0;
        const double x = a.kind == db::NativeRow::Real ? HeldReal(a) : double(a.value);
        const double y = b.kind == db::NativeRow::Real ? HeldReal(b) : double(b.value);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case 2:
        // The same bytes are the same text in any order; most texts compared are an athlete's name with itself.
        if (a.size == b.size && std::memcmp(aBytes + a.value, bBytes + b.value, std::size_t(a.size)) == 0)
            return 0;
        return db::CompareJetTextUtf8(aBytes + a.value, a.size, bBytes + b.value, b.size);
    case 3: {
        // The common length decides first; if it is equal, the shorter value comes first, so 01 02
        // sorts before 01 02 00.
        const int c = std::memcmp(aBytes + a.value, bBytes + b.value, std::size_t(std::min(a.size, b.size)));
        return c != 0 ? c : a.size < b.size ? -1 : a.size > b.size ? 1 : 0;
    }
    default: return 0;
    }
}

} // namespace

void TopMarksHeldRows::Part::take(const db::NativeRow& v)
{
    // A new block begins every kBlockRows rows and reserves its full size at once, so the resize
    // below does not reallocate and cells already written stay where they are.
    if (rows_ % kBlockRows == 0) {
        blocks_.emplace_back();
        blocks_.back().reserve(kBlockRows * std::size_t(columns_));
    }
    std::vector<Cell>& block = blocks_.back();
    const std::size_t first = block.size();
    block.resize(first + std::size_t(columns_));
    ++rows_;
    for (int c = 0; c < columns_; ++c) {
        const db::NativeRow::Cell cell = v.cell(c);
        Cell& h = block[first + std::size_t(c)];
        h.kind = cell.kind;
        switch (cell.kind) {
        case db::NativeRow::Whole: h.value = cell.whole; break;
        case db::NativeRow::Real: {
            const double d = v.real(c);
            std::memcpy(&h.value, &d, sizeof d);
            break;
        }
        case db::NativeRow::Text:
            // The offset has to be taken before the append: with 10 bytes in the buffer, "Smith"
            // gets value 10 and size 5, and the buffer grows to 15.
            h.value = bytes_.size();
            h.size = qint32(cell.text.size());
            bytes_.append(cell.text);
            break;
        case db::NativeRow::Bytes: {
            const QByteArray b = v.bytes(c);
            h.value = bytes_.size();
            h.size = qint32(b.size());
            bytes_.append(b);
            break;
        }
        case db::NativeRow::Null: break;
        }
    }
}

TopMarksHeldRows::TopMarksHeldRows(std::vector<Part> parts, std::vector<int> types)
    : parts_(std::move(parts)), types_(std::move(types))
{
    // Part by part and row by row: this is the order read, which sort() keeps between equal rows.
    for (std::uint32_t p = 0; p < parts_.size(); ++p)
        for (std::uint32_t r = 0; r < parts_[p].rows_; ++r)
            order_.push_back({p, r});
}

// The first column that differs decides; with no columns given, all rows are equal.
int TopMarksHeldRows::compare(const Place& a, const Place& b, std::span<const int> columns) const
{
    for (const int c : columns) {
        const int d =
            CompareHeldCells(cellOf(a, c), parts_[a.part].bytes_.constData(), cellOf(b, c), parts_[b.part].bytes_.constData());
        if (d != 0)
            return d;
    }
    return 0;
}

// Sorts by the orderBy columns. If column sameKeys holds whole numbers and all rows of one number
// agree in the first KEYED columns, those columns are compared once per number instead of once per
// row; a negative KEYED takes in all columns. Otherwise a plain stable sort does the work. Both
// ways give the same order.
void TopMarksHeldRows::sort(const std::vector<int>& orderBy, int sameKeys, int keyed)
{
    const std::size_t ofKey = keyed < 0 ? orderBy.size() : std::min(orderBy.size(), std::size_t(keyed));
    const std::span<const int> keyColumns(orderBy.data(), ofKey);
    const std::span<const int> rest(orderBy.data() + ofKey, orderBy.size() - ofKey);
    // The first row of each key, and each row's.
    std::vector<Place> firsts;
    std::vector<std::uint32_t> firstOf(order_.size());
    QHash<qint64, std::uint32_t> seen;
    bool grouped = true;
    for (std::size_t i = 0; i < order_.size() && grouped; ++i) {
        const Cell& key = cellOf(order_[i], sameKeys);
        grouped = key.kind == db::NativeRow::Whole;
        // A Null, text or other key that is not a whole number gives up the shortcut for the
        // entire list.
        if (!grouped)
            break;
        auto at = seen.constFind(key.value);
        if (at == seen.constEnd()) {
            at = seen.insert(key.value, std::uint32_t(firsts.size()));
            firsts.push_back(order_[i]);
        } else {
            // Each row is checked against the first row of its key. One that differs would be
            // misplaced by a shared rank, so it too leads to the plain sort.
            grouped = compare(order_[i], firsts[*at], keyColumns) == 0;
        }
        firstOf[i] = *at;
    }
    if (!grouped) {
        std::stable_sort(order_.begin(), order_.end(),
                         [&](const Place& a, const Place& b) { return compare(a, b, orderBy) < 0; });
        return;
    }
    std::vector<std::uint32_t> byKeys(firsts.size());
    for (std::uint32_t k = 0; k < byKeys.size(); ++k)
        byKeys[k] = k;
    // This sort need not be stable, because keys that compare equal receive the same rank below.
    std::sort(byKeys.begin(), byKeys.end(),
              [&](std::uint32_t a, std::uint32_t b) { return compare(firsts[a], firsts[b], keyColumns) < 0; });
    // Equal keys share a rank; the rows are laid out rank by rank, each rank's in the order read.
    std::vector<std::uint32_t> rank(firsts.size());
    std::uint32_t ranks = 0;
    for (std::size_t k = 0; k < byKeys.size(); ++k) {
        if (k > 0 && compare(firsts[byKeys[k - 1]], firsts[byKeys[k]], keyColumns) != 0)
            ++ranks;
        rank[byKeys[k]] = ranks;
    }
    // A counting sort, with start[r] as the next free place of rank r. Rows of ranks 1, 0, 1 give
    // counts 0, 1, 2 and sums 0, 1, 3; the rows go to places 1, 0, 2, and start ends as 1, 3, 3.
    std::vector<std::size_t> start(std::size_t(ranks) + 2, 0);
    for (const std::uint32_t f : firstOf)
        ++start[rank[f] + 1];
    for (std::size_t r = 1; r < start.size(); ++r)
        start[r] += start[r - 1];
    std::vector<Place> sorted(order_.size());
    for (std::size_t i = 0; i < order_.size(); ++i)
        sorted[start[rank[firstOf[i]]]++] = order_[i];
    order_ = std::move(sorted);
    if (rest.empty())
        return;
    // Each rank's rows now end where the next rank's begin, in the order read.
    for (std::size_t r = 0, from = 0; r <= ranks; ++r) {
        // In that example rank 0 covers places 0 up to 1 and rank 1 places 1 up to 3. Sorting each
        // range by itself leaves the order of the ranks intact.
        const std::size_t to = start[r];
        std::stable_sort(order_.begin() + std::ptrdiff_t(from), order_.begin() + std::ptrdiff_t(to),
                         [&](const Place& a, const Place& b) { return compare(a, b, rest) < 0; });
        from = to;
    }
}

std::vector<TopMarksHeldRows::Part> TopMarksHeldRows::ReadInParts(db::Database& d, const QString& sql, const db::Params& params,
                                                                  const QString& table, int columns)
{
    std::vector<Part> parts(static_cast<std::size_t>(db::ReadParts()), Part(columns));
    const int read = d.ForEachRowInPlaceInParts(sql, params, table, [&](int part, const db::NativeRow& v) {
        // Each part number writes to its own Part, so parts share neither blocks nor byte buffer.
        parts[std::size_t(part)].take(v);
        return true;
    });
    // No rows gives an empty list instead of empty parts. The move matters, as the conditional
    // would otherwise copy all the rows held.
    return read == 0 ? std::vector<Part>() : std::move(parts);
}

// A text is handed out as a view into the part's buffer and is valid only while that buffer lives
// unchanged. Real and binary cells get only their kind here; value() delivers their contents.
db::NativeRow::Cell TopMarksHeldRows::cell(int column) const
{
    const Place& p = order_[at_];
    const Cell& h = cellOf(p, column);
    db::NativeRow::Cell c;
    c.kind = h.kind;
    if (h.kind == db::NativeRow::Whole)
        c.whole = h.value;
    else if (h.kind == db::NativeRow::Text)
        c.text = QByteArrayView(parts_[p.part].bytes_.constData() + h.value, h.size);
    return c;
}

db::Variant TopMarksHeldRows::value(int column) const
{
    const Place& p = order_[at_];
    const Cell& h = cellOf(p, column);
    // Only for texts and binary values is h.value an offset. For a whole number it is the number
    // itself and for a Real its bits, so no view may be made from it.
    const bool stored = h.kind == db::NativeRow::Text || h.kind == db::NativeRow::Bytes;
    return db::StoredVariant(h.kind, h.value, h.kind == db::NativeRow::Real ? HeldReal(h) : 0,
                             stored ? QByteArrayView(parts_[p.part].bytes_.constData() + h.value, h.size) : QByteArrayView(),
                             types_[std::size_t(column)]);
}

} // namespace ks
