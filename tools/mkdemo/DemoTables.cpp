/*
 * Holds the demo's fixed content as constant arrays and hands them out as spans, with two lookups
 * by key for events and relays. The tables refer to each other by position and by text: coaches
 * name their team by index, notable results name their meet by index, and athletes, meets and
 * relay legs name events by key. Nothing checks these links when the program is built, so
 * reordering teams or meets, or renaming a key, means adjusting each table that refers to it.
 * Dates are day offsets which SeasonDay turns into calendar days.
 */
#include "DemoTables.h"

#include <cstring>

namespace ks::demo {

// Day 0 is a Saturday, so multiples of 7 are Saturdays too: 49 gives 25 October 2025. Negative
// offsets reach back before the first meet, -21 giving 16 August. Moving the base date by anything
// but whole weeks changes the weekday of every meet.
QDate SeasonDay(int offset)
{
    return QDate(2025, 9, 6).addDays(offset);
}

namespace {

// The position is the team's number in the coaches table: 0 for the boys, 1 for the girls. The sex
// column is what separates the two teams' athletes.
const TeamSpec kTeams[] = {
    {"LHSB", "Larkfield High School Boys", "Larkfield Boys", "M", "boystrack@larkfield-hs.example", "(555) 010-4400"},
    {"LHSG", "Larkfield High School Girls", "Larkfield Girls", "F", "girlstrack@larkfield-hs.example", "(555) 010-4401"},
};

// A coach who serves both teams has one row per team, so a changed phone number or certificate has
// to be entered twice. Each team has exactly one head coach.
const CoachSpec kCoaches[] = {
    {0, "Gregory", "Lawson", "Head Coach", true, "Level 2 Coach", "(555) 010-4410"},
    {0, "Rafael", "Mendes", "Sprints/Hurdles", false, "Level 1 Coach", "(555) 010-4412"},
    {0, "Karen", "Whitfield", "Distance", false, "Level 2 Coach", "(555) 010-4413"},
    {0, "Tom", "Brandt", "Throws", false, "CPR/First Aid", "(555) 010-4414"},
    {1, "Denise", "Okoro", "Head Coach", true, "Level 2 Coach", "(555) 010-4411"},
    {1, "Rafael", "Mendes", "Sprints/Hurdles", false, "Level 1 Coach", "(555) 010-4412"},
    {1, "Karen", "Whitfield", "Distance", false, "Level 2 Coach", "(555) 010-4413"},
    {1, "Tom", "Brandt", "Throws", false, "CPR/First Aid", "(555) 010-4414"},
};

// Event keys: 100 200 400 800 1600 3200, HH (110 m / 100 m hurdles), IH (300 m hurdles), HJ PV LJ
// TJ, SP (shot put), DT (discus), XC (cross-country and road races).
const AthleteSpec kBoys[] = {
    {"Marcus", "Bennett", "J", Senior, "SPR", 92, "100 200 LJ"},  {"Diego", "Alvarez", "M", Junior, "SPR", 85, "100 200 400"},
    {"Kenji", "Tanaka", "", Sophomore, "SPR", 70, "100 200"},     {"Samuel", "Okafor", "C", Senior, "SPR", 88, "200 400"},
    {"Liam", "O'Connell", "P", Freshman, "SPR", 55, "100 200"},   {"Arjun", "Patel", "R", Junior, "HUR", 80, "HH IH HJ"},
    {"Mateo", "Rossi", "L", Sophomore, "HUR", 62, "HH IH LJ"},    {"Noah", "Fischer", "", Freshman, "HUR", 45, "HH IH"},
    {"Elijah", "Brooks", "T", Senior, "DIS", 90, "800 1600 XC"},  {"Tomas", "Novak", "", Junior, "DIS", 86, "1600 3200 XC"},
    {"Hassan", "Karimi", "A", Senior, "DIS", 82, "1600 3200 XC"}, {"Ethan", "Walsh", "D", Sophomore, "DIS", 72, "800 1600 XC"},
    {"Isaac", "Mensah", "K", Junior, "DIS", 75, "400 800 XC"},    {"Lucas", "Moreau", "", Freshman, "DIS", 58, "1600 3200 XC"},
    {"Daniel", "Kowalski", "S", Sophomore, "DIS", 60, "3200 XC"}, {"Andre", "Dubois", "", Senior, "DIS", 68, "800 1600 XC"},
    {"Caleb", "Jensen", "W", Freshman, "DIS", 48, "1600 XC"},     {"Omar", "Haddad", "", Junior, "JMP", 84, "LJ TJ 100"},
    {"Ryan", "Nguyen", "B", Sophomore, "JMP", 66, "HJ LJ TJ"},    {"Jamal", "Harris", "E", Senior, "JMP", 89, "HJ LJ 200"},
    {"Felix", "Bauer", "", Junior, "JMP", 74, "PV LJ"},           {"Mason", "Clarke", "G", Freshman, "JMP", 50, "PV HJ"},
    {"Javier", "Ortega", "", Senior, "THR", 87, "SP DT"},         {"Kofi", "Asante", "N", Junior, "THR", 80, "SP DT"},
    {"Nikolai", "Petrov", "", Sophomore, "THR", 64, "SP DT"},     {"Owen", "Gallagher", "F", Freshman, "THR", 46, "SP DT"},
    {"Wei", "Zhang", "", Junior, "SPR", 73, "400 800"},           {"Gabriel", "Santos", "R", Sophomore, "SPR", 65, "100 400 LJ"},
    {"Tyler", "Reed", "", Freshman, "DIS", 40, "800 XC", true},   {"Aiden", "Murphy", "J", Senior, "THR", 70, "SP DT"},
};

// Some last names occur in both the boys' and the girls' table, which is why notable results are
// matched on the first name as well. No row here sets the last field, so all the girls stay active
// after the fall.
const AthleteSpec kGirls[] = {
    {"Sofia", "Ramirez", "", Senior, "SPR", 91, "100 200 LJ"},     {"Amara", "Nwosu", "O", Junior, "SPR", 88, "100 200 400"},
    {"Emma", "Lindqvist", "", Sophomore, "SPR", 68, "100 200"},    {"Olivia", "Carter", "A", Senior, "SPR", 83, "200 400"},
    {"Aaliyah", "Johnson", "", Freshman, "SPR", 60, "100 200"},    {"Priya", "Sharma", "", Junior, "HUR", 82, "HH IH LJ"},
    {"Isabella", "Conti", "R", Sophomore, "HUR", 65, "HH IH HJ"},  {"Zoe", "Martin", "", Freshman, "HUR", 47, "HH IH"},
    {"Hannah", "Weber", "L", Senior, "DIS", 90, "1600 3200 XC"},   {"Mei", "Chen", "", Junior, "DIS", 85, "800 1600 XC"},
    {"Leila", "Farouk", "", Sophomore, "DIS", 76, "1600 3200 XC"}, {"Grace", "Kim", "S", Senior, "DIS", 80, "400 800 XC"},
    {"Nora", "Hansen", "", Freshman, "DIS", 62, "1600 3200 XC"},   {"Sienna", "Walsh", "M", Junior, "DIS", 70, "800 1600 XC"},
    {"Mia", "Novak", "", Freshman, "DIS", 55, "1600 XC"},          {"Ingrid", "Larsen", "", Sophomore, "DIS", 58, "3200 XC"},
    {"Rosa", "Delgado", "T", Senior, "DIS", 66, "800 XC"},         {"Camila", "Torres", "", Junior, "JMP", 84, "LJ TJ 100"},
    {"Yuki", "Sato", "", Sophomore, "JMP", 71, "HJ LJ"},           {"Chloe", "Dupont", "E", Senior, "JMP", 87, "HJ TJ 200"},
    {"Maya", "Goldberg", "", Junior, "JMP", 69, "PV LJ"},          {"Tessa", "Young", "", Freshman, "JMP", 50, "PV HJ"},
    {"Fatima", "Diallo", "", Senior, "THR", 89, "SP DT"},          {"Ana", "Silva", "B", Junior, "THR", 77, "SP DT"},
    {"Abigail", "Foster", "", Sophomore, "THR", 63, "SP DT"},      {"Kayla", "Robinson", "", Freshman, "THR", 45, "SP DT"},
    {"Ella", "Thompson", "", Junior, "SPR", 74, "400 800"},        {"Naomi", "Adeyemi", "", Sophomore, "SPR", 67, "100 400 LJ"},
    {"Ava", "Mitchell", "", Freshman, "DIS", 42, "800 XC"},        {"Lucia", "Herrera", "", Senior, "THR", 71, "SP DT"},
};

// The indoor events draw on the athletes' outdoor keys: 55 m on 100, 55 m hurdles on HH; the road
// races on XC.
const EventSpec kEvents[] = {
    {"55", 1, 55, 55, "", "", 6.45, 7.45, 7.15, 8.30},
    {"55H", 5, 55, 55, "39in", "33in", 7.50, 9.60, 8.20, 10.40},
    {"100", 1, 100, 100, "", "", 10.85, 12.90, 12.10, 14.70},
    {"200", 1, 200, 200, "", "", 22.10, 26.40, 24.90, 30.40},
    {"400", 1, 400, 400, "", "", 49.30, 58.80, 57.00, 69.00},
    {"800", 2, 800, 800, "", "", 115.5, 141.0, 134.0, 167.0},
    {"1600", 2, 1600, 1600, "", "", 262.0, 332.0, 306.0, 388.0},
    {"3200", 2, 3200, 3200, "", "", 568.0, 715.0, 658.0, 825.0},
    {"HH", 5, 110, 100, "39in", "33in", 14.60, 19.60, 14.90, 19.90},
    {"IH", 5, 300, 300, "36in", "30in", 39.00, 47.50, 44.50, 55.50},
    {"HJ", 9, 0, 0, "", "", 2.00, 1.55, 1.70, 1.30},
    {"PV", 10, 0, 0, "", "", 4.50, 2.90, 3.50, 2.10},
    {"LJ", 11, 0, 0, "", "", 7.00, 5.30, 5.80, 4.30},
    {"TJ", 12, 0, 0, "", "", 14.10, 11.20, 11.60, 9.20},
    {"SP", 13, 0, 0, "12lb", "4kg", 16.40, 10.00, 12.80, 7.60},
    {"DT", 14, 0, 0, "1.6kg", "1kg", 50.00, 27.00, 40.00, 20.00},
    {"XC", 2, 5000, 5000, "", "", 958, 1265, 1115, 1490},
    {"XCJV", 2, 5000, 5000, "", "", 958, 1265, 1115, 1490},
    {"5K", 2, 5000, 5000, "", "", 930, 1230, 1085, 1450},
    {"MILE", 3, 10, 10, "", "", 268, 350, 316, 405},
};

// The leg distances add up to the relay's distance, and each leg key has to exist in the events
// table. Key and leg distance may differ: the first DMR leg is 1200 m run from the 1600 marks, and
// 1200 + 400 + 800 + 1600 = 4000. The gain from a running start applies to the legs after the
// first.
const RelaySpec kRelays[] = {
    {"4x100", 19, 400, {"100", "100", "100", "100"}, {100, 100, 100, 100}, 0.8},
    {"4x200", 19, 800, {"200", "200", "200", "200"}, {200, 200, 200, 200}, 0.6},
    {"4x400", 19, 1600, {"400", "400", "400", "400"}, {400, 400, 400, 400}, 0.5},
    {"4x800", 19, 3200, {"800", "800", "800", "800"}, {800, 800, 800, 800}, 0.4},
    {"SMR", 20, 800, {"100", "100", "200", "400"}, {100, 100, 200, 400}, 0.7},
    {"DMR", 21, 4000, {"1600", "400", "800", "1600"}, {1200, 400, 800, 1600}, 0.4},
};

// Rows are in date order, and their positions are the meet numbers in the notable results, so a
// new meet in the middle shifts the numbers after it. The events column mixes event and relay
// keys. The days from which marks count split the season in three: -21 for the fall, 86 for indoor
// and 176 for outdoor meets. Day 244 is Friday, 8 May 2026, which fits the remark about Friday
// prelims and Saturday finals. The upcoming meet has zeros for teams and places because it has no
// results yet.
const MeetSpec kMeets[] = {
    {"Larkfield Cross Country Invitational", 0, 1, "C", "O", "INV", "Hollis Park, Larkfield", MeetStyle::CrossCountry, -21,
     "XC XCJV", 14, 3, 2, "Varsity and JV races on the park course"},
    {"Tri-County Cross Country Championship", 49, 1, "C", "O", "CHM", "Maple Ridge Golf Course, Dunmore", MeetStyle::CrossCountry,
     -21, "XC", 9, 2, 4, "Top 7 runners per team"},
    {"Harvest Run 5K", 82, 1, "R", "O", "RR", "Main Street, Larkfield", MeetStyle::RoadRace, -21, "5K MILE", 0, 0, 0,
     "Community race with a one-mile fun run"},
    {"Winter Indoor Classic", 126, 1, "T", "I", "INV", "Northgate University Fieldhouse", MeetStyle::IndoorInvitational, 86,
     "HJ PV LJ TJ SP 55H 55 1600 4x200 400 800 200 3200 4x400", 18, 5, 3, "200 m flat track"},
    {"Valley Conference Indoor Championship", 154, 1, "T", "I", "CHM", "Northgate University Fieldhouse",
     MeetStyle::IndoorChampionship, 86, "HJ PV LJ TJ SP 55H 55 1600 4x200 400 800 200 3200 4x400", 8, 2, 3,
     "Three entries per event and team"},
    {"Larkfield vs. Eastbrook Dual Meet", 203, 1, "T", "O", "DUA", "Larkfield High School Stadium", MeetStyle::Dual, 176,
     "HJ PV LJ TJ SP DT 4x800 HH 100 1600 4x100 400 IH 800 200 3200 4x400", 2, 1, 2, "Hand timed"},
    {"Larkfield Relays", 224, 1, "T", "O", "INV", "Larkfield High School Stadium", MeetStyle::Relays, 176,
     "HJ PV LJ TJ SP DT 4x800 SMR 4x100 DMR 4x200 100 1600 4x400", 12, 4, 3, "Relays and field events"},
    {"Valley Conference Championship", 244, 2, "T", "O", "CHM", "Eastbrook High School", MeetStyle::Championship, 176,
     "HJ PV LJ TJ SP DT 4x800 HH 100 1600 4x100 400 IH 800 200 3200 4x400", 8, 2, 1, "Sprint prelims Friday, finals Saturday"},
    {"District Championship", 258, 2, "T", "O", "CHM", "Dunmore Memorial Stadium", MeetStyle::Upcoming, 176,
     "HJ PV LJ TJ SP DT 4x800 HH 100 1600 4x100 400 IH 800 200 3200 4x400", 0, 0, 0, "Entries due four days before"},
};

// A row takes effect only if that meet runs the event and the athlete takes part in it;
// DemoBuilder::typedMark then notes the row's index as used. Meet 5, for example, is the dual
// meet, whose program includes HH, TJ and 3200.
const NotableResult kNotable[] = {
    {0, "Jensen", "Caleb", "XCJV", "DNF"}, {5, "Fischer", "Noah", "HH", "DQ"}, {5, "Nguyen", "Ryan", "TJ", "FOUL"},
    {5, "Moreau", "Lucas", "3200", "X"},   {6, "Young", "Tessa", "PV", "NH"},  {7, "Martin", "Zoe", "IH", "DQ"},
};

// Type 0 holds the group codes of the athlete tables and type 3 the meet types of the meets table.
// Every group and meet type used above has its row here, so a new one needs a row as well.
const CodeSpec kExtraCodes[] = {
    {0, "SPR", "Sprints"},   {0, "HUR", "Hurdles"},      {0, "DIS", "Distance"},      {0, "JMP", "Jumps"},
    {0, "THR", "Throws"},    {1, "V", "Varsity"},        {1, "JV", "Junior Varsity"}, {3, "INV", "Invitational"},
    {3, "DUA", "Dual Meet"}, {3, "CHM", "Championship"}, {3, "RR", "Road Race"},
};

// Callers get the length with the span, so entries can be added without changing a count
// elsewhere.
const char* const kStreets[] = {
    "Orchard Lane", "Birch Street", "Millbrook Road", "Cedar Court",  "Hillcrest Avenue",
    "Willow Way",   "Park Terrace", "Elm Street",     "Sunset Drive", "Quarry Road",
};

const char* const kParentNames[] = {
    "Michael", "Laura",  "David",  "Maria",  "James",  "Anita", "Robert", "Helen", "Joseph", "Grace",
    "Peter",   "Yvonne", "Carlos", "Ingrid", "Samuel", "Rita",  "Victor", "Nadia", "Paul",   "Teresa",
};

} // namespace

// The arrays live as long as the program, so this span and those below stay valid and may be kept
// without copying.
std::span<const TeamSpec> Teams()
{
    return kTeams;
}
std::span<const CoachSpec> Coaches()
{
    return kCoaches;
}
std::span<const AthleteSpec> Boys()
{
    return kBoys;
}
std::span<const AthleteSpec> Girls()
{
    return kGirls;
}
std::span<const EventSpec> Events()
{
    return kEvents;
}
std::span<const RelaySpec> Relays()
{
    return kRelays;
}
std::span<const MeetSpec> Meets()
{
    return kMeets;
}
std::span<const NotableResult> NotableResults()
{
    return kNotable;
}
std::span<const CodeSpec> ExtraCodes()
{
    return kExtraCodes;
}
std::span<const char* const> Streets()
{
    return kStreets;
}
std::span<const char* const> ParentNames()
{
    return kParentNames;
}

// Compares whole keys, case included, so 55 does not find 55H. The result is null for an unknown
// key and also for a relay key such as 4x400; the key itself must not be null.
const EventSpec* FindEvent(const char* key)
{
    for (const EventSpec& e : kEvents)
        if (std::strcmp(e.key, key) == 0)
            return &e;
    return nullptr;
}

// No key is in both the event and the relay table, so an entry of a meet's program is found by at
// most one of the two lookups.
const RelaySpec* FindRelay(const char* key)
{
    for (const RelaySpec& r : kRelays)
        if (std::strcmp(r.key, key) == 0)
            return &r;
    return nullptr;
}

} // namespace ks::demo
