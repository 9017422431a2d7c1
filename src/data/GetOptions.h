#pragma once
// The options cache: the OPTIONS row of the open team database, loaded by GetOptions after each
// opening into the settings the whole program reads. Settings keep their value from the last
// loaded database until a load sets them again.
#include <QDate>
#include <QString>
#include <QtGlobal>
#include <array>

namespace ks {

// Hand-time offsets in hundredths of a second (OPTIONS FATUnder200, FATOver200, FATOver400).
extern qint32 gOptFATUnder200; // 24
extern qint32 gOptFATOver200;  // 14
extern qint32 gOptFATOver400;  // 0

// Label of the open age group (code 99) on reports (OPTIONS NoAge; also spelt gOptNoage):
// 0 none, 1 "Senior", 2 "Open". A new database's row gets 2.
extern quint8 gOptNoAge;

// The order of the system's short date: 0 month first, 1 day first, 2 year first (GetDateOrder).
extern quint8 gDateOrder;

// 1 January 1900: a date that holds it means "no date".
extern QDate gNoDate;

extern bool gOptShowAges;
extern bool gOptShowBirth;
extern bool gOptShowBirthYear;
extern bool gOptShowClass;
extern bool gOptShowSprint;
extern bool gOptRptLastFirst;
extern bool gOptRptShowMI;
extern bool gOptRptFILast;
extern bool gOptRptFirstLI;
extern bool gOptRptShowPref;
extern bool gOptShowFirstFirst;
extern QString gFavorite; // favourite filter in use; empty for none
extern bool gOptRptUCase;
extern bool gOptShowMI;
extern qint16 gOptLabelType;
extern bool gOptToScreen;
extern bool gOptShowConversion;
extern std::array<QString, 8> gCusPrompts;
extern std::array<QString, 3> gPhonePrompts;
extern QString gOptReg1;
extern QString gOptReg2;
extern bool gOptUseReg1;
extern bool gOptUseReg2;
extern QString gOptAgeGrouping; // "O" open, "A" age groups, "D" age divisions
extern qint32 gOptDashDistance;
extern quint8 gOptBackupCheck;
extern quint8 gOptUseState; // 0 State, 1 Province, 2 County
extern bool gOptShowCompNumber;

// The four age-up values. Other parts of the program know them as gAgeUpToToday
// (gOptAgeupToCurrent), gSysAgeUpDate (gOptSysAgeUp), gUseMeetAgeUpDate (gOptMtAgeUp) and
// gMeetAgeUpDefault (gOptMtDate): these are the only declarations.
extern bool gOptAgeupToCurrent; // ages at today's date
extern QDate gOptSysAgeUp;      // the age-up date otherwise (gNoDate when ages are at today)
extern bool gOptMtAgeUp;        // a new meet's age-up date is gOptMtDate, else its start date
extern QDate gOptMtDate;        // the fixed meet age-up date

extern bool gOptShowAverageKilo;
// Standards sets of the multiple display: entries 0 to 4 (four characters, blanks when unused).
extern std::array<QString, 5> gStandards;
extern int gStandardCount;

// The organisation line of the installation: report headers and the backup marker carry it, each
// cut to its own width. An installation setting (Organisation in the Program section), read once
// at start-up by ReadOrgLine; empty when unset.
extern QString gOrgLine;
void ReadOrgLine();

// The version text the options row is kept at.
inline constexpr const char* kOptionsVersion = "4.2Cc";

void GetOptions();

} // namespace ks
