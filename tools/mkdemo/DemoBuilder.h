/*
 * Builds the demo's rows meet by meet on one shared state. For each meet, addMeet first sets the
 * style, progress, indoor and hand-timing flags and the meet's key, then writes the event rows,
 * and then runs the events, whose code reads those members instead of taking them as parameters.
 * The random numbers and the season's bests carry over from one meet to the next, so the order of
 * the calls shapes the rows. A row is written by add, then set, then save.
 */
#pragma once
// The demo's rows made from its tables: the roster (DemoBuilder.cpp), the meets with their events
// and entries (DemoMeets.cpp), the individual results (DemoResults.cpp) and the relays
// (DemoRelays.cpp), written through table-type recordsets.
#include "DemoModel.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QSet>
#include <map>

namespace ks::demo {

// A table written row by row through a table-type recordset.
class Rows {
public:
    Rows(db::Database& d, const QString& table) : rs_(d.OpenRecordset(table, db::dbOpenTable)) {}
    ~Rows() { rs_.Close(); }
    // The destructor closes the recordset, so a copy would close it a second time.
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    Rows& add()
    {
        rs_.AddNew();
        return *this;
    }
    Rows& set(const char* field, const db::Variant& v)
    {
        rs_.SetValue(QString::fromLatin1(field), v);
        return *this;
    }
    // Callers read the new row's key between add() and save(), to store it in the rows that refer
    // to this one.
    qint32 key(const char* field) const { return rs_.Value(QString::fromLatin1(field)).toLong(); }
    void save() { rs_.Update(); }

private:
    db::Recordset rs_;
};

class DemoBuilder {
public:
    explicit DemoBuilder(db::Database& d);

    void build();

private:
    void setUpOptions();

    // --- the roster ----------------------------------------------------------------------
    void addCodes();
    void addTeams();
    void addAthletes();
    void addContact(const Athlete& a);

    // --- meets, events and entries -------------------------------------------------------
    void addMeet(int index, const MeetSpec& m, double progress);
    std::vector<MeetEvent> makeEvents(const MeetSpec& m, double fee);
    // ENTRIES tells the entry table's row, which also has a fee, from the result table's.
    qint32 addEventRow(Rows& rows, const MeetEvent& ev, bool entries, double fee);
    // Events an athlete does at this meet, relays included.
    int eventsOf(const Athlete& a) const { return eventsRun_.value(a.key); }
    int eventCap() const;
    bool takesPart(const Athlete& a) const;
    double expected(const Athlete& a) const { return BaseLevel(a, progress_); }
    std::vector<Athlete*> participants(const MeetEvent& ev);
    void addEntry(const MeetEvent& ev, const Athlete& a);
    std::pair<int, int> heatAndLane(const MeetEvent& ev);

    // --- individual results and season bests ---------------------------------------------
    QString typedMark(const MeetEvent& ev, const Athlete& a, double level);
    void runEvent(const MeetEvent& ev);
    std::vector<Performance> race(const MeetEvent& ev, const std::vector<Athlete*>& who, const QString& round);
    void placeField(std::vector<Performance>& field, const std::vector<int>& scoring, bool scored, double strengthScale);
    std::vector<qint32> lapTimes(const MeetEvent& ev, qint32 total);
    void addSplits(qint32 resultKey, const std::vector<qint32>& cumulative);
    qint32 addResult(const MeetEvent& ev, const Performance& p, const QString& round);
    QString bestKey(const Athlete& a, const MeetEvent& ev) const;
    void noteBest(const Athlete& a, const MeetEvent& ev, const Parsed& mark);
    void commitSeasonBests();
    const Parsed* seasonBest(const Athlete& a, const MeetEvent& ev) const;

    // --- relays --------------------------------------------------------------------------
    void runRelay(const MeetEvent& ev);
    // USED carries the A team's runners over to the B team, so nobody runs in both. Fewer than
    // four come back when a leg finds no runner.
    std::vector<Athlete*> pickRunners(const MeetEvent& ev, qint32 team, std::vector<Athlete*>& used);
    Performance runRelayLegs(const MeetEvent& ev, const QString& letter, const std::vector<Athlete*>& runners);
    qint32 addRelayRow(const MeetEvent& ev, qint32 team, const Performance& p);
    void enterRelay(const MeetEvent& ev, qint32 team, const Performance& p);
    // The sex is not part of the key, since a team runs only the relays of its own sex.
    static QString relayKey(const MeetEvent& ev, qint32 team, const QString& letter);
    void addRelayResult(const MeetEvent& ev, qint32 team, const Performance& p);

    db::Database& db_;
    Rows code_, team_, coach_, athlete_, info_, meet_, mtevent_, mtevente_, entry_, relay_, result_, splits_;
    // One stream serves all draws: an added or dropped draw changes the random values of every row
    // after it.
    Random random_{kSeed};
    // A relay leg longer than this is stored as event 2, others as event 1: at 400, an 800 leg
    // gives 2 and a 400 leg gives 1.
    int dashDistance_ = 400;
    std::vector<qint32> teamKeys_;
    // Picked runners are held as pointers into this vector, so it must not grow while they are in
    // use.
    std::vector<Athlete> athletes_;
    QHash<QString, QString> addresses_;
    QHash<QString, QString> phones_;
    QSet<int> notableUsed_;
    std::map<QString, std::pair<qint32, Parsed>> seasonBests_;
    std::map<QString, std::pair<qint32, Parsed>> pendingBests_;
    QHash<QString, qint32> relayBests_;
    QHash<qint32, int> eventsRun_;
    QHash<qint32, int> heatsDrawn_;
    int meetIndex_ = 0;
    MeetStyle style_ = MeetStyle::Dual;
    double progress_ = 0;
    bool indoor_ = false;
    bool hand_ = false;
    qint32 meetKey_ = 0;
};

} // namespace ks::demo
