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

// The words a formula can print when it only chooses among quoted texts ("iif(opt(9) = 'B',
// 'Yr', 'Age')"); none when it prints a value of the data.
QStringList WordsOfFormula(const report::Template& tpl, const QString& name)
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
            texts = WordsOfFormula(tpl, it.value.formula);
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

TEST(TemplateHeadingsTest, EveryFixedTextFitsItsBoxInEachLanguage)
{
    const QDir folder(sys::ResourceFolder() + QStringLiteral("/Reports"));
    const QStringList names = folder.entryList({QStringLiteral("*.rpt"), QStringLiteral("*.RPT")}, QDir::Files, QDir::Name);
    ASSERT_GT(names.size(), 100);
    std::vector<Cut> cuts;
    for (int language : {1033, 1031, 1034, 3084}) {
        for (const QString& name : names) {
            const report::Template tpl = report::LoadTemplate(folder.filePath(name));
            CollectBand(tpl, tpl.reportHeader, QStringLiteral("report header"), language, cuts);
            CollectBand(tpl, tpl.pageHeader, QStringLiteral("page header"), language, cuts);
            CollectBand(tpl, tpl.details, QStringLiteral("details"), language, cuts);
            for (const report::GroupSpec& g : tpl.groups) {
                CollectBand(tpl, g.header, g.area, language, cuts);
                CollectBand(tpl, g.footer, g.area + QStringLiteral(" footer"), language, cuts);
            }
            CollectBand(tpl, tpl.pageFooter, QStringLiteral("page footer"), language, cuts);
            CollectBand(tpl, tpl.reportFooter, QStringLiteral("report footer"), language, cuts);
        }
        for (const Cut& c : cuts)
            ADD_FAILURE() << language << ": " << c.where.toStdString() << " \"" << c.text.toStdString() << "\" needs " << c.need
                          << " pt in " << c.room;
        cuts.clear();
    }
}

} // namespace
} // namespace ks::test
