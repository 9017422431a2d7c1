// The athletes' mass updates of the team browser's Maintenance menu (codes and status, the
// class-year increment, moving every athlete to one team) and the team type update.
#include "TeamsFixture.h"

#include "common/Drive.h"
#include "core/LookupArrays.h"
#include "platform/ui/MultiColumnCombo.h"
#include "roster/frmGroup.h"
#include "roster/frmType.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::TeamsTest;

namespace {

// Runs the mass updates from their forms and menus, then reads ATHLETE and TEAM back to see which
// rows changed and which were left alone. Each accepted update asks a question first and reports
// its counts afterwards, so a test queues the confirming answer and then an OK for each report
// before it clicks. Codes and teams are stored and loaded into the lookup arrays during set-up,
// before a form is built. Most tests add rows that must not change, so that an update reaching too
// far shows up.
class MassUpdatesTest : public TeamsTest {
protected:
    void SetUp() override
    {
        TeamsTest::SetUp();
        // The last argument is the kind of code: 0 for groups, 1 for subgroups, 2 for class years.
        addCode(QStringLiteral("A"), QStringLiteral("Alpha"), 0);
        addCode(QStringLiteral("B"), QStringLiteral("Beta"), 0);
        addCode(QStringLiteral("X"), QStringLiteral("Ex"), 1);
        addCode(QStringLiteral("SR"), QStringLiteral("Senior"), 2);
        // Loads the codes just stored into the lookup arrays; codes added after this call would
        // not be in them.
        GetGroups();
        home = team(QStringLiteral("HOM"), QStringLiteral("Home Club"));
        away = team(QStringLiteral("AWY"), QStringLiteral("Away Club"));
        // Both teams must exist by now: gTeams is searched later to find the home team's place in
        // the team box.
        gTeamCount = GetTeamArray();
    }
    // The field goes into the SQL as written, so Group, a reserved word, has to be passed with its
    // brackets.
    QString of(qint32 athlete, const char* field)
    {
        return text(QStringLiteral("SELECT %1 FROM ATHLETE WHERE Athlete=?").arg(QLatin1String(field)), {athlete});
    }
    void setCodes(qint32 athlete, const QString& group, const QString& subGroup, const QString& schoolYear)
    {
        // Sets all three codes at once: an empty argument overwrites what the athlete had.
        exec(QStringLiteral("UPDATE ATHLETE SET [Group]=?, SubGr=?, Class=? WHERE Athlete=?"),
             {db::Variant(group), db::Variant(subGroup), db::Variant(schoolYear), db::Variant(athlete)});
    }
    static void chooseCode(ui::MultiColumnCombo* box, const QString& code) { box->setValueText(code); }
    qint32 home = 0, away = 0;
};

TEST_F(MassUpdatesTest, NoChangeRequestedBeepsAndSaysSo)
{
    frmGroup d;
    ok();
    click(d, "cmdUpdate", 0);
    // The beep is recorded as a prompt of its own kind, so messages() still holds just the one
    // text.
    EXPECT_EQ(host.prompts(ui::PromptKind::Beep).size(), 1);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("No changes requested")});
}

TEST_F(MassUpdatesTest, AGroupEmptiedForActiveAthletesOnlyWithTheSummaryAndCount)
{
    const qint32 a = athleteOf(home, QStringLiteral("One"));
    const qint32 b = athleteOf(away, QStringLiteral("Two"));
    // The last argument makes the athlete inactive: Idle has group A too, but must keep it.
    const qint32 idle = athleteOf(home, QStringLiteral("Idle"), QString(), true);
    const qint32 other = athleteOf(home, QStringLiteral("Other"));
    setCodes(a, QStringLiteral("a"), QString(), QString()); // codes compare without regard to case
    setCodes(b, QStringLiteral("A"), QString(), QString());
    setCodes(idle, QStringLiteral("A"), QString(), QString());
    setCodes(other, QStringLiteral("B"), QString(), QString());
    frmGroup d;
    // Box 0 is the From group. Its To box stays blank, which asks for the group to be emptied and
    // reads "nothing" in the summary.
    chooseCode(d.CSCboGroup[0], QStringLiteral("A"));
    // OK accepts the question; the ok() after it closes the report.
    host.queueAnswer(ui::vbOK);
    ok();
    click(d, "cmdUpdate", 0);
    const QString summary =
        QStringLiteral("\r\nFrom: \r\n  Group: A\r\n\r\nTo: \r\n  Group: nothing\r\n\r\nApplied to Team: All Teams");
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0], QStringLiteral("Operation is not reversible!  Backup is recommended first.\r\rThe following "
                                            "changes will be made:\r\n")
                                 + summary + QStringLiteral("\r"));
    // Two of four: One ("a") and Two ("A") match, Idle is inactive and Other has group B.
    EXPECT_EQ(messages()[1],
              QStringLiteral("The changes have been made.\r\n") + summary + QStringLiteral("\r\n\r\nAthletes changed: 2"));
    EXPECT_EQ(of(a, "[Group]"), QString());
    EXPECT_EQ(of(b, "[Group]"), QString());
    EXPECT_EQ(of(idle, "[Group]"), QStringLiteral("A"));
    EXPECT_EQ(of(other, "[Group]"), QStringLiteral("B"));
}

TEST_F(MassUpdatesTest, ASubgroupForEveryActiveAthleteAndAStatusForOneTeamsSeniors)
{
    const qint32 a = athleteOf(home, QStringLiteral("One"), QStringLiteral("SR"));
    const qint32 b = athleteOf(away, QStringLiteral("Two"), QStringLiteral("SR"));
    const qint32 idle = athleteOf(home, QStringLiteral("Idle"), QStringLiteral("JR"), true);
    frmGroup d;
    // Box 4 is the To subgroup. With no From code chosen, every active athlete gets it, whatever
    // the team.
    chooseCode(d.CSCboGroup[4], QStringLiteral("X"));
    // A To code leaves no status to choose.
    EXPECT_FALSE(d.optActive->buttons()(0)->isEnabled());
    host.queueAnswer(ui::vbOK);
    ok();
    click(d, "cmdUpdate", 0);
    EXPECT_TRUE(messages().last().endsWith(QStringLiteral("Athletes changed: 2")));
    EXPECT_EQ(of(a, "SubGr"), QStringLiteral("X"));
    EXPECT_EQ(of(b, "SubGr"), QStringLiteral("X"));
    EXPECT_EQ(of(idle, "SubGr"), QString());

    // Back to blank To boxes: a status can be set, here for the home seniors whatever their status.
    d.CSCboGroup[4]->setListIndex(0);
    ASSERT_TRUE(d.optActive->buttons()(1)->isEnabled());
    // Idle began as a junior; as a senior the athlete now meets the class condition while already
    // inactive.
    exec(QStringLiteral("UPDATE ATHLETE SET Class='SR' WHERE Athlete=?"), {idle});
    d.optActive->select(1);
    // Box 2 is the From class year.
    chooseCode(d.CSCboGroup[2], QStringLiteral("SR"));
    // Row 0 of the box stands for all teams, so the team at gTeams[i] is row i + 1. The order of
    // gTeams is not assumed: home is row 1 if it comes first, otherwise row 2.
    d.CSCboTeam->setListIndex(1 + (gTeams[0].Team == home ? 0 : 1));
    host.clear();
    host.queueAnswer(ui::vbOK);
    ok();
    click(d, "cmdUpdate", 0);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("  To: InActive\r\n\r\nApplied to Team: HOM\r")));
    // One and Idle: the count takes in athletes who match even if they already had the new status.
    // Two is a senior of the away team and stays active.
    EXPECT_TRUE(messages()[1].endsWith(QStringLiteral("Athletes changed: 2")));
    EXPECT_TRUE(value(QStringLiteral("SELECT Inactive FROM ATHLETE WHERE Athlete=?"), {a}).nzBool());
    EXPECT_TRUE(value(QStringLiteral("SELECT Inactive FROM ATHLETE WHERE Athlete=?"), {idle}).nzBool());
    EXPECT_FALSE(value(QStringLiteral("SELECT Inactive FROM ATHLETE WHERE Athlete=?"), {b}).nzBool());

    // Cancel on the question changes nothing.
    host.clear();
    d.optActive->select(0);
    // A single answer is enough, because no report follows a Cancel.
    host.queueAnswer(ui::vbCancel);
    click(d, "cmdUpdate", 0);
    EXPECT_TRUE(value(QStringLiteral("SELECT Inactive FROM ATHLETE WHERE Athlete=?"), {a}).nzBool());
}

TEST_F(MassUpdatesTest, ClassYearsMoveUpOneStepEach)
{
    // Letter codes match in either case, and numbers are read as numbers, so "07" becomes "8".
    // Numbers below 7 and unknown codes stay as they are; 12 and above become blank, like SR.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {{"FR", "SO"}, {"so", "JR"}, {"JR", "SR"}, {"SR", ""}, {"7", "8"}, {"07", "8"},
                 {"11", "12"}, {"12", ""},   {"13", ""},   {"6", "6"}, {"K", "K"}, {"", ""}};
    std::vector<qint32> keys;
    // These athletes are all inactive, so the test also shows that the increment does not look at
    // status.
    for (const auto& c : cases)
        keys.push_back(athleteOf(away, QStringLiteral("Year"), QString::fromLatin1(c.before), true));
    frmTeam w;
    host.queueAnswer(ui::vbYes);
    // Five reports follow the question: one for each letter class and one for the numbers.
    ok(5);
    choose(w, "mnuSchoolYear");
    ASSERT_EQ(messages().size(), 6);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("This will increment all Class Years by one.\rFR (freshman)")));
    // The reports run from seniors down to freshmen. In that order nobody moves twice; the other
    // way round, a freshman made SO would be caught again by the step to JR.
    EXPECT_EQ(messages().mid(1),
              (QStringList{QStringLiteral("1 Seniors changed to blank."), QStringLiteral("1 Juniors changed to Senior."),
                           QStringLiteral("1 Sophomores changed to Juniors."), QStringLiteral("1 Freshmen changed to Sophomore."),
                           QStringLiteral("4 Numeric Classes incremented by 1.")}));
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(of(keys[i], "Class"), QString::fromLatin1(cases[i].after)) << cases[i].before;

    // No changes nothing.
    host.clear();
    host.queueAnswer(ui::vbNo);
    choose(w, "mnuSchoolYear");
    // The first run made this athlete SO; another step would have given JR.
    EXPECT_EQ(of(keys[0], "Class"), QStringLiteral("SO"));
}

TEST_F(MassUpdatesTest, MovingAllAthletesPutsEveryOneOnTheCurrentTeam)
{
    athleteOf(home, QStringLiteral("One"));
    athleteOf(away, QStringLiteral("Two"));
    athleteOf(away, QStringLiteral("Three"));
    frmTeam w;
    // The move goes to the browser's current team, so HOM has to be picked first.
    ASSERT_TRUE(pick(w, QStringLiteral("HOM")));
    host.queueAnswer(ui::vbYes);
    ok();
    choose(w, "mnuMoveAthletes");
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0], QStringLiteral("This will move all athletes to the currently selected team: Home Club\rIt is "
                                            "recommended that you backup this database before performing this "
                                            "operation.\r\rThis is not reversible.  Are you sure you want to proceed ?"));
    // Three athletes end up on the team but only two are counted: One was there already.
    EXPECT_EQ(messages()[1], QStringLiteral("2 Athletes moved to: Home Club"));
    EXPECT_EQ(count(QStringLiteral("ATHLETE"), QStringLiteral("Team=?"), {home}), 3);
    host.clear();
    host.queueAnswer(ui::vbYes);
    ok();
    choose(w, "mnuMoveAthletes");
    // With everyone on the team, a second run finds nobody to move, yet it still asks and reports.
    EXPECT_EQ(messages()[1], QStringLiteral("0 Athletes moved to: Home Club"));
}

TEST_F(MassUpdatesTest, TheTeamUpdateOpensFromTheMaintenanceMenu)
{
    frmTeam w;
    bool opened = false;
    host.queueModal([&](QDialog& d) {
        // The pointer cast gives null for any other dialog, so a wrong window fails the check
        // below instead of throwing.
        opened = dynamic_cast<frmGroup*>(&d) != nullptr;
        // Ends the modal dialog so that the menu call returns.
        d.reject();
    });
    choose(w, "mnuMaint", 1);
    EXPECT_TRUE(opened);
}

TEST_F(MassUpdatesTest, TeamTypesChangeFromOneToAnother)
{
    const qint32 age = team(QStringLiteral("AG"));
    const qint32 none = team(QStringLiteral("NO"));
    const qint32 rec = team(QStringLiteral("RC"));
    const qint32 school = team(QStringLiteral("SC"));
    exec(QStringLiteral("UPDATE TEAM SET TType='AGE' WHERE Team=?"), {age});
    exec(QStringLiteral("UPDATE TEAM SET TType='REC' WHERE Team=?"), {rec});
    exec(QStringLiteral("UPDATE TEAM SET TType='SCH' WHERE Team=?"), {school});
    // The set-up's two teams are made Null as well, which fixes the number of teams without a type
    // at three.
    exec(QStringLiteral("UPDATE TEAM SET TType=Null WHERE Team IN (?, ?, ?)"), {none, home, away});
    frmType d;
    EXPECT_EQ(d.CSCboType[0]->listIndex(), -1);
    EXPECT_EQ(d.CSCboType[0]->rowCount(), 5);

    ok();
    click(d, "cmdUpdate", 0); // nothing chosen on either side
    EXPECT_EQ(messages(), QStringList{QStringLiteral("No changes requested")});

    // The runs build on each other's results, so their order matters: were REC emptied before the
    // blank types became MAS, that run would change four teams, not three.
    const struct {
        const char* from;
        const char* to;
        const char* line;
        int changed;
    } runs[] = {{"AGE", "COL", "Change All Teams of Type: AGE To Team Type: COL", 1},
                {"", "MAS", "Change All Teams of Type: nothing To Team Type: MAS", 3},
                {"REC", "", "Change All Teams of Type: REC To Team Type: nothing", 1},
                {"HS", "REC", "Change All Teams of Type: HS To Team Type: REC", 0}};
    for (const auto& r : runs) {
        host.clear();
        // An empty string selects no row (-1), which stands for "nothing": as From it matches
        // teams without a type, as To it clears the type.
        d.CSCboType[0]->setListIndex(*r.from ? d.CSCboType[0]->findValue(QString::fromLatin1(r.from)) : -1);
        d.CSCboType[1]->setListIndex(*r.to ? d.CSCboType[1]->findValue(QString::fromLatin1(r.to)) : -1);
        host.queueAnswer(ui::vbYes);
        ok();
        click(d, "cmdUpdate", 0);
        const QString line = QStringLiteral("\r\n") + QString::fromLatin1(r.line) + QStringLiteral("\r\n");
        ASSERT_EQ(messages().size(), 2) << r.from;
        EXPECT_EQ(messages()[0], QStringLiteral("The following changes will be made:\r\n") + line);
        EXPECT_EQ(messages()[1], QStringLiteral("The changes have been made.\r\n") + line
                                     + QStringLiteral("\r\n\r\n\r\n\r\nTeams changed: %1").arg(r.changed));
    }
    // One team from each kind of run: changed, filled from Null, and emptied. SCH is named by no
    // run and must come through untouched.
    EXPECT_EQ(text(QStringLiteral("SELECT TType FROM TEAM WHERE Team=?"), {age}), QStringLiteral("COL"));
    EXPECT_EQ(text(QStringLiteral("SELECT TType FROM TEAM WHERE Team=?"), {none}), QStringLiteral("MAS"));
    EXPECT_EQ(text(QStringLiteral("SELECT TType FROM TEAM WHERE Team=?"), {rec}), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT TType FROM TEAM WHERE Team=?"), {school}), QStringLiteral("SCH"));
}

} // namespace
