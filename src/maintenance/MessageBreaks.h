#pragma once
// The line break the maintenance forms' message boxes are written with.
#include <QString>

namespace ks {

inline const QString kMsgCR = QStringLiteral("\r");

} // namespace ks
