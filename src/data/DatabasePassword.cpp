/*
 * Reads the team database password from the settings, falling back to a built-in default, and
 * wraps it as connect text.
 */
#include "data/DatabasePassword.h"

#include "base/LocalText.h"
#include "platform/db/Password.h"
#include "platform/sys/Settings.h"

namespace ks {

QString DatabasePassword()
{
    return sys::GetSetting(kSettingsAppName, QStringLiteral("Database"), QStringLiteral("DatabasePassword"),
                           QStringLiteral("7qW-pam"));
}

QString DatabaseConnect()
{
    return db::ConnectText(DatabasePassword());
}

} // namespace ks
