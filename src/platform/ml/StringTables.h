#pragma once
// The localised-text runtime: string tables by id and language, and the language-change notice.
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <vector>

namespace ks::ml {

constexpr int LangEnglish = 1033;
constexpr int LangGerman = 1031;
constexpr int LangSpanish = 1034;
constexpr int LangFrenchCanadian = 3084;

struct Language {
    int id;
    QString name; // the language's name as its speakers write it
};

// English, German, Spanish, French-Canadian.
const std::vector<Language>& SupportedLanguages();
bool IsSupportedLanguage(int id);

// Decodes one table text: "\n", "\r", "\t" and "\\" escapes.
QString UnescapeTableText(const QString& raw);

class StringTables : public QObject {
    Q_OBJECT
public:
    static StringTables& instance();

    // Loads every "<id>.tsv" of FOLDER (default: the shipped strings folder), replacing what was loaded.
    // Lines are "id<TAB>text"; blank lines and lines starting with '#' are skipped.
    void load(const QString& folder = QString());
    bool isLoaded() const { return loaded_; }

    // The text of ID in LANGUAGE, else in English; empty (and logged once) when no table has it.
    QString text(int id, int language);
    QString text(int id) { return text(id, current_); }
    bool has(int id, int language);

    int currentLanguage() const { return current_; }
    // Switches the language and notifies every subscriber; unsupported ids are refused.
    bool setCurrentLanguage(int language);

    // Ids asked for that no table holds (each logged once).
    QSet<int> missingIds() const { return missing_; }

signals:
    void languageChanged(int language);

private:
    StringTables() = default;
    void ensureLoaded();

    QHash<int, QHash<int, QString>> tables_; // language -> id -> text
    QSet<int> missing_;
    int current_ = LangEnglish;
    bool loaded_ = false;
};

} // namespace ks::ml
