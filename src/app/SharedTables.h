#pragma once
// Which windows beside the main window are open.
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
    slotCoaches = 16, // frmCoaches
};
inline constexpr int kFormSlots = 17;
extern std::array<int, kFormSlots> gFormOpen;

} // namespace ks
