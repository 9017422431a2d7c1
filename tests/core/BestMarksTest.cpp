// Best marks: the seek on stored rank 1, the filtered query, the display text with its star,
// relays and relay splits, and an athlete's best marks read at once.
#include "fixtures/ResultsFixture.h"

#include "core/BestMarks.h"
#include "data/RankPasses.h"

#include <functional>
#include <utility>

using namespace ks;
using ks::test::EventRow;
using ks::test::ResultRow;

namespace {

// Tests here store their rows first, run the ranking pass next and ask for the best mark last,
// because the seek reads the rank stored with a row. A row added or changed after that pass keeps
// whatever rank it had.
class BestMarksTest : public ks::test::ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        addTeamAthleteMeet();
    }
    // A result of the athlete in its own meet (START, TYPE) and meet event.
    qint32 result(const QDate& start, int event, qint32 distance, qint32 score, const QString& unit = QStringLiteral("M"),
                  const QString& timing = QStringLiteral("A"), const QString& type = QString(),
                  const QString& iR = QStringLiteral("I"), const char* note = "")
    {
        // The event and the result carry separate I/R letters. A relay split has N on its result
        // while its event is stored as an individual one, I; for other letters the two are the
        // same.
        EventRow e;
        e.event = event;
        e.distance = distance;
        e.unit = unit;
        e.iR = iR == QLatin1String("N") ? QStringLiteral("I") : iR;
        e.note = note ? QString::fromLatin1(note) : QString();
        ResultRow r;
        // A relay result has no athlete of its own, so the column gets a number made up here: 901
        // for the first relay of a test, 902 for the next. That keeps two relays from looking like
        // one entrant.
        r.athlete = iR == QLatin1String("R") ? 900 + ++relays : athlete;
        r.team = team;
        r.iR = iR;
        r.score = score;
        r.timing = timing;
        // The smaller sort value is the better mark. A hand time gets 24 hundredths added, so 1220
        // sorts as 1244. A field mark (distance 0) is negative and is multiplied by ten, so -600
        // for 6.00 m sorts as -6000. The hand test comes first, and other times sort as they are.
        r.sortId = timing == QLatin1String("H") ? score + 24 : (distance == 0 ? score * 10 : score);
        const qint32 key = addOwnResult(e, r, start, type);
        // A null note becomes a database NULL by this second statement, once the row and its key
        // exist. Tests need it to tell a missing note from an empty one.
        if (!note)
            exec(QStringLiteral("UPDATE RESULT SET EV_SPEC=NULL WHERE RESULT=?"), {key});
        return key;
    }
    int relays = 0;
};

TEST_F(BestMarksTest, RankOneByTheSeekAndTheTextWithItsStar)
{
    result(QDate(2024, 4, 1), 1, 100, 1250);
    // By hand 12.20 counts as 12.44, which still beats the automatic 12.50 above, so this row
    // takes rank 1.
    const qint32 best = result(QDate(2024, 4, 8), 1, 100, 1220, QStringLiteral("M"), QStringLiteral("H"));
    result(QDate(2024, 4, 15), 1, 100, 1200, QStringLiteral("E")); // 100 y: another list
    // Ranks are computed after all three rows are in. The 12.00 over 100 E is the smallest score,
    // and it would win if units were not kept apart.
    RerankAll({});
    const BestMark b = GetFastest(athlete, 100, 1, QStringLiteral("M"), QString());
    EXPECT_EQ(b.Score, 1220);
    EXPECT_EQ(b.Sort_ID, 1244);
    EXPECT_EQ(b.Timing, QStringLiteral("H"));
    // Every result of this fixture sits in its own meet, so the meet number shows which row was
    // found.
    EXPECT_EQ(b.Meet, number(QStringLiteral("SELECT MEET FROM RESULT WHERE RESULT=?"), {best}));

    // A comparison value of 0 stands for no mark to compare with, so no star appears.
    EXPECT_EQ(BestMarkText({0, true}, athlete, 100, 1, QStringLiteral("M"), QString(), false, gNoDate, QString()).MarkText,
              QStringLiteral("     12.2h"));
    // The star compares the hand-adjusted 12.44, not 12.20.
    EXPECT_EQ(BestMarkText({1230, true}, athlete, 100, 1, QStringLiteral("M"), QString(), false, gNoDate, QString()).MarkText,
              QStringLiteral("*     12.2h"));
    // An equal mark gets no star: 1244 against 1244 is plain, while 1244 against 1230 above was
    // starred.
    EXPECT_EQ(BestMarkText({1244, true}, athlete, 100, 1, QStringLiteral("M"), QString(), false, gNoDate, QString()).MarkText,
              QStringLiteral("     12.2h"));
    // The athlete has no result over 400, and the text is then NT instead of an empty string.
    EXPECT_EQ(BestMarkText({0, true}, athlete, 400, 1, QStringLiteral("M"), QString(), false, gNoDate, QString()).MarkText,
              QStringLiteral("NT"));
}

TEST_F(BestMarksTest, FieldMarksAcrossUnitsPointsAndNotesWithoutAValue)
{
    result(QDate(2024, 4, 1), 11, 0, -600, QStringLiteral("M"));
    // 20-07.50, stored without a note, is 6.29 m: ahead of 6.00 m in one list.
    const qint32 english =
        result(QDate(2024, 4, 2), 11, 0, -24750, QStringLiteral("E"), QString(), QString(), QStringLiteral("I"), nullptr);
    // The helper would sort this row as -247500, ten times its score. 20-07.50 is 247.5 inches, or
    // 6286.5 mm, so -6287 puts it on the scale of the metric row's -6000. It has to be set before
    // the ranking, which compares these values.
    exec(QStringLiteral("UPDATE RESULT SET SORT_ID=-6287 WHERE RESULT=?"), {english});
    // Points are stored negative and in hundredths as well, so -500000 is shown as 5000.
    result(QDate(2024, 4, 3), 23, 0, -500000);
    RerankAll({});
    // The question asks for unit M, yet the answer is the row stored with E, since field events
    // share one list across units.
    const BestMark jump = BestMarkText({0, true}, athlete, 0, 11, QStringLiteral("M"), QString(), false, gNoDate, QString());
    EXPECT_EQ(jump.Score, -24750) << "found through the row without a note";
    EXPECT_EQ(jump.MarkText, QStringLiteral("20-07.50"));
    EXPECT_EQ(BestMarkText({0, true}, athlete, 0, 23, QStringLiteral("M"), QString(), false, gNoDate, QString()).MarkText,
              QStringLiteral("5000"));
}

TEST_F(BestMarksTest, DatesAndMeetTypeByQuery)
{
    // Three meets a month apart, the fastest being the only DUA one. Filtering by type or by date
    // therefore changes the answer each time.
    result(QDate(2024, 3, 1), 2, 800, 12000, QStringLiteral("M"), QStringLiteral("A"), QStringLiteral("DUA"));
    result(QDate(2024, 4, 1), 2, 800, 12500, QStringLiteral("M"), QStringLiteral("A"), QStringLiteral("INV"));
    result(QDate(2024, 5, 1), 2, 800, 12300, QStringLiteral("M"), QStringLiteral("A"), QStringLiteral("INV"));
    RerankAll({});
    EXPECT_EQ(GetBest(athlete, 800, 2, QStringLiteral("M"), QString(), false, gNoDate, gNoDate, QString()).Score, 12000);
    // Among the INV meets 12300 beats 12500; the faster 12000 belongs to the DUA meet.
    EXPECT_EQ(GetBest(athlete, 800, 2, QStringLiteral("M"), QString(), false, gNoDate, gNoDate, QStringLiteral("INV")).Score,
              12300);
    // Starting one day after the first meet drops 12000 and leaves 12300 as the best.
    EXPECT_EQ(GetBest(athlete, 800, 2, QStringLiteral("M"), QString(), true, QDate(2024, 3, 2), gNoDate, QString()).Score, 12300);
    EXPECT_EQ(
        GetBest(athlete, 800, 2, QStringLiteral("M"), QString(), true, QDate(2024, 3, 1), QDate(2024, 5, 1), QString()).Score,
        12000)
        << "since inclusive";
    // The 12300 was run on 1 May, the until date itself. It is left out, so the slower 12500 of 1
    // April is the answer.
    EXPECT_EQ(
        GetFastestSQL(athlete, 800, 2, QStringLiteral("M"), QString(), QDate(2024, 4, 1), QDate(2024, 5, 1), QString()).Score,
        12500)
        << "until exclusive";
    // Quotes in the note and the meet type must not break the statement. They match no row, and a
    // search without a match gives a score of 0.
    EXPECT_EQ(
        GetFastestSQL(athlete, 800, 2, QStringLiteral("M"), QStringLiteral("x'y"), gNoDate, gNoDate, QStringLiteral("I'V")).Score,
        0);
}

TEST_F(BestMarksTest, FastestRelayHasAMarkAndSortsByItsAdjustedTime)
{
    // A hand time of 45.00 (45.24 adjusted) against an automatic 45.10; and a relay without a mark.
    result(QDate(2024, 4, 1), 19, 400, 4500, QStringLiteral("M"), QStringLiteral("H"), QString(), QStringLiteral("R"));
    result(QDate(2024, 4, 2), 19, 400, 4510, QStringLiteral("M"), QStringLiteral("A"), QString(), QStringLiteral("R"));
    // Score 0 means no mark. Its sort value of 0 is smaller than 4510, so it would come first if
    // the query did not leave such rows out.
    result(QDate(2024, 4, 3), 19, 400, 0, QStringLiteral("M"), QStringLiteral("A"), QString(), QStringLiteral("R"));
    // No ranking pass runs in this test, so the relay has to be found by its sort values: 4510
    // beats the hand time's 4500 + 24 = 4524, although 4500 is the smaller score.
    const BestMark b =
        GetFastestRelay({}, team, 400, 19, QStringLiteral("M"), 99, QStringLiteral("M"), false, gNoDate, QString());
    EXPECT_EQ(b.Score, 4510);
    EXPECT_EQ(b.Sort_ID, 4510);
    EXPECT_EQ(b.MarkText, QStringLiteral("     45.10"));
    EXPECT_EQ(
        GetFastestRelay({}, team, 400, 19, QStringLiteral("M"), 1314, QStringLiteral("M"), false, gNoDate, QString()).MarkText,
        QStringLiteral("NT"));
    // The 45.10 relay is within the dates, but its meet was not given type DUA, so nothing is
    // found.
    EXPECT_EQ(GetFastestRelay({}, team, 400, 19, QStringLiteral("M"), 99, QStringLiteral("M"), true, QDate(2024, 4, 2),
                              QStringLiteral("DUA"))
                  .Score,
              0);
}

TEST_F(BestMarksTest, RelaySplitsByRankAndByDates)
{
    result(QDate(2024, 4, 1), 1, 100, 1150, QStringLiteral("M"), QStringLiteral("A"), QString(), QStringLiteral("N"));
    result(QDate(2024, 4, 2), 1, 100, 1130, QStringLiteral("M"), QStringLiteral("A"), QString(), QStringLiteral("N"));
    // Splits have a ranking pass of their own, and the seek below relies on it having run after
    // both rows were stored.
    AddRankIndividualRelayLeg({});
    const BestMark seek = GetBestRelaySplit(athlete, 100, 1, QStringLiteral("M"), QString(), false, gNoDate, gNoDate);
    EXPECT_EQ(seek.Score, 1130);
    EXPECT_EQ(seek.Sort_ID, 1130);
    // With dates the until day is again exclusive: the 1130 of 2 April drops out and 1150 remains.
    EXPECT_EQ(GetBestRelaySplit(athlete, 100, 1, QStringLiteral("M"), QString(), true, gNoDate, QDate(2024, 4, 2)).Score, 1150);
}

// Read at once, an athlete's marks answer as the seek does: units and notes compared without
// case or trailing blanks, a missing note apart from an empty one, field events across units, a
// race stored without a unit never found, and of two rows of rank 1 the first stored.
TEST_F(BestMarksTest, EntrantsMarksReadAtOnceAnswerAsTheSeek)
{
    result(QDate(2024, 4, 1), 1, 100, 1250);
    result(QDate(2024, 4, 2), 1, 100, 1230, QStringLiteral("E"));
    // Stored with a small m and a trailing blank in the note, this row must still answer to unit M
    // and note WIND.
    result(QDate(2024, 4, 3), 1, 200, 2500, QStringLiteral("m"), QStringLiteral("A"), QString(), QStringLiteral("I"), "Wind ");
    result(QDate(2024, 4, 4), 1, 200, 2450, QStringLiteral("M"), QStringLiteral("A"), QString(), QStringLiteral("I"), nullptr);
    result(QDate(2024, 4, 5), 11, 0, -600, QStringLiteral("M"), QString(), QString(), QStringLiteral("I"), nullptr);
    // Sorts as -6200 against the -6000 of the row before, so it leads the shared field list
    // although its unit is E.
    result(QDate(2024, 4, 6), 11, 0, -620, QStringLiteral("E"));
    const qint32 noUnit = result(QDate(2024, 4, 7), 1, 400, 5600);
    // Adjusted, this hand time sorts as 13024, behind the 12900 stored next. Both are given rank 1
    // further down, and the one stored first has to win.
    const qint32 tieA = result(QDate(2024, 4, 8), 1, 800, 13000, QStringLiteral("M"), QStringLiteral("H"));
    const qint32 tieB = result(QDate(2024, 4, 9), 1, 800, 12900);
    // A relay split over 1500, which must not turn up as an individual mark when that event is
    // asked for.
    result(QDate(2024, 4, 10), 1, 1500, 28000, QStringLiteral("M"), QStringLiteral("A"), QString(), QStringLiteral("N"));
    const qint32 first = athlete;
    // The helper writes for whoever the athlete member names, so it is switched to a second
    // athlete for one row and then back.
    athlete = addAthlete(team);
    result(QDate(2024, 4, 11), 1, 100, 1300);
    const qint32 second = athlete;
    athlete = first;
    RerankAll({});
    // These two changes follow the ranking on purpose: ranked normally, 12900 would be alone at
    // rank 1, and the row over 400 is to keep its rank while losing its unit.
    exec(QStringLiteral("UPDATE RESULT SET MARK_YD=NULL WHERE RESULT=?"), {noUnit});
    exec(QStringLiteral("UPDATE RESULT SET RANK=1 WHERE RESULT=? OR RESULT=?"), {tieA, tieB});

    const struct {
        qint32 distance;
        int event;
        const char* unit;
        const char* note;
    } asks[] = {{100, 1, "M", ""},     {100, 1, "m", ""},    {100, 1, "E", ""},     {100, 1, "", ""},
                {200, 1, "M", "WIND"}, {200, 1, "M", ""},    {200, 1, "M", "wind"}, {200, 1, "M", "Gust"},
                {0, 11, "E", ""},      {0, 11, "M", "Wind"}, {400, 1, "M", ""},     {400, 1, "", ""},
                {800, 1, "M", ""},     {1500, 1, "M", ""},   {3000, 1, "M", ""},    {0, 12, "M", ""}};
    // Every athlete's marks, then only those of the events asked (and one event more), read
    // through the athletes' index and by one walk of every result.
    QList<QPair<qint32, int>> events{{3000, 1}};
    // Several questions share an event, so each pair of distance and event is added once; the
    // sixteen questions come down to eight events.
    for (const auto& a : asks)
        if (!events.contains(QPair<qint32, int>{a.distance, a.event}))
            events << QPair<qint32, int>{a.distance, a.event};
    StoredBestMarks stored;
    // The chosen walk is a setting outside this object, so the previous one is put back before the
    // result is returned and later loads are not affected.
    const auto loadBy = [&](StoredBestMarks::Walk walk) {
        const StoredBestMarks::Walk was = SetBestMarksWalkForTest(walk);
        const bool loaded = stored.load({second, first}, events);
        SetBestMarksWalkForTest(was);
        return loaded;
    };
    const std::pair<const char*, std::function<bool()>> loads[] = {
        {"every event",
         [&] {
             return stored.load({second, first});
         }},
        {"by athlete", [&] { return loadBy(StoredBestMarks::Walk::ByAthlete); }},
        {"all results", [&] { return loadBy(StoredBestMarks::Walk::AllResults); }},
        {"the cheaper", [&] { return loadBy(StoredBestMarks::Walk::Cheaper); }},
    };
    for (const auto& [how, load] : loads) {
        SCOPED_TRACE(how);
        const bool loaded = load();
        ASSERT_TRUE(loaded);
        int found = 0;
        for (const auto& a : asks) {
            const QString unit = QString::fromLatin1(a.unit);
            const QString note = QString::fromLatin1(a.note);
            // The single seek is the yardstick: whatever it answers for a question, even nothing,
            // the marks read at once must answer the same.
            const BestMark seek = GetFastest(athlete, a.distance, a.event, unit, note);
            const BestMark read = stored.fastest(athlete, a.distance, a.event, unit, note);
            SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(a.distance).arg(a.event).arg(unit, note).toStdString());
            EXPECT_EQ(read.Score, seek.Score);
            EXPECT_EQ(read.Sort_ID, seek.Sort_ID);
            EXPECT_EQ(read.Meet, seek.Meet);
            EXPECT_EQ(read.Mark_YD, seek.Mark_YD);
            EXPECT_EQ(read.Timing, seek.Timing);
            found += seek.Score != 0;
        }
        // Two readers that both found nothing would agree on every question, so a minimum of real
        // marks is required.
        EXPECT_GE(found, 8) << "the cases find marks";
    }
    ASSERT_TRUE(stored.load({second, first}));
    // Of the two rows at rank 1 the hand time was stored first, which the H shows.
    EXPECT_EQ(stored.fastest(athlete, 800, 1, QStringLiteral("M"), QString()).Timing, QStringLiteral("H"));
    EXPECT_EQ(stored.fastest(second, 100, 1, QStringLiteral("M"), QString()).Score, 1300);
    EXPECT_EQ(stored.fastest(second, 200, 1, QStringLiteral("M"), QString()).Score, 0);
    // A load replaces what was held; an athlete not read is sought.
    ASSERT_TRUE(stored.load({second}));
    // Changed after the load, from 1250 to 1260. An answer of 1260 proves that the first athlete's
    // mark comes from the table and not from an earlier load.
    exec(QStringLiteral("UPDATE RESULT SET SCORE=1260 WHERE ATHLETE=? AND RANK=1 AND DISTANCE=100 AND MARK_YD='M'"), {first});
    EXPECT_EQ(stored.fastest(first, 100, 1, QStringLiteral("M"), QString()).Score, 1260);
}

} // namespace
