#include "data/CurrentSelection.h"

#include "base/ErrorHandler.h"
#include "base/LocalText.h"

namespace ks {

QString gDbPath;
QString gDbName;

qint32 gCurrentAthlete = 0;
qint32 gCurrentTeam = 0;
qint32 gCurrentMeet = 0;

namespace {

QString SelectionLogLines()
{
    const QString crLf = QStringLiteral("\r\n");
    return GetLocalText(2945, "Current Database: ") + gDbName + crLf + GetLocalText(2946, "Current Athlete: ")
           + QString::number(gCurrentAthlete) + crLf + GetLocalText(2947, "Current Team: ") + QString::number(gCurrentTeam) + crLf
           + GetLocalText(2948, "Current Meet: ") + QString::number(gCurrentMeet) + crLf;
}

// Whatever uses the selection links this file, so every error log entry names it.
const bool kLogsSelection = (SetErrorLogContext(SelectionLogLines), true);

} // namespace

} // namespace ks
