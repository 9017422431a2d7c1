#pragma once
// The short names of the event codes and the relay kinds in the current language, as the windows
// and reports show them (gEventNames itself is declared with the open databases).
#include "data/DatabaseGlobals.h"

#include <QString>
#include <array>

namespace ks {

// Relay kinds 0 to 4: none, Relay, Sprint Medley, Distance Medley, Shuttle Hurdle.
extern std::array<QString, 5> gRelayNames;

// Fills gRelayNames and gEventNames in the current language (entry 32 is "Octathlon" in every
// language). They are not rebuilt when the language changes later.
void BuildRelayNames();
void BuildEventNames();

} // namespace ks
