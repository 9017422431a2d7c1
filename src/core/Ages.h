#pragma once
// Ages, age groups and age divisions ("brackets"): a birth date into an age, an age into a label,
// an age group or a division, and a division into the birth dates it admits for a meet.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace ks {

namespace db {
class Variant;
}

// Whole years from BIRTH to DATE, the birthday itself counting (29 February birthdays come on
// 1 March in other years); negative for a birth after the date. 0 when either is Null or not a
// date. Texts are read as month/day/year or as yyyy-mm-dd.
int AgeOnDate(const QVariant& birth, const QVariant& date);
int AgeOnDate(const QDate& birth, const QDate& date);

// The short label of an age-range code (low * 100 + high) for report columns: 15-Ov, 11-12,
// 09-12, 12 & Under; code 99 by gOptNoAge ("Senior", "Open" or nothing).
QString AgeGroupText(int code);

// The long label of an age range for report headings: Open, 12 and Under, 15 and Over, 11 - 12.
QString AgeRangeText(int low, int high);

// The birth dates a division admits for a meet.
struct BirthLimits {
    QDate earliest; // from the high age and its date-basis letter
    QDate latest;   // from the low age and its date-basis letter
};

// The age-up rule of a division: "Y" the age reached in the calendar year of the meet's first
// day, "D" the age on the first day, "L" the age on the last day. Both limits are admitted.
// (A letter in small case counts as its capital; any other letter is reckoned as "Y".)
BirthLimits ComputeBracketLimits(int lowAge, const QString& lowLetter, int highAge, const QString& highLetter,
                                 const QDate& firstDay, const QDate& lastDay);

// One loaded division (the columns of the division array, in their fixed order).
struct BracketEntry {
    int bracket = 0;   // 0 BRACKET.BRACKET
    QDate earliest;    // 1 earliest birth date admitted
    QDate latest;      // 2 latest birth date admitted
    QString lowYrDat;  // 3 LOW_YRDAT
    QString highYrDat; // 4 HIGH_YRDAT
    QString abbr;      // 5 ABBR
    int lowAge = 0;    // 6 LOW_AGE
    int highAge = 0;   // 7 HIGH_AGE
};

struct BracketNameEntry {
    int bracket = 0;
    QString name; // BRACK_NAME
};

// A BRACKET row as the loaders read it.
struct BracketRow {
    int bracket = 0;
    QString name;
    QString lowYrDat;
    QString highYrDat;
    QString abbr;
    int lowAge = 0;
    int highAge = 0;
};

// The first and last day of the meet the calling window works on, set by that window before it
// loads the divisions (report forms that work on no meet set gMeetStart to today).
extern QDate gMeetStart;
extern QDate gMeetEnd;

// The loaded divisions, in the order of the loading query, and beside them their names.
extern std::vector<BracketEntry> gBrackets;
extern std::vector<BracketNameEntry> gBracketNames;

// Replaces both arrays with ROWS, working out the birth-date limits for a meet from FIRST DAY to
// LAST DAY. No rows leave the arrays as they were.
void FillBracketArray(const std::vector<BracketRow>& rows, const QDate& firstDay, const QDate& lastDay);

// The division query: without FORRESULTS every division by low age; true, the divisions of the
// current meet's result events (of any meet's when none is current); false, those of its entry
// events. Each division once, by low age.
QString BracketSQL(std::optional<bool> forResults = std::nullopt);

// Loads gBrackets and gBracketNames from BRACKET for the meet from gMeetStart to gMeetEnd:
// without FLAG every division by id, else the divisions BracketSQL(FLAG) lists. No division
// leaves both arrays as they were.
void LoadBracketArray(std::optional<bool> flag = std::nullopt);

// Lookups by division id: the first loaded row with that id. 0 and ids not loaded are absent.
int BracketIndex(int bracket);                                        // -1 when absent
bool BracketBirthLimits(int bracket, QDate& earliest, QDate& latest); // false when absent
// The athlete's age by the division's low letter (0 when absent). (Also called BracketForAge.)
int AgeForBracket(int bracket, const QVariant& birth, const QDate& firstDay, const QDate& lastDay);
// The division's ABBR, empty when absent. (Also called BracketName.)
QString BracketAbbr(int bracket);
// The division's BRACK_NAME, empty when absent.
QString DivisionName(int bracket);

// The id of the first loaded division whose ages hold AGE, or whose birth dates hold BIRTH; 0.
int BracketByAge(int age);
int BracketByDate(const QDate& birth);

// The ten-character division code of interchange files for row ROW of gBrackets: " 099", the
// low and high ages as two digits each, the low and high letters (a missing letter a blank).
QString BracketExportCode(int row);

// The age groups in use, by high age and then low age.
struct AgeGroupEntry {
    int lowAge = 0;
    int highAge = 0;
};
// Empty until a load has found at least one age group in use.
extern std::vector<AgeGroupEntry> gAgeGroups;

// Replaces gAgeGroups with ROWS (already in their order); no rows leave it as it was.
void FillAgeGroupArray(const std::vector<AgeGroupEntry>& rows);

// Loads gAgeGroups with the age groups in use (AGEGROUPS Yes_Use), by high age and then low
// age; no group in use leaves it as it was.
void LoadAgeGroupArray();

// The age-range code of the first age group holding AGE; 0 when none; 99 (open) when no age
// group was ever loaded.
int AgeGroupCode(int age);

// A field's value as a date when it holds one (a date, or a text that reads as one); else invalid.
QDate FieldDate(const db::Variant& v);

// The current meet's age-up date: AGEUP when it holds a date, else START; gNoDate when the
// meet is not found (no current meet).
QDate MeetAgeUpDate();

// The current meet's AGEGROUPS letter ("A", "D" or "O"); OUTDOOR becomes whether OUT_DOOR is "O".
// A meet that is not found answers "O" and leaves OUTDOOR alone.
QString MeetAgeGroupsKind(bool& outdoor);

// The current team's TType; "AGE" when the team is not found.
QString CurrentTeamType();

} // namespace ks
