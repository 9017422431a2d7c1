#pragma once
// The top marks spreadsheet: one RSPREAD row per athlete of RMEETI, seventeen event columns each
// holding the athlete's best mark in that event, with the column headings in every row.
#include "reports/TopMarksOptions.h"

#include <array>

namespace ks {

// Seventeen columns, each a (distance, event) pair; (0, 0) a column without event. Mile Run
// distances in tenths of a mile.
using SpreadsheetColumns = std::array<std::pair<qint32, int>, 17>;

// The column of COLUMNS holding EVENT at DISTANCE, the first that does; -1 when none.
int GetSSEventOffset(const SpreadsheetColumns& columns, int event, qint32 distance);

// The first seventeen events of the custom order (the Mile Run's whole miles in tenths); false
// when the order holds no event.
bool GetCustomArray(SpreadsheetColumns& columns);

// The order the load reads RMEETI in: rows tied on the athlete, event and mark come by age
// range and sex, and then as they were written (the event order the name layouts list an
// athlete's marks in).
inline constexpr std::array<const char*, 8> kSheetOrder = {"LAST",    "FIRST", "ATHLETE", "INTEVENT",
                                                           "INTDIST", "CONVT", "LO_HI",   "SEX"};

// How the load reads RMEETI: once as written, every row held and put in order here; once in
// order, each row where SQLite holds it; or every row into a snapshot first (the two earlier
// ways, which SQLite orders, kept to compare).
enum class SheetRowsRead { Held, Stream, Snapshot };

// Fills RSPREAD from RMEETI; false when RMEETI is empty or an error ended the load.
bool LoadReportTableSpreadSheet(const TopMarksOptions& o, const TopMarksFeedback& feedback,
                                SheetRowsRead read = SheetRowsRead::Held);

} // namespace ks
