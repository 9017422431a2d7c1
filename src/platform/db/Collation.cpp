/*
 * Orders text for SQLite and for C++ callers by the same rule: trailing spaces are ignored,
 * letters are compared without case or accent, then a shorter text comes before a longer one, and
 * only then do accents decide. UTF-8 and UTF-16 input is turned into code points that meet in
 * compareCodePoints, where weightOf splits a character into base letter and accent. Plain ASCII is
 * settled byte by byte without that step. The weight table is built once on first use, and the
 * code point buffers are kept per thread to save allocations.
 */
#include "platform/db/Collation.h"

#include <sqlite3.h>

#include <array>
#include <mutex>
#include <vector>

namespace ks::db {

namespace {

struct Weight {
    char32_t primary;   // the folded base letter
    char32_t secondary; // 0 for a plain letter, else the folded accented letter
};

// Folding comes first, so É and é get the same weight: primary e, secondary é. A plain e gets
// secondary 0 and therefore sorts before them when nothing else differs.
Weight computeWeight(char32_t cp) {
    char32_t folded = QChar::toCaseFolded(cp);
    char32_t base = folded;
    // Follow canonical decompositions down to the base letter (é -> e, ǘ -> u).
    for (int guard = 0; guard < 4; ++guard) {
        if (QChar::decompositionTag(base) != QChar::Canonical) break;
        QString dec = QChar::decomposition(base);
        if (dec.isEmpty()) break;
        char32_t first =
            dec.at(0).isHighSurrogate() && dec.size() > 1 ? QChar::surrogateToUcs4(dec.at(0), dec.at(1)) : dec.at(0).unicode();
        base = QChar::toCaseFolded(first);
    }
    return {base, base == folded ? 0 : folded};
}

// Weights below this bound are looked up; those of higher code points are computed at each
// comparison, with the same result.
constexpr char32_t kTableSize = 0x3000;

const std::vector<Weight>& weightTable() {
    static const std::vector<Weight> table = [] {
        std::vector<Weight> t(kTableSize);
        for (char32_t c = 0; c < kTableSize; ++c) t[c] = computeWeight(c);
        return t;
    }();
    return table;
}

inline Weight weightOf(char32_t cp) {
    if (cp < 128) {
        // Must agree with computeWeight for ASCII, since these letters are compared with ones
        // weighed there.
        char32_t l = (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
        return {l, 0};
    }
    if (cp < kTableSize) return weightTable()[cp];
    return computeWeight(cp);
}

// Decodes UTF-8 to code points (invalid bytes become U+FFFD).
void decodeUtf8(const unsigned char* s, int n, std::vector<char32_t>& out) {
    out.clear();
    int i = 0;
    while (i < n) {
        unsigned char c = s[i];
        char32_t cp;
        int len;
        // clang-format off
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
        else { out.push_back(0xFFFD); ++i; continue; }
        // A sequence cut off by the end of the text becomes a single U+FFFD, and decoding stops.
        if (i + len > n) { out.push_back(0xFFFD); break; }
        // clang-format on
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Only the lead byte is skipped, so the byte that broke the sequence is read afresh: C3 41
        // gives U+FFFD and then A.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
}

int compareCodePoints(const std::vector<char32_t>& a, const std::vector<char32_t>& b) {
    size_t na = a.size(), nb = b.size();
    while (na > 0 && a[na - 1] == U' ') --na;
    while (nb > 0 && b[nb - 1] == U' ') --nb;
    size_t n = std::min(na, nb);
    int secondary = 0;
    for (size_t i = 0; i < n; ++i) {
        Weight x = weightOf(a[i]), y = weightOf(b[i]);
        if (x.primary != y.primary) return x.primary < y.primary ? -1 : 1;
        // Only the first accent difference is remembered, and the loop goes on because a later
        // base letter outweighs it.
        if (secondary == 0 && x.secondary != y.secondary) secondary = x.secondary < y.secondary ? -1 : 1;
    }
    // Length comes before accents: "coté" sorts after "cote" but before "cotes".
    if (na != nb) return na < nb ? -1 : 1;
    return secondary;
}

// A surrogate without its partner is passed on as its own unit value, not replaced.
void toCodePoints(QStringView s, std::vector<char32_t>& out) {
    out.clear();
    for (qsizetype i = 0; i < s.size(); ++i) {
        QChar c = s[i];
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            out.push_back(QChar::surrogateToUcs4(c, s[i + 1]));
            ++i;
        } else {
            out.push_back(c.unicode());
        }
    }
}

int collate(void*, int na, const void* pa, int nb, const void* pb) {
    return CompareJetTextUtf8(static_cast<const char*>(pa), na, static_cast<const char*>(pb), nb);
}

} // namespace

int CompareJetTextUtf8(const char* a, int na, const char* b, int nb) {
    const auto* ua = reinterpret_cast<const unsigned char*>(a);
    const auto* ub = reinterpret_cast<const unsigned char*>(b);
    while (na > 0 && ua[na - 1] == ' ') --na;
    while (nb > 0 && ub[nb - 1] == ' ') --nb;
    // Fast path while both are plain ASCII.
    int n = std::min(na, nb);
    for (int i = 0; i < n; ++i) {
        unsigned char x = ua[i], y = ub[i];
        // At the first non-ASCII byte both texts are compared again from the start as code points.
        // The equal ASCII part before it cannot change the outcome.
        if ((x | y) & 0x80) {
            thread_local std::vector<char32_t> ca, cb;
            decodeUtf8(ua, na, ca);
            decodeUtf8(ub, nb, cb);
            return compareCodePoints(ca, cb);
        }
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) return x < y ? -1 : 1;
    }
    if (na == nb) return 0;
    // The longer one may still hold non-ASCII characters only after the common prefix, which
    // cannot change the primary outcome: the shorter text sorts first.
    return na < nb ? -1 : 1;
}

int CompareJetText(QStringView a, QStringView b) {
    thread_local std::vector<char32_t> ca, cb;
    toCodePoints(a, ca);
    toCodePoints(b, cb);
    return compareCodePoints(ca, cb);
}

// Accents are kept: "É " and "é" fold alike, while "e" stays different.
QString FoldJetText(QStringView s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
    return s.left(n).toString().toCaseFolded();
}

void RegisterJetText(sqlite3* db) {
    // Indexes that use JETTEXT are stored in the order given by collate. If the comparison rules
    // change, existing ones must be rebuilt, or lookups in them can miss rows.
    sqlite3_create_collation_v2(db, "JETTEXT", SQLITE_UTF8, nullptr, collate, nullptr);
}

} // namespace ks::db
