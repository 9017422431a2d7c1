#pragma once
// The tables the main window fills for every window: which windows beside it are open, and the
// short names of the event codes and relay kinds (gEventNames itself is declared with the
// connection code's view of the shell, data/ShellSeams.h).
#include <QString>
#include <array>

namespace ks {

// One flag per window that can stay open beside the main window; each window sets its slot while
// it is open and the shut-down unloads the flagged ones.
enum FormSlot : int {
    slotAthlete = 0,        // frmAthlete
    slotCodes = 1,          // frmCodes
    slotEntry = 2,          // frmEntry
    slotEntEv = 3,          // frmEntEv
    slotEntNa = 4,          // frmEntNa
    slotEvent = 5,          // frmEvent
    slotGraph = 6,          // frmGRAPH
    slotMeets = 7,          // frmMeets
    slotRec = 8,            // frmRec
    slotAthleteResults = 9, // frmAthleteResults (several at once; they end with the program)
    slotResEv = 10,         // frmResEv
    slotResNa = 11,         // frmResNa
    slotStan = 12,          // frmStan
    slotTeam = 13,          // frmTeam
    slotTeamResults = 14,   // frmTeamResults
    slotUnused = 15,
    slotCoaches = 16,       // frmCoaches
};
inline constexpr int kFormSlots = 17;
extern std::array<int, kFormSlots> gFormOpen;

// Relay kinds 0 to 4: none, Relay, Sprint Medley, Distance Medley, Shuttle Hurdle.
extern std::array<QString, 5> gRelayNames;

// Fills gRelayNames and gEventNames in the current language (entry 32 is "Octathlon" in every
// language). They are not rebuilt when the language changes later.
void BuildRelayNames();
void BuildEventNames();

} // namespace ks
