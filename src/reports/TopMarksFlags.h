#pragma once
// The short marker beside a top mark (MISC): the standard it meets or the wind reading, "Goal"
// for a goal, then the record flags.
#include "reports/TopMarksAges.h"
#include "reports/TopMarksOptions.h"
#include "reports/TopMarksQuery.h"

#include <QString>
#include <functional>

namespace ks {

// The record step of a row with a mark: the MISC the comparison with the chosen record file, or
// with every flagged file, leaves (from MISC as the standard and goal steps left it).
using TopMarksRecordStep =
    std::function<QString(const TopMarksOptions&, const TopMarksRow&, const TopMarksRowAges&, const QString& misc)>;
// Empty until the record comparison lands; the Records tab of the form is switched off meanwhile.
extern TopMarksRecordStep SeamTopMarksRecordFlags;

// MISC of a row with a mark: SEX is the row's, AGES its age step's.
QString TopMarksMisc(const TopMarksOptions& o, const TopMarksRow& row, const TopMarksRowAges& ages);

} // namespace ks
