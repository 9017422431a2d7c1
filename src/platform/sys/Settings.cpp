/*
 * Keeps settings in two ways: the program's own Settings.ini through QSettings, and "profile
 * strings" in any INI file by reading and editing its lines. The settings functions lock
 * gSettingsMutex and then call settings(), which opens the file, checks it for damage and sets a
 * damaged one aside. The profile functions share none of that state and read the file again on
 * each call. Both ways match section and key names without regard to case.
 */
#include "platform/sys/Settings.h"

#include "platform/sys/ProgramFolder.h"

#include <QFile>
#include <QMutex>
#include <QSaveFile>
#include <QSettings>
#include <QStringDecoder>
#include <memory>

namespace ks::sys {

namespace {

// Guards the four variables below. The helpers in this namespace take no lock themselves:
// settings() and groupPath() expect the caller to hold it, and since QMutex is not recursive,
// locking again inside them would deadlock.
QMutex gSettingsMutex;
std::unique_ptr<QSettings> gSettings;
QString gSettingsPath;
QString gProblem;
bool gProblemReported = false;

// A settings file is damaged when it is not text: NUL bytes or invalid UTF-8.
bool looksDamaged(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened, a missing one included, counts as undamaged, so a first run
    // reports no problem.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    // NUL is valid UTF-8, so the decoder below would let it pass.
    if (bytes.contains('\0'))
        return true;
    // The decoder works lazily: only the conversion to QString runs it, and hasError() means
    // nothing before that.
    QStringDecoder dec(QStringDecoder::Utf8);
    (void)QString(dec(bytes));
    return dec.hasError();
}

QSettings& settings()
{
    const QString path = ProgramFolder() + QStringLiteral("/Settings.ini");
    // The path is compared on each call, so after ResetProgramFolderCache and a new KESTRUN_HOME
    // the next call opens the other folder's file and forgets the old problem.
    if (!gSettings || gSettingsPath != path) {
        // Destroying the old object first writes its pending changes to its own file.
        gSettings.reset();
        gSettingsPath = path;
        gProblem.clear();
        gProblemReported = false;
        bool damaged = looksDamaged(path);
        if (!damaged && QFile::exists(path)) {
            // The probe lives only in this block, so it is gone before the file is renamed.
            QSettings probe(path, QSettings::IniFormat);
            damaged = probe.status() == QSettings::FormatError;
        }
        if (damaged) {
            const QString aside = path + QStringLiteral(".damaged");
            // QFile::rename does not overwrite, so an earlier ".damaged" file must go first; only
            // the latest one is kept.
            QFile::remove(aside);
            QFile::rename(path, aside);
            gProblem = QStringLiteral("The settings file %1 was damaged; it was set aside as %2 and the defaults are used.")
                           .arg(path, aside);
            qWarning("%s", qPrintable(gProblem));
        }
        gSettings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    return *gSettings;
}

// The registry is case-blind: find the stored spelling of a group or key.
QString findChild(const QStringList& names, const QString& wanted)
{
    for (const QString& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return n;
    // With no match the caller's spelling is used, which is how a new group or key gets its name.
    return wanted;
}

QString groupPath(QSettings& s, const QString& appName, const QString& section)
{
    // Child groups are listed relative to the open group, so this must run with none open. Callers
    // meet that by passing the result to their own beginGroup.
    s.beginGroup(QString());
    const QString app = findChild(s.childGroups(), appName);
    s.endGroup();
    s.beginGroup(app);
    const QString sec = findChild(s.childGroups(), section);
    s.endGroup();
    return app + QLatin1Char('/') + sec;
}

} // namespace

QString SettingsFilePath()
{
    QMutexLocker lock(&gSettingsMutex);
    settings();
    return gSettingsPath;
}

QString TakeSettingsProblem()
{
    QMutexLocker lock(&gSettingsMutex);
    // Called for its effect: it opens and checks the file, so gProblem is filled even when this is
    // the first settings call.
    settings();
    if (gProblemReported)
        return QString();
    // Set only when there was a text to hand out, so a problem is returned once and later calls
    // give an empty string.
    gProblemReported = !gProblem.isEmpty();
    return gProblem;
}

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue)
{
    QMutexLocker lock(&gSettingsMutex);
    QSettings& s = settings();
    s.beginGroup(groupPath(s, appName, section));
    const QString k = findChild(s.childKeys(), key);
    const QVariant v = s.value(k);
    s.endGroup();
    // An invalid value means the key is absent; a key stored with an empty value returns that
    // empty text, not the default.
    return v.isValid() ? v.toString() : defaultValue;
}

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value)
{
    QMutexLocker lock(&gSettingsMutex);
    QSettings& s = settings();
    s.beginGroup(groupPath(s, appName, section));
    // Writing under the stored spelling updates "Width" when asked for "width" instead of adding a
    // second key.
    s.setValue(findChild(s.childKeys(), key), value);
    s.endGroup();
    s.sync();
}

void DeleteSetting(const QString& appName, const QString& section, const QString& key)
{
    QMutexLocker lock(&gSettingsMutex);
    QSettings& s = settings();
    s.beginGroup(groupPath(s, appName, section));
    // In QSettings an empty name removes everything in the open group, so an empty KEY deletes the
    // whole section.
    if (key.isEmpty())
        s.remove(QString());
    else
        s.remove(findChild(s.childKeys(), key));
    s.endGroup();
    s.sync();
}

QStringList GetAllSettingKeys(const QString& appName, const QString& section)
{
    QMutexLocker lock(&gSettingsMutex);
    QSettings& s = settings();
    s.beginGroup(groupPath(s, appName, section));
    const QStringList keys = s.childKeys();
    s.endGroup();
    return keys;
}

// ---- profile strings ----

namespace {

QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // "a\nb\n" splits into "a", "b" and an empty piece. Dropping that piece keeps the file from
    // growing by a line at each write, since WriteProfileString adds the final newline itself.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool isSectionLine(const QString& line, QString* name)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// Returns the key of a "key=value" line (empty for comments and other lines).
QString lineKey(const QString& line, QString* value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return QString();
    // The first '=' divides the line, so "a=b=c" gives key "a" and value "b=c"; a line with no '='
    // or one that starts with it has no key.
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return QString();
    if (value)
        *value = t.mid(eq + 1).trimmed();
    return t.left(eq).trimmed();
}

} // namespace

QString GetProfileString(const QString& iniFile, const QString& section, const QString& key, const QString& defaultValue)
{
    const QStringList lines = readLines(ResolvePathCase(iniFile));
    bool inSection = false;
    for (const QString& line : lines) {
        QString name;
        if (isSectionLine(line, &name)) {
            // Set anew at each header, so a section that appears twice is searched in both places
            // and the first matching key wins.
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        QString value;
        const QString k = lineKey(line, &value);
        if (!k.isEmpty() && k.compare(key, Qt::CaseInsensitive) == 0) {
            // Windows strips one pair of enclosing quotes.
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return defaultValue;
}

bool WriteProfileString(const QString& iniFile, const QString& section, const QString& key, const QString& value)
{
    const QString path = ResolvePathCase(iniFile);
    QStringList lines = readLines(path);
    int sectionAt = -1;
    // One past the section's last line: the next header, or the end of the file when no header
    // follows.
    int sectionEnd = lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (isSectionLine(lines[i], &name)) {
            if (sectionAt >= 0) {
                sectionEnd = i;
                break;
            }
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                sectionAt = i;
        }
    }
    const QString newLine = key + QLatin1Char('=') + value;
    if (sectionAt < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + section + QLatin1Char(']') << newLine;
    } else {
        bool replaced = false;
        for (int i = sectionAt + 1; i < sectionEnd; ++i) {
            if (lineKey(lines[i], nullptr).compare(key, Qt::CaseInsensitive) == 0) {
                lines[i] = newLine;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            // Steps back over blank lines so the new key joins the section's others. For "[A]",
            // "x=1", "", "[B]" the end is 3 and the key goes in at 2, leaving the blank line
            // before "[B]".
            int at = sectionEnd;
            while (at > sectionAt + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, newLine);
        }
    }
    // QSaveFile writes to a temporary file and replaces the real one only in commit(), so a failed
    // write returns false and leaves the old contents in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    return f.commit();
}

} // namespace ks::sys
