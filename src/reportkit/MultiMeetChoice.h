#pragma once
// The meets chosen for one results report over several meets: the meets' chooser writes them, the
// meet report form reads them.
#include <QtGlobal>
#include <vector>

namespace ks {

// Entries 1 to n, in the order of the chooser's list; entry 0 is 0.
extern std::vector<qint32> gMultiMeets;

} // namespace ks
