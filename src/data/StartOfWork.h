#pragma once
// The start of work on an opened team database: the lists and settings every window reads, the
// main window's menus, the shared message texts and the help file.
// gNoDate and gDateOrder are declared with the option settings (core/OptionsSeam.h), gTeamCount
// with the lookup arrays (core/LookupArrays.h).
#include <QString>

class QWidget;

namespace ks {

extern QString gProgramTitle;       // "Kestrun 4.2 for Track and Field", not localised
extern QString gMsgAdminSingleUser; // texts loaded once when the main window loads
extern QString gMsgMultiCut;
extern QString gMsgReportOnly;
extern QString gMsgRelayTeam;
extern QString gMsgNotReversible;

// Lookups, date order, options row, standards set in use and the favourite filter.
void LoadSessionGlobals();
void EnableMainMenus(bool enabled);
void EnableFileMenu(bool enabled);
void InitMessages();
// Opens the help file's contents over FORM.
void ShowHelp(QWidget* form);

} // namespace ks
