// The two bulk rewrites of the preferences: the dash/run re-classing over every table that holds
// running events, and the hand-time keys, which must equal what the result writers store.
#include "SetupFixture.h"

#include "core/ResultSortKey.h"
#include "core/ResultWriters.h"
#include "data/GetOptions.h"
#include "data/StandardSets.h"
#include "setup/HandTimesAndDashes.h"

using namespace ks;
using ks::test::SetupTest;

namespace {

struct DashCase {
    const char* iR;
    int event;
    qint32 distance;
    int after; // the event code once the dash distance is 600
};

// Runs up to 600 become dashes, dashes above it runs; relay teams, the Mile Run and rows
// without a distance keep their codes.
const DashCase kDashCases[] = {
    {"I", 2, 400, 1}, {"I", 2, 600, 1}, {"I", 2, 601, 2}, {"I", 1, 601, 2}, {"I", 1, 200, 1},
    {"I", 2, 0, 2},   {"I", 3, 400, 3}, {"R", 2, 400, 2}, {"R", 1, 800, 1},
};

class DashTablesTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        addTeamAthleteMeet();
        exec(QStringLiteral("DELETE FROM RECORDS"));
        ASSERT_TRUE(CreateStandardsTable(QStringLiteral("TS1")));
        exec(QStringLiteral("INSERT INTO STDNAME (StdFile, Descript) VALUES ('TS1', 'Set one')"));
        exec(QStringLiteral("INSERT INTO STDNAME (StdFile, Descript) VALUES ('GONE', 'No table')"));
    }
    // One row of every kind per case, tagged by the case's index in DISTANCE's neighbour fields.
    void addCaseRows()
    {
        int n = 0;
        for (const DashCase& c : kDashCases) {
            ++n;
            test::EventRow e;
            e.meet = meet;
            e.event = c.event;
            e.distance = c.distance;
            e.iR = QString::fromLatin1(c.iR);
            e.mtEv = n;
            const qint32 ev = addEvent(e);
            test::ResultRow r;
            r.meet = meet;
            r.athlete = addAthlete(team);
            r.team = team;
            r.mtEvent = ev;
            r.iR = QString::fromLatin1(c.iR);
            r.event = c.event;
            r.distance = c.distance;
            r.score = 1000;
            addResult(r);
            const db::Params p{db::Variant(meet), db::Variant(n), db::Variant(c.distance), db::Variant(c.event),
                               db::Variant(QString::fromLatin1(c.iR))};
            exec(QStringLiteral("INSERT INTO MTEVENTE (MEET, MTEV, DISTANCE, EVENT, I_R) VALUES (?, ?, ?, ?, ?)"), p);
            exec(QStringLiteral("INSERT INTO RECORDS (RECORD, LO_AGE, DISTANCE, EVENT, I_R) VALUES (1, ?, ?, ?, ?)"),
                 {db::Variant(n), db::Variant(c.distance), db::Variant(c.event), db::Variant(QString::fromLatin1(c.iR))});
            exec(QStringLiteral("INSERT INTO TS1 (LO_AGE, HI_AGE, DISTANCE, EVENT, I_R, SEX) VALUES (?, 99, ?, ?, ?, 'M')"),
                 {db::Variant(n), db::Variant(c.distance), db::Variant(c.event), db::Variant(QString::fromLatin1(c.iR))});
        }
    }
    // The event code of case N in each table.
    QList<int> codes(int n)
    {
        const db::Params p{db::Variant(n)};
        return {
            number(QStringLiteral("SELECT EVENT FROM MTEVENT WHERE MTEV=?"), p),
            number(
                QStringLiteral(
                    "SELECT RESULT.EVENT FROM RESULT INNER JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT WHERE MTEVENT.MTEV=?"),
                p),
            number(QStringLiteral("SELECT EVENT FROM MTEVENTE WHERE MTEV=?"), p),
            number(QStringLiteral("SELECT EVENT FROM RECORDS WHERE LO_AGE=?"), p),
            number(QStringLiteral("SELECT EVENT FROM TS1 WHERE LO_AGE=?"), p)};
    }
};

TEST_F(DashTablesTest, EveryTableFollowsTheDashDistanceAndASecondRunChangesNothing)
{
    addCaseRows();
    AdjustDashDistance(600);
    int n = 0;
    for (const DashCase& c : kDashCases) {
        ++n;
        const QList<int> expected(5, c.after);
        EXPECT_EQ(codes(n), expected) << c.iR << " event " << c.event << " distance " << c.distance;
    }
    QList<QList<int>> once;
    for (int i = 1; i <= n; ++i)
        once << codes(i);
    AdjustDashDistance(600);
    for (int i = 1; i <= n; ++i)
        EXPECT_EQ(codes(i), once[i - 1]);
}

TEST_F(DashTablesTest, RelayLegsStoredAsResultsAreReclassedLikeIndividuals)
{
    for (const char* leg : {"L", "N"}) {
        test::ResultRow r;
        r.meet = meet;
        r.athlete = addAthlete(team);
        r.iR = QString::fromLatin1(leg);
        r.event = 2;
        r.distance = 400;
        addResult(r);
    }
    AdjustDashDistance(400);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE EVENT=1 AND I_R IN ('L','N')")), 2);
}

class HandTimesTest : public SetupTest {
protected:
    // A result of its own athlete: EVENT over DISTANCE, timed TIMING, SCORE with the key SORTID.
    qint32 addTimed(int event, qint32 distance, const QString& timing, qint32 score, qint32 sortId)
    {
        test::ResultRow r;
        r.meet = meet;
        r.athlete = addAthlete(team);
        r.event = event;
        r.distance = distance;
        r.timing = timing;
        r.score = score;
        r.sortId = sortId;
        return addResult(r);
    }
};

TEST_F(HandTimesTest, KeysEqualTheWritersForEveryBandAndOnlyHandTimesWithADistanceChange)
{
    addTeamAthleteMeet();
    struct Row {
        int event;
        qint32 distance;
        const char* timing;
        qint32 id = 0;
    };
    Row rows[] = {{1, 199, "H"},  {1, 250, "H"}, {2, 300, "H"}, {2, 401, "H"},
                  {3, 1609, "H"}, {3, 100, "H"}, {2, 800, "A"}, {1, 0, "H"}};
    for (Row& row : rows)
        row.id = addTimed(row.event, row.distance, QString::fromLatin1(row.timing), 2000, 2000);
    RecalcHandTimes(31, 22, 13);
    EXPECT_EQ(gOptFATUnder200, 24); // the offsets in effect are the caller's to change
    gOptFATUnder200 = 31;
    gOptFATOver200 = 22;
    gOptFATOver400 = 13;
    for (const Row& row : rows) {
        const qint32 stored = number(QStringLiteral("SELECT SORT_ID FROM RESULT WHERE RESULT=?"), {row.id});
        if (row.distance == 0 || QLatin1String(row.timing) != QLatin1String("H"))
            EXPECT_EQ(stored, 2000) << row.distance;
        else
            EXPECT_EQ(stored, ResultSortKey(2000, row.event, row.distance, QStringLiteral("M"), QStringLiteral("H")))
                << row.distance;
    }
    // Below 300, 300 to 400, above 400 or the Mile Run.
    EXPECT_EQ(number(QStringLiteral("SELECT SORT_ID FROM RESULT WHERE RESULT=?"), {rows[1].id}), 2031);
    EXPECT_EQ(number(QStringLiteral("SELECT SORT_ID FROM RESULT WHERE RESULT=?"), {rows[2].id}), 2022);
    EXPECT_EQ(number(QStringLiteral("SELECT SORT_ID FROM RESULT WHERE RESULT=?"), {rows[5].id}), 2013);
}

// The bulk rewrite and the one writer's rule agree on every stored hand time: the band bounds, the
// Mile Run, no score, a negative score, a sum past a Long, and offsets below zero or at the top.
TEST_F(HandTimesTest, TheBulkRewriteGivesTheWritersKeyForEveryStoredHandTime)
{
    addTeamAthleteMeet();
    struct Row {
        int event;
        qint32 distance;
        qint32 score;
        qint32 id = 0;
    };
    Row rows[] = {{1, 1, 1230},     {1, 299, 2000}, {1, 300, 2000}, {2, 400, 5000},       {2, 401, 5000}, {3, 200, 30000},
                  {3, 1609, 30000}, {1, 100, 0},    {1, 100, -500}, {2, 800, 2147483640}, {5, 110, 1400}};
    const qint32 offsets[][3] = {{31, 22, 13}, {-5, 0, 2147483647}};
    for (const auto& o : offsets) {
        exec(QStringLiteral("DELETE FROM RESULT"));
        for (Row& row : rows)
            row.id = addTimed(row.event, row.distance, QStringLiteral("H"), row.score, 7);
        RecalcHandTimes(o[0], o[1], o[2]);
        gOptFATUnder200 = o[0];
        gOptFATOver200 = o[1];
        gOptFATOver400 = o[2];
        for (const Row& row : rows) {
            const ResultMark mark{.score = row.score,
                                  .unit = QStringLiteral("M"),
                                  .timing = QStringLiteral("H"),
                                  .event = row.event,
                                  .distance = row.distance};
            EXPECT_EQ(number(QStringLiteral("SELECT SORT_ID FROM RESULT WHERE RESULT=?"), {row.id}), ResultMarkSortKey(mark))
                << o[0] << " event " << row.event << " distance " << row.distance << " score " << row.score;
        }
        gOptFATUnder200 = 24;
        gOptFATOver200 = 14;
        gOptFATOver400 = 0;
    }
}

} // namespace
