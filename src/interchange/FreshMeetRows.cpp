#include "interchange/FreshMeetRows.h"

#include <algorithm>

namespace ks {

namespace {

constexpr int kProbes = 3;

quint64 Mixed(quint64 x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// The letter as the unique index compares it: each character case-folded as the engine's text
// order folds it, surrounding blanks dropped, so that keys the index holds equal always hash alike
// (folding more only makes "perhaps" more frequent). Every row asks twice: nothing is allocated.
quint64 Letters(QStringView text)
{
    quint64 v = 0;
    for (const QChar c : text.trimmed()) {
        const char16_t u = c.unicode();
        v = v * 131 + (u < 128 ? (u >= 'A' && u <= 'Z' ? u + 32 : u) : c.toCaseFolded().unicode());
    }
    return v;
}

quint64 KeyHash(const ResultRowKey& key)
{
    quint64 h = Mixed((quint64(quint32(key.meet)) << 32) | quint32(key.athlete));
    h = Mixed(h ^ quint32(key.mtEvent));
    h = Mixed(h ^ Letters(key.iR));
    return Mixed(h ^ (Letters(key.fp) << 1));
}

// The KPROBES bits of hash H, all in one word of the bits: a row asks one word of memory,
// wherever the bits lie.
quint64 Probes(quint64 h)
{
    const quint64 m = Mixed(h);
    quint64 mask = 0;
    for (int i = 0; i < kProbes; ++i)
        mask |= quint64(1) << ((m >> (6 * i)) & 63);
    return mask;
}

} // namespace

FreshMeetRows::FreshMeetRows(qsizetype lines) : bits_(size_t(std::max<qsizetype>(lines, 64) / 4 + 1), 0)
{}

void FreshMeetRows::addMeet(qint32 meet)
{
    if (meet != 0)
        meets_.insert(meet);
}

FreshMeetRows::Bits FreshMeetRows::bitsOf(const ResultRowKey& key) const
{
    if (!meets_.contains(key.meet))
        return {}; // the rows of stored meets are looked up anyway
    const quint64 h = KeyHash(key);
    return {.kept = true, .word = size_t(h % bits_.size()), .mask = Probes(h)};
}

bool FreshMeetRows::surelyAbsent(const ResultRowKey& key) const
{
    return surelyAbsent(bitsOf(key));
}

void FreshMeetRows::add(const ResultRowKey& key)
{
    add(bitsOf(key));
}

} // namespace ks
