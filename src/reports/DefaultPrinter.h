#pragma once
// Making a named printer the desktop's default: no report changes the default printer (the
// program chooses the printer and paper of each print job itself), so there is never one to
// restore, and this does nothing.
#include <QString>

namespace ks {

inline void SetDefaultPrinter(const QString&)
{}

} // namespace ks
