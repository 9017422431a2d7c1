#pragma once
// The top marks runs that more than one benchmark makes.
#include "reports/TopMarksOptions.h"

#include <QDate>

namespace ks::bench {

// Top marks by name of every mark since the first day of 2023, in date order or (as the form
// first offers it) each athlete's marks in event order.
inline TopMarksOptions ByNameSinceADate(bool chronological)
{
    TopMarksOptions o;
    o.sort = tmsName;
    o.topN = 0;
    o.since = true;
    o.sinceBox = QDate(2023, 1, 1);
    o.chronological = chronological;
    return o;
}

} // namespace ks::bench
