#include "setup/SetupSeams.h"

namespace ks {

void SeamCodesReport() {}

} // namespace ks
