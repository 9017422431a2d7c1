#pragma once

#include <QString>

#include "setup/SetupControls.h"

// Small helpers the meet windows share.
namespace ks::meets {

// A key as the statements splice it.
inline QString Key(qint64 k) { return QString::number(k); }

// The number a text box's text starts with.
inline double Val(const QString& text) { return setup::LeadingNumber(text); }

} // namespace ks::meets
