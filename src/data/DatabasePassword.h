#pragma once
// The password every team database carries. It is a setting (so a site can change it), its
// default is the value existing databases were written with, and it is never logged or shown.
#include <QString>

namespace ks {

QString DatabasePassword();
// The engine's connect text for it: ";pwd=" followed by the password (quoted where it must be).
QString DatabaseConnect();

} // namespace ks
