#pragma once
// The age and the age group under which a top mark is listed, by the form's age grouping and
// sort, and the marks the grouping or the typed age range leaves out; the division lookups the
// table and the print flow use.
#include "reports/TopMarksOptions.h"
#include "reports/TopMarksQuery.h"

#include <QString>

namespace ks {

// What the age step writes into the row (a column it does not write stays empty) and hands on to
// the standards and record steps.
struct TopMarksRowAges {
    bool dropped = false;
    bool hasAge = false;
    int age = 0;
    bool hasLoHi = false;
    int loHi = 0;
    bool hasAgeGroup = false;
    QString ageGroup;
    int lookupAge = 99; // the age the standards and records are looked up for; 99 open
    QString groupLabel; // the event's own division, under age divisions with record headers
};

// OPEN_AGE_GROUP is AgeGroupText(99), the text of the open age group, which the caller makes
// once for all its rows.
TopMarksRowAges TopMarksAgesOf(const TopMarksOptions& o, const TopMarksRow& row, const QString& openAgeGroup);

// The number (CODE.Code) of the code whose abbreviation is DIVISION (blanks and letter case do
// not count); an event division (type 4) before any other code of that abbreviation; 0 when none.
int GetDivisionIndex(const QString& division);

// Whether any meet event of any meet carries a division.
bool HasOpenDivisions();

} // namespace ks
