#pragma once
// The file name of a label template: a base name (the opener's, or the competitor labels'), the
// relay and blank variants and the label stock's suffix. The parts are fixed English words in
// every interface language, as the shipped templates are named.
#include <QString>

namespace ks {

struct LabelTemplateChoice {
    QString labelReportName;       // the opener's base name ("ZAZudAward", "ZAZudImprove", "ZAZudEntry")
    bool competitorLabels = false; // "Competitor Labels" chosen with the entries mode
    bool relay = false;            // "Relay" chosen with the entries mode
    bool blank = false;            // "Blank Labels"
    int labelStock = -1;           // 0-6; any other value adds no suffix
};

// "ZAZudAwardBlank3.rpt" and the like.
QString LabelTemplateName(const LabelTemplateChoice& c);

// The suffix of label stock STOCK ("2", "3", "Cards", "1", "CardsDot", "A4", "A4Aus"); empty
// outside 0 to 6.
QString LabelStockSuffix(int stock);

// The mailing label template of label option OPTION (3 "1x", 0 " 2 x 10", 5 and 6 the A4
// sheets); any other option gives the 3-across sheet.
QString MailingLabelTemplate(int option);

} // namespace ks
