// The best-mark and top-N filters over RMEETI and RMEETR: ties at the cut, a count of 0, relays
// of both sexes, event notes (EV_SPEC), the best mark per athlete, and RMEETI stored again in
// event order without losing its definition.
#include "ReportsFixture.h"

#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Panel3D.h"
#include "reportkit/ReportFilters.h"
#include "reportkit/ReportFormBinding.h"
#include "reportkit/ReportTables.h"

using namespace ks;
using ks::test::ReportsTest;

namespace {

// Fills the two mark tables with hand-made rows, runs the filters on them and reads back what is
// left. Rows go in through add, a filter runs either directly or through topN, and names lists the
// LAST values as the table returns them. LAST therefore serves as a label for each row, and the
// lists checked below show which rows survived and in what order they are stored. The later tests
// also check that a reordered or failed run leaves RMEETI with its definition, its indexes and no
// open transaction.
struct Row {
    const char* name;
    int event = 1;
    int dist = 100;
    const char* distance = "100m";
    const char* evSpec = "";
    int athlete = 0; // TEAMID on relay rows
    const char* sex = "F";
    int loHi = 1314;
    int convt = 0;
    const char* meetStart = "2026-05-01";
};

class ReportFiltersTest : public ReportsTest {
protected:
    // The two tables differ in the owner column, so one insert serves both by swapping TEAMID for
    // ATHLETE. The growing split number gives each inserted row its own SPLIT value.
    void add(const char* table, const Row& r)
    {
        const bool relay = QLatin1String(table) == QLatin1String("RMEETR");
        gRptDb.Execute(QStringLiteral("INSERT INTO %1 (LAST, INTEVENT, INTDIST, DISTANCE, EV_SPEC, %2, SEX, LO_HI, CONVT, "
                                      "MEETSTART, SPLIT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(QLatin1String(table), relay ? QStringLiteral("TEAMID") : QStringLiteral("ATHLETE")),
                       0,
                       db::Params{r.name, r.event, r.dist, r.distance, r.evSpec, r.athlete, r.sex, r.loHi, r.convt,
                                  QDate::fromString(QLatin1String(r.meetStart), Qt::ISODate), ++split});
    }
    // The query has no ORDER BY on purpose: the tests on event order need the rows as they are
    // stored, and sorting here would hide a wrong order.
    QStringList names(const char* table) { return column(QStringLiteral("SELECT * FROM ") + table, "LAST"); }
    // The count comes first here because nearly all tests set it, while RemoveExtraTimes takes the
    // best flag before the count.
    bool topN(int count, bool relays = false, bool best = false, bool perAgeGroup = false)
    {
        FormPanelsProgress progress(form);
        return RemoveExtraTimes(&progress, relays ? ReportMarkTable::RMEETR : ReportMarkTable::RMEETI, best, count, perAgeGroup);
    }

    // The panels stand before form because form keeps their addresses; they are built before it
    // and destroyed after it.
    ui::Panel3D wait, info;
    ReportFormControls form{.SSPWait = &wait, .SSPInfo = &info};
    int split = 0;
};

// Lower CONVT ranks first. Among the women the third mark is 20, held by c, so d with 20 stays as
// well and e with 30 goes. The men's 15, 15 and 16 fit within three.
TEST_F(ReportFiltersTest, TopNKeepsEveryRowTiedWithTheLast)
{
    for (const Row& r :
         {Row{.name = "a", .athlete = 1, .convt = 10}, Row{.name = "b", .athlete = 2, .convt = 20},
          Row{.name = "c", .athlete = 3, .convt = 20}, Row{.name = "d", .athlete = 4, .convt = 20},
          Row{.name = "e", .athlete = 5, .convt = 30}, Row{.name = "m1", .athlete = 6, .sex = "M", .convt = 15},
          Row{.name = "m2", .athlete = 7, .sex = "M", .convt = 15}, Row{.name = "m3", .athlete = 8, .sex = "M", .convt = 16}})
        add("RMEETI", r);
    // The result is false although a row was removed, so it can't be read as a sign that something
    // was deleted.
    EXPECT_FALSE(topN(3));
    EXPECT_EQ(names("RMEETI"), (QStringList{"a", "b", "c", "d", "m1", "m2", "m3"}));
    // This cut works on the rows left by the first one. Only a has 10, while m1 and m2 share the
    // leading 15 and both stay.
    topN(1);
    EXPECT_EQ(names("RMEETI"), (QStringList{"a", "m1", "m2"}));
    EXPECT_EQ(wait.floodPercent(), 100);
    EXPECT_EQ(info.caption(), "Filtering Marks.  Please Wait...");
}

TEST_F(ReportFiltersTest, CountOfZeroKeepsAllAndBelowZeroCutsNothing)
{
    // Five different marks in one group, 100 to 104, leave no ties that could hide a cut.
    for (int i = 0; i < 5; ++i)
        add("RMEETI", Row{.name = "x", .athlete = i + 1, .convt = 100 + i});
    topN(0);
    EXPECT_EQ(rows("RMEETI"), 5);
    topN(-1);
    EXPECT_EQ(rows("RMEETI"), 5);
    // A count above the size of the group keeps the whole group.
    topN(9);
    EXPECT_EQ(rows("RMEETI"), 5);
}

TEST_F(ReportFiltersTest, GroupsFollowEventDistanceUnitNoteSexAndAge)
{
    // Only the two plain 100m rows and the two jumps share a group. The jumps have distance 0 and
    // negative marks, so -510 ranks ahead of -500 and the jump in "e" is the one kept.
    for (const Row& r : {Row{.name = "100m", .convt = 1200}, Row{.name = "100m-2", .athlete = 2, .convt = 1300},
                         Row{.name = "100y", .distance = "100y", .convt = 1100},
                         Row{.name = "spec B", .evSpec = "B", .convt = 1250}, Row{.name = "15-16", .loHi = 1516, .convt = 1400},
                         Row{.name = "jump m", .event = 11, .dist = 0, .distance = "m", .convt = -500},
                         Row{.name = "jump e", .event = 11, .dist = 0, .distance = "e", .athlete = 3, .convt = -510}})
        add("RMEETI", r);
    topN(1);
    // Without a distance the unit makes no group of its own: one jump stays.
    EXPECT_EQ(names("RMEETI"), (QStringList{"100m", "100y", "spec B", "15-16", "jump e"}));
}

TEST_F(ReportFiltersTest, RelaysOfBothSexesAndEventNotes)
{
    for (const Row& r :
         {Row{.name = "team1 F", .athlete = 1, .convt = 5000}, Row{.name = "team1 F slow", .athlete = 1, .convt = 5100},
          Row{.name = "team1 M", .athlete = 1, .sex = "M", .convt = 4800}, Row{.name = "team2 F", .athlete = 2, .convt = 4900},
          Row{.name = "team2 F spec A", .evSpec = "A", .athlete = 2, .convt = 5050},
          Row{.name = "team3 F spec B", .evSpec = "B", .athlete = 3, .convt = 4950}})
        add("RMEETR", r);
    // The best relay of each team keeps one of each sex.
    EXPECT_TRUE(RemoveAllButOneForEachSwimmer(true));
    // Picking the best per team ignores the event note: team2 keeps 4900 and loses its spec A
    // relay of 5050. Sex does count, so team1 keeps both a women's and a men's relay.
    EXPECT_EQ(names("RMEETR"), (QStringList{"team1 F", "team1 M", "team2 F", "team3 F spec B"}));
    // Within a sex the groups follow the event note.
    topN(1, true);
    // Among women without a note team2 with 4900 beats team1 with 5000. The spec B relay is alone
    // in its group and stays, though 4950 is slower than 4900.
    EXPECT_EQ(names("RMEETR"), (QStringList{"team1 M", "team2 F", "team3 F spec B"}));
}

TEST_F(ReportFiltersTest, BestAndTopOfTheRelayTableLeaveTheIndividualsAlone)
{
    // These rows are out of event order, and athlete 2 has a second, slower mark. Filtering or
    // reordering the wrong table would change the list.
    for (const Row& r :
         {Row{.name = "b", .event = 2, .athlete = 1, .convt = 10}, Row{.name = "a", .event = 1, .athlete = 2, .convt = 20},
          Row{.name = "a slow", .event = 1, .athlete = 2, .convt = 30}})
        add("RMEETI", r);
    for (const Row& r :
         {Row{.name = "team1 slow", .athlete = 1, .convt = 5100}, Row{.name = "team1", .athlete = 1, .convt = 5000},
          Row{.name = "team1 M", .athlete = 1, .sex = "M", .convt = 4800}, Row{.name = "team2", .athlete = 2, .convt = 4900},
          Row{.name = "team3", .athlete = 3, .convt = 5050}, Row{.name = "team4 tied", .athlete = 4, .convt = 5000}})
        add("RMEETR", r);
    // The best relay of each team and sex, then the best two of each sex with those tied.
    EXPECT_FALSE(topN(2, true, true));
    // The best mark per team comes first and drops team1 slow. The women then stand at 4900, 5000,
    // 5000 and 5050; the second mark is 5000, so the tied team4 stays and team3 goes.
    EXPECT_EQ(names("RMEETR"), (QStringList{"team1", "team1 M", "team2", "team4 tied"}));
    EXPECT_EQ(names("RMEETI"), (QStringList{"b", "a", "a slow"}));
    EXPECT_TRUE(ReportTableMatches("RMEETI", *FindReportWorkTable("RMEETI")));
    EXPECT_EQ(wait.floodPercent(), 100);
    EXPECT_EQ(info.caption(), "Filtering Marks.  Please Wait...");
}

TEST_F(ReportFiltersTest, BestMarkOfEachAthleteThenEventOrder)
{
    // The mark decides before the date: "ann slow" has the earliest meet, 1 May, but loses with
    // 1400. Of the two marks of 1300, the meet of 2 May beats that of 9 May. The 15-16 row goes
    // too, since age groups are not kept apart in this run.
    for (const Row& r : {Row{.name = "ann late", .event = 2, .athlete = 1, .convt = 1300, .meetStart = "2026-05-09"},
                         Row{.name = "ann early", .event = 2, .athlete = 1, .convt = 1300, .meetStart = "2026-05-02"},
                         Row{.name = "ann slow", .event = 2, .athlete = 1, .convt = 1400},
                         Row{.name = "ann 15-16", .event = 2, .athlete = 1, .loHi = 1516, .convt = 1500},
                         Row{.name = "bo", .event = 1, .athlete = 2, .sex = "M", .convt = 1100},
                         Row{.name = "cy", .event = 1, .athlete = 3, .convt = 1250}})
        add("RMEETI", r);
    // An additional index is on the table before the filter runs, and the definition check below
    // must hold all the same.
    gRptDb.Execute("CREATE INDEX RECORDS ON RMEETI (SEX, CONVT)");
    // A count of 0 switches the cut off, so only the best-mark step and the reordering are at
    // work.
    topN(0, false, true);
    // Among equal marks the earliest meet; then stored again by event, distance, spec, sex, mark.
    EXPECT_EQ(names("RMEETI"), (QStringList{"cy", "bo", "ann early"}));
    // RMEETI keeps its own definition, and its SPLIT index with it.
    EXPECT_TRUE(ReportTableMatches("RMEETI", *FindReportWorkTable("RMEETI")));

    gRptDb.Execute("DELETE * FROM RMEETI");
    for (const Row& r :
         {Row{.name = "ann 13-14", .athlete = 1, .convt = 1300}, Row{.name = "ann 13-14 slow", .athlete = 1, .convt = 1400},
          Row{.name = "ann 15-16", .athlete = 1, .loHi = 1516, .convt = 1500}})
        add("RMEETI", r);
    // With the last flag set, the best mark is taken per athlete and age group, so 1300 and 1500
    // both stay and only 1400 goes.
    topN(0, false, true, true);
    EXPECT_EQ(names("RMEETI"), (QStringList{"ann 13-14", "ann 15-16"}));
}

TEST_F(ReportFiltersTest, EmptyTablesAndAFailedRestoreLeaveRmeetiAsItWas)
{
    // With no rows both functions return false, and the full run below still brings the progress
    // to 100 without a message.
    EXPECT_FALSE(RemoveAllButOneForEachSwimmer(false));
    EXPECT_FALSE(RemoveAllButOneForEachSwimmerPerAgeGroup());
    topN(3, false, true);
    EXPECT_EQ(wait.floodPercent(), 100);
    EXPECT_TRUE(messages().isEmpty());

    for (const Row& r :
         {Row{.name = "b", .event = 2, .athlete = 1, .convt = 10}, Row{.name = "a", .event = 1, .athlete = 2, .convt = 20}})
        add("RMEETI", r);
    // A table in the way of the scratch copy makes the restore fail.
    gRptDb.ExecuteNative("CREATE TEMP TABLE ks_RMEETI_ordered (X)");
    // The answer has to be queued before the run, because the failing restore asks its question
    // while topN is still working.
    host.queueAnswer(ui::vbIgnore);
    topN(3, false, true);
    EXPECT_EQ(host.prompts(ui::PromptKind::Message).size(), 1);
    // Each athlete has one row and three places are open, so nothing is due for removal. Event
    // order would give a, b; finding b, a shows that the stored order was left alone.
    EXPECT_EQ(names("RMEETI"), (QStringList{"b", "a"}));
    EXPECT_TRUE(ReportTableMatches("RMEETI", *FindReportWorkTable("RMEETI")));
    EXPECT_EQ(gRptDb.TransactionDepth(), 0);
}

// Every stored value of RMEETI, with its type, row by row in stored order.
QStringList StoredRowsOfRmeeti()
{
    // Builds one SQL expression that joins the rowid with the type and quoted value of each field.
    // An integer 7 reads integer:7 and a text 7 reads text:'7', so a changed storage type shows up
    // as well. quote turns a null into the word NULL; joining a bare null would make the whole row
    // null.
    const db::FieldCollection fields = gRptDb.TableDefs().Item("RMEETI").Fields();
    QString values = QStringLiteral("rowid");
    for (int i = 0; i < fields.Count(); ++i)
        values += QStringLiteral(" || '|' || typeof(%1) || ':' || quote(%1)").arg(db::QuoteIdentifier(fields.Item(i).Name()));
    QStringList out;
    db::Recordset rs =
        gRptDb.OpenRecordsetNative(QStringLiteral("SELECT ") + values + QStringLiteral(" FROM RMEETI ORDER BY rowid"));
    for (; !rs.Eof(); rs.MoveNext())
        out << rs.Value(0).nzString();
    rs.Close();
    return out;
}

// Fills the table twice with the same rows, sorts it once with plain copy statements and once with
// StoreInEventOrder, and demands identical results down to rowid and storage type.
TEST_F(ReportFiltersTest, StoredInEventOrderTheRowsAreTheOnesTheTranslatedCopiesMade)
{
    const QString order = QStringLiteral("intEvent,INTDIST,LO_HI,SEX,CONVT");
    const auto fill = [this] {
        gRptDb.Execute("DELETE * FROM RMEETI");
        // Without this reset the second fill would number its rows 9 to 16 instead of 1 to 8, and
        // the comparison would fail on SPLIT.
        split = 0;
        // Ties on every key (sex written in either case), nulls in each key, and other fields that
        // tell the tied rows apart.
        for (const Row& r :
             {Row{.name = "tie one", .event = 2, .athlete = 1, .convt = 1300, .meetStart = "2026-05-09"},
              Row{.name = "z last", .event = 9, .athlete = 2, .convt = 900},
              Row{.name = "tie two", .event = 2, .athlete = 3, .sex = "f", .convt = 1300},
              Row{.name = "tie three", .event = 2, .athlete = 4, .convt = 1300, .meetStart = "2025-01-31"},
              Row{.name = "no age", .event = 2, .athlete = 5, .convt = 1200}, Row{.name = "no mark", .event = 2, .athlete = 6},
              Row{.name = "men", .event = 2, .athlete = 7, .sex = "M", .convt = 1250},
              Row{.name = "first", .event = 1, .dist = 60, .athlete = 8, .convt = 810}})
            add("RMEETI", r);
        gRptDb.Execute("UPDATE RMEETI SET LO_HI = NULL WHERE LAST = 'no age'");
        // Besides the null mark, this puts a non-ASCII letter and a mark with a suffix into the
        // row, to show that text survives the move.
        gRptDb.Execute("UPDATE RMEETI SET CONVT = NULL, FIRST = 'Zoë', SCORE = '12.5h' WHERE LAST = 'no mark'");
        gRptDb.Execute("UPDATE RMEETI SET MEETEND = MEETSTART, POINTS = 2.5, INACTIVE = True WHERE LAST = 'men'");
    };
    // What the table held when the copies went out and back through the program's own statements.
    fill();
    {
        db::Transaction t(gRptDb);
        // The condition 1=0 matches no row, so this creates the columns only; the next statement
        // fills them in sorted order.
        gRptDb.Execute("SELECT * INTO RMEETIORDER FROM RMEETI WHERE 1=0", db::dbFailOnError);
        gRptDb.Execute("INSERT INTO RMEETIORDER SELECT * FROM RMEETI ORDER BY " + order, db::dbFailOnError);
        gRptDb.Execute("DELETE * FROM RMEETI", db::dbFailOnError);
        gRptDb.Execute("INSERT INTO RMEETI SELECT * FROM RMEETIORDER", db::dbFailOnError);
        gRptDb.Execute("DROP TABLE RMEETIORDER");
        t.commit();
    }
    const QStringList expected = StoredRowsOfRmeeti();
    ASSERT_EQ(expected.size(), 8);
    // Nulls sort first, which puts "no age" ahead of the 13-14 rows and "no mark" ahead of the
    // 1300s. The lower-case f counts as F, so the three ties keep their insertion order, and the
    // men follow although 1250 is faster.
    EXPECT_EQ(names("RMEETI"), (QStringList{"first", "no age", "no mark", "tie one", "tie two", "tie three", "men", "z last"}));

    fill();
    ASSERT_TRUE(StoreInEventOrder(order, QString()));
    const QStringList stored = StoredRowsOfRmeeti();
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(stored.size(), expected.size());
    for (qsizetype i = 0; i < stored.size(); ++i)
        EXPECT_EQ(stored[i].toStdString(), expected[i].toStdString()) << "row " << i;
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(gRptDb.TransactionDepth(), 0);
    // The table keeps its definition and indexes, and takes rows as before.
    EXPECT_TRUE(ReportTableMatches("RMEETI", *FindReportWorkTable("RMEETI")));
    add("RMEETI", Row{.name = "after"});
    EXPECT_EQ(rows("RMEETI"), 9);
}

TEST_F(ReportFiltersTest, RecordIndexesAreDropped)
{
    // Both tables carry an index called RECORDS, so the drop has to deal with each table
    // separately.
    gRptDb.Execute("CREATE INDEX RECORDS ON RMEETI (SEX, AGEGROUP, INTEVENT, INTDIST, EV_SPEC, IN_OUT, CONVT)");
    gRptDb.Execute("CREATE INDEX RECORDS ON RMEETR (SEX, AGEGROUP, INTEVENT, INTDIST, EV_SPEC, IN_OUT, CONVT)");
    DropReportRecordIndexes();
    EXPECT_FALSE(gRptDb.TableDefs().Item("RMEETI").Indexes().Contains("RECORDS"));
    EXPECT_FALSE(gRptDb.TableDefs().Item("RMEETR").Indexes().Contains("RECORDS"));
    EXPECT_TRUE(gRptDb.TableDefs().Item("RMEETI").Indexes().Contains("SPLIT"));
    // A second call finds no RECORDS index and must pass quietly.
    DropReportRecordIndexes();
    // The tables are removed one at a time because they are treated differently: a missing RMEETR
    // is tolerated, a missing RMEETI throws.
    gRptDb.TableDefs().Delete("RMEETR");
    EXPECT_NO_THROW(DropReportRecordIndexes());
    gRptDb.TableDefs().Delete("RMEETI");
    EXPECT_ANY_THROW(DropReportRecordIndexes());
}

} // namespace
