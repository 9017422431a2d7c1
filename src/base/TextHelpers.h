#pragma once
// Names, dates and small texts shared by the forms, imports and exports: the system's date order
// and the fixed date texts of SQL filters and interchange files, the capitalisation and splitting
// of person names typed or imported in capitals, filling on the left, and the program-error box
// of the import dialogs.
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace ks {

// The order of the system's short date: 0 month first, 1 day first, 2 year first.
quint8 GetDateOrder();

// A date written month/day/four-digit year ("03/05/2024"), read the same under every system
// date setting. An invalid QDate when the text holds no such date.
QDate DateFromText(const QString& text);

// Month/day/four-digit year with two-digit month and day (03/05/2024): the text of the SQL
// filters' #date# literals whatever the system's settings. (Also called FormatDateYMD.)
QString FormatDateMDY(const QDate& date);

// The interchange file date: mm/dd, then "/" before 2000 and "-" from 2000 on, then the
// two-digit year (03/05/96, 03/05-04).
QString FormatExportDate(const QDate& date);

// A short date of record listings from separate texts: Mar-5-96, Mar-96, 5-96, 96; the month
// name is the system's abbreviation.
QString DayMonthText(const QString& day, const QString& month, const QString& year);

// TEXT trimmed; when shorter than WIDTH, the first character of FILL put in front to WIDTH.
QString PadLeft(const QString& text, int width, const QString& fill);

// A name typed or imported in capitals in proper case: JOHN SMITH -> John Smith, MCDONALD ->
// McDonald, O'BRIEN -> O'Brien, SMITH III -> Smith III. Texts of fewer than 3 characters, texts
// already cased (a small second letter) and names with "Mac" are left as they are.
QString ProperCaseName(const QString& text);

// Where WORD first occurs in SOURCE (exact case), writes it over TARGET at the same position.
void RestoreWord(QString& target, const QString& source, const QString& word);

// A person's name split into its parts; each of first and last is at most 20 characters, and
// an absent first name or initial is one blank.
struct NameParts {
    QString first;
    QString last;
    QString initial;
};

// "Last, First I": the optional initial after a blank at the end; no first name after the
// comma gives "Unknown".
NameParts SplitNameComma(const QString& name);

// "First Last": the text before the first blank and the rest.
NameParts SplitNameSpace(const QString& name);

// The system folder, where shared system libraries live; empty when unknown.
QString SystemFolder();

// The text of the program-error box: "A program error has occurred.", WHAT with " error.",
// and, for an error number above 0, "Error: " with the number and description.
QString ProgramErrorText(const QString& what, int errorNumber, const QString& errorDescription);

// Shows ProgramErrorText in a critical box with the program title. The caller hands the error
// it caught (0 when none).
void ShowProgramError(const QString& what, int errorNumber = 0, const QString& errorDescription = QString());

} // namespace ks
