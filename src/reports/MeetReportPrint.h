#pragma once
// The header of a meet report: the option text its templates read (flag letters, one meaning a
// column) and the since-date line.
#include <QDate>
#include <QString>

namespace ks {

struct MeetReportFlags {
    bool labels = false;       // a label mode
    bool upperCase = false;    // reports in capitals
    bool teamSelected = false; // the individual results are of the chosen team
    bool forEligibility = false;
    bool newPage = false;    // "Start Each Group on Separate Page"
    bool percent = false;    // "Show Improvement as Percent"
    bool teamTotals = false; // "Include Team Point Totals"
    bool noImprove = false;  // "Don't Show Improvement"
    bool relayMode = false;
    QString relayRunners{};    // the "Relay Names (0-8)" box
    bool crossCountry = false; // the meet's kind is "C"
    bool hasMulti = false;
    bool namePerPage = false; // "Name (1 per Page)"
    bool incMark = false;     // "Include Event/Mark Line"
    bool labelsByNumber = false;
    bool birthYear = false; // ages shown as birth years
};

// "NSM      " with the letters of FLAGS: Y capitals, T one team, T team totals, N no improvement,
// G / P / 1 / M in column 5, the runner count in column 6, B birth years in column 9, and a
// tenth character "C" for a cross-country meet.
QString MeetReportOptionString(const MeetReportFlags& flags);

// "Since date for improvement: <date>   " when a since date is used in a results mode; else empty.
QString MeetReportDateLine(bool entriesOrEligibility, bool sinceTicked, const QDate& since);

} // namespace ks
