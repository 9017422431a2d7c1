// The stored rank over the whole database and after one change: groups, ties, rows without a
// place, the progress panel, failures, and the agreement of both ways of ranking.
#include "fixtures/ResultsFixture.h"

#include "base/ErrorHandler.h"
#include "data/RankOne.h"
#include "data/RankPasses.h"
#include "data/RankWalk.h"
#include "data/RanksPending.h"
#include "data/SortKey.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"

#include <QRandomGenerator>
#include <sqlite3.h>
#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

using namespace ks;
using ks::test::EventRow;
using ks::test::ResultRow;

namespace {

class RankPassesTest : public ks::test::ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        addTeamAthleteMeet();
    }

    // A result of the athlete in EVENT (a meet event made for it when 0).
    qint32 result(qint32 mtEvent, qint32 sortId, int nt = 0, qint32 score = -1)
    {
        const int code = number(QStringLiteral("SELECT EVENT FROM MTEVENT WHERE MTEVENT=?"), {mtEvent});
        const qint32 distance = number(QStringLiteral("SELECT DISTANCE FROM MTEVENT WHERE MTEVENT=?"), {mtEvent});
        ResultRow r;
        r.meet = number(QStringLiteral("SELECT MEET FROM MTEVENT WHERE MTEVENT=?"), {mtEvent});
        r.athlete = athlete;
        r.team = team;
        r.mtEvent = mtEvent;
        r.event = code;
        r.distance = distance;
        r.score = score == -1 ? sortId : score;
        r.sortId = sortId;
        r.nt = nt;
        r.unit = value(QStringLiteral("SELECT EVENT_YM FROM MTEVENT WHERE MTEVENT=?"), {mtEvent}).nzString();
        r.note = value(QStringLiteral("SELECT EV_SPEC FROM MTEVENT WHERE MTEVENT=?"), {mtEvent}).nzString();
        r.stage = QStringLiteral("F%1").arg(++stages).right(1);
        // One row per meet event and stage: a new meet for each further result.
        r.meet = addMeet(QDate(2024, 4, 6).addDays(stages));
        return addResult(r);
    }
    qint32 event(int code, qint32 distance, const QString& unit = QStringLiteral("M"), const QString& note = QString())
    {
        EventRow e;
        e.meet = meet;
        e.event = code;
        e.distance = distance;
        e.unit = unit;
        e.note = note;
        return addEvent(e);
    }

    // Five 100 m results: two tied, one slower, one with a status, one without a mark.
    QList<qint32> tieStatusAndNoMark()
    {
        const qint32 dash = event(1, 100);
        return {result(dash, 1050), result(dash, 1050), result(dash, 1062), result(dash, 1001, 1), result(dash, 0, 0, 0)};
    }

    // Every row's RANK by its key.
    std::map<qint32, qint32> allRanks()
    {
        std::map<qint32, qint32> out;
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT RESULT, RANK FROM RESULT"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out[qint32(rs.Value(0).nzLong())] = qint32(rs.Value(1).nzLong());
        return out;
    }

    // MEETS meets a week apart from FIRST, each with a race in metres and in yards, a jump in metres
    // and in feet (their notes from NOTEOF(event code, meet number)) and a relay; ATHLETES athletes
    // of two teams each with a race and a jump at every meet, each in one unit or the other; few
    // distinct marks, so that ties are many; now and then a status or no mark; the relays of both
    // teams at every meet. Every row's RANK from the SQL expression RANK.
    void addManyResults(int athletes, int meets, const QDate& first, const std::function<QString(int, int)>& noteOf,
                        const QString& rank)
    {
        const qint32 other = addTeam(QStringLiteral("BBB"));
        for (int a = 0; a < athletes; ++a)
            addAthlete(a % 2 ? team : other, a % 3 ? QStringLiteral("M") : QStringLiteral("F"));
        for (int m = 0; m < meets; ++m) {
            const qint32 day = addMeet(first.addDays(7 * m));
            for (const auto& [code, distance, unit, iR] : std::vector<std::tuple<int, qint32, const char*, const char*>>{
                     {1, 100, "M", "I"}, {1, 100, "E", "I"}, {11, 0, "M", "I"}, {11, 0, "E", "I"}, {19, 400, "M", "R"}}) {
                EventRow e;
                e.meet = day;
                e.event = code;
                e.distance = distance;
                e.unit = QLatin1String(unit);
                e.iR = QLatin1String(iR);
                e.note = noteOf(code, m);
                addEvent(e);
            }
        }
        exec(QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, TEAM, MTEVENT, I_R, EVENT, DISTANCE, SCORE, NT, SORT_ID, "
                            "MARK_YD, EV_SPEC, F_P, TIMING, RANK) SELECT MTEVENT.MEET, ATHLETE.ATHLETE, ATHLETE.TEAM, "
                            "MTEVENT.MTEVENT, 'I', MTEVENT.EVENT, MTEVENT.DISTANCE, IIf((ATHLETE.ATHLETE + MTEVENT.MEET) "
                            "MOD 19 = 0, 0, IIf(MTEVENT.DISTANCE > 0, 1, -1) * (1000 + (ATHLETE.ATHLETE * 7 + MTEVENT.MEET * "
                            "13) MOD 23)), IIf((ATHLETE.ATHLETE + MTEVENT.MEET) MOD 17 = 0, 1, 0), IIf(MTEVENT.DISTANCE > 0, "
                            "1, -1) * (1000 + (ATHLETE.ATHLETE * 7 + MTEVENT.MEET * 13) MOD 23), MTEVENT.EVENT_YM, "
                            "MTEVENT.EV_SPEC, 'F', 'A', %1 FROM ATHLETE, MTEVENT WHERE MTEVENT.I_R = 'I' AND "
                            "IIf(MTEVENT.EVENT_YM = 'M', 1, 0) = IIf((ATHLETE.ATHLETE + MTEVENT.MEET + MTEVENT.DISTANCE) "
                            "MOD 5 <> 0, 1, 0)")
                 .arg(rank));
        // The relays of both teams at every meet.
        exec(
            QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, TEAM, MTEVENT, I_R, EVENT, DISTANCE, SCORE, NT, SORT_ID, MARK_YD, "
                           "F_P, TIMING, RANK) SELECT MTEVENT.MEET, TEAM.TEAM, TEAM.TEAM, MTEVENT.MTEVENT, 'R', 19, 400, "
                           "IIf(MTEVENT.MEET MOD 7 = 0, 0, 4500 + (MTEVENT.MEET * TEAM.TEAM) MOD 5), 0, 4500 + (MTEVENT.MEET * "
                           "TEAM.TEAM) MOD 5, 'M', 'F', 'A', 0 FROM TEAM, MTEVENT WHERE MTEVENT.I_R = 'R'"));
    }

    // addManyResults with notes that differ in case and trailing blanks, ranks some right already,
    // and now and then no distance or a Null rank.
    void addNotedResults(int athletes, int meets)
    {
        const QStringList notes{QString(), QStringLiteral("Pit B"), QStringLiteral("pit b"), QStringLiteral("Pit B  ")};
        addManyResults(
            athletes, meets, QDate(2021, 3, 1), [&notes](int, int m) { return notes[m % 4]; },
            QStringLiteral("(ATHLETE.ATHLETE + MTEVENT.MEET) MOD 4"));
        exec(QStringLiteral("UPDATE RESULT SET DISTANCE = NULL WHERE RESULT MOD 29 = 5 AND DISTANCE > 0"));
        exec(QStringLiteral("UPDATE RESULT SET RANK = NULL WHERE RESULT MOD 31 = 7"));
    }

    // Every row's RANK as SQLite quotes it (NULL kept), by its key.
    std::map<qint32, QString> rankByKey()
    {
        std::map<qint32, QString> out;
        gDb.ForEachRowNative(QStringLiteral("SELECT RESULT, quote(RANK) FROM RESULT"), {},
                             [&](const std::vector<db::Variant>& row) {
                                 out[qint32(row[0].nzLong())] = row[1].nzString();
                                 return true;
                             });
        return out;
    }

    int stages = 0;
};

TEST_F(RankPassesTest, TiesShareAPlaceAndStatusesAndRowsWithoutAMarkTakeNone)
{
    const QList<qint32> keys = tieStatusAndNoMark();
    AddRank({});
    AddRankFieldEvents({});
    EXPECT_EQ(ranks(keys), (QList<qint32>{1, 1, 3, 9999, 9999}));
}

TEST_F(RankPassesTest, MetresAndYardsApartFieldUnitsTogetherNotesApart)
{
    const qint32 metres = event(1, 100, QStringLiteral("M"));
    const qint32 yards = event(1, 100, QStringLiteral("E"));
    const qint32 m1 = result(metres, 1210);
    const qint32 m2 = result(metres, 1190);
    const qint32 y1 = result(yards, 1100);
    // Shot put: 12.00 m (-12000 mm) and 40-00 (-12192 mm) with the same note, one list.
    const qint32 shotM = event(13, 0, QStringLiteral("M"), QStringLiteral("4kg"));
    const qint32 shotE = event(13, 0, QStringLiteral("E"), QStringLiteral("4kg"));
    const qint32 shotOther = event(13, 0, QStringLiteral("M"), QStringLiteral("5kg"));
    const qint32 s1 = result(shotM, -12000);
    const qint32 s2 = result(shotE, -12192);
    const qint32 s3 = result(shotOther, -11000);
    RerankAll({});
    EXPECT_EQ(ranks({m1, m2, y1}), (QList<qint32>{2, 1, 1}));
    EXPECT_EQ(ranks({s1, s2, s3}), (QList<qint32>{2, 1, 1}));
}

TEST_F(RankPassesTest, RelaysRankByAgeRangeWithoutAMarkTakeNoPlaceAndLegsAreNumbered)
{
    auto relayEvent = [&](int loHi) {
        EventRow e;
        e.meet = meet;
        e.event = 19;
        e.distance = 400;
        e.iR = QStringLiteral("R");
        e.loHi = loHi;
        return addEvent(e);
    };
    const qint32 open = relayEvent(99);
    const qint32 young = relayEvent(1314);
    auto relay = [&](qint32 mtEvent, qint32 sortId, qint32 score) {
        ResultRow r;
        r.meet = addMeet(QDate(2024, 5, 1).addDays(++stages));
        r.athlete = 500 + stages;
        r.team = team;
        r.mtEvent = mtEvent;
        r.iR = QStringLiteral("R");
        r.event = 19;
        r.distance = 400;
        r.score = score;
        r.sortId = sortId;
        return addResult(r);
    };
    const qint32 r1 = relay(open, 5000, 5000);
    const qint32 r2 = relay(open, 4900, 4900);
    const qint32 r3 = relay(young, 5100, 5100);
    const qint32 none = relay(open, 0, 0);
    RerankAll({});
    EXPECT_EQ(ranks({r1, r2, r3, none}), (QList<qint32>{2, 1, 1, 9999}));

    // Two legs of one runner with equal times: 1 and 2.
    const qint32 legEvent = event(1, 100);
    ResultRow leg;
    leg.athlete = athlete;
    leg.team = team;
    leg.mtEvent = legEvent;
    leg.iR = QStringLiteral("N");
    leg.score = leg.sortId = 1150;
    leg.meet = addMeet(QDate(2024, 6, 1));
    const qint32 l1 = addResult(leg);
    leg.meet = addMeet(QDate(2024, 6, 2));
    const qint32 l2 = addResult(leg);
    AddRankIndividualRelayLeg({});
    EXPECT_EQ(ranks({l1, l2}), (QList<qint32>{1, 2}));
    AddRankForOneRelayLeg(athlete, 1, 100);
    EXPECT_EQ(ranks({l1, l2}), (QList<qint32>{1, 2}));
}

TEST_F(RankPassesTest, GoalsTakePartInNoPassButRowsWithoutAMarkGet9999)
{
    const qint32 dash = event(1, 100);
    ResultRow goal;
    goal.meet = meet;
    goal.athlete = athlete;
    goal.team = team;
    goal.mtEvent = dash;
    goal.iR = QStringLiteral("G");
    goal.stage = QStringLiteral("G");
    goal.score = goal.sortId = 1100;
    goal.rank = -1;
    const qint32 withMark = addResult(goal);
    goal.score = goal.sortId = 0;
    goal.meet = addMeet(QDate(2024, 8, 1));
    const qint32 withoutMark = addResult(goal);
    RerankAll({});
    EXPECT_EQ(ranks({withMark, withoutMark}), (QList<qint32>{-1, 9999}));
}

// Progress as a window's panel sees it.
struct RecordedProgress {
    QList<int> shown;
    int hidden = 0;
    PassProgress panel()
    {
        return {[this](int p) { shown << p; }, [this] { ++hidden; }};
    }
};

TEST_F(RankPassesTest, PanelShowsFromNoughtToAHundredAndHidesOnlyWhenThePassHasOne)
{
    RecordedProgress empty;
    AddRank(empty.panel());
    AddRankIndividualRelayLeg(empty.panel());
    EXPECT_TRUE(empty.shown.isEmpty());
    EXPECT_EQ(empty.hidden, 1) << "the leg pass leaves the panel as it is";

    const qint32 dash = event(1, 100);
    for (int i = 0; i < 7; ++i)
        result(dash, 1100 + i);
    RecordedProgress seven;
    AddRank(seven.panel());
    ASSERT_FALSE(seven.shown.isEmpty());
    EXPECT_EQ(seven.shown.first(), 0);
    EXPECT_EQ(seven.shown.last(), 100);
    EXPECT_TRUE(std::is_sorted(seven.shown.begin(), seven.shown.end()));
    EXPECT_EQ(seven.shown.size(), 8) << "0, then once per changed percentage";
    EXPECT_EQ(seven.hidden, 1);
}

TEST_F(RankPassesTest, WalkWritesOnlyChangedRowsAndNeverCutsAGroupBetweenSlices)
{
    // Many athletes with a few results each, walked three rows at a time.
    QRandomGenerator random(7);
    const qint32 dash = event(1, 100);
    const qint32 other = addMeet(QDate(2025, 1, 1));
    QList<qint32> keys;
    for (int a = 0; a < 12; ++a) {
        const qint32 who = addAthlete(team);
        for (int i = 0; i < int(random.bounded(1, 6)); ++i) {
            ResultRow r;
            r.meet = i % 2 ? other : meet;
            r.athlete = who;
            r.team = team;
            r.mtEvent = dash;
            r.stage = QString(QChar(u'A' + i));
            r.score = r.sortId = 1100 + int(random.bounded(4));
            keys << addResult(r);
        }
    }
    RankWalk walk;
    walk.from = QStringLiteral("RESULT INNER JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT");
    walk.where = QStringLiteral("RESULT.I_R='I'");
    walk.sliceColumn = QStringLiteral("RESULT.ATHLETE");
    walk.order = walk.group = {QStringLiteral("RESULT.ATHLETE"), QStringLiteral("RESULT.DISTANCE")};
    walk.sliceRows = 3;
    const RankWalkResult first = RunRankWalk(walk);
    const QList<qint32> sliced = ranks(keys);
    EXPECT_EQ(first.rows, keys.size());
    EXPECT_EQ(first.written, keys.size());

    exec(QStringLiteral("UPDATE RESULT SET RANK=0"));
    walk.sliceRows = 100000;
    RunRankWalk(walk);
    EXPECT_EQ(ranks(keys), sliced);
    EXPECT_EQ(RunRankWalk(walk).written, 0) << "a second walk finds nothing to change";
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT ATHLETE FROM RESULT WHERE RANK=1)")), 12)
        << "every athlete's best is 1";
}

// A walk of a few groups (fewRows) writes its places where it ranks them, the others through the
// scratch table: the same places and counts either way, for RANK and for TRANK. A place that does
// not fit an Integer passes the row checks: TRANK (a Long) takes it, RANK refuses it and keeps
// what it held, the failure answered as the walk's.
TEST_F(RankPassesTest, AFewGroupsPlacesAreWrittenAsTheScratchTableWritesThem)
{
    const QList<qint32> keys = tieStatusAndNoMark();
    const qint32 c = keys[2];
    const struct {
        const char* target;
        qint32 noPlace;
        bool fewRows;
        QList<qint32> places; // empty: the write is refused
    } cases[] = {
        {"RANK", 9999, true, {1, 1, 3, 9999, 9999}},
        {"RANK", 9999, false, {1, 1, 3, 9999, 9999}},
        {"RANK", 32767, true, {1, 1, 3, 32767, 32767}},
        {"TRANK", 32768, true, {1, 1, 3, 32768, 32768}},
        {"TRANK", 100000, false, {1, 1, 3, 100000, 100000}},
        {"RANK", 32768, true, {}},
        {"RANK", 32768, false, {}},
    };
    for (const auto& k : cases) {
        const QString target = QLatin1String(k.target);
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(target).arg(k.noPlace).arg(k.fewRows).toStdString());
        exec(QStringLiteral("UPDATE RESULT SET RANK = 7, TRANK = 7"));
        RankWalk walk = MakeRankWalk(kResultWithMeetEvent, QStringLiteral("RESULT.I_R='I'"), kResultAthlete, {kResultAthlete});
        walk.target = target;
        walk.noPlace = k.noPlace;
        walk.fewRows = k.fewRows;
        int failures = 0;
        const auto leave = [&] {
            ++failures;
            return 2;
        };
        const RankWalkResult out = RunRankWalk(walk, {}, leave);
        const auto held = [&] { return target == QLatin1String("RANK") ? ranks(keys) : tranks(keys); };
        if (k.places.isEmpty()) {
            EXPECT_EQ(failures, 1);
            EXPECT_TRUE(out.left);
            EXPECT_EQ(held(), (QList<qint32>{7, 7, 7, 7, 7}));
            continue;
        }
        EXPECT_EQ(failures, 0);
        EXPECT_EQ(out.written, 5);
        EXPECT_EQ(held(), k.places);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE %1 = 7")
                             .arg(target == QLatin1String("RANK") ? QStringLiteral("TRANK") : QStringLiteral("RANK"))),
                  5)
            << "the other field is left alone";
        exec(QStringLiteral("UPDATE RESULT SET %1 = 2 WHERE RESULT = ?").arg(target), {c});
        EXPECT_EQ(RunRankWalk(walk, {}, leave).written, 1) << "only the row that changed is written again";
        EXPECT_EQ(held(), k.places);
    }
}

TEST_F(RankPassesTest, WholeDatabasePassAgreesWithTheOneChangeReRank)
{
    QRandomGenerator random(11);
    const qint32 other = addTeam(QStringLiteral("BBB"));
    QList<qint32> events;
    for (const auto& [code, distance, unit, note] :
         std::vector<std::tuple<int, qint32, const char*, const char*>>{{1, 100, "M", ""},
                                                                        {1, 100, "E", ""},
                                                                        {5, 110, "M", "39in"},
                                                                        {5, 110, "M", "42in"},
                                                                        {13, 0, "M", ""},
                                                                        {13, 0, "E", ""},
                                                                        {23, 0, "M", ""}})
        events << event(code, distance, QLatin1String(unit), QLatin1String(note));
    QList<qint32> athletes{athlete, addAthlete(team), addAthlete(other, QStringLiteral("F"))};
    int stage = 0;
    for (int i = 0; i < 120; ++i) {
        const qint32 mt = events[int(random.bounded(events.size()))];
        ResultRow r;
        r.meet = addMeet(QDate(2023, 1, 1).addDays(i));
        r.athlete = athletes[int(random.bounded(athletes.size()))];
        r.team = team;
        r.mtEvent = mt;
        r.event = number(QStringLiteral("SELECT EVENT FROM MTEVENT WHERE MTEVENT=?"), {mt});
        r.distance = number(QStringLiteral("SELECT DISTANCE FROM MTEVENT WHERE MTEVENT=?"), {mt});
        r.note = value(QStringLiteral("SELECT EV_SPEC FROM MTEVENT WHERE MTEVENT=?"), {mt}).nzString();
        r.unit = value(QStringLiteral("SELECT EVENT_YM FROM MTEVENT WHERE MTEVENT=?"), {mt}).nzString();
        r.sortId = (r.distance > 0 ? 1 : -1) * (1000 + int(random.bounded(20)));
        r.score = random.bounded(10) == 0 ? 0 : r.sortId;
        r.nt = random.bounded(8) == 0 ? 1 : 0;
        r.stage = QString::number(++stage % 10);
        addResult(r);
    }
    RerankAll({});
    const auto whole = allRanks();

    exec(QStringLiteral("UPDATE RESULT SET RANK=0"));
    db::Recordset sets = gDb.OpenRecordset(
        QStringLiteral("SELECT DISTINCT RESULT.ATHLETE, RESULT.EVENT, RESULT.DISTANCE, MTEVENT.EVENT_YM, RESULT.EV_SPEC "
                       "FROM RESULT INNER JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT"),
        db::dbOpenSnapshot);
    for (; !sets.Eof(); sets.MoveNext())
        AddRankForOne(qint32(sets.Value(0).nzLong()), int(sets.Value(1).nzLong()), qint32(sets.Value(2).nzLong()),
                      sets.Value(3).nzString(), sets.Value(4).nzString());
    sets.Close();
    EXPECT_EQ(allRanks(), whole);
}

// The places the program works out for the groups an import touched are the window statement's,
// row for row: ties, statuses, rows without a mark, no distance, notes and units that differ only
// in case, trailing blanks or an accent, relays by sex and age range; rows of other athletes and
// teams are left as they were.
TEST_F(RankPassesTest, RanksWorkedOutByTheProgramAreTheStatementsRowForRow)
{
    QRandomGenerator random(29);
    const qint32 other = addTeam(QStringLiteral("BBB"));
    const qint32 outside = addTeam(QStringLiteral("CCC"));
    QList<qint32> events;
    for (const auto& [code, distance, unit, note] :
         std::vector<std::tuple<int, qint32, const char*, const char*>>{{1, 100, "M", ""},
                                                                        {1, 100, "m", ""},
                                                                        {1, 100, "E", ""},
                                                                        {5, 110, "M", "39in"},
                                                                        {5, 110, "M", "39IN  "},
                                                                        {5, 110, "M", "39\u00edn"},
                                                                        {5, 110, "M", "39\u00cdN"},
                                                                        {13, 0, "M", ""},
                                                                        {13, 0, "E", "4kg"},
                                                                        {13, 0, "M", "4KG "},
                                                                        {23, 0, "M", ""}})
        events << event(code, distance, QString::fromUtf8(unit), QString::fromUtf8(note));
    QList<qint32> relays;
    for (const auto& [sex, loHi] : std::vector<std::pair<const char*, int>>{{"M", 99}, {"F", 99}, {"M", 1314}, {"m", 99}}) {
        EventRow e;
        e.meet = meet;
        e.event = 19;
        e.distance = 400;
        e.iR = QStringLiteral("R");
        e.sex = QLatin1String(sex);
        e.loHi = loHi;
        relays << addEvent(e);
    }
    const QList<qint32> athletes{athlete, addAthlete(team), addAthlete(other, QStringLiteral("F")), addAthlete(outside)};
    const QList<qint32> teams{team, other, outside};
    for (int i = 0; i < 400; ++i) {
        const bool relay = random.bounded(4) == 0;
        const qint32 mt = relay ? relays[int(random.bounded(relays.size()))] : events[int(random.bounded(events.size()))];
        ResultRow r;
        r.meet = addMeet(QDate(2023, 1, 1).addDays(i));
        r.athlete = relay ? 900 + i : athletes[int(random.bounded(athletes.size()))];
        r.team = teams[int(random.bounded(teams.size()))];
        r.mtEvent = mt;
        r.iR = relay ? QStringLiteral("R") : QStringLiteral("I");
        r.event = number(QStringLiteral("SELECT EVENT FROM MTEVENT WHERE MTEVENT=?"), {mt});
        r.distance = number(QStringLiteral("SELECT DISTANCE FROM MTEVENT WHERE MTEVENT=?"), {mt});
        r.note = value(QStringLiteral("SELECT EV_SPEC FROM MTEVENT WHERE MTEVENT=?"), {mt}).nzString();
        r.unit = value(QStringLiteral("SELECT EVENT_YM FROM MTEVENT WHERE MTEVENT=?"), {mt}).nzString();
        r.sortId = (r.distance > 0 ? 1 : -1) * (1000 + int(random.bounded(12)));
        r.score = random.bounded(10) == 0 ? 0 : r.sortId;
        r.nt = random.bounded(8) == 0 ? 1 : 0;
        r.stage = QString::number(i % 10);
        r.rank = int(random.bounded(30));
        const qint32 key = addResult(r);
        if (random.bounded(15) == 0)
            exec(QStringLiteral("UPDATE RESULT SET DISTANCE = NULL WHERE RESULT = ?"), {key});
        if (random.bounded(15) == 0)
            exec(QStringLiteral("UPDATE RESULT SET RANK = NULL WHERE RESULT = ?"), {key});
    }
    // Every row's RANK (Null kept) by its key, and whether it lies outside the groups ranked: a
    // relay of the third team, a result of the fourth athlete.
    const auto snapshot = [&] {
        std::map<qint32, std::pair<QString, bool>> out;
        db::Recordset rs =
            gDb.OpenRecordset(QStringLiteral("SELECT RESULT, RANK, I_R, TEAM, ATHLETE FROM RESULT"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const bool relay = rs.Value(2).nzString() == QLatin1String("R");
            out[qint32(rs.Value(0).nzLong())] = {rs.Value(1).isNull() ? QStringLiteral("Null") : rs.Value(1).toString(),
                                                 relay ? rs.Value(3).nzLong() == outside : rs.Value(4).nzLong() == athletes[3]};
        }
        return out;
    };
    auto before = snapshot();
    const auto ranked = [&](bool inMemory) {
        SetRankWalksInMemory(inMemory);
        for (const auto& [key, row] : before)
            exec(QStringLiteral("UPDATE RESULT SET RANK = ? WHERE RESULT = ?"),
                 {row.first == QLatin1String("Null") ? db::Variant::null() : db::Variant(row.first.toInt()), db::Variant(key)});
        AddRankIndividual({}, RankScope{.where = QStringLiteral("RESULT.ATHLETE IN (?, ?, ?) AND RESULT.EVENT IN (1, 5, 13, 23)"),
                                        .params = {db::Variant(athletes[0]), db::Variant(athletes[1]), db::Variant(athletes[2])},
                                        .fewRows = true});
        AddRankRelay({}, RankScope{.where = QStringLiteral("RESULT.TEAM IN (?, ?) AND RESULT.EVENT IN (19)"),
                                   .params = {db::Variant(team), db::Variant(other)},
                                   .fewRows = true});
        return snapshot();
    };
    const auto byStatement = ranked(false);
    EXPECT_EQ(ranked(true), byStatement);
    SetRankWalksInMemory(true);
    // The case holds what it is meant to: shared places, places without a distance, statuses
    // without one, relays placed, and rows outside the groups left as they were.
    const auto count = [&](const QString& where) { return number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE ") + where); };
    EXPECT_GT(count(QStringLiteral("RANK = 9999 AND NT = 1 AND SCORE <> 0")), 0);
    EXPECT_GT(count(QStringLiteral("I_R = 'R' AND RANK BETWEEN 2 AND 9998")), 0);
    EXPECT_GT(count(QStringLiteral("DISTANCE IS NULL AND RANK BETWEEN 1 AND 9998")), 0);
    EXPECT_GT(number(QStringLiteral("SELECT COUNT(*) FROM RESULT a INNER JOIN RESULT b ON a.ATHLETE = b.ATHLETE AND "
                                    "a.EVENT = b.EVENT AND a.DISTANCE = b.DISTANCE AND a.RANK = b.RANK AND "
                                    "a.RESULT < b.RESULT WHERE a.RANK < 9999")),
              0);
    int leftAlone = 0;
    for (const auto& [key, row] : byStatement)
        if (row.second) {
            EXPECT_EQ(row.first, before.at(key).first) << key;
            ++leftAlone;
        }
    EXPECT_GT(leftAlone, 0);
    // A note that is not plain ASCII sends its walk back to the statement; without them the
    // individual walk is ranked in memory too.
    exec(QStringLiteral("DELETE FROM RESULT WHERE EV_SPEC IN (?, ?)"),
         {db::Variant(QString::fromUtf8("39\u00edn")), db::Variant(QString::fromUtf8("39\u00cdN"))});
    before = snapshot();
    const auto plainByStatement = ranked(false);
    EXPECT_EQ(ranked(true), plainByStatement);
    SetRankWalksInMemory(true);
}

// RerankAll from every rank 0 on a table large enough that most of its rows change: the ranks are
// written in one pass and the indexes that hold RANK built again. Every rank equals the one the
// passes' rules give, worked out here row by row; the indexes are the same and agree with the
// table; a later run that changes a tenth of the ranks (indexes kept up row by row) agrees too.
TEST_F(RankPassesTest, RanksOfMostOfALargeTableAreTheRulesRanksWithTheIndexesWhole)
{
    // 40 meets with a race in metres and in yards, a jump in metres and in feet, and a relay; 150
    // athletes of two teams each with a race and a jump at every meet, each in one unit or the
    // other; few distinct marks, so that ties are many; now and then a status or no mark.
    addManyResults(
        150, 40, QDate(2022, 1, 1),
        [](int code, int m) { return code == 11 && m % 4 == 0 ? QStringLiteral("Pit B") : QString(); }, QStringLiteral("0"));
    ASSERT_GT(number(QStringLiteral("SELECT COUNT(*) FROM RESULT")), 12000);

    // The rules: each row's group, its place among the group's rows without a status, ties
    // sharing; a status, or no mark, takes no place.
    const auto expected = [&] {
        struct Row {
            qint32 key;
            QString group;
            int nt;
            qint32 sortId;
            bool placed;
        };
        std::vector<Row> rows;
        db::Recordset rs = gDb.OpenRecordset(
            QStringLiteral(
                "SELECT RESULT.RESULT, RESULT.I_R, RESULT.ATHLETE, RESULT.TEAM, RESULT.EVENT, RESULT.DISTANCE, "
                "RESULT.EV_SPEC, RESULT.SCORE, RESULT.NT, RESULT.SORT_ID, MTEVENT.EVENT_YM, MTEVENT.SEX, MTEVENT.LO_HI "
                "FROM RESULT INNER JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT"),
            db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const bool relay = rs.Value(1).nzString() == QLatin1String("R");
            const qint32 distance = qint32(rs.Value(5).nzLong());
            const QStringList parts =
                relay ? QStringList{QStringLiteral("R"),       rs.Value(3).nzString(), rs.Value(11).nzString(),
                                    QString::number(distance), rs.Value(4).nzString(), rs.Value(12).nzString(),
                                    rs.Value(10).nzString()}
                      : QStringList{QStringLiteral("I"),
                                    rs.Value(2).nzString(),
                                    QString::number(distance),
                                    rs.Value(4).nzString(),
                                    distance > 0 ? rs.Value(10).nzString() : QString(),
                                    rs.Value(6).nzString()};
            const int nt = int(rs.Value(8).nzLong());
            rows.push_back({qint32(rs.Value(0).nzLong()), parts.join(QLatin1Char('|')), nt, qint32(rs.Value(9).nzLong()),
                            rs.Value(7).nzLong() != 0 && nt == 0});
        }
        rs.Close();
        std::sort(rows.begin(), rows.end(),
                  [](const Row& a, const Row& b) { return std::tie(a.group, a.sortId) < std::tie(b.group, b.sortId); });
        std::map<qint32, qint32> out;
        QString group;
        qint32 place = 0, seen = 0, last = 0;
        for (const Row& r : rows) {
            if (!r.placed) {
                out[r.key] = 9999;
                continue;
            }
            if (r.group != group) {
                group = r.group;
                seen = 0;
            }
            ++seen;
            if (seen == 1 || r.sortId != last)
                place = seen;
            last = r.sortId;
            out[r.key] = place;
        }
        return out;
    };
    const auto indexes = [&] {
        QStringList out;
        gDb.ForEachRowNative(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='index' AND tbl_name='RESULT' "
                                            "ORDER BY name"),
                             {}, [&](const std::vector<db::Variant>& row) {
                                 out << row[0].nzString() + QLatin1Char(' ') + row[1].nzString();
                                 return true;
                             });
        return out;
    };
    const QStringList before = indexes();
    const auto want = expected();

    RerankAll({});
    EXPECT_EQ(allRanks(), want);
    EXPECT_EQ(indexes(), before);
    EXPECT_TRUE(gDb.IsSound()) << "every index agrees with the table";
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE ATHLETE=? AND I_R='I' AND DISTANCE=100 AND EVENT=1 AND "
                                    "MARK_YD='M' AND RANK=1"),
                     {athlete}),
              number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE ATHLETE=? AND I_R='I' AND DISTANCE=100 AND EVENT=1 AND "
                                    "MARK_YD='M' AND RANK+0=1"),
                     {athlete}))
        << "a seek through the index finds what the table holds";

    exec(QStringLiteral("UPDATE RESULT SET RANK=0 WHERE RESULT MOD 10 = 3"));
    RerankAll({});
    EXPECT_EQ(allRanks(), want);
    EXPECT_EQ(indexes(), before);
    EXPECT_TRUE(messages().isEmpty());
}

// The places of a batch that changes many rows, written from memory by one scan of the table, are
// the places the statements write through the scratch table, row for row (a Null kept): over
// ties, statuses, rows without a mark or a distance, notes that differ in case or trailing blanks,
// relays, and ranks some right already; and again when only a few rows here and there change.
TEST_F(RankPassesTest, ManyPlacesWrittenFromMemoryAreTheStatementsPlaces)
{
    addNotedResults(200, 36);
    ASSERT_GT(number(QStringLiteral("SELECT COUNT(*) FROM RESULT")), 13000);

    const auto snapshot = [&] { return rankByKey(); };
    // Both ways from the ranks of FROM, the import's passes over the whole table.
    const auto ranked = [&](const std::map<qint32, QString>& from, bool inMemory) {
        SetRankWalksInMemory(inMemory);
        gDb.ExecuteNativeUnchecked(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS was (key INTEGER PRIMARY KEY, rank)"));
        gDb.ExecuteNativeUnchecked(QStringLiteral("DELETE FROM temp.was"));
        db::Transaction tx(gDb);
        for (const auto& [key, rank] : from)
            gDb.ExecuteNativeUnchecked(QStringLiteral("INSERT INTO temp.was VALUES (?, %1)").arg(rank), {db::Variant(key)});
        gDb.ExecuteNativeUnchecked(QStringLiteral("UPDATE RESULT SET RANK = (SELECT rank FROM temp.was WHERE key = RESULT)"));
        AddRankIndividual({}, RankScope());
        AddRankRelay({}, RankScope());
        tx.commit();
        SetRankWalksInMemory(true);
        return snapshot();
    };
    const auto before = snapshot();
    const auto byStatement = ranked(before, false);
    int changed = 0;
    for (const auto& [key, rank] : byStatement)
        changed += rank != before.at(key) ? 1 : 0;
    ASSERT_GT(changed, 10000) << "enough changes for one scan of the table";
    EXPECT_EQ(ranked(before, true), byStatement);
    // The case holds what it is meant to: the notes apart by case and blanks are one group, whose
    // places run past the rows of any one spelling.
    qint64 spelledOnce = 0;
    qint64 lastPlace = 0;
    gDb.ForEachRowNative(QStringLiteral("SELECT SUM(CAST(EV_SPEC AS BLOB) = CAST('Pit B' AS BLOB)), MAX(RANK) FROM RESULT "
                                        "WHERE ATHLETE = ?1 AND EVENT = 11 AND EV_SPEC <> '' AND RANK < 9999"),
                         {db::Variant(athlete)}, [&](const std::vector<db::Variant>& row) {
                             spelledOnce = row[0].nzLong();
                             lastPlace = row[1].nzLong();
                             return false;
                         });
    EXPECT_GT(spelledOnce, 0);
    EXPECT_GT(lastPlace, spelledOnce);
    // A few rows here and there changed: written through the scratch table, alike too.
    std::map<qint32, QString> few = byStatement;
    for (auto& [key, rank] : few)
        if (key % 97 == 0)
            rank = QStringLiteral("0");
    const auto fewByStatement = ranked(few, false);
    EXPECT_EQ(ranked(few, true), fewByStatement);
    EXPECT_EQ(fewByStatement, byStatement);
    EXPECT_TRUE(messages().isEmpty());
}

// The import's passes over the whole table, outside any transaction, read their rows in two and
// three parts at once: every row's RANK (Null kept) is the one read as one statement gives, and
// SQLite's window statement, from every rank 0 and from ranks left over, a group's rows and its
// notes spelled apart by case and blanks lying in every part.
TEST_F(RankPassesTest, PassesReadInPartsPlaceEveryRowAsOneRead)
{
    struct PartsBack {
        ~PartsBack()
        {
            db::SetReadParts(0, 100000);
            SetRankWalksInMemory(true);
        }
    } back;
    addNotedResults(12, 9);
    const auto snapshot = [&] { return rankByKey(); };
    const auto leftOver = snapshot();
    for (const bool fromNought : {false, true}) {
        const auto passes = [&](bool inMemory, int parts) {
            SetRankWalksInMemory(inMemory);
            db::SetReadParts(parts, 1);
            if (fromNought)
                exec(QStringLiteral("UPDATE RESULT SET RANK = 0"));
            else
                for (const auto& [key, rank] : leftOver)
                    gDb.ExecuteNativeUnchecked(QStringLiteral("UPDATE RESULT SET RANK = %1 WHERE RESULT = ?").arg(rank),
                                               {db::Variant(key)});
            AddRankIndividual({}, RankScope());
            AddRankRelay({}, RankScope());
            return snapshot();
        };
        const auto byStatement = passes(false, 1);
        EXPECT_NE(byStatement, leftOver);
        for (const int parts : {1, 2, 3})
            EXPECT_EQ(passes(true, parts), byStatement) << parts << " parts" << (fromNought ? ", from nought" : "");
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(RankPassesTest, OneChangeReRanksOnlyItsSetAndMatchesNotesWithApostrophes)
{
    const qint32 plain = event(5, 100, QStringLiteral("M"), QStringLiteral("33'"));
    const qint32 other = event(5, 100, QStringLiteral("M"), QStringLiteral("30in"));
    const qint32 a = result(plain, 1500);
    const qint32 b = result(plain, 1450);
    const qint32 kept = result(other, 1400);
    exec(QStringLiteral("UPDATE RESULT SET RANK=77"));
    AddRankForOne(athlete, 5, 100, QStringLiteral("M"), QStringLiteral("33'"));
    EXPECT_EQ(ranks({a, b, kept}), (QList<qint32>{2, 1, 77}));

    // An empty set writes nothing and says nothing.
    AddRankForOne(athlete, 2, 800, QStringLiteral("M"), QString());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(RankPassesTest, FailedPassSaysRunRepairOnceAndTheOthersStillRun)
{
    const qint32 dash = event(1, 100);
    const qint32 shot = event(13, 0);
    const qint32 run = result(dash, 1100);
    const qint32 field = result(shot, -1200);
    // Writes of running-event ranks fail; field-event ranks are written.
    gDb.ExecuteNative(QStringLiteral("CREATE TEMP TRIGGER refuse_rank BEFORE UPDATE OF RANK ON RESULT "
                                     "WHEN NEW.DISTANCE > 0 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    host.queueAnswer(ui::vbAbort); // the error box: leave
    host.queueAnswer(ui::vbOK);    // "Your fastest times may not be correct.  Run Repair."
    RerankAll({});
    EXPECT_EQ(messages().count(QStringLiteral("Your fastest times may not be correct.  Run Repair.")), 1);
    EXPECT_EQ(rankOf(run), 0);
    EXPECT_EQ(rankOf(field), 1);
    EXPECT_EQ(gErrSource, QStringLiteral("basUtil.AddRank"));
}

// A commit held up by another user's read is made again when the answer is Retry, and the ranks
// the walk wrote stay: the walk never says it is done with its work taken back.
TEST_F(RankPassesTest, ACommitHeldUpIsMadeAgainOnRetry)
{
    const qint32 dash = event(1, 100);
    const qint32 slow = result(dash, 1100);
    const qint32 fast = result(dash, 1050);
    RankWalk walk;
    walk.from = kResultWithMeetEvent;
    walk.where = QStringLiteral("RESULT.I_R='I'");
    walk.sliceColumn = kResultAthlete;
    walk.order = walk.group = {QStringLiteral("RESULT.DISTANCE")};

    // The other user's open read transaction keeps the file from being written.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(gDb.Name().toUtf8().constData(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT COUNT(*) FROM RESULT;", nullptr, nullptr, nullptr), SQLITE_OK);
    gDb.SetBusyTimeout(0);
    int failures = 0;
    const RankWalkResult out = RunRankWalk(walk, {}, [&] {
        ++failures;
        sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr); // the read ends meanwhile
        return int(errRetry);
    });
    sqlite3_close(reader);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(out.left);
    EXPECT_EQ(out.written, 2);
    EXPECT_EQ(gDb.TransactionDepth(), 0);
    EXPECT_EQ(ranks({slow, fast}), (QList<qint32>{2, 1}));
}

TEST(SortKeyBands, HandTimeOffsetByDistanceAndTheMileRun)
{
    gOptFATUnder200 = 24;
    gOptFATOver200 = 14;
    gOptFATOver400 = 7;
    const struct {
        qint32 distance;
        int event;
        qint32 offset;
    } cases[] = {{100, 1, 24}, {299, 2, 24}, {300, 2, 14}, {400, 1, 14}, {401, 2, 7}, {10, 3, 7}, {20, 3, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(HandTimeOffset(c.distance, c.event), c.offset) << c.distance << " event " << c.event;
    EXPECT_EQ(HandTimeAdjusted(1234, 299, 2), 1258);
    EXPECT_EQ(HandTimeAdjusted(2147483640, 100, 1), 2147483647);
}

} // namespace

// A write marks "ranks pending" in its own transaction: committed, the next opening re-ranks
// and clears the mark; taken back, the mark goes with it and nothing is re-ranked.
TEST_F(RankPassesTest, AnOpeningReranksADatabaseMarkedRanksPending)
{
    const struct {
        const char* what;
        bool commit;
        QList<qint32> after;
    } cases[] = {
        {"committed with the write", true, {1, 2}},
        {"taken back with the write", false, {0, 0}},
    };
    const QString path = gDbPath;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint32 dash = event(1, 100);
        const qint32 a = result(dash, 1050);
        const qint32 b = result(dash, 1062);
        gDb.Execute(QStringLiteral("UPDATE RESULT SET RANK=0"));
        {
            db::Transaction write(gDb);
            SetRanksPending(gDb);
            EXPECT_TRUE(RanksPending(gDb));
            if (c.commit)
                write.commit();
        }
        EXPECT_EQ(RanksPending(gDb), c.commit);
        // As a kill leaves it: closed without the re-rank, opened again.
        CloseGlobalRecordsets();
        gDb.Close();
        gDbOpen = false;
        ASSERT_TRUE(open(path));
        EXPECT_EQ(ranks({a, b}), c.after);
        EXPECT_FALSE(RanksPending(gDb));
        gDb.Execute(QStringLiteral("DELETE * FROM RESULT"));
    }
}
