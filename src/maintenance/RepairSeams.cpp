#include "maintenance/RepairSeams.h"

namespace ks {

void SeamRerankAll(bool, QWidget*) {}

} // namespace ks
