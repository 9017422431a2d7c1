// The ranking service: TRANK under each family of filters on one fixture, the reset of the
// individual mode, relays, and the combined-event codes; the window runs it modally and closes.
#include "fixtures/ResultsFixture.h"

#include "core/RankingService.h"
#include "core/frmReRank.h"
#include "data/DatabasePassword.h"
#include "data/OpenDatabase.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Panel3D.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <functional>

using namespace ks;
using ks::test::EventRow;
using ks::test::ResultRow;

namespace {

// Where a result was made: its meet's day, type and venue, and its meet event.
struct Where {
    QDate day = QDate(2024, 4, 1);
    QString type;
    QString venue = QStringLiteral("O");
    int bracket = 0;
    QString division;
    QString note;
    QString unit = QStringLiteral("M");
};

// A request of a table of cases: its name and what it sets.
struct RequestCase {
    const char* name;
    std::function<void(RankingRequest&)> set;
};

class RankingServiceTest : public ks::test::ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        addTeamAthleteMeet(QStringLiteral("SPR"));
    }
    // A result of WHO in its own meet and meet event.
    qint32 result(qint32 who, int event, qint32 distance, qint32 sortId, const Where& w = Where(),
                  const QString& wind = QString(), qint32 multi = 0, const QString& mtEvX = QString(), int nt = 0)
    {
        EventRow e;
        e.event = event;
        e.distance = distance;
        e.unit = w.unit;
        e.bracket = w.bracket;
        e.division = w.division;
        e.note = w.note;
        e.mtEvX = mtEvX;
        ResultRow r;
        r.athlete = who;
        r.team = team;
        r.score = distance == 0 && sortId > 0 ? -sortId : sortId;
        r.sortId = sortId;
        r.wind = wind;
        r.multi = multi;
        r.nt = nt;
        return addOwnResult(e, r, w.day.addDays(++meets), w.type, w.venue);
    }
    int meets = 0;

    // Ranks left over from before a run: some Null, the others 0 to 3.
    void leftOver() { exec(QStringLiteral("UPDATE RESULT SET TRANK=IIf(RESULT MOD 5=0, Null, RESULT MOD 4)")); }
    // The old passes of R after the reset by the window statement, taken back: only their ranks,
    // as RANKS reads them, are kept.
    template <typename Ranks>
    QStringList ranksOfTheWindowStatement(const RankingRequest& r, const Ranks& ranks)
    {
        db::Transaction t(gDb);
        SetRankWalksInMemory(false);
        AddTRank(r, r.byBracket, {});
        AddTRankFieldEvents(r, {});
        SetRankWalksInMemory(true);
        return ranks();
    }
    // Each row as "key=TRANK", so that a difference names its row.
    QStringList everyTRank()
    {
        QStringList out;
        db::Recordset rs =
            gDb.OpenRecordset(QStringLiteral("SELECT RESULT, TRANK FROM RESULT ORDER BY RESULT"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1=%2")
                       .arg(rs.Value(0).nzLong())
                       .arg(rs.Value(1).isNull() ? QStringLiteral("Null") : QString::number(rs.Value(1).nzLong()));
        rs.Close();
        return out;
    }
};

TEST_F(RankingServiceTest, IndividualModeResetsEverythingAndRanksTheFilteredRows)
{
    const qint32 a = result(athlete, 1, 100, 1210);
    const qint32 b = result(athlete, 1, 100, 1210);
    const qint32 c = result(athlete, 1, 100, 1250);
    const qint32 dq = result(athlete, 1, 100, 1100, Where(), QString(), 0, QString(), 1);
    const qint32 noMark = result(athlete, 1, 100, 0);
    Where yards;
    yards.unit = QStringLiteral("E");
    const qint32 y = result(athlete, 1, 100, 1300, yards);
    const qint32 jumpM = result(athlete, 11, 0, -6000);
    Where english;
    english.unit = QStringLiteral("E");
    const qint32 jumpE = result(athlete, 11, 0, -6000, english);
    exec(QStringLiteral("UPDATE RESULT SET TRANK=55"));

    RankingRequest r;
    RunRankingService(r);
    EXPECT_EQ(tranks({a, b, c, dq, noMark, y}), (QList<qint32>{1, 1, 3, 0, 0, 1}));
    EXPECT_EQ(tranks({jumpM, jumpE}), (QList<qint32>{1, 1})) << "the same metric equivalent shares a place";
}

TEST_F(RankingServiceTest, DatesMeetTypeVenueAndAthleteFilters)
{
    Where early;
    early.day = QDate(2024, 1, 1);
    early.type = QStringLiteral("INV");
    early.venue = QStringLiteral("I");
    Where late;
    late.day = QDate(2024, 6, 1);
    late.type = QStringLiteral("DUA");
    const qint32 e1 = result(athlete, 1, 60, 790, early);
    const qint32 l1 = result(athlete, 1, 60, 780, late);
    const qint32 other = addAthlete(team, QStringLiteral("F"), QStringLiteral("Other"), QStringLiteral("DIS"));
    const qint32 o1 = result(other, 1, 60, 800, late);

    auto run = [&](const std::function<void(RankingRequest&)>& set) {
        RankingRequest r;
        set(r);
        RunRankingService(r);
        return tranks({e1, l1, o1});
    };
    EXPECT_EQ(run([](RankingRequest&) {}), (QList<qint32>{2, 1, 1}));
    EXPECT_EQ(run([](RankingRequest& r) { r.SinceDate = QDate(2024, 3, 1); }), (QList<qint32>{0, 1, 1}));
    EXPECT_EQ(run([](RankingRequest& r) { r.UntilDate = QDate(2024, 3, 1); }), (QList<qint32>{1, 0, 0}))
        << "an until date alone is a bound of its own";
    EXPECT_EQ(run([](RankingRequest& r) { r.MeetType = QStringLiteral("INV"); }), (QList<qint32>{1, 0, 0}));
    EXPECT_EQ(run([](RankingRequest& r) { r.MeetType = QStringLiteral("   "); }), (QList<qint32>{2, 1, 1}));
    EXPECT_EQ(run([](RankingRequest& r) { r.InOut = QStringLiteral("O"); }), (QList<qint32>{0, 1, 1}));
    EXPECT_EQ(run([](RankingRequest& r) { r.theSex = QStringLiteral("F"); }), (QList<qint32>{0, 0, 1}));
    EXPECT_EQ(run([](RankingRequest& r) { r.theGroup = QStringLiteral("SPR"); }), (QList<qint32>{2, 1, 0}));
    EXPECT_EQ(run([&](RankingRequest& r) { r.theAthlete = other; }), (QList<qint32>{2, 1, 1}))
        << "a run for one athlete resets only that athlete's results";
    EXPECT_EQ(run([&](RankingRequest& r) {
                  r.theAthlete = other;
                  r.SinceDate = QDate(2024, 7, 1);
              }),
              (QList<qint32>{2, 1, 0}));
    EXPECT_EQ(run([](RankingRequest& r) { r.MeetType = QStringLiteral("I'V"); }), (QList<qint32>{0, 0, 0}))
        << "a text with an apostrophe is a value like any other";
}

TEST_F(RankingServiceTest, WindLegalIllegalAndNone)
{
    const qint32 legal = result(athlete, 1, 100, 1200, Where(), QStringLiteral("+1.5"));
    const qint32 calm = result(athlete, 1, 100, 1210, Where(), QStringLiteral("+0.0"));
    const qint32 zero = result(athlete, 1, 100, 1190, Where(), QStringLiteral("0.0"));
    const qint32 none = result(athlete, 1, 100, 1180, Where(), QStringLiteral("NWI"));
    const qint32 strong = result(athlete, 1, 100, 1170, Where(), QStringLiteral("+3.5"));
    // A component of a combined event may have 4.0.
    const qint32 component = result(athlete, 1, 100, 1160, Where(), QStringLiteral("+3.5"), 4242, QStringLiteral("1"));
    const QList<qint32> all{legal, calm, zero, none, strong, component};

    RankingRequest r;
    r.Wind = 1;
    RunRankingService(r);
    EXPECT_EQ(tranks(all), (QList<qint32>{2, 3, 0, 0, 0, 1}));
    r.Wind = 2;
    RunRankingService(r);
    EXPECT_EQ(tranks(all), (QList<qint32>{0, 0, 3, 2, 1, 0}));
}

TEST_F(RankingServiceTest, BracketDivisionNotesAndRelayLegs)
{
    Where b1;
    b1.bracket = 1;
    b1.division = QStringLiteral("VAR");
    Where b2;
    b2.bracket = 2;
    b2.division = QStringLiteral("VAR");
    Where b1jv = b1;
    b1jv.division = QStringLiteral("JV");
    Where noted;
    noted.note = QStringLiteral("39in");
    const qint32 x1 = result(athlete, 5, 110, 1500, b1);
    const qint32 x2 = result(athlete, 5, 110, 1490, b2);
    const qint32 x3 = result(athlete, 5, 110, 1480, b1jv);
    const qint32 n1 = result(athlete, 5, 110, 1470, noted);
    const QList<qint32> all{x1, x2, x3, n1};
    auto run = [&](const std::function<void(RankingRequest&)>& set) {
        RankingRequest r;
        set(r);
        RunRankingService(r);
        return tranks(all);
    };
    EXPECT_EQ(run([](RankingRequest&) {}), (QList<qint32>{3, 2, 1, 1}));
    EXPECT_EQ(run([](RankingRequest& r) { r.NoNotes = true; }), (QList<qint32>{4, 3, 2, 1}));
    EXPECT_EQ(run([](RankingRequest& r) { r.byBracket = true; }), (QList<qint32>{2, 1, 1, 1}));
    EXPECT_EQ(run([](RankingRequest& r) { r.forRecords = true; }), (QList<qint32>{2, 1, 1, 1}));
    EXPECT_EQ(run([](RankingRequest& r) { r.Bracket = 2; }), (QList<qint32>{0, 1, 0, 0}));

    // Relay legs: with the individual results, or alone.
    ResultRow leg;
    leg.meet = addMeet(QDate(2024, 9, 1));
    leg.athlete = athlete;
    leg.team = team;
    EventRow e;
    e.meet = leg.meet;
    e.event = 5;
    e.distance = 110;
    leg.mtEvent = addEvent(e);
    leg.iR = QStringLiteral("N");
    leg.event = 5;
    leg.distance = 110;
    leg.score = leg.sortId = 1400;
    const qint32 l = addResult(leg);
    EXPECT_EQ(run([](RankingRequest& r) { r.NoNotes = true; }), (QList<qint32>{4, 3, 2, 1}));
    EXPECT_EQ(trankOf(l), 0);
    run([](RankingRequest& r) {
        r.NoNotes = true;
        r.forRelayLeg = true;
    });
    EXPECT_EQ(trankOf(l), 1);
    EXPECT_EQ(run([](RankingRequest& r) { r.forRelayLegONLY = true; }), (QList<qint32>{0, 0, 0, 0}));
    EXPECT_EQ(trankOf(l), 1);
}

// Ranked by bracket for records, the rows go by bracket alone and a division's place starts
// again wherever another division's row comes between in that order.
TEST_F(RankingServiceTest, ByBracketForRecordsDivisionsInterleaved)
{
    Where jv;
    jv.bracket = 1;
    jv.division = QStringLiteral("JV");
    Where var = jv;
    var.division = QStringLiteral("VAR");
    const qint32 jvFast = result(athlete, 5, 110, 1480, jv);
    const qint32 varMid = result(athlete, 5, 110, 1500, var);
    const qint32 jvSlow = result(athlete, 5, 110, 1510, jv);
    const qint32 varSlow = result(athlete, 5, 110, 1520, var);
    const qint32 varLast = result(athlete, 5, 110, 1530, var);
    RankingRequest r;
    r.byBracket = true;
    r.forRecords = true;
    RunRankingService(r);
    EXPECT_EQ(tranks({jvFast, varMid, jvSlow, varSlow, varLast}), (QList<qint32>{1, 1, 1, 1, 2}));
}

TEST_F(RankingServiceTest, RelayModeOverwritesOnlyRelays)
{
    const qint32 single = result(athlete, 1, 100, 1200);
    exec(QStringLiteral("INSERT INTO RELAY (MEET, TEAM, LETTER, SEX) VALUES (1, ?, 'A', 'M')"), {team});
    const qint32 relayKey = maxKey("RELAY", "RELAY");
    auto relay = [&](qint32 sortId, int loHi) {
        const qint32 meet = addMeet(QDate(2024, 5, 1).addDays(++meets));
        EventRow e;
        e.meet = meet;
        e.event = 19;
        e.distance = 400;
        e.iR = QStringLiteral("R");
        e.loHi = loHi;
        ResultRow r;
        r.meet = meet;
        r.athlete = relayKey;
        r.team = team;
        r.mtEvent = addEvent(e);
        r.iR = QStringLiteral("R");
        r.event = 19;
        r.distance = 400;
        r.score = r.sortId = sortId;
        return addResult(r);
    };
    const qint32 r1 = relay(4600, 99);
    const qint32 r2 = relay(4500, 99);
    const qint32 r3 = relay(4700, 1314);
    exec(QStringLiteral("UPDATE RESULT SET TRANK=9 WHERE RESULT=?"), {single});
    RankingRequest r;
    r.forRelay = true;
    r.forMultiFirstPass = true; // relay mode comes first
    RunRankingService(r);
    EXPECT_EQ(tranks({r1, r2, r3}), (QList<qint32>{2, 1, 1}));
    EXPECT_EQ(trankOf(single), 9) << "other rows keep what an earlier run left";
}

TEST_F(RankingServiceTest, CombinedEventCodesForAllAthletesAndOne)
{
    EXPECT_EQ(CombinedEventCode(23, 1), 2300100);
    EXPECT_EQ(CombinedEventCode(23, 1, 10), 2300110);
    EXPECT_EQ(ComponentNumber(QStringLiteral("9")), 9);
    EXPECT_EQ(ComponentNumber(QStringLiteral("O")), 10);
    EXPECT_EQ(ComponentNumber(QStringLiteral("B")), 0);

    // Three athletes' Decathlons of 7000, 6500 and 6000 points; the first with ten components.
    const qint32 second = addAthlete(team);
    const qint32 third = addAthlete(team);
    QList<qint32> totals;
    for (const auto& [who, points] : {std::pair{athlete, 700000}, std::pair{second, 650000}, std::pair{third, 600000}}) {
        const qint32 t = result(who, 23, 0, -points);
        exec(QStringLiteral("UPDATE RESULT SET MultiResultID=RESULT WHERE RESULT=?"), {t});
        totals << t;
    }
    QList<qint32> components;
    for (int c = 1; c <= 10; ++c)
        components << result(athlete, c <= 9 ? 1 : 2, 100, 1100 + c, Where(), QString(), totals[0],
                             c <= 9 ? QString::number(c) : QStringLiteral("O"));

    RankingRequest r;
    r.forMultiFirstPass = true;
    r.TopN = 3;
    RunRankingService(r);
    EXPECT_EQ(tranks(totals), (QList<qint32>{2300100, 2300100, 2300100})) << "each athlete's own best";
    EXPECT_EQ(trankOf(components[0]), 2300101);
    EXPECT_EQ(trankOf(components[8]), 2300109);
    EXPECT_EQ(trankOf(components[9]), 2300110) << "the tenth, \"O\", below the next place's code";

    r.SortByScore = true;
    RunRankingService(r);
    EXPECT_EQ(tranks(totals), (QList<qint32>{2300100, 2300200, 2300300}));
    EXPECT_EQ(trankOf(components[9]), 2300110);

    r.TopN = 1;
    exec(QStringLiteral("UPDATE RESULT SET TRANK=0"));
    RunRankingService(r);
    EXPECT_EQ(tranks(totals), (QList<qint32>{2300100, 2, 3})) << "places past the limit are no codes";

    // One athlete with two Heptathlons, no limit.
    const qint32 h1 = result(second, 24, 0, -550000);
    const qint32 h2 = result(second, 24, 0, -560000);
    exec(QStringLiteral("UPDATE RESULT SET MultiResultID=RESULT WHERE EVENT=24"));
    const qint32 hc = result(second, 1, 200, 2500, Where(), QString(), h2, QStringLiteral("2"));
    RankingRequest one;
    one.forMultiFirstPass = true;
    one.forMultiOneAthlete = true;
    one.SortByScore = true; // no effect in one-athlete mode
    one.theAthlete = second;
    gCurrentAthlete = second;
    RunRankingService(one);
    EXPECT_EQ(tranks({h2, h1}), (QList<qint32>{2400100, 2400200}));
    EXPECT_EQ(trankOf(hc), 2400102);
}

// The individual mode ranks both passes in one walk and writes its reset with the places; the
// old way reset every TRANK in place, then ran the running-event and the field pass in turn. Both
// from the same left-over TRANKs (held values, 0 and Null) on a fixture of ties, statuses, rows
// without a mark, field events in metres and feet, notes, brackets and divisions, relay legs,
// relays and combined events, under each filter the reports use: TRANK for TRANK over every row.
// The combined-event mode with its reset against a reset by hand.
TEST_F(RankingServiceTest, OneWalkEqualsTheResetAndBothPasses)
{
    const qint32 second = addAthlete(team, QStringLiteral("F"), QStringLiteral("Second"), QStringLiteral("DIS"));
    const qint32 third =
        addAthlete(addTeam(QStringLiteral("BBB")), QStringLiteral("M"), QStringLiteral("Third"), QStringLiteral("SPR"));
    const QList<qint32> who{athlete, second, third};
    const QStringList types{QString(), QStringLiteral("INV"), QStringLiteral("DUA")};
    const QStringList winds{QString(), QStringLiteral("1.5"), QStringLiteral("2.4"), QStringLiteral("+0.0"), QStringLiteral("0")};
    quint32 seed = 12345;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(n));
    };
    // Running events in metres and yards, hurdles with notes, field events in metres and feet.
    struct Kind {
        int event;
        qint32 distance;
        const char* unit;
        const char* note;
    };
    // Notes that differ only in case or trailing blanks are one note.
    const Kind kinds[] = {{1, 100, "M", ""},      {1, 100, "E", ""},  {1, 200, "M", ""}, {5, 110, "M", ""},
                          {5, 110, "M", "39in"},  {11, 0, "M", ""},   {11, 0, "E", ""},  {13, 0, "M", "4kg"},
                          {5, 110, "M", "39IN "}, {13, 0, "M", "4KG"}};
    const int kindCount = int(std::size(kinds));
    QList<qint32> rows;
    for (int i = 0; i < 200; ++i) {
        const Kind& k = kinds[next(kindCount)];
        Where w;
        w.day = QDate(2023, 1, 1).addDays(next(700));
        w.type = types[next(3)];
        w.venue = next(3) == 0 ? QStringLiteral("I") : QStringLiteral("O");
        w.bracket = next(3);
        w.division = next(2) ? QStringLiteral("VAR") : QStringLiteral("JV");
        w.note = QString::fromLatin1(k.note);
        w.unit = QString::fromLatin1(k.unit);
        // Few distinct marks, so that ties are many; now and then a status or no mark.
        qint32 sortId = k.distance > 0 ? 1200 + 10 * next(6) : 5000 + 100 * next(6);
        const int roll = next(10);
        const int nt = roll == 0 ? 1 + next(3) : 0;
        if (roll == 1 || (nt > 0 && next(2)))
            sortId = 0;
        EventRow e;
        e.event = k.event;
        e.distance = k.distance;
        e.unit = w.unit;
        e.bracket = w.bracket;
        e.division = w.division;
        e.note = w.note;
        ResultRow r;
        r.athlete = who[next(3)];
        r.team = team;
        r.score = k.distance == 0 && sortId > 0 ? -sortId : sortId;
        r.sortId = sortId;
        r.nt = nt;
        r.wind = winds[next(5)];
        // Now and then a relay leg.
        if (k.distance > 0 && next(8) == 0)
            r.iR = e.iR = QStringLiteral("N");
        rows << addOwnResult(e, r, w.day.addDays(++meets), w.type, w.venue);
    }
    // A relay and a Decathlon with a component.
    exec(QStringLiteral("INSERT INTO RELAY (MEET, TEAM, LETTER, SEX) VALUES (1, ?, 'A', 'M')"), {team});
    EventRow re;
    re.event = 19;
    re.distance = 400;
    re.iR = QStringLiteral("R");
    ResultRow rr;
    rr.athlete = maxKey("RELAY", "RELAY");
    rr.team = team;
    rr.iR = QStringLiteral("R");
    rr.score = rr.sortId = 4600;
    rows << addOwnResult(re, rr, QDate(2024, 5, 1));
    const qint32 total = result(athlete, 23, 0, -700000);
    exec(QStringLiteral("UPDATE RESULT SET MultiResultID=RESULT WHERE RESULT=?"), {total});
    rows << total << result(athlete, 1, 100, 1105, Where(), QString(), total, QStringLiteral("1"));
    // Rows the joins decide: a result whose meet event or athlete is gone, or that names no meet
    // event, is none of the ranked rows; units that differ in case or are missing (one unit with
    // no unit at all) and a missing bracket group as the statement groups them.
    const auto eventOf = [&](qint32 id) { return number(QStringLiteral("SELECT MTEVENT FROM RESULT WHERE RESULT=?"), {id}); };
    Where odd;
    odd.day = QDate(2023, 10, 1);
    odd.bracket = 2;
    const qint32 eventGone = result(athlete, 1, 100, 1200, odd);
    exec(QStringLiteral("DELETE FROM MTEVENT WHERE MTEVENT=?"), {eventOf(eventGone)});
    exec(QStringLiteral("UPDATE RESULT SET MTEVENT=Null WHERE RESULT=?"), {result(athlete, 1, 100, 1190, odd)});
    const qint32 gone = addAthlete(team, QStringLiteral("M"), QStringLiteral("Gone"), QStringLiteral("SPR"));
    result(gone, 1, 100, 1180, odd);
    result(gone, 11, 0, 5100, odd);
    exec(QStringLiteral("DELETE FROM ATHLETE WHERE ATHLETE=?"), {gone});
    for (const char* unit : {"m", "M", "E", "e"}) {
        odd.unit = QString::fromLatin1(unit);
        result(second, 1, 100, 1250, odd);
        result(second, 11, 0, 5200, odd);
    }
    odd.unit = QString();
    for (const qint32 sortId : {1240, 1260, 1250}) {
        exec(QStringLiteral("UPDATE MTEVENT SET EVENT_YM=Null, BRACKET=IIf(?=1260, Null, BRACKET) WHERE MTEVENT=?"),
             {sortId, eventOf(result(second, 1, 100, sortId, odd))});
        exec(QStringLiteral("UPDATE MTEVENT SET EVENT_YM=Null WHERE MTEVENT=?"),
             {eventOf(result(second, 11, 0, sortId * 4, odd))});
    }
    // An athlete numbered below 0, whose groups are numbered apart from the others'.
    exec(
        QStringLiteral("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex, [Group]) VALUES (-7, ?, 'Below', 'A', 'M', 'SPR')"),
        {team});
    odd.unit = QStringLiteral("M");
    for (const qint32 sortId : {1230, 1230, 1220})
        result(-7, 1, 100, sortId, odd);
    result(-7, 11, 0, 5300, odd);
    gCurrentMeet = number(QStringLiteral("SELECT MEET FROM RESULT WHERE RESULT=?"), {rows[7]});

    using Case = RequestCase;
    const QList<Case> cases{
        {"every meet", [](RankingRequest&) {}},
        {"since a date", [](RankingRequest& r) { r.SinceDate = QDate(2023, 9, 1); }},
        {"until a date", [](RankingRequest& r) { r.UntilDate = QDate(2024, 2, 1); }},
        {"between dates, one meet type",
         [](RankingRequest& r) {
             r.SinceDate = QDate(2023, 6, 1);
             r.UntilDate = QDate(2024, 6, 1);
             r.MeetType = QStringLiteral("INV");
         }},
        {"outdoor meets", [](RankingRequest& r) { r.InOut = QStringLiteral("O"); }},
        {"indoor meets", [](RankingRequest& r) { r.InOut = QStringLiteral("I"); }},
        {"since a date, divisions apart",
         [](RankingRequest& r) {
             r.SinceDate = QDate(2023, 9, 1);
             r.forRecords = true;
         }},
        {"by bracket", [](RankingRequest& r) { r.byBracket = true; }},
        {"by bracket, divisions apart",
         [](RankingRequest& r) {
             r.byBracket = true;
             r.forRecords = true;
         }},
        {"one bracket, notes ignored",
         [](RankingRequest& r) {
             r.Bracket = 2;
             r.NoNotes = true;
         }},
        {"relay legs too", [](RankingRequest& r) { r.forRelayLeg = true; }},
        {"relay legs only", [](RankingRequest& r) { r.forRelayLegONLY = true; }},
        {"legal wind, women",
         [](RankingRequest& r) {
             r.Wind = 1;
             r.theSex = QStringLiteral("F");
         }},
        {"illegal or no wind, one group",
         [](RankingRequest& r) {
             r.Wind = 2;
             r.theGroup = QStringLiteral("SPR");
         }},
        {"one team, the current meet",
         [&](RankingRequest& r) {
             r.theTeam = team;
             r.theMeet = 1;
         }},
        {"one athlete", [&](RankingRequest& r) { r.theAthlete = second; }},
    };
    // The old way, the two passes after the reset, with SQLite's window statement; the new way in
    // memory and by the window statement.
    const auto compareWays = [&](const Case& c) {
        RankingRequest r;
        c.set(r);
        leftOver();
        SetRankWalksInMemory(false);
        {
            db::Transaction t(gDb);
            AddTRank(r, r.byBracket, {});
            AddTRankFieldEvents(r, {});
            t.commit();
        }
        const QStringList old = everyTRank();
        leftOver();
        RunRankingService(r);
        SetRankWalksInMemory(true);
        EXPECT_EQ(everyTRank(), old) << c.name << ", by the window statement";
        leftOver();
        RunRankingService(r);
        EXPECT_EQ(everyTRank(), old) << c.name;
        if (r.theAthlete == 0)
            EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE SCORE=0 AND TRANK<>0")), 0) << c.name;
    };
    for (const Case& c : cases)
        compareWays(c);
    // More kinds of event than the in-memory ranking keeps in hand, met in turn: one athlete's
    // notes of one length, each note's rows hundreds of rows apart, its second round written in
    // another case with a trailing blank, and tied marks among them.
    for (int round = 0; round < 2; ++round)
        for (int n = 0; n < 400; ++n) {
            Where w;
            const QString note = QStringLiteral("n%1").arg(n, 3, 10, QLatin1Char('0'));
            w.note = round == 0 ? note : note.toUpper() + QLatin1Char(' ');
            w.bracket = n % 3;
            result(athlete, n % 2 ? 5 : 13, n % 2 ? 110 : 0, (n % 2 ? 1300 : 5000) + 10 * ((n / 2 + round) % 2), w);
        }
    compareWays(cases[0]);
    compareWays(cases[9]);
    // A row far from the others in the table, so that the places are not held as one run of rows.
    gDb.ExecuteNativeUnchecked(
        QStringLiteral("UPDATE RESULT SET rowid = rowid + 100000 WHERE rowid = (SELECT MAX(rowid) FROM RESULT)"));
    compareWays(cases[4]);
    // Results of WHO beyond plain ASCII in TEXT, one text in two cases: the first as FIRST, the
    // others as OTHER.
    const auto inTwoCases = [&](qint32 who, int event, qint32 distance, QString Where::*text, const QString& first,
                                const QString& other, std::initializer_list<qint32> sortIds, Where w) {
        bool firstOne = true;
        for (const qint32 sortId : sortIds) {
            w.*text = firstOne ? first : other;
            firstOne = false;
            result(who, event, distance, sortId, w);
        }
    };
    // A division, one division by the text order: the meet events' values are the statement's to
    // compare.
    Where late;
    late.day = QDate(2023, 11, 1);
    inTwoCases(second, 1, 100, &Where::division, QStringLiteral("J\u00e9"), QStringLiteral("J\u00c9"), {1210, 1210, 1200}, late);
    compareWays(cases[6]);
    // A note, one note by the text order.
    inTwoCases(athlete, 13, 0, &Where::note, QStringLiteral("4kg \u00f6"), QStringLiteral("4KG \u00d6"), {5200, 5100, 5100},
               Where());
    compareWays(cases[0]);
    // Two passes then, the running events ranked in memory and the field events by the statement.
    compareWays(cases[8]);

    // The combined-event mode with its reset equals a reset by hand before a run without one.
    const qint32 total2 = result(second, 23, 0, -650000, Where(), QString(), 0);
    exec(QStringLiteral("UPDATE RESULT SET MultiResultID=RESULT WHERE RESULT=?"), {total2});
    result(second, 11, 0, -5000, Where(), QString(), total2, QStringLiteral("2"));
    result(athlete, 23, 0, 0);
    const QList<Case> combined{
        {"every total by athlete", [](RankingRequest&) {}},
        {"by score, top 1, since a date",
         [](RankingRequest& r) {
             r.SortByScore = true;
             r.TopN = 1;
             r.SinceDate = QDate(2024, 1, 1);
         }},
        {"one athlete",
         [&](RankingRequest& r) {
             r.forMultiOneAthlete = true;
             r.theAthlete = athlete;
         }},
    };
    gCurrentAthlete = athlete;
    for (const Case& c : combined) {
        RankingRequest r;
        r.forMultiFirstPass = true;
        r.forMultiEvents = true;
        c.set(r);
        leftOver();
        exec(r.theAthlete != 0 ? QStringLiteral("UPDATE RESULT SET TRANK=0 WHERE ATHLETE=%1").arg(r.theAthlete)
                               : QStringLiteral("UPDATE RESULT SET TRANK=0"));
        RunRankingService(r);
        const QStringList old = everyTRank();
        leftOver();
        r.ClearTRank = true;
        RunRankingService(r);
        EXPECT_EQ(everyTRank(), old) << c.name;
    }
}

// Runs one after another, each over the ranks the one before left, rank every row as the old
// passes do by SQLite's window statement. A run of the request just run finds its ranks in place
// and writes nothing (the panel never goes up) only while the file is unchanged: a write by this
// opening or another, a run taken back by the caller's transaction, another current meet for a
// run of the current meet, and a new opening make it rank again.
TEST_F(RankingServiceTest, RunsOneAfterAnotherAndRepeatsRankAsTheWindowStatement)
{
    // Shared, so that another opening may write.
    const QString path = gDbPath;
    gDb.Close();
    ASSERT_TRUE(open(path, false));
    const qint32 second = addAthlete(team, QStringLiteral("F"), QStringLiteral("Second"), QStringLiteral("DIS"));
    const QList<qint32> who{athlete, second};
    // Ties, statuses, rows without a mark, both venues, two divisions, running and field events.
    QList<qint32> rows;
    for (int i = 0; i < 60; ++i) {
        Where w;
        w.day = QDate(2023, 1, 1).addDays(17 * i % 400);
        w.venue = i % 3 ? QStringLiteral("O") : QStringLiteral("I");
        w.division = i % 2 ? QStringLiteral("VAR") : QStringLiteral("JV");
        const bool field = i % 4 == 0;
        const qint32 sortId = i % 13 == 7 ? 0 : field ? 5000 + 100 * (i % 3) : 1200 + 10 * (i % 4);
        rows << result(who[i % 2], field ? 11 : 1, field ? 0 : 100, sortId, w, QString(), 0, QString(), i % 11 == 5 ? 1 : 0);
    }
    const auto everyTRank = [&] {
        QStringList out;
        db::Recordset rs =
            gDb.OpenRecordset(QStringLiteral("SELECT RESULT, TRANK FROM RESULT ORDER BY RESULT"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1=%2").arg(rs.Value(0).nzLong()).arg(rs.Value(1).nzLong());
        rs.Close();
        return out;
    };
    const auto windowRanks = [&](const RankingRequest& r) { return ranksOfTheWindowStatement(r, everyTRank); };
    int floods = 0;
    RankingDisplay shown;
    shown.progress.flood = [&](int) { ++floods; };
    // Whether a run of R ranked; its ranks against the window statement's.
    const auto ranked = [&](const RankingRequest& r, const char* what) {
        floods = 0;
        RunRankingService(r, shown);
        const bool ran = floods > 0;
        const QStringList now = everyTRank();
        EXPECT_EQ(now, windowRanks(r)) << what;
        return ran;
    };
    RankingRequest every;
    RankingRequest outdoors;
    outdoors.InOut = QStringLiteral("O");
    RankingRequest records;
    records.SinceDate = QDate(2023, 6, 1);
    records.forRecords = true;
    RankingRequest one;
    one.theAthlete = second;
    RankingRequest meet;
    meet.theMeet = 1;

    EXPECT_TRUE(ranked(every, "every meet"));
    EXPECT_TRUE(ranked(outdoors, "outdoor meets after every meet"));
    EXPECT_TRUE(ranked(records, "since a date, divisions apart, after outdoor meets"));
    EXPECT_TRUE(ranked(one, "one athlete after another filter"));
    EXPECT_TRUE(ranked(outdoors, "outdoor meets after one athlete"));

    // At once again: nothing to do. (The window statement's ranks above were taken back, which
    // counts as a write, so the run before the repeat comes first.)
    RunRankingService(outdoors, shown);
    floods = 0;
    const QStringList before = everyTRank();
    RunRankingService(outdoors, shown);
    EXPECT_EQ(floods, 0) << "a repeat over an unchanged file";
    EXPECT_EQ(everyTRank(), before);

    // A write of this opening to a table no rank is made of: a team renamed, a record set (as
    // Record Match leaves them between two runs). The repeat still finds its ranks in place.
    exec(QStringLiteral("UPDATE TEAM SET TNAME='Renamed' WHERE TEAM=?"), {team});
    exec(QStringLiteral("INSERT INTO RECORDS (RECORD, EVENT, DISTANCE, SEX, I_R, SCORE) VALUES (1, 1, 100, 'F', 'I', 1100)"));
    floods = 0;
    RunRankingService(outdoors, shown);
    EXPECT_EQ(floods, 0) << "after writes to tables the ranks are not made of";
    EXPECT_EQ(everyTRank(), before);
    // A write to each table the ranks are made of, even of the value a row holds, ranks again.
    for (const char* write : {"UPDATE RESULT SET SORT_ID=SORT_ID WHERE RESULT=?", "UPDATE ATHLETE SET SEX=SEX WHERE ATHLETE=?",
                              "UPDATE MEET SET OUT_DOOR=OUT_DOOR WHERE MEET=(SELECT MEET FROM RESULT WHERE RESULT=?)",
                              "UPDATE MTEVENT SET MTEVX=MTEVX WHERE MTEVENT=(SELECT MTEVENT FROM RESULT WHERE RESULT=?)"}) {
        RunRankingService(outdoors, shown);
        exec(QString::fromLatin1(write), {QString::fromLatin1(write).contains(QLatin1String("ATHLETE=")) ? second : rows[1]});
        EXPECT_TRUE(ranked(outdoors, write));
    }

    // A mark changed by this opening.
    exec(QStringLiteral("UPDATE RESULT SET SORT_ID=1190 WHERE RESULT=?"), {rows[1]});
    EXPECT_TRUE(ranked(outdoors, "after a write of this opening"));
    // ... by another opening.
    RunRankingService(outdoors, shown);
    {
        db::Database other = db::DBEngine().OpenDatabaseTrying(path, false, false, {DatabaseConnect(), gAltConnect, QString()});
        other.Execute(QStringLiteral("UPDATE RESULT SET SORT_ID=1180 WHERE RESULT=?"), db::dbFailOnError, {rows[2]});
        other.Close();
    }
    EXPECT_TRUE(ranked(outdoors, "after a write of another opening"));
    // A run inside the caller's transaction, taken back, then the same run: it ranks again.
    RunRankingService(every, shown);
    {
        db::Transaction t(gDb);
        RunRankingService(outdoors, shown);
    }
    EXPECT_TRUE(ranked(every, "after a run taken back"));
    // The current meet read by a run of the current meet.
    gCurrentMeet = number(QStringLiteral("SELECT MEET FROM RESULT WHERE RESULT=?"), {rows[3]});
    RunRankingService(meet, shown);
    floods = 0;
    RunRankingService(meet, shown);
    EXPECT_EQ(floods, 0) << "the same current meet";
    gCurrentMeet = number(QStringLiteral("SELECT MEET FROM RESULT WHERE RESULT=?"), {rows[5]});
    EXPECT_TRUE(ranked(meet, "another current meet"));
    // A new opening of the file.
    RunRankingService(every, shown);
    gDb.Close();
    ASSERT_TRUE(open(path, false));
    EXPECT_TRUE(ranked(every, "after the file was opened again"));
}

// Athletes whose keys lie close together, then athletes far apart beside them: the places worked
// out in memory are the window statement's either way, ties, statuses and rows without a mark
// among them.
TEST_F(RankingServiceTest, AthletesCloseOrFarApartArePlacedAsTheWindowStatementPlacesThem)
{
    const auto results = [&](const QList<qint32>& who) {
        for (int i = 0; i < 36; ++i) {
            Where w;
            w.venue = i % 5 ? QStringLiteral("O") : QStringLiteral("I");
            const bool field = i % 3 == 0;
            const qint32 sortId = i % 11 == 4 ? 0 : field ? 5000 + 100 * (i % 2) : 1200 + 10 * (i % 4);
            result(who[i % who.size()], field ? 11 : 1, field ? 0 : 100, sortId, w, QString(), 0, QString(), i % 7 == 3 ? 1 : 0);
        }
    };
    const auto windowRanks = [&](const RankingRequest& r) { return ranksOfTheWindowStatement(r, [&] { return everyTRank(); }); };
    RankingRequest outdoors;
    outdoors.InOut = QStringLiteral("O");
    const auto compare = [&](const char* keys) {
        for (const RankingRequest& r : {RankingRequest(), outdoors}) {
            leftOver();
            RunRankingService(r, {});
            const QStringList placed = everyTRank();
            // Places past the first, so that the order within a group counts.
            EXPECT_FALSE(placed.filter(QRegularExpression(QStringLiteral("=[2-9]$"))).isEmpty()) << keys;
            EXPECT_EQ(placed, windowRanks(r)) << keys;
        }
    };
    results({athlete, addAthlete(team, QStringLiteral("F"))});
    compare("close together");
    QList<qint32> far;
    for (const qint32 key : {3000000, 3000001, 7000000}) {
        exec(QStringLiteral("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex) VALUES (?, ?, 'Far', 'A', 'M')"), {key, team});
        far << key;
    }
    results(far);
    compare("far apart");
}

TEST_F(RankingServiceTest, WindowRunsModallyShowsProgressAndClosesItself)
{
    for (int i = 0; i < 5; ++i)
        result(athlete, 2, 800, 12000 + i);
    frmReRank form;
    EXPECT_EQ(form.SinceDate, gNoDate);
    EXPECT_EQ(form.UntilDate, gNoDate);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Please Wait"));
    EXPECT_FALSE(form.SSPProgress->isVisible());
    QList<int> floods;
    host.queueModal([&](QDialog& d) {
        EXPECT_TRUE(d.isVisible());
        auto* progress = d.findChild<ui::Panel3D*>(QStringLiteral("SSPProgress"));
        ASSERT_NE(progress, nullptr);
        // The person waits; the window does its work from its event loop and closes.
        QCoreApplication::processEvents();
        floods << progress->floodPercent();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(ui::ShowModal(form), QDialog::Accepted);
    EXPECT_EQ(floods, QList<int>{100});
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE TRANK=1")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT MAX(TRANK) FROM RESULT")), 5);
    EXPECT_EQ(host.unscripted(), 0);
}

// The rows read in parts at once, each part a range of the table, are placed as when they are read
// as one statement and as SQLite's window statement places them: groups, ties and notes whose rows
// lie in several parts, a note first met in the last part, and a value the in-memory ranking does
// not compare found in the last part only. Inside a caller's transaction the rows it changed are
// ranked as it sees them. The window's panel goes up on the window's own thread.
TEST_F(RankingServiceTest, RowsReadInPartsArePlacedAsRowsReadAsOneStatement)
{
    struct ReadPartsBack {
        ~ReadPartsBack()
        {
            db::SetReadParts(0, 100000);
            SetRankWalksInMemory(true);
        }
    } back;
    const qint32 second = addAthlete(team, QStringLiteral("F"), QStringLiteral("Second"), QStringLiteral("DIS"));
    exec(
        QStringLiteral("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex, [Group]) VALUES (-3, ?, 'Below', 'A', 'M', 'SPR')"),
        {team});
    const QList<qint32> who{athlete, second, -3};
    // Each athlete's rows of each kind of event in turn through the table, so that every group has
    // rows in every part; marks of few values, so that ties lie parts apart.
    struct Kind {
        int event;
        qint32 distance;
        const char* note;
        int bracket;
    };
    const Kind kinds[] = {{1, 100, "", 0}, {5, 110, "39in", 1}, {11, 0, "", 2}, {13, 0, "4kg", 0}, {5, 110, "39IN ", 2}};
    const QStringList winds{QString(), QStringLiteral("1.5"), QStringLiteral("2.4")};
    QList<qint32> rows;
    for (int i = 0; i < 90; ++i) {
        const Kind& k = kinds[i % 5];
        Where w;
        w.day = QDate(2023, 1, 1).addDays(7 * i);
        w.bracket = k.bracket;
        w.note = QString::fromLatin1(k.note);
        w.division = i % 2 ? QStringLiteral("VAR") : QStringLiteral("JV");
        const qint32 sortId = (k.distance > 0 ? 1200 : 5000) + 10 * ((i / 15 + i / 45) % 3);
        // Now and then a status, or no mark.
        const int nt = i % 11 == 4 ? 1 : 0;
        rows << result(who[(i / 5) % 3], k.event, k.distance, i % 13 == 6 ? 0 : sortId, w, winds[i % 3], 0, QString(), nt);
    }
    // A note met in the last part alone.
    Where late;
    late.day = QDate(2024, 9, 1);
    late.note = QStringLiteral("7kg");
    rows << result(second, 13, 0, 5010, late) << result(second, 13, 0, 5010, late);

    using Case = RequestCase;
    const QList<Case> cases{
        {"every meet", [](RankingRequest&) {}},
        {"since a date", [](RankingRequest& r) { r.SinceDate = QDate(2023, 9, 1); }},
        {"by bracket", [](RankingRequest& r) { r.byBracket = true; }},
        {"divisions apart", [](RankingRequest& r) { r.forRecords = true; }},
        {"one bracket, notes ignored",
         [](RankingRequest& r) {
             r.Bracket = 2;
             r.NoNotes = true;
         }},
        {"legal wind, women",
         [](RankingRequest& r) {
             r.Wind = 1;
             r.theSex = QStringLiteral("F");
         }},
        {"one athlete", [&](RankingRequest& r) { r.theAthlete = second; }},
    };
    // One request run by the window statement, in memory as one statement, and in two and three
    // parts, each over the same ranks left over.
    const auto compareReads = [&](const Case& c) {
        RankingRequest r;
        c.set(r);
        SetRankWalksInMemory(false);
        leftOver();
        RunRankingService(r);
        const QStringList statement = everyTRank();
        SetRankWalksInMemory(true);
        for (const int parts : {1, 2, 3}) {
            db::SetReadParts(parts, 1);
            leftOver();
            RunRankingService(r);
            EXPECT_EQ(everyTRank(), statement) << c.name << ", " << parts << " parts";
        }
    };
    for (const Case& c : cases)
        compareReads(c);
    // Statistics of a file of many results to a meet: SQLite starts from the meets and finds their
    // results by an index, and each part reads by that plan too.
    gDb.ExecuteNativeUnchecked(QStringLiteral("ANALYZE"));
    gDb.ExecuteNativeUnchecked(
        QStringLiteral("UPDATE sqlite_stat1 SET stat = CASE WHEN idx IS NULL THEN '1000000' "
                       "WHEN (SELECT name FROM pragma_index_info(idx) WHERE seqno = 0) = 'MEET' THEN '1000000 1000' "
                       "ELSE '1000000 2' END WHERE tbl = 'RESULT'"));
    gDb.ExecuteNativeUnchecked(
        QStringLiteral("UPDATE sqlite_stat1 SET stat = CASE WHEN idx IS NULL THEN '1000' ELSE '1000 1' END WHERE tbl = 'MEET'"));
    gDb.ExecuteNativeUnchecked(QStringLiteral("ANALYZE sqlite_schema"));
    for (const Case& c : cases)
        compareReads(c);
    // A note beyond plain ASCII in the last part: the statement ranks the rows.
    late.note = QStringLiteral("4kg \u00f6");
    result(athlete, 13, 0, 5000, late);
    late.note = QStringLiteral("4KG \u00d6");
    result(athlete, 13, 0, 5000, late);
    compareReads(cases[0]);

    // A caller's transaction that changed marks and ranks: the rows as it sees them.
    const auto insideACallersTransaction = [&](bool inMemory) {
        SetRankWalksInMemory(inMemory);
        db::SetReadParts(3, 1);
        leftOver();
        db::Transaction t(gDb);
        exec(QStringLiteral("UPDATE RESULT SET SORT_ID=1190, SCORE=1190 WHERE RESULT=?"), {rows[10]});
        exec(QStringLiteral("UPDATE RESULT SET SORT_ID=0, SCORE=0 WHERE RESULT=?"), {rows[0]});
        RunRankingService(RankingRequest());
        const QStringList seen = everyTRank();
        t.rollback();
        return seen;
    };
    const QStringList callers = insideACallersTransaction(false);
    EXPECT_EQ(insideACallersTransaction(true), callers);
    EXPECT_TRUE(callers.contains(QStringLiteral("%1=1").arg(rows[10]))) << "the caller's new best mark";

    // The panel fed by a run in parts: from nought up to a hundred, each step on this thread.
    db::SetReadParts(3, 1);
    leftOver();
    QList<int> floods;
    bool away = false;
    RankingDisplay display;
    display.progress.flood = [&](int percent) {
        floods << percent;
        away = away || QThread::currentThread() != QCoreApplication::instance()->thread();
    };
    RunRankingService(RankingRequest(), display);
    ASSERT_FALSE(floods.isEmpty());
    EXPECT_EQ(floods.front(), 0);
    EXPECT_EQ(floods.back(), 100);
    EXPECT_TRUE(std::is_sorted(floods.begin(), floods.end()));
    EXPECT_FALSE(away);
    // The window run in parts: its panel at a hundred when it closes, its ranks the statement's.
    SetRankWalksInMemory(false);
    leftOver();
    RunRankingService(RankingRequest());
    const QStringList statement = everyTRank();
    SetRankWalksInMemory(true);
    leftOver();
    frmReRank form;
    QList<int> shown;
    host.queueModal([&](QDialog& d) {
        auto* progress = d.findChild<ui::Panel3D*>(QStringLiteral("SSPProgress"));
        ASSERT_NE(progress, nullptr);
        QCoreApplication::processEvents();
        shown << progress->floodPercent();
    });
    EXPECT_EQ(ui::ShowModal(form), QDialog::Accepted);
    EXPECT_EQ(shown, QList<int>{100});
    EXPECT_EQ(everyTRank(), statement);
    EXPECT_EQ(host.unscripted(), 0);
}

} // namespace
