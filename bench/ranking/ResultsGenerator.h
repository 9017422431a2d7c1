#pragma once
// The generated team database of the benches: made by the program's own creation code and filled
// with RESULTS results (1,000,000 by default): 20,000 athletes of 40 teams, 1,000 meets, races in
// metres and yards, hand times, hurdles and throws with notes, field events in both units,
// combined events, relays by age range, relay legs, statuses, rows without a mark and ties.
#include "../BenchSize.h"
#include "../BenchTeamDb.h"
#include "core/ResultSortKey.h"
#include "data/DatabaseGlobals.h"
#include "data/RankPasses.h"
#include "platform/db/Types.h"

#include <QDate>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace ks::bench {

constexpr int kAthletes = 20000;
constexpr int kMeets = 1000;
constexpr int kTeams = 40;

struct EventKind {
    int code;
    qint32 distance;
    const char* unit;
    const char* note;
    const char* iR; // "I", "R", or "N" for relay legs (stored under an individual event)
    const char* sex;
    int loHi;
    int entrants;
    double base; // mean mark: hundredths of a second, centimetres, hundredths of an inch, points
    double spread;
};

// One meet's events; 1,000 results a meet.
inline const std::vector<EventKind>& MeetEvents()
{
    static const std::vector<EventKind> events = {
        {1, 100, "M", "", "I", "M", 99, 48, 1180, 90},      {1, 200, "M", "", "I", "M", 99, 45, 2420, 180},
        {1, 400, "M", "", "I", "M", 99, 45, 5400, 400},     {1, 100, "E", "", "I", "M", 99, 40, 1080, 80},
        {2, 800, "M", "", "I", "M", 99, 45, 12600, 900},    {2, 1500, "M", "", "I", "M", 99, 45, 26500, 1800},
        {2, 3000, "M", "", "I", "M", 99, 40, 58000, 4000},  {3, 10, "E", "", "I", "M", 99, 40, 29000, 2000},
        {5, 110, "M", "39in", "I", "M", 99, 40, 1600, 120}, {5, 110, "M", "42in", "I", "M", 99, 40, 1650, 120},
        {5, 300, "M", "", "I", "M", 99, 40, 4300, 300},     {9, 0, "M", "", "I", "M", 99, 40, 170, 12},
        {11, 0, "M", "", "I", "M", 99, 45, 580, 50},        {11, 0, "E", "", "I", "M", 99, 40, 22800, 1900},
        {13, 0, "M", "4kg", "I", "M", 99, 45, 1250, 150},   {13, 0, "E", "4kg", "I", "M", 99, 40, 49000, 5800},
        {13, 0, "M", "5kg", "I", "M", 99, 40, 1150, 140},   {14, 0, "M", "", "I", "M", 99, 40, 3800, 500},
        {23, 0, "M", "", "I", "M", 99, 12, 600000, 60000},  {19, 400, "M", "", "R", "M", 99, 40, 4600, 250},
        {19, 400, "M", "", "R", "F", 99, 40, 5200, 280},    {19, 400, "M", "", "R", "M", 1314, 40, 5000, 260},
        {1, 100, "M", "", "N", "M", 99, 35, 1150, 90},
    };
    return events;
}

struct Row {
    qint32 meet, athlete, team, mtEvent;
    char iR;
    int event;
    qint32 distance, score;
    int nt;
    qint32 sortId;
    char unit, timing, stage;
    const char* note;
};

struct Generated {
    std::vector<Row> rows;
    std::vector<std::pair<qint32, QDate>> meets; // key, start
    std::vector<QString> types;
};

inline QString Type(int meet)
{
    static const char* const types[] = {"DUA", "INV", "CHA", "REL"};
    return QString::fromLatin1(types[meet % 4]);
}

inline QDate MeetDay(int meet)
{
    return QDate(2020, 1, 4).addDays(meet * 2);
}

// The runs give the engine the page cache the plain-SQLite reference has (128 MB); the engine's
// own default is the engine's matter. The memory child keeps the default.
inline void UsePageCache()
{
    gDb.ExecuteNative(QStringLiteral("PRAGMA cache_size=-131072"));
}

// The team database: created and opened as the program does, filled in one transaction.
inline Generated Generate(const QString& path, int results)
{
    NewTeamDatabase(path, {"TEAM", "MEET", "MTEVENT", "RESULT", "ATHLETE"});
    UsePageCache();

    Generated g;
    std::mt19937 random(20240406);
    std::normal_distribution<double> normal(0.0, 1.0);
    gDb.BeginTrans();
    for (int t = 1; t <= kTeams; ++t)
        gDb.Execute(QStringLiteral("INSERT INTO TEAM (Team, TCode, TName) VALUES (?, ?, ?)"), db::dbFailOnError,
                    {t, QStringLiteral("T%1").arg(t), QStringLiteral("Team %1").arg(t)});
    for (int a = 1; a <= kAthletes; ++a)
        gDb.Execute(QStringLiteral("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex, [Group]) VALUES (?, ?, ?, 'A', ?, ?)"),
                    db::dbFailOnError,
                    {a, 1 + a % kTeams, QStringLiteral("Athlete %1").arg(a), a % 2 ? QStringLiteral("M") : QStringLiteral("F"),
                     QStringLiteral("G%1").arg(a % 5)});
    qint32 mtEvent = 0;
    qint32 relayKey = 1000000;
    const int perMeet = std::max(1, results / kMeets);
    for (int m = 1; m <= kMeets && int(g.rows.size()) < results; ++m) {
        g.meets.emplace_back(m, MeetDay(m));
        gDb.Execute(QStringLiteral("INSERT INTO MEET (Meet, MName, Start, [End], MType, Out_Door) VALUES (?, ?, ?, ?, ?, ?)"),
                    db::dbFailOnError,
                    {m, QStringLiteral("Meet %1").arg(m), MeetDay(m), MeetDay(m), Type(m),
                     m % 3 ? QStringLiteral("O") : QStringLiteral("I")});
        int inMeet = 0;
        int mtEv = 0;
        for (const EventKind& e : MeetEvents()) {
            ++mtEvent;
            gDb.Execute(QStringLiteral("INSERT INTO MTEVENT (MTEVENT, MEET, MTEV, LO_HI, DISTANCE, EVENT, SEX, I_R, EV_SPEC, "
                                       "EVENT_YM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        db::dbFailOnError,
                        {mtEvent, m, ++mtEv, e.loHi, e.distance, e.code, QString::fromLatin1(e.sex),
                         QString::fromLatin1(*e.iR == 'R' ? "R" : "I"), QString::fromLatin1(e.note),
                         QString::fromLatin1(e.unit)});
            const int entrants = std::max(1, e.entrants * perMeet / 925);
            for (int k = 0; k < entrants && inMeet < perMeet && int(g.rows.size()) < results; ++k, ++inMeet) {
                Row r{};
                r.meet = m;
                r.mtEvent = mtEvent;
                r.iR = *e.iR;
                r.event = e.code;
                r.distance = e.distance;
                r.unit = *e.unit;
                r.note = e.note;
                r.stage = k % 4 == 3 ? 'P' : 'F';
                if (r.iR == 'R') {
                    r.athlete = ++relayKey;
                    r.team = 1 + k % kTeams;
                } else {
                    r.athlete = 1 + int((qint64(m) * 7919 + qint64(mtEv) * 104729 + qint64(k) * 31) % kAthletes);
                    r.team = 1 + r.athlete % kTeams;
                }
                const bool hand = e.distance > 0 && random() % 10 == 0;
                double mark = e.base + normal(random) * e.spread;
                qint32 score = qint32(std::max(1.0, mark));
                if (hand)
                    score = (score + 9) / 10 * 10; // to the tenth
                if (e.distance == 0)
                    score = -score;
                r.timing = hand ? 'H' : (e.distance > 0 ? 'A' : ' ');
                const int status = int(random() % 100);
                r.score = score;
                r.nt = 0;
                if (status < 1) {
                    r.nt = 1; // DQ: the score is kept
                } else if (status < 2) {
                    r.nt = 4;
                    r.score = 0;
                } else if (status < 3) {
                    r.score = 0; // a row without a mark
                }
                r.sortId = ResultSortKey(score, r.event, r.distance, QString(QChar(r.unit)), QString(QChar(r.timing)));
                g.rows.push_back(r);
            }
        }
    }
    const QString insert = QStringLiteral(
        "INSERT INTO RESULT (MEET, ATHLETE, TEAM, MTEVENT, I_R, EVENT, DISTANCE, SCORE, NT, SORT_ID, MARK_YD, EV_SPEC, F_P, "
        "TIMING, RANK, TRANK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)");
    for (const Row& r : g.rows)
        gDb.Execute(insert, db::dbFailOnError,
                    {r.meet, r.athlete, r.team, r.mtEvent, QString(QChar(r.iR)), r.event, r.distance, r.score, r.nt, r.sortId,
                     QString(QChar(r.unit)), QString::fromLatin1(r.note), QString(QChar(r.stage)),
                     r.timing == ' ' ? QString() : QString(QChar(r.timing))});
    gDb.CommitTrans();
    return g;
}

// The team database of FULL results (SMALL in a smoke run, KESTRUN_BENCH_RESULTS when set) at
// PATH, its stored ranks as the writers keep them; the number of results.
inline size_t GenerateRanked(const QString& path, int full, int small)
{
    const size_t n = Generate(path, ResultCount(full, small)).rows.size();
    RerankAll(PassProgress());
    return n;
}

} // namespace ks::bench
