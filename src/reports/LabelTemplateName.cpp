/*
 * Joins fixed name parts into the file names of label templates and picks mailing templates by
 * option number. It only makes text and does not look for the files.
 */
#include "reports/LabelTemplateName.h"

#include <array>

namespace ks {

QString LabelStockSuffix(int stock)
{
    // The position is the stock number, so the order must stay: 1 gives "3", 5 gives "A4".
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
    // Relay comes before Blank: competitor labels with both and stock 1 give
    // ZAZudCompRelayBlank3.rpt.
    if (c.blank)
        name += QStringLiteral("Blank");
    return name + LabelStockSuffix(c.labelStock) + QStringLiteral(".rpt");
}

QString MailingLabelTemplate(int option)
{
    switch (option) {
    case 3: return QStringLiteral("TFAthMailing1Across.rpt");
    case 0: return QStringLiteral("TFAthMailing2Across.rpt");
    case 5: return QStringLiteral("TFAthMailingA4.rpt");
    case 6: return QStringLiteral("TFAthMailingA4Aus.rpt");
    default: return QStringLiteral("TFAthMailing3Across.rpt");
    }
}

} // namespace ks
