/*
 * Serves the program's texts by number and language from tab-separated UTF-8 files, one file per
 * language. The first lookup or language switch reads the whole folder into memory unless load()
 * has already run, and later lookups use those tables alone. A text absent in the wanted language
 * is taken from English, and failing that comes back as a null string with one warning per id.
 * Changing the current language emits a signal but leaves the tables as they are.
 */
#include "platform/ml/StringTables.h"

#include "platform/sys/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ks::ml {

const std::vector<Language>& SupportedLanguages()
{
    static const std::vector<Language> langs = {
        {LangEnglish, QStringLiteral("English")},
        {LangGerman, QStringLiteral("Deutsch")},
        {LangSpanish, QStringLiteral("Español")},
        {LangFrenchCanadian, QStringLiteral("Français (Canada)")},
    };
    return langs;
}

bool IsSupportedLanguage(int id)
{
    for (const Language& l : SupportedLanguages())
        if (l.id == id)
            return true;
    return false;
}

// A single pass from left to right, so an escaped backslash never starts a second escape: \\n
// gives a backslash and the letter n, not a line break. Unknown escapes and a lone backslash at
// the end stay as written.
QString UnescapeTableText(const QString& raw)
{
    if (!raw.contains(QLatin1Char('\\')))
        return raw;
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == QLatin1Char('\\') && i + 1 < raw.size()) {
            const QChar n = raw[i + 1];
            // clang-format off
            if (n == QLatin1Char('n')) { out += QLatin1Char('\n'); ++i; continue; }
            if (n == QLatin1Char('r')) { out += QLatin1Char('\r'); ++i; continue; }
            if (n == QLatin1Char('t')) { out += QLatin1Char('\t'); ++i; continue; }
            if (n == QLatin1Char('\\')) { out += QLatin1Char('\\'); ++i; continue; }
            // clang-format on
        }
        out += c;
    }
    return out;
}

StringTables& StringTables::instance()
{
    static StringTables* tables = new StringTables; // lives for the whole run, like the component it replaces
    return *tables;
}

void StringTables::load(const QString& folder)
{
    const QString dir = folder.isEmpty() ? sys::ResourceFolder() + QStringLiteral("/strings") : folder;
    tables_.clear();
    missing_.clear();
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.tsv")}, QDir::Files);
    for (const QString& name : files) {
        bool ok = false;
        // The file's base name is the language id, so 7.tsv fills table 7; a name that isn't a
        // number is skipped.
        const int lang = QFileInfo(name).completeBaseName().toInt(&ok);
        if (!ok)
            continue;
        QFile f(dir + QLatin1Char('/') + name);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QHash<int, QString>& table = tables_[lang];
        const QList<QByteArray> lines = f.readAll().split('\n');
        for (QByteArray line : lines) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            // A line needs at least one character before its first tab. Later tabs belong to the
            // text.
            const int tab = line.indexOf('\t');
            if (tab <= 0)
                continue;
            bool idOk = false;
            const int id = line.left(tab).trimmed().toInt(&idOk);
            if (!idOk)
                continue;
            // A repeated id replaces the earlier text. Nothing after the tab stores an empty text,
            // which still counts as present and stops the fallback to English.
            table.insert(id, UnescapeTableText(QString::fromUtf8(line.mid(tab + 1))));
        }
    }
    // Set even when no file was found, so lookups don't search the folder again; another load()
    // call does.
    loaded_ = true;
}

void StringTables::ensureLoaded()
{
    if (!loaded_)
        load();
}

bool StringTables::has(int id, int language)
{
    // Asked before any text was: without the load every id would read as missing.
    ensureLoaded();
    const auto t = tables_.constFind(language);
    return t != tables_.cend() && t->contains(id);
}

QString StringTables::text(int id, int language)
{
    ensureLoaded();
    const auto t = tables_.constFind(language);
    if (t != tables_.cend()) {
        const auto s = t->constFind(id);
        if (s != t->cend())
            return *s;
    }
    if (language != LangEnglish) {
        const auto e = tables_.constFind(LangEnglish);
        if (e != tables_.cend()) {
            const auto s = e->constFind(id);
            if (s != e->cend())
                return *s;
        }
    }
    // Remembered by id alone, so an id missing in several languages is reported once until the
    // next load().
    if (!missing_.contains(id)) {
        missing_.insert(id);
        qWarning("string table: no text for id %d", id);
    }
    return QString();
}

bool StringTables::setCurrentLanguage(int language)
{
    if (!IsSupportedLanguage(language))
        return false;
    ensureLoaded();
    const bool changed = current_ != language;
    // Stored before the signal, so a directly connected slot already sees the new language.
    // Choosing the current one again returns true without a signal.
    current_ = language;
    if (changed)
        emit languageChanged(language);
    return true;
}

} // namespace ks::ml
