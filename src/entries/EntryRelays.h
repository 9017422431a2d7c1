#pragma once
// Relay teams as the entry windows store them: a RELAY row, its entry (I_R "R", Athlete the
// RELAY key), one runner entry per athlete and event (I_R "E", Misc the letter, Ex the leg or
// "A") and the team's leg splits (ESPLITS by the RELAY key).
#include <QString>
#include <QtGlobal>

namespace ks {

// ATHLETE's runner entry of the event after he left relay team EXCEPTRELAY: it moves to the
// first other relay team of the event he still stands on (its letter, his position there), and
// is deleted when there is none.
void ReleaseRunnerEntry(qint32 meet, qint32 mtEvent, qint32 athlete, qint32 exceptRelay, int runners);

// Deletes relay team RELAY of the event with its entry, its splits and its runners' entries (a
// runner who stands on another team keeps his entry for that one), all or nothing: a failure
// rolls everything back and reaches the caller. False when there is no such RELAY row.
bool DeleteRelayTeam(qint32 meet, qint32 mtEvent, qint32 relay, int runners);

} // namespace ks
