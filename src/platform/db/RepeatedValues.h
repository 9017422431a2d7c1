#pragma once
// What SQLite held in each column of the row before, so that a reader that converts a row's values
// can keep the value it made of a column that repeats (an athlete's fields on each of the athlete's
// rows, a unit, a kind letter) instead of making it again: a value stored alike converts alike.
#include "platform/db/Database.h"

#include <cstring>
#include <string>
#include <vector>

namespace ks::db {

class RepeatedValues {
public:
    void resize(int count) { held_.assign(static_cast<size_t>(count), Held{}); }
    // Whether COLUMN of ROW holds what slot SLOT held in the row before; remembers it for the next
    // row. Whole numbers, texts and Nulls are compared; a real or a binary value never counts as
    // repeated.
    bool repeats(const NativeRow& row, int column, size_t slot) {
        Held& k = held_[slot];
        const NativeRow::Cell cell = row.cell(column);
        const NativeRow::Kind kind = cell.kind;
        if (kind == NativeRow::Whole) {
            const qint64 v = cell.whole;
            if (k.kind == kind && k.whole == v) return true;
            k.whole = v;
        } else if (kind == NativeRow::Text) {
            const QByteArrayView t = cell.text;
            const size_t n = static_cast<size_t>(t.size());
            if (k.kind == kind && k.bytes.size() == n && (n == 0 || std::memcmp(k.bytes.data(), t.data(), n) == 0)) return true;
            k.bytes.assign(t.data(), n);
        } else if (kind == NativeRow::Null) {
            if (k.kind == kind) return true;
        }
        k.kind = kind == NativeRow::Real || kind == NativeRow::Bytes ? 0 : kind;
        return false;
    }

private:
    struct Held {
        int kind = 0; // 0: nothing to compare with
        qint64 whole = 0;
        std::string bytes;
    };
    std::vector<Held> held_;
};

} // namespace ks::db
