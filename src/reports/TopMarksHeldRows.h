#pragma once
// The rows of a selection read in place, held as SQLite gave them and put in order after, one in
// hand at a time: a sort of many rows made here, over their few keys, in place of SQLite's sort of
// every column of every row, and the rows read in parts at once where the selection allows.
#include "platform/db/Database.h"
#include "platform/db/Variant.h"

#include <QByteArray>

#include <cstdint>
#include <span>
#include <vector>

namespace ks {

class TopMarksHeldRows {
public:
    // A column of a row as SQLite held it: a text's or a binary value's bytes by where they lie in
    // its part's store.
    struct Cell {
        qint64 value = 0; // the whole number, the real's bits, or where the bytes begin
        qint32 size = 0;  // the bytes'
        db::NativeRow::Kind kind = db::NativeRow::Null;
    };
    // The rows one part read, in the order it read them.
    class Part {
    public:
        explicit Part(int columns = 0) : columns_(columns) {}
        void take(const db::NativeRow& v);

    private:
        friend class TopMarksHeldRows;
        // Rows a block holds: the cells of many rows grow by blocks, none copied as they grow.
        static constexpr std::size_t kBlockRows = 1024;
        const Cell& at(std::size_t row, int column) const
        {
            return blocks_[row / kBlockRows][row % kBlockRows * std::size_t(columns_) + std::size_t(column)];
        }
        int columns_;
        std::size_t rows_ = 0;
        std::vector<std::vector<Cell>> blocks_; // row after row
        QByteArray bytes_;
    };

    // The rows of SQL (SQLite's, its rowid range last) over TABLE of D, COLUMNS a row, read in parts
    // at once (db::Database::ForEachRowInPlaceInParts); none when another connection committed
    // meanwhile, and the rows must be read as one statement.
    static std::vector<Part> ReadInParts(db::Database& d, const QString& sql, const db::Params& params, const QString& table,
                                         int columns);
    // The rows of PARTS, part after part; TYPES: the fields' of the columns (db::DataType), which
    // their values are made by.
    TopMarksHeldRows(std::vector<Part> parts, std::vector<int> types);
    // The rows by the columns ORDER_BY, ascending, in SQLite's order of values (texts by the
    // engine's text order); rows equal in them stay in the order read. The rows of one whole number
    // in SAME_KEYS are to hold equal values in those columns (an athlete's names, read from the
    // athlete's one row): one of them then stands for all in the comparisons, and the rows follow
    // their ranks. Where any does not, every row is compared with others. With KEYED, only the
    // first KEYED columns of ORDER_BY are the key's (as the athlete's names are the athlete's,
    // but not the events of its rows): the rows of each rank are then put in the order of the
    // rest among themselves.
    void sort(const std::vector<int>& orderBy, int sameKeys, int keyed = -1);
    qint64 count() const { return qint64(order_.size()); }

    // Past the last row.
    bool done() const { return at_ >= order_.size(); }
    void next() { ++at_; }
    int columnCount() const { return int(types_.size()); }
    int fieldType(int column) const { return types_[std::size_t(column)]; }
    // COLUMN of the row in hand, as a NativeRow gives it (its text valid while the rows are held).
    db::NativeRow::Cell cell(int column) const;
    // COLUMN of the row in hand as a stream of the same selection gives it, by its field's type.
    db::Variant value(int column) const;

private:
    struct Place {
        std::uint32_t part;
        std::uint32_t row;
    };
    const Cell& cellOf(const Place& p, int column) const { return parts_[p.part].at(p.row, column); }
    int compare(const Place& a, const Place& b, std::span<const int> columns) const;

    std::vector<Part> parts_;
    std::vector<int> types_;
    std::vector<Place> order_;
    std::size_t at_ = 0;
};

} // namespace ks
