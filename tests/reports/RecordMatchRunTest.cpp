// A whole Record Match run over a small team: the report table's rows, the record-match rows
// and the record file as the run leaves them, with and without "Update Records".
#include "TopMarksRecordsFixture.h"

#include <gtest/gtest.h>

// The rows name only the members they set; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace ks::test {

// Runs the Record Match report against a small in-memory scenario and compares the result as text.
// SetUp fills one team, two record files and fourteen marks, each mark chosen to hit one matching
// rule. The first test rebuilds the record file before each option set, runs the report, and turns
// the report and record tables into strings through filledRows. The second drives the same report
// step by step so that it can cancel midway. Expected texts contain meet, athlete and split
// numbers that follow the order of insertion, so adding or moving a row in the setup changes them.
class RecordMatchRunTest : public TopMarksRecordsTest {
protected:
    // The team must exist before its names are set, since the UPDATE needs the number addTeam
    // returns.
    void SetUp() override
    {
        TopMarksRecordsTest::SetUp();
        team = addTeam();
        // The two names show up in different places: the long one as the affiliation written to
        // the match rows and records, the short one as TEAM in the report rows.
        exec("UPDATE TEAM SET TName='Eagles Track Club', Short='Eagles' WHERE Team=?", {team});
        addRecordFile(1, "School", "S");
        // This second file holds a 10.00 for 100 m, faster than every 100 m mark below. If a run
        // compared against it instead of file 1, Ash's 11.90 would lose its REC.
        addRecordFile(2, "County", "C");
        gCurrentRecordFile = 1;
        addRecords();
        addMarks();
    }
    // Kept apart from SetUp because the first test empties RECORDS and calls this again for each
    // case. Times are in hundredths of a second, so 1200 is 12.00 and 11000 is 1:50.00. A record
    // that names no other values is an outdoor metric 100 m for ages 0 to 99 in file 1, dated
    // April 15, 2005. Date parts are text, so one can be blank: the 400 m record without a month
    // is reported as 5-2005.
    void addRecords()
    {
        // 100 m: the record and a tie of it; a better mark replaces both.
        addRecord({.score = 1200, .holder = "Old Sprinter", .affiliation = "Hawks"});
        addRecord({.score = 1200, .holder = "Tie Sprinter", .month = "6", .day = "2", .year = "2010"});
        // 200 m by hand: 23.0h is 23.24 against an automatic mark.
        addRecord({.distance = 200, .score = 2300, .timing = "H", .holder = "Hand Holder"});
        // 400 m: an equal mark by another holder is added beside the record.
        addRecord({.distance = 400, .score = 5500, .holder = "Quarter Holder", .month = "", .day = "5"});
        // 800 m: the open record comes before the 13-14 one, which is never compared.
        addRecord({.distance = 800, .score = 11000, .holder = "Open Miler"});
        // Birch is 14 and runs 2:00.00, which would beat this 2:10.00 but not the open 1:50.00.
        // The missing REC on that mark is what shows this row was not compared.
        addRecord({.distance = 800, .lo = 13, .hi = 14, .score = 13000, .holder = "Young Miler"});
        // Long jump kept in English, 21-00; 100 yards; a noted 60 m; an indoor 100 m.
        addRecord({.event = 11, .distance = 0, .score = -25200, .unit = "E", .holder = "Long Jumper"});
        // Only the unit separates this from the metric 100 m. Both share event 1 and distance 100,
        // so matching without the unit would mix 10.90 for yards with the 12.00 record.
        addRecord({.distance = 100, .score = 1100, .unit = "E", .holder = "Yard Dasher"});
        addRecord({.distance = 60, .score = 800, .note = "Handicap", .holder = "Noted Dasher"});
        // Ash's indoor 12.90 beats this 13.00 but not the outdoor 12.00, so its REC depends on the
        // venue being matched.
        addRecord({.score = 1300, .venue = "I", .holder = "Indoor Dasher"});
        // Another file's record of the same event stays as it is.
        addRecord({.file = 2, .score = 1000, .holder = "County Sprinter"});
    }
    // The order of the calls matters: the expected rows know the athletes as 1 to 4 and the marks
    // as Meet 1 to Meet 14, in the order added here. Append new marks at the end, or every later
    // meet number in the expected texts shifts.
    void addMarks()
    {
        const qint32 ash = addRunner("Ash", QDate(2010, 3, 1));
        // With a preferred name set, the reports print "Al Ash" and drop the initial Q. Birch, who
        // has none, prints as "Bea K. Birch", so the pair covers both ways of building a name.
        exec("UPDATE ATHLETE SET Pref='Al', Initial='Q' WHERE Athlete=?", {ash});
        const qint32 birch = addRunner("Birch", QDate(2009, 7, 4));
        exec("UPDATE ATHLETE SET First='Bea', Initial='K' WHERE Athlete=?", {birch});
        const qint32 cedar = addRunner("Cedar", QDate(2008, 1, 9));
        const qint32 dale = addRunner("Dale", QDate(2011, 11, 30));
        const EventRow dash{.event = 1, .distance = 100};
        const QDate may(2024, 5, 4);
        // Each athlete's marks lie among the others' in the table's order by event.
        mark(ash, dash, {.score = 1190}, may);
        // 11.95 lies between Ash's 11.90 and the old 12.00, so it earns a REC only when the
        // earlier mark has not already replaced the record.
        mark(cedar, dash, {.score = 1195}, may.addDays(7));
        // Ash's second 100 m. It is listed when topN is 5 and left out when topN is 1.
        mark(ash, dash, {.score = 1199}, may.addDays(14));
        mark(dale, dash, {.score = 1250}, may.addDays(21));
        mark(birch, {.event = 1, .distance = 200}, {.score = 2320}, may);
        // The sort value carries the hand offset: 2300 + 24 = 2324. That equals the converted hand
        // record, so without updates this is a mere tie, and with updates it is slower than
        // Birch's 23.20.
        mark(cedar, {.event = 1, .distance = 200}, {.score = 2300, .sortId = 2324, .timing = "H"}, may.addDays(7));
        mark(dale, {.event = 1, .distance = 400}, {.score = 5500}, may);
        mark(ash, {.event = 1, .distance = 400}, {.score = 5600}, may.addDays(7));
        mark(birch, {.event = 1, .distance = 800}, {.score = 12000}, may);
        // Field marks are negative so that a smaller number is better, as with times. The units
        // differ, though: -650 is 6.50 m and -25200 is 252.00 inches. Compared raw, the record
        // would look better; only after conversion does 6.50 m beat 6.40 m.
        mark(cedar, {.event = 11, .distance = 0}, {.score = -650}, may);
        mark(dale, {.event = 1, .distance = 100, .unit = "E"}, {.score = 1090}, may);
        mark(birch, {.event = 1, .distance = 60, .note = "Handicap"}, {.score = 790}, may);
        // Faster than the noted record's 8.00, yet it gets no REC, because there is no 60 m record
        // without a note for it to meet.
        mark(birch, {.event = 1, .distance = 60}, {.score = 780}, may.addDays(7));
        // With topN at 1 this row disappears, since Ash's outdoor 11.90 is already the one 100 m
        // row kept for that athlete.
        mark(ash, dash, {.score = 1290}, may.addDays(28), "I");
    }

    // The rows of TABLE (TABLE's own order by ORDER), each the fields that hold a value.
    static QStringList filledRows(db::Database& d, const QString& table, const QString& order)
    {
        QStringList out;
        // ORDER goes into the SQL as it stands, so it must be a valid column list. It should also
        // settle every tie that matters, because the callers compare the lists position by
        // position.
        db::Recordset rs =
            d.OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY ") + order, db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList fields;
            // Fields come out in the table's column order, so that order is part of every expected
            // string.
            for (int c = 0; c < rs.FieldCount(); ++c) {
                const db::Variant v = rs.Value(c);
                // Null and empty text are both skipped, but a zero is kept: LO_AGE=0 and PLACE=0
                // appear in the rows. A field that unexpectedly gains a value therefore makes the
                // comparison fail.
                if (!v.isNull() && !v.nzString().isEmpty())
                    fields << rs.Fields(c).Name() + QLatin1Char('=') + v.nzString();
            }
            out << fields.join(QLatin1Char(' '));
        }
        rs.Close();
        return out;
    }
    static QStringList recordRows()
    {
        // RECTEXT comes last to order equal marks. After an update the two 400 m records agree in
        // all the other keys, and only the text puts "A Dale at Meet 7" before "Quarter Holder".
        return filledRows(gDb, "RECORDS", "RECORD, EVENT, DISTANCE, MARK_YM, OUT_DOOR, LO_AGE, SCORE, RECTEXT");
    }
};

// Every field of every row, so that a quicker way to the same rows shows where it differs. With
// "Update Records" and ties shown, a better 100 m replaces the record and its tie, so a later
// 11.95 no longer reaches it; a 200 m beats the hand record only after its offset and a hand
// 23.0h then falls short; an equal 400 m is added beside its record; a metric long jump beats
// the English record; the 800 m meets the open record, not the weaker 13-14 one; the course,
// the note and the venue each find their own record; the County file is left alone. The
// report alone, one row an athlete and no ties, changes no record.
TEST_F(RecordMatchRunTest, TheRunsTablesAndTheRecordFile)
{
    // Taken before any run, as the expected result for the case that must change nothing. It still
    // matches after the records are deleted and added again, since the rows hold no value that
    // depends on when they were inserted.
    const QStringList before = recordRows();
    // The record-match rows of both runs.
    const QString noted =
        "EVENT=Dash DISTANCE=60m LO_HI=9999 SEX=M I_R=I RECTEXT=Noted Dasher RECDATE=Apr-15-2005 RECTIME=      8.00 "
        "NEWTEXT=Bea K. Birch at Meet 12 NEWDATE=May-04-2024 NEWTIME=      7.90 INTEVENT=1 INTDIST=60 EV_SPEC=Handicap "
        "NEWAFFILIATION=Eagles Track Club AGEGROUP=Open ATHLETE=2";
    const QString ashOld =
        "EVENT=Dash DISTANCE=100m LO_HI=9999 SEX=M I_R=I RECTEXT=Old Sprinter RECDATE=Apr-15-2005 RECTIME=     12.00 "
        "NEWTEXT=Al Ash at Meet 1 NEWDATE=May-04-2024 NEWTIME=     11.90 INTEVENT=1 INTDIST=100 AFFILIATION=Hawks "
        "NEWAFFILIATION=Eagles Track Club AGEGROUP=Open ATHLETE=1";
    const QString yards =
        "EVENT=Dash DISTANCE=100y LO_HI=9999 SEX=M I_R=I RECTEXT=Yard Dasher RECDATE=Apr-15-2005 RECTIME=     11.00 NEWTEXT=A "
        "Dale at Meet 11 NEWDATE=May-04-2024 NEWTIME=     10.90 INTEVENT=1 INTDIST=100 NEWAFFILIATION=Eagles Track Club "
        "AGEGROUP=Open ATHLETE=4";
    const QString hand =
        "EVENT=Dash DISTANCE=200m LO_HI=9999 SEX=M I_R=I RECTEXT=Hand Holder RECDATE=Apr-15-2005 RECTIME=     23.0h "
        "NEWTEXT=Bea K. Birch at Meet 5 NEWDATE=May-04-2024 NEWTIME=     23.20 INTEVENT=1 INTDIST=200 NEWAFFILIATION=Eagles "
        "Track Club RECCONVT=23.24 AGEGROUP=Open ATHLETE=2";
    const QString jump =
        "EVENT=Long Jump LO_HI=9999 SEX=M I_R=I RECTEXT=Long Jumper RECDATE=Apr-15-2005 RECTIME=21-00.00 NEWTEXT=A Cedar at "
        "Meet 10 NEWDATE=May-04-2024 NEWTIME=6.50m INTEVENT=11 INTDIST=0 NEWAFFILIATION=Eagles Track Club RECCONVT=6.40m "
        "NEWCONVT=21-04.00 AGEGROUP=Open ATHLETE=3";
    // Used for the updating case only, where topN lets all fourteen marks through. SCORE is the
    // mark as printed and CONVT the number it is compared by: Cedar's hand time has SCORE=23.0h,
    // CONVT=2324 and CONVERTED=23.24. FIRST takes the preferred name while NAME keeps the stored
    // one, hence FIRST=Al beside NAME=A Ash.
    const QStringList everyField = {
        "MEET=Meet 1 MEETSTART=2024-05-04 EVENT=Dash DISTANCE=100m LAST=Ash FIRST=Al TEAMID=1 TEAMCODE=AAA TEAM=Eagles "
        "AGEGROUP=Open SCORE=11.90 F_P=F SPLIT=1 LO_HI=9999 MTEV=  1  SEX=M AGE=14 PLACE=0 MISC=REC MEETEND=2024-05-04 "
        "INACTIVE=False MEETID=1 I_R=I CONVT=1190 INTEVENT=1 ATHLETE=1 INTDIST=100 SORTORDER=0 NAME=A Ash IN_OUT=O HEAT=0",
        "MEET=Meet 2 MEETSTART=2024-05-11 EVENT=Dash DISTANCE=100m LAST=Cedar FIRST=A TEAMID=1 TEAMCODE=AAA TEAM=Eagles "
        "AGEGROUP=Open SCORE=11.95 F_P=F SPLIT=2 LO_HI=9999 MTEV=  1  SEX=M AGE=16 PLACE=0 MEETEND=2024-05-11 INACTIVE=False "
        "MEETID=2 I_R=I CONVT=1195 INTEVENT=1 ATHLETE=3 INTDIST=100 SORTORDER=0 NAME=A Cedar IN_OUT=O HEAT=0",
        "MEET=Meet 3 MEETSTART=2024-05-18 EVENT=Dash DISTANCE=100m LAST=Ash FIRST=Al TEAMID=1 TEAMCODE=AAA TEAM=Eagles "
        "AGEGROUP=Open SCORE=11.99 F_P=F SPLIT=3 LO_HI=9999 MTEV=  1  SEX=M AGE=14 PLACE=0 MEETEND=2024-05-18 INACTIVE=False "
        "MEETID=3 I_R=I CONVT=1199 INTEVENT=1 ATHLETE=1 INTDIST=100 SORTORDER=0 NAME=A Ash IN_OUT=O HEAT=0",
        "MEET=Meet 4 MEETSTART=2024-05-25 EVENT=Dash DISTANCE=100m LAST=Dale FIRST=A TEAMID=1 TEAMCODE=AAA TEAM=Eagles "
        "AGEGROUP=Open SCORE=12.50 F_P=F SPLIT=4 LO_HI=9999 MTEV=  1  SEX=M AGE=12 PLACE=0 MEETEND=2024-05-25 INACTIVE=False "
        "MEETID=4 I_R=I CONVT=1250 INTEVENT=1 ATHLETE=4 INTDIST=100 SORTORDER=0 NAME=A Dale IN_OUT=O HEAT=0",
        "MEET=Meet 5 MEETSTART=2024-05-04 EVENT=Dash DISTANCE=200m LAST=Birch FIRST=Bea INITIAL=K TEAMID=1 TEAMCODE=AAA "
        "TEAM=Eagles AGEGROUP=Open SCORE=23.20 F_P=F SPLIT=5 LO_HI=9999 MTEV=  1  SEX=M AGE=14 PLACE=0 MISC=REC "
        "MEETEND=2024-05-04 INACTIVE=False MEETID=5 I_R=I CONVT=2320 INTEVENT=1 ATHLETE=2 INTDIST=200 SORTORDER=0 NAME=Bea Birch "
        "IN_OUT=O HEAT=0",
        "MEET=Meet 6 MEETSTART=2024-05-11 EVENT=Dash DISTANCE=200m LAST=Cedar FIRST=A TEAMID=1 TEAMCODE=AAA TEAM=Eagles "
        "AGEGROUP=Open SCORE=23.0h F_P=F SPLIT=6 LO_HI=9999 MTEV=  1  SEX=M AGE=16 PLACE=0 MEETEND=2024-05-11 INACTIVE=False "
        "MEETID=6 I_R=I CONVT=2324 INTEVENT=1 ATHLETE=3 INTDIST=200 SORTORDER=0 NAME=A Cedar CONVERTED=23.24 IN_OUT=O HEAT=0",
        "MEET=Meet 7 MEETSTART=2024-05-04 EVENT=Dash DISTANCE=400m LAST=Dale FIRST=A TEAMID=1 TEAMCODE=AAA TEAM=Eagles "
        "AGEGROUP=Open SCORE=55.00 F_P=F SPLIT=7 LO_HI=9999 MTEV=  1  SEX=M AGE=12 PLACE=0 MISC=REC MEETEND=2024-05-04 "
        "INACTIVE=False MEETID=7 I_R=I CONVT=5500 INTEVENT=1 ATHLETE=4 INTDIST=400 SORTORDER=0 NAME=A Dale IN_OUT=O HEAT=0",
        "MEET=Meet 8 MEETSTART=2024-05-11 EVENT=Dash DISTANCE=400m LAST=Ash FIRST=Al TEAMID=1 TEAMCODE=AAA TEAM=Eagles "
        "AGEGROUP=Open SCORE=56.00 F_P=F SPLIT=8 LO_HI=9999 MTEV=  1  SEX=M AGE=14 PLACE=0 MEETEND=2024-05-11 INACTIVE=False "
        "MEETID=8 I_R=I CONVT=5600 INTEVENT=1 ATHLETE=1 INTDIST=400 SORTORDER=0 NAME=A Ash IN_OUT=O HEAT=0",
        "MEET=Meet 9 MEETSTART=2024-05-04 EVENT=Dash DISTANCE=800m LAST=Birch FIRST=Bea INITIAL=K TEAMID=1 TEAMCODE=AAA "
        "TEAM=Eagles AGEGROUP=Open SCORE=2:00.00 F_P=F SPLIT=9 LO_HI=9999 MTEV=  1  SEX=M AGE=14 PLACE=0 MEETEND=2024-05-04 "
        "INACTIVE=False MEETID=9 I_R=I CONVT=12000 INTEVENT=1 ATHLETE=2 INTDIST=800 SORTORDER=0 NAME=Bea Birch IN_OUT=O HEAT=0",
        "MEET=Meet 10 MEETSTART=2024-05-04 EVENT=Long Jump LAST=Cedar FIRST=A TEAMID=1 TEAMCODE=AAA TEAM=Eagles AGEGROUP=Open "
        "SCORE=6.50m F_P=F SPLIT=10 LO_HI=9999 MTEV=  1  SEX=M AGE=16 PLACE=0 MISC=REC MEETEND=2024-05-04 INACTIVE=False "
        "MEETID=10 I_R=I CONVT=-650 INTEVENT=11 ATHLETE=3 INTDIST=0 SORTORDER=0 NAME=A Cedar CONVERTED=21-04.00 IN_OUT=O HEAT=0",
        "MEET=Meet 11 MEETSTART=2024-05-04 EVENT=Dash DISTANCE=100y LAST=Dale FIRST=A TEAMID=1 TEAMCODE=AAA TEAM=Eagles "
        "AGEGROUP=Open SCORE=10.90 F_P=F SPLIT=11 LO_HI=9999 MTEV=  1  SEX=M AGE=12 PLACE=0 MISC=REC MEETEND=2024-05-04 "
        "INACTIVE=False MEETID=11 I_R=I CONVT=1090 INTEVENT=1 ATHLETE=4 INTDIST=100 SORTORDER=0 NAME=A Dale IN_OUT=O HEAT=0",
        "MEET=Meet 12 MEETSTART=2024-05-04 EVENT=Dash DISTANCE=60m LAST=Birch FIRST=Bea INITIAL=K TEAMID=1 TEAMCODE=AAA "
        "TEAM=Eagles AGEGROUP=Open SCORE=7.90 F_P=F SPLIT=12 LO_HI=9999 MTEV=  1  SEX=M AGE=14 PLACE=0 MISC=REC "
        "MEETEND=2024-05-04 INACTIVE=False MEETID=12 I_R=I CONVT=790 INTEVENT=1 ATHLETE=2 INTDIST=60 SORTORDER=0 NAME=Bea Birch "
        "EV_SPEC=Handicap IN_OUT=O HEAT=0",
        "MEET=Meet 13 MEETSTART=2024-05-11 EVENT=Dash DISTANCE=60m LAST=Birch FIRST=Bea INITIAL=K TEAMID=1 TEAMCODE=AAA "
        "TEAM=Eagles AGEGROUP=Open SCORE=7.80 F_P=F SPLIT=13 LO_HI=9999 MTEV=  1  SEX=M AGE=14 PLACE=0 MEETEND=2024-05-11 "
        "INACTIVE=False MEETID=13 I_R=I CONVT=780 INTEVENT=1 ATHLETE=2 INTDIST=60 SORTORDER=0 NAME=Bea Birch IN_OUT=O HEAT=0",
        "MEET=Meet 14 MEETSTART=2024-06-01 EVENT=Dash DISTANCE=100m LAST=Ash FIRST=Al TEAMID=1 TEAMCODE=AAA TEAM=Eagles "
        "AGEGROUP=Open SCORE=12.90 F_P=F SPLIT=14 LO_HI=9999 MTEV=  1  SEX=M AGE=14 PLACE=0 MISC=REC MEETEND=2024-06-01 "
        "INACTIVE=False MEETID=14 I_R=I CONVT=1290 INTEVENT=1 ATHLETE=1 INTDIST=100 SORTORDER=0 NAME=A Ash IN_OUT=I HEAT=0"};
    // An empty records list stands for "same as before the run", so a case cannot use it to expect
    // an empty RECORDS table.
    struct Case {
        const char* label;
        bool update, ties;
        int topN;
        QStringList misc;    // RMEETI's SPLIT and MISC
        QStringList matches; // RPTRECS
        QStringList records; // RECORDS afterwards; none for the rows before
    };
    // In the first case RECORDS holds eleven rows before and after: 11.90 turns two 100 m rows
    // into one, and the equal 400 m adds one. In the second case the old 12.00 stays, so both
    // 11.90 and 11.95 are marked REC. Splits 3 and 14 are missing as Ash's slower 100 m marks, and
    // split 7 has no REC because an equal mark does not count when ties are off.
    const Case cases[] = {
        {"update records, ties shown",
         true,
         true,
         5,
         {"1 REC", "2", "3", "4", "5 REC", "6", "7 REC", "8", "9", "10 REC", "11 REC", "12 REC", "13", "14 REC"},
         {noted, ashOld,
          "EVENT=Dash DISTANCE=100m LO_HI=9999 SEX=M I_R=I RECTEXT=Indoor Dasher RECDATE=Apr-15-2005 RECTIME=     13.00 "
          "NEWTEXT=Al Ash at Meet 14 NEWDATE=Jun-01-2024 NEWTIME=     12.90 INTEVENT=1 INTDIST=100 NEWAFFILIATION=Eagles Track "
          "Club AGEGROUP=Open ATHLETE=1",
          yards, hand,
          "EVENT=Dash DISTANCE=400m LO_HI=9999 SEX=M I_R=I RECTEXT=Quarter Holder RECDATE=5-2005 RECTIME=     55.00 NEWTEXT=A "
          "Dale at Meet 7 NEWDATE=May-04-2024 NEWTIME=     55.00 INTEVENT=1 INTDIST=400 NEWAFFILIATION=Eagles Track Club "
          "AGEGROUP=Open ATHLETE=4",
          jump},
         {"RECORD=1 LO_AGE=0 HI_AGE=99 RECTEXT=Bea K. Birch at Meet 12 OUT_DOOR=O SCORE=790 MARK_YM=M DISTANCE=60 EVENT=1 SEX=M "
          "I_R=I REC_MONTH=5 REC_DAY=4 REC_YEAR=2024 EV_SPEC=Handicap BRACKET=0 AFFILIATION=Eagles Track Club",
          "RECORD=1 LO_AGE=0 HI_AGE=99 RECTEXT=A Dale at Meet 11 OUT_DOOR=O SCORE=1090 MARK_YM=E DISTANCE=100 EVENT=1 SEX=M "
          "I_R=I REC_MONTH=5 REC_DAY=4 REC_YEAR=2024 BRACKET=0 AFFILIATION=Eagles Track Club",
          "RECORD=1 LO_AGE=0 HI_AGE=99 RECTEXT=Al Ash at Meet 14 OUT_DOOR=I SCORE=1290 MARK_YM=M DISTANCE=100 EVENT=1 SEX=M "
          "I_R=I REC_MONTH=6 REC_DAY=1 REC_YEAR=2024 BRACKET=0 AFFILIATION=Eagles Track Club",
          "RECORD=1 LO_AGE=0 HI_AGE=99 RECTEXT=Al Ash at Meet 1 OUT_DOOR=O SCORE=1190 MARK_YM=M DISTANCE=100 EVENT=1 SEX=M I_R=I "
          "REC_MONTH=5 REC_DAY=4 REC_YEAR=2024 BRACKET=0 AFFILIATION=Eagles Track Club",
          "RECORD=1 LO_AGE=0 HI_AGE=99 RECTEXT=Bea K. Birch at Meet 5 OUT_DOOR=O SCORE=2320 MARK_YM=M DISTANCE=200 EVENT=1 SEX=M "
          "I_R=I REC_MONTH=5 REC_DAY=4 REC_YEAR=2024 BRACKET=0 AFFILIATION=Eagles Track Club",
          "RECORD=1 LO_AGE=0 HI_AGE=99 RECTEXT=A Dale at Meet 7 OUT_DOOR=O SCORE=5500 AGEGROUPS=O MARK_YM=M DISTANCE=400 EVENT=1 "
          "SEX=M I_R=I REC_MONTH=5 REC_DAY=4 REC_YEAR=2024 BRACKET=0 AFFILIATION=Eagles Track Club",
          "RECORD=1 LO_AGE=0 HI_AGE=99 RECTEXT=Quarter Holder OUT_DOOR=O SCORE=5500 MARK_YM=M DISTANCE=400 EVENT=1 SEX=M I_R=I "
          "REC_DAY=5 REC_YEAR=2005 BRACKET=0",
          "RECORD=1 LO_AGE=0 HI_AGE=99 RECTEXT=Open Miler OUT_DOOR=O SCORE=11000 MARK_YM=M DISTANCE=800 EVENT=1 SEX=M I_R=I "
          "REC_MONTH=4 REC_DAY=15 REC_YEAR=2005 BRACKET=0",
          "RECORD=1 LO_AGE=13 HI_AGE=14 RECTEXT=Young Miler OUT_DOOR=O SCORE=13000 MARK_YM=M DISTANCE=800 EVENT=1 SEX=M I_R=I "
          "REC_MONTH=4 REC_DAY=15 REC_YEAR=2005 BRACKET=0",
          "RECORD=1 LO_AGE=0 HI_AGE=99 RECTEXT=A Cedar at Meet 10 OUT_DOOR=O SCORE=-650 MARK_YM=M DISTANCE=0 EVENT=11 SEX=M "
          "I_R=I REC_MONTH=5 REC_DAY=4 REC_YEAR=2024 BRACKET=0 AFFILIATION=Eagles Track Club",
          "RECORD=2 LO_AGE=0 HI_AGE=99 RECTEXT=County Sprinter OUT_DOOR=O SCORE=1000 MARK_YM=M DISTANCE=100 EVENT=1 SEX=M I_R=I "
          "REC_MONTH=4 REC_DAY=15 REC_YEAR=2005 BRACKET=0"}},
        {"the report alone, one row an athlete",
         false,
         false,
         1,
         {"1 REC", "2 REC", "4", "5 REC", "6", "7", "8", "9", "10 REC", "11 REC", "12 REC", "13"},
         {noted,
          "EVENT=Dash DISTANCE=100m LO_HI=9999 SEX=M I_R=I RECTEXT=Old Sprinter RECDATE=Apr-15-2005 RECTIME=     12.00 NEWTEXT=A "
          "Cedar at Meet 2 NEWDATE=May-11-2024 NEWTIME=     11.95 INTEVENT=1 INTDIST=100 AFFILIATION=Hawks NEWAFFILIATION=Eagles "
          "Track Club AGEGROUP=Open ATHLETE=3",
          ashOld, yards, hand, jump},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The updating case rewrites RECORDS, so each case starts from the original rows. The
        // marks are not reset, as only the records are put back.
        exec("DELETE FROM RECORDS");
        addRecords();
        gCurrentRecordFile = 1;
        TopMarksOptions o;
        o.forRecords = true;
        o.selectedRecord = c.ties; // "Show Ties with Current Record"
        o.updateRecords = c.update;
        o.topN = c.topN;
        // A failed build ends the whole test, not just this case, because the tables read below
        // would not belong to this run.
        ASSERT_TRUE(build(o));
        const QStringList meetI = filledRows(gRptDb, "RMEETI", "SPLIT");
        QStringList misc;
        for (const QString& r : meetI) {
            // The leading space ties the search to a whole field name, and the text up to the next
            // space is the number. For split 5 with a record the result is "5 REC".
            const QString split = r.section(QStringLiteral(" SPLIT="), 1).section(QLatin1Char(' '), 0, 0);
            // The spaces on both sides demand exactly REC as the value. This relies on MISC being
            // neither the first nor the last filled field; MEETEND follows it in these rows.
            const QString rec = r.contains(QStringLiteral(" MISC=REC ")) ? QStringLiteral(" REC") : QString();
            misc << split + rec;
        }
        EXPECT_EQ(misc, c.misc);
        if (c.update)
            EXPECT_EQ(meetI, everyField);
        // DISTANCE is needed next to INTDIST because 100m and 100y share the number 100. NEWTEXT
        // then orders several marks for one event.
        EXPECT_EQ(filledRows(gRptDb, "RPTRECS", "INTEVENT, INTDIST, DISTANCE, NEWTEXT"), c.matches);
        EXPECT_EQ(recordRows(), c.records.isEmpty() ? before : c.records);
    }
}

// A run cancelled after the second mark, the noted 60 m that breaks its record: the change it
// made stands, written to the file, and the marks after it changed nothing.
TEST_F(RecordMatchRunTest, ACancelledRunKeepsTheRecordsItChanged)
{
    TopMarksOptions o;
    o.forRecords = true;
    o.selectedRecord = true;
    o.updateRecords = true;
    o.topN = 5;
    QString line;
    // These are spelled out because the test needs its own feedback object for the load. The
    // ranking comes first, then the titles, then the cursor that the load reads from.
    RunRankingService(TopMarksRankingRequest(o, line));
    TopMarksRun run;
    GetTTReportTitles(o, run);
    TopMarksCursor cursor;
    ASSERT_TRUE(GetTopTimes(o, run, cursor));
    bool cancel = false;
    TopMarksFeedback f;
    // The feedback holds a pointer to this local, and the lambda below refers to it and to the
    // counter, so both must outlive the load.
    f.cancelRequested = &cancel;
    int turns = 0;
    // Sets the flag on the second call only; a third call would clear it again. The load therefore
    // has to look at the flag after that turn and stop.
    f.yield = [&] { cancel = ++turns == 2; };
    EXPECT_FALSE(LoadReportTableTopTimes(o, run, cursor, f));
    EXPECT_EQ(rows("RMEETI"), 2);
    // No transaction may be left open by the early exit. Together with the next check, this shows
    // that the change was committed rather than left pending.
    EXPECT_EQ(gDb.TransactionDepth(), 0);
    EXPECT_EQ(recordColumn("RECTEXT", "RECORD=1 AND DISTANCE=60"), QStringList{"Bea K. Birch at Meet 12"});
    // Ash's 11.90 would have replaced both of these, so finding the pair proves the 100 m marks
    // were not reached. The unit and venue conditions keep the yard and indoor records out. The
    // extra parentheses stop the macro from splitting the list at its comma.
    EXPECT_EQ(recordColumn("RECTEXT", "RECORD=1 AND DISTANCE=100 AND MARK_YM='M' AND OUT_DOOR='O'"),
              (QStringList{"Old Sprinter", "Tie Sprinter"}));
}

} // namespace ks::test
