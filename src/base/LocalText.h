#pragma once
// Localised texts: lookup by string id in the current interface language, the supported
// languages and their names, and the saved language settings.
#include <QString>
#include <array>

namespace ks {

extern int gLanguageId; // the current interface language (1033 until the saved one is applied)
extern bool gEnglishUI; // the chosen language's name contains "English": forms keep their design captions

// The text of ID in the current language (English where that language lacks it). The second
// argument is the English text at the call site; it is never used.
QString GetLocalText(int id, const QString& englishText = QString());

// Attaches the string tables once per run; later calls return at once.
void InitLocalText();

// The platform's own dialogs (a message box's answers, an input box's OK and Cancel, the file
// dialog's labels and columns), the report preview's tools and the pages' "Page 1 of 3", in the
// current language, from the string tables. Once per run, after InitLocalText.
void InstallPlatformTexts();

// Makes LANGUAGEID current when it is supported, else 1033. The name is not used.
void SetCurrentLanguage(int languageId, const QString& languageName = QString());

// 1033, 1034, 1031, 3084, in that order.
std::array<int, 4> SupportedLanguages();

// "English (United States)" and the like; "Invalid Language Index" for any other id.
QString LanguageName(int languageId);
// The language's name in that language, from the system's locale data (empty when unknown).
QString NativeLanguageName(int languageId);

// The language switch: makes LANGUAGEID current and tells every open form, which relabels itself;
// a form opened afterwards takes the captions of that language.
void SwitchLanguage(int languageId, const QString& languageName);

// The saved settings of section "MultiLang".
struct LanguageSettings {
    int langId = 1033;
    QString langName;
    bool showDialog = true;
};
LanguageSettings ReadLanguageSettings();
void SaveLanguageSettings(int langId, bool showDialog);

// The settings' application name: the program's file name without extension.
inline constexpr const char* kSettingsAppName = "KSRN4-2";

} // namespace ks
