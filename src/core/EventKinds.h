#pragma once
// The event codes the team database keeps in EVENT, and what kind of event each is. Codes 1 to
// 32 are events; 0 is "no event" where a row or a choice has none. The predicates say how each
// code is marked and shown, so that a test reads as what it means.

namespace ks {

inline constexpr int kEventDash = 1;
inline constexpr int kEventRun = 2;
inline constexpr int kEventMileRun = 3; // its distance is kept in tenths of a mile, always English
inline constexpr int kEventWalk = 4;
inline constexpr int kEventHurdles = 5;
inline constexpr int kEventSteeplechase = 6;
inline constexpr int kEventHalfMarathon = 7;
inline constexpr int kEventMarathon = 8;
inline constexpr int kEventHighJump = 9;
inline constexpr int kEventPoleVault = 10;
inline constexpr int kEventLongJump = 11;
inline constexpr int kEventTripleJump = 12;
inline constexpr int kEventShotPut = 13;
inline constexpr int kEventDiscus = 14;
inline constexpr int kEventHammer = 15;
inline constexpr int kEventJavelin = 16;
inline constexpr int kEventWeightThrow = 17;
inline constexpr int kEventOther = 18; // other field events
inline constexpr int kEventRelay = 19; // relay kind k (1 to 4) is event kEventOther + k
inline constexpr int kEventSprintMedleyRelay = 20;
inline constexpr int kEventDistanceMedleyRelay = 21;
inline constexpr int kEventShuttleHurdleRelay = 22;
inline constexpr int kEventDecathlon = 23;
inline constexpr int kEventHeptathlon = 24;
inline constexpr int kEventIndoorPentathlon = 25;
inline constexpr int kEventOutdoorPentathlon = 26;
inline constexpr int kEventTriathlon = 27;
inline constexpr int kEventWeightPentathlon = 28;
inline constexpr int kEventBiathlon = 29;
inline constexpr int kEventTetrathlon = 30;
inline constexpr int kEventSuperWeight = 31; // a throw, numbered after the combined events
inline constexpr int kEventOctathlon = 32;

// The last relay code: queries that take "every code after the relays" (the combined events and
// the Super Weight) compare with it.
inline constexpr int kLastRelayEvent = kEventShuttleHurdleRelay;

// Races of one runner: Dash to Marathon.
// clang-format off
constexpr bool IsRunningEvent(int event) { return event >= kEventDash && event <= kEventMarathon; }
// High jump and pole vault: marked by height, "NH" and "FAIL".
constexpr bool IsVerticalJump(int event) { return event == kEventHighJump || event == kEventPoleVault; }
constexpr bool IsHorizontalJump(int event) { return event == kEventLongJump || event == kEventTripleJump; }
// Shot put to weight throw, and the Super Weight.
constexpr bool IsThrow(int event) { return (event >= kEventShotPut && event <= kEventWeightThrow) || event == kEventSuperWeight; }
// Jumps, throws, other field events and the Super Weight: marked by length or height.
constexpr bool IsFieldEvent(int event) { return (event >= kEventHighJump && event <= kEventOther) || event == kEventSuperWeight; }
constexpr bool IsRelayEvent(int event) { return event >= kEventRelay && event <= kEventShuttleHurdleRelay; }
// clang-format on
// Combined events: codes 23 to 30 and 32 (31, the Super Weight, is a field event).
constexpr bool IsCombinedEvent(int event)
{
    return (event >= kEventDecathlon && event <= kEventTetrathlon) || event == kEventOctathlon;
}
// Marked in points: every code after the relays but the Super Weight. For the codes events have
// it is IsCombinedEvent; a code above 32 counts here as points, as the mark formatters have it.
constexpr bool IsMarkedInPoints(int event)
{
    return event > kLastRelayEvent && event != kEventSuperWeight;
}

} // namespace ks
