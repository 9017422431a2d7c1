#pragma once
// The A1 header line that opens every interchange file, and the small codes the record writers
// share: event letters, age-division codes, result-status letters and the time of day.
#include <QString>
#include <QTime>
#include <QtGlobal>

namespace ks {

class InterchangeLine;
class InterchangeWriter;

// The program version the header names (columns 58-62).
inline constexpr const char* kInterchangeVersion = "4.2Cc";

// The description a file type carries in columns 5-29 ("" for types without one).
QString FileTypeDescription(const QString& fileType);

// The A1 line of FILETYPE ("02", "03", "08", "11" ...): the organisation line cut to 25, "KS "
// and the version, today's date and the time from the program's clock.
InterchangeLine A1Line(const QString& fileType);
// Puts the A1 line as the writer's first line; false when it could not be written.
bool CV3A1Record(const QString& fileType, InterchangeWriter& writer);

// The file letter of an event code ("E" for hurdles); empty when the code has none.
QString EventCodeLetter(int eventCode);

// The six-character age-division code of a division id: low and high age as two digits each and
// the two year-date letters; "0099YY" for 0. An id not loaded throws, as the bracket array does.
QString BracketCode(int bracket);

// The letter a result status is written as, and the status a written letter reads back as: one
// table both ways, 1 "Q" (disqualified), 2 "F", 3 "S" (scratch), 4 "N" (no mark), 5 "D" (did not
// finish); 0 and other values give an empty text, and a text without a letter 0.
QString MarkTypeLetter(int status);
int ResultStatusCode(const QString& text);

// The time of day as the header writes it in its eight time columns: the 12-hour clock's hour in
// two characters, ":", the minutes, a blank and "AM" or "PM".
QString ExportTimeText(const QTime& time);

} // namespace ks
