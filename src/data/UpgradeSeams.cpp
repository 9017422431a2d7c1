#include "data/UpgradeSeams.h"

namespace ks {

void UpgradeSeamAddRank() {}

void UpgradeSeamAddRankFieldEvents() {}

void UpgradeSeamAddRankRelay() {}

long UpgradeSeamAddRecordDefinition(const QString&, const QString&, const QString&, const QString&)
{
    return 0;
}

} // namespace ks
