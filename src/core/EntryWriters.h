#pragma once
// The writers every entries window stores an entry, its seed mark, heat and lane through. They
// work on the shared gRsEntry; the entry is (gCurrentMeet, the entry event, the athlete or relay,
// its kind "I", "R" or "E").
#include <QString>
#include <QtGlobal>

namespace ks {

// Adds the entry of gCurrentAthlete (team gCurrentTeam) in MTEVENT of gCurrentMeet and leaves
// gRsEntry on it. A seed typed as a mark status is stored as no seed (Misc "N"). False when the
// meet, athlete or team is 0 or the entry is there already.
bool AddNewEntry(qint32 score, const QString& unit, qint32 mtEvent, const QString& iR, quint8 status, const QString& misc,
                 const QString& exhibition, const QString& timing);
// Stores the seed mark of the entry, adding the entry when there is none.
void UpdateEntryScore(const QString& unit, qint32 mtEvent, const QString& iR, qint32 score, quint8 status,
                      const QString& exhibition, const QString& timing);
// Store the heat (the lane) of ATHLETE's entry; 0 clears both. False when the value was refused:
// outside 0 to 255, or another entry of the event has that heat and lane.
bool UpdateEntryHeat(qint32 mtEvent, const QString& iR, int heat, qint32 athlete);
bool UpdateEntryLane(qint32 mtEvent, const QString& iR, int lane, qint32 athlete);
// Whether an entry of MTEVENT other than EXCEPTENTRY (an ENTRY key, 0 for none) has HEAT and
// LANE; only a heat and a lane both set can clash.
bool IsDuplicateHeatLane(qint32 mtEvent, int heat, int lane, qint32 exceptEntry = 0);

// The runner entry's Ex for POSITION (from 1): the leg's digit up to RUNNERS, else "A".
QString RunnerEx(int position, int runners);

} // namespace ks
