#pragma once
// Small helpers many windows share: free disk space before a backup or export, the word for a
// sex code, the OK / Cancel pair, the age-range caption of two age boxes, the event and distance
// option buttons of the event-definition windows, leading zeros, and the athlete-results windows
// (several can be open at once). They reach the calling form's controls by name.
// Keeping a window on top (SetTopMost) is the kit's ks::ui::SetTopMost.
#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;

namespace ks {

// Free bytes on DRIVE ("C:", or any path: the file system that holds it), as a 32-bit number:
// 2000000000 when there are 2 GiB or more, 0 when the query fails (no such drive).
qint32 DriveFreeSpace(const QString& drive);
// Replaces the system's free-space query (tests): bytes free on the file system of a folder, or
// -1 when unknown. An empty function restores the system's.
void SetDriveFreeSpaceProbe(std::function<qint64(const QString&)> probe);

// "Female" for F, "Male" for M, else empty.
QString SexText(const QString& code);

// The form's bottom panel vsBottBott 480 twips high with cmdOk and cmdCancel (1100 x 360 twips,
// 60 below its top) meeting at its centre.
void LayoutOkCancel(QWidget* form);

// Reads the age box txtAge(INDEX) that changed into LOW (index 0) or HIGH (1) and captions lblAge
// with the range: Open, 12 and Under, 15 and Over, 11 - 12, or nothing for 0 and 0.
void ShowAgeRange(QWidget* form, int index, double& low, double& high);

// Selects the distance option "None" (optDist(0)) for the field and combined events whose
// distance is none (codes 9 to 17 and 23 to 28).
void SetDistanceOption(QWidget* form, int eventCode);

// Selects Dash (SSOptEvent(1)) for a typed DISTANCE up to the dash distance unless Hurdles is
// selected, else keeps a selected running event or selects Run (SSOptEvent(2)). 0 and 1 change
// nothing.
void SetEventOption(QWidget* form, qint32 distance);

// Enables or disables the event options 1 to 18 and 23 to 30; disabling also clears them.
void EnableEventOptions(QWidget* form, bool enabled);

// TEXT from its first digit 1 to 9 on ("0070" -> "70", "A05" -> "5", "000" -> "").
QString StripLeadingZeros(const QString& text);

// The name of the athlete-results windows.
inline constexpr const char* kAthleteResultsForm = "frmAthleteResults";

// Tiles the open athlete-results windows other than EXCEPT (the one closing; nullptr when one
// has just opened) in a column beside the main window. (Also called ArrangeAthleteResults and
// CloseOtherAthleteResults.)
void TileAthleteResults(QWidget* except);

// Whether any athlete-results window is open.
bool AthleteResultsOpen();

// Closes every athlete-results window.
void CloseAthleteResults();

// The message a relay command gives while no team is chosen for relays.
QString RelayTeamHint();

// Places a window of its own (a results or entries window) inside the main window's work area,
// below its menu bar and tool bar, no larger than that area.
void PlaceInMainWindowArea(QWidget* window);

// Refuses a save while a date box of FORM (shown and enabled) holds text that is no date: says
// so, puts the focus in that box and leaves its text for the person to mend. True when none does.
bool DateBoxesHoldDates(QWidget* form);

// Shows the dialog of OPENER (a seam) over OWNER when it is set, and puts gCurrentMeet back
// afterwards: a dialog that borrows the current meet leaves the window's own as it was.
void ShowKeepingCurrentMeet(const std::function<void(QWidget* owner)>& opener, QWidget* owner);

} // namespace ks
