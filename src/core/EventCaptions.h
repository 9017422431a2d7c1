#pragma once
// The individual events' option buttons as the event and record editors list them: event code,
// text id of the caption and the English caption.
#include "core/EventKinds.h"

namespace ks {

struct EventOptionCaption {
    int code;
    int id;
    const char* text;
};

inline constexpr EventOptionCaption kEventOptionCaptions[] = {
    // clang-format off
    {kEventDash, 427, "Dash"},
    {kEventRun, 412, "Run"},
    {kEventMileRun, 414, "Mile(s)"},
    {kEventWalk, 426, "Walk"},
    {kEventHurdles, 425, "Hurdles"},
    {kEventSteeplechase, 424, "Steeple Chs"},
    {kEventHalfMarathon, 404, "Half Marathon"},
    {kEventMarathon, 403, "Marathon"},
    {kEventHighJump, 423, "High Jump"},
    {kEventPoleVault, 422, "Pole Vault"},
    {kEventLongJump, 421, "Long Jump"},
    {kEventTripleJump, 420, "Triple Jump"},
    {kEventShotPut, 416, "Shot Put"},
    {kEventDiscus, 419, "Discus"},
    {kEventHammer, 418, "Hammer"},
    {kEventJavelin, 417, "Javelin"},
    {kEventWeightThrow, 415, "Weight Thrw"},
    {kEventOther, 413, "Other"},
    {kEventDecathlon, 411, "Decathlon"},
    {kEventHeptathlon, 410, "Heptathlon"},
    {kEventIndoorPentathlon, 409, "Indoor Pent"},
    {kEventOutdoorPentathlon, 408, "Outdoor Pent"},
    {kEventTriathlon, 407, "Triathlon"},
    {kEventWeightPentathlon, 406, "Weight Pent"},
    {kEventBiathlon, 398, "Biathlon"},
    {kEventTetrathlon, 397, "Tetrathlon"},
    {kEventSuperWeight, 396, "Super Weight"},
    {kEventOctathlon, 6182, "Octathlon"},
    // clang-format on
};

} // namespace ks
