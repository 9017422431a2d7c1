// Every fixed text a shipped template prints (a heading, a caption, a word a heading formula can
// give) fits the box it is printed in, in each language: a box too narrow prints the text cut.
#include "platform/sys/ProgramFolder.h"
#include "platform/ml/StringTables.h"
#include "platform/report/Fonts.h"
#include "platform/report/Template.h"
#include "platform/report/ValueFormat.h"

#include <QDir>
#include <QLocale>
#include <QSet>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ks::test {
namespace {

using report::BandSpec;
using report::ItemKind;
using report::ItemSpec;

// A formula's call for a text of the string tables: "str(180)".
const QRegularExpression& TextOfTableCall()
{
    static const QRegularExpression call(QStringLiteral("\\bstr\\((\\d+)\\)"));
    return call;
}

// A quoted text of an expression, its inner quotes doubled: 'O''Hara'.
const QRegularExpression& QuotedText()
{
    static const QRegularExpression quoted(QStringLiteral("'((?:[^']|'')*)'"));
    return quoted;
}

const QRegularExpression& Letter()
{
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    return letter;
}

// The words a formula can print in LANGUAGE when it only chooses among quoted texts or texts of
// the string table ("iif(opt(9) = 'B', str(180), 'Age')"); none when it prints a value of the data.
QStringList WordsOfFormula(const report::Template& tpl, const QString& name, int language)
{
    const int at = tpl.findFormula(name);
    if (at < 1)
        return {};
    QString expression = tpl.formulas[size_t(at - 1)].expression;
    static const QRegularExpression choice(QStringLiteral("^\\s*iif\\(opt\\(\\d+\\)\\s*=\\s*'[^']*',\\s*"));
    if (!choice.match(expression).hasMatch())
        return {};
    // The option's own letter is compared, not printed.
    expression.remove(choice);
    if (expression.contains(QLatin1Char('"')))
        return {};
    QStringList words;
    for (auto m = QuotedText().globalMatch(expression); m.hasNext();)
        words << m.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
    for (auto m = TextOfTableCall().globalMatch(expression); m.hasNext();)
        words << ml::StringTables::instance().text(m.next().captured(1).toInt(), language);
    return words;
}

// The text of ID in LANGUAGE; FALLBACK without an id or a text for it.
QString TextIn(int id, const QString& fallback, int language)
{
    return id > 0 && ml::StringTables::instance().has(id, language) ? ml::StringTables::instance().text(id, language) : fallback;
}

struct JoinedFormula {
    QString file; // a file name, or the start of the names of a family of templates
    QString formula;
    QStringList texts;
};

// The formulas that join words of the string tables to a value of the data, with the widest texts
// each prints in LANGUAGE, given the widest value a coach's data gives it: a relay's leg, a height,
// a class rank, a team's place, an award's place, a day's letter of the monthly sheet.
std::vector<JoinedFormula> JoinedFormulas(int language)
{
    const auto t = [language](int id) { return ml::StringTables::instance().text(id, language); };
    QStringList days;
    for (const QChar letter : t(11123))
        days << QString(letter);
    std::vector<JoinedFormula> joined = {
        {"TFBestRelay.rpt", "{@leg}", {t(11119) + " 4"}},
        {"TFAthRecruiting.rpt", "{@height}", {"6 " + t(11120) + " 11 " + t(11121)}},
        {"TFAthRecruiting.rpt", "{@weight}", {"250 " + t(11122)}},
        {"TFAthRecruiting.rpt", "{@classrank}", {"999 " + t(590) + " 999"}},
        {"TFMeetWinLoss.rpt", "{@place}", {"99 " + t(590) + " 99"}},
        {"ZAZud", "{@place}", {"1" + t(11124), "21" + t(11125), "22" + t(11126), "23" + t(11127), "88" + t(11128)}},
    };
    for (int day = 1; day <= 31; ++day)
        joined.push_back({"TFAttendanceMonth.rpt", QStringLiteral("{@wd%1}").arg(day), days});
    return joined;
}

struct Cut {
    QString where;
    QString text;
    double need = 0, room = 0;
};

// Adds to CUTS each text of BAND that is wider than its box in LANGUAGE, and to MEASURED each
// joined formula (file and formula) a box of BAND prints.
void CollectBand(const report::Template& tpl, const BandSpec& band, const QString& area, int language, std::vector<Cut>& cuts,
                 QSet<QString>& measured)
{
    const QString file = QFileInfo(tpl.path).fileName();
    for (const ItemSpec& it : band.items) {
        if (it.rect.width() <= 0 || it.canGrow || it.toRightEdge)
            continue;
        QStringList texts;
        if (it.kind == ItemKind::Text) {
            texts << TextIn(it.stringId, it.text, language);
        } else if (it.kind == ItemKind::Formula) {
            texts = WordsOfFormula(tpl, it.value.formula, language);
            for (const JoinedFormula& j : JoinedFormulas(language))
                if (file.startsWith(j.file) && it.value.formula == j.formula) {
                    texts << j.texts;
                    measured << j.file + j.formula;
                }
        }
        // A prefix prints before a value: a count's three digits where the value is a count.
        if (!it.prefix.isEmpty()) {
            const QString prefix = TextIn(it.prefixStringId, it.prefix, language);
            texts << (it.kind == ItemKind::Aggregate ? prefix + QStringLiteral("999") : prefix);
        }
        for (const QString& text : texts) {
            const double need = report::MetricsFor(it.font).horizontalAdvance(text);
            if (need > it.rect.width() + 0.5)
                cuts.push_back({file + QLatin1Char(' ') + area, text, need, it.rect.width()});
        }
    }
    for (const BandSpec& child : band.child)
        CollectBand(tpl, child, area + QStringLiteral(" child"), language, cuts, measured);
}

// Each band of TPL with the name a failure gives it.
std::vector<std::pair<QString, const BandSpec*>> BandsOfTemplate(const report::Template& tpl)
{
    std::vector<std::pair<QString, const BandSpec*>> bands = {{QStringLiteral("report header"), &tpl.reportHeader},
                                                              {QStringLiteral("page header"), &tpl.pageHeader},
                                                              {QStringLiteral("details"), &tpl.details}};
    for (const report::GroupSpec& g : tpl.groups) {
        bands.emplace_back(g.area, &g.header);
        bands.emplace_back(g.area + QStringLiteral(" footer"), &g.footer);
    }
    bands.emplace_back(QStringLiteral("page footer"), &tpl.pageFooter);
    bands.emplace_back(QStringLiteral("report footer"), &tpl.reportFooter);
    return bands;
}

QStringList ShippedTemplateFiles()
{
    const QDir folder(sys::ResourceFolder() + QStringLiteral("/Reports"));
    QStringList paths;
    for (const QString& name : folder.entryList({QStringLiteral("*.rpt"), QStringLiteral("*.RPT")}, QDir::Files, QDir::Name))
        paths << folder.filePath(name);
    return paths;
}

TEST(TemplateHeadingsTest, EveryFixedTextFitsItsBoxInEachLanguage)
{
    const QStringList paths = ShippedTemplateFiles();
    ASSERT_GT(paths.size(), 100);
    std::vector<Cut> cuts;
    QSet<QString> measured;
    for (int language : {1033, 1031, 1034, 3084}) {
        for (const QString& path : paths) {
            const report::Template tpl = report::LoadTemplate(path);
            for (const auto& [area, band] : BandsOfTemplate(tpl))
                CollectBand(tpl, *band, area, language, cuts, measured);
        }
        for (const Cut& c : cuts)
            ADD_FAILURE() << language << ": " << c.where.toStdString() << " \"" << c.text.toStdString() << "\" needs " << c.need
                          << " pt in " << c.room;
        cuts.clear();
    }
    // A joined formula no fixed box prints any more would be measured nowhere.
    for (const JoinedFormula& j : JoinedFormulas(ml::LangEnglish))
        EXPECT_TRUE(measured.contains(j.file + j.formula))
            << "no box prints " << j.file.toStdString() << " " << j.formula.toStdString();
}

// Each date box of BAND and the bands under it, with the name a failure gives it.
void CollectDateBoxes(const BandSpec& band, const QString& where, std::vector<std::pair<QString, const ItemSpec*>>& out)
{
    for (const ItemSpec& it : band.items)
        if (it.format.startsWith(QLatin1String("date:")))
            out.emplace_back(where, &it);
    for (const BandSpec& child : band.child)
        CollectDateBoxes(child, where + QStringLiteral(" child"), out);
}

// A date printed in numbers follows the order of the reader's system (a German coach would take
// 5/1/26 for the fifth of January), and the widest such date of each language's system fits its
// box whole.
TEST(TemplateHeadingsTest, NumericDatesFollowTheSystemsOrderAndFitTheirBoxes)
{
    const QLocale systems[] = {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
                               QLocale(QLocale::Spanish, QLocale::Spain), QLocale(QLocale::French, QLocale::Canada)};
    int numeric = 0;
    for (const QString& path : ShippedTemplateFiles()) {
        const report::Template tpl = report::LoadTemplate(path);
        const QString file = QFileInfo(path).fileName();
        std::vector<std::pair<QString, const ItemSpec*>> boxes;
        for (const auto& [area, band] : BandsOfTemplate(tpl))
            CollectDateBoxes(*band, file + QLatin1Char(' ') + area, boxes);
        for (const auto& [where, it] : boxes) {
            const QString f = it->format.mid(5);
            const bool fixedNumeric = f.contains(u'd') && f.contains(u'M') && f.contains(u'y') && !f.contains(u"MMM");
            EXPECT_FALSE(fixedNumeric) << where.toStdString() << ": " << it->format.toStdString();
            if (f != u"short" && f != u"shortyear")
                continue;
            ++numeric;
            if (it->rect.width() <= 0 || it->canGrow)
                continue;
            for (const QLocale& system : systems) {
                QLocale::setDefault(system);
                const QString widest = report::FormatValue(QStringLiteral("2026-12-31"), it->format);
                const double need = report::MetricsFor(it->font).horizontalAdvance(widest);
                EXPECT_LE(need, it->rect.width() + 0.5) << where.toStdString() << " \"" << widest.toStdString() << "\" needs "
                                                        << need << " pt in " << it->rect.width();
            }
        }
    }
    QLocale::setDefault(QLocale::system());
    EXPECT_GT(numeric, 20);
}

// The quoted texts with a letter that EXPRESSION joins to something else with ||.
QStringList QuotedWordsJoined(const QString& expression)
{
    QStringList words;
    for (auto m = QuotedText().globalMatch(expression); m.hasNext();) {
        const QRegularExpressionMatch q = m.next();
        if (!q.captured(1).contains(Letter()))
            continue;
        const QString before = expression.left(q.capturedStart()).trimmed();
        const QString after = expression.mid(q.capturedEnd()).trimmed();
        if (before.endsWith(QLatin1String("||")) || after.startsWith(QLatin1String("||")))
            words << q.captured(1);
    }
    return words;
}

// String id ID prints ENGLISH in English, instead of the template's own words, and has a text in
// every other language.
void ExpectTextInEachLanguage(const std::string& what, int id, const QString& english)
{
    auto& tables = ml::StringTables::instance();
    EXPECT_EQ(tables.text(id, ml::LangEnglish), english) << what << " id " << id;
    for (int language : {ml::LangGerman, ml::LangSpanish, ml::LangFrenchCanadian})
        EXPECT_TRUE(tables.has(id, language)) << what << " id " << id << " has no text in " << language;
}

void ExpectWordsLocal(const QString& where, const BandSpec& band)
{
    for (const ItemSpec& it : band.items) {
        if (it.prefix.contains(Letter())) {
            const std::string what = where.toStdString() + " prefix \"" + it.prefix.toStdString() + "\"";
            EXPECT_GT(it.prefixStringId, 0) << what << " has no string id";
            if (it.prefixStringId > 0)
                ExpectTextInEachLanguage(what, it.prefixStringId, it.prefix);
        }
        if (it.kind != ItemKind::Text || !it.text.contains(Letter()))
            continue;
        const std::string what = where.toStdString() + " \"" + it.text.toStdString() + "\"";
        if (it.stringId <= 0) {
            ADD_FAILURE() << what << " has no string id";
            continue;
        }
        ExpectTextInEachLanguage(what, it.stringId, it.text);
    }
    for (const BandSpec& child : band.child)
        ExpectWordsLocal(where + QStringLiteral(" child"), child);
}

// A heading, caption or label of a shipped template prints in the program's language: each one
// that is a word names its text of the string tables, and every language has that text, as has
// every text a formula takes from the tables.
TEST(TemplateHeadingsTest, EveryFixedWordHasItsTextInEachLanguage)
{
    const QStringList paths = ShippedTemplateFiles();
    ASSERT_GT(paths.size(), 100);
    for (const QString& path : paths) {
        const report::Template tpl = report::LoadTemplate(path);
        const QString name = QFileInfo(path).fileName();
        for (const auto& [area, band] : BandsOfTemplate(tpl))
            ExpectWordsLocal(name + QLatin1Char(' ') + area, *band);
        for (const auto& formula : tpl.formulas) {
            // A word joined to a value ("'Leg ' || ...") would print in English whatever the language.
            for (const QString& word : QuotedWordsJoined(formula.expression))
                ADD_FAILURE() << name.toStdString() << " " << formula.name.toStdString() << " joins '" << word.toStdString()
                              << "'";
            for (auto m = TextOfTableCall().globalMatch(formula.expression); m.hasNext();) {
                const int id = m.next().captured(1).toInt();
                for (int language : {ml::LangEnglish, ml::LangGerman, ml::LangSpanish, ml::LangFrenchCanadian})
                    EXPECT_TRUE(ml::StringTables::instance().has(id, language))
                        << name.toStdString() << " " << formula.name.toStdString() << " str(" << id << ") has no text in "
                        << language;
            }
        }
    }
}

} // namespace
} // namespace ks::test
