#include "maintenance/RepairSeams.h"

namespace ks {

void SeamRerankAll(bool, QWidget*) {}

void SeamRebuildReportDatabase() {}

} // namespace ks
