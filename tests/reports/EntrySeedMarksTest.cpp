// Seed marks of entries: saved without a mark, typed seeds by event and unit, relays other than
// "A", and best marks from the stored results.
#include "ReportsFixture.h"

#include "reports/EntrySeedMarks.h"

using namespace ks;
using ks::test::ReportsTest;

namespace {

// Each test works in one meet and adds entries through seed(), which gives every entry its own
// meet event. The fixture keeps the event counter and the seed record between those calls, so a
// test can predict the next athlete's number and can see whether values from an earlier call were
// cleared.
class EntrySeedMarksTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        gDb.Execute("INSERT INTO MEET (MNAME, START, SINCE) VALUES ('Spring Open', #5/1/2026#, #1/1/1900#)");
        // Reads back the key of the row just inserted, which relies on new rows getting the
        // highest key. The same pattern follows the other inserts here.
        meet = qint32(scalar(gDb, "SELECT MAX(MEET) FROM MEET").nzLong());
    }
    // One entry in a new meet event; the seed text and the record after it.
    QString seed(int event, qint32 distance, const char* ir, qint32 score, const char* ex = "", const char* english = "",
                 const char* misc = "", const char* letter = "A")
    {
        // The increment comes before the athlete number is worked out below, so the first call in
        // a test uses event number 1 and athlete 101.
        gDb.Execute("INSERT INTO MTEVENTE (MEET, MTEV, MTEVX, LO_HI, EVENT, DISTANCE, SEX, I_R, EVENT_YM, STANDARD, "
                    "BETTERTHAN) VALUES (?, ?, '', 1314, ?, ?, 'F', ?, 'M', 0, True)",
                    0, db::Params{meet, ++number, event, distance, ir});
        const qint32 mtEvent = qint32(scalar(gDb, "SELECT MAX(MTEVENT) FROM MTEVENTE").nzLong());
        qint32 athlete = 100 + number;
        // For a relay entry the ATHLETE column holds the RELAY key, not an athlete number, so the
        // relay row must exist before the entry is written.
        if (QLatin1String(ir) == QLatin1String("R")) {
            gDb.Execute("INSERT INTO RELAY (MEET, LO_HI, TEAM, LETTER, SEX, DISTANCE, EVENT) VALUES (?, 1314, 3, ?, 'F', ?, ?)",
                        0, db::Params{meet, letter, distance, event});
            athlete = qint32(scalar(gDb, "SELECT MAX(RELAY) FROM RELAY").nzLong());
        }
        gDb.Execute("INSERT INTO ENTRY (MEET, ATHLETE, I_R, TEAM, SCORE, EX, MTEVENT, MISC, ENGLISH) "
                    "VALUES (?, ?, ?, 3, ?, ?, ?, ?, ?)",
                    0, db::Params{meet, athlete, ir, score, ex, mtEvent, misc, english});
        // The LEFT JOIN keeps individual entries, which have no relay row of their own. Filtering
        // on the new event leaves just the entry added by this call.
        db::Recordset rs =
            gDb.OpenRecordset("SELECT * FROM ((ENTRY INNER JOIN MTEVENTE ON ENTRY.MTEVENT = MTEVENTE.MTEVENT) INNER JOIN MEET ON "
                              "ENTRY.MEET = MEET.MEET) LEFT JOIN RELAY ON ENTRY.ATHLETE = RELAY.RELAY WHERE ENTRY.MTEVENT=?",
                              db::dbOpenSnapshot, 0, db::Params{mtEvent});
        const QString text = GetEntrySeedMark(rs, record, QString());
        rs.Close();
        return text;
    }

    qint32 meet = 0;
    int number = 0;
    SeedMarkRecord record;
};

TEST_F(EntrySeedMarksTest, SavedWithoutAMarkGivesTheNoMarkWord)
{
    // The typed score of 1234 is passed along with the "N" in every case, so the word has to win
    // over a score that is present.
    const struct {
        int event;
        const char* ir;
        const char* word;
    } cases[] = {{11, "I", "ND"}, {9, "I", "NH"}, {24, "I", "NP"}, {2, "I", "NT"}, {19, "R", "NT"}};
    for (const auto& c : cases) {
        // A leftover non-zero value shows that the call itself sets SortValue to 0.
        record.SortValue = 77;
        EXPECT_EQ(seed(c.event, 100, c.ir, 1234, "", "", "N"), QLatin1String(c.word)) << c.event;
        EXPECT_EQ(record.SortValue, 0);
    }
}

TEST_F(EntrySeedMarksTest, TypedSeedsByEventAndUnit)
{
    // Times are held in hundredths, so 1234 prints as 12.34, and the EX text goes in front of it.
    EXPECT_EQ(seed(2, 1600, "I", 1234, "X"), "X12.34");
    EXPECT_EQ(record.SortValue, 1234);
    EXPECT_EQ(seed(2, 1600, "I", 1234), "12.34");
    // Field marks and points are stored negated: -525 is 5.25 metres. With "E" the number is
    // hundredths of an inch: 177.25 inches is 14 feet (168 inches) and 9.25 inches.
    EXPECT_EQ(seed(11, 0, "I", -525), "5.25m");
    EXPECT_EQ(seed(11, 0, "I", -17725, "", "E"), "14-09.25");
    EXPECT_EQ(seed(24, 0, "I", -654300), "6543");
    // A typed seed is used for a "B" relay too; the letter matters only when the score is 0.
    EXPECT_EQ(seed(19, 400, "R", 4550, "", "", "", "B"), "45.50");
    EXPECT_EQ(record.SortValue, 4550);
}

// A meet with a since date seeds from the best mark of the meets from that day on; without one,
// from the best mark of all.
TEST_F(EntrySeedMarksTest, TheMeetsSinceDateLeavesOutEarlierBestMarks)
{
    // Must match the athlete seed() will use next: number is still 0 here, so both give 101.
    const qint32 athlete = 101 + number;
    const auto result = [&](const char* name, const QDate& start, qint32 score) {
        gDb.Execute("INSERT INTO MEET (MNAME, START) VALUES (?, ?)", 0, db::Params{name, start});
        const qint32 at = qint32(scalar(gDb, "SELECT MAX(MEET) FROM MEET").nzLong());
        gDb.Execute("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, SORT_ID, RANK, DISTANCE, EVENT, MARK_YD, EV_SPEC) "
                    "VALUES (?, ?, 'I', 3, ?, ?, 1, 1600, 2, 'M', '')",
                    0, db::Params{at, athlete, score, score});
        return at;
    };
    const qint32 lastYear = result("Last Summer", QDate(2025, 6, 1), 1200);
    const qint32 thisYear = result("Winter Indoor", QDate(2026, 2, 1), 1300);
    // Ranked as the stored ranks have them: the faster first.
    gDb.Execute("UPDATE RESULT SET RANK=2 WHERE MEET=?", 0, db::Params{thisYear});
    // The since day itself counts: the meet of 1 February is used with that date and dropped one
    // day later. In the middle case the slower 13.00 wins although its stored rank is 2.
    const struct {
        QDate since;
        const char* seed;
        qint32 meet;
    } cases[] = {
        {QDate(1900, 1, 1), "12.00", lastYear},
        {QDate(2026, 2, 1), "13.00", thisYear},
        {QDate(2026, 2, 2), "NT", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.since.toString(Qt::ISODate).toStdString());
        gDb.Execute("UPDATE MEET SET SINCE=? WHERE MEET=?", 0, db::Params{c.since, meet});
        // Winds the counter back so that seed() enters athlete 101 again. Without this the second
        // case would enter athlete 102, who has no results.
        number = int(athlete) - 101;
        EXPECT_EQ(seed(2, 1600, "I", 0).trimmed(), QLatin1String(c.seed));
        EXPECT_EQ(record.MarkMeet, c.meet);
    }
}

// An "A" relay's seed is the team's fastest relay time down to a hundredth of a second; with no
// time stored, "NT".
TEST_F(EntrySeedMarksTest, TheShortestRelayTimeIsStillASeed)
{
    gDb.Execute("INSERT INTO MTEVENT (MEET, MTEV, MTEVX, LO_HI, EVENT, DISTANCE, SEX, I_R, EVENT_YM) "
                "VALUES (?, 90, '', 1314, 19, 400, 'F', 'R', 'M')",
                0, db::Params{meet});
    const qint32 mtEvent = qint32(scalar(gDb, "SELECT MAX(MTEVENT) FROM MTEVENT").nzLong());
    // ATHLETE is 0, so the team, 3 as in seed(), ties this result to the relay entry. A score of 1
    // is the smallest time above zero, which must not be taken for "no mark".
    gDb.Execute("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, SORT_ID, DISTANCE, EVENT, MARK_YD, MTEVENT) "
                "VALUES (?, 0, 'R', 3, 1, 1, 400, 19, 'M', ?)",
                0, db::Params{meet, mtEvent});
    EXPECT_EQ(seed(19, 400, "R", 0, "", "", "", "A").trimmed(), ".01");
    EXPECT_EQ(record.MarkScore, 1);
    EXPECT_EQ(record.SortValue, 1);
    EXPECT_EQ(record.MarkMeet, meet);
    // Only the distance differs from the stored 400, and the record still holds the previous
    // call's meet, so the 0 below shows it was reset.
    EXPECT_EQ(seed(19, 200, "R", 0, "", "", "", "A"), "NT");
    EXPECT_EQ(record.MarkMeet, 0);
}

TEST_F(EntrySeedMarksTest, RelaysOtherThanAAndBestMarksFromTheResults)
{
    // Filled with junk so that the zeros expected below can only come from the call.
    record = {1, "M", "", "x", 5, 9};
    EXPECT_EQ(seed(19, 400, "R", 0, "", "", "", "B"), "NT");
    EXPECT_EQ(record.MarkScore, 0);
    EXPECT_EQ(record.SortValue, 0);
    EXPECT_EQ(record.MarkMeet, 0);

    // Nothing stored yet: no seed is made up.
    record = {1, "M", "", "x", 5, 9};
    EXPECT_EQ(seed(19, 400, "R", 0, "", "", "", "A"), "NT");
    EXPECT_EQ(record.MarkScore, 0);
    EXPECT_EQ(record.MarkMeet, 0);

    // The athlete's best time and the "A" relay's fastest relay of the team are the seeds.
    const qint32 athlete = 101 + number;
    // Two relay entries have already raised number to 2, so this athlete is 103, the one the next
    // seed() call enters.
    gDb.Execute("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, SORT_ID, RANK, DISTANCE, EVENT, MARK_YD, EV_SPEC) "
                "VALUES (?, ?, 'I', 3, 1234, 1234, 1, 1600, 2, 'M', '')",
                0, db::Params{meet, athlete});
    // Best-mark times come right-aligned, as the report columns print them.
    EXPECT_EQ(seed(2, 1600, "I", 0).trimmed(), "12.34");
    EXPECT_EQ(record.MarkScore, 1234);
    EXPECT_EQ(record.MarkMeet, meet);

    gDb.Execute("INSERT INTO MTEVENT (MEET, MTEV, MTEVX, LO_HI, EVENT, DISTANCE, SEX, I_R, EVENT_YM) "
                "VALUES (?, 90, '', 1314, 19, 400, 'F', 'R', 'M')",
                0, db::Params{meet});
    const qint32 mtEvent = qint32(scalar(gDb, "SELECT MAX(MTEVENT) FROM MTEVENT").nzLong());
    // The slower time is stored first, so taking the first row found would give 47.11 instead of
    // 45.50.
    for (const int score : {4711, 4550})
        gDb.Execute("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, SORT_ID, DISTANCE, EVENT, MARK_YD, MTEVENT) "
                    "VALUES (?, 0, 'R', 3, ?, ?, 400, 19, 'M', ?)",
                    0, db::Params{meet, score, score, mtEvent});
    EXPECT_EQ(seed(19, 400, "R", 0, "", "", "", "A").trimmed(), "45.50");
    EXPECT_EQ(record.SortValue, 4550);
}

} // namespace
