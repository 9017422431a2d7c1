#include "base/ShellLink.h"

namespace ks {

QString gProgramTitle = QStringLiteral("Kestrun 4.2 for Track and Field");
QDateTime gRevisionDate;
ShellLink gShell;
QString gMainCaption;

void SetMainCaption(const QString& caption)
{
    gMainCaption = caption;
    if (gShell.setCaption)
        gShell.setCaption(caption);
    // Every open and close names the database in the caption; the badge follows.
    if (gShell.updateBadge)
        gShell.updateBadge();
}

void SetModeMenuCaption(const QString& caption)
{
    if (gShell.setModeMenuCaption)
        gShell.setModeMenuCaption(caption);
}

} // namespace ks
