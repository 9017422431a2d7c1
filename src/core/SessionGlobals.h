#pragma once
// What every window reads of an opened team database, loaded once after it opens: the lookups,
// the date order, the options row, the standards set in use and the favourite filter.
namespace ks {

void LoadSessionGlobals();

} // namespace ks
