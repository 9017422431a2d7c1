// The event and relay lines read back by the file's own readers: seeds of every kind, the Mile
// Run's tenths, notes of 8 and 12 characters, heats over 99, each result status, both F1
// variants, and the runners of a relay leg by leg.
#include "ExportFixture.h"

#include "core/Ages.h"
#include "core/EventCodes.h"
#include "interchange/EventRecords.h"
#include "interchange/HeaderRecord.h"
#include "interchange/MeetRecords.h"
#include "interchange/RecordParsers.h"
#include "interchange/RelayRecords.h"

#include <QFile>
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

using namespace ks;
using namespace ks::test;

namespace {

// Each test fills ExpEntryRow or ExpResultRow structs by hand, hands them to the line writers and
// checks the written columns, then mostly sends the lines through the file's own readers into rec.
// The writers still consult the database and the global division list, so athletes, relays and
// divisions must be in place before a line is written. Column numbers passed to text() start at 1
// and include both ends.
class EventRecordsTest : public ExportTest {
protected:
    // Successive reads in a test go into the same rec.event or rec.relay, so expectations belong
    // directly after the read they check.
    ImpRecords rec; // the records the readers fill
    // openTables() comes last, once the team, athlete and meet are stored. Tests that add or
    // delete athletes or relays afterwards call it again before they write a line.
    void SetUp() override
    {
        ExportTest::SetUp();
        LoadEventCodeLetters();
        addTeamAthleteMeet();
        // These export settings are globals and would otherwise carry over from an earlier test.
        // The seed tests count on a result of March 2024 being found, so no date or meet type may
        // be left set here.
        gExportUseSince = false;
        gExportSinceDate = gNoDate;
        gExportBestMeetType.clear();
        openTables();
    }
    // An individual's entry for the fixture's athlete with no seed, note, heat or lane; each test
    // sets just what it is about. Relay tests reuse it by putting the relay's key in ENTRY_ATHLETE
    // and "R" in ENTRY_I_R.
    ExpEntryRow entry(qint32 distance = 100, int event = 1)
    {
        ExpEntryRow r;
        r.ENTRY_ATHLETE = athlete;
        r.ENTRY_TEAM = team;
        r.ENTRY_MEET = meet;
        r.ENTRY_I_R = QStringLiteral("I");
        r.MTEVENTE_DISTANCE = distance;
        r.MTEVENTE_EVENT = event;
        r.MTEVENTE_SEX = QStringLiteral("M");
        // An age range is one number, the low age times 100 plus the high age: 99 is 0 to 99 and
        // 1517 is 15 to 17.
        r.MTEVENTE_LO_HI = 99;
        r.MTEVENTE_MTEV = 7;
        r.MTEVENTE_EVENT_YM = QStringLiteral("M");
        r.TEAM_TCODE = QStringLiteral("AAA");
        return r;
    }
    // Uses EXPECT rather than ASSERT because gtest's fatal assertions cannot stand in a function
    // that returns a value. When the writer refuses the entry the test is marked failed but runs
    // on with whatever the line holds.
    InterchangeLine e1(const ExpEntryRow& r, bool noTimes = false)
    {
        InterchangeLine line;
        EXPECT_TRUE(E1EntryLine(r, noTimes, line));
        return line;
    }
    // The meet's only age division: under 14, ages 11 to 14 by the years D and E, under KEY. The
    // divisions the test found come back with restoreDivisions() or at its end.
    void useUnder14Division(int key)
    {
        // Saved on the first call alone. A test that calls this twice, as with keys 7 and 12,
        // would otherwise save its own division over the list it found.
        if (!savedBrackets_)
            savedBrackets_ = gBrackets;
        BracketEntry division;
        division.bracket = key;
        division.lowYrDat = QStringLiteral("D");
        division.highYrDat = QStringLiteral("E");
        division.abbr = QStringLiteral("U14");
        division.lowAge = 11;
        division.highAge = 14;
        gBrackets = {division};
    }
    void restoreDivisions()
    {
        if (savedBrackets_)
            gBrackets = *savedBrackets_;
        // Emptied so that a second call, such as the one from TearDown() after a test has already
        // restored, changes nothing, and a later useUnder14Division() saves afresh.
        savedBrackets_.reset();
    }
    // gtest runs this after a failed ASSERT as well, so the global list is put back even when a
    // test stops halfway.
    void TearDown() override
    {
        restoreDivisions();
        ExportTest::TearDown();
    }
    // The record code comes from the line's first two columns, so one helper serves E1 and E2
    // lines alike. Pass entries as false for lines of a results file. The line is taken by value
    // and closed here, which leaves the caller's copy as it was for further column checks.
    ParseOutcome readEvent(InterchangeLine line, bool entries = true)
    {
        const QString code = line.text(1, 2);
        ParseOptions options;
        options.entries = entries;
        return LoadCV3EventRec(line.closed(), code, rec.event, options);
    }

private:
    // Empty means the divisions have not been replaced. An optional keeps that apart from having
    // saved a list that was itself empty.
    std::optional<std::vector<BracketEntry>> savedBrackets_;
};

// Follows the seed through its sources: the entry's own score, times suppressed, no seed at all,
// and the athlete's best result. Columns 44-53 hold the timing letter, the mark right-aligned in
// eight columns and the unit; column 92 has "C" when the seed is the entry's own.
TEST_F(EventRecordsTest, EntrySeeds)
{
    ExpEntryRow r = entry();
    // Scores are in hundredths: 1040 is written as 10.40.
    r.ENTRY_SCORE = 1040;
    r.ENTRY_TIMING = QStringLiteral("H");
    r.ENTRY_ENGLISH = QStringLiteral("M");
    InterchangeLine own = e1(r);
    EXPECT_EQ(own.text(44, 53), QStringLiteral("H   10.40M"));
    EXPECT_EQ(own.text(92, 92), QStringLiteral("C"));
    EXPECT_EQ(own.text(14, 15), QStringLiteral("TM"));
    EXPECT_EQ(own.text(23, 26), QStringLiteral("0099"));
    EXPECT_EQ(own.text(65, 67), QStringLiteral("  7"));
    ASSERT_TRUE(readEvent(own).ok());
    EXPECT_EQ(rec.event.SeedScore, 1040);
    EXPECT_EQ(rec.event.Distance, 100);

    // With times suppressed the seed becomes 0.00 and the timing letter, the unit and the "C" all
    // go, although the entry still has its score. An entry without a seed is told apart by a bare
    // 0.
    EXPECT_EQ(e1(r, true).text(44, 53), QStringLiteral("     0.00 "));
    EXPECT_EQ(e1(r, true).text(92, 92), QStringLiteral(" "));
    r.ENTRY_SCORE = 0;
    r.ENTRY_MISC = QStringLiteral("N");
    EXPECT_EQ(e1(r).text(44, 53), QStringLiteral("        0 "));

    // No seed of its own: the athlete's best in the event, with its timing and unit.
    r.ENTRY_MISC.clear();
    // No result is stored yet, so there is nothing to fall back on. The same call gives 12.34 once
    // a result is added below, so an empty lookup must not be remembered.
    EXPECT_EQ(e1(r).text(44, 53), QStringLiteral("        0 "));
    ResultRow best;
    best.athlete = athlete;
    best.team = team;
    best.score = best.sortId = 1234;
    best.rank = 1;
    // The default EventRow has to agree with the event that entry() describes, or the best would
    // not be found for it.
    addOwnResult(EventRow{}, best, QDate(2024, 3, 1));
    EXPECT_EQ(e1(r).text(44, 53), QStringLiteral("A   12.34M"));
    EXPECT_EQ(e1(r).text(92, 92), QStringLiteral(" "));

    // Field events take metres without the "m"; below one metre there is no digit before the point.
    ExpEntryRow f = entry(0, 10);
    // Field marks are in hundredths too: 520 is written as 5.20. The timing column stays blank,
    // and column 14 has "F" where a timed event has "T".
    f.ENTRY_SCORE = 520;
    f.ENTRY_ENGLISH = QStringLiteral("M");
    EXPECT_EQ(e1(f).text(44, 53), QStringLiteral("     5.20M"));
    EXPECT_EQ(e1(f).text(14, 14), QStringLiteral("F"));
    f.ENTRY_SCORE = 50;
    EXPECT_EQ(e1(f).text(45, 52), QStringLiteral("     .50"));
}

// Checks values that do not fit their columns plainly, each against the reader where the line has
// to give the value back whole.
TEST_F(EventRecordsTest, EntryEventsDistancesNotesAndHeats)
{
    struct Case {
        qint32 distance;
        int event;
        const char* cols19to21;
    };
    // Event 3 counts its distance in tenths: 10 is written as 1 and 15 as 1.5, and the reader must
    // turn them back into 10 and 15. Event 1 writes its 400 unchanged.
    for (const Case& c : {Case{10, 3, "  1"}, Case{15, 3, "1.5"}, Case{400, 1, "400"}}) {
        const InterchangeLine line = e1(entry(c.distance, c.event));
        EXPECT_EQ(line.text(19, 21), QString::fromLatin1(c.cols19to21)) << c.distance;
        ASSERT_TRUE(readEvent(line).ok());
        EXPECT_EQ(rec.event.Distance, c.distance);
    }
    // A note of up to 8 characters leaves columns 107-110 blank. A longer one runs on there, so
    // "Senior Girls", 12 characters, fills the four extra columns and is read back joined.
    for (const QString& note : {QStringLiteral("Jr"), QStringLiteral("12345678"), QStringLiteral("Senior Girls")}) {
        ExpEntryRow r = entry();
        r.MTEVENTE_EV_SPEC = note;
        const InterchangeLine line = e1(r);
        ASSERT_TRUE(readEvent(line).ok());
        EXPECT_EQ(rec.event.Ev_Spec, note);
        if (note.size() <= 8) {
            EXPECT_EQ(line.text(107, 110).trimmed(), QString());
        }
    }
    ExpEntryRow r = entry();
    // The heat has two columns and keeps its last two digits, so 123 is written as 23. A heat of 0
    // leaves them blank, which does not move the lane.
    r.ENTRY_HEAT = 123;
    r.ENTRY_LANE = 4;
    EXPECT_EQ(E2EntryLine(r).text(1, 3), QStringLiteral("E2P"));
    EXPECT_EQ(E2EntryLine(r).text(42, 46), QStringLiteral("23  4"));
    r.ENTRY_HEAT = 0;
    r.ENTRY_LANE = 3;
    r.ENTRY_EX = QStringLiteral("X");
    EXPECT_EQ(E2EntryLine(r).text(20, 20), QStringLiteral("X"));
    EXPECT_EQ(E2EntryLine(r).text(42, 46), QStringLiteral("    3"));

    // An entry's line needs the athlete's stored row, so an unknown key makes the writer return
    // false. A result line differs: it is written from the name and sex carried in the result row
    // itself.
    r.ENTRY_ATHLETE = 123456; // gone: no line
    InterchangeLine none;
    EXPECT_FALSE(E1EntryLine(r, false, none));
}

// An event of an age division writes " 099" where an event of an age group writes its range, and
// the division's ages and year letters after it; division keys start at 1.
TEST_F(EventRecordsTest, ABracketedEntryWritesItsDivisionInPlaceOfItsAges)
{
    useUnder14Division(1);
    openTables();
    ExpEntryRow r = entry(400);
    r.MTEVENTE_LO_HI = 1517;
    InterchangeLine line;
    ASSERT_TRUE(E1EntryLine(r, false, line));
    EXPECT_EQ(line.text(23, 32), QStringLiteral("1517      "));
    // The row keeps its 1517, so this shows that the division wins over the age range. The ten
    // columns are " 099", then "1114" for ages 11 to 14, then the year letters "DE".
    r.MTEVENTE_BRACKET = 1;
    ASSERT_TRUE(E1EntryLine(r, false, line));
    EXPECT_EQ(line.text(23, 32), QStringLiteral(" 0991114DE"));
}

// The division's number fills its two columns whether it has one digit or two: 68-69 of an
// athlete's entry, 64-65 of a relay's.
TEST_F(EventRecordsTest, AnEntrysDivisionNumberOfOneOrTwoDigits)
{
    // A relay's key goes into ENTRY_ATHLETE below, and the F1 writer looks the relay up by it.
    const qint32 relay = addRelay(meet, team, QStringLiteral("A"));
    openTables();
    for (const auto& [key, written] : {std::pair{7, "7 "}, std::pair{12, "12"}}) {
        SCOPED_TRACE(key);
        useUnder14Division(key);
        ExpEntryRow r = entry(400);
        r.MTEVENTE_BRACKET = key;
        EXPECT_EQ(e1(r).text(68, 69), QLatin1String(written));
        r.ENTRY_ATHLETE = relay;
        r.ENTRY_I_R = QStringLiteral("R");
        InterchangeLine f1;
        ASSERT_TRUE(F1EntryLine(r, f1));
        EXPECT_EQ(f1.text(64, 65), QLatin1String(written));
        EXPECT_EQ(f1.text(23, 32), QStringLiteral(" 0991114DE"));
    }
}

// Writes a result as its E1 and E2 lines and reads both into the same record, then goes through
// the statuses of a result without a mark. The athlete is not in the database, as the row carries
// all that the lines need.
TEST_F(EventRecordsTest, ResultLines)
{
    ExpResultRow r;
    // The key has five columns, and a longer one keeps its last five digits: 123456 is written as
    // 23456.
    r.RESULT_ATHLETE = 123456;
    r.ATHLETE_SEX = QStringLiteral("F");
    r.ATHLETE_LAST = QStringLiteral("Runner");
    r.MTEVENT_SEX = QStringLiteral("F");
    r.RESULT_DISTANCE = 100;
    r.RESULT_EVENT = 1;
    r.MTEVENT_LO_HI = 99;
    r.MTEVENT_MTEV = 12;
    // Points are in hundredths as well: 500 is written as 5.00.
    r.RESULT_POINTS = 500;
    r.RESULT_F_P = QStringLiteral("F");
    r.RESULT_SCORE = 1234;
    r.RESULT_MARK_YD = QStringLiteral("M");
    r.RESULT_TIMING = QStringLiteral("A");
    r.RESULT_WIND = QStringLiteral("+1.2");
    r.RESULT_PLACE = 3;
    r.MEET_AGEGROUPS = QStringLiteral("O");
    const InterchangeLine line1 = E1ResultLine(r, false);
    EXPECT_EQ(line1.text(4, 8), QStringLiteral("23456"));
    // A result writes its ages left-aligned and unpadded, "99  ", where an entry writes "0099".
    // The six columns after them are "0099YY" for an event without a division.
    EXPECT_EQ(line1.text(23, 32), QStringLiteral("99  0099YY"));
    EXPECT_EQ(line1.text(55, 62), QStringLiteral("    5.00"));
    // The flag leaves the event number's columns 65-67 blank.
    EXPECT_EQ(E1ResultLine(r, true).text(65, 67).trimmed(), QString());
    ASSERT_TRUE(readEvent(line1, false).ok());
    const InterchangeLine line2 = E2ResultLine(r);
    EXPECT_EQ(line2.text(50, 54), QStringLiteral("   3 "));
    ASSERT_TRUE(readEvent(line2, false).ok());
    EXPECT_EQ(rec.event.Score, 1234);
    EXPECT_EQ(rec.event.Wind, QStringLiteral("+1.2"));
    EXPECT_EQ(rec.event.Place, 3);

    // Without a mark the line still has 0.00, and column 13 takes the first letter of the status.
    // A place of 0 is written as 0, not left blank.
    for (int status = 1; status <= 5; ++status) {
        r.RESULT_SCORE = 0;
        r.RESULT_NT = status;
        r.RESULT_PLACE = 0;
        const InterchangeLine noMark = E2ResultLine(r);
        EXPECT_EQ(noMark.text(4, 11), QStringLiteral("    0.00"));
        EXPECT_EQ(noMark.text(13, 13), MarkTypeLetter(status).left(1));
        EXPECT_EQ(noMark.text(50, 53), QStringLiteral("   0"));
    }
}

// Takes relay A through its F1, F2 and F3 lines, with relay B of the same team as the relay that
// has neither runners nor results.
TEST_F(EventRecordsTest, RelayLines)
{
    const qint32 b = addAthlete(team, QStringLiteral("M"), QStringLiteral("Second"));
    // A five-digit key fills every column of its field.
    const qint32 d = 54321;
    exec(QStringLiteral("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex) VALUES (?, ?, 'Fourth', 'A', 'M')"),
         {db::Variant(d), db::Variant(team)});
    // The list is in leg order and 0 marks a leg without a runner, here the third.
    const qint32 relayA = addRelay(meet, team, QStringLiteral("A"), {athlete, b, 0, d});
    const qint32 relayB = addRelay(meet, team, QStringLiteral("B"));
    openTables();

    ExpEntryRow r = entry(400);
    r.ENTRY_ATHLETE = relayA;
    r.ENTRY_I_R = QStringLiteral("R");
    r.TEAM_TCODE = QStringLiteral("ABCDE");
    r.ENTRY_SCORE = 4512;
    r.ENTRY_TIMING = QStringLiteral("A");
    InterchangeLine f1;
    ASSERT_TRUE(F1EntryLine(r, f1));
    // The team code has four columns here and its fifth letter goes to column 88: "ABCDE" is
    // written as "ABCD" and "E", and the reader joins them again. The relay's letter follows in
    // column 7.
    EXPECT_EQ(f1.text(3, 9), QStringLiteral("ABCDA 0"));
    EXPECT_EQ(f1.text(88, 88), QStringLiteral("E"));
    EXPECT_EQ(f1.text(23, 26), QStringLiteral("0099"));
    // ENTRY_ENGLISH is not set, so the unit "M" at the end comes from the event, unlike an
    // athlete's entry, which writes its own.
    EXPECT_EQ(f1.text(43, 53), QStringLiteral("MA   45.12M"));
    EXPECT_EQ(f1.text(87, 87), QStringLiteral("4"));
    EXPECT_EQ(f1.text(92, 92), QStringLiteral("C"));
    ASSERT_TRUE(LoadCV3RelayRec(InterchangeLine(f1).closed(), u"F1", rec.relay).ok());
    EXPECT_EQ(rec.relay.Tcode, QStringLiteral("ABCDE"));
    EXPECT_EQ(rec.relay.RelayLetter, QStringLiteral("A"));
    EXPECT_EQ(rec.relay.SeedScore, 4512);

    // Seeded from the team's fastest relay: the time as run, its hand-time letter beside it.
    r.ENTRY_SCORE = 0;
    ResultRow fast;
    fast.athlete = relayA;
    fast.team = team;
    fast.iR = QStringLiteral("R");
    fast.score = 4400;
    // Set 0.24 seconds above the score so that the two can be told apart: the line must show
    // 44.00, not 44.24.
    fast.sortId = 4424;
    fast.timing = QStringLiteral("H");
    fast.rank = 1;
    EventRow relayEvent;
    // Must equal the entry's distance, and the event must be a relay, for the result to count as a
    // seed.
    relayEvent.distance = 400;
    relayEvent.iR = QStringLiteral("R");
    addOwnResult(relayEvent, fast, QDate(2024, 3, 1));
    ASSERT_TRUE(F1EntryLine(r, f1));
    EXPECT_EQ(f1.text(43, 53), QStringLiteral("MH   44.00M"));
    EXPECT_EQ(f1.text(92, 92), QStringLiteral(" "));
    ExpEntryRow rb = r;
    // Relay B is of the same team and enters the same event, yet gets 0: relay A's time does not
    // pass to it.
    rb.ENTRY_ATHLETE = relayB;
    ASSERT_TRUE(F1EntryLine(rb, f1));
    EXPECT_EQ(f1.text(45, 52), QStringLiteral("       0"));
    // Relay A at a distance it never ran is seeded 0 as well, not with a time of nought.
    ExpEntryRow longer = r;
    longer.MTEVENTE_DISTANCE = 1600;
    ASSERT_TRUE(F1EntryLine(longer, f1));
    EXPECT_EQ(f1.text(45, 52), QStringLiteral("       0"));

    r.ENTRY_HEAT = 3;
    EXPECT_EQ(F2EntryLine(r).text(1, 3), QStringLiteral("F2P"));
    EXPECT_EQ(F2EntryLine(r).text(23, 27), QStringLiteral(" 3   "));

    InterchangeLine f3;
    ASSERT_TRUE(F3Line(relayA, QString(), f3));
    // A leg takes 13 columns: sex, the key in five, five letters of the last name, the round and
    // the leg number. The "F" is the round written when none is given, not an initial, as the
    // fourth runner's first name is A. That runner keeps leg number 4 although the third leg is
    // blank.
    EXPECT_EQ(f3.text(3, 15), QStringLiteral("M%1RunneF1").arg(athlete, 5));
    EXPECT_EQ(f3.text(29, 41).trimmed(), QString());
    EXPECT_EQ(f3.text(42, 54), QStringLiteral("M54321FourtF4"));
    // A runner who is gone leaves his leg blank and keeps the others.
    exec(QStringLiteral("DELETE FROM ATHLETE WHERE Athlete=?"), {db::Variant(b)});
    openTables();
    ASSERT_TRUE(F3Line(relayA, QStringLiteral("P"), f3));
    EXPECT_EQ(f3.text(16, 28).trimmed(), QString());
    EXPECT_EQ(f3.text(14, 14), QStringLiteral("P"));
    // A relay without runners still gets its line, with all legs blank. The writer returns false
    // just for a relay that does not exist.
    ASSERT_TRUE(F3Line(relayB, QString(), f3));
    EXPECT_EQ(f3.text(3, 118).trimmed(), QString());
    EXPECT_FALSE(F3Line(relayB + 50, QString(), f3));
}

// Relay results pack their lines differently from athletes' results: the event number is in
// columns 61-63 instead of 65-67, and the place ends in column 35 of the F2 line.
TEST_F(EventRecordsTest, RelayResultLines)
{
    const qint32 relay = addRelay(meet, team, QStringLiteral("A"));
    openTables();
    ExpResultRow r;
    r.RESULT_ATHLETE = relay;
    r.TEAM_TCODE = QStringLiteral("AB");
    r.MTEVENT_SEX = QStringLiteral("M");
    r.RESULT_DISTANCE = 400;
    r.RESULT_EVENT = 1;
    r.MTEVENT_LO_HI = 99;
    r.MTEVENT_MTEV = 5;
    r.MTEVENT_EVENT_YM = QStringLiteral("M");
    r.RESULT_F_P = QStringLiteral("F");
    r.RESULT_NT = 4;
    r.RESULT_PLACE = 12;
    InterchangeLine f1;
    ASSERT_TRUE(F1ResultLine(r, false, f1));
    // A short team code is padded to its four columns, so the relay letter stays in column 7.
    EXPECT_EQ(f1.text(3, 9), QStringLiteral("AB  A  "));
    EXPECT_EQ(f1.text(23, 32), QStringLiteral("99  0099YY"));
    EXPECT_EQ(f1.text(87, 88), QStringLiteral("0 "));
    ASSERT_TRUE(F1ResultLine(r, true, f1));
    EXPECT_EQ(f1.text(61, 63).trimmed(), QString());
    const InterchangeLine f2 = F2ResultLine(r);
    // Status 4 is written as "N" in column 13, beside a mark of 0.00.
    EXPECT_EQ(f2.text(4, 13), QStringLiteral("    0.00 N"));
    EXPECT_EQ(f2.text(31, 35), QStringLiteral("   12"));
    ASSERT_TRUE(LoadCV3RelayRec(InterchangeLine(f2).closed(), u"F2", rec.relay).ok());
    EXPECT_EQ(rec.relay.Place, 12);
}

} // namespace

namespace {

// The same fixture under a suite name of its own. Its tests compare whole lines with a file made
// by hand and run the readers over that file's lines, not over the writers' output, so a mistake
// shared by writer and reader cannot cancel itself out.
class HandMadeLinesTest : public EventRecordsTest {};

// A bracketed relay's entry with its own seed and a relay result of an age group, and the runners
// of two legs: every column as the hand-made file has it, and every field read back.
TEST_F(HandMadeLinesTest, RelayLinesEveryColumnAsTheHandMadeFileAndEveryFieldReadBack)
{
    const QList<QByteArray> want = HandMadeLines("relay_lines.tcl");
    // The lines are in the order used below: the entry's F1 and F2, the result's F1 and F2, then
    // the F3. The count is checked first because they are reached by index.
    ASSERT_EQ(want.size(), 5);
    // The runners with the keys the file names.
    for (const auto& [key, sex, last] : {std::tuple{4321, "F", "Fairweather"}, std::tuple{765, "M", "Lo"}})
        exec(
            QStringLiteral("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex) VALUES (?, ?, ?, 'A', ?)"),
            {db::Variant(key), db::Variant(team), db::Variant(QString::fromLatin1(last)), db::Variant(QString::fromLatin1(sex))});
    // Three legs with the second empty. The keys 4321 and 765 are inserted directly because the
    // file spells them out.
    const qint32 relayB = addRelay(meet, team, QStringLiteral("B"), {4321, 0, 765});
    const qint32 relayC = addRelay(meet, team, QStringLiteral("C"));
    openTables();
    useUnder14Division(7);

    ExpEntryRow e = entry(1600, 19);
    e.ENTRY_ATHLETE = relayB;
    e.ENTRY_I_R = QStringLiteral("R");
    e.TEAM_TCODE = QStringLiteral("WXYZQ");
    e.MTEVENTE_SEX = QStringLiteral("F");
    // Both a division and an age range are set; the division must win, and the reader gives back
    // 1114DE.
    e.MTEVENTE_BRACKET = 7;
    e.MTEVENTE_LO_HI = 1517;
    e.MTEVENTE_MTEV = 23;
    e.MTEVENTE_MTEVX = QStringLiteral("K");
    // Differs from the usual "M" so that the seed's unit, read back as "E", is seen to come from
    // the event.
    e.MTEVENTE_EVENT_YM = QStringLiteral("E");
    e.MTEVENTE_ATHSINRELAY = 6;
    e.ENTRY_SCORE = 25312;
    e.ENTRY_TIMING = QStringLiteral("H");
    e.ENTRY_EX = QStringLiteral("X");
    e.ENTRY_HEAT = 12;
    e.ENTRY_LANE = 5;
    InterchangeLine f1;
    ASSERT_TRUE(F1EntryLine(e, f1));
    EXPECT_EQ(f1.closed(), want[0]);
    EXPECT_EQ(F2EntryLine(e).closed(), want[1]);

    ExpResultRow r;
    r.RESULT_ATHLETE = relayC;
    r.TEAM_TCODE = QStringLiteral("MNOP");
    r.MTEVENT_SEX = QStringLiteral("M");
    r.RESULT_DISTANCE = 400;
    r.RESULT_EVENT = 19;
    r.MTEVENT_LO_HI = 1215;
    r.MTEVENT_MTEV = 31;
    r.MTEVENT_MTEVX = QStringLiteral("Z");
    r.MTEVENT_EVENT_YM = QStringLiteral("M");
    r.MTEVENT_ATHSINRELAY = 5;
    r.RESULT_POINTS = 850;
    r.RESULT_F_P = QStringLiteral("F");
    r.RESULT_SCORE = 4833;
    r.RESULT_MARK_YD = QStringLiteral("M");
    r.RESULT_TIMING = QStringLiteral("H");
    r.RESULT_EX = QStringLiteral("X");
    r.RESULT_PLACE = 17;
    // The runners' column: a relay of one says 1; an event naming none says 0 in a results file
    // and four in an entries file.
    for (const auto& [runners, result, entered] : {std::tuple{1, "1", "1"}, std::tuple{0, "0", "4"}}) {
        SCOPED_TRACE(runners);
        // Copies are changed so that r and e keep their own counts of 5 and 6 for the whole-line
        // comparisons.
        ExpResultRow one = r;
        one.MTEVENT_ATHSINRELAY = runners;
        ASSERT_TRUE(F1ResultLine(one, false, f1));
        EXPECT_EQ(f1.text(87, 87), QLatin1String(result));
        ExpEntryRow other = e;
        other.MTEVENTE_ATHSINRELAY = runners;
        ASSERT_TRUE(F1EntryLine(other, f1));
        EXPECT_EQ(f1.text(87, 87), QLatin1String(entered));
    }
    ASSERT_TRUE(F1ResultLine(r, false, f1));
    EXPECT_EQ(f1.closed(), want[2]);
    EXPECT_EQ(F2ResultLine(r).closed(), want[3]);
    InterchangeLine f3;
    ASSERT_TRUE(F3Line(relayB, QStringLiteral("P"), f3));
    EXPECT_EQ(f3.closed(), want[4]);
    // The test's division is removed before reading, so the ages "1114DE" and the name "U14" have
    // to come from the line itself.
    restoreDivisions();

    // The readers, over the hand-made lines.
    ASSERT_TRUE(LoadCV3RelayRec(want[0].chopped(2), u"F1", rec.relay).ok());
    EXPECT_EQ(rec.relay.Tcode, QStringLiteral("WXYZQ"));
    EXPECT_EQ(rec.relay.RelayLetter, QStringLiteral("B"));
    EXPECT_EQ(rec.relay.EvSex, QStringLiteral("F"));
    EXPECT_EQ(rec.relay.Distance, 1600);
    EXPECT_EQ(rec.relay.Event, 19);
    EXPECT_EQ(rec.relay.Bracket, QStringLiteral("1114DE"));
    EXPECT_EQ(rec.relay.SeedScore, 25312);
    EXPECT_EQ(rec.relay.SeedUnit, QStringLiteral("E"));
    EXPECT_EQ(rec.relay.MtevText, QStringLiteral("23"));
    // Read as text with its trailing blank, so code that compares or converts the division number
    // has to allow for the padding.
    EXPECT_EQ(rec.relay.DivisionCode, QStringLiteral("7 "));
    EXPECT_EQ(rec.relay.MtevX, QStringLiteral("K"));
    EXPECT_EQ(rec.relay.EntryEx, QStringLiteral("X"));
    EXPECT_EQ(rec.relay.Division, QStringLiteral("U14"));
    EXPECT_EQ(rec.relay.AthsInRelay, 6);
    EXPECT_EQ(rec.relay.SeedCustom, QStringLiteral("C"));
    ASSERT_TRUE(LoadCV3RelayRec(want[1].chopped(2), u"F2", rec.relay).ok());
    EXPECT_EQ(rec.relay.F_P, QStringLiteral("P"));
    EXPECT_EQ(rec.relay.Heat, 12);
    EXPECT_EQ(rec.relay.Lane, 5);
    ASSERT_TRUE(LoadCV3RelayRec(want[2].chopped(2), u"F1", rec.relay).ok());
    EXPECT_EQ(rec.relay.Tcode, QStringLiteral("MNOP"));
    EXPECT_EQ(rec.relay.RelayLetter, QStringLiteral("C"));
    EXPECT_EQ(rec.relay.EvSex, QStringLiteral("M"));
    EXPECT_EQ(rec.relay.Distance, 400);
    // Without a division the ages are read from the first columns into Lo_Hi, and Bracket holds
    // the filler "0099YY".
    EXPECT_EQ(rec.relay.Lo_Hi, 1215);
    EXPECT_EQ(rec.relay.Bracket, QStringLiteral("0099YY"));
    EXPECT_EQ(rec.relay.Points, 850);
    EXPECT_EQ(rec.relay.MtevText, QStringLiteral("31"));
    EXPECT_EQ(rec.relay.MtevX, QStringLiteral("Z"));
    EXPECT_EQ(rec.relay.AthsInRelay, 5);
    ASSERT_TRUE(LoadCV3RelayRec(want[3].chopped(2), u"F2", rec.relay).ok());
    EXPECT_EQ(rec.relay.F_P, QStringLiteral("F"));
    EXPECT_EQ(rec.relay.Score, 4833);
    EXPECT_EQ(rec.relay.Mark_YD, QStringLiteral("M"));
    EXPECT_EQ(rec.relay.Timing, QStringLiteral("H"));
    EXPECT_EQ(rec.relay.Ex, QStringLiteral("X"));
    EXPECT_EQ(rec.relay.Place, 17);
}

} // namespace

namespace {

// An entry of a timed event with its own seed and a long note, and a result of a field event:
// every column as the hand-made file has it, and every field read back.
TEST_F(HandMadeLinesTest, EventLinesEveryColumnAsTheHandMadeFileAndEveryFieldReadBack)
{
    const QList<QByteArray> want = HandMadeLines("event_lines.tcl");
    // The lines are the entry's E1 and E2, then the result's E1 and E2.
    ASSERT_EQ(want.size(), 4);
    // The entry writer refuses an athlete who is not stored, so this one is inserted. The result's
    // athlete 6789 below is not, since a result line takes the name and sex from its row.
    exec(QStringLiteral("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex) VALUES (2345, ?, 'Whitfield', 'A', 'F')"),
         {db::Variant(team)});
    openTables();
    ExpEntryRow e = entry(800, 2);
    e.ENTRY_ATHLETE = 2345;
    e.MTEVENTE_SEX = QStringLiteral("F");
    e.MTEVENTE_LO_HI = 1314;
    e.MTEVENTE_MTEV = 48;
    e.MTEVENTE_MTEVX = QStringLiteral("Q");
    e.MTEVENTE_EVENT_YM = QStringLiteral("E");
    e.MTEVENTE_DIVISION = QStringLiteral("JV");
    // Twelve characters, so the note is split into "Lane Dra" and "w A1" and must be read back in
    // one piece.
    e.MTEVENTE_EV_SPEC = QStringLiteral("Lane Draw A1");
    e.ENTRY_SCORE = 13456;
    e.ENTRY_TIMING = QStringLiteral("H");
    // The entry's unit is "M" while the event's is "E". They are separate columns, read back as
    // SeedUnit and Course, and a mix-up of the two would show.
    e.ENTRY_ENGLISH = QStringLiteral("M");
    e.ENTRY_EX = QStringLiteral("X");
    e.ENTRY_HEAT = 21;
    e.ENTRY_LANE = 7;
    EXPECT_EQ(e1(e).closed(), want[0]);
    EXPECT_EQ(E2EntryLine(e).closed(), want[1]);

    ExpResultRow r;
    r.RESULT_ATHLETE = 6789;
    r.ATHLETE_SEX = QStringLiteral("M");
    r.ATHLETE_LAST = QStringLiteral("Quincey");
    // Differs from the athlete's "M": the line must give the event's sex, which is read back as
    // "X".
    r.MTEVENT_SEX = QStringLiteral("X");
    r.RESULT_DISTANCE = 0;
    r.RESULT_EVENT = 13;
    r.MTEVENT_LO_HI = 1517;
    r.RESULT_POINTS = 1234;
    r.MTEVENT_MTEV = 52;
    r.MTEVENT_MTEVX = QStringLiteral("C");
    r.RESULT_EV_SPEC = QStringLiteral("4kg");
    r.RESULT_F_P = QStringLiteral("F");
    // Field marks are negative in a result, while a field seed in an entry is positive, such as
    // the 520 in EntrySeeds. The reader has to return the sign too.
    r.RESULT_SCORE = -1456;
    r.RESULT_MARK_YD = QStringLiteral("M");
    r.RESULT_TIMING = QStringLiteral("A");
    r.RESULT_WIND = QStringLiteral("+1.5");
    r.RESULT_EX = QStringLiteral("X");
    r.MEET_AGEGROUPS = QStringLiteral("A");
    r.RESULT_PLACE = 17;
    EXPECT_EQ(E1ResultLine(r, false).closed(), want[2]);
    EXPECT_EQ(E2ResultLine(r).closed(), want[3]);

    // The readers, over the hand-made lines.
    ASSERT_TRUE(readEvent(InterchangeLine::FromBytes(want[0].chopped(2))).ok());
    // The line's last two bytes are cut off before FromBytes() because readEvent() closes the line
    // itself.
    EXPECT_EQ(rec.event.EvSex, QStringLiteral("F"));
    EXPECT_EQ(rec.event.Distance, 800);
    EXPECT_EQ(rec.event.Event, 2);
    EXPECT_EQ(rec.event.Lo_Hi, 1314);
    EXPECT_EQ(rec.event.Course, QStringLiteral("E"));
    EXPECT_EQ(rec.event.SeedTiming, QStringLiteral("H"));
    EXPECT_EQ(rec.event.SeedScore, 13456);
    EXPECT_EQ(rec.event.SeedUnit, QStringLiteral("M"));
    EXPECT_EQ(rec.event.MtevText, QStringLiteral("48"));
    EXPECT_EQ(rec.event.MtevX, QStringLiteral("Q"));
    EXPECT_EQ(rec.event.SeedCustom, QStringLiteral("C"));
    EXPECT_EQ(rec.event.EntryEx, QStringLiteral("X"));
    EXPECT_EQ(rec.event.Division, QStringLiteral("JV"));
    EXPECT_EQ(rec.event.Ev_Spec, QStringLiteral("Lane Draw A1"));
    ASSERT_TRUE(readEvent(InterchangeLine::FromBytes(want[1].chopped(2))).ok());
    EXPECT_EQ(rec.event.F_P, QStringLiteral("P"));
    EXPECT_EQ(rec.event.Ex, QStringLiteral("X"));
    EXPECT_EQ(rec.event.Heat, 21);
    EXPECT_EQ(rec.event.Lane, 7);
    // From here on the lines are a result's, so entries is false.
    ASSERT_TRUE(readEvent(InterchangeLine::FromBytes(want[2].chopped(2)), false).ok());
    EXPECT_EQ(rec.event.EvSex, QStringLiteral("X"));
    EXPECT_EQ(rec.event.Distance, 0);
    EXPECT_EQ(rec.event.Event, 13);
    EXPECT_EQ(rec.event.Lo_Hi, 1517);
    EXPECT_EQ(rec.event.Bracket, QStringLiteral("0099YY"));
    EXPECT_EQ(rec.event.Points, 1234);
    EXPECT_EQ(rec.event.MtevText, QStringLiteral("52"));
    EXPECT_EQ(rec.event.MtevX, QStringLiteral("C"));
    EXPECT_EQ(rec.event.Ev_Spec, QStringLiteral("4kg"));
    ASSERT_TRUE(readEvent(InterchangeLine::FromBytes(want[3].chopped(2)), false).ok());
    EXPECT_EQ(rec.event.F_P, QStringLiteral("F"));
    EXPECT_EQ(rec.event.Score, -1456) << "a field mark reads back negative";
    EXPECT_EQ(rec.event.Mark_YD, QStringLiteral("M"));
    EXPECT_EQ(rec.event.Timing, QStringLiteral("A"));
    EXPECT_EQ(rec.event.Wind, QStringLiteral("+1.5"));
    EXPECT_EQ(rec.event.Ex, QStringLiteral("X"));
    EXPECT_EQ(rec.event.Place, 17);
}

} // namespace
