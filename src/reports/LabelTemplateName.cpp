#include "reports/LabelTemplateName.h"

#include <array>

namespace ks {

QString LabelStockSuffix(int stock)
{
    static const std::array<const char*, 7> suffixes = {"2", "3", "Cards", "1", "CardsDot", "A4", "A4Aus"};
    if (stock < 0 || stock >= int(suffixes.size()))
        return QString();
    return QString::fromLatin1(suffixes[size_t(stock)]);
}

QString LabelTemplateName(const LabelTemplateChoice& c)
{
    QString name = c.competitorLabels ? QStringLiteral("ZAZudComp") : c.labelReportName;
    if (c.relay)
        name += QStringLiteral("Relay");
    if (c.blank)
        name += QStringLiteral("Blank");
    return name + LabelStockSuffix(c.labelStock) + QStringLiteral(".rpt");
}

} // namespace ks
