// The by-event top-N cut made while the table is written keeps exactly the rows that the trim
// keeps from a table of every row: the same ties at the N-th mark, the same best mark of each
// athlete, the same groups by sex, age range, event and unit. The rows walked once write the
// table the rows held in memory wrote. And the name report over the same marks prints the same
// pages whether the viewer lays them out one by one or all at once.
#include "TopMarksFixture.h"

#include "platform/report/EngineRowSource.h"

#include "core/Ages.h"
#include "platform/db/Workspace.h"
#include "reportkit/ReportFilters.h"
#include "reportkit/ReportRowWriter.h"
#include "reports/TopMarksKeep.h"

#include <random>

#include <gtest/gtest.h>

#include <functional>

namespace ks::test {

// The cut at each N, the top one as well, with the rows tied at the N-th kept and a row pushed out
// handed back; at 0 or below it cuts nothing, and neither does the best mark only across age
// ranges, which the trim alone makes.
TEST(TopMarksKeeperTest, CutsAtEachNFromTheTopOneAndNotAtZero)
{
    const qint32 marks[] = {1200, 1100, 1300, 1100};
    const struct {
        int topN;
        bool bestOnly, perAgeGroup;
        bool active;
        QString admitted, removed; // row numbers, from 1
    } cases[] = {
        {1, false, false, true, "124", "1"},  {2, false, false, true, "124", "1"},   {3, false, false, true, "1234", "3"},
        {0, false, false, false, "1234", ""}, {-1, false, false, false, "1234", ""}, {1, true, false, false, "1234", ""},
    };
    for (const auto& c : cases) {
        TopMarksKeeper keeper(c.topN, c.bestOnly, c.perAgeGroup);
        EXPECT_EQ(keeper.active(), c.active) << c.topN;
        QString admitted, removed;
        for (int i = 0; i < 4; ++i) {
            const TopMarksKeepKey k{
                .event = 1, .distance = 100, .unit = "M", .sex = "M", .loHi = 99, .athlete = i + 1, .convt = marks[i]};
            if (!keeper.admits(k))
                continue;
            admitted += QString::number(i + 1);
            if (keeper.active())
                keeper.written(k, i + 1, [&](qint64 row) { removed += QString::number(row); });
        }
        EXPECT_EQ(admitted, c.admitted) << c.topN;
        EXPECT_EQ(removed, c.removed) << c.topN;
    }
}

// A field mark's unit splits neither its group nor its athlete's best, as the trim counts the
// unit only where the distance does; a race's unit splits both.
TEST(TopMarksKeeperTest, TheUnitCountsOnlyWhereTheDistanceDoes)
{
    struct Mark {
        qint32 distance;
        const char* unit;
        qint32 athlete, convt;
    };
    const struct {
        const char* name;
        int topN;
        bool bestOnly;
        std::vector<Mark> marks;
        QString admitted;
    } cases[] = {
        {"a field event's top one", 1, false, {{0, "E", 1, -600}, {0, "M", 2, -550}}, "1"},
        {"a field event's best of an athlete", 3, true, {{0, "E", 1, -600}, {0, "M", 1, -550}, {0, "M", 2, -500}}, "13"},
        {"a race's top one in each unit", 1, false, {{100, "E", 1, 1100}, {100, "M", 2, 1200}}, "12"},
        {"a race's best of an athlete in each unit", 3, true, {{100, "E", 1, 1100}, {100, "M", 1, 1200}}, "12"},
    };
    for (const auto& c : cases) {
        TopMarksKeeper keeper(c.topN, c.bestOnly, true);
        QString admitted;
        for (std::size_t i = 0; i < c.marks.size(); ++i) {
            const Mark& m = c.marks[i];
            const TopMarksKeepKey k{.event = m.distance > 0 ? 1 : 11,
                                    .distance = m.distance,
                                    .unit = QString::fromLatin1(m.unit),
                                    .sex = "M",
                                    .loHi = 99,
                                    .athlete = m.athlete,
                                    .convt = m.convt};
            if (!keeper.admits(k))
                continue;
            admitted += QString::number(i + 1);
            keeper.written(k, qint64(i + 1), [](qint64) {});
        }
        EXPECT_EQ(admitted, c.admitted) << c.name;
    }
}

class TopMarksKeepTest : public TopMarksTest {
protected:
    void SetUp() override
    {
        TopMarksTest::SetUp();
        team = addTeam("KEP");
        FillAgeGroupArray({{11, 12}, {13, 14}, {15, 16}});
        const QDate births[] = {QDate(2011, 8, 1),  QDate(2011, 9, 1), QDate(2009, 10, 1), QDate(2009, 11, 1),
                                QDate(2011, 12, 1), QDate(2011, 5, 1), QDate(2009, 6, 1),  QDate(2011, 7, 1)};
        for (int i = 0; i < 8; ++i)
            athletes << addRunner(QStringLiteral("Keep%1").arg(i), births[i], i < 5 ? "M" : "F");
        // Three meets a season: marks that tie across athletes, athletes with several marks.
        for (int i = 0; i < 8; ++i) {
            const QString sex = i < 5 ? QStringLiteral("M") : QStringLiteral("F");
            for (int m = 0; m < 3; ++m) {
                const QDate day(2024, 4, 1 + 7 * m);
                mark(athletes[i], {.event = 1, .distance = 100, .sex = sex}, {.score = 1200 + 10 * (i % 3) + 3 * m}, day);
                mark(athletes[i], {.event = 1, .distance = 100, .unit = "E", .sex = sex}, {.score = 1100 + 10 * (i % 2) + m},
                     day);
                mark(athletes[i], {.event = 11, .distance = 0, .sex = sex}, {.score = -(500 + 10 * (i % 2) + 2 * m)}, day);
            }
        }
        // A disqualification sorts with the rest; rows without a mark come after every mark.
        mark(athletes[0], {.event = 1, .distance = 100}, {.score = 1500, .nt = 1}, QDate(2024, 5, 1));
        mark(athletes[1], {.event = 1, .distance = 100}, {}, QDate(2024, 5, 1));
        mark(athletes[2], {.event = 11, .distance = 0}, {}, QDate(2024, 5, 1));
        mark(athletes[4], {.event = 11, .distance = 0}, {}, QDate(2024, 5, 8));
    }
    void TearDown() override
    {
        gReportRowsPath = db::TableAppender::Path::Insert;
        FillAgeGroupArray({});
        TopMarksTest::TearDown();
    }

    // RMEETI after the table and the trim to CUT: every field of every row, by result.
    QList<QStringList> table(TopMarksOptions o, bool bestOnly, int cut)
    {
        TopMarksRun run;
        gRptSettings.Sortby = o.sort;
        GetTTReportTitles(o, run);
        run.bestOnly = bestOnly;
        TopMarksCursor cursor;
        cursor.setHoldRows(holdRows);
        EXPECT_TRUE(GetTopTimes(o, run, cursor, cutBeforeReading));
        EXPECT_TRUE(LoadReportTableTopTimes(o, run, cursor, {}));
        if (run.groupByEvent)
            RemoveExtraTimes({}, ReportMarkTable::RMEETI, bestOnly, cut, o.sort == tmsEvent && o.ageGrouping != "O");
        QList<QStringList> out;
        db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT * FROM RMEETI ORDER BY SPLIT"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (int f = 0; f < rs.FieldCount(); ++f)
                row << rs.Value(f).nzString();
            out << row;
        }
        rs.Close();
        return out;
    }
    // The table as the trim alone makes it, and as the cut while writing and the trim make it.
    void expectSame(TopMarksOptions o, bool bestOnly, int topN)
    {
        o.topN = 0;
        const QList<QStringList> whole = table(o, bestOnly, topN);
        o.topN = topN;
        const QList<QStringList> cut = table(o, bestOnly, topN);
        EXPECT_FALSE(cut.isEmpty());
        EXPECT_EQ(cut, whole) << "top " << topN << (bestOnly ? ", best only, " : ", ") << o.ageGrouping.toStdString();
    }

    // Marks that part only on what the engine's cut groups by before the rows are read: the event
    // (a high jump beside the long jump, hurdles beside the dash over its distance), a division of
    // the meet event, two notes, yards, an athlete without a birth date, a club's athlete beside the
    // school's.
    void addMarksOfEveryKeeperGroup()
    {
        const qint32 school = team;
        for (int m = 0; m < 3; ++m) {
            const QDate day(2024, 5, 6 + 7 * m);
            mark(athletes[m + 1], {.event = 9, .distance = 0}, {.score = -(180 + m)}, day);
            mark(athletes[m + 2], {.event = 5, .distance = 100}, {.score = 1400 + m}, day);
            mark(athletes[m], {.event = 1, .distance = 100, .division = "V"}, {.score = 1150 + m}, day);
            mark(athletes[m + 1], {.event = 1, .distance = 100, .division = "JV"}, {.score = 1150 + 2 * m}, day);
            mark(athletes[m], {.event = 13, .distance = 0, .note = "4kg"}, {.score = -(1200 + m)}, day);
            mark(athletes[m + 1], {.event = 13, .distance = 0, .note = "5kg"}, {.score = -(1200 + 5 * m)}, day);
            mark(athletes[m + 2], {.event = 1, .distance = 100, .unit = "E"}, {.score = 1150 + m}, day);
        }
        team = addTeam("CLB");
        exec(QStringLiteral("UPDATE TEAM SET TType='CLB' WHERE Team=?"), {db::Variant(team)});
        const qint32 club = addRunner("Club", QDate(2010, 2, 1));
        const qint32 unborn = addAthlete(team, "M", "NoBirth");
        for (int m = 0; m < 3; ++m) {
            mark(club, {.event = 1, .distance = 100}, {.score = 1140 + m}, QDate(2024, 6, 1 + m));
            mark(unborn, {.event = 1, .distance = 100}, {.score = 1145 - m}, QDate(2024, 6, 1 + m));
        }
        team = school;
    }

    // By name since a date, chronological, with every optional column, after its ranking run.
    static TopMarksOptions rankedByNameSinceADate()
    {
        TopMarksOptions o = ByNameSinceNewYear();
        o.birthdate = o.registration = o.compNo = o.points = true;
        QString line;
        RunRankingService(TopMarksRankingRequest(o, line));
        return o;
    }

    QList<qint32> athletes;
    // Whether the query leaves out what the engine can tell the cut would.
    bool cutBeforeReading = false;
    // Whether the query's rows are all read into memory before the table takes them.
    bool holdRows = false;
};

TEST_F(TopMarksKeepTest, SameRowsAsTheTrimOfEveryRow)
{
    for (const char* grouping : {"O", "A"}) {
        TopMarksOptions o;
        o.ageGrouping = QString::fromLatin1(grouping);
        for (int topN : {1, 2, 3})
            for (bool bestOnly : {false, true})
                expectSame(o, bestOnly, topN);
    }
}

// The marks of every group the engine's cut makes: the rows read are fewer, the table the same.
TEST_F(TopMarksKeepTest, TheCutBeforeReadingKeepsTheTableOfEveryRow)
{
    addMarksOfEveryKeeperGroup();
    const auto read = [](int topN) {
        TopMarksOptions o;
        o.topN = topN;
        TopMarksRun run;
        gRptSettings.Sortby = o.sort;
        GetTTReportTitles(o, run);
        TopMarksCursor cursor;
        EXPECT_TRUE(GetTopTimes(o, run, cursor, true));
        return cursor.count();
    };
    EXPECT_LT(read(2), read(0));
    cutBeforeReading = true;
    for (int topN : {1, 2, 3})
        expectSame({}, false, topN);
}

// More marks kept than the statements that fill the keep table take at once: each statement's last
// mark is kept with the others, and the table is the trim's of every row.
TEST_F(TopMarksKeepTest, TheCutBeforeReadingKeepsMoreMarksThanOneStatementTakes)
{
    for (int i = 0; i < 480; ++i)
        mark(athletes[i % 5], {.event = 1, .distance = 200}, {.score = 2400 + i}, QDate(2023, 1, 1).addDays(i % 240));
    cutBeforeReading = true;
    expectSame({}, false, 999);
}

// The cut before reading under the filters it allows (sex, the kind of event, a division, a
// region, the inactive athletes, a group) keeps the table the trim of every row keeps.
TEST_F(TopMarksKeepTest, TheCutBeforeReadingUnderItsFiltersKeepsTheTableOfEveryRow)
{
    addMarksOfEveryKeeperGroup();
    exec(QStringLiteral("UPDATE TEAM SET REGION='N' WHERE Team=?"), {db::Variant(team)});
    exec(QStringLiteral("UPDATE ATHLETE SET Inactive=True WHERE Athlete=?"), {db::Variant(athletes[3])});
    exec(QStringLiteral("UPDATE ATHLETE SET [Group]='G1' WHERE Athlete<=?"), {db::Variant(athletes[4])});
    cutBeforeReading = true;
    struct Case {
        const char* what;
        std::function<void(TopMarksOptions&)> set;
    };
    const Case cases[] = {
        {"men", [](TopMarksOptions& o) { o.sex = 0; }},
        {"women", [](TopMarksOptions& o) { o.sex = 1; }},
        {"races", [](TopMarksOptions& o) { o.eventClass = 1; }},
        {"field events", [](TopMarksOptions& o) { o.eventClass = 2; }},
        {"division V",
         [](TopMarksOptions& o) {
             o.divisionRow = 1;
             o.divisionText = QStringLiteral("V");
         }},
        {"region N",
         [](TopMarksOptions& o) {
             o.regionRow = 1;
             o.regionKey = QStringLiteral("N");
         }},
        {"inactive too", [](TopMarksOptions& o) { o.inactive = true; }},
        {"group G1",
         [](TopMarksOptions& o) {
             o.groups.group.listIndex = 1;
             o.groups.group.value = QStringLiteral("G1");
         }},
        {"since a day",
         [](TopMarksOptions& o) {
             o.since = true;
             o.sinceBox = QDate(2024, 4, 8);
         }},
        {"outdoors", [](TopMarksOptions& o) { o.venue = tmvOutdoors; }},
        {"notes ignored", [](TopMarksOptions& o) { o.ignoreNotes = true; }},
    };
    // The results read as one statement, and in three parts at once (each of a few rows).
    struct ReadPartsAsBefore {
        ~ReadPartsAsBefore() { db::SetReadParts(0, 100000); }
    } asBefore;
    for (const int parts : {1, 3}) {
        db::SetReadParts(parts, 1);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (parts > 1 ? ", in parts" : ""));
            TopMarksOptions o;
            c.set(o);
            // The filters the ranking runs for rank first, as the form has it done.
            if (ReRankingFilters(o)) {
                QString line;
                RunRankingService(TopMarksRankingRequest(o, line));
            }
            for (int topN : {1, 3})
                expectSame(o, false, topN);
        }
    }
}

// In the custom event order the cut before reading keeps what the trim of every row keeps, the
// order leaving out whole events; meet to meet, each kept mark is still measured against the mark
// before it, which the cut would have left out.
TEST_F(TopMarksKeepTest, TheCutBeforeReadingInTheCustomOrderAndMeetToMeet)
{
    addMarksOfEveryKeeperGroup();
    exec("INSERT INTO REPORTORDER (EventNum, Event, Distance) VALUES (2, 1, 100)");
    exec("INSERT INTO REPORTORDER (EventNum, Event, Distance) VALUES (1, 13, 0)");
    cutBeforeReading = true;
    TopMarksOptions custom;
    custom.customOrder = 1;
    TopMarksOptions meetToMeet;
    meetToMeet.chronological = true;
    meetToMeet.improve = 1;
    for (int topN : {1, 2}) {
        expectSame(custom, false, topN);
        expectSame(meetToMeet, false, topN);
    }
    meetToMeet.topN = 1;
    table(meetToMeet, false, 1);
    EXPECT_GT(scalar(gRptDb, "SELECT COUNT(*) FROM RMEETI WHERE IMPROV<>''").nzLong(), 0);
    custom.topN = 1;
    table(custom, false, 1);
    EXPECT_EQ(scalar(gRptDb, "SELECT COUNT(*) FROM RMEETI WHERE INTEVENT NOT IN (1, 13)").nzLong(), 0);
    EXPECT_GT(scalar(gRptDb, "SELECT COUNT(*) FROM RMEETI WHERE INTEVENT=13").nzLong(), 0);
    exec("DELETE FROM REPORTORDER");
}

// The individual rows walked once as the table takes them write the table that the rows read
// into memory first wrote: every column of every row, by name and by event, with the improvement
// column reading ahead, and with the cut before reading. A number a row leaves empty (its status,
// place or points) is its own, not the one of the row before.
TEST_F(TopMarksKeepTest, RowsWalkedOnceWriteTheTableOfTheRowsHeld)
{
    addMarksOfEveryKeeperGroup();
    exec("UPDATE RESULT SET PLACE=1 + Result MOD 4, POINTS=1 + Result MOD 3");
    exec("UPDATE RESULT SET NT=NULL WHERE NT=0");
    exec("UPDATE RESULT SET PLACE=NULL, POINTS=NULL WHERE Result MOD 2 = 0");
    cutBeforeReading = true;
    const auto expectSameTable = [&](const TopMarksOptions& o, int topN, const char* what) {
        holdRows = true;
        const QList<QStringList> held = table(o, false, topN);
        holdRows = false;
        const QList<QStringList> walked = table(o, false, topN);
        EXPECT_GT(walked.size(), 3) << what;
        EXPECT_EQ(walked, held) << what;
    };
    TopMarksOptions byName = rankedByNameSinceADate();
    expectSameTable(byName, 0, "by name since a date");
    byName.improve = 1;
    expectSameTable(byName, 0, "by name, meet to meet");
    TopMarksOptions byEvent;
    byEvent.topN = 3;
    expectSameTable(byEvent, 3, "by event, top 3");
    byEvent.ageGrouping = QStringLiteral("A");
    expectSameTable(byEvent, 3, "by event in age groups, top 3");
}

TEST_F(TopMarksKeepTest, AthleteTiedWithItselfKeepsBothRows)
{
    // Without the best mark only, every row tied with the N-th stays, the same athlete's too.
    mark(athletes[0], {.event = 1, .distance = 100}, {.score = 1200}, QDate(2024, 6, 1));
    mark(athletes[3], {.event = 1, .distance = 100}, {.score = 1200}, QDate(2024, 6, 8));
    TopMarksOptions o;
    for (int topN : {1, 2, 4})
        expectSame(o, false, topN);
    o.topN = 1;
    table(o, false, 1);
    // Four at 12.00 (two of them the same two athletes again), one girl; three and one at 11.00
    // yards; two and two at 5.14m; no row without a mark.
    EXPECT_EQ(rows("RMEETI"), 13);
    EXPECT_EQ(scalar(gRptDb, "SELECT COUNT(*) FROM RMEETI WHERE CONVT IS NULL").nzLong(), 0);
}

// Rows in any order, as a query sorted otherwise would give them: the cut deletes rows that later
// rows push out, and an athlete's better mark replaces the row of its slower one.
// The rows written through the appender's one INSERT are the rows a table recordset wrote:
// every column of every row, by name since a date with every optional column and with the
// improvement, by event top 3 with the cut deleting rows as it writes, in age groups and with
// the best mark only.
TEST_F(TopMarksKeepTest, RowsWrittenAtOnceAreTheRowsOfTheRecordset)
{
    addMarksOfEveryKeeperGroup();
    const auto expectSameTable = [&](const TopMarksOptions& o, bool bestOnly, int topN, const char* what) {
        gReportRowsPath = db::TableAppender::Path::Recordset;
        const QList<QStringList> before = table(o, bestOnly, topN);
        gReportRowsPath = db::TableAppender::Path::Insert;
        const QList<QStringList> now = table(o, bestOnly, topN);
        EXPECT_GT(now.size(), 3) << what;
        EXPECT_EQ(now, before) << what;
    };
    TopMarksOptions byName = rankedByNameSinceADate();
    expectSameTable(byName, false, 0, "by name since a date");
    byName.improve = 1;
    expectSameTable(byName, false, 0, "by name, meet to meet");
    TopMarksOptions byEvent;
    byEvent.topN = 3;
    expectSameTable(byEvent, false, 3, "by event, top 3");
    byEvent.ageGrouping = QStringLiteral("A");
    expectSameTable(byEvent, false, 3, "by event in age groups, top 3");
    expectSameTable(byEvent, true, 2, "by event in age groups, best only, top 2");
}

TEST_F(TopMarksKeepTest, RowsInAnyOrderCutAsTheTrimCuts)
{
    struct Row {
        TopMarksKeepKey key;
        qint32 split = 0;
    };
    std::mt19937 random(7);
    std::vector<Row> all;
    for (int i = 0; i < 160; ++i) {
        const qint32 distance = int(random() % 3) == 0 ? 0 : 100;
        const QString unit = distance == 0 ? QStringLiteral("p") : int(random() % 2) ? QStringLiteral("m") : QStringLiteral("y");
        const qint32 athlete = 1 + int(random() % 12);
        all.push_back({{.event = 1 + int(random() % 2),
                        .distance = distance,
                        .unit = unit,
                        .evSpec = int(random() % 4) == 0 ? QStringLiteral("Wheel") : QString(),
                        .sex = athlete % 2 ? QStringLiteral("M") : QStringLiteral("F"),
                        .loHi = int(random() % 2) ? 1112 : 1314,
                        .athlete = athlete,
                        .convt = 1000 + int(random() % 15)},
                       i + 1});
    }
    auto write = [](db::Recordset& t, const Row& r) {
        t.AddNew();
        t.SetValue(QStringLiteral("INTEVENT"), r.key.event);
        t.SetValue(QStringLiteral("INTDIST"), r.key.distance);
        t.SetValue(QStringLiteral("DISTANCE"), (r.key.distance ? QStringLiteral("100") : QString()) + r.key.unit);
        t.SetValue(QStringLiteral("EV_SPEC"), r.key.evSpec);
        t.SetValue(QStringLiteral("SEX"), r.key.sex);
        t.SetValue(QStringLiteral("LO_HI"), r.key.loHi);
        t.SetValue(QStringLiteral("ATHLETE"), r.key.athlete);
        t.SetValue(QStringLiteral("CONVT"), r.key.convt);
        t.SetValue(QStringLiteral("SPLIT"), r.split);
        t.SetValue(QStringLiteral("MEETSTART"), QDate(2024, 1, 1).addDays(r.split));
        t.Update();
    };
    for (int topN : {1, 2, 3}) {
        for (bool bestOnly : {false, true}) {
            QStringList kept[2];
            for (int way = 0; way < 2; ++way) {
                gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"));
                db::Recordset t = gRptDb.OpenRecordset(QStringLiteral("RMEETI"), db::dbOpenTable);
                TopMarksKeeper keeper(way == 1 ? topN : 0, bestOnly, true);
                for (const Row& r : all) {
                    if (!keeper.admits(r.key))
                        continue;
                    write(t, r);
                    keeper.written(r.key, t.LastModified(), t);
                }
                t.Close();
                RemoveExtraTimes({}, ReportMarkTable::RMEETI, bestOnly, topN, true);
                kept[way] = column(QStringLiteral("SELECT CONVT & ' ' & ATHLETE & ' ' & LO_HI & ' ' & SEX & ' ' & DISTANCE & "
                                                  "' ' & EV_SPEC & ' ' & INTEVENT AS K FROM RMEETI ORDER BY K"),
                                   QStringLiteral("K"));
            }
            EXPECT_FALSE(kept[1].isEmpty());
            QStringList onlyCut, onlyTrim;
            for (const QString& k : kept[1])
                if (!kept[0].contains(k))
                    onlyCut << k;
            for (const QString& k : kept[0])
                if (!kept[1].contains(k))
                    onlyTrim << k;
            EXPECT_TRUE(kept[1] == kept[0]) << "top " << topN << (bestOnly ? " best only" : "") << ": cut alone "
                                            << onlyCut.join(" / ").toStdString() << "; trim alone "
                                            << onlyTrim.join(" / ").toStdString();
        }
    }
}

// By name since a date, a page for each athlete or not: the pages the viewer lays out as they are
// shown, the last first, print what laying out every page at once prints, the page count in
// "Page N of M" and the athlete's lines carried onto the next page included.
TEST_F(TopMarksKeepTest, NamePagesLaidOutAsShownPrintAsLaidOutAtOnce)
{
    addMarksOfEveryKeeperGroup();
    // Many marks of one athlete run over a page.
    for (int m = 0; m < 40; ++m)
        mark(athletes[5], {.event = 2, .distance = 400, .sex = "F"}, {.score = 6000 + m % 7}, QDate(2024, 4, 2).addDays(m));
    // The preview asks for nothing, so the report's pages are laid out only as asked below.
    gShell.showReportPreview = [](bool) {};
    for (int sort : {tmsName, tmsNamePerPage}) {
        SCOPED_TRACE(sort);
        TopMarksOptions o;
        o.sort = sort;
        o.topN = 0;
        o.since = true;
        o.sinceBox = QDate(2024, 4, 1);
        o.chronological = true;
        TopMarksRun run;
        gRptSettings.Sortby = o.sort;
        gRptReport.reset();
        PrintTTReport(o, run, {});
        ASSERT_TRUE(gRptReport);
        report::Report atOnce(gRptReport->definition());
        atOnce.setPaperSize(gRptReport->paperSize());
        atOnce.setRowSource(std::make_shared<report::EngineRowSource>(gRptDb));
        const report::PageModel& eager = atOnce.pages();
        const report::PageModel& shown = gRptReport->preview();
        ASSERT_GT(eager.pageCount(), sort == tmsNamePerPage ? 8 : 1);
        ASSERT_EQ(shown.pageCount(), eager.pageCount());
        const QString count = QString::number(eager.pageCount());
        for (int p = eager.pageCount() - 1; p >= 0; --p) {
            EXPECT_EQ(shown.texts(p), eager.texts(p)) << "page " << p + 1;
            ASSERT_EQ(shown.page(p).bands.size(), eager.page(p).bands.size()) << "page " << p + 1;
            for (std::size_t b = 0; b < eager.page(p).bands.size(); ++b) {
                EXPECT_EQ(shown.page(p).bands[b].rect, eager.page(p).bands[b].rect) << "page " << p + 1;
                EXPECT_EQ(shown.page(p).bands[b].row, eager.page(p).bands[b].row) << "page " << p + 1;
            }
            EXPECT_TRUE(shown.texts(p).join(u' ').contains(QStringLiteral("%1 of %2").arg(p + 1).arg(count))) << "page " << p + 1;
        }
        // The club's athlete and the yards marks are printed too.
        QString all;
        for (int p = 0; p < shown.pageCount(); ++p)
            all += shown.texts(p).join(u'\n');
        EXPECT_TRUE(all.contains(QStringLiteral("Club")));
        EXPECT_TRUE(all.contains(QStringLiteral("100y Dash")));
    }
}

// With splits asked the query is never cut before reading: the splits table keeps the splits of
// every row the keeper took in, whichever way the rows are read.
TEST_F(TopMarksKeepTest, WithSplitsTheRowsAreReadWholeAndEverySplitKept)
{
    addMarksOfEveryKeeperGroup();
    exec(QStringLiteral("INSERT INTO SPLITS (SplitID, SplitIndex, Split) SELECT Result, 1, 600 FROM RESULT WHERE Distance=100"));
    TopMarksOptions o;
    o.splits = 1;
    for (int topN : {1, 3}) {
        SCOPED_TRACE(topN);
        o.topN = topN;
        QList<QStringList> tables[2];
        QStringList splits[2];
        for (const bool cut : {false, true}) {
            cutBeforeReading = cut;
            tables[cut] = table(o, false, topN);
            splits[cut] = column(QStringLiteral("SELECT * FROM RSPLITS ORDER BY SPLITID"), QStringLiteral("SPLITID"));
        }
        EXPECT_FALSE(splits[0].isEmpty());
        EXPECT_EQ(splits[1], splits[0]);
        EXPECT_EQ(tables[1], tables[0]);
    }
}

// Athletes without a birth date in a division's event are grouped by their team's kind, a school's
// apart from a club's: the cut before reading keeps each group's own best marks, as the trim of
// every row does.
TEST_F(TopMarksKeepTest, TheCutKeepsASchoolsAthletesWithoutABirthDateApartFromAClubs)
{
    addMarksOfEveryKeeperGroup();
    const qint32 kept = team;
    for (const char* kind : {"SCH", "CLB"}) {
        team = addTeam(kind);
        exec(QStringLiteral("UPDATE TEAM SET TType=? WHERE Team=?"), {db::Variant(QString::fromLatin1(kind)), db::Variant(team)});
        const qint32 unborn = addAthlete(team, "M", QStringLiteral("NoBirth") + QLatin1String(kind));
        // The school's marks are the better ones.
        for (int m = 0; m < 3; ++m)
            mark(unborn, {.event = 1, .distance = 100, .division = "V"}, {.score = (kind[0] == 'S' ? 1100 : 1120) + m},
                 QDate(2024, 6, 1 + m));
    }
    team = kept;
    cutBeforeReading = true;
    for (int topN : {1, 2})
        expectSame({}, false, topN);
}

} // namespace ks::test
