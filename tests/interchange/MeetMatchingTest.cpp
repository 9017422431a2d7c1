// Which stored meet a results file's meet line lands in.
#include "fixtures/ResultsFixture.h"
#include "interchange/FileDates.h"
#include "interchange/ImportLog.h"
#include "interchange/ImportOptions.h"
#include "interchange/ImportTables.h"
#include "interchange/InterchangeFile.h"
#include "interchange/MeetMatching.h"
#include "interchange/RecordParsers.h"
#include "InterchangeTestSupport.h"

#include <gtest/gtest.h>

namespace ks::test {
namespace {

// Each test hands parsed meet lines to ProcessMeetRec against a MEET table holding one seeded
// meet, then checks which row the line settled on, how many rows there are and which message boxes
// came up. Most tests go through settle(), which fills meet_, runs the step and reads the key from
// the global gRsMeet; the missing-date test calls the step directly, as it also needs the bracket
// result. Answers must be queued on host before the call that asks, since the box is answered
// inside the step. The tables and the log have to be open before the first line is settled.
class MeetMatchingTest : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        // A failed ASSERT here makes GoogleTest leave out the test body, so no test runs on tables
        // that did not open.
        ASSERT_TRUE(OpenTables());
        ASSERT_TRUE(log_.open());
        // The row gets no key here, which is why the tests look it up with stored().
        exec(QStringLiteral("INSERT INTO MEET (MNAME, START, AGEGROUPS) VALUES ('County Open', ?, 'A')"),
             {db::Variant(QDate(2026, 4, 18))});
    }
    void TearDown() override
    {
        // Closed in the reverse order of SetUp, with the base fixture last.
        log_.close();
        CloseTables();
        ResultsTest::TearDown();
    }
    // The meet line's fields, then the step; the key of the meet it settled on (0 when skipped).
    qint64 settle(const QString& name, const QDate& start, const char* groups = "A")
    {
        // The step writes into meet_, such as a made-up name or a default date, so each call
        // starts from an empty record.
        meet_ = {};
        meet_.MeetName = name;
        meet_.StartDate = start;
        meet_.AgeGroups = QString::fromLatin1(groups);
        const MeetSettled settled = ProcessMeetRec(meet_, options_, questions_, file_, log_);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a key.
        EXPECT_TRUE(settled.ok);
        skipped_ = settled.skipped;
        return skipped_ ? 0 : gRsMeet.Fields(QStringLiteral("MEET")).Value().toInt64();
    }
    qint64 meets() { return gDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM MEET")).Fields(0).Value().toInt64(); }
    // The seeded meet went in before any the step adds, so the lowest key is its own as long as
    // keys grow.
    qint64 stored() { return gDb.OpenRecordset(QStringLiteral("SELECT MIN(MEET) FROM MEET")).Fields(0).Value().toInt64(); }

    ImportLog log_;
    InterchangeFile file_;
    ImpMeet meet_;          // the parsed meet line
    ImportOptions options_; // the run's options
    BoxQuestions questions_;
    bool skipped_ = false; // the last meet step left its meet out
};

TEST_F(MeetMatchingTest, TheSameNameInAnotherCaseOrWithTrailingBlanksIsTheStoredMeet)
{
    for (const char* name : {"County Open", "COUNTY OPEN", "county open   "}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(settle(QString::fromLatin1(name), QDate(2026, 4, 18)), stored());
    }
    EXPECT_EQ(meets(), 1);
    EXPECT_TRUE(host.prompts().isEmpty());
}

TEST_F(MeetMatchingTest, SameStartAsksAndNoAddsAMeetTheNextImportFindsByName)
{
    host.queueAnswer(ui::vbYes);
    EXPECT_EQ(settle(QStringLiteral("Spring Relays"), QDate(2026, 4, 18)), stored());
    ASSERT_EQ(host.prompts().size(), 1);
    EXPECT_EQ(host.last().title, QStringLiteral("Same Meet"));
    EXPECT_TRUE(host.last().text.contains(QStringLiteral("named: County Open")));
    EXPECT_TRUE(host.last().text.contains(QStringLiteral("Spring Relays and County Open as the same meet?")));

    // The Yes was not remembered: the same line asks again, and this time No adds a second row.
    host.queueAnswer(ui::vbNo);
    const qint64 added = settle(QStringLiteral("Spring Relays"), QDate(2026, 4, 18));
    EXPECT_NE(added, stored());
    EXPECT_EQ(meets(), 2);
    // A name match comes before the start date check, so County Open on the same day raises no
    // third question.
    EXPECT_EQ(settle(QStringLiteral("Spring Relays"), QDate(2026, 4, 18)), added);
    EXPECT_EQ(host.prompts().size(), 2);
    EXPECT_EQ(host.unscripted(), 0);
}

TEST_F(MeetMatchingTest, NamelessMeetsAreNumberedForTheProgramsRun)
{
    // The counter is global and other tests may have moved it on, so its present value is the
    // base: if it is 4, the two meets become MEET4 and MEET5.
    const int first = gNamelessMeetCount;
    host.queueAnswer(ui::vbOK);
    host.queueAnswer(ui::vbOK);
    settle(QStringLiteral("  "), QDate(2026, 6, 1));
    settle(QString(), QDate(2026, 6, 2));
    EXPECT_EQ(meet_.MeetName, QStringLiteral("MEET") + QString::number(first + 1));
    // meet_ now holds only the second meet, so the first one's name is read from the table by its
    // start date.
    const QString named = gDb.OpenRecordset(QStringLiteral("SELECT MNAME FROM MEET WHERE START = ?"), db::dbOpenSnapshot, 0,
                                            {db::Variant(QDate(2026, 6, 1))})
                              .Fields(0)
                              .Value()
                              .toString();
    EXPECT_EQ(named, QStringLiteral("MEET") + QString::number(first));
    EXPECT_EQ(host.prompts().size(), 2);
}

TEST_F(MeetMatchingTest, TheDateWindowKeepsItsEdges)
{
    struct Case {
        QDate start;
        bool skipped;
    };
    options_.UseFromDate = options_.UseThruDate = true;
    options_.FromDate = QDate(2026, 5, 1);
    options_.ThruDate = QDate(2026, 5, 31);
    const Case cases[] = {
        {QDate(2026, 4, 30), true}, {QDate(2026, 5, 1), false}, {QDate(2026, 5, 31), false}, {QDate(2026, 6, 1), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        // The prompts pile up over the loop, so each case counts only those added since this
        // point.
        const qsizetype shown = host.prompts().size();
        if (c.skipped)
            host.queueAnswer(ui::vbOK);
        // The date in the name keeps the cases from matching each other by name.
        const qint64 key = settle(QStringLiteral("Window ") + c.start.toString(Qt::ISODate), c.start);
        EXPECT_EQ(skipped_, c.skipped);
        EXPECT_EQ(key == 0, c.skipped);
        EXPECT_EQ(host.prompts().size() - shown, c.skipped ? 1 : 0);
        if (c.skipped) {
            EXPECT_TRUE(host.last().text.startsWith(QStringLiteral("Skipping Window")));
        }
    }
    // The seeded meet plus those of 1 May and 31 May; the two skipped lines add no row.
    EXPECT_EQ(meets(), 3);
}

TEST_F(MeetMatchingTest, AMissingStartDateIsLoggedAndTheNewMeetCarriesItsDefaults)
{
    meet_ = {};
    // Starts true so that the false expected at the end must come from the step.
    bool bracket = true;
    for (const QDate& missing : {ZeroDate(), gNoDate}) {
        meet_.MeetName = QStringLiteral("Undated");
        meet_.StartDate = missing;
        meet_.AgeGroups = QStringLiteral("D"); // no event line carries a division
        const MeetSettled settled = ProcessMeetRec(meet_, options_, questions_, file_, log_);
        ASSERT_TRUE(settled.ok);
        bracket = settled.bracket;
        EXPECT_EQ(meet_.StartDate, QDate(2000, 1, 1));
    }
    // Closed before reading so that the whole log is in the file; TearDown then closes it a second
    // time.
    log_.close();
    const QByteArray bytes = readFile(ImportLog::Path());
    EXPECT_EQ(bytes.size(), 6 * 80);
    EXPECT_TRUE(bytes.startsWith("There is no start date found for meet: Undated"));
    db::Recordset row = gDb.OpenRecordset(QStringLiteral("SELECT * FROM MEET WHERE MNAME = 'Undated'"));
    EXPECT_EQ(row.Fields(QStringLiteral("END")).Value().toDate(), QDate(2000, 1, 1));
    EXPECT_TRUE(row.Fields(QStringLiteral("AGEUP")).Value().isNull());
    EXPECT_EQ(row.Fields(QStringLiteral("AGEGROUPS")).Value().toString(), QStringLiteral("O"));
    EXPECT_EQ(row.Fields(QStringLiteral("MEET_KIND")).Value().toString(), QStringLiteral("T"));
    EXPECT_FALSE(bracket);
    EXPECT_EQ(meets(), 2); // the second undated line found the first by name and date
}

} // namespace
} // namespace ks::test
