#pragma once
// The individual top-marks table: each selected result becomes one display-ready row of RMEETI
// (names, age and age group, meet, event, team, the mark as text with its conversion or pace and
// its sort key, improvement, the marker beside the mark, points and place), with its splits in
// RSPLITS.
#include "reports/TopMarksOptions.h"
#include "reports/TopMarksQuery.h"

#include <QString>
#include <QtGlobal>
#include <vector>

namespace ks {

// The texts of a row's mark; a column left out is not written.
struct TopMarksMarkTexts {
    QString score;
    bool hasConverted = false;
    QString converted;
    bool hasConvt = false;
    qint32 convt = 0;
    bool hasMisc = false;
    QString misc; // the status word of a status row
};

// SCORE, CONVERTED and CONVT of a row with a status or a mark; EX is the row's exhibition prefix;
// CROSSCOUNTRY the meet-kind filter's text starts with CC or XC or the chosen meet is one.
TopMarksMarkTexts TopMarksMarkTextsOf(const TopMarksRow& row, const QString& ex, bool crossCountry);

// Which fields of RMEETI a row sets: those its layout reads (for the spreadsheet, the few the
// sheet is made of), those it shares with the row written before kept as they are; or every one,
// each set in every row (the earlier way, kept to compare).
enum class TopMarksTableFields { ForTheLayout, Every };

// Empties RMEETI and RSPLITS and fills them from the rows of CURSOR. False when the user cancelled (after the
// row in hand; the rows saved stay) or an error ended the build; true otherwise (in the record
// match, when a mark matched a record). Sets RUN's isCrossCountryMeet.
bool LoadReportTableTopTimes(const TopMarksOptions& o, TopMarksRun& run, TopMarksCursor& cursor, const TopMarksFeedback& feedback,
                             TopMarksTableFields fields = TopMarksTableFields::ForTheLayout);

} // namespace ks
