#pragma once
// Values bound to a statement's parameters: positional `?` in order, and names the statement
// leaves unresolved (bound by name, without regard to case).
#include "platform/db/Variant.h"

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

namespace ks::db {

struct Params {
    Params() = default;
    Params(std::initializer_list<Variant> values) : positional(values) {}
    // clang-format off
    Params& add(const Variant& v) { positional.push_back(v); return *this; }
    Params& set(const QString& name, const Variant& v) { named.emplace_back(name, v); return *this; }
    // clang-format on
    bool empty() const { return positional.empty() && named.empty(); }

    std::vector<Variant> positional;
    std::vector<std::pair<QString, Variant>> named;
};

} // namespace ks::db
