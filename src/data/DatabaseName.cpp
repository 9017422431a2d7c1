/*
 * Checks a proposed database name for blankness, length and forbidden characters, with one message
 * for the last two.
 */
#include "data/DatabaseName.h"

#include "base/LocalText.h"
#include "platform/ui/Host.h"

namespace ks {

bool ValidDatabaseName(const QString& name, int maxLength)
{
    if (name.trimmed().isEmpty())
        return false;
    static const QString forbidden = QStringLiteral("\"'/\\:|");
    // The length is taken from the name as given, untrimmed, so spaces around it count towards the
    // limit.
    bool bad = name.size() > maxLength;
    for (QChar c : forbidden)
        bad = bad || name.contains(c);
    if (!bad)
        return true;
    ui::MsgBox(GetLocalText(3393, "The database name can not be longer than ") + QString::number(maxLength)
                   + GetLocalText(3394, " characters") + QStringLiteral("\r")
                   + GetLocalText(3395, "and can not include quotes, apostrophes, slashes or colons."),
               ui::vbOKOnly, ui::ProgramTitle());
    return false;
}

} // namespace ks
