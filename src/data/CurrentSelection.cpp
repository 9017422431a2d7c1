#include "data/CurrentSelection.h"

namespace ks {

QString gDbPath;
QString gDbName;

qint32 gCurrentAthlete = 0;
qint32 gCurrentTeam = 0;
qint32 gCurrentMeet = 0;

} // namespace ks
