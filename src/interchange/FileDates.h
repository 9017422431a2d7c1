#pragma once
// Dates of interchange files. A file date is eight characters: month in 1-2, day in 4-5, the
// two-digit year in 7-8; character 6 is "-" for the years from 2000 on and "/" before, where the
// old window (00-29 after 2000) still places a year. A packed date (swimming roster files) has no
// separators. Values are read by their columns, never by the system's date settings; only the
// texts the dialogs show follow the system's date order.
#include <QDate>
#include <QString>
#include <QStringView>

namespace ks {

// The date value 0 (30 December 1899): a field that is blank.
QDate ZeroDate();

// The date of a file date's columns in the system's order (gDateOrder), with "/": for showing.
QString ConvertFileDate(const QString& fileDate);
QString ConvertPackedDate(const QString& packedDate);

// The date a file date stands for; ZeroDate() when the field is blank after trimming, gNoDate
// when it holds no date.
QDate FileDateValue(QStringView fileDate);
// Whether DATE, read by FileDateValue, was given: neither blank nor unreadable.
bool FileDateGiven(const QDate& date);
QDate PackedDateValue(QStringView packedDate);

// Month, day and four-digit year without separators (athlete registration dates): the same
// three answers.
QDate DigitsDateValue(QStringView mmddyyyy);

// A meet-event file date (month 1-2, day 4-5, four-digit year 7-10): the text in the system's
// order with the four-digit year, and the date (invalid when none).
QString MeetEventDateText(const QString& field);
QDate MeetEventDateValue(QStringView field);

} // namespace ks
