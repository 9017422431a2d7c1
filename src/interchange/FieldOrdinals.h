#pragma once
// The ordinals of a recordset's fields by their names, looked up once for a whole walk: a lookup
// by name on every row costs more than the row's own work in the long transfer files.
#include "platform/db/EngineError.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"

#include <array>
#include <cstddef>

namespace ks {

// The ordinal of each of NAMES in RS (letter case ignored); a missing one is the engine's
// "item not found".
template <std::size_t N>
std::array<int, N> FieldOrdinals(const db::Recordset& rs, const std::array<const char*, N>& names)
{
    std::array<int, N> at{};
    for (std::size_t f = 0; f < N; ++f) {
        at[f] = -1;
        for (int i = 0; i < rs.FieldCount() && at[f] < 0; ++i)
            if (rs.Fields(i).Name().compare(QLatin1String(names[f]), Qt::CaseInsensitive) == 0)
                at[f] = i;
        if (at[f] < 0)
            throw db::EngineError(db::errItemNotFound, QStringLiteral("Item not found in this collection."));
    }
    return at;
}

} // namespace ks
