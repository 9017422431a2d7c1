#pragma once
// What the demo builder works with: its own random numbers, the athletes, meet events and marks
// it makes, and the rules of how an athlete performs at a meet (DemoModel.cpp).
#include "DemoTables.h"

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace ks::demo {

// splitmix64: the same numbers on every machine and standard library, so that two runs give the
// same rows.
class Random {
public:
    explicit Random(quint64 seed) : state_(seed) {}
    quint64 next()
    {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % quint64(n)); }
    double uniform(double lo, double hi) { return lo + (hi - lo) * double(next() >> 11) / double(1ULL << 53); }

private:
    quint64 state_;
};

constexpr quint64 kSeed = 20250906;
constexpr int kOpenAges = 99; // Lo_Hi of an open event (0 to 99)

// A failure of the demo's own tables (a mark the parser refuses, a notable result nobody ran).
struct DemoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Athlete {
    const AthleteSpec* spec = nullptr;
    QString sex;
    int order = 0; // position in the tables, for ties
    qint32 key = 0;
    qint32 team = 0;
    QStringList events;
    bool has(const QString& k) const { return events.contains(k); }
};

struct MeetEvent {
    QString key;
    const EventSpec* event = nullptr;
    const RelaySpec* relay = nullptr;
    QString sex; // "M", "F" or "X"
    int number = 0;
    int code = 0;
    qint32 distance = 0;
    QString unit; // EVENT_YM
    QString note; // EV_SPEC
    QString division;
    qint32 entryKey = 0;
    qint32 resultKey = 0;
    bool isField() const { return distance == 0; }
};

// A mark as the program's parser gives it back from the typed text.
struct Parsed {
    qint32 score = 0;
    quint8 status = 0;
    QString exhibition;
    QString timing;
    QString unit;
};

// One athlete's (or relay team's) mark in one round of an event, before it is written.
struct Performance {
    Athlete* athlete = nullptr;
    std::vector<Athlete*> runners; // relay legs
    std::vector<qint32> legs;      // relay leg times
    QString letter;
    double level = 0;
    Parsed mark;
    qint32 sortKey = 0;
    int place = 0;
    int ourRank = 0; // among the team's marks in the race
    int points = 0;
    QString wind;
};

// The demo's rules (DemoModel.cpp).
QString S(const char* text);
const char* GradeCode(Grade g);
QString AthleteKeyOf(const QString& key);
QStringList LegPool(const QString& key);
bool IsTrackMeet(MeetStyle s);
int PlacesPerTeam(MeetStyle s);
double FieldStrength(MeetStyle s);
std::vector<int> ScoringTable(MeetStyle s, bool relay);
double BaseLevel(const Athlete& a, double progress);
double ModelValue(const EventSpec& e, const QString& sex, double level);
qint32 Hundredths(double seconds);
QString TypedTime(qint32 hundredths, bool hand);
QString TypedField(double metres, const QString& unit);
Parsed Parse(const QString& typed, const MeetEvent& ev);
QString WindText(int tenths);
bool TakesWindReading(int code, qint32 distance);
bool GetsNoWindInformation(int code, qint32 distance);
bool TakesSplits(const MeetEvent& ev);

} // namespace ks::demo
