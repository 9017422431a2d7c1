// The goals window opened as the Athletes menu's Goals rows open it: the venue's goal meet and its
// events made once and found again, the events of the athlete's sex, typed goals stored through
// the result writer, the current meet and team as they were, and the splits of a timed goal.
#include "SplitsFixture.h"

#include "base/LocalText.h"
#include "common/Drive.h"
#include "results/frmGoals.h"

#include <QAction>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::SplitsTest;

namespace {

// Drives the goals window through a scripted host: withGoals queues the work as a callback, opens
// the window, and the callback runs before ShowGoals returns. The tests find and edit cells
// through rowOf and typeGoal, then query the MEET, MTEVENT and RESULT tables themselves, so what
// is shown and what is stored are checked apart. The current athlete, meet and team are globals,
// so a test sets the ones it depends on before the window opens.
class GoalsTest : public SplitsTest {
protected:
    // Opens the goals of ATH for the venue as the Athletes menu does; WORK drives the window, which
    // is closed after it.
    void withGoals(qint32 ath, bool indoors, const std::function<void(frmGoals&)>& work)
    {
        gCurrentAthlete = ath;
        // Set inside the callback and checked after ShowGoals returns. If the window never opened,
        // none of the expectations in the work would run and the test could pass without testing
        // anything.
        bool shown = false;
        host.queueModal(QStringLiteral("frmGoals"), [&](QDialog& d) {
            auto& g = dynamic_cast<frmGoals&>(d);
            shown = true;
            work(g);
            choose(g, "SSCTool", 6); // Exit this Form
        });
        ShowGoals(nullptr, indoors);
        EXPECT_TRUE(shown);
    }
    // Matches on the cell values, not the shown text: a field event shows an empty distance but is
    // found with distance 0. Returns -1 for an event that is not listed, which the women's test
    // uses to prove an absence.
    static int rowOf(frmGoals& g, int event, qint32 distance)
    {
        for (int r = 0; r < g.TDBGMtEvents->rowCount(); ++r)
            if (g.TDBGMtEvents->cellValue(r, 1).toInt() == event && g.TDBGMtEvents->cellValue(r, 0).toInt() == distance)
                return r;
        return -1;
    }
    // Makes the goal cell current before writing it and leaves its row current. TypedGoals depends
    // on that when it reads CurrentEvent() straight afterwards.
    static void typeGoal(frmGoals& g, int row, const QString& text)
    {
        g.TDBGMtEvents->setRow(row);
        g.TDBGMtEvents->setCol(2);
        g.TDBGMtEvents->setCellValue(row, 2, text);
    }
    // Lists every row of MEET in key order, not only goal meets, so a goal meet made twice or a
    // changed ordinary meet would show in the comparison.
    QStringList goalMeets()
    {
        QStringList out;
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM MEET ORDER BY Meet"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(rs.Value("MName").nzString(), rs.Value("Out_Door").nzString(), rs.Value("MType").nzString(),
                            rs.Value("Start").toDate().toString(Qt::ISODate), rs.Value("End").toDate().toString(Qt::ISODate));
        rs.Close();
        return out;
    }
};

TEST_F(GoalsTest, TheFirstOpeningMakesEachVenuesGoalMeetAndTheNextFindsIt)
{
    exec("DELETE FROM MEET");
    // An ordinary outdoor meet without a type. The outdoor opening must make its own meet of type
    // G and not take this one for it.
    addMeet(QDate(2024, 5, 4), QString(), QStringLiteral("O"), QStringLiteral("Goals Invitational"));
    qint32 indoor = 0;
    withGoals(athlete, true, [&](frmGoals& g) {
        indoor = g.GoalMeet();
        EXPECT_EQ(g.windowTitle(), QStringLiteral("Goals"));
        EXPECT_EQ(g.TDBGMtEvents->caption(), QStringLiteral("Goals"));
        EXPECT_EQ(g.GoalMeetTitle(), QStringLiteral("Goals - Indoors"));
        EXPECT_EQ(g.TDBGMtEvents->rowCount(), 27);
        EXPECT_EQ(g.TDBGMtEvents->cellText(0, 0), QStringLiteral("45"));
        EXPECT_EQ(g.TDBGMtEvents->cellText(0, 1), QStringLiteral("Dash"));
        EXPECT_EQ(g.TDBGMtEvents->cellText(rowOf(g, 9, 0), 0), QString()); // a field event shows no distance
        EXPECT_EQ(g.TDBGMtEvents->column(2).caption, QStringLiteral("Goal\rMark"));
        EXPECT_GE(rowOf(g, 3, 20), 0); // the two miles, in tenths of a mile
    });
    // The meet holds twice the 27 rows shown, because the list is limited to the athlete's sex.
    // The outdoor meet below has the same relation, 48 rows to 24.
    EXPECT_EQ(number("SELECT COUNT(*) FROM MTEVENT WHERE Meet=?", {indoor}), 54);
    qint32 outdoor = 0;
    withGoals(athlete, false, [&](frmGoals& g) {
        outdoor = g.GoalMeet();
        EXPECT_EQ(g.TDBGMtEvents->rowCount(), 24);
    });
    EXPECT_NE(outdoor, indoor);
    withGoals(athlete, true, [&](frmGoals& g) { EXPECT_EQ(g.GoalMeet(), indoor); });
    withGoals(athlete, false, [&](frmGoals& g) { EXPECT_EQ(g.GoalMeet(), outdoor); });
    // After four openings there is still one goal meet for each venue, and the ordinary meet is
    // unchanged.
    EXPECT_EQ(goalMeets(),
              (QStringList{"Goals Invitational|O||2024-05-04|2024-05-04", "Goals - Indoors|I|G|1950-01-01|1950-01-01",
                           "Goals - Outdoors|O|G|1950-01-01|1950-01-01"}));
    EXPECT_EQ(number("SELECT COUNT(*) FROM MTEVENT WHERE Meet=?", {outdoor}), 48);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(GoalsTest, AWomanSeesTheWomensEventsInOrder)
{
    const qint32 woman = addAthlete(team, QStringLiteral("F"), QStringLiteral("Sprinter"));
    withGoals(woman, false, [&](frmGoals& g) {
        EXPECT_EQ(g.AthleteSex(), QStringLiteral("F"));
        EXPECT_GE(rowOf(g, 5, 100), 0);
        EXPECT_LT(rowOf(g, 5, 110), 0);
        int lastEvent = 0, lastDistance = 0;
        for (int r = 0; r < g.TDBGMtEvents->rowCount(); ++r) {
            const int ev = g.TDBGMtEvents->cellValue(r, 1).toInt();
            const int dist = g.TDBGMtEvents->cellValue(r, 0).toInt();
            // Events must rise down the list, and within one event the distance may repeat but not
            // fall. Starting from 0 and 0 lets the first row pass.
            EXPECT_TRUE(ev > lastEvent || (ev == lastEvent && dist >= lastDistance)) << r;
            lastEvent = ev;
            lastDistance = dist;
        }
    });
}

TEST_F(GoalsTest, TypedGoals)
{
    struct Case {
        int event;
        qint32 distance;
        const char* typed;
        const char* cell;
        qint32 score;
        const char* unit;
        const char* message;
    };
    // Scores are in hundredths: 2:05.3 is 2 * 6000 + 530 = 12530. Field marks are negative, so a
    // better mark is a smaller number, as with times: 5-10 is 70 inches and gives -7000, 1.78m
    // gives -178. The cases share one window, so a later case overwrites an earlier goal of the
    // same event; that is how an empty, invalid or DNF entry is shown to leave score 0 in place of
    // the old mark.
    const Case cases[] = {
        {9, 0, "5-10", "5-10.00", -7000, "E", nullptr}, {9, 0, "1.78", "1.78m", -178, "M", nullptr},
        {9, 0, "1.78M", "1.78m", -178, "M", nullptr},   {2, 800, "2:05.3", "2:05.30", 12530, "M", nullptr},
        {1, 100, "12.3h", "12.30", 1230, "M", nullptr}, {2, 800, "", "", 0, "M", nullptr},
        {9, 0, "12#4", "", 0, "M", "Invalid Mark"},     {2, 800, "DNF", "", 0, "M", nullptr},
    };
    withGoals(athlete, false, [&](frmGoals& g) {
        for (const Case& c : cases) {
            host.clear();
            const int row = rowOf(g, c.event, c.distance);
            ASSERT_GE(row, 0) << c.typed;
            if (c.message)
                host.queueAnswer(ui::vbOK);
            typeGoal(g, row, QString::fromLatin1(c.typed));
            EXPECT_EQ(g.TDBGMtEvents->cellText(row, 2), QString::fromLatin1(c.cell)) << c.typed;
            const qint32 mtEvent = g.CurrentEvent().MtEvent;
            const db::Params key{g.GoalMeet(), athlete, mtEvent};
            EXPECT_EQ(number("SELECT Score FROM RESULT WHERE Meet=? AND Athlete=? AND MtEvent=? AND I_R='G' AND F_P='G'", key),
                      c.score)
                << c.typed;
            EXPECT_EQ(value("SELECT Mark_YD FROM RESULT WHERE Meet=? AND Athlete=? AND MtEvent=?", key).nzString(),
                      QString::fromLatin1(c.unit))
                << c.typed;
            EXPECT_EQ(value("SELECT Timing FROM RESULT WHERE Meet=? AND Athlete=? AND MtEvent=?", key).nzString(), QString())
                << c.typed;
            EXPECT_EQ(messages(), c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList()) << c.typed;
        }
    });
    // One row per goal event, each made as the writer makes a new result.
    EXPECT_EQ(number("SELECT COUNT(*) FROM RESULT WHERE I_R='G'"), 3);
    // A goal row carries the athlete's team and stays unranked, with -1 in both rank columns.
    EXPECT_EQ(number("SELECT COUNT(*) FROM RESULT WHERE I_R='G' AND (Team<>? OR Rank<>-1 OR TRank<>-1)", {team}), 0);
    EXPECT_EQ(value("SELECT Wind FROM RESULT WHERE I_R='G' AND Event=1").nzString(), QStringLiteral("NWI"));
}

TEST_F(GoalsTest, TheCurrentMeetAndTeamAreAsTheyWere)
{
    // The current team must differ from the athlete's own. With the same team in both places, the
    // switch inside the window and the return afterwards could not be seen.
    const qint32 otherTeam = addTeam(QStringLiteral("BBB"));
    gCurrentMeet = meet;
    gCurrentTeam = otherTeam;
    withGoals(athlete, true, [&](frmGoals& g) {
        EXPECT_EQ(gCurrentTeam, team);
        typeGoal(g, rowOf(g, 2, 800), QStringLiteral("2:05.3"));
        EXPECT_EQ(gCurrentMeet, meet);
    });
    EXPECT_EQ(gCurrentMeet, meet);
    EXPECT_EQ(gCurrentTeam, otherTeam);
    // The one goal went to the goal meet although gCurrentMeet named another meet while it was
    // typed.
    EXPECT_EQ(number("SELECT COUNT(*) FROM RESULT WHERE I_R='G' AND Meet<>?", {meet}), 1);
}

TEST_F(GoalsTest, GoalSplitsOfATimedGoalOnly)
{
    // The split editor is one shared object that keeps its members between openings, so the goals
    // window has to clear this flag itself.
    SplitEditor().IsRelay = true; // the last opening was a relay
    qint32 goal = 0;
    withGoals(athlete, false, [&](frmGoals& g) {
        typeGoal(g, rowOf(g, 2, 800), QStringLiteral("2:05.3"));
        typeGoal(g, rowOf(g, 9, 0), QStringLiteral("1.78"));
        goal = number("SELECT Result FROM RESULT WHERE I_R='G' AND Event=2");
        bool edited = false;
        // Queued before the menu choice, because the editor opens and closes inside that call.
        host.queueModal(QStringLiteral("frmSplits"), [&](QDialog& d) {
            auto& e = dynamic_cast<frmSplits&>(d);
            edited = true;
            EXPECT_FALSE(e.IsRelay);
            EXPECT_EQ(e.ResultID, goal);
            EXPECT_EQ(e.ResultTime, 12530);
            EXPECT_EQ(e.Distance, 800);
            EXPECT_EQ(e.TDBGSplits->caption(), QStringLiteral("Event: 800 Run - Time: 2:05.30  Goal"));
            EXPECT_EQ(e.SplitCount(), 4);
            type(e, 0, 2, "1:00.00");
            click(e, "cmdSave", 0);
        });
        // Typing the high jump goal left its row current, and the tool opens the splits of the
        // current row.
        g.TDBGMtEvents->setRow(rowOf(g, 2, 800));
        choose(g, "SSCTool", 0);
        EXPECT_TRUE(edited);
        // a field-event goal and an empty goal have no splits
        const qsizetype modals = host.prompts(ui::PromptKind::Modal).size();
        g.TDBGMtEvents->setRow(rowOf(g, 9, 0));
        choose(g, "mnuSplits");
        // No goal was typed for the 100, so even its goal column opens nothing.
        g.TDBGMtEvents->setRow(rowOf(g, 1, 100));
        g.ShowSplits(2);
        g.ShowSplits(1); // only the goal column leads anywhere
        EXPECT_EQ(host.prompts(ui::PromptKind::Modal).size(), modals);
        EXPECT_GT(g.TDBGMtEvents->rowCount(), 0); // listed again after the editor closed
        // a right click over the goal cell opens its splits
        host.queueModal(QStringLiteral("frmSplits"), [&](QDialog& d) { click(dynamic_cast<frmSplits&>(d).cmdSave[1]); });
        const QRect cell = g.TDBGMtEvents->cellRect(rowOf(g, 2, 800), 2);
        ASSERT_FALSE(cell.isEmpty());
        // The current row was last set to the empty 100 goal. The modal count can grow only if the
        // row is worked out from the click position.
        emit g.TDBGMtEvents->MouseDown(Qt::RightButton, Qt::NoModifier, cell.center().x(), cell.center().y());
        EXPECT_EQ(host.prompts(ui::PromptKind::Modal).size(), modals + 1);
    });
    // Only columns with a time are stored: the typed 1:00.00 as split 2 and the goal time as split
    // 4. The second opening was cancelled and changed nothing.
    EXPECT_EQ(stored(goal), (QStringList{"2:6000", "4:12530"}));
    EXPECT_FALSE(SplitEditor().IsLoaded());
}

TEST_F(GoalsTest, NoCurrentAthleteOpensNothing)
{
    gCurrentAthlete = 0;
    ShowGoals(nullptr, true);
    EXPECT_TRUE(host.prompts().isEmpty());
}

} // namespace
