#pragma once
// Deleting an entry from the entries browser: an individual entry is its ENTRY row; a relay
// entry takes its leg splits, its runners' entries and its relay team row with it.
#include <QtGlobal>

namespace ks {

// Deletes relay team RELAY's entry in entry event MTEVENT of MEET with its splits, its runners'
// entries (a runner still on another relay team of the event keeps his) and the RELAY row, all
// or nothing: a failure rolls everything back and reaches the caller. Without a RELAY row only
// the splits and the relay's entry row go.
void DeleteRelayEntries(qint32 meet, qint32 relay, qint32 mtEvent, int runners);

} // namespace ks
