#pragma once
// Field names looked up lately, by their text's buffer: a loop that reads or sets the same fields
// by name on every row finds each without hashing or comparing it. The copy kept holds the buffer
// alive, so an equal address with an equal length is the same text. A slot per address (2^BITS of
// them), so a loop over more names than slots still finds most of them.
#include <QString>

#include <array>
#include <cstddef>

namespace ks::db {

template <class T, int Bits>
class NameHits {
public:
    // What NAME was kept with, or null.
    const T* find(const QString& name) const {
        const Hit& h = hits_[slotOf(name)];
        return h.kept && h.name.constData() == name.constData() && h.name.size() == name.size() ? &h.value : nullptr;
    }
    void keep(const QString& name, const T& value) { hits_[slotOf(name)] = Hit{name, value, true}; }
    void clear() { hits_ = {}; }

private:
    struct Hit {
        QString name;
        T value{};
        bool kept = false;
    };
    static std::size_t slotOf(const QString& name) {
        return std::size_t((reinterpret_cast<quintptr>(name.constData()) >> 1) * 0x9E3779B97F4A7C15ull >> (64 - Bits));
    }
    std::array<Hit, std::size_t(1) << Bits> hits_;
};

} // namespace ks::db
