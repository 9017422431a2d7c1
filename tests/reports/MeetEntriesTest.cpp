// The individual entries of a meet as rows of RMEETI: seeds typed, stored and missing, proof of
// mark, relay runners, names, ids, teams, ages, the athlete count and a cancelled run; the entries
// query and the entry report titles.
#include "MeetReportsFixture.h"

#include "core/Ages.h"
#include "core/EventKinds.h"
#include "reports/LabelsByNumber.h"
#include "reports/MeetEntriesIndividual.h"
#include "reports/MeetEntriesQueries.h"
#include "reports/MeetEntriesRelay.h"
#include "reports/MeetEntriesRoster.h"
#include "reportkit/ReportText.h"

#include <tuple>

using namespace ks;
using ks::test::AthleteRow;
using ks::test::MeetReportsTest;
using ks::test::MeetRow;

namespace {

struct EntryEventRow {
    int event = 1;
    qint32 distance = 100;
    int mtEv = 1;
    QString mtEvX{};
    int loHi = 1314;
    int bracket = 0;
    QString division{};
};

struct EntryRowSpec {
    qint32 athlete = 0;
    qint32 mtEvent = 0;
    qint32 score = 0;
    QString iR = QStringLiteral("I");
    QString ex{};
    QString misc{};
    int heat = 0;
    int lane = 0;
};

class MeetEntriesTest : public MeetReportsTest {
protected:
    void SetUp() override
    {
        MeetReportsTest::SetUp();
        exec(QStringLiteral("DELETE FROM ENTRY"));
        exec(QStringLiteral("DELETE FROM MTEVENTE"));
        gOptUseReg1 = gOptUseReg2 = false;
        team = addTeam(QStringLiteral("HAW"));
        meet = addMeet(MeetRow{});
    }
    void TearDown() override
    {
        gOptUseReg1 = gOptUseReg2 = false;
        MeetReportsTest::TearDown();
    }

    qint32 addEntryEvent(const EntryEventRow& e, qint32 inMeet = 0)
    {
        exec(QStringLiteral("INSERT INTO MTEVENTE (MEET, MTEV, MTEVX, LO_HI, EVENT, DISTANCE, SEX, I_R, EVENT_YM, STANDARD, "
                            "BETTERTHAN, BRACKET, DIVISION, EV_SPEC, AthsInRelay) VALUES (?, ?, ?, ?, ?, ?, 'F', 'I', 'M', 0, "
                            "True, ?, ?, '', 4)"),
             {db::Variant(inMeet ? inMeet : meet), db::Variant(e.mtEv), db::Variant(e.mtEvX), db::Variant(e.loHi),
              db::Variant(e.event), db::Variant(e.distance), db::Variant(e.bracket), db::Variant(e.division)});
        return maxKey("MTEVENTE", "MTEVENT");
    }
    qint32 addEntry(const EntryRowSpec& e)
    {
        exec(QStringLiteral("INSERT INTO ENTRY (MEET, ATHLETE, I_R, TEAM, SCORE, EX, MTEVENT, MISC, ENGLISH, HEAT, LANE) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?)"),
             {db::Variant(meet), db::Variant(e.athlete), db::Variant(e.iR), db::Variant(team), db::Variant(e.score),
              db::Variant(e.ex), db::Variant(e.mtEvent), db::Variant(e.misc), db::Variant(e.heat), db::Variant(e.lane)});
        return maxKey("ENTRY", "Entry");
    }
    qint32 athlete(const QString& last, const QString& first = QStringLiteral("Ann"))
    {
        AthleteRow a;
        a.team = team;
        a.last = last;
        a.first = first;
        return addAthlete(a);
    }

    // A 4x100 relay event, and relay LETTER of the fixture's team with RUNNERS (slot, athlete).
    qint32 addRelayEvent(int mtEv = 7, int bracket = 0)
    {
        exec(QStringLiteral("INSERT INTO MTEVENTE (MEET, MTEV, MTEVX, LO_HI, EVENT, DISTANCE, SEX, I_R, EVENT_YM, STANDARD, "
                            "BETTERTHAN, BRACKET, DIVISION, EV_SPEC, AthsInRelay) VALUES (?, ?, '', 1314, 19, 400, 'F', 'R', "
                            "'M', 0, True, ?, '', '', 4)"),
             {db::Variant(meet), db::Variant(mtEv), db::Variant(bracket)});
        return maxKey("MTEVENTE", "MTEVENT");
    }
    qint32 enterRelay(qint32 mtEvent, const QString& letter, std::initializer_list<std::pair<int, qint32>> runners,
                      qint32 score = 0)
    {
        const qint32 relay = addRelay(meet, team, letter, runners);
        exec(QStringLiteral("UPDATE RELAY SET EVENT=19, DISTANCE=400, LO_HI=1314 WHERE RELAY=?"), {db::Variant(relay)});
        addEntry({.athlete = relay, .mtEvent = mtEvent, .score = score, .iR = QStringLiteral("R"), .misc = letter});
        return relay;
    }
    RelayEntriesLoad relays(int runners) const
    {
        RelayEntriesLoad in;
        in.entries = entries();
        in.entries.options.relayMode = true;
        in.entries.options.eventKind = MeetEventKind::Relay;
        in.relayRunners = QString::number(runners);
        return in;
    }
    bool loadRelays(const RelayEntriesLoad& in)
    {
        return GetMeetEntries(in.entries.options, {.relay = true}, rs) && LoadReportTableRelEntries(in, rs, {});
    }
    bool appendRelays(const RelayEntriesLoad& in)
    {
        return GetMeetEntries(in.entries.options, {.relay = true}, rs) && LoadReportTableRelForIndEntries(in, rs, {});
    }
    QStringList relayCol(const QString& name) { return column(QStringLiteral("SELECT * FROM RMEETR ORDER BY SPLIT"), name); }
    // RMEETI's relay rows in relay and leg order.
    QStringList relayRows(const char* name)
    {
        return column(QStringLiteral("SELECT * FROM RMEETI WHERE I_R='E' ORDER BY SPLIT, EX, LAST"), QLatin1String(name));
    }

    MeetEntriesLoad entries() const
    {
        MeetEntriesLoad in;
        in.options = results(meet);
        in.options.forEntry = true;
        in.grouping = 2;
        return in;
    }
    bool loadEntries(const MeetEntriesLoad& in, const MeetEntriesChoice& c = {}, const MeetReportProgress& p = {})
    {
        if (!GetMeetEntries(in.options, c, rs))
            return false;
        return LoadReportTableEntries(in, rs, p);
    }
    QStringList col(const char* name, const char* order = "SPLIT")
    {
        return column(QStringLiteral("SELECT * FROM RMEETI ORDER BY %1").arg(QLatin1String(order)), QLatin1String(name));
    }

    qint32 team = 0;
    qint32 meet = 0;
};

TEST_F(MeetEntriesTest, SeedsTypedStoredAndMissingWithProofOfMark)
{
    const qint32 ann = athlete(QStringLiteral("Alder"));
    const qint32 bea = athlete(QStringLiteral("Birch"), QStringLiteral("Bea"));
    const qint32 cat = athlete(QStringLiteral("Cedar"), QStringLiteral("Cat"));
    const qint32 dee = athlete(QStringLiteral("Dogwood"), QStringLiteral("Dee"));
    const qint32 dash = addEntryEvent({.event = 1, .distance = 100, .mtEv = 1});
    const qint32 high = addEntryEvent({.event = 9, .distance = 0, .mtEv = 2});
    addEntry({.athlete = ann, .mtEvent = dash, .score = 1234});
    addEntry({.athlete = bea, .mtEvent = dash});
    addEntry({.athlete = cat, .mtEvent = high, .misc = QStringLiteral("N")});
    addEntry({.athlete = dee, .mtEvent = dash, .score = 1301, .ex = QStringLiteral("X")});
    // Bea's best time was run at an earlier meet.
    const qint32 earlier = addMeet(MeetRow{.start = QDate(2024, 4, 6), .name = QStringLiteral("April Relays")});
    exec(QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, SORT_ID, RANK, DISTANCE, EVENT, MARK_YD, EV_SPEC) "
                        "VALUES (?, ?, 'I', ?, 1288, 1288, 1, 100, 1, 'M', '')"),
         {db::Variant(earlier), db::Variant(bea), db::Variant(team)});

    MeetEntriesLoad in = entries();
    in.proofOfMark = true;
    ASSERT_TRUE(loadEntries(in));
    EXPECT_EQ(col("LAST"), QStringList({"Alder", "Birch", "Cedar", "Dogwood"}));
    QStringList scores = col("SCORE");
    for (QString& s : scores)
        s = s.trimmed();
    EXPECT_EQ(scores, QStringList({"12.34", "12.88", "NH", "X13.01"}));
    EXPECT_EQ(col("CONVT"), QStringList({"1234", "1288", "999999", "1301"}));
    EXPECT_EQ(col("POTMEET"), QStringList({"CUSTOM MARK", "April Relays", "", "CUSTOM MARK"}));
    const QStringList dates = col("POTDATE");
    EXPECT_TRUE(dates[0].startsWith("1900")) << dates[0].toStdString();
    EXPECT_TRUE(dates[1].startsWith("2024-04-06")) << dates[1].toStdString();
    EXPECT_EQ(dates[2], "");
    EXPECT_EQ(col("EX"), QStringList({"", "", "", ""}));
    EXPECT_EQ(col("ATHLETES"), QStringList({"4", "4", "4", "4"}));
    EXPECT_EQ(col("MTEV"), QStringList({"  1 ", "  1 ", "  2 ", "  1 "}));

    // The earlier meet deleted: its name and date are no longer known.
    exec(QStringLiteral("DELETE FROM MEET WHERE MEET=?"), {db::Variant(earlier)});
    ASSERT_TRUE(loadEntries(in));
    EXPECT_EQ(col("POTMEET")[1], "");
}

TEST_F(MeetEntriesTest, RelayRunnersRowsCarryNoSeedAndNoProof)
{
    const qint32 ann = athlete(QStringLiteral("Alder"));
    const qint32 relayEvent = addEntryEvent({.event = 19, .distance = 400, .mtEv = 7});
    const qint32 dash = addEntryEvent({.event = 1, .distance = 100, .mtEv = 1});
    addEntry({.athlete = ann, .mtEvent = dash, .score = 1234});
    addEntry({.athlete = ann, .mtEvent = relayEvent, .score = 0, .iR = QStringLiteral("E"), .misc = QStringLiteral("B")});
    MeetEntriesLoad in = entries();
    in.proofOfMark = true;
    in.options.sort = 2;
    ASSERT_TRUE(loadEntries(in, {.withRelayRunners = true}));
    EXPECT_EQ(col("I_R"), QStringList({"I", "E"}));
    EXPECT_EQ(col("SCORE")[1], "");
    EXPECT_EQ(col("CONVT")[1], "0");
    EXPECT_EQ(col("LETTER")[1], "B");
    EXPECT_EQ(col("POTMEET"), QStringList({"CUSTOM MARK", ""}));
    EXPECT_EQ(col("ATHLETES"), QStringList({"1", "1"}));
    // Without the runners the query leaves the row out.
    ASSERT_TRUE(loadEntries(in));
    EXPECT_EQ(rows(QStringLiteral("RMEETI")), 1);
}

TEST_F(MeetEntriesTest, NamesIdsAndTeams)
{
    const qint32 ann = athlete(QStringLiteral("alder"), QStringLiteral("Annabel"));
    exec(QStringLiteral("UPDATE ATHLETE SET Pref='Ann', Comp_No=27, Initial='Q' WHERE ATHLETE=?"), {db::Variant(ann)});
    addEntry({.athlete = ann, .mtEvent = addEntryEvent({}), .score = 1234});

    MeetEntriesLoad in = entries();
    in.options.registrationId = true;
    ASSERT_TRUE(loadEntries(in));
    EXPECT_EQ(col("FIRST"), QStringList({"Ann"}));
    EXPECT_EQ(col("INITIAL"), QStringList({""}));
    EXPECT_EQ(col("ID_NO"), QStringList({"#27"}));
    EXPECT_EQ(col("COMP_NO"), QStringList({"0"}));
    // No competitor number: no "#" either.
    exec(QStringLiteral("UPDATE ATHLETE SET Comp_No=0 WHERE ATHLETE=?"), {db::Variant(ann)});
    ASSERT_TRUE(loadEntries(in));
    EXPECT_EQ(col("ID_NO"), QStringList({""}));
    exec(QStringLiteral("UPDATE ATHLETE SET Comp_No=27 WHERE ATHLETE=?"), {db::Variant(ann)});
    // All teams: the short name in capitals.
    EXPECT_EQ(col("TEAM"), QStringList({"HAW TC"}));

    // Labels show the bare number and keep it; no number, none; the first number is a number.
    in.options.forLabels = true;
    for (const auto& [number, shown] : {std::pair{27, "27"}, std::pair{1, "1"}, std::pair{0, ""}}) {
        exec(QStringLiteral("UPDATE ATHLETE SET Comp_No=? WHERE ATHLETE=?"), {db::Variant(number), db::Variant(ann)});
        ASSERT_TRUE(loadEntries(in));
        EXPECT_EQ(col("ID_NO"), QStringList({QString::fromLatin1(shown)})) << number;
        EXPECT_EQ(col("COMP_NO"), QStringList({QString::number(number)})) << number;
    }
    exec(QStringLiteral("UPDATE ATHLETE SET Comp_No=27 WHERE ATHLETE=?"), {db::Variant(ann)});

    // With the first registration number in use that number shows instead.
    in.options.forLabels = false;
    exec(QStringLiteral("UPDATE ATHLETE SET id_no='ab-1' WHERE ATHLETE=?"), {db::Variant(ann)});
    gOptUseReg1 = true;
    ASSERT_TRUE(loadEntries(in));
    EXPECT_EQ(col("ID_NO"), QStringList({ReportCase(QStringLiteral("ab-1"))}));
    EXPECT_EQ(col("COMP_NO"), QStringList({"27"}));
    // The id follows the number in use, with or without a competitor number; with neither number
    // in use and no competitor number, none.
    exec(QStringLiteral("UPDATE ATHLETE SET Reg2='cd-2' WHERE ATHLETE=?"), {db::Variant(ann)});
    for (const auto& [reg1, reg2, number, id, comp] :
         {std::tuple{false, false, 27, "#27", "0"}, std::tuple{false, false, 0, "", "0"}, std::tuple{true, false, 0, "ab-1", "0"},
          std::tuple{false, true, 27, "cd-2", "27"}, std::tuple{false, true, 0, "cd-2", "0"}}) {
        SCOPED_TRACE(testing::Message() << reg1 << reg2 << " number " << number);
        gOptUseReg1 = reg1;
        gOptUseReg2 = reg2;
        exec(QStringLiteral("UPDATE ATHLETE SET Comp_No=? WHERE ATHLETE=?"), {db::Variant(number), db::Variant(ann)});
        ASSERT_TRUE(loadEntries(in));
        EXPECT_EQ(col("ID_NO"), QStringList({ReportCase(QString::fromLatin1(id))}));
        EXPECT_EQ(col("COMP_NO"), QStringList({QString::fromLatin1(comp)}));
    }
    gOptUseReg1 = true;
    gOptUseReg2 = false;
    exec(QStringLiteral("UPDATE ATHLETE SET Comp_No=27 WHERE ATHLETE=?"), {db::Variant(ann)});

    // One team chosen: its full name.
    gCurrentTeam = team;
    in.options.team = team;
    ASSERT_TRUE(loadEntries(in));
    EXPECT_EQ(col("TEAM"), QStringList({"Haw Club"}));
    EXPECT_EQ(col("TEAMCODE"), QStringList({"HAW"}));
}

TEST_F(MeetEntriesTest, AgesByMeetAndOrder)
{
    exec(QStringLiteral("UPDATE MEET SET AgeGroups='O', AgeUp=#12/31/2024# WHERE MEET=?"), {db::Variant(meet)});
    const qint32 ann = athlete(QStringLiteral("Alder")); // born 1 March 2010
    AthleteRow none;
    none.team = team;
    none.last = QStringLiteral("Nobirth");
    none.birth = QDate();
    const qint32 nob = addAthlete(none);
    const qint32 dash = addEntryEvent({});
    addEntry({.athlete = ann, .mtEvent = dash});
    addEntry({.athlete = nob, .mtEvent = dash});
    gOptShowBirthYear = true;
    MeetEntriesLoad in = entries();
    in.options.meetAgeGroups = QStringLiteral("O");
    in.grouping = 1;
    ASSERT_TRUE(loadEntries(in));
    EXPECT_EQ(col("AGE")[0], "14");
    EXPECT_NE(col("AGE")[1], "14"); // nothing written: the table's own default
    in.grouping = 2;
    ASSERT_TRUE(loadEntries(in));
    EXPECT_EQ(col("AGE")[0], "10");
    EXPECT_EQ(col("BIRTH"), QStringList({"", ""}));
    // With birth years shown, an open meet grouped by age still shows the age; otherwise the birth
    // year stands in, under the proof-of-mark layout only when grouped by event number.
    const struct {
        int grouping;
        bool proof;
        bool birthYear;
        const char* age;
    } cases[] = {
        {0, false, true, "10"},  {0, true, true, "14"},   {2, true, true, "10"},
        {2, false, false, "14"}, {0, false, false, "14"}, {1, true, true, "14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "grouping " << c.grouping << (c.proof ? ", proof" : "")
                                        << (c.birthYear ? ", birth year" : ""));
        gOptShowBirthYear = c.birthYear;
        in.grouping = c.grouping;
        in.showProof = c.proof;
        ASSERT_TRUE(loadEntries(in));
        EXPECT_EQ(col("AGE").value(0), c.age);
    }
}

// At a meet by age groups, as at an open one, the age is taken on the meet's age-up day.
TEST_F(MeetEntriesTest, AtAMeetByAgeGroupsTheAgeIsTakenOnItsAgeUpDay)
{
    exec(QStringLiteral("UPDATE MEET SET AgeGroups='A', AgeUp=#6/1/2025# WHERE MEET=?"), {db::Variant(meet)});
    const qint32 ann = athlete(QStringLiteral("Alder")); // born 1 March 2010
    addEntry({.athlete = ann, .mtEvent = addEntryEvent({})});
    gOptShowBirthYear = false;
    MeetEntriesLoad in = entries();
    in.options.meetAgeGroups = QStringLiteral("A");
    in.grouping = 1;
    ASSERT_TRUE(loadEntries(in));
    EXPECT_EQ(col("AGE"), QStringList{"15"});
}

TEST_F(MeetEntriesTest, CancelAfterTheFirstRowKeepsItWithoutTheCount)
{
    const qint32 dash = addEntryEvent({});
    for (int i = 0; i < 10; ++i)
        addEntry({.athlete = athlete(QStringLiteral("Runner%1").arg(i)), .mtEvent = dash});
    MeetReportProgress p;
    p.cancelled = [] { return true; };
    EXPECT_FALSE(loadEntries(entries(), {}, p));
    EXPECT_EQ(rows(QStringLiteral("RMEETI")), 1);
    EXPECT_EQ(col("ATHLETES"), QStringList({""}));
}

TEST_F(MeetEntriesTest, QueryKeepsTheChosenTeamDivisionAndMeet)
{
    const qint32 other = addTeam(QStringLiteral("OWL"));
    const qint32 ann = athlete(QStringLiteral("Alder"));
    const qint32 a = addEntryEvent({.mtEv = 1, .division = QStringLiteral("JV")});
    const qint32 b = addEntryEvent({.mtEv = 2, .division = QStringLiteral("V")});
    addEntry({.athlete = ann, .mtEvent = a});
    addEntry({.athlete = ann, .mtEvent = b});
    const qint32 keep = team;
    team = other;
    addEntry({.athlete = athlete(QStringLiteral("Owl")), .mtEvent = a});
    team = keep;
    MeetEntriesLoad in = entries();
    in.options.meetAgeGroups = QStringLiteral("O");
    in.options.divisionRow = 1;
    in.options.division = QStringLiteral("JV' OR 'x'='x");
    EXPECT_FALSE(GetMeetEntries(in.options, {}, rs));
    in.options.division = QStringLiteral("JV");
    ASSERT_TRUE(loadEntries(in));
    EXPECT_EQ(col("LAST", "LAST"), QStringList({"Alder", "Owl"}));
    EXPECT_EQ(col("AGEGROUP", "LAST"), QStringList({"JV", "JV"}));
    in.options.team = keep;
    ASSERT_TRUE(loadEntries(in));
    EXPECT_EQ(col("LAST"), QStringList({"Alder"}));
}

// The event and distance boxes of the entries report: an individual event by its place in the box
// (a place past the other field events is the Super Weight), the Mile Run's distance typed in
// miles against its tenths, and a relay event by its place among the relays.
TEST_F(MeetEntriesTest, QueryKeepsTheChosenEventAndDistance)
{
    addEntry({.athlete = athlete(QStringLiteral("Ash")), .mtEvent = addEntryEvent({.event = kEventDash, .distance = 100})});
    addEntry({.athlete = athlete(QStringLiteral("Birch")),
              .mtEvent = addEntryEvent({.event = kEventDash, .distance = 200, .mtEv = 2})});
    addEntry({.athlete = athlete(QStringLiteral("Cedar")),
              .mtEvent = addEntryEvent({.event = kEventHighJump, .distance = 0, .mtEv = 3})});
    addEntry({.athlete = athlete(QStringLiteral("Dale")),
              .mtEvent = addEntryEvent({.event = kEventMileRun, .distance = 10, .mtEv = 4})});
    addEntry({.athlete = athlete(QStringLiteral("Elm")),
              .mtEvent = addEntryEvent({.event = kEventSuperWeight, .distance = 0, .mtEv = 5})});
    addEntry(
        {.athlete = athlete(QStringLiteral("Gum")), .mtEvent = addEntryEvent({.event = kEventOther, .distance = 0, .mtEv = 6})});
    const struct {
        int position;
        const char* distance;
        QStringList lasts;
    } cases[] = {
        {0, "", {"Ash", "Birch", "Cedar", "Dale", "Elm", "Gum"}},
        {kEventDash, "", {"Ash", "Birch"}},
        {kEventDash, "200", {"Birch"}},
        {kEventDash, "400", {}},
        {kEventHighJump, "", {"Cedar"}},
        {kEventMileRun, "1", {"Dale"}},
        {kEventMileRun, "10", {}},
        {kEventOther, "", {"Gum"}},
        {kEventOther + 1, "", {"Elm"}},
        {kEventPoleVault, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " " << c.distance);
        MeetEntriesLoad in = entries();
        in.options.eventPosition = c.position;
        in.options.distance = QLatin1String(c.distance);
        if (c.lasts.isEmpty()) {
            EXPECT_FALSE(GetMeetEntries(in.options, {}, rs));
            continue;
        }
        ASSERT_TRUE(loadEntries(in));
        EXPECT_EQ(col("LAST", "LAST"), c.lasts);
    }

    const qint32 relayEvent = addRelayEvent();
    enterRelay(relayEvent, QStringLiteral("A"), {{1, athlete(QStringLiteral("Fir"))}});
    for (const int position : {0, 1}) {
        SCOPED_TRACE(position);
        RelayEntriesLoad in = relays(1);
        in.entries.options.eventPosition = position;
        ASSERT_TRUE(loadRelays(in));
        EXPECT_EQ(relayCol("LETTER"), QStringList({"A"}));
    }
    RelayEntriesLoad medley = relays(1);
    medley.entries.options.eventPosition = 2;
    EXPECT_FALSE(GetMeetEntries(medley.entries.options, {.relay = true}, rs));
}

// An event code past the last the program knows (a file of a newer program, a damaged row) still
// lists its entry, under no event name.
TEST_F(MeetEntriesTest, AnEntryOfAnUnknownEventCodeListsWithoutAName)
{
    const int unknown = int(gEventNames.size());
    addEntry({.athlete = athlete(QStringLiteral("Ash")), .mtEvent = addEntryEvent({.event = kEventDash, .distance = 100})});
    addEntry(
        {.athlete = athlete(QStringLiteral("Birch")), .mtEvent = addEntryEvent({.event = unknown, .distance = 0, .mtEv = 2})});
    ASSERT_TRUE(loadEntries(entries()));
    EXPECT_EQ(col("LAST", "LAST"), QStringList({"Ash", "Birch"}));
    EXPECT_EQ(col("EVENT", "LAST"), QStringList({gEventNames[kEventDash], ""}));
    EXPECT_EQ(col("INTEVENT", "LAST"), QStringList({QString::number(kEventDash), QString::number(unknown)}));
}

// An event the meet gave no number leaves the number column empty (no text at all), so that the
// templates' event headings and sorts treat it as they treat every other missing value.
TEST_F(MeetEntriesTest, AnEventWithoutANumberLeavesItsNumberEmpty)
{
    addEntry({.athlete = athlete(QStringLiteral("Ash")), .mtEvent = addEntryEvent({.event = kEventDash, .distance = 100})});
    const qint32 unnumbered = addEntryEvent({.event = kEventRun, .distance = 800, .mtEv = 2});
    exec(QStringLiteral("UPDATE MTEVENTE SET MTEV=NULL WHERE MTEVENT=?"), {db::Variant(unnumbered)});
    addEntry({.athlete = athlete(QStringLiteral("Birch")), .mtEvent = unnumbered});
    ASSERT_TRUE(loadEntries(entries()));
    EXPECT_EQ(column(QStringLiteral("SELECT LAST FROM RMEETI WHERE MTEV IS NULL"), QStringLiteral("LAST")),
              QStringList({"Birch"}));
    EXPECT_EQ(col("MTEV", "LAST"), QStringList({"  1 ", ""}));
}

TEST_F(MeetEntriesTest, EntryTitlesBySortAndOptions)
{
    const struct {
        int sort;
        bool individual, both, proof, lineUp;
        const char* file;
        int grouping;
        bool onePerPage;
        const char* title;
    } cases[] = {
        {0, true, false, false, false, "DUVEntriesEvent.rpt", 2, false, "Individual Meet Entries Report "},
        {0, true, false, false, true, "DUVEntriesEventLineUp.rpt", 2, false, "Individual Meet Entries Report "},
        {1, true, false, false, false, "DUVEntriesEventLineUp.rpt", 2, true, "Individual Meet Entries Report "},
        {0, true, false, true, true, "DUVEntriesEventProof.rpt", 2, false, "Individual Meet Entries Report "},
        {2, true, false, false, false, "DUVEntries.rpt", 0, false, "Individual Meet Entries Report "},
        {2, true, true, false, false, "DUVEntries.rpt", 6, false, "Individual Meet Entries Report "},
        {2, true, false, true, false, "DUVEntriesProof.rpt", 7, false, "Individual Meet Entries Report "},
        {3, true, false, false, false, "DUVEntries.rpt", 3, true, "Individual Meet Entries Report "},
        {4, true, false, false, false, "DUVEntries.rpt", 1, false, "Individual Meet Entries Report  (by Age)"},
        {5, true, false, true, false, "DUVEntriesEventDistanceProof.rpt", 4, false,
         "Individual Meet Entries Report  (by Event and Distance)"},
        {0, false, false, false, false, "TFREntries.rpt", 5, false, "Relay Entries "},
        {0, false, false, false, true, "TFREntriesLineUp.rpt", 5, false, "Relay Entries "},
        {0, false, false, true, false, "TFREntriesProof.rpt", 5, false, "Relay Entries "},
    };
    for (const auto& c : cases) {
        MeetReportOptions o = results(meet);
        o.sort = c.sort;
        const EntryTitles t = GetEntryTitles(o, c.individual, c.both, c.proof, c.lineUp);
        EXPECT_EQ(t.file, QLatin1String(c.file)) << c.sort;
        EXPECT_EQ(t.grouping, c.grouping) << c.file;
        EXPECT_EQ(t.onePerPage, c.onePerPage) << c.file;
        EXPECT_EQ(t.title, QLatin1String(c.title)) << c.file;
        EXPECT_EQ(t.caption, "Entry Report");
    }
    MeetReportOptions o = results(meet);
    o.sort = 4;
    o.sessionRow = 1;
    o.session = QStringLiteral("2");
    EXPECT_EQ(GetEntryTitles(o, true, false, false, false).title, "Individual Meet Entries Report  (by Age) - Session: 2");
    EXPECT_EQ(GetEntryTitles(o, false, false, false, false).title, "Relay Entries  - Session: 2");
    o.forLabels = true;
    EXPECT_EQ(GetEntryTitles(o, true, false, false, false).caption, "Tag Labels");
}

TEST_F(MeetEntriesTest, RelayEntriesListTheirRunnersSideBySide)
{
    const qint32 ann = athlete(QStringLiteral("Alder"), QStringLiteral("Annabel"));
    exec(QStringLiteral("UPDATE ATHLETE SET Pref='Annie', Initial='Q', Comp_No=5 WHERE ATHLETE=?"), {db::Variant(ann)});
    const qint32 bea = athlete(QStringLiteral("Birch"), QStringLiteral("Bea"));
    exec(QStringLiteral("UPDATE ATHLETE SET Initial='R' WHERE ATHLETE=?"), {db::Variant(bea)});
    std::vector<qint32> six;
    for (int i = 0; i < 6; ++i)
        six.push_back(athlete(QStringLiteral("Six%1").arg(i)));
    const qint32 event = addRelayEvent();
    const qint32 a = enterRelay(event, QStringLiteral("A"), {{1, ann}, {2, bea}, {4, six[0]}}, 4812);
    const qint32 b =
        enterRelay(event, QStringLiteral("B"), {{1, six[0]}, {2, six[1]}, {3, six[2]}, {4, six[3]}, {5, six[4]}, {6, six[5]}});
    // An entry whose relay was deleted: the query, joined with RELAY, leaves it out.
    const qint32 gone = enterRelay(event, QStringLiteral("C"), {{1, ann}});
    exec(QStringLiteral("DELETE FROM RELAY WHERE RELAY=?"), {db::Variant(gone)});
    ASSERT_LT(a, b);

    RelayEntriesLoad in = relays(4);
    in.entries.proofOfMark = true;
    ASSERT_TRUE(loadRelays(in));
    EXPECT_EQ(relayCol("SPLIT"), QStringList({QString::number(a), QString::number(b)}));
    EXPECT_EQ(relayCol("LETTER"), QStringList({"A", "B"}));
    EXPECT_EQ(relayCol("I_R"), QStringList({"R", "R"}));
    EXPECT_EQ(relayCol("ANAME1")[0], ReportNameCase(QStringLiteral("#5 Annie Alder")));
    EXPECT_EQ(relayCol("ANAME2")[0], ReportNameCase(QStringLiteral("Bea R. Birch")));
    EXPECT_EQ(relayCol("ANAME3")[0], "");
    EXPECT_EQ(relayCol("ANAME4")[0], ReportNameCase(QStringLiteral("Ann Six0")));
    EXPECT_EQ(relayCol("ANAME5")[1], "");  // four runners asked for
    EXPECT_EQ(relayCol("AAGE1")[0], "14"); // born 1 March 2010, the meet in 2024
    EXPECT_EQ(relayCol("SCORE")[0].trimmed(), "48.12");
    EXPECT_EQ(relayCol("SCORE")[1].trimmed(), "NT");
    EXPECT_EQ(relayCol("POTMEET"), QStringList({"CUSTOM TIME", ""}));
    EXPECT_TRUE(relayCol("POTDATE")[0].startsWith("1900"));
    EXPECT_EQ(relayCol("EVENT")[0], "Relay");
    EXPECT_EQ(relayCol("DISTANCE")[0], "4x100m");
    EXPECT_EQ(relayCol("MTEV")[0], "  7 ");
    EXPECT_EQ(relayCol("TEAM")[0], ReportNameCase(QStringLiteral("HAW TC")));
    EXPECT_EQ(relayCol("HEAT"), QStringList({"0", "0"}));
    EXPECT_EQ(relayCol("AGEGROUP")[0], AgeGroupText(1314));

    // Eight asked for, six in the relay; none asked for lists none.
    ASSERT_TRUE(loadRelays(relays(8)));
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(relayCol(QStringLiteral("ANAME%1").arg(n))[1].isEmpty(), n > 6) << n;
    ASSERT_TRUE(loadRelays(relays(0)));
    EXPECT_EQ(relayCol("ANAME1"), QStringList({"", ""}));
    EXPECT_EQ(relayCol("LETTER"), QStringList({"A", "B"}));
    EXPECT_EQ(relayCol("POTMEET"), QStringList({"", ""}));

    // A school team shows the school year, a club in a meet by divisions nothing.
    exec(QStringLiteral("UPDATE ATHLETE SET Class='10' WHERE ATHLETE=?"), {db::Variant(ann)});
    exec(QStringLiteral("UPDATE TEAM SET TType='SCH' WHERE TEAM=?"), {db::Variant(team)});
    ASSERT_TRUE(loadRelays(relays(1)));
    EXPECT_EQ(relayCol("AAGE1")[0], "10");
    exec(QStringLiteral("UPDATE TEAM SET TType='' WHERE TEAM=?"), {db::Variant(team)});
    RelayEntriesLoad divisions = relays(1);
    divisions.entries.options.meetAgeGroups = QStringLiteral("D");
    ASSERT_TRUE(loadRelays(divisions));
    EXPECT_EQ(relayCol("AAGE1")[0], "");
}

// A runner's name is cut to its 44 characters before it is cased, so a name word split by the cut
// is cased as its letters left of the cut read: "MA" of "MACY" is no "Mac" name, which would keep
// the name as typed; a "MAC" ending on the 44th character is one.
TEST_F(MeetEntriesTest, ARelayRunnersNameIsCasedAsItsColumnReadsIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"FEATHERSTONE MACY", "#123 Maximilianabernadett Q. Featherstone Ma"},
        {"FEATHERSTON MACY", "#123 MAXIMILIANABERNADETT Q. FEATHERSTON MAC"},
    };
    gOptRptUCase = false;
    const qint32 event = addRelayEvent();
    QChar letter = QLatin1Char('A');
    for (const auto& [last, shown] : cases) {
        const qint32 runner = athlete(QLatin1String(last), QStringLiteral("MAXIMILIANABERNADETT"));
        exec(QStringLiteral("UPDATE ATHLETE SET Initial='Q', Comp_No=123 WHERE ATHLETE=?"), {db::Variant(runner)});
        enterRelay(event, QString(letter), {{1, runner}});
        letter = QChar(letter.unicode() + 1);
    }
    gOptToScreen = true;
    const bool loaded = loadRelays(relays(4));
    gOptToScreen = false;
    ASSERT_TRUE(loaded);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(relayCol("ANAME1").value(qsizetype(i)).toStdString(), cases[i].second) << cases[i].first;
}

// The relays of the sex chosen, men's or women's, and both when all are asked for.
TEST_F(MeetEntriesTest, RelayEntriesOfTheChosenSex)
{
    const qint32 event = addRelayEvent();
    const qint32 women = enterRelay(event, QStringLiteral("A"), {{1, athlete(QStringLiteral("Alder"))}});
    const qint32 men = enterRelay(event, QStringLiteral("B"), {{1, athlete(QStringLiteral("Birch"))}});
    exec(QStringLiteral("UPDATE RELAY SET SEX='M' WHERE RELAY=?"), {db::Variant(men)});
    const struct {
        int sex;
        QStringList letters;
    } cases[] = {{0, {"B"}}, {1, {"A"}}, {3, {"A", "B"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sex);
        RelayEntriesLoad in = relays(1);
        in.entries.options.sex = c.sex;
        ASSERT_TRUE(loadRelays(in));
        EXPECT_EQ(relayCol("LETTER"), c.letters);
    }
    EXPECT_LT(women, men);
}

// A runner's birth date and registration id print only where the form asks for them, in the relay
// report beside each leg and in the runner rows among the individual entries; a runner of no
// birth date prints none either way.
TEST_F(MeetEntriesTest, RelayRunnersBirthAndIdOnlyWhenAskedFor)
{
    const qint32 ann = athlete(QStringLiteral("Alder"));
    const qint32 bea = athlete(QStringLiteral("Birch"), QStringLiteral("Bea"));
    exec(QStringLiteral("UPDATE ATHLETE SET id_no='ab-1' WHERE ATHLETE=?"), {db::Variant(ann)});
    exec(QStringLiteral("UPDATE ATHLETE SET id_no='ef-3', Birth=Null WHERE ATHLETE=?"), {db::Variant(bea)});
    enterRelay(addRelayEvent(), QStringLiteral("A"), {{1, ann}, {2, bea}});
    const QString born = db::Variant(QDate(2010, 3, 1)).nzString();
    gOptUseReg1 = true;
    for (const auto& [birthDate, registrationId] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << "birth " << birthDate << " id " << registrationId);
        RelayEntriesLoad in = relays(4);
        in.entries.options.birthDate = birthDate;
        in.entries.options.registrationId = registrationId;
        ASSERT_TRUE(loadRelays(in));
        EXPECT_EQ(relayCol("ABIRTH1"), QStringList({birthDate ? born : QString()}));
        EXPECT_EQ(relayCol("ABIRTH2"), QStringList({QString()}));
        EXPECT_EQ(relayCol("AID_NO1"), QStringList({registrationId ? ReportCase(QStringLiteral("ab-1")) : QString()}));
        EXPECT_EQ(relayCol("AID_NO2"), QStringList({registrationId ? ReportCase(QStringLiteral("ef-3")) : QString()}));

        gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"));
        ASSERT_TRUE(appendRelays(in));
        EXPECT_EQ(relayRows("BIRTH"), QStringList({birthDate ? born : QString(), QString()}));
    }
    gOptUseReg1 = false;
}

TEST_F(MeetEntriesTest, RelaysAmongTheIndividualEntries)
{
    const qint32 ann = athlete(QStringLiteral("Alder"));
    exec(QStringLiteral("UPDATE ATHLETE SET Comp_No=5 WHERE ATHLETE=?"), {db::Variant(ann)});
    const qint32 bea = athlete(QStringLiteral("Birch"), QStringLiteral("Bea"));
    std::vector<qint32> six;
    for (int i = 0; i < 6; ++i)
        six.push_back(athlete(QStringLiteral("Six%1").arg(i)));
    addEntry({.athlete = ann, .mtEvent = addEntryEvent({}), .score = 1234});
    const qint32 event = addRelayEvent();
    const qint32 a = enterRelay(event, QStringLiteral("A"), {{1, ann}, {2, bea}, {4, six[0]}}, 4812);
    enterRelay(event, QStringLiteral("B"), {{1, six[0]}, {2, six[1]}, {3, six[2]}, {4, six[3]}, {5, six[4]}, {6, six[5]}});
    const qint32 empty = enterRelay(event, QStringLiteral("C"), {{5, bea}});
    const qint32 gone = enterRelay(event, QStringLiteral("D"), {{1, ann}});
    exec(QStringLiteral("DELETE FROM RELAY WHERE RELAY=?"), {db::Variant(gone)});
    exec(QStringLiteral("UPDATE RELAY SET LO_HI=0 WHERE RELAY=?"), {db::Variant(empty)});

    // Four runners: relay A gives legs 1, 2 and 4; B four of its six; C, whose one runner is in
    // slot 5, one row of its own; the deleted relay none.
    ASSERT_TRUE(loadEntries(entries()));
    RelayEntriesLoad in = relays(4);
    in.entries.proofOfMark = true;
    ASSERT_TRUE(appendRelays(in));
    EXPECT_EQ(rows(QStringLiteral("RMEETI")), 1 + 3 + 4 + 1);
    const QStringList splits = relayRows("SPLIT");
    EXPECT_EQ(splits.count(QString::number(a)), 3);
    EXPECT_EQ(splits.count(QString::number(gone)), 0);
    const QStringList names = relayRows("NAME");
    EXPECT_TRUE(names.contains("No Runners Entered")) << names.join('|').toStdString();
    EXPECT_EQ(relayRows("ID_NO")[0], "#5");
    EXPECT_EQ(relayRows("ID_NO")[1], ""); // no competitor number: no lone "#"
    EXPECT_EQ(relayRows("EX").count("A"), 0);
    EXPECT_EQ(relayRows("LETTER").mid(0, 3), QStringList({"A", "A", "A"}));
    EXPECT_EQ(relayRows("POTMEET")[0], "CUSTOM TIME");
    EXPECT_EQ(relayRows("EVENT")[0], "Relay");
    EXPECT_EQ(relayRows("MTEV")[0], "  7 ");
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI WHERE LAST='-'"), QStringLiteral("LO_HI")), QStringList({"99"}));

    // Six runners: B's legs 5 and 6 and C's leg 5 are alternates; the leg number in MISC for a file.
    gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"));
    in = relays(6);
    in.forFileExport = true;
    ASSERT_TRUE(appendRelays(in));
    EXPECT_EQ(relayRows("EX").count("A"), 3);
    const QStringList misc =
        column(QStringLiteral("SELECT * FROM RMEETI WHERE LETTER='B' ORDER BY MISC"), QStringLiteral("MISC"));
    EXPECT_EQ(misc, QStringList({"1", "2", "3", "4", "5", "6"}));

    // With registration ids asked for, a runner's id follows the registration number in use:
    // the competitor number while none is, else the first or the second number, whether or not the
    // runner has a competitor number.
    exec(QStringLiteral("UPDATE ATHLETE SET id_no='ab-1', Reg2='cd-2' WHERE ATHLETE=?"), {db::Variant(ann)});
    exec(QStringLiteral("UPDATE ATHLETE SET id_no='ef-3', Reg2='gh-4' WHERE ATHLETE=?"), {db::Variant(bea)});
    for (const auto& [reg1, reg2, annId, beaId] :
         {std::tuple{false, false, "#5", ""}, std::tuple{true, false, "ab-1", "ef-3"}, std::tuple{false, true, "cd-2", "gh-4"}}) {
        SCOPED_TRACE(testing::Message() << reg1 << reg2);
        gOptUseReg1 = reg1;
        gOptUseReg2 = reg2;
        gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"));
        in = relays(4);
        in.entries.options.registrationId = true;
        ASSERT_TRUE(appendRelays(in));
        const QStringList ids =
            column(QStringLiteral("SELECT * FROM RMEETI WHERE LETTER='A' ORDER BY MISC, LAST"), QStringLiteral("ID_NO"));
        const QStringList lasts =
            column(QStringLiteral("SELECT * FROM RMEETI WHERE LETTER='A' ORDER BY MISC, LAST"), QStringLiteral("LAST"));
        ASSERT_EQ(ids.size(), 3);
        EXPECT_EQ(ids[lasts.indexOf(ReportNameCase(QStringLiteral("Alder")))], ReportCase(QString::fromLatin1(annId)));
        EXPECT_EQ(ids[lasts.indexOf(ReportNameCase(QStringLiteral("Birch")))], ReportCase(QString::fromLatin1(beaId)));
    }
    gOptUseReg1 = gOptUseReg2 = false;

    // No runners asked for: one row per relay.
    gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"));
    ASSERT_TRUE(appendRelays(relays(0)));
    EXPECT_EQ(relayRows("NAME"), QStringList(3, QStringLiteral("Show Relay Only - No Runners")));
    EXPECT_EQ(relayRows("SEX"), QStringList(3, QStringLiteral("F")));
}

// The first competitor number is a number like any other: with registration ids asked for and no
// registration number in use, number 1 prints "#1" on the athlete's own entry row, on the runner's
// row among the individual entries and beside the runner's name in the relay report; number 0
// prints nothing.
TEST_F(MeetEntriesTest, CompetitorNumberOneIsShownWhereverANumberIs)
{
    const qint32 ann = athlete(QStringLiteral("Alder"));
    addEntry({.athlete = ann, .mtEvent = addEntryEvent({}), .score = 1234});
    enterRelay(addRelayEvent(), QStringLiteral("A"), {{1, ann}});
    for (const auto& [number, id, name] :
         {std::tuple{0, "", "Ann Alder"}, std::tuple{1, "#1", "#1 Ann Alder"}, std::tuple{2, "#2", "#2 Ann Alder"}}) {
        SCOPED_TRACE(number);
        exec(QStringLiteral("UPDATE ATHLETE SET Comp_No=? WHERE ATHLETE=?"), {db::Variant(number), db::Variant(ann)});
        gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"));
        MeetEntriesLoad own = entries();
        own.options.registrationId = true;
        ASSERT_TRUE(loadEntries(own));
        RelayEntriesLoad in = relays(4);
        in.entries.options.registrationId = true;
        ASSERT_TRUE(appendRelays(in));
        EXPECT_EQ(col("ID_NO", "I_R"), QStringList({QString::fromLatin1(id), QString::fromLatin1(id)}));
        // The number shown as an id is not printed again as a number.
        EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI WHERE I_R<>'E'"), QStringLiteral("COMP_NO")), QStringList({"0"}));

        gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETR"));
        ASSERT_TRUE(loadRelays(in));
        EXPECT_EQ(relayCol("ANAME1"), QStringList({ReportNameCase(QString::fromLatin1(name))}));
    }
}

// A runner's row among the individual entries shows the runner's age on the meet's age-up date
// for a club team without proof of mark, and by event number wherever birth years are shown (the
// age still, where the athlete's own entry row shows the birth year); else none (0), and none at a
// meet without an age-up date.
TEST_F(MeetEntriesTest, ARunnersAgeAmongTheIndividualEntries)
{
    const qint32 event = addRelayEvent();
    enterRelay(event, QStringLiteral("A"), {{1, athlete(QStringLiteral("Alder"))}}); // born 1 March 2010
    const struct {
        const char* teamType;
        bool proof;
        bool birthYear;
        int grouping;
        const char* ageUp;
        const char* age;
    } cases[] = {
        {"CLB", false, false, 2, "#12/31/2024#", "14"}, {"CLB", false, false, 2, "#3/1/2025#", "15"},
        {"CLB", true, false, 2, "#12/31/2024#", "0"},   {"SCH", false, false, 2, "#12/31/2024#", "0"},
        {"COL", false, false, 2, "#12/31/2024#", "0"},  {"", false, false, 2, "#12/31/2024#", "0"},
        {"CLB", true, true, 2, "#12/31/2024#", "14"},   {"SCH", false, true, 2, "#12/31/2024#", "14"},
        {"SCH", false, true, 1, "#12/31/2024#", "0"},   {"CLB", false, false, 2, "Null", "0"},
        {"SCH", false, true, 2, "Null", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.teamType << ' ' << c.proof << ' ' << c.birthYear << ' ' << c.grouping << ' '
                                        << c.ageUp);
        exec(QStringLiteral("UPDATE TEAM SET TType=? WHERE TEAM=?"), {db::Variant(QLatin1String(c.teamType)), db::Variant(team)});
        exec(QStringLiteral("UPDATE MEET SET AgeUp=%1 WHERE MEET=?").arg(QLatin1String(c.ageUp)), {db::Variant(meet)});
        gOptShowBirthYear = c.birthYear;
        gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"));
        RelayEntriesLoad in = relays(4);
        in.entries.showProof = c.proof;
        in.entries.grouping = c.grouping;
        const bool loaded = appendRelays(in);
        gOptShowBirthYear = false;
        ASSERT_TRUE(loaded);
        EXPECT_EQ(relayRows("AGE"), QStringList{QLatin1String(c.age)});
    }
}

// The age group a relay entry prints: its division at a meet by age divisions, its age range
// otherwise and for an event of no division (bracket 0) at such a meet; in the relay report, for
// each runner among the individual entries and for a relay that lists none.
TEST_F(MeetEntriesTest, RelayAgeGroupByTheMeetsGroupingAndTheEventsDivision)
{
    exec(QStringLiteral("DELETE FROM BRACKET"));
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (7, 'Bantam', 'B', 11, 12, 'Y', 'Y')"));
    // The first key a division can have is a division like any other.
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (1, 'Mini', 'M', 7, 8, 'Y', 'Y')"));
    const qint32 ann = athlete(QStringLiteral("Alder"));
    struct Case {
        const char* grouping;
        int bracket;
        QString group;
        const char* loHi;
    };
    const Case cases[] = {
        {"D", 7, QStringLiteral("Bantam"), "1112"}, {"D", 1, QStringLiteral("Mini"), "708"}, {"D", 0, AgeGroupText(1314), "1314"},
        {"A", 7, AgeGroupText(1314), "1314"},       {"A", 0, AgeGroupText(1314), "1314"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grouping) + " bracket " + std::to_string(c.bracket));
        exec(QStringLiteral("DELETE FROM ENTRY"));
        exec(QStringLiteral("DELETE FROM MTEVENTE"));
        exec(QStringLiteral("UPDATE MEET SET AgeGroups=? WHERE MEET=?"),
             {db::Variant(QString::fromLatin1(c.grouping)), db::Variant(meet)});
        const qint32 event = addRelayEvent(7, c.bracket);
        enterRelay(event, QStringLiteral("A"), {{1, ann}});
        enterRelay(event, QStringLiteral("B"), {});
        RelayEntriesLoad in = relays(4);
        in.entries.options.meetAgeGroups = QString::fromLatin1(c.grouping);

        ASSERT_TRUE(loadRelays(in));
        EXPECT_EQ(relayCol("AGEGROUP"), QStringList({c.group, c.group}));
        EXPECT_EQ(relayCol("LO_HI"), QStringList({c.loHi, c.loHi}));

        gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"));
        ASSERT_TRUE(appendRelays(in));
        EXPECT_EQ(relayRows("LETTER"), QStringList({"A", "B"}));
        EXPECT_EQ(relayRows("AGEGROUP"), QStringList({c.group, c.group}));
        EXPECT_EQ(relayRows("LO_HI").value(0), c.loHi); // the runner's row
    }
}

// The event a relay's rows among the individual entries print: a runner's row the code's short
// name, a relay that lists none the relay kind's name or "<event> Relay", cut to 12; the first
// relay kind and the last, the last code with a name, and a code past the names printing none.
TEST_F(MeetEntriesTest, RelayRowsAmongTheIndividualEntriesNameTheirEvent)
{
    const qint32 ann = athlete(QStringLiteral("Alder"));
    const struct {
        int code;
        const char* runnerRow;
        const char* relayRow;
    } cases[] = {{19, "Relay", "Relay"}, {22, "ShuHurdlR", "Shuttle Hurd"}, {32, "Octathlon", "Octathlon Re"}, {33, "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        exec(QStringLiteral("DELETE FROM ENTRY"));
        exec(QStringLiteral("DELETE FROM MTEVENTE"));
        gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"));
        const qint32 event = addRelayEvent();
        for (const qint32 relay :
             {enterRelay(event, QStringLiteral("A"), {{1, ann}}), enterRelay(event, QStringLiteral("B"), {})})
            exec(QStringLiteral("UPDATE RELAY SET EVENT=? WHERE RELAY=?"), {db::Variant(c.code), db::Variant(relay)});
        ASSERT_TRUE(appendRelays(relays(4)));
        EXPECT_EQ(relayRows("LETTER"), QStringList({"A", "B"}));
        EXPECT_EQ(relayRows("EVENT"), QStringList({c.runnerRow, c.relayRow}));
        EXPECT_EQ(relayRows("INTEVENT"), QStringList(2, QString::number(c.code)));
    }
}

// An individual entry at a meet by divisions takes its event's division and that division's ages,
// the first division of the table as much as the last; a division the table lacks leaves the ages
// at the table's 0, an event of none and a meet by age groups keep the event's ages.
TEST_F(MeetEntriesTest, IndividualAgeGroupByTheMeetsGroupingAndTheEventsDivision)
{
    exec(QStringLiteral("DELETE FROM BRACKET"));
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (7, 'Bantam', 'B', 11, 12, 'Y', 'Y')"));
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (8, 'Midget', 'M', 13, 14, 'Y', 'Y')"));
    LoadBracketArray();
    ASSERT_EQ(BracketIndex(7), 0);
    const qint32 ann = athlete(QStringLiteral("Alder"));
    const struct {
        const char* grouping;
        int bracket;
        QString group;
        const char* loHi;
    } cases[] = {
        {"D", 7, QStringLiteral("Bantam"), "1112"}, {"D", 8, QStringLiteral("Midget"), "1314"}, {"D", 9, DivisionName(9), "0"},
        {"D", 0, AgeGroupText(1516), "1516"},       {"A", 7, AgeGroupText(1516), "1516"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.grouping) + " bracket " + std::to_string(c.bracket));
        exec(QStringLiteral("DELETE FROM ENTRY"));
        exec(QStringLiteral("DELETE FROM MTEVENTE"));
        addEntry({.athlete = ann, .mtEvent = addEntryEvent({.loHi = 1516, .bracket = c.bracket})});
        MeetEntriesLoad in = entries();
        in.options.meetAgeGroups = QString::fromLatin1(c.grouping);
        ASSERT_TRUE(loadEntries(in));
        EXPECT_EQ(col("AGEGROUP"), QStringList({c.group}));
        EXPECT_EQ(col("LO_HI"), QStringList({QString::fromLatin1(c.loHi)}));
    }
}

TEST_F(MeetEntriesTest, RunnerCountFromTheBox)
{
    const std::pair<const char*, int> cases[] = {{"", 0}, {"4", 4}, {"3.6", 4}, {"2.5", 2}, {"12", 8}, {"-1", 0}, {"x", 0}};
    for (const auto& [text, count] : cases)
        EXPECT_EQ(RelayRunnerCount(QString::fromLatin1(text)), count) << text;
}

TEST_F(MeetEntriesTest, LabelsByNumberForEachAthleteAndDivision)
{
    exec(QStringLiteral("UPDATE MEET SET AgeGroups='D' WHERE MEET=?"), {db::Variant(meet)});
    exec(QStringLiteral("DELETE FROM BRACKET"));
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (7, 'Bantam', 'B', 11, 12, 'Y', 'Y')"));
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (8, 'Midget', 'M', 13, 14, 'Y', 'Y')"));
    const qint32 bea = athlete(QStringLiteral("Birch"), QStringLiteral("Bea"));
    const qint32 ann = athlete(QStringLiteral("Alder"));
    exec(QStringLiteral("UPDATE ATHLETE SET Comp_No=12, Pref='Annie' WHERE ATHLETE=?"), {db::Variant(ann)});
    const qint32 bantam = addEntryEvent({.mtEv = 1, .bracket = 7});
    const qint32 midget = addEntryEvent({.event = 2, .distance = 200, .mtEv = 2, .bracket = 8});
    addEntry({.athlete = ann, .mtEvent = bantam});
    addEntry({.athlete = ann, .mtEvent = midget});
    addEntry({.athlete = bea, .mtEvent = bantam});
    // Another meet's entry adds nothing.
    const qint32 keep = meet;
    meet = addMeet(MeetRow{.start = QDate(2024, 4, 6), .name = QStringLiteral("Other")});
    addEntry({.athlete = bea, .mtEvent = bantam});
    meet = keep;
    gCurrentMeet = meet;

    LabelsByNumberChoice c;
    c.perAthlete = 3;
    c.meetAgeGroups = QStringLiteral("D");
    ASSERT_TRUE(GetLabelsByNumber(c));
    // Ann in two divisions: two sets of three; Bea one.
    const QStringList last = column(QStringLiteral("SELECT * FROM RMEETI"), QStringLiteral("LAST"));
    EXPECT_EQ(last, QStringList({"Alder", "Alder", "Alder", "Alder", "Alder", "Alder", "Birch", "Birch", "Birch"}));
    const QStringList groups = column(QStringLiteral("SELECT * FROM RMEETI WHERE LAST='Alder'"), QStringLiteral("AGEGROUP"));
    EXPECT_EQ(groups.count("Bantam"), 3) << groups.join('|').toStdString();
    EXPECT_EQ(groups.count("Midget"), 3);
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI WHERE LAST='Alder' AND AGEGROUP='Bantam'"), QStringLiteral("LO_HI")),
              QStringList(3, QStringLiteral("1112")));
    EXPECT_EQ(col("FIRST", "LAST").value(0), "Annie");
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT ID_NO FROM RMEETI ORDER BY ID_NO"), QStringLiteral("ID_NO")),
              QStringList({"", "12"}));
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT SPLIT FROM RMEETI"), QStringLiteral("SPLIT")), QStringList({"1"}));
    // The team a label prints: its short name, its code beside it; the code when it has no short name.
    EXPECT_EQ(col("TEAM", "LAST").value(0), ReportCase(QStringLiteral("HAW TC")));
    EXPECT_EQ(col("TEAMCODE", "LAST").value(0), ReportCase(QStringLiteral("HAW")));
    EXPECT_EQ(col("TEAMID", "LAST").value(0), QString::number(team));
    EXPECT_EQ(col("ATHLETE", "LAST").value(0), QString::number(ann));
    EXPECT_EQ(col("NAME", "LAST").value(0),
              FormatAthleteName(QStringLiteral("Alder"), QStringLiteral("Ann"), QString(), QStringLiteral("Annie")));
    exec(QStringLiteral("UPDATE TEAM SET Short='' WHERE Team=?"), {db::Variant(team)});
    ASSERT_TRUE(GetLabelsByNumber(c));
    EXPECT_EQ(col("TEAM", "LAST").value(0), ReportCase(QStringLiteral("HAW")));
    exec(QStringLiteral("UPDATE TEAM SET Short='HAW TC' WHERE Team=?"), {db::Variant(team)});

    // One division chosen keeps its labels; one athlete only hers.
    c.divisionRow = 1;
    c.divisionName = QStringLiteral("Midget");
    ASSERT_TRUE(GetLabelsByNumber(c));
    EXPECT_EQ(rows(QStringLiteral("RMEETI")), 3);
    c.divisionName = QStringLiteral("Nobody");
    EXPECT_TRUE(GetLabelsByNumber(c));
    EXPECT_EQ(rows(QStringLiteral("RMEETI")), 0);
    c.divisionRow = 0;
    c.perAthlete = 1;
    c.oneAthlete = AthleteKeyOfListText(QString::number(bea) + QStringLiteral(";Birch, Bea"));
    ASSERT_TRUE(GetLabelsByNumber(c));
    EXPECT_EQ(col("LAST"), QStringList({"Birch"}));

    // From the roster: an age team's athletes take their division by birth date, a club's none;
    // the lowest key a division can have (1) names its athletes too.
    c.oneAthlete = 0;
    c.fromRoster = true;
    gCurrentTeam = team;
    gMeetStart = gMeetEnd = QDate(2024, 5, 4);
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (1, 'Atom', 'A', 9, 10, 'Y', 'Y')"));
    AthleteRow young;
    young.team = team;
    young.last = QStringLiteral("Young");
    young.birth = QDate(2014, 6, 1); // 9 on the meet's day
    addAthlete(young);
    for (const auto& [type, grouped] : {std::pair{"AGE", true}, std::pair{"CLB", false}}) {
        SCOPED_TRACE(type);
        exec(QStringLiteral("UPDATE TEAM SET TType=? WHERE Team=?"), {db::Variant(QString::fromLatin1(type)), db::Variant(team)});
        ASSERT_TRUE(GetLabelsByNumber(c));
        const QStringList groups = col("AGEGROUP", "LAST");
        ASSERT_FALSE(groups.isEmpty());
        EXPECT_EQ(groups.count(QStringLiteral("Midget")) + groups.count(QStringLiteral("Bantam"))
                      + groups.count(QStringLiteral("Atom")),
                  grouped ? groups.size() : 0)
            << groups.join('|').toStdString();
        EXPECT_EQ(groups.count(QStringLiteral("Atom")), grouped ? c.perAthlete : 0) << groups.join('|').toStdString();
    }
    c.fromRoster = false;

    // Nobody found: false, and the labels written before stay.
    c.sex = 0;
    const int before = rows(QStringLiteral("RMEETI"));
    EXPECT_FALSE(GetLabelsByNumber(c));
    EXPECT_EQ(rows(QStringLiteral("RMEETI")), before);
}

// Labels by number of the men, of the women or of all, from the entries and from the roster alike.
TEST_F(MeetEntriesTest, LabelsByNumberOfTheChosenSex)
{
    const qint32 dash = addEntryEvent({});
    const qint32 woman = athlete(QStringLiteral("Alder"));
    const qint32 man = athlete(QStringLiteral("Birch"), QStringLiteral("Bo"));
    exec(QStringLiteral("UPDATE ATHLETE SET Sex='M' WHERE ATHLETE=?"), {db::Variant(man)});
    addEntry({.athlete = woman, .mtEvent = dash});
    addEntry({.athlete = man, .mtEvent = dash});
    gCurrentMeet = meet;
    gCurrentTeam = team;
    const struct {
        int sex;
        QStringList last;
    } cases[] = {{0, {"Birch"}}, {1, {"Alder"}}, {3, {"Alder", "Birch"}}};
    for (const bool roster : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (roster ? "roster" : "entries") << ", sex " << c.sex);
            LabelsByNumberChoice choice;
            choice.fromRoster = roster;
            choice.sex = c.sex;
            ASSERT_TRUE(GetLabelsByNumber(choice));
            EXPECT_EQ(col("LAST", "LAST"), c.last);
        }
}

// Labels by number come in name order, from the entries and from the roster alike: by last name,
// then first name, then initial, whatever the order the athletes were added in.
TEST_F(MeetEntriesTest, LabelsByNumberComeByLastThenFirstNameThenInitial)
{
    const qint32 dash = addEntryEvent({});
    for (const auto& [last, first, initial] : {std::tuple{"Cole", "Amy", ""}, std::tuple{"Abel", "Zed", ""},
                                               std::tuple{"Abel", "Amy", "Q"}, std::tuple{"Abel", "Amy", "P"}}) {
        const qint32 a = athlete(QLatin1String(last), QLatin1String(first));
        exec(QStringLiteral("UPDATE ATHLETE SET Initial=? WHERE ATHLETE=?"),
             {db::Variant(QLatin1String(initial)), db::Variant(a)});
        addEntry({.athlete = a, .mtEvent = dash});
    }
    gCurrentMeet = meet;
    gCurrentTeam = team;
    for (const bool roster : {false, true}) {
        LabelsByNumberChoice c;
        c.fromRoster = roster;
        c.perAthlete = 1;
        ASSERT_TRUE(GetLabelsByNumber(c)) << roster;
        QStringList names;
        db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("RMEETI"), db::dbOpenTable);
        for (; !rs.Eof(); rs.MoveNext())
            names << rs.Value(QStringLiteral("LAST")).nzString() + QLatin1Char(' ') + rs.Value(QStringLiteral("FIRST")).nzString()
                         + QLatin1Char(' ') + rs.Value(QStringLiteral("INITIAL")).nzString();
        rs.Close();
        EXPECT_EQ(names.join(QLatin1Char('|')).toStdString(), "Abel Amy P|Abel Amy Q|Abel Zed |Cole Amy ") << roster;
    }
}

TEST_F(MeetEntriesTest, RosterLabelsWithCompetitorNumbers)
{
    // The roster as the athlete loader leaves it in RATHINFO.
    gRptDb.Execute(QStringLiteral("DELETE FROM RATHINFO"));
    for (const auto& [last, first, pref, compNo] : {std::tuple{"Birch", "Bea", "", 12}, std::tuple{"Alder", "Ann", "Annie", 0}})
        gRptDb.Execute(QStringLiteral("INSERT INTO RATHINFO (LAST, FIRST, INITIAL, PREF, NAME, COMP_NO, SEX, TEAM, TEAMID) "
                                      "VALUES (?, ?, '', ?, ?, ?, 'F', 'HAW', ?)"),
                       0,
                       {db::Variant(QString::fromLatin1(last)), db::Variant(QString::fromLatin1(first)),
                        db::Variant(QString::fromLatin1(pref)), db::Variant(QStringLiteral("%1 %2").arg(first, last)),
                        db::Variant(compNo), db::Variant(team)});
    gCurrentTeam = team;
    RosterLabelsLoad in;
    in.order = QStringLiteral(" COMP_NO");
    ASSERT_TRUE(LoadReportTableEntriesFromRoster(in));
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI"), QStringLiteral("LAST")), QStringList({"Alder", "Birch"}));
    EXPECT_EQ(col("FIRST", "LAST"), QStringList({"Annie", "Bea"}));
    EXPECT_EQ(col("ID_NO", "LAST"), QStringList({"", "12"}));
    EXPECT_EQ(col("TEAM", "LAST"), QStringList(2, ReportNameCase(QStringLiteral("HAW TC"))));
    EXPECT_EQ(col("TEAMCODE", "LAST").value(0), "HAW");
    in.registrationId = true;
    ASSERT_TRUE(LoadReportTableEntriesFromRoster(in));
    EXPECT_EQ(col("ID_NO", "LAST"), QStringList({"0", "12"}));
    // A division chosen and a club team: nobody has a division.
    in.divisionRow = 1;
    in.divisionName = QStringLiteral("Bantam");
    ASSERT_TRUE(LoadReportTableEntriesFromRoster(in));
    EXPECT_EQ(rows(QStringLiteral("RMEETI")), 0);
}

} // namespace

namespace {

// Roster labels name a division only for an age-group team at a meet by age divisions, and only
// for an athlete with a birth date.
TEST_F(MeetEntriesTest, RosterLabelsTakeADivisionOnlyForAnAgeTeamAtADivisionMeet)
{
    exec(QStringLiteral("DELETE FROM BRACKET"));
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (7, 'Bantam', 'B', 11, 12, 'Y', 'Y')"));
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (8, 'Midget', 'M', 13, 14, 'Y', 'Y')"));
    // The lowest key a division can have names its athletes too.
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (1, 'Atom', 'A', 9, 10, 'Y', 'Y')"));
    gMeetStart = gMeetEnd = QDate(2024, 5, 4);
    gRptDb.Execute(QStringLiteral("DELETE FROM RATHINFO"));
    for (const auto& [last, birth] : {std::pair{"Alder", QDate(2010, 9, 1)}, std::pair{"Birch", QDate(2012, 6, 1)},
                                      std::pair{"Cole", QDate()}, std::pair{"Dunn", QDate(2014, 6, 1)}})
        gRptDb.Execute(QStringLiteral("INSERT INTO RATHINFO (LAST, FIRST, NAME, SEX, TEAM, TEAMID, BIRTH) "
                                      "VALUES (?, 'Pat', ?, 'F', 'HAW', ?, ?)"),
                       0,
                       {db::Variant(QString::fromLatin1(last)), db::Variant(QString::fromLatin1(last)), db::Variant(team),
                        birth.isValid() ? db::Variant(birth) : db::Variant::null()});
    gCurrentTeam = team;
    const struct {
        const char* meetAgeGroups;
        const char* teamType;
        QStringList groups;
    } cases[] = {
        {"D", "AGE", {"Midget", "Bantam", "", "Atom"}},
        {"A", "AGE", {"", "", "", ""}},
        {"O", "AGE", {"", "", "", ""}},
        {"D", "CLB", {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.meetAgeGroups << " meet, " << c.teamType << " team");
        exec(QStringLiteral("UPDATE TEAM SET TType=? WHERE Team=?"),
             {db::Variant(QString::fromLatin1(c.teamType)), db::Variant(team)});
        RosterLabelsLoad in;
        in.order = QStringLiteral(" LAST");
        in.meetAgeGroups = QString::fromLatin1(c.meetAgeGroups);
        ASSERT_TRUE(LoadReportTableEntriesFromRoster(in));
        EXPECT_EQ(col("LAST", "LAST"), QStringList({"Alder", "Birch", "Cole", "Dunn"}));
        EXPECT_EQ(col("AGEGROUP", "LAST"), c.groups);
        // A division chosen keeps the athletes of that division only.
        in.divisionRow = 1;
        in.divisionName = QStringLiteral("Bantam");
        ASSERT_TRUE(LoadReportTableEntriesFromRoster(in));
        EXPECT_EQ(col("LAST", "LAST"), c.groups.contains(QStringLiteral("Bantam")) ? QStringList{"Birch"} : QStringList{});
    }
}

// A runner's name longer than its column (a competitor number, a whole first name, the initial
// and a whole last name) is cut to the column's 44 characters, not one fewer.
TEST_F(MeetEntriesTest, ARelayRunnersLongNameIsCutToItsColumn)
{
    const qint32 runner = athlete(QStringLiteral("Featherstonehaughsmi"), QStringLiteral("Maximilianabernadett"));
    exec(QStringLiteral("UPDATE ATHLETE SET Initial='Q', Comp_No=123 WHERE ATHLETE=?"), {db::Variant(runner)});
    enterRelay(addRelayEvent(), QStringLiteral("A"), {{1, runner}});
    ASSERT_TRUE(loadRelays(relays(4)));
    const QString full = QStringLiteral("#123 Maximilianabernadett Q. Featherstonehaughsmi");
    EXPECT_EQ(relayCol("ANAME1").value(0).toStdString(), ReportNameCase(full.left(44)).toStdString());
}

} // namespace
