// The individual entries of a meet as rows of RMEETI: seeds typed, stored and missing, proof of
// mark, relay runners, names, ids, teams, ages, the athlete count and a cancelled run; the entries
// query and the entry report titles.
#include "MeetReportsFixture.h"

#include "reports/MeetEntriesIndividual.h"
#include "reports/MeetEntriesQueries.h"
#include "reports/ReportText.h"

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
    // All teams: the short name in capitals.
    EXPECT_EQ(col("TEAM"), QStringList({"HAW TC"}));

    // Labels show the bare number and keep it.
    in.options.forLabels = true;
    ASSERT_TRUE(loadEntries(in));
    EXPECT_EQ(col("ID_NO"), QStringList({"27"}));
    EXPECT_EQ(col("COMP_NO"), QStringList({"27"}));

    // With the first registration number in use that number shows instead.
    in.options.forLabels = false;
    exec(QStringLiteral("UPDATE ATHLETE SET id_no='ab-1' WHERE ATHLETE=?"), {db::Variant(ann)});
    gOptUseReg1 = true;
    ASSERT_TRUE(loadEntries(in));
    EXPECT_EQ(col("ID_NO"), QStringList({ReportCase(QStringLiteral("ab-1"))}));
    EXPECT_EQ(col("COMP_NO"), QStringList({"27"}));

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

TEST_F(MeetEntriesTest, EntryTitlesBySortAndOptions)
{
    const struct {
        int sort;
        bool individual, both, proof, lineUp;
        const char* file;
        int grouping;
        bool onePerPage;
    } cases[] = {
        {0, true, false, false, false, "DUVEntriesEvent.rpt", 2, false},
        {0, true, false, false, true, "DUVEntriesEventLineUp.rpt", 2, false},
        {1, true, false, false, false, "DUVEntriesEventLineUp.rpt", 2, true},
        {0, true, false, true, true, "DUVEntriesEventProof.rpt", 2, false},
        {2, true, false, false, false, "DUVEntries.rpt", 0, false},
        {2, true, true, false, false, "DUVEntries.rpt", 6, false},
        {2, true, false, true, false, "DUVEntriesProof.rpt", 7, false},
        {3, true, false, false, false, "DUVEntries.rpt", 3, true},
        {4, true, false, false, false, "DUVEntries.rpt", 1, false},
        {5, true, false, true, false, "DUVEntriesEventDistanceProof.rpt", 4, false},
        {0, false, false, false, false, "TFREntries.rpt", 5, false},
        {0, false, false, false, true, "TFREntriesLineUp.rpt", 5, false},
        {0, false, false, true, false, "TFREntriesProof.rpt", 5, false},
    };
    for (const auto& c : cases) {
        MeetReportOptions o = results(meet);
        o.sort = c.sort;
        const EntryTitles t = GetEntryTitles(o, c.individual, c.both, c.proof, c.lineUp);
        EXPECT_EQ(t.file, QLatin1String(c.file)) << c.sort;
        EXPECT_EQ(t.grouping, c.grouping) << c.file;
        EXPECT_EQ(t.onePerPage, c.onePerPage) << c.file;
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

} // namespace
