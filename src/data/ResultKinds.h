#pragma once
// The letters the team database keeps in I_R (what a result, entry, meet event, record or
// standard is of), in F_P (the round of a result) and on a meet. They compare with a QString
// without a copy; in SQL text they go in through arg() ("I_R='%1'"). Here rather than in core:
// the rank passes and the upgrade of the data floor read them too.
#include <QLatin1StringView>

namespace ks {

// I_R
inline constexpr QLatin1StringView kKindIndividual{"I"}; // an athlete's own event
inline constexpr QLatin1StringView kKindRelay{
    "R"}; // a relay team (its result or entry has the RELAY key as athlete) or a relay event
inline constexpr QLatin1StringView kKindRelayRunner{
    "E"};                                              // ENTRY: an athlete running on a relay team (Misc the letter, Ex the leg)
inline constexpr QLatin1StringView kKindLeadOff{"L"};  // RESULT: a relay's lead-off leg, ranked with the athlete's own results
inline constexpr QLatin1StringView kKindRelayLeg{"N"}; // RESULT: a relay leg saved from the split editor
inline constexpr QLatin1StringView kKindGoal{"G"};     // RESULT: a goal, on the venue's goal meet

// F_P
inline constexpr QLatin1StringView kRoundFinal{"F"};
inline constexpr QLatin1StringView kRoundPrelim{"P"};
inline constexpr QLatin1StringView kRoundSemi{"S"};
inline constexpr QLatin1StringView kRoundQuarter{"Q"};
inline constexpr QLatin1StringView kRoundGoal{"G"}; // a goal's round
// Letters only the round titles know: a semi-final's other letter, a time trial, a relay's
// lead-off and a relay split.
inline constexpr QLatin1StringView kRoundSemiOther{"I"};
inline constexpr QLatin1StringView kRoundTimeTrial{"T"};
inline constexpr QLatin1StringView kRoundLeadOff{"L"};
inline constexpr QLatin1StringView kRoundRelaySplit{"Y"};

// MEET: the type (MTYPE) of a venue's goal meet, and the kind of meet (MEET_KIND).
inline constexpr QLatin1StringView kMeetTypeGoal{"G"};
inline constexpr QLatin1StringView kMeetKindTrack{"T"}; // track and field
inline constexpr QLatin1StringView kMeetKindCross{"C"}; // cross country
inline constexpr QLatin1StringView kMeetKindRoad{"R"};  // road race

} // namespace ks
