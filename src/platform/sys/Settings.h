#pragma once
// Settings in place of the registry, and profile strings of INI files.
#include <QString>
#include <QStringList>

namespace ks::sys {

// The program's settings, by application name, section and key, in Settings.ini in the program folder.
QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue = QString());
void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
void DeleteSetting(const QString& appName, const QString& section, const QString& key = QString());
QStringList GetAllSettingKeys(const QString& appName, const QString& section);

// The settings file's path, and the one-time report of a damaged file replaced by defaults
// (empty when there was none). The problem is reported once per run.
QString SettingsFilePath();
QString TakeSettingsProblem();

// Profile strings of any INI file, as the old Windows calls read and write them: plain
// "[section]" and "key=value" lines, sections and keys without regard to case, other lines kept.
QString GetProfileString(const QString& iniFile, const QString& section, const QString& key,
                         const QString& defaultValue = QString());
bool WriteProfileString(const QString& iniFile, const QString& section, const QString& key, const QString& value);

} // namespace ks::sys
