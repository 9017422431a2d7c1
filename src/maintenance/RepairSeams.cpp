#include "maintenance/RepairSeams.h"

namespace ks {

void SeamRebuildReportDatabase() {}

} // namespace ks
