#pragma once
// Report rows are written display-ready: the small text routines every report loader formats its
// names, addresses, titles and file names with, the same way for every report, by the report
// options of the open database (gOptRptUCase, gOptToScreen and the name formats).
#include <QString>

namespace ks {

// TEXT in capitals when reports print in upper case, else unchanged: codes, addresses, words.
QString ReportCase(const QString& text);

// A person's or team's name: in capitals when reports print in upper case; otherwise in proper
// case when names are turned into proper case; otherwise unchanged.
QString ReportNameCase(const QString& name);

// The athlete's name in the report name format: "J. Smith" (first initial), "John S." (last
// initial), "Smith, John Q" (last name first) or "John Q Smith"; the last two with the preferred
// name in place of the first when that is chosen, and through ReportNameCase.
QString FormatAthleteName(const QString& last, const QString& first, const QString& middleInitial, const QString& preferred);

// "Springfield, IL 62701": the place through ReportNameCase, the zip as it is.
QString FormatCityStateZip(const QString& city, const QString& state, const QString& zip);

// "A/B", or FIRST alone when SECOND is empty.
QString JoinWithSlash(const QString& first, const QString& second);

// TEXT centred in exactly WIDTH characters (cut to WIDTH when longer); a negative width gives "".
QString CenterText(const QString& text, int width);

// The title line of one event in the flat outputs: sex word, age group, distance and event.
QString GetEventTitle(const QString& sex, const QString& boysWord, const QString& girlsWord, int loHi, const QString& ageGroup,
                      const QString& eventName, const QString& distance);

// NAME cleaned for use in a file name: dots, double quotes, control characters and leading dots
// go; \ / ' : | & become "-"; blanks at both ends are removed.
QString MakeSafeFileName(const QString& name);

// Points as reports show them, from the stored hundredths of a point; INDIVIDUAL rows show a
// negative value (a combined event's points) as it is stored, without its sign.
double ReportPoints(double stored, bool individual);

} // namespace ks
