#include "core/EventKinds.h"

#include <gtest/gtest.h>

#include <string>

using namespace ks;

// Every code an event has, 0 ("no event"), and codes no event has on either side: one row per
// code with the kinds it is, written out by hand from the event list.
TEST(EventKinds, EveryCodeIsTheKindsItsEventIs)
{
    struct Case {
        int code;
        const char* kinds; // r running, v vertical jump, h horizontal jump, t throw, f field,
                           // l relay, c combined, p marked in points
    };
    const Case cases[] = {
        {-1, ""},   {0, ""},    {1, "r"},   {2, "r"},   {3, "r"},   {4, "r"},   {5, "r"},   {6, "r"},    {7, "r"},   {8, "r"},
        {9, "vf"},  {10, "vf"}, {11, "hf"}, {12, "hf"}, {13, "tf"}, {14, "tf"}, {15, "tf"}, {16, "tf"},  {17, "tf"}, {18, "f"},
        {19, "l"},  {20, "l"},  {21, "l"},  {22, "l"},  {23, "cp"}, {24, "cp"}, {25, "cp"}, {26, "cp"},  {27, "cp"}, {28, "cp"},
        {29, "cp"}, {30, "cp"}, {31, "tf"}, {32, "cp"}, {33, "p"},  {34, "p"},  {99, "p"},  {1000, "p"},
    };
    for (const Case& c : cases) {
        const std::string kinds = c.kinds;
        const auto is = [&](char k) { return kinds.find(k) != std::string::npos; };
        EXPECT_EQ(IsRunningEvent(c.code), is('r')) << c.code;
        EXPECT_EQ(IsVerticalJump(c.code), is('v')) << c.code;
        EXPECT_EQ(IsHorizontalJump(c.code), is('h')) << c.code;
        EXPECT_EQ(IsThrow(c.code), is('t')) << c.code;
        EXPECT_EQ(IsFieldEvent(c.code), is('f')) << c.code;
        EXPECT_EQ(IsRelayEvent(c.code), is('l')) << c.code;
        EXPECT_EQ(IsCombinedEvent(c.code), is('c')) << c.code;
        EXPECT_EQ(IsMarkedInPoints(c.code), is('p')) << c.code;
    }
}

// The codes by name, as the event list numbers them.
TEST(EventKinds, NamedCodes)
{
    // clang-format off
    const int codes[] = {kEventDash,          kEventRun,
                         kEventMileRun,       kEventWalk,
                         kEventHurdles,       kEventSteeplechase,
                         kEventHalfMarathon,  kEventMarathon,
                         kEventHighJump,      kEventPoleVault,
                         kEventLongJump,      kEventTripleJump,
                         kEventShotPut,       kEventDiscus,
                         kEventHammer,        kEventJavelin,
                         kEventWeightThrow,   kEventOther,
                         kEventRelay,         kEventSprintMedleyRelay,
                         kEventDistanceMedleyRelay, kEventShuttleHurdleRelay,
                         kEventDecathlon,     kEventHeptathlon,
                         kEventIndoorPentathlon, kEventOutdoorPentathlon,
                         kEventTriathlon,     kEventWeightPentathlon,
                         kEventBiathlon,      kEventTetrathlon,
                         kEventSuperWeight,   kEventOctathlon};
    // clang-format on
    for (int i = 0; i < int(std::size(codes)); ++i)
        EXPECT_EQ(codes[i], i + 1);
    EXPECT_EQ(kLastRelayEvent, 22);
}
