#pragma once
// The combined-event report's own columns over the rows the results windows' report writes: the
// team, the wind reading when asked, the age and the age group under the form's grouping (a row
// whose age falls in no group in use is left out), and the English conversion of a metric field
// mark only when the options show conversions.
#include "results/MultiEventReport.h"

#include <QString>

namespace ks {

struct MultiEventLayout {
    bool sortByEvent = true;
    QString ageGrouping = QStringLiteral("O"); // "O" open, "A" age groups, "D" age divisions
    bool wind = false;                         // chkWindReading
};

// The hook that writes those columns into each row of RMEETI.
MultiEventRowHook MultiEventColumns(const MultiEventLayout& layout);

// Fills RMEETI from LIST (the ranked totals and their components, in report order), writes the
// header and shows the report by event or by name.
void PrintMultiEventReport(db::Recordset& list, const MultiEventLayout& layout);

} // namespace ks
