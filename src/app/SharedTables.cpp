#include "app/SharedTables.h"

namespace ks {

std::array<int, kFormSlots> gFormOpen{};

} // namespace ks
