#pragma once
// The start of work in the main window: its menus, the shared message texts and the help file.
// The lists and settings of an opened database are loaded by LoadSessionGlobals
// (core/SessionGlobals.h); the program's title is gProgramTitle (base/ShellLink.h).
#include <QString>

class QWidget;

namespace ks {

extern QString gMsgAdminSingleUser; // texts loaded once when the main window loads
extern QString gMsgMultiCut;
extern QString gMsgReportOnly;
extern QString gMsgRelayTeam;
extern QString gMsgNotReversible;

void EnableMainMenus(bool enabled);
void EnableFileMenu(bool enabled);
void InitMessages();
// Opens the help file's contents over FORM.
void ShowHelp(QWidget* form);

} // namespace ks
