#pragma once
// The result rows one import run wrote into the meets it created. A meet the run made held no
// result before it, so a row of that meet that is not among these is not stored yet and needs no
// look-up. The rows are kept as a few bits each: the answer may be "perhaps" for a row never
// written (that row is then looked up as any other), never "absent" for one that was written.
#include "core/ResultWriters.h"

#include <QtGlobal>
#include <cstddef>
#include <unordered_set>
#include <vector>

namespace ks {

class FreshMeetRows {
public:
    // LINES, the lines of the file, sizes the bits (two bytes a line, whatever the database holds).
    explicit FreshMeetRows(qsizetype lines);

    void addMeet(qint32 meet);
    // True when KEY's row is surely not stored: its meet is one this run created, and no row of
    // that key was written since.
    bool surelyAbsent(const ResultRowKey& key) const;
    // KEY's row was written; only the rows of this run's meets are kept.
    void add(const ResultRowKey& key);

    // A row's bits, found once for both questions of a writer that asks, then writes.
    struct Bits {
        bool kept = false; // the row's meet is one this run created
        std::size_t word = 0;
        quint64 mask = 0;
    };
    Bits bitsOf(const ResultRowKey& key) const;
    bool surelyAbsent(const Bits& bits) const { return bits.kept && (bits_[bits.word] & bits.mask) != bits.mask; }
    void add(const Bits& bits)
    {
        if (bits.kept)
            bits_[bits.word] |= bits.mask;
    }

private:
    std::unordered_set<qint32> meets_;
    std::vector<quint64> bits_;
};

} // namespace ks
