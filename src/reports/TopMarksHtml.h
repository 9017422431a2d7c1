#pragma once
// The flat listing of the top marks: the filled report tables written as fixed columns in one web
// page, first as temphtml.htm in the program folder, then copied where the coach chooses.
#include "reports/FixedWidthHtml.h"
#include "reports/TopMarksOptions.h"

#include <QDate>

namespace ks {

// The listing of RMEETI (or RMEETR for relays) with the header of RPTWINKS and the splits of
// RSPLITS, as the options O show it. Throws the engine's error when a table cannot be read.
FixedWidthHtmlPage TopMarksListing(const TopMarksOptions& o);

// "TopMarks20270305.htm" for DAY.
QString TopMarksHtmlName(const QDate& day);

// Writes the listing and lets the user save a copy; true when the copy was saved.
bool CreateFlatHTML(const TopMarksOptions& o);

} // namespace ks
