#include "data/UpgradeSeams.h"

namespace ks {

bool SeamShowConverter(bool, bool)
{
    return true;
}

} // namespace ks
