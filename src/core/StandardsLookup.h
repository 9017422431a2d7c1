#pragma once
// Whether a mark meets the time standard that applies to it, in the standard set in use or in
// several chosen sets at once.
#include <QString>
#include <QtGlobal>

namespace ks {

// The standard of the set in use (gCurrentStandard; "MULT" hands over to GetMultipleStandard) for
// a mark on the comparison scale (a result's SORT_ID; 0 = no mark). AGE is the athlete's age, or
// for a relay the event's range low x 100 + high. Answers the set's name when the mark meets the
// standard, four blanks when a standard applies and is not met (or is 0), and the empty text when
// no standard applies; FLAG is then set to 0.
QString GetStandard(int& flag, qint32 mark, const QString& sex, qint32 distance, int event, const QString& note, int age,
                    bool relay, const QString& unit, int bracket, const QString& division);

// Of the chosen sets (gStandards, gStandardCount, opened by OpenMultipleStandards), the name of
// the one with the hardest standard the mark meets (the earlier on equal standards); empty when
// none is met.
QString GetMultipleStandard(int& flag, qint32 mark, const QString& sex, qint32 distance, int event, const QString& note, int age,
                            bool relay, const QString& unit, int bracket, const QString& division);

} // namespace ks
