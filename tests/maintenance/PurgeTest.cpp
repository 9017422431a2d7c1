// The purges: what each mode removes and keeps (best marks with ties, goals, relay-team rows),
// the confirmations, refused numbers, all or nothing, the splits that go with their rows, and
// the ranks rebuilt however the form closes.
#include "fixtures/ResultsFixture.h"

#include "base/LocalText.h"
#include "common/ChildRun.h"
#include "common/Drive.h"
#include "core/LookupArrays.h"
#include "data/RanksPending.h"
#include "maintenance/frmPurgeAth.h"
#include "maintenance/frmPurgeMeets.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/Panel3D.h"

#include <QLabel>
#include <QCheckBox>
#include <QListWidget>
#include <QLocale>

using namespace ks;
using ks::test::click;
using ks::test::pick;
using ks::test::press;
using ks::test::typeInto;

namespace {

class PurgeTest : public ks::test::ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        addTeamAthleteMeet();
        other = addTeam(QStringLiteral("BBB"));
        otherAthlete = addAthlete(other, QStringLiteral("F"), QStringLiteral("Jumper"));
    }
    qint32 count(const QString& sql, const db::Params& params = {}) { return number(sql, params); }
    void split(const char* table, qint32 key)
    {
        exec(QStringLiteral("INSERT INTO %1 (SplitID, SplitIndex, Split) VALUES (?, 1, 100)").arg(QLatin1String(table)), {key});
    }
    // Shows FORM; DRIVE runs while it is open.
    template <class Form>
    void show(const std::function<void(Form&)>& drive)
    {
        gTeamCount = GetTeamArray(gDb);
        host.queueModal([drive](QDialog& d) { drive(dynamic_cast<Form&>(d)); });
        Form form;
        ui::ShowModal(form);
    }
    qint32 other = 0;
    qint32 otherAthlete = 0;
};

TEST_F(PurgeTest, ResultsBeyondTheBestGoWithTheirSplitsTiesGoalsAndRelaysStay)
{
    QList<qint32> kept;
    QList<qint32> gone;
    qint32 event = 0;
    for (int rank : {1, 2, 3, 5, 5})
        kept << addResult({.meet = meet, .athlete = athlete, .team = team, .mtEvent = ++event, .rank = rank});
    for (int rank : {6, 9999})
        gone << addResult({.meet = meet, .athlete = athlete, .team = team, .mtEvent = ++event, .rank = rank});
    kept << addResult(
        {.meet = meet, .athlete = athlete, .team = team, .mtEvent = ++event, .iR = QStringLiteral("G"), .rank = -1});
    // A relay-team result whose RELAY key equals the athlete's key is no result of the athlete.
    kept << addResult({.meet = meet, .athlete = athlete, .team = team, .mtEvent = ++event, .iR = QStringLiteral("R"), .rank = 7});
    for (qint32 r : gone + kept)
        split("SPLITS", r);

    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK); // " results removed."
    show<frmPurgeAth>([](frmPurgeAth& f) {
        EXPECT_TRUE(typeInto(f, QStringLiteral("txtFastest"), QStringLiteral("5")));
        EXPECT_TRUE(click(f, QStringLiteral("cmdPurge")));
        EXPECT_TRUE(press(f, QStringLiteral("txtFastest"), Qt::Key_Escape));
    });
    EXPECT_TRUE(messages().first().startsWith(
        QStringLiteral("This procedure will Remove all but the 5 fastest results from:\r\rEveryone")));
    EXPECT_EQ(messages().last(), QStringLiteral("2 results removed."));
    for (qint32 r : kept)
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RESULT=?"), {r}), 1) << r;
    for (qint32 r : gone)
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RESULT=?"), {r}), 0) << r;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SPLITS WHERE SplitID NOT IN (SELECT RESULT FROM RESULT)")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SPLITS")), kept.size());
}

// A results removal the database refuses takes every deletion back and says only the error: no
// count of results removed follows it.
TEST_F(PurgeTest, ARefusedResultsRemovalKeepsThemAndCountsNone)
{
    const qint32 r = addResult({.meet = meet, .athlete = athlete, .team = team, .rank = 3});
    split("SPLITS", r);
    gDb.ExecuteNative(
        QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON RESULT BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbAbort); // the error box
    show<frmPurgeAth>([](frmPurgeAth& f) {
        EXPECT_TRUE(ks::test::pick(f, QStringLiteral("CSCboTeam(0)"), 1));
        EXPECT_TRUE(typeInto(f, QStringLiteral("txtFastest"), QStringLiteral("0")));
        EXPECT_TRUE(click(f, QStringLiteral("cmdPurge")));
        EXPECT_TRUE(press(f, QStringLiteral("txtFastest"), Qt::Key_Escape));
    });
    gDb.ExecuteNative(QStringLiteral("DROP TRIGGER refuse"));
    ASSERT_EQ(messages().size(), 2) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("This procedure will  Remove ALL Results from:\r\r Team: AAA\r")));
    EXPECT_FALSE(messages().last().endsWith(QLatin1String(" results removed.")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RESULT=?"), {r}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SPLITS WHERE SplitID=?"), {r}), 1);
}

// Keeping one best mark keeps the first-ranked result and removes the second and the one without a
// mark (ranked 9999); keeping none removes the last.
TEST_F(PurgeTest, KeepingOneBestMarkOrNone)
{
    const qint32 best = addResult({.meet = meet, .athlete = athlete, .team = team, .mtEvent = 1, .rank = 1});
    const qint32 second = addResult({.meet = meet, .athlete = athlete, .team = team, .mtEvent = 2, .rank = 2});
    const qint32 markless = addResult({.meet = meet, .athlete = athlete, .team = team, .mtEvent = 3, .rank = 9999});
    const struct {
        const char* n;
        const char* said;
        QList<qint32> kept;
    } cases[] = {{"1", "2 results removed.", {best}}, {"0", "1 results removed.", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        host.clear();
        host.queueAnswer(ui::vbYes);
        host.queueAnswer(ui::vbOK); // " results removed."
        show<frmPurgeAth>([&c](frmPurgeAth& f) {
            EXPECT_TRUE(typeInto(f, QStringLiteral("txtFastest"), QString::fromLatin1(c.n)));
            EXPECT_TRUE(click(f, QStringLiteral("cmdPurge")));
            EXPECT_TRUE(press(f, QStringLiteral("txtFastest"), Qt::Key_Escape));
        });
        EXPECT_EQ(messages().last(), QString::fromLatin1(c.said));
        for (const qint32 r : {best, second, markless})
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RESULT=?"), {r}), c.kept.contains(r) ? 1 : 0) << r;
    }
}

TEST_F(PurgeTest, NumbersOutsideTheRangeAreRefused)
{
    const qint32 r = addResult({.meet = meet, .athlete = athlete, .team = team, .rank = 9});
    for (const char* n : {"-1", "32768", "40000"}) {
        SCOPED_TRACE(n);
        host.clear();
        host.queueAnswer(ui::vbOK);
        show<frmPurgeAth>([n](frmPurgeAth& f) {
            EXPECT_TRUE(typeInto(f, QStringLiteral("txtFastest"), QString::fromLatin1(n)));
            EXPECT_TRUE(click(f, QStringLiteral("cmdPurge")));
            EXPECT_TRUE(press(f, QStringLiteral("txtFastest"), Qt::Key_Escape));
        });
        // The range is told; nothing is asked.
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Number of Best Marks to Save (Example:Top 5 Best): 0 - 32767")});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RESULT=?"), {r}), 1);
    }
}

// The number of best marks to keep runs from 0 (every result goes) to 32767: both ends are asked
// about as they stand. A box left empty or without a leading number keeps none; a fraction is
// rounded half to even, and what follows the number is not read.
TEST_F(PurgeTest, TheBestMarksToKeepRunFromNoneTo32767)
{
    const qint32 r = addResult({.meet = meet, .athlete = athlete, .team = team, .rank = 9});
    const char* const all = "This procedure will  Remove ALL Results from:";
    const struct {
        const char* typed;
        const char* asked;
    } cases[] = {{"0", all},
                 {"32767", "This procedure will Remove all but the 32767 fastest results from:"},
                 {"", all},
                 {"top", all},
                 {"2.5", "This procedure will Remove all but the 2 fastest results from:"},
                 {"3.5", "This procedure will Remove all but the 4 fastest results from:"},
                 {" 7 best", "This procedure will Remove all but the 7 fastest results from:"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        host.clear();
        host.queueAnswer(ui::vbNo);
        show<frmPurgeAth>([&c](frmPurgeAth& f) {
            EXPECT_TRUE(typeInto(f, QStringLiteral("txtFastest"), QString::fromLatin1(c.typed)));
            EXPECT_TRUE(click(f, QStringLiteral("cmdPurge")));
            EXPECT_TRUE(press(f, QStringLiteral("txtFastest"), Qt::Key_Escape));
        });
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages().first().startsWith(QString::fromLatin1(c.asked))) << messages().first().toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RESULT=?"), {r}), 1);
    }
}

TEST_F(PurgeTest, ConfirmationsSayWhatGoes)
{
    const QString tail =
        QStringLiteral("\r\rOperation is not reversible!  Backup is recommended first.\r\rAre you sure you want to continue?");
    const struct {
        const char* what;
        bool athletes;
        const char* n;
        bool teamChosen;
        QString text;
    } cases[] = {
        {"all athletes", true, "", false, QStringLiteral("WARNING\rWARNING\r\rThis will remove ALL your athletes!!") + tail},
        {"all results", false, "0", false, QStringLiteral("This procedure will  Remove ALL Results from:\r\rEveryone") + tail},
        {"a team's athletes", true, "", true,
         QStringLiteral("This procedure will Remove all Athletes from:\r\r Team1: AAA\r") + tail},
        {"a team's results", false, "3", true,
         QStringLiteral("This procedure will Remove all but the 3 fastest results from:\r\r Team: AAA\r") + tail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        host.queueAnswer(ui::vbNo);
        show<frmPurgeAth>([&c](frmPurgeAth& f) {
            if (c.athletes) {
                EXPECT_TRUE(click(f, QStringLiteral("SSOFastest"), 0));
            }
            EXPECT_TRUE(typeInto(f, QStringLiteral("txtFastest"), QString::fromLatin1(c.n)));
            if (c.teamChosen) {
                EXPECT_TRUE(ks::test::pick(f, QStringLiteral("CSCboTeam(0)"), 1));
            }
            EXPECT_TRUE(click(f, QStringLiteral("cmdPurge")));
            EXPECT_TRUE(press(f, QStringLiteral("txtFastest"), Qt::Key_Escape));
        });
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages().first(), c.text);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE")), 2);
}

// The age boxes bound the athletes a purge removes, each age kept in and each box alone: of
// athletes aged 11 to 14, "12" and "13" remove those of 12 and 13 only, and the question names
// each bound given. An age of 1 is a bound like any other. (The fixture's other athletes have no
// age: younger than any bound.)
TEST_F(PurgeTest, TheAgeBoxesBoundTheAthletesRemovedTogetherOrAlone)
{
    exec(QStringLiteral("UPDATE ATHLETE SET AGE = 0"));
    const struct {
        const char* what;
        const char* from; // the "older or equal" box
        const char* to;   // the "younger or equal" box
        QString listed;   // the question's lines of ages
        QStringList left; // the athletes aged 11 to 14 that stay
        int unaged;       // the fixture's athletes of no age that stay
    } cases[] = {
        {"both",
         "12",
         "13",
         QStringLiteral(" Age is older or equal to: 12\r Age is younger or equal to: 13\r"),
         {QStringLiteral("Aged11"), QStringLiteral("Aged14")},
         2},
        {"older alone",
         "13",
         "",
         QStringLiteral(" Age is older or equal to: 13\r"),
         {QStringLiteral("Aged11"), QStringLiteral("Aged12")},
         2},
        {"older from one", "1", "", QStringLiteral(" Age is older or equal to: 1\r"), {}, 2},
        {"younger up to one",
         "",
         "1",
         QStringLiteral(" Age is younger or equal to: 1\r"),
         {QStringLiteral("Aged11"), QStringLiteral("Aged12"), QStringLiteral("Aged13"), QStringLiteral("Aged14")},
         0},
        {"younger alone",
         "",
         "12",
         QStringLiteral(" Age is younger or equal to: 12\r"),
         {QStringLiteral("Aged13"), QStringLiteral("Aged14")},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        exec(QStringLiteral("DELETE FROM ATHLETE WHERE AGE > 0"));
        for (int age = 11; age <= 14; ++age) {
            const qint32 a = addAthlete(team, QStringLiteral("F"), QStringLiteral("Aged%1").arg(age));
            exec(QStringLiteral("UPDATE ATHLETE SET AGE = ? WHERE ATHLETE = ?"), {age, a});
        }
        const qint64 before = count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE"));
        host.queueAnswer(ui::vbYes);
        host.queueAnswer(ui::vbOK); // "N athletes removed."
        show<frmPurgeAth>([&c](frmPurgeAth& f) {
            EXPECT_TRUE(click(f, QStringLiteral("SSOFastest"), 0));
            EXPECT_TRUE(typeInto(f, QStringLiteral("txtAge"), 0, QString::fromLatin1(c.from)));
            EXPECT_TRUE(typeInto(f, QStringLiteral("txtAge"), 1, QString::fromLatin1(c.to)));
            EXPECT_TRUE(click(f, QStringLiteral("cmdPurge")));
            EXPECT_TRUE(press(f, QStringLiteral("txtFastest"), Qt::Key_Escape));
        });
        ASSERT_EQ(messages().size(), 2);
        EXPECT_TRUE(messages().first().startsWith(QStringLiteral("This procedure will Remove all Athletes from:\r\r") + c.listed))
            << messages().first().toStdString();
        const qint64 after = count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE"));
        EXPECT_EQ(messages().last(), QStringLiteral("%1 athletes removed.").arg(before - after));
        QStringList left;
        db::Recordset rs =
            gDb.OpenRecordset(QStringLiteral("SELECT Last FROM ATHLETE WHERE AGE > 0 ORDER BY AGE"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            left << rs.Value(0).nzString();
        rs.Close();
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE AGE = 0")), c.unaged);
    }
}

// "Remove Inactives Only" is offered only while athletes are removed, and then removes only the
// inactive ones.
TEST_F(PurgeTest, InactivesOnlyIsOfferedWhenAthletesGoAndKeepsTheActiveOnes)
{
    exec(QStringLiteral("UPDATE ATHLETE SET INACTIVE = 0"));
    exec(QStringLiteral("UPDATE ATHLETE SET INACTIVE = -1 WHERE ATHLETE = ?"), {otherAthlete});
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK); // "1 athletes removed."
    show<frmPurgeAth>([](frmPurgeAth& f) {
        EXPECT_FALSE(f.chkInactive->isEnabled());
        EXPECT_TRUE(click(f, QStringLiteral("SSOFastest"), 0));
        EXPECT_TRUE(click(f, QStringLiteral("chkInactive")));
        EXPECT_TRUE(click(f, QStringLiteral("SSOFastest"), 1));
        EXPECT_FALSE(f.chkInactive->isEnabled());
        EXPECT_TRUE(click(f, QStringLiteral("SSOFastest"), 0));
        EXPECT_TRUE(click(f, QStringLiteral("cmdPurge")));
        EXPECT_TRUE(press(f, QStringLiteral("txtFastest"), Qt::Key_Escape));
    });
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages().first().startsWith(
        QStringLiteral("This procedure will Remove all Athletes from:\r\r Inactive Athletes Only \r")))
        << messages().first().toStdString();
    EXPECT_EQ(messages().last(), QStringLiteral("1 athletes removed."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE ATHLETE=?"), {otherAthlete}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE ATHLETE=?"), {athlete}), 1);
}

// A group chosen in the box narrows the purge to its athletes, the first group of the list too.
TEST_F(PurgeTest, TheFirstGroupOfTheBoxNarrowsThePurgeToItsAthletes)
{
    exec(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('AG', 'Age Group', 0)"));
    exec(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('HS', 'High School', 0)"));
    GetGroups(gDb);
    exec(QStringLiteral("UPDATE ATHLETE SET [GROUP]='AG' WHERE ATHLETE=?"), {athlete});
    exec(QStringLiteral("UPDATE ATHLETE SET [GROUP]='HS' WHERE ATHLETE=?"), {otherAthlete});
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    show<frmPurgeAth>([](frmPurgeAth& f) {
        EXPECT_TRUE(click(f, QStringLiteral("SSOFastest"), 0));
        EXPECT_TRUE(ks::test::pick(f, QStringLiteral("CSCboGroup(0)"), 1));
        EXPECT_TRUE(click(f, QStringLiteral("cmdPurge")));
        EXPECT_TRUE(press(f, QStringLiteral("txtFastest"), Qt::Key_Escape));
    });
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().first().contains(QStringLiteral(" Group: AG"))) << messages().first().toStdString();
    EXPECT_EQ(messages().last(), QStringLiteral("1 athletes removed."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE ATHLETE=?"), {athlete}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE ATHLETE=?"), {otherAthlete}), 1);
}

// Each team of the box narrows the purge to its own, the last row as well as the first: in the
// results purge the results of that team go, in the athletes purge its athletes.
TEST_F(PurgeTest, EachTeamOfTheBoxNarrowsThePurgeToItsOwn)
{
    const struct {
        int row;
        const char* code;
    } teams[] = {{1, "AAA"}, {2, "BBB"}};
    for (const auto& t : teams) {
        SCOPED_TRACE(t.code);
        exec(QStringLiteral("DELETE FROM RESULT"));
        const qint32 first = addResult({.meet = meet, .athlete = athlete, .team = team});
        const qint32 last = addResult({.meet = meet, .athlete = otherAthlete, .team = other});
        host.clear();
        host.queueAnswer(ui::vbYes);
        host.queueAnswer(ui::vbOK); // "1 results removed."
        show<frmPurgeAth>([&t](frmPurgeAth& f) {
            EXPECT_TRUE(click(f, QStringLiteral("SSOFastest"), 1));
            EXPECT_TRUE(typeInto(f, QStringLiteral("txtFastest"), QStringLiteral("0")));
            EXPECT_TRUE(pick(f, QStringLiteral("CSCboTeam(0)"), t.row));
            EXPECT_TRUE(click(f, QStringLiteral("cmdPurge")));
            EXPECT_TRUE(press(f, QStringLiteral("txtFastest"), Qt::Key_Escape));
        });
        ASSERT_EQ(messages().size(), 2);
        EXPECT_TRUE(messages().first().contains(QStringLiteral(" Team: ") + QLatin1String(t.code)))
            << messages().first().toStdString();
        EXPECT_EQ(messages().last(), QStringLiteral("1 results removed."));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RESULT=?"), {first}), t.row == 1 ? 0 : 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RESULT=?"), {last}), t.row == 2 ? 0 : 1);
    }
    host.clear();
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK); // "1 athletes removed."
    show<frmPurgeAth>([](frmPurgeAth& f) {
        EXPECT_TRUE(click(f, QStringLiteral("SSOFastest"), 0));
        EXPECT_TRUE(pick(f, QStringLiteral("CSCboTeam(0)"), 2));
        EXPECT_TRUE(click(f, QStringLiteral("cmdPurge")));
        EXPECT_TRUE(press(f, QStringLiteral("txtFastest"), Qt::Key_Escape));
    });
    EXPECT_EQ(messages().last(), QStringLiteral("1 athletes removed."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE ATHLETE=?"), {otherAthlete}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE ATHLETE=?"), {athlete}), 1);
}

// In German every label of the athlete purge takes its own text, the first as well as the last.
TEST_F(PurgeTest, EachLabelTakesItsOwnTextInGerman)
{
    const bool design = ui::EnglishDesignCaptions();
    SwitchLanguage(1031, QStringLiteral("German (Germany)"));
    ui::SetEnglishDesignCaptions(false);
    QStringList labels;
    show<frmPurgeAth>([&](frmPurgeAth& f) {
        for (const QLabel* l : f.findChildren<QLabel*>())
            labels << l->text();
        EXPECT_TRUE(press(f, QStringLiteral("txtFastest"), Qt::Key_Escape));
    });
    SwitchLanguage(1033, QStringLiteral("English (United States)"));
    ui::SetEnglishDesignCaptions(design);
    for (const QString& text :
         {QStringLiteral("Verein"), QStringLiteral("Gruppe"), QStringLiteral("Untergruppe"), QStringLiteral("Schuljahr"),
          QStringLiteral("Mindestalter"), QString::fromUtf8("H\u00F6chstalter"),
          QStringLiteral("Anzahl der zu behaltenden Bestleistungen (Beispiel: die 5 besten)"),
          QStringLiteral("0 = alle Leistungen entfernen (Athletendaten bleiben erhalten)")})
        EXPECT_TRUE(labels.contains(text)) << text.toStdString();
}

TEST_F(PurgeTest, AthletesOfTheTeamGoWithTheirRowsAndARefusalTakesAllBack)
{
    const qint32 own = addResult({.meet = meet, .athlete = athlete, .team = team});
    const qint32 relay = addResult({.meet = meet, .athlete = athlete, .team = team, .mtEvent = 2, .iR = QStringLiteral("R")});
    const qint32 others = addResult({.meet = meet, .athlete = otherAthlete, .team = other});
    split("SPLITS", own);
    exec(QStringLiteral("INSERT INTO ATHINFO (ATHLETE) VALUES (?)"), {athlete});
    exec(QStringLiteral("INSERT INTO ENTRY (MEET, ATHLETE, I_R, TEAM) VALUES (?, ?, 'I', ?)"), {meet, athlete, team});
    // A relay of both teams: the removed athlete runs its second leg.
    exec(QStringLiteral("INSERT INTO RELAY (MEET, TEAM, [ATH(1)], [ATH(2)]) VALUES (?, ?, ?, ?)"),
         {meet, team, otherAthlete, athlete});
    // And the first and the last of eight legs of another, around a runner who stays.
    exec(QStringLiteral("INSERT INTO RELAY (MEET, TEAM, LETTER, [ATH(1)], [ATH(7)], [ATH(8)]) VALUES (?, ?, 'B', ?, ?, ?)"),
         {meet, team, athlete, otherAthlete, athlete});

    // A deletion the database refuses takes the whole purge back.
    gDb.ExecuteNative(
        QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON ATHLETE BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbAbort); // the error box
    show<frmPurgeAth>([](frmPurgeAth& f) {
        EXPECT_TRUE(click(f, QStringLiteral("SSOFastest"), 0));
        EXPECT_TRUE(ks::test::pick(f, QStringLiteral("CSCboTeam(0)"), 1));
        EXPECT_TRUE(click(f, QStringLiteral("cmdPurge")));
        EXPECT_TRUE(press(f, QStringLiteral("txtFastest"), Qt::Key_Escape));
    });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RESULT=?"), {own}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SPLITS")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT [ATH(2)] FROM RELAY")), athlete);
    gDb.ExecuteNative(QStringLiteral("DROP TRIGGER refuse"));

    host.clear();
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK); // "1 athletes removed."
    show<frmPurgeAth>([](frmPurgeAth& f) {
        EXPECT_TRUE(click(f, QStringLiteral("SSOFastest"), 0));
        EXPECT_TRUE(ks::test::pick(f, QStringLiteral("CSCboTeam(0)"), 1));
        EXPECT_TRUE(click(f, QStringLiteral("cmdPurge")));
        EXPECT_TRUE(press(f, QStringLiteral("txtFastest"), Qt::Key_Escape));
    });
    EXPECT_EQ(messages().last(), QStringLiteral("1 athletes removed."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE ATHLETE=?"), {athlete}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHINFO WHERE ATHLETE=?"), {athlete}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE ATHLETE=?"), {athlete}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RESULT=?"), {own}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RESULT=?"), {relay}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RESULT=?"), {others}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SPLITS")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT [ATH(1)] FROM RELAY")), otherAthlete);
    EXPECT_EQ(count(QStringLiteral("SELECT [ATH(2)] FROM RELAY")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT [ATH(1)] FROM RELAY WHERE LETTER='B'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT [ATH(7)] FROM RELAY WHERE LETTER='B'")), otherAthlete);
    EXPECT_EQ(count(QStringLiteral("SELECT [ATH(8)] FROM RELAY WHERE LETTER='B'")), 0);
}

TEST_F(PurgeTest, CloseAfterAPurgeRebuildsTheRanksAndCompactsTheDatabase)
{
    // The reason codes the rebuilt report database loads.
    ASSERT_TRUE(QFile::copy(sys::ResourceFolder() + QStringLiteral("/ksimprul.txt"), homeFile("ksimprul.txt")));
    addResult({.meet = meet, .athlete = athlete, .team = team, .mtEvent = 1, .rank = 3});
    const qint32 stale = addResult({.meet = meet, .athlete = otherAthlete, .team = other, .mtEvent = 2, .rank = 42});
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK); // " results removed."
    host.queueAnswer(ui::vbOK); // "The database will now be Optimized.  Please wait..."
    host.queueAnswer(ui::vbOK); // "Database Optimization Completed."
    show<frmPurgeAth>([](frmPurgeAth& f) {
        EXPECT_TRUE(ks::test::pick(f, QStringLiteral("CSCboTeam(0)"), 1));
        EXPECT_TRUE(typeInto(f, QStringLiteral("txtFastest"), QStringLiteral("0")));
        EXPECT_TRUE(click(f, QStringLiteral("cmdPurge")));
        EXPECT_TRUE(click(f, QStringLiteral("cmdExit")));
    });
    EXPECT_EQ(messages().at(1), QStringLiteral("1 results removed."));
    EXPECT_EQ(messages().last(), QStringLiteral("Database Optimization Completed."));
    ASSERT_TRUE(gDbOpen);
    EXPECT_EQ(rankOf(stale), 9999); // a row without a mark, ranked again
}

// Closed without a purge (none asked for, or the question answered No), neither purge form
// optimizes the database or ranks again: nothing more is said, and a stale rank stays.
TEST_F(PurgeTest, ClosingWithoutAPurgeOptimizesNothing)
{
    const qint32 stale = addResult({.meet = meet, .athlete = otherAthlete, .team = other, .mtEvent = 2, .rank = 42});
    for (const bool declined : {false, true}) {
        SCOPED_TRACE(declined ? "the purge declined" : "nothing asked");
        host.clear();
        if (declined)
            host.queueAnswer(ui::vbNo);
        show<frmPurgeAth>([&](frmPurgeAth& f) {
            if (declined) {
                EXPECT_TRUE(typeInto(f, QStringLiteral("txtFastest"), QStringLiteral("0")));
                EXPECT_TRUE(click(f, QStringLiteral("cmdPurge")));
            }
            EXPECT_TRUE(click(f, QStringLiteral("cmdExit")));
        });
        EXPECT_EQ(messages().size(), declined ? 1 : 0);
        EXPECT_EQ(rankOf(stale), 42);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT")), 1);
    }
    host.clear();
    show<frmPurgeMeets>([](frmPurgeMeets& f) { EXPECT_TRUE(click(f, QStringLiteral("cmdExit"))); });
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(rankOf(stale), 42);
}

constexpr const char* kChildDb = "KS_PURGE_KILL_DB";
constexpr const char* kChildPoint = "KS_PURGE_KILL_AT";

// Answers the purge's boxes as the person does, and waits to be killed at the box of POINT:
// "purged" once the rows are gone and before any rank is made again, "closing" when the form
// closes and is about to rank.
class KillingHost : public ui::ScopedTestHost {
public:
    QByteArray point;
    int messageBox(const ui::MessageRequest& request) override
    {
        if ((point == "purged" && request.text.endsWith(QLatin1String(" results removed.")))
            || (point == "closing" && request.text.startsWith(QLatin1String("The database will now be Optimized"))))
            ks::test::WaitToBeKilledAt(point);
        return ui::ScopedTestHost::messageBox(request);
    }
};

class PurgeKillChild : public ks::test::ConnectionTest {};

TEST_F(PurgeKillChild, PurgesUntilKilled)
{
    const QByteArray path = qgetenv(kChildDb);
    if (path.isEmpty())
        GTEST_SKIP() << "run by PurgeTest.AKilledPurgeOfResultsIsRankedAtTheNextOpening";
    ASSERT_TRUE(open(QString::fromUtf8(path)));
    GetOptions();
    gTeamCount = GetTeamArray(gDb);
    KillingHost killer;
    killer.point = qgetenv(kChildPoint);
    killer.queueAnswer(ui::vbYes); // remove all but the 2 fastest
    killer.queueAnswer(ui::vbOK);  // " results removed."
    killer.queueAnswer(ui::vbOK);  // "The database will now be Optimized.  Please wait..."
    killer.queueModal([](QDialog& d) {
        EXPECT_TRUE(typeInto(d, QStringLiteral("txtFastest"), QStringLiteral("2")));
        EXPECT_TRUE(click(d, QStringLiteral("cmdPurge")));
        EXPECT_TRUE(click(d, QStringLiteral("cmdExit")));
    });
    frmPurgeAth form;
    ui::ShowModal(form);
    ks::test::MarkPoint("not killed");
}

// A purge of results killed after its rows went and before the ranks were made again leaves the
// file marked: the next opening ranks it, so the results an earlier run left unranked (RANK 0)
// and the ranks the purge changed are right before the coach sees a list.
TEST_F(PurgeTest, AKilledPurgeOfResultsIsRankedAtTheNextOpening)
{
    // One athlete's 100 m finals: three left unranked, two ranked beyond the two fastest.
    QList<qint32> kept;
    int day = 0;
    for (qint32 mark : {1300, 1200, 1250})
        kept << addOwnResult({}, {.athlete = athlete, .team = team, .score = mark, .sortId = mark, .rank = 0},
                             QDate(2024, 4, ++day));
    for (int rank : {3, 4})
        addOwnResult({}, {.athlete = athlete, .team = team, .score = 1400, .sortId = 1400, .rank = rank}, QDate(2024, 4, ++day));
    const QString path = gDbPath;
    CloseGlobalRecordsets();
    gDbOpen = false;
    gDb.Close();
    const QByteArray before = readFile(path);
    int stale = 0;
    for (const char* point : {"purged", "closing"}) {
        SCOPED_TRACE(point);
        writeFile(path, before);
        {
            ks::test::ChildRun child(
                QStringLiteral("PurgeKillChild.PurgesUntilKilled"),
                {{QString::fromLatin1(kChildDb), path}, {QString::fromLatin1(kChildPoint), QString::fromLatin1(point)}});
            ASSERT_TRUE(child.reached(point)) << child.output().constData();
            child.kill();
            EXPECT_TRUE(child.killed());
        }
        {
            // As the kill left it: the two slowest gone, the rest not ranked again, the file marked.
            db::Database left = db::DBEngine().OpenDatabase(path, false, false, DatabaseConnect());
            EXPECT_TRUE(RanksPending(left));
            db::Recordset rs = left.OpenRecordset(QStringLiteral("SELECT RANK FROM RESULT ORDER BY RESULT"), db::dbOpenSnapshot);
            QList<qint32> ranks;
            for (; !rs.Eof(); rs.MoveNext())
                ranks << qint32(rs.Value(0).nzLong());
            rs.Close();
            left.Close();
            EXPECT_EQ(ranks, (QList<qint32>{0, 0, 0}));
        }
        ASSERT_TRUE(open(path));
        EXPECT_FALSE(RanksPending(gDb));
        const QList<qint32> opened = ranks(kept);
        EXPECT_EQ(opened, (QList<qint32>{3, 1, 2}));
        stale += opened != QList<qint32>{3, 1, 2} ? 1 : 0;
        CloseGlobalRecordsets();
        gDbOpen = false;
        gDb.Close();
    }
    EXPECT_EQ(stale, 0);
}

class PurgeMeetsTest : public PurgeTest {
protected:
    // A meet with a result and a relay team, each with a split.
    qint32 meetWithSplits(const QDate& start, const QString& type = QString())
    {
        const qint32 m = addMeet(start, type);
        split("SPLITS", addResult({.meet = m, .athlete = athlete, .team = team}));
        exec(QStringLiteral("INSERT INTO RELAY (MEET, TEAM, LETTER) VALUES (?, ?, 'A')"), {m, team});
        split("ESPLITS", maxKey("RELAY", "RELAY"));
        return m;
    }
    QStringList listed(frmPurgeMeets& f)
    {
        QStringList out;
        for (int i = 0; i < f.lstMeets->count(); ++i)
            out << f.lstMeets->item(i)->text().mid(f.lstMeets->item(i)->text().indexOf(QStringLiteral("Meet ")));
        return out;
    }
};

// A meet type chosen lists its meets ticked; the box's first row lists every meet, none ticked.
TEST_F(PurgeMeetsTest, TheMeetTypeBoxListsItsMeetsTicked)
{
    exec(QStringLiteral("DELETE FROM MEET"));
    exec(QStringLiteral("DELETE FROM CODE WHERE Type=3"));
    exec(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('G', 'Goal', 3)"));
    meetWithSplits(QDate(2000, 1, 1));
    meetWithSplits(QDate(1999, 6, 1), QStringLiteral("G"));
    show<frmPurgeMeets>([&](frmPurgeMeets& f) {
        ASSERT_GE(f.CSCboMeetType->count(), 2);
        ASSERT_TRUE(pick(f, QStringLiteral("CSCboMeetType"), 1));
        ASSERT_EQ(f.lstMeets->count(), 1);
        EXPECT_EQ(f.lstMeets->item(0)->checkState(), Qt::Checked);
        ASSERT_TRUE(pick(f, QStringLiteral("CSCboMeetType"), 0));
        ASSERT_EQ(f.lstMeets->count(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(f.lstMeets->item(i)->checkState(), Qt::Unchecked) << i;
        // Each row is the meet's date and name, the latest first.
        const QDate starts[] = {QDate(2000, 1, 1), QDate(1999, 6, 1)};
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(f.lstMeets->item(i)->text().startsWith(QLocale::system().toString(starts[i], QLocale::ShortFormat)
                                                               + QStringLiteral(" Meet ")))
                << f.lstMeets->item(i)->text().toStdString();
        EXPECT_TRUE(press(f, QStringLiteral("lstMeets"), Qt::Key_Escape));
    });
}

// "Select All" ticks every meet listed and "Clear All" unticks them; the purge after "Select All"
// removes them all, and the list left is empty.
TEST_F(PurgeMeetsTest, SelectAllTicksEveryMeetAndClearAllNone)
{
    exec(QStringLiteral("DELETE FROM MEET"));
    meetWithSplits(QDate(1999, 6, 1));
    meetWithSplits(QDate(2000, 1, 1));
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK); // "2 meet(s) removed."
    host.queueAnswer(ui::vbOK); // "No meets fit your criteria."
    show<frmPurgeMeets>([&](frmPurgeMeets& f) {
        ASSERT_EQ(f.lstMeets->count(), 2);
        const struct {
            int button;
            const char* caption;
            Qt::CheckState state;
        } buttons[] = {{0, "Select All", Qt::Checked}, {1, "Clear All", Qt::Unchecked}, {0, "Select All", Qt::Checked}};
        for (const auto& b : buttons) {
            SCOPED_TRACE(b.caption);
            EXPECT_EQ(f.cmdClear[b.button]->text(), QString::fromLatin1(b.caption));
            EXPECT_TRUE(click(f, QStringLiteral("cmdClear"), b.button));
            ASSERT_EQ(f.lstMeets->count(), 2);
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(f.lstMeets->item(i)->checkState(), b.state) << i;
        }
        EXPECT_TRUE(click(f, QStringLiteral("cmdPurge")));
        EXPECT_EQ(f.lstMeets->count(), 0);
        EXPECT_TRUE(press(f, QStringLiteral("lstMeets"), Qt::Key_Escape));
    });
    ASSERT_GE(messages().size(), 2);
    EXPECT_EQ(messages()[messages().size() - 2], QStringLiteral("2 meet(s) removed."));
    EXPECT_EQ(messages().last(), QStringLiteral("No meets fit your criteria."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MEET")), 0);
}

// The only meet ticked is the list's first: it goes, and the other stays.
TEST_F(PurgeMeetsTest, TheFirstMeetOfTheListAloneGoes)
{
    exec(QStringLiteral("DELETE FROM MEET"));
    const qint32 older = meetWithSplits(QDate(1999, 6, 1));
    const qint32 latest = meetWithSplits(QDate(2000, 1, 1));
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK); // "1 meet(s) removed."
    show<frmPurgeMeets>([&](frmPurgeMeets& f) {
        ASSERT_EQ(f.lstMeets->count(), 2);
        ASSERT_TRUE(pick(f, QStringLiteral("lstMeets"), 0));
        EXPECT_TRUE(press(f, QStringLiteral("lstMeets"), Qt::Key_Space));
        ASSERT_EQ(f.lstMeets->item(0)->checkState(), Qt::Checked);
        ASSERT_EQ(f.lstMeets->item(1)->checkState(), Qt::Unchecked);
        EXPECT_TRUE(click(f, QStringLiteral("cmdPurge")));
        // The bar counts the ticked meets only: the one removed filled it.
        EXPECT_EQ(f.SSPProgress->floodPercent(), 100);
        EXPECT_EQ(f.lstMeets->count(), 1);
        EXPECT_TRUE(press(f, QStringLiteral("lstMeets"), Qt::Key_Escape));
    });
    EXPECT_EQ(messages().last(), QStringLiteral("1 meet(s) removed."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MEET WHERE MEET=?"), {latest}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE MEET=?"), {latest}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MEET WHERE MEET=?"), {older}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE MEET=?"), {older}), 1);
}

// The meet purge's labels speak the coach's language, each with its own text.
TEST_F(PurgeMeetsTest, EachLabelTakesItsOwnTextInGerman)
{
    meetWithSplits(QDate(2000, 1, 1));
    const bool design = ui::EnglishDesignCaptions();
    SwitchLanguage(1031, QStringLiteral("German (Germany)"));
    ui::SetEnglishDesignCaptions(false);
    QStringList labels;
    show<frmPurgeMeets>([&](frmPurgeMeets& f) {
        for (const QLabel* l : f.findChildren<QLabel*>())
            if (l != f.StatusBar)
                labels << l->text();
        EXPECT_TRUE(press(f, QStringLiteral("lstMeets"), Qt::Key_Escape));
    });
    SwitchLanguage(1033, QStringLiteral("English (United States)"));
    ui::SetEnglishDesignCaptions(design);
    for (const QString& text :
         {QString::fromUtf8("Eine Bildlaufleiste unter der Liste bedeutet, dass rechts weitere Wettk\u00E4mpfe stehen.  "
                            "Rollen Sie die Liste nach rechts, um die \u00FCbrigen Wettk\u00E4mpfe zu erreichen."),
          QStringLiteral("Wettkampftyp:"), QStringLiteral("Wettkampfliste")})
        EXPECT_TRUE(labels.contains(text)) << text.toStdString();
}

TEST_F(PurgeMeetsTest, DatesAreInclusiveLatestFirstAndEachMeetGoesWhole)
{
    exec(QStringLiteral("DELETE FROM MEET"));
    const qint32 first = meetWithSplits(QDate(2000, 1, 1));  // Meet 2
    const qint32 last = meetWithSplits(QDate(2000, 12, 31)); // Meet 3
    const qint32 later = meetWithSplits(QDate(2001, 1, 1));  // Meet 4
    const qint32 goals = meetWithSplits(QDate(1999, 6, 1), QStringLiteral("G"));
    // The first meet's deletion is refused: it stays whole, and the next one goes.
    gDb.ExecuteNative(
        QStringLiteral(
            "CREATE TEMP TRIGGER refuse BEFORE DELETE ON RESULT WHEN OLD.MEET=%1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
            .arg(first));
    exec(QStringLiteral("UPDATE RESULT SET RANK=42"));
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK); // "1 meet(s) removed."
    show<frmPurgeMeets>([&](frmPurgeMeets& f) {
        EXPECT_EQ(listed(f), (QStringList{"Meet 4", "Meet 3", "Meet 2", "Meet 5"}));
        EXPECT_TRUE(
            typeInto(f, QStringLiteral("SSDateSince"), QLocale::system().toString(QDate(2000, 1, 1), QLocale::ShortFormat)));
        EXPECT_TRUE(click(f, QStringLiteral("chkUseSince")));
        EXPECT_TRUE(
            typeInto(f, QStringLiteral("SSDateUntil"), QLocale::system().toString(QDate(2000, 12, 31), QLocale::ShortFormat)));
        EXPECT_TRUE(click(f, QStringLiteral("chkUseUntil")));
        EXPECT_EQ(listed(f), (QStringList{"Meet 3", "Meet 2"}));
        EXPECT_EQ(f.lstMeets->item(0)->checkState(), Qt::Checked);
        EXPECT_TRUE(click(f, QStringLiteral("cmdPurge")));
        EXPECT_EQ(listed(f), (QStringList{"Meet 4", "Meet 2", "Meet 5"}));
        EXPECT_TRUE(press(f, QStringLiteral("lstMeets"), Qt::Key_Escape));
    });
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("1 meet(s) removed.\r")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MEET WHERE MEET=?"), {last}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE MEET=?"), {first}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RELAY WHERE MEET=?"), {first}), 1);
    for (qint32 m : {first, later, goals})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MEET WHERE MEET=?"), {m}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SPLITS WHERE SplitID NOT IN (SELECT RESULT FROM RESULT)")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ESPLITS WHERE SplitID NOT IN (SELECT RELAY FROM RELAY)")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ESPLITS")), 3);
    // Esc after a purge still rebuilt the ranks.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RANK=42")), 0);
}

} // namespace
