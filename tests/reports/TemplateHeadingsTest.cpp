// Every fixed text a shipped template prints (a heading, a caption, a word a heading formula can
// give) fits the box it is printed in, in each language: a box too narrow prints the text cut.
#include "platform/sys/ProgramFolder.h"
#include "platform/ml/StringTables.h"
#include "platform/report/Fonts.h"
#include "platform/report/Template.h"

#include <QDir>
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

// The words a formula can print in LANGUAGE when it only chooses among quoted texts or texts of
// the string table ("iif(opt(9) = 'B', str(180), 'Age')"); none when it prints a value of the data.
QStringList WordsOfFormula(const report::Template& tpl, const QString& name, int language)
{
    const int at = tpl.findFormula(name);
    if (at < 1)
        return {};
    QString expression = tpl.formulas[size_t(at - 1)].expression;
    static const QRegularExpression quoted(QStringLiteral("'((?:[^']|'')*)'"));
    static const QRegularExpression choice(QStringLiteral("^\\s*iif\\(opt\\(\\d+\\)\\s*=\\s*'[^']*',\\s*"));
    if (!choice.match(expression).hasMatch())
        return {};
    // The option's own letter is compared, not printed.
    expression.remove(choice);
    if (expression.contains(QLatin1Char('"')))
        return {};
    QStringList words;
    for (auto m = quoted.globalMatch(expression); m.hasNext();)
        words << m.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
    for (auto m = TextOfTableCall().globalMatch(expression); m.hasNext();)
        words << ml::StringTables::instance().text(m.next().captured(1).toInt(), language);
    return words;
}

struct Cut {
    QString where;
    QString text;
    double need = 0, room = 0;
};

void CollectBand(const report::Template& tpl, const BandSpec& band, const QString& area, int language, std::vector<Cut>& cuts)
{
    for (const ItemSpec& it : band.items) {
        if (it.rect.width() <= 0 || it.canGrow || it.toRightEdge)
            continue;
        QStringList texts;
        if (it.kind == ItemKind::Text) {
            QString text = it.text;
            if (it.stringId > 0 && ml::StringTables::instance().has(it.stringId, language))
                text = ml::StringTables::instance().text(it.stringId, language);
            texts << text;
        } else if (it.kind == ItemKind::Formula) {
            texts = WordsOfFormula(tpl, it.value.formula, language);
        }
        for (const QString& text : texts) {
            const double need = report::MetricsFor(it.font).horizontalAdvance(text);
            if (need > it.rect.width() + 0.5)
                cuts.push_back({QFileInfo(tpl.path).fileName() + QLatin1Char(' ') + area, text, need, it.rect.width()});
        }
    }
    for (const BandSpec& child : band.child)
        CollectBand(tpl, child, area + QStringLiteral(" child"), language, cuts);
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
    for (int language : {1033, 1031, 1034, 3084}) {
        for (const QString& path : paths) {
            const report::Template tpl = report::LoadTemplate(path);
            for (const auto& [area, band] : BandsOfTemplate(tpl))
                CollectBand(tpl, *band, area, language, cuts);
        }
        for (const Cut& c : cuts)
            ADD_FAILURE() << language << ": " << c.where.toStdString() << " \"" << c.text.toStdString() << "\" needs " << c.need
                          << " pt in " << c.room;
        cuts.clear();
    }
}

void ExpectWordsLocal(const QString& where, const BandSpec& band)
{
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    auto& tables = ml::StringTables::instance();
    for (const ItemSpec& it : band.items) {
        if (it.kind != ItemKind::Text || !it.text.contains(letter))
            continue;
        const std::string what = where.toStdString() + " \"" + it.text.toStdString() + "\"";
        if (it.stringId <= 0) {
            ADD_FAILURE() << what << " has no string id";
            continue;
        }
        // The English table prints instead of the template's own text: the two must agree.
        EXPECT_EQ(tables.text(it.stringId, ml::LangEnglish), it.text) << what << " id " << it.stringId;
        for (int language : {ml::LangGerman, ml::LangSpanish, ml::LangFrenchCanadian})
            EXPECT_TRUE(tables.has(it.stringId, language)) << what << " id " << it.stringId << " has no text in " << language;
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
        for (const auto& formula : tpl.formulas)
            for (auto m = TextOfTableCall().globalMatch(formula.expression); m.hasNext();) {
                const int id = m.next().captured(1).toInt();
                for (int language : {ml::LangEnglish, ml::LangGerman, ml::LangSpanish, ml::LangFrenchCanadian})
                    EXPECT_TRUE(ml::StringTables::instance().has(id, language))
                        << name.toStdString() << " " << formula.name.toStdString() << " str(" << id << ") has no text in "
                        << language;
            }
    }
}

} // namespace
} // namespace ks::test
