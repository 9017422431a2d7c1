// The meets attended report: which meets count for an athlete, the counts of individual and relay
// results, the athletes without a counted meet, the filters and their title, cancelling a run,
// the "no data" end and the templates' printed text.
#include "AthleteReportsFixture.h"
#include "PdfReadBack.h"

#include "common/Drive.h"
#include "common/Overlaps.h"
#include "core/Ages.h"
#include "platform/db/TableDef.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/Panel3D.h"
#include "reportkit/ReportRunner.h"
#include "reports/frmRptMeetsAttended.h"

#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace ks;
using namespace ks::test;

namespace {

// Athletes of the fixture: adams, baker (red), clark, dunn (blue), evans (green).
class MeetsAttendedReportTest : public AthleteReportsTest {
protected:
    void SetUp() override
    {
        AthleteReportsTest::SetUp();
        gShell.showReportPreview = [this](bool) { ++shown; };
        gDb.Execute("DELETE * FROM CODE");
        gDb.Execute("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('INV', 'Invitational', 3)");
        gDb.Execute("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('DUA', 'Dual', 3)");
        spring = meet(1, "Spring Open", "2025-04-05", "INV", "O");
        dual = meet(2, "Harbor Dual", "2025-04-12", "DUA", "O");
        indoor = meet(3, "Indoor Classic", "2025-01-18", "INV", "I");
        summer = meet(4, "Summer Games", "2025-06-01", "INV", "O");
        late = meet(5, "Autumn Meet", "2025-09-20", "INV", "O");
        // Adams: three results at the spring meet (one of status 1, one a saved relay leg) and one indoors.
        result(adams, spring, "I", 0);
        result(adams, spring, "I", 1);
        result(adams, spring, "N", 0);
        result(adams, indoor, "I", 0);
        // Baker: only status 2 at the dual meet; one result at the summer games.
        result(baker, dual, "I", 2);
        result(baker, summer, "I", 0);
        // Clark: a relay team's result only (as a runner); Dunn: nothing; Evans: the late meet.
        result(evans, late, "I", 0);
        const qint32 team = addRelay(dual, {adams, clark, baker, dunn, evans});
        result(team, dual, "R", 0);
        result(team, dual, "R", 2); // relay results count whatever their status
    }
    void TearDown() override
    {
        form.reset();
        gCurrentTeam = 0;
        AthleteReportsTest::TearDown();
    }
    qint32 meet(qint32 id, const char* name, const char* start, const char* type, const char* venue)
    {
        gDb.Execute("INSERT INTO MEET (Meet, MNAME, START, MTYPE, OUT_DOOR) VALUES (?, ?, ?, ?, ?)", 0,
                    db::Params{id, name, QDate::fromString(start, Qt::ISODate), type, venue});
        return id;
    }
    void result(qint32 who, qint32 at, const char* kind, int status)
    {
        gDb.Execute("INSERT INTO RESULT (MEET, ATHLETE, I_R, NT, SCORE, EVENT, DISTANCE) VALUES (?, ?, ?, ?, 1200, 1, 100)", 0,
                    db::Params{at, who, kind, status});
    }
    frmRptMeetsAttended& open()
    {
        form = std::make_unique<frmRptMeetsAttended>();
        form->show();
        return *form;
    }
    // "Last meets/events/relays" per RATHINFO row, by last name.
    QStringList listed()
    {
        QStringList out;
        db::Recordset rs =
            gRptDb.OpenRecordset("SELECT LAST, TEAMID, COMP_NO, AGE, TEAM FROM RATHINFO ORDER BY LAST", db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1 %2/%3/%4")
                       .arg(rs.Value(0).nzString(), rs.Value(1).nzString(), rs.Value(2).nzString(), rs.Value(3).nzString());
        rs.Close();
        return out;
    }
    QString header(const char* field) { return scalar(gRptDb, QStringLiteral("SELECT %1 FROM RPTWINKS").arg(field)).nzString(); }

    // RATHINFO in table order, every field a run writes.
    static QStringList TableRows()
    {
        QStringList out;
        db::Recordset rs = gRptDb.OpenRecordset("RATHINFO", db::dbOpenTable);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (const char* f :
                 {"LAST", "FIRST", "INITIAL", "PREF", "ATHLETE", "ID_NO", "BIRTH", "SEX", "TEAM", "TEAMID", "COMP_NO", "AGE"})
                row << (rs.Value(QLatin1String(f)).isNull() ? QStringLiteral("<null>") : rs.Value(QLatin1String(f)).nzString());
            out << row.join('|');
        }
        rs.Close();
        return out;
    }

    // The report's tables made from the whole work table and counted one athlete at a time, with the
    // statements the report was first written with: RATHINFO grouped from ATHMEETS on every copied
    // field, then each athlete's results counted by the athlete's key; the athletes without meets
    // (whose pass is the same either way) are kept from the run.
    static void RefillTheWholeWay(const QString& meetSql)
    {
        gRptDb.Execute("SELECT * INTO KEPTNOMEETS FROM RATHINFO WHERE TEAMID=0");
        gRptDb.Execute("DELETE * FROM RATHINFO");
        gRptDb.Execute("INSERT INTO RATHINFO (LAST, FIRST, INITIAL, PREF, ATHLETE, ID_NO, BIRTH, SEX, TEAM, TeamID) "
                       "SELECT LAST, FIRST, INITIAL, PREF, ATH, ID_NO, BIRTH, SEX, Min(TCODE), Count(ATHMEETS.MEET) "
                       "FROM ATHMEETS GROUP BY LAST, FIRST, INITIAL, PREF, ATH, ID_NO, BIRTH, SEX "
                       "ORDER BY LAST, FIRST, INITIAL, PREF, ATH, ID_NO, BIRTH, SEX");
        QList<qint32> keys;
        db::Recordset rs = gRptDb.OpenRecordset("SELECT ATHLETE FROM RATHINFO", db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            keys << qint32(rs.Value(0).nzLong());
        rs.Close();
        for (const qint32 k : keys) {
            const QString key = QString::number(k);
            const db::Variant individual =
                scalar(gDb, "select count(result.score) AS SPLASHES from result inner join meet on result.meet=meet.meet where "
                            "i_r='I' AND VAL(NT & '')<>2 and athlete="
                                + key + meetSql);
            const db::Variant relays =
                scalar(gDb, "select count(result.score) AS RSPLASHES from (result inner join relay on result.athlete=relay.relay)"
                            "inner join meet on result.meet=meet.meet where i_r='R' and ([ATH(1)]="
                                + key + " OR [ATH(2)]=" + key + " OR [ATH(3)]=" + key + " OR [ATH(4)]=" + key + ")" + meetSql);
            gRptDb.Execute("UPDATE RATHINFO SET COMP_NO=?, AGE=? WHERE ATHLETE=?", 0, {individual, relays, db::Variant(k)});
        }
        gRptDb.Execute("INSERT INTO RATHINFO SELECT KEPTNOMEETS.* FROM KEPTNOMEETS");
        gRptDb.Execute("DROP TABLE KEPTNOMEETS");
    }

    std::unique_ptr<frmRptMeetsAttended> form;
    int shown = 0;
    qint32 spring = 0, dual = 0, indoor = 0, summer = 0, late = 0;
};

TEST_F(MeetsAttendedReportTest, OpensWithItsDefaults)
{
    frmRptMeetsAttended& w = open();
    EXPECT_EQ(w.optSex->value(), 2);
    EXPECT_EQ(w.optInOut->value(), 2);
    EXPECT_EQ(w.optSort->value(), 0);
    EXPECT_TRUE(w.chkSplashes->isChecked());
    EXPECT_FALSE(w.chkNoMeets->isChecked());
    EXPECT_FALSE(w.chkInactive->isChecked());
    EXPECT_FALSE(w.chkSince->isChecked());
    EXPECT_FALSE(w.SSDateSince->isEnabled());
    EXPECT_EQ(w.CSCboTeam->listIndex(), 0);
    EXPECT_FALSE(w.SSPWait->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(OverlappingButtons(w), QStringList()); // the sex options and the check boxes below them
    // Both date boxes take a day from the first of 1950 on, and none before it.
    click(w, "chkSince");
    click(w, "chkUntil");
    for (const char* box : {"SSDateSince", "SSDateUntil"}) {
        for (const auto& [typed, taken] :
             {std::pair{"01/01/1950", true}, std::pair{"31/12/1949", false}, std::pair{"31/12/2199", true}}) {
            typeInto(w, box, QString::fromLatin1(typed));
            EXPECT_EQ(w.findChild<ui::DateCombo*>(QString::fromLatin1(box))->hasValidDate(), taken) << box << " " << typed;
        }
    }
}

TEST_F(MeetsAttendedReportTest, CountsEachMeetOnceAndTheResultsOfEachKind)
{
    frmRptMeetsAttended& w = open();
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(shown, 1);
    // Adams: spring once (three results there) and indoors; 3 individual results (the status-1 one
    // too, not the saved leg), 2 relay results as leg 1. Baker's status-2 meet does not count;
    // Evans ran leg 5, which is not counted.
    EXPECT_EQ(listed(), (QStringList{"Adams 2/3/2", "Baker 1/1/2", "Evans 1/1/0"}));
    EXPECT_EQ(header("SortBy"), "X");
    EXPECT_EQ(header("Title"), "Number of Meets Attended Report");
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.SSPWait->isVisible());

    // Without the counts the flag is empty and the rows keep no counts (AGE is 0 by default).
    click(w, "chkSplashes");
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(listed(), (QStringList{"Adams 2//0", "Baker 1//0", "Evans 1//0"}));
    EXPECT_EQ(header("SortBy"), "");
}

TEST_F(MeetsAttendedReportTest, TheWorkTableHoldsOneRowPerAthleteAndCountedMeet)
{
    // Another of Adams's results at the spring meet; Dunn's one result of status 2 beside a relay
    // leg saved at the same meet: still one row each, with the athlete's, team's and meet's fields.
    result(adams, spring, "I", 0);
    result(dunn, summer, "I", 2);
    result(dunn, summer, "N", 0);
    frmRptMeetsAttended& w = open();
    ASSERT_TRUE(click(w, "cmdOk"));
    QStringList rows;
    db::Recordset rs = gRptDb.OpenRecordset(
        "SELECT LAST, FIRST, TCODE, SEX, START, OUT_DOOR, MEET FROM ATHMEETS ORDER BY ATH, MEET", db::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                    .arg(rs.Value(0).nzString(), rs.Value(1).nzString(), rs.Value(2).nzString(), rs.Value(3).nzString(),
                         FieldDate(rs.Value(4)).toString(Qt::ISODate), rs.Value(5).nzString(), rs.Value(6).nzString());
    rs.Close();
    EXPECT_EQ(rows,
              (QStringList{"Adams Amy RED F 2025-04-05 O 1", "Adams Amy RED F 2025-01-18 I 3", "Baker Ben RED M 2025-06-01 O 4",
                           "Dunn Dan BLU M 2025-06-01 O 4", "Evans Eve GRN F 2025-09-20 O 5"}));
    EXPECT_EQ(listed(), (QStringList{"Adams 2/4/2", "Baker 1/1/2", "Dunn 1/0/2", "Evans 1/1/0"}));
}

// A result of no kind (I_R empty) is neither an individual result nor a relay's: its meet does not
// count for the athlete, who is listed with none when asked for.
TEST_F(MeetsAttendedReportTest, AResultOfNoKindCountsNoMeet)
{
    gDb.Execute("INSERT INTO RESULT (MEET, ATHLETE, I_R, NT, SCORE, EVENT, DISTANCE) VALUES (?, ?, NULL, 0, 1200, 1, 100)", 0,
                db::Params{summer, dunn});
    frmRptMeetsAttended& w = open();
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(listed(), (QStringList{"Adams 2/3/2", "Baker 1/1/2", "Evans 1/1/0"}));
    click(w, "chkNoMeets");
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(listed(), (QStringList{"Adams 2/3/2", "Baker 1/1/2", "Clark 0//0", "Dunn 0//0", "Evans 1/1/0"}));
}

TEST_F(MeetsAttendedReportTest, AthletesWithoutMeetsAreListedWithNone)
{
    frmRptMeetsAttended& w = open();
    click(w, "chkNoMeets");
    ASSERT_TRUE(click(w, "cmdOk"));
    // Clark ran only in a relay; Dunn has nothing.
    EXPECT_EQ(listed(), (QStringList{"Adams 2/3/2", "Baker 1/1/2", "Clark 0//0", "Dunn 0//0", "Evans 1/1/0"}));

    // At the dual meet only Baker's status 2 result: nobody counts it, Baker is listed with none, once.
    pick(w, "CSCboMeetType", 1); // DUA, first by abbreviation
    click(w, "optInOut", 0);
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(listed(), (QStringList{"Adams 0//0", "Baker 0//0", "Clark 0//0", "Dunn 0//0", "Evans 0//0"}));
    EXPECT_EQ(header("Title"), "Number of Meets Attended Report  Meet Type: DUA  Venue: Outdoors");
}

// An athlete whose only result other than a relay team's is of status 2 is listed with none, also
// when that result lies in a meet missing from the meets or in none (no meet filter looks at the meets).
TEST_F(MeetsAttendedReportTest, AResultOfStatusTwoAloneListsItsAthleteWithNone)
{
    gDb.Execute("DELETE * FROM RESULT WHERE NT=2 AND I_R='I'"); // Baker's at the dual meet
    const QStringList everyone{"Adams 2/3/2", "Baker 1/1/2", "Clark 0//0", "Dunn 0//0", "Evans 1/1/0"};
    for (const auto& [what, at] : {std::pair{"a missing meet", db::Variant(99)}, std::pair{"no meet", db::Variant::null()},
                                   std::pair{"a counted meet", db::Variant(summer)}}) {
        gDb.Execute("DELETE * FROM RESULT WHERE ATHLETE=?", 0, {db::Variant(dunn)});
        gDb.Execute("INSERT INTO RESULT (MEET, ATHLETE, I_R, NT, SCORE, EVENT, DISTANCE) VALUES (?, ?, 'I', 2, 1200, 1, 100)", 0,
                    {at, db::Variant(dunn)});
        frmRptMeetsAttended& w = open();
        click(w, "chkNoMeets");
        ASSERT_TRUE(click(w, "cmdOk")) << what;
        EXPECT_EQ(listed(), everyone) << what;
    }
}

// The team column shows a team code of five characters whole, for an athlete with meets and for one
// without alike.
TEST_F(MeetsAttendedReportTest, TheTeamColumnKeepsAFiveCharacterCode)
{
    gDb.Execute("UPDATE TEAM SET TCode='BLUES' WHERE TCode='BLU'");
    gDb.Execute("UPDATE TEAM SET TCode='REDSX' WHERE TCode='RED'");
    frmRptMeetsAttended& w = open();
    click(w, "chkNoMeets");
    ASSERT_TRUE(click(w, "cmdOk"));
    QStringList teams;
    db::Recordset rs = gRptDb.OpenRecordset("SELECT LAST, TEAM FROM RATHINFO ORDER BY LAST", db::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        teams << rs.Value(0).nzString() + QLatin1Char(' ') + rs.Value(1).nzString();
    rs.Close();
    EXPECT_EQ(teams, (QStringList{"Adams REDSX", "Baker REDSX", "Clark BLUES", "Dunn BLUES", "Evans GRN"}));
}

TEST_F(MeetsAttendedReportTest, FiltersChooseTheAthletesAndMeets)
{
    struct Case {
        const char* what;
        std::function<void(frmRptMeetsAttended&)> choose;
        QStringList want;
    };
    const std::vector<Case> cases = {
        {"indoors", [](frmRptMeetsAttended& w) { click(w, "optInOut", 1); }, {"Adams 1/1/0"}},
        {"since the spring meet's day",
         [](frmRptMeetsAttended& w) {
             click(w, "chkSince");
             typeInto(w, "SSDateSince", "05/04/2025"); // day first, as the test locale writes it
         },
         {"Adams 1/2/2", "Baker 1/1/2", "Evans 1/1/0"}},
        {"until the summer games' day",
         [](frmRptMeetsAttended& w) {
             click(w, "chkUntil");
             typeInto(w, "SSDateUntil", "01/06/2025");
         },
         {"Adams 2/3/2", "Baker 1/1/2"}},
        // A date left in a box whose check is taken off again bounds nothing.
        {"a since date unchecked",
         [](frmRptMeetsAttended& w) {
             click(w, "chkSince");
             typeInto(w, "SSDateSince", "05/04/2025");
             click(w, "chkSince");
         },
         {"Adams 2/3/2", "Baker 1/1/2", "Evans 1/1/0"}},
        {"an until date unchecked",
         [](frmRptMeetsAttended& w) {
             click(w, "chkUntil");
             typeInto(w, "SSDateUntil", "01/06/2025");
             click(w, "chkUntil");
         },
         {"Adams 2/3/2", "Baker 1/1/2", "Evans 1/1/0"}},
        {"women", [](frmRptMeetsAttended& w) { click(w, "optSex", 1); }, {"Adams 2/3/2", "Evans 1/1/0"}},
        {"the blue team", [](frmRptMeetsAttended& w) { pick(w, "CSCboTeam(0)", 1); }, QStringList{}},
        {"the green team", [](frmRptMeetsAttended& w) { pick(w, "CSCboTeam(0)", 2); }, {"Evans 1/1/0"}},
        {"the red team, last in the box",
         [](frmRptMeetsAttended& w) { pick(w, "CSCboTeam(0)", 3); },
         {"Adams 2/3/2", "Baker 1/1/2"}},
    };
    for (const Case& c : cases) {
        host.clear();
        frmRptMeetsAttended& w = open();
        c.choose(w);
        if (c.want.isEmpty())
            host.queueAnswer(ui::vbOK);
        ASSERT_TRUE(click(w, "cmdOk")) << c.what;
        if (c.want.isEmpty())
            EXPECT_EQ(messages(), QStringList{"No data for this report."}) << c.what;
        else
            EXPECT_EQ(listed(), c.want) << c.what;
    }
}

// Each of the three code boxes keeps the athletes of its own code, alone or beside another.
TEST_F(MeetsAttendedReportTest, TheGroupSubgroupAndSchoolYearBoxesEachFilterTheirOwnField)
{
    addCodes();
    gDb.Execute("UPDATE ATHLETE SET [Group]='V', SubGr='S1', Class='10' WHERE Athlete=?", 0, db::Params{adams});
    gDb.Execute("UPDATE ATHLETE SET [Group]='JV', SubGr='S2', Class='11' WHERE Athlete=?", 0, db::Params{baker});
    gDb.Execute("UPDATE ATHLETE SET [Group]='V', SubGr='S2', Class='10' WHERE Athlete=?", 0, db::Params{evans});
    const struct {
        const char* what;
        int group, subgroup, year; // rows of the boxes: 0 blank, then the codes in order
        QStringList want;
    } cases[] = {
        {"group V", 2, 0, 0, {"Adams 2/3/2", "Evans 1/1/0"}},     {"subgroup S1", 0, 1, 0, {"Adams 2/3/2"}},
        {"subgroup S2", 0, 2, 0, {"Baker 1/1/2", "Evans 1/1/0"}}, {"school year 11", 0, 0, 2, {"Baker 1/1/2"}},
        {"group V, subgroup S2", 2, 2, 0, {"Evans 1/1/0"}},       {"subgroup S2, school year 10", 0, 2, 1, {"Evans 1/1/0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        frmRptMeetsAttended& w = open();
        ASSERT_TRUE(pick(w, "CSCboGroup(0)", c.group));
        ASSERT_TRUE(pick(w, "CSCboGroup(1)", c.subgroup));
        ASSERT_TRUE(pick(w, "CSCboGroup(2)", c.year));
        ASSERT_TRUE(click(w, "cmdOk"));
        EXPECT_EQ(listed(), c.want);
    }
}

TEST_F(MeetsAttendedReportTest, NoCountedMeetEndsWithTheMessageUnlessAthletesWithoutMeetsAreAsked)
{
    frmRptMeetsAttended& w = open();
    pick(w, "CSCboTeam(0)", 1); // BLU: Clark and Dunn, no counted meet
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(messages(), QStringList{"No data for this report."});
    EXPECT_EQ(shown, 0);
    host.clear();
    click(w, "chkNoMeets");
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(listed(), (QStringList{"Clark 0//0", "Dunn 0//0"}));
    EXPECT_EQ(shown, 1);
}

TEST_F(MeetsAttendedReportTest, CancellingTheCountsEndsWithoutAReport)
{
    frmRptMeetsAttended& w = open();
    // "Cancel this report?": No goes on, Yes stops at the counts.
    host.queueAnswer(ui::vbNo);
    QTimer::singleShot(0, &w, [&] { click(w, "cmdCancelPrint"); });
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(shown, 1);
    host.clear();
    host.queueAnswer(ui::vbYes);
    QTimer::singleShot(0, &w, [&] { click(w, "cmdCancelPrint"); });
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(messages(), QStringList{"          Cancel this report?"});
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(w.SSPWait->cancelRequested());
    host.clear();
    ASSERT_TRUE(click(w, "cmdOk")); // the next run is not cancelled
    EXPECT_EQ(shown, 2);
}

TEST_F(MeetsAttendedReportTest, TheTablesAndPrintedTextEqualThoseGroupedFromTheWholeWorkTable)
{
    // A second Amy Adams (green, another initial, a meet of status 1 and 0 results), a runner named
    // on two legs of one relay, a meet with a saved relay leg and a result without a score, and
    // Dunn with status 2 only.
    const qint32 adams2 = athlete("Adams", "Amy", "F", green, QDate(2011, 1, 2), "V");
    gDb.Execute("UPDATE ATHLETE SET Initial='B', ID_NO='G-7' WHERE Athlete=?", 0, {db::Variant(adams2)});
    result(adams2, summer, "I", 1);
    result(adams2, summer, "I", 0);
    result(adams2, indoor, "N", 0);
    result(adams2, indoor, "I", 0);
    gDb.Execute("UPDATE RESULT SET SCORE=NULL WHERE ATHLETE=? AND MEET=? AND I_R='I'", 0,
                {db::Variant(adams2), db::Variant(indoor)});
    result(dunn, late, "I", 2);
    const qint32 twice = addRelay(summer, {evans, adams2, evans, baker});
    result(twice, summer, "R", 0);
    // A relay team's kind in a small letter counts; one without a score, one in a meet missing from
    // the meets and one of a team without its relay row count for nobody.
    const qint32 spare = addRelay(spring, {baker, adams2});
    result(spare, spring, "r", 0);
    result(spare, indoor, "R", 0);
    gDb.Execute("UPDATE RESULT SET SCORE=NULL WHERE ATHLETE=? AND MEET=?", 0, {db::Variant(spare), db::Variant(indoor)});
    result(spare, 99, "R", 0);
    result(spare + 100, spring, "R", 0);
    struct Case {
        const char* what;
        int sort;
        int venue;    // 2: both
        int meetType; // the row of the meet-type box, 0 for none
        const char* meetSql;
    };
    for (const Case& c : {Case{"by name", 0, 2, 0, ""}, Case{"by count", 1, 2, 0, ""},
                          Case{"outdoors by name", 0, 0, 0, " AND MEET.OUT_DOOR='O'"},
                          Case{"indoors by count", 1, 1, 0, " AND MEET.OUT_DOOR='I'"},
                          Case{"invitationals by name", 0, 2, 2, " AND MEET.MTYPE='INV'"}}) {
        frmRptMeetsAttended& w = open();
        click(w, "chkNoMeets");
        click(w, "optSort", c.sort);
        if (c.venue != 2)
            click(w, "optInOut", c.venue);
        if (c.meetType > 0)
            ASSERT_TRUE(pick(w, "CSCboMeetType", c.meetType)) << c.what;
        ASSERT_TRUE(click(w, "cmdOk")) << c.what;
        ASSERT_TRUE(gRptReport) << c.what;
        const QString rows = TableRows().join('\n');
        const QString texts = ReportTexts().join('\n');
        const QString report = gRptReport->path();
        ASSERT_GE(rows.count('\n'), 4) << c.what;
        if (c.meetType > 0)
            EXPECT_TRUE(header("Title").endsWith("Meet Type: INV")) << c.what;

        RefillTheWholeWay(QLatin1String(c.meetSql));
        EXPECT_EQ(rows, TableRows().join('\n')) << c.what;
        RunReport(report, {.title = header("Title")});
        ASSERT_TRUE(gRptReport) << c.what;
        EXPECT_EQ(texts, ReportTexts().join('\n')) << c.what;
    }
}

// ATHMEETS: every field's name, type and size, and every row in table order against the rows the
// grouped make-table statement made (SQLite grouping the results through their meet index): a
// pair of athlete and meet takes its status and kind from its first result in that index's
// order, and results of no team's athlete, of no meet, or of a meet missing are left out.
TEST_F(MeetsAttendedReportTest, TheWorkTableEqualsTheOneTheGroupedStatementMade)
{
    const auto scored = [](qint32 who, const db::Variant& at, const char* kind, int status, const db::Variant& meetEvent,
                           const db::Variant& round) {
        gDb.Execute("INSERT INTO RESULT (MEET, ATHLETE, I_R, NT, SCORE, EVENT, DISTANCE, MTEVENT, F_P) VALUES "
                    "(?, ?, ?, ?, 1200, 1, 100, ?, ?)",
                    0, db::Params{at, db::Variant(who), kind, status, meetEvent, round});
    };
    // At the summer games Adams's results differ in status by meet event and round; a kind in
    // small letters sorts with its capital; Clark's results lie in no meet or a missing one.
    scored(adams, summer, "I", 1, 7, "F");
    scored(adams, summer, "I", 0, 3, "P");
    scored(adams, summer, "I", 4, 3, "F");
    scored(adams, late, "n", 1, db::Variant::null(), "F");
    scored(adams, late, "I", 0, 2, db::Variant::null());
    scored(dunn, late, "N", 4, 9, "P");
    scored(dunn, late, "i", 1, 9, "P");
    scored(clark, 99, "I", 0, 1, "F");
    scored(clark, db::Variant::null(), "I", 0, 1, "F");
    const qint32 teamless = athlete("Frost", "Finn", "M", 4242, QDate(2010, 5, 5), "V");
    result(teamless, spring, "I", 0);
    // Names not of plain ASCII, beside the others at two meets.
    const qint32 accented = athlete(QString::fromUtf8("Ødegård"), QString::fromUtf8("Zoë"), "F", blue, QDate(2010, 1, 9), "V");
    result(accented, spring, "I", 0);
    result(accented, late, "I", 0);
    // A meet whose venue is Null (the field's default is not) and a result without a status.
    gDb.Execute("INSERT INTO MEET (Meet, MNAME, START, MTYPE, OUT_DOOR) VALUES (6, 'Open Day', ?, 'INV', NULL)", 0,
                {db::Variant(QDate(2025, 5, 10))});
    result(evans, 6, "I", 0);
    gDb.Execute("INSERT INTO RESULT (MEET, ATHLETE, I_R, NT, SCORE, EVENT, DISTANCE) VALUES (6, ?, 'I', NULL, 1100, 1, 100)", 0,
                {db::Variant(baker)});

    const auto table = [] {
        QStringList out;
        const db::TableDef def = gRptDb.TableDefs()[QStringLiteral("ATHMEETS")];
        QStringList fields;
        for (int i = 0; i < def.Fields().Count(); ++i) {
            const db::Field f = def.Fields()[i];
            fields << QStringLiteral("%1:%2:%3").arg(f.Name()).arg(f.Type()).arg(f.Size());
        }
        out << fields.join(' ');
        // The rest of each field's definition, as the statement would copy it.
        QStringList properties;
        for (int i = 0; i < def.Fields().Count(); ++i) {
            const db::Field f = def.Fields()[i];
            properties << QStringLiteral("%1:%2:%3:%4:%5")
                              .arg(f.Name())
                              .arg(f.Attributes())
                              .arg(f.AllowZeroLength())
                              .arg(f.Required())
                              .arg(f.DefaultValue());
        }
        out << properties.join(' ');
        db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("ATHMEETS"), db::dbOpenTable);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (int i = 0; i < def.Fields().Count(); ++i)
                row << (rs.Value(i).isNull() ? QStringLiteral("<null>") : rs.Value(i).nzString());
            out << row.join('|');
        }
        rs.Close();
        return out;
    };
    struct Case {
        const char* what;
        std::function<void(frmRptMeetsAttended&)> choose;
        const char* conditions;
    };
    const std::vector<Case> cases = {
        {"every meet", [](frmRptMeetsAttended&) {}, ""},
        {"outdoors", [](frmRptMeetsAttended& w) { click(w, "optInOut", 0); }, " AND MEET.OUT_DOOR='O'"},
        {"women", [](frmRptMeetsAttended& w) { click(w, "optSex", 1); }, " AND ATHLETE.SEX='F'"},
        {"invitationals", [](frmRptMeetsAttended& w) { pick(w, "CSCboMeetType", 2); }, " AND MEET.MTYPE='INV'"},
        // Keys far from the others: an athlete's and a meet's, found without their tables of places.
        {"far keys",
         [this](frmRptMeetsAttended&) {
             gDb.Execute("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex) VALUES (1073741824, ?, 'Far', 'Fay', 'F')", 0,
                         {db::Variant(green)});
             meet(1073741000, "Far Meet", "2025-03-01", "INV", "O");
             result(1073741824, 1073741000, "I", 0);
             result(1073741824, spring, "I", 1);
             result(adams, 1073741000, "I", 0);
         },
         ""},
        // An inactive athlete's field holds True beside the others' False.
        {"the inactive too",
         [this](frmRptMeetsAttended& w) {
             gDb.Execute("UPDATE ATHLETE SET Inactive=True WHERE Athlete=?", 0, {db::Variant(baker)});
             click(w, "chkInactive");
         },
         ""},
    };
    for (const Case& c : cases) {
        frmRptMeetsAttended& w = open();
        c.choose(w);
        ASSERT_TRUE(click(w, "cmdOk")) << c.what;
        QStringList made = table();
        ASSERT_GE(made.size(), 3) << c.what;
        // Each field named and typed after the field it copies (the status a number of one byte,
        // the kind one character).
        EXPECT_EQ(made.takeFirst(),
                  "Last:10:20 First:10:20 Pref:10:20 Initial:10:1 ID_NO:10:15 TCode:10:5 ATH:4:4 Birth:8:8 Sex:10:1 "
                  "Group:10:3 Inactive:1:1 SubGr:10:3 Team:4:4 START:8:8 OUT_DOOR:10:1 MEET:4:4 NT:2:1 I_R:10:1 Class:10:3")
            << c.what;
        const std::string madeText = made.join('\n').toStdString();
        ASSERT_NE(madeText.find("Inactive:"), std::string::npos) << c.what;

        gRptDb.TableDefs().Delete(QStringLiteral("ATHMEETS"));
        gDb.Execute(QStringLiteral(
                        "SELECT ATHLETE.LAST, ATHLETE.FIRST, ATHLETE.PREF, ATHLETE.INITIAL, ATHLETE.ID_NO, TEAM.TCODE, "
                        "ATHLETE.ATHLETE AS ATH, ATHLETE.BIRTH, ATHLETE.SEX, ATHLETE.[GROUP], ATHLETE.INACTIVE, ATHLETE.SUBGR, "
                        "ATHLETE.TEAM, MEET.START, MEET.OUT_DOOR, ATTENDED.MEET, ATTENDED.NT, ATTENDED.I_R, ATHLETE.CLASS INTO "
                        "ATHMEETS IN %1 FROM ((ATHLETE INNER JOIN (SELECT RESULT.MEET, RESULT.ATHLETE, First(RESULT.NT) AS NT, "
                        "First(RESULT.I_R) AS I_R FROM RESULT WHERE Nz(RESULT.NT, 0)<>2 AND RESULT.I_R<>'R' GROUP BY "
                        "RESULT.MEET, RESULT.ATHLETE) AS ATTENDED ON ATHLETE.ATHLETE = ATTENDED.ATHLETE) INNER JOIN TEAM ON "
                        "ATHLETE.TEAM = TEAM.TEAM) INNER JOIN MEET ON ATTENDED.MEET = MEET.MEET WHERE ATHLETE.ATHLETE>0")
                        .arg(db::QuoteText(gRptPath))
                    + QLatin1String(c.conditions));
        gRptDb.TableDefs().Refresh();
        // Every field's definition and every row as the statement makes them.
        EXPECT_EQ(madeText, table().mid(1).join('\n').toStdString()) << c.what;
    }
}

// More pairs of athlete and meet than the results' reading hands over at once, and more rows than
// go into the report file by one statement: ATHMEETS holds the meets by key, in each its athletes
// by key, each pair with the status of its first result in the meet index's order that is not of
// status 2 (results alike in every field of that index first, as they were stored; then a meet
// event stored later but lower).
TEST_F(MeetsAttendedReportTest, ManyPairsStandInKeyOrderWithTheirFirstResultsStatus)
{
    std::vector<qint32> runners;
    for (int a = 0; a < 75; ++a)
        runners.push_back(athlete(QStringLiteral("Runner %1").arg(a, 2, 10, QLatin1Char('0')), "Ray", a % 2 ? "M" : "F",
                                  a % 3 ? blue : red, QDate(2010, 1, 1 + a % 28), "V"));
    std::vector<qint32> meets;
    for (int m = 0; m < 60; ++m)
        meets.push_back(
            meet(100 + m, QStringLiteral("Open %1").arg(m).toUtf8().constData(), "2025-05-01", "INV", m % 4 ? "O" : "I"));
    const QString from =
        QStringLiteral(" FROM ATHLETE, MEET WHERE MEET.MEET >= 100 AND ATHLETE.ATHLETE >= %1").arg(runners.front());
    // Stored first: meet event 9 of status (meet + athlete) mod 4; then, for every other pair,
    // meet event 4 of status (meet x athlete) mod 3; then, for every fifth athlete, two results
    // without a meet event or round, of status 1 and then 0.
    gDb.Execute("INSERT INTO RESULT (MEET, ATHLETE, I_R, NT, SCORE, EVENT, DISTANCE, MTEVENT, F_P) SELECT MEET.MEET, "
                "ATHLETE.ATHLETE, 'I', (MEET.MEET + ATHLETE.ATHLETE) Mod 4, 1200, 1, 100, 9, 'F'"
                + from);
    gDb.Execute("INSERT INTO RESULT (MEET, ATHLETE, I_R, NT, SCORE, EVENT, DISTANCE, MTEVENT, F_P) SELECT MEET.MEET, "
                "ATHLETE.ATHLETE, 'I', (MEET.MEET * ATHLETE.ATHLETE) Mod 3, 1200, 1, 100, 4, 'F'"
                + from + " AND (MEET.MEET + ATHLETE.ATHLETE) Mod 2 = 0");
    for (const int status : {1, 0})
        gDb.Execute(QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, I_R, NT, SCORE, EVENT, DISTANCE) SELECT MEET.MEET, "
                                   "ATHLETE.ATHLETE, 'I', %1, 1200, 1, 100")
                        .arg(status)
                    + from + " AND ATHLETE.ATHLETE Mod 5 = 0");
    QStringList expected;
    for (const qint32 m : meets)
        for (const qint32 a : runners) {
            std::vector<int> inIndexOrder;
            if (a % 5 == 0)
                inIndexOrder = {1, 0};
            if ((m + a) % 2 == 0)
                inIndexOrder.push_back(qint32(qint64(m) * a % 3));
            inIndexOrder.push_back((m + a) % 4);
            const auto first = std::find_if(inIndexOrder.begin(), inIndexOrder.end(), [](int s) { return s != 2; });
            if (first != inIndexOrder.end())
                expected << QStringLiteral("%1|%2|%3").arg(m).arg(a).arg(*first);
        }
    ASSERT_GT(expected.size(), 4096 + 64);

    frmRptMeetsAttended& w = open();
    ASSERT_TRUE(click(w, "cmdOk"));
    QStringList written;
    db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("ATHMEETS"), db::dbOpenTable);
    for (; !rs.Eof(); rs.MoveNext())
        if (rs.Value("MEET").nzLong() >= 100)
            written << QStringLiteral("%1|%2|%3")
                           .arg(rs.Value("MEET").nzString(), rs.Value("ATH").nzString(), rs.Value("NT").nzString());
    rs.Close();
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_EQ(written.join('\n').toStdString(), expected.join('\n').toStdString());
}

// A failure while the results are read (a field the reading asks for is gone) reaches the coach
// once, as the report's failure, with no attended row written and no report shown; the window is
// ready for another run, which then goes through.
TEST_F(MeetsAttendedReportTest, AFailureReadingTheResultsIsReportedAndWritesNoRow)
{
    gDb.Execute("SELECT * INTO KEPTRESULT FROM RESULT", db::dbFailOnError);
    gDb.Execute("ALTER TABLE RESULT DROP COLUMN SCORE", db::dbFailOnError);
    frmRptMeetsAttended& w = open();
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(w, "cmdOk"));
    ASSERT_EQ(host.prompts().size(), 1);
    EXPECT_TRUE(host.last().text.contains("frmRptMeetsAttended.MeetAttendanceReport")) << host.last().text.toStdString();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(scalar(gRptDb, "SELECT COUNT(*) FROM ATHMEETS").nzLong(), 0);
    EXPECT_TRUE(w.cmdOk->isEnabled());

    gDb.Execute("DROP TABLE RESULT", db::dbFailOnError);
    gDb.Execute("SELECT * INTO RESULT FROM KEPTRESULT", db::dbFailOnError);
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(listed(), (QStringList{"Adams 2/3/2", "Baker 1/1/2", "Evans 1/1/0"}));
}

// A failure while the athletes and meets are chosen (a meet field the run copies is gone), which
// happens beside the removal of the last run's work table, reaches the coach once, as the report's
// failure, with no report shown; the window is ready for another run, which then goes through.
TEST_F(MeetsAttendedReportTest, AFailureChoosingTheMeetsIsReportedOnce)
{
    frmRptMeetsAttended& w = open();
    ASSERT_TRUE(click(w, "cmdOk"));
    ASSERT_EQ(shown, 1);
    gDb.Execute("SELECT * INTO KEPTMEET FROM MEET", db::dbFailOnError);
    gDb.Execute("ALTER TABLE MEET DROP COLUMN OUT_DOOR", db::dbFailOnError);
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(w, "cmdOk"));
    ASSERT_EQ(host.prompts().size(), 1);
    EXPECT_TRUE(host.last().text.contains("frmRptMeetsAttended.MeetAttendanceReport")) << host.last().text.toStdString();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(w.cmdOk->isEnabled());

    gDb.Execute("DROP TABLE MEET", db::dbFailOnError);
    gDb.Execute("SELECT * INTO MEET FROM KEPTMEET", db::dbFailOnError);
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(host.prompts().size(), 1);
    EXPECT_EQ(listed(), (QStringList{"Adams 2/3/2", "Baker 1/1/2", "Evans 1/1/0"}));
}

TEST_F(MeetsAttendedReportTest, AQuoteInTheReportFolderIsOnlyAPath)
{
    const QString folder = homeFile("O'Brien");
    QDir().mkpath(folder);
    CloseReportsDB();
    const QString moved = folder + "/DIRARURIZ.mdb";
    ASSERT_TRUE(QFile::copy(gRptPath, moved));
    gRptPath = moved;
    gRptDb = db::DBEngine().OpenDatabase(gRptPath, true);
    frmRptMeetsAttended& w = open();
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(listed().size(), 3);
    EXPECT_TRUE(gRptDb.TableDefs().Contains("ATHMEETS"));
}

TEST_F(MeetsAttendedReportTest, TheTemplatesPrintNamesAndCounts)
{
    frmRptMeetsAttended& w = open();
    ASSERT_TRUE(click(w, "cmdOk"));
    ASSERT_TRUE(gRptReport);
    QString text = ReportTexts().join(' ');
    for (const char* want : {"Adams, Amy", "Baker, Ben", "Evans, Eve", "Events", "Relays", "Athletes: 3"})
        EXPECT_TRUE(text.contains(QLatin1String(want))) << want << "\n" << text.toStdString();
    EXPECT_LT(text.indexOf("Adams"), text.indexOf("Baker"));

    click(w, "optSort", 1);
    click(w, "chkSplashes");
    ASSERT_TRUE(click(w, "cmdOk"));
    ASSERT_TRUE(gRptReport->path().endsWith("TFAthMeetAttendanceByCount.rpt", Qt::CaseInsensitive));
    text = ReportTexts().join(' ');
    EXPECT_FALSE(text.contains("Relays")) << text.toStdString();
    // Most meets first: Adams (2) before Baker and Evans (1).
    EXPECT_LT(text.indexOf("Adams"), text.indexOf("Baker"));
    EXPECT_LT(text.indexOf("Adams"), text.indexOf("Evans"));
}

TEST_F(MeetsAttendedReportTest, ThePdfsReadAsTheAthletesAndTheirMeets)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    frmRptMeetsAttended& w = open();
    ASSERT_TRUE(click(w, "cmdOk"));
    ExpectBothReadBacks(homeFile("attended"), {"Adams, Amy", "Baker, Ben", "Evans, Eve", "Athletes: 3"});
    click(w, "optSort", 1);
    ASSERT_TRUE(click(w, "cmdOk"));
    ExpectBothReadBacks(homeFile("attendedbycount"), {"Adams, Amy", "Athletes: 3"});
}

} // namespace

namespace {

// Opened while a team is the program's current one, the team box's blank row counts every team's
// athletes; a team chosen and then the blank row again counts them all too.
TEST_F(MeetsAttendedReportTest, TheBlankTeamRowCountsEveryTeam)
{
    const QStringList everyone{"Adams 2/3/2", "Baker 1/1/2", "Evans 1/1/0"};
    gCurrentTeam = green;
    frmRptMeetsAttended& w = open();
    ASSERT_EQ(w.CSCboTeam->listIndex(), 0);
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(listed(), everyone);
    ASSERT_TRUE(pick(w, "CSCboTeam(0)", 2));
    ASSERT_TRUE(pick(w, "CSCboTeam(0)", 0));
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(listed(), everyone);
}

} // namespace
