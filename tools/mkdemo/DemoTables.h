#pragma once
// What the demo team database holds: one high school's boys' and girls' teams with their coaches
// and athletes, and the meets of one season with their events. Plain tables, so that the demo is
// changed here and nowhere else; DemoDatabase turns them into rows.
#include <QDate>
#include <span>

namespace ks::demo {

// Every date of the demo is a number of days after the season's first meet.
QDate SeasonDay(int offset);

enum Grade { Freshman, Sophomore, Junior, Senior };

struct TeamSpec {
    const char* code; // TCode
    const char* name; // TName
    const char* shortName;
    const char* sex; // the team's athletes
    const char* email;
    const char* phone;
};

struct CoachSpec {
    int team; // index into Teams()
    const char* first;
    const char* last;
    const char* title;
    bool head;
    const char* cert;
    const char* phone;
};

struct AthleteSpec {
    const char* first;
    const char* last;
    const char* initial;
    Grade grade;
    const char* group;     // event group code
    int ability;           // 0 to 100: where the athlete stands among high school athletes
    const char* events;    // event keys (EventSpec) the athlete competes in, most important first
    bool inactive = false; // left the team after the fall: runs only cross-country and road races
};

// How an event is run and what marks high school athletes of each sex reach in it.
// Times in seconds, field marks in metres; "good" is a strong senior, "weak" a beginner.
struct EventSpec {
    const char* key;
    int code;          // event code
    int distanceM;     // distance of the boys' event (0: field event)
    int distanceF;     // distance of the girls' event
    const char* noteM; // event note (hurdle height, implement)
    const char* noteF;
    double goodM, weakM, goodF, weakF;
};

// A relay: its event and, per leg, the event key whose marks the leg is run from.
struct RelaySpec {
    const char* key;
    int code; // 19 relay, 20 sprint medley, 21 distance medley
    int distance;
    const char* legKeys[4];
    int legDistance[4];
    double flyingStart; // seconds a leg after the first gains from its running start
};

enum class MeetStyle { CrossCountry, RoadRace, IndoorInvitational, IndoorChampionship, Dual, Relays, Championship, Upcoming };

struct MeetSpec {
    const char* name;
    int day;           // first day, after SeasonDay(0)
    int days;          // length in days
    const char* kind;  // MEET_KIND
    const char* venue; // OUT_DOOR
    const char* type;  // MTYPE (a meet-type code)
    const char* location;
    MeetStyle style;
    int sinceDay;       // marks since: first day of this part of the season
    const char* events; // event and relay keys in the order the meet runs them
    int teamsIn;
    int placeMen; // the team's finishing places (0: not scored)
    int placeWomen;
    const char* remarks;
};

// A result the season's story fixes rather than leaves to chance: a disqualification, a race not
// finished, a foul-out, an exhibition mark. The text is typed as a coach types it.
struct NotableResult {
    int meet;         // index into Meets()
    const char* last; // athlete's last name
    const char* first;
    const char* event; // event key
    const char* typed; // "DQ", "DNF", "FOUL", "NH", or "X" for an exhibition mark
};

struct CodeSpec {
    int type;
    const char* abbr;
    const char* desc;
};

std::span<const TeamSpec> Teams();
std::span<const CoachSpec> Coaches();
std::span<const AthleteSpec> Boys();
std::span<const AthleteSpec> Girls();
std::span<const EventSpec> Events();
std::span<const RelaySpec> Relays();
std::span<const MeetSpec> Meets();
std::span<const NotableResult> NotableResults();
std::span<const CodeSpec> ExtraCodes();

// Streets and parents' first names for the contact pages.
std::span<const char* const> Streets();
std::span<const char* const> ParentNames();

const EventSpec* FindEvent(const char* key);
const RelaySpec* FindRelay(const char* key);

} // namespace ks::demo
