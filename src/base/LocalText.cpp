/*
 * Looks up interface texts by id in the shared string tables and keeps the language they are read
 * in. InitLocalText loads the tables, InstallPlatformTexts then routes Qt's own dialog texts
 * through the same lookup, and SwitchLanguage changes the language and notifies the tables. The
 * language id is a global that is read at each lookup, so a text fetched after a switch is already
 * in the new language. Reading and saving the settings does not touch that state; the caller
 * applies what was read.
 */
#include "base/LocalText.h"

#include "platform/ml/StringTables.h"
#include "platform/sys/Settings.h"
#include "platform/ui/FormBase.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <algorithm>

namespace ks {

int gLanguageId = 1033;
// Set by SwitchLanguage alone, from the language id. It stays false until the first switch,
// although the id above already has its default.
bool gEnglishUI = false;

namespace {

const QString kSection = QStringLiteral("MultiLang");
bool gTextsAttached = false;

} // namespace

QString GetLocalText(int id, const QString& /*englishText*/)
{
    // The id goes to the tables as it stands now; nothing is cached here, so texts already shown
    // keep their old language until they are fetched again.
    return ml::StringTables::instance().text(id, gLanguageId);
}

void InitLocalText()
{
    if (gTextsAttached)
        return;
    // Raised before the load, so a load that fails is not tried again by a later call.
    gTextsAttached = true;
    ml::StringTables& tables = ml::StringTables::instance();
    // Tables that are already loaded are kept as they are.
    if (!tables.isLoaded())
        tables.load();
}

namespace {

// Qt asks its translators for the texts of its own dialogs (a message box's answers, the file
// dialog's labels and columns) and of the report preview and pages; these are answered from the
// string tables at the moment a dialog is made, so a language switch needs nothing more.
class PlatformTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    // A QTranslator without a loaded translation file counts as empty, and Qt then announces no
    // language change when it is installed. The texts here come from the string tables, so it must
    // say it has some.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* /*disambiguation*/, int /*n*/) const override
    {
        // Context and source must match Qt's or the report classes' own texts to the letter,
        // including "&" and the dots; an entry that differs is simply not found. The %1 and %2
        // marks are filled by the caller, so the table's texts need them too.
        static const struct {
            const char* context;
            const char* source;
            int id;
        } kTexts[] = {
            {"QPlatformTheme", "OK", 223},
            {"QPlatformTheme", "Cancel", 222},
            {"QPlatformTheme", "&Yes", 10966},
            {"QPlatformTheme", "&No", 10967},
            {"QPlatformTheme", "Abort", 10968},
            {"QPlatformTheme", "Retry", 10969},
            {"QPlatformTheme", "Ignore", 10970},
            {"QFileDialog", "Look in:", 10971},
            {"QFileDialog", "File &name:", 10972},
            {"QFileDialog", "Files of type:", 10973},
            {"QFileDialog", "&Open", 10974},
            {"QFileDialog", "&Save", 10975},
            {"QFileDialog", "&Choose", 10976},
            {"QFileDialog", "Directory:", 10977},
            {"QFileDialog", "Back", 10978},
            {"QFileDialog", "Forward", 10979},
            {"QFileDialog", "Parent Directory", 10980},
            {"QFileDialog", "Create New Folder", 10981},
            {"QFileDialog", "List View", 10982},
            {"QFileDialog", "Detail View", 10983},
            {"QFileDialog", "&New Folder", 10984},
            {"QFileSystemModel", "Name", 10985},
            {"QFileSystemModel", "Size", 10986},
            {"QFileSystemModel", "Type", 10987},
            {"QFileSystemModel", "Date Modified", 10988},
            {"QFileSystemModel", "Computer", 10989},
            {"ks::report::ReportViewer", "First page", 10990},
            {"ks::report::ReportViewer", "Previous page", 10991},
            {"ks::report::ReportViewer", "Page (type a number to go there)", 10992},
            {"ks::report::ReportViewer", "Next page", 10993},
            {"ks::report::ReportViewer", "Last page", 10994},
            {"ks::report::ReportViewer", "Whole page", 10995},
            {"ks::report::ReportViewer", "Page width", 10996},
            {"ks::report::ReportViewer", "Print...", 10997},
            {"ks::report::ReportViewer", "Export PDF...", 10998},
            {"ks::report::ReportViewer", "Close", 452},
            {"ks::report::ReportViewer", "The report could not be printed.", 10999},
            {"ks::report::ReportViewer", "Export PDF", 11000},
            {"ks::report::ReportViewer", "PDF files (*.pdf)", 11001},
            {"ks::report::ReportViewer", "The report could not be exported to %1: %2", 11002},
            {"ks::report::ReportViewer", "%1 of %2", 11003},
            {"ks::report::PageModel", "Page %1 of %2", 11004},
        };
        // Both parts must match, since the same source text may be asked for in another context:
        // "Close" is answered for the report viewer only.
        for (const auto& t : kTexts)
            if (qstrcmp(source, t.source) == 0 && qstrcmp(context, t.context) == 0)
                return GetLocalText(t.id, QString::fromLatin1(t.source));
        // A null string tells Qt that this translator has no answer; it then asks the next one and
        // finally uses the source text.
        return {};
    }
};

} // namespace

void InstallPlatformTexts()
{
    static PlatformTexts* installed = nullptr;
    // Without an application object nothing is marked as installed, so a later call can still do
    // the work.
    if (installed || !QCoreApplication::instance())
        return;
    // The application is the parent and deletes the translator at its end; the static pointer only
    // guards against a second installation.
    installed = new PlatformTexts(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}

// SetCurrentLanguage accepts exactly these ids. A new one also needs its case in LanguageName and
// in NativeLanguageName, or it shows as invalid and has no native name.
std::array<int, 4> SupportedLanguages()
{
    return {1033, 1034, 1031, 3084};
}

void SetCurrentLanguage(int languageId, const QString& /*languageName*/)
{
    const auto langs = SupportedLanguages();
    gLanguageId = std::find(langs.begin(), langs.end(), languageId) != langs.end() ? languageId : 1033;
}

// These names are fixed English texts, not table texts, because SaveLanguageSettings also writes
// them to the settings; they must not vary with the current language.
QString LanguageName(int languageId)
{
    switch (languageId) {
    case 1031: return QStringLiteral("German (Germany)");
    case 1033: return QStringLiteral("English (United States)");
    case 1034: return QStringLiteral("Spanish (Traditional Sort)");
    case 3084: return QStringLiteral("French (Canada)");
    default: return QStringLiteral("Invalid Language Index");
    }
}

QString NativeLanguageName(int languageId)
{
    QLocale locale;
    switch (languageId) {
    case 1031: locale = QLocale(QLocale::German, QLocale::Germany); break;
    case 1033: locale = QLocale(QLocale::English, QLocale::UnitedStates); break;
    case 1034: locale = QLocale(QLocale::Spanish, QLocale::Spain); break;
    case 3084: locale = QLocale(QLocale::French, QLocale::Canada); break;
    // An id outside the four gives an empty name instead of the system locale's language.
    default: return QString();
    }
    const QString name = locale.nativeLanguageName();
    if (name.isEmpty())
        return name;
    // Locale data writes some names in lower case ("español"); list entries start with a capital.
    return name.left(1).toUpper() + name.mid(1);
}

void SwitchLanguage(int languageId, const QString& languageName)
{
    // Comes first, because the steps below use gLanguageId, which may be the fallback 1033 and not
    // the id passed in.
    SetCurrentLanguage(languageId, languageName);
    // A form opened from now on takes its captions from the tables unless the interface is English.
    gEnglishUI = gLanguageId == ml::LangEnglish;
    // Set before the tables give their notice, so the caption choice already fits the new language
    // when the forms react.
    ui::SetEnglishDesignCaptions(gEnglishUI);
    // The tables' notice reaches every form that subscribed to it; an unsupported id changes nothing.
    ml::StringTables::instance().setCurrentLanguage(gLanguageId);
}

// Starts from the defaults of LanguageSettings and replaces a value only when the saved text can
// be read; the name is the exception and is taken as it is, even when empty. The id is not checked
// against the supported languages here; SetCurrentLanguage does that when it is applied.
LanguageSettings ReadLanguageSettings()
{
    LanguageSettings s;
    bool ok = false;
    const int id = sys::GetSetting(kSettingsAppName, kSection, QStringLiteral("LangId")).trimmed().toInt(&ok);
    if (ok)
        s.langId = id;
    s.langName = sys::GetSetting(kSettingsAppName, kSection, QStringLiteral("LangName"));
    // A value that is not a whole number or a Boolean text counts as missing.
    const QString show = sys::GetSetting(kSettingsAppName, kSection, QStringLiteral("ShowDialog")).trimmed();
    // A number is tried first: "-1" and "1" give true, "0" false. Then "TRUE" or "false" in any
    // case is accepted; a text such as "maybe" leaves the default true.
    const int n = show.toInt(&ok);
    if (ok)
        s.showDialog = n != 0;
    else if (show.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        s.showDialog = true;
    else if (show.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        s.showDialog = false;
    return s;
}

void SaveLanguageSettings(int langId, bool showDialog)
{
    sys::SaveSetting(kSettingsAppName, kSection, QStringLiteral("LangId"), QString::number(langId));
    // The name is derived from the id, so the two saved values agree.
    sys::SaveSetting(kSettingsAppName, kSection, QStringLiteral("LangName"), LanguageName(langId));
    // ReadLanguageSettings takes any number but 0 as true, so "-1" reads back as true.
    sys::SaveSetting(kSettingsAppName, kSection, QStringLiteral("ShowDialog"),
                     showDialog ? QStringLiteral("-1") : QStringLiteral("0"));
}

} // namespace ks
