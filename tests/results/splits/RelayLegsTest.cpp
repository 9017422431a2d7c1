// The relay side of the split editor: runners and leg times, proposed distances, stored legs
// with "Saved", Save and then Update, the event a leg is stored under, refused legs, ranks across
// meets, the warning about changed stored legs, and the results windows' shared recordset left alone.
#include "SplitsFixture.h"

#include "base/ErrorHandler.h"
#include "base/LocalText.h"
#include "common/Drive.h"

#include <QLineEdit>
#include <QPushButton>

using namespace ks;
using ks::test::click;
using ks::test::SplitsTest;

namespace {

// Tests the split editor on relay results, where each runner's leg time can be stored as a result
// row of its own, marked N. The helpers make a relay with its running splits, fill the shared
// editor's members and open it; the tests then press the leg buttons with queued answers and read
// the stored rows back through legRows. The editor is one object reused by every opening, so a
// reference taken once stays good after Unload and a later openRelay.
class RelayLegsTest : public SplitsTest {
protected:
    // The base setup has to run first, since the runners are added to the team it provides. The
    // order of the list matters: it gives the leg order in openRelay and the runner numbers in
    // legRows.
    void SetUp() override
    {
        SplitsTest::SetUp();
        for (const char* name : {"SMITH", "JONES", "MCDONALD", "Brown"})
            runners << addAthlete(team, QStringLiteral("M"), QString::fromLatin1(name));
    }

    // A relay result (I_R "R") of EVENT and DISTANCE at MEETKEY, timed SCORE.
    qint32 addRelay(int event, qint32 distance, qint32 score, qint32 meetKey = 0, const QString& stage = QStringLiteral("F"))
    {
        ks::test::EventRow e;
        // A meet key of 0 stands for the fixture's own meet; only the test that ranks across meets
        // passes another.
        e.meet = meetKey ? meetKey : meet;
        e.event = event;
        e.distance = distance;
        e.iR = QStringLiteral("R");
        ks::test::ResultRow r;
        r.meet = e.meet;
        r.athlete = 77; // the relay's key
        r.team = team;
        // The event row is added first because the result needs its key.
        r.mtEvent = addEvent(e);
        r.iR = QStringLiteral("R");
        r.event = event;
        r.distance = distance;
        r.score = r.sortId = score;
        r.stage = stage;
        return addResult(r);
    }
    // The 4x400 relay most tests start from: splits 50.00, 1:41.00, 2:35.00, 3:30.00.
    qint32 addMileRelay()
    {
        const qint32 relay = addRelay(19, 1600, 21000);
        // Splits are running times in hundredths, so the legs are their differences: 50.00, 51.00,
        // 54.00 and 55.00.
        addSplits(relay, {5000, 10100, 15500, 21000});
        return relay;
    }
    // Fills the members before ShowSplitEditor, which draws from them. Distance is 1600 whatever
    // relay is opened, so the distances proposed for other relays in ProposalsByRelayKind cannot
    // come from this member.
    frmSplits& openRelay(qint32 relay, qint32 time, int legs = 4,
                         const QString& title = QStringLiteral("Finals  AAA  4x400m Relay"))
    {
        frmSplits& e = SplitEditor();
        e.AthsInRelay = legs;
        e.Distance = 1600;
        e.ResultID = relay;
        e.ResultTime = time;
        e.IsRelay = true;
        const std::array<qint32*, 8> keys = {&e.Ath1, &e.Ath2, &e.Ath3, &e.Ath4, &e.Ath5, &e.Ath6, &e.Ath7, &e.Ath8};
        // All eight keys are written, with 0 past the end of the list, because the editor would
        // otherwise keep runners from an earlier opening.
        for (int i = 0; i < 8; ++i)
            *keys[size_t(i)] = i < runners.size() ? runners[i] : 0;
        e.Title = title;
        ShowSplitEditor();
        return e;
    }
    QStringList boxes(frmSplits& e, int legs)
    {
        QStringList out;
        for (int i = 0; i < legs; ++i)
            out << e.txtDist[size_t(i)]->text();
        return out;
    }
    QStringList buttons(frmSplits& e, int legs)
    {
        QStringList out;
        for (int i = 0; i < legs; ++i)
            out << e.cmdSaveSplit[size_t(i)]->text();
        return out;
    }
    // The leg rows (I_R "N") as "athlete event distance score rank".
    QStringList legRows()
    {
        // Athletes are printed as their place in runners, counted from 1, so the expected rows
        // need no database keys. An athlete not in the list would print as 0, and one listed twice
        // prints as the first place.
        QStringList out;
        db::Recordset rs =
            gDb.OpenRecordset(QStringLiteral("SELECT * FROM RESULT WHERE I_R='N' ORDER BY MEET, ATHLETE"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(runners.indexOf(qint32(rs.Value("ATHLETE").nzLong())) + 1)
                       .arg(rs.Value("EVENT").nzLong())
                       .arg(rs.Value("DISTANCE").nzLong())
                       .arg(rs.Value("SCORE").nzLong())
                       .arg(rs.Value("RANK").nzLong());
        rs.Close();
        return out;
    }
    // A leg button is marked as stored by taking the window's own colour. This overload hides the
    // base class's stored(), which is why the tests write SplitsTest::stored to read the split
    // rows.
    bool stored(QPushButton* b) { return b->palette().color(QPalette::Button) == b->palette().color(QPalette::Window); }

    QList<qint32> runners;
};

TEST_F(RelayLegsTest, RunnersLegTimesAndProposals)
{
    const qint32 relay = addRelay(19, 1600, 21000);
    // The 0 leaves split 3 without a time. That removes two leg times, its own and the next one,
    // since leg 4 is split 4 minus split 3.
    addSplits(relay, {5000, 10100, 0, 21000});
    frmSplits& e = openRelay(relay, 21000);
    EXPECT_TRUE(e.SSFRelay->isVisibleTo(&e));
    EXPECT_FALSE(e.SSFSplits->isVisibleTo(&e));
    EXPECT_EQ(e.SplitCount(), 4);
    const ui::GridArray& cells = e.RunnerCells();
    ASSERT_EQ(cells.rows(), 4);
    EXPECT_EQ(cells.value(0, 0).toInt(), 1);
    EXPECT_EQ(cells.value(0, 1).toString(), QStringLiteral("Smith"));
    EXPECT_EQ(cells.value(2, 1).toString(), QStringLiteral("McDonald"));
    EXPECT_EQ(cells.value(1, 2).toString(), QStringLiteral("A"));
    // Leg times are padded on the left to ten characters, so the blanks are part of the value.
    EXPECT_EQ(cells.value(0, 3).toString(), QStringLiteral("     50.00"));
    EXPECT_EQ(cells.value(1, 3).toString(), QStringLiteral("     51.00"));
    EXPECT_FALSE(cells.value(2, 3).isValid()); // its own split has no time
    EXPECT_FALSE(cells.value(3, 3).isValid()); // the split before has none
    EXPECT_EQ(buttons(e, 4), QStringList(4, QStringLiteral("Not Saved")));
    // the leg after a split without a time keeps its box as it was
    EXPECT_EQ(boxes(e, 4), (QStringList{"400", "400", "400", ""}));
    EXPECT_EQ(e.TDBGSwimmers->rowCount(), 4);
}

TEST_F(RelayLegsTest, ProposalsByRelayKind)
{
    struct Case {
        int event;
        qint32 distance;
        int legs;
        QString proposed;
    };
    // The proposal is the relay distance divided by the legs, rounded to a whole number: 1000 / 3
    // gives 333. Halves go to the even number, so 110 / 4 = 27.5 gives 28 but 130 / 4 = 32.5 gives
    // 32. Events 20 and 21 get no proposal, although 800 and 4000 divide evenly by 4.
    const Case cases[] = {{19, 1600, 4, "400"}, {19, 1000, 3, "333"}, {22, 110, 4, "28"},  {19, 130, 4, "32"},
                          {20, 800, 4, ""},     {21, 4000, 4, ""},    {19, 800, 2, "400"}, {19, 3200, 8, "400"}};
    for (const Case& c : cases) {
        const qint32 relay = addRelay(c.event, c.distance, 30000);
        // Takes as many running splits as there are legs, so the number of stored splits sets the
        // number of columns.
        addSplits(relay, QList<qint32>{7000, 15000, 22000, 30000, 37000, 44000, 51000, 58000}.mid(0, c.legs));
        frmSplits& e = openRelay(relay, 30000, c.legs);
        EXPECT_EQ(boxes(e, c.legs), QStringList(c.legs, c.proposed)) << c.event << " " << c.distance;
        EXPECT_EQ(buttons(e, c.legs), QStringList(c.legs, QStringLiteral("Not Saved")));
        EXPECT_EQ(e.SplitCount(), c.legs);
        // A relay of two legs still keeps four runner rows, while the buttons follow the real
        // number of legs.
        EXPECT_EQ(e.RunnerCells().rows(), c.legs == 2 ? 4 : c.legs);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(e.cmdSaveSplit[size_t(i)]->isVisibleTo(&e), i < c.legs) << i;
        e.Unload();
    }
}

TEST_F(RelayLegsTest, SaveThenUpdateTheSameRow)
{
    const qint32 relay = addMileRelay();
    frmSplits& e = openRelay(relay, 21000);
    // Answers are queued before the click, because the question is asked and answered inside it.
    host.queueAnswer(ui::vbYes);
    click(e, "cmdSaveSplit", 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], QStringLiteral("Save \rA Smith\r400 Run as a Relay Leg ?"));
    EXPECT_EQ(host.last().title, QStringLiteral("Save Relay Split as Individual Result"));
    EXPECT_EQ(host.last().buttons, ui::Buttons::YesNo);
    // Runner 1, event 1, 400, 50.00, rank 1.
    EXPECT_EQ(legRows(), QStringList{"1 1 400 5000 1"});
    EXPECT_EQ(e.cmdSaveSplit[0]->text(), QStringLiteral("Saved"));
    EXPECT_TRUE(stored(e.cmdSaveSplit[0]));
    // LegSaved tells whether the last drawing of the window found a stored leg, not whether one
    // was saved since. It turns true only after the reopening below.
    EXPECT_FALSE(e.LegSaved(0));

    host.clear();
    // One metre more moves the leg from event 1 to event 2. The question now says Update, and the
    // same row changes event and distance instead of a second row being added.
    e.txtDist[0]->setText(QStringLiteral("401"));
    host.queueAnswer(ui::vbYes);
    click(e, "cmdSaveSplit", 0);
    EXPECT_EQ(messages(), QStringList{"Update \rA Smith\r401 Run as a Relay Leg ?"});
    EXPECT_EQ(legRows(), QStringList{"1 2 401 5000 1"});

    // No stores nothing
    host.queueAnswer(ui::vbNo);
    click(e, "cmdSaveSplit", 1);
    EXPECT_EQ(legRows().size(), 1);
    EXPECT_EQ(e.cmdSaveSplit[1]->text(), QStringLiteral("Not Saved"));
    e.Unload();

    // The stored leg shows on the next opening with its own distance.
    openRelay(relay, 21000);
    EXPECT_EQ(buttons(e, 4), (QStringList{"Saved", "Not Saved", "Not Saved", "Not Saved"}));
    // The stored 401 takes the place of the proposed 400, while legs without a row keep the
    // proposal.
    EXPECT_EQ(boxes(e, 4), (QStringList{"401", "400", "400", "400"}));
    EXPECT_TRUE(e.LegSaved(0));
    EXPECT_FALSE(e.LegSaved(1));
}

TEST_F(RelayLegsTest, ARunnerOnTwoLegsHasOneLegRow)
{
    // With the same athlete on legs 1 and 2, the second save finds the row of the first. It asks
    // to update and replaces 50.00 with leg 2's 51.00.
    runners[1] = runners[0];
    const qint32 relay = addMileRelay();
    frmSplits& e = openRelay(relay, 21000);
    host.queueAnswer(ui::vbYes);
    click(e, "cmdSaveSplit", 0);
    host.clear();
    e.txtDist[1]->setText(QStringLiteral("401"));
    host.queueAnswer(ui::vbYes);
    click(e, "cmdSaveSplit", 1);
    EXPECT_EQ(messages(), QStringList{"Update \rA Smith\r401 Run as a Relay Leg ?"});
    EXPECT_EQ(legRows(), QStringList{"1 2 401 5100 1"});
}

TEST_F(RelayLegsTest, LegEventsByDistanceAndTheHurdleRelay)
{
    const qint32 relay = addMileRelay();
    frmSplits& e = openRelay(relay, 21000, 4, QStringLiteral("Finals  AAA  4x400m Relay"));
    e.txtDist[1]->setText(QStringLiteral("401"));
    host.queueAnswer(ui::vbYes);
    click(e, "cmdSaveSplit", 0);
    host.queueAnswer(ui::vbYes);
    click(e, "cmdSaveSplit", 1);
    // Both legs have rank 1 because they are in different events: 400 is stored under event 1 and
    // 401 under event 2.
    EXPECT_EQ(legRows(), (QStringList{"1 1 400 5000 1", "2 2 401 5100 1"}));

    // The hurdle relay is known by its event, whatever its title says.
    exec("DELETE FROM RESULT WHERE I_R='N'");
    // Four legs of 16.00 over 440, so 110 is proposed for each. The title passed below does not
    // mention hurdles, yet the leg is stored under event 5.
    const qint32 hurdles = addRelay(22, 440, 6400);
    addSplits(hurdles, {1600, 3200, 4800, 6400});
    openRelay(hurdles, 6400, 4, QStringLiteral("Finals  AAA  4x110m"));
    EXPECT_EQ(boxes(e, 4), QStringList(4, QStringLiteral("110")));
    host.queueAnswer(ui::vbYes);
    click(e, "cmdSaveSplit", 2);
    EXPECT_EQ(legRows(), QStringList{"3 5 110 1600 1"});
}

// A leg time sorts as an automatic time in the relay's unit, over whatever an earlier leg row held
// (a hand time, a status, a stale key).
TEST_F(RelayLegsTest, ALegStoresItsTimeAsItsSortKey)
{
    const qint32 relay = addMileRelay();
    // Gives the relay a unit and a hand timing, to show that a leg takes over the unit E but not
    // the H.
    exec(QStringLiteral("UPDATE RESULT SET MARK_YD='E', TIMING='H' WHERE RESULT=?"), {db::Variant(relay)});
    ks::test::ResultRow old;
    old.meet = meet;
    old.athlete = runners[1];
    old.team = team;
    // The old leg has to lie in the relay's own event, or the save would not find it and would add
    // a second row.
    old.mtEvent = number(QStringLiteral("SELECT MTEVENT FROM RESULT WHERE RESULT=?"), {db::Variant(relay)});
    old.iR = QStringLiteral("N");
    old.distance = 400;
    old.score = 9990;
    old.sortId = 10014;
    old.nt = 2;
    old.timing = QStringLiteral("H");
    addResult(old);
    frmSplits& e = openRelay(relay, 21000);
    // Leg 1 is a new row and leg 2 overwrites the old one. Both must end in the same form.
    for (int leg : {0, 1}) {
        host.queueAnswer(ui::vbYes);
        click(e, "cmdSaveSplit", leg);
    }
    QStringList rows;
    db::Recordset rs =
        gDb.OpenRecordset(QStringLiteral("SELECT SCORE, SORT_ID, NT, TIMING, MARK_YD FROM RESULT WHERE I_R='N' ORDER BY SCORE"),
                          db::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        rows << QStringLiteral("%1 %2 %3 '%4' %5")
                    .arg(rs.Value("SCORE").nzLong())
                    .arg(rs.Value("SORT_ID").nzLong())
                    .arg(rs.Value("NT").nzLong())
                    .arg(rs.Value("TIMING").nzString(), rs.Value("MARK_YD").nzString());
    rs.Close();
    // The sort key equals the score, and status and timing are cleared. Nothing is left of the old
    // 9990, 10014, 2 and H.
    EXPECT_EQ(rows, (QStringList{"5000 5000 0 '' E", "5100 5100 0 '' E"}));
}

TEST_F(RelayLegsTest, RefusedLegs)
{
    const qint32 relay = addRelay(20, 800, 21000);
    // Split 2 lies before split 1, so leg 2 is 4000 - 5000 = -1000, which the cell shows as 10.00
    // without a sign.
    addSplits(relay, {5000, 4000, 0, 21000});
    frmSplits& e = openRelay(relay, 21000);
    EXPECT_EQ(e.RunnerCells().value(1, 3).toString(), QStringLiteral("10.00")); // shown by its size
    struct Case {
        int button;
        const char* distance;
        int message;
    };
    // Leg 3 has neither time nor distance and gives only the time message, so the time is checked
    // before the distance. Leg 1 has a time of 50.00 and therefore gets as far as the distance
    // check, which an empty box and a box without a number both fail.
    const Case cases[] = {
        {1, "400", 9261}, // a negative leg
        {2, "", 2734},    // no time: only the time message
        {3, "", 2734},    // the split before has no time
        {0, "", 2735},    // no distance
        {0, "x", 2735},
    };
    for (const Case& c : cases) {
        host.clear();
        e.txtDist[size_t(c.button)]->setText(QString::fromLatin1(c.distance));
        host.queueAnswer(ui::vbOK);
        click(e, "cmdSaveSplit", c.button);
        EXPECT_EQ(messages(), QStringList{GetLocalText(c.message)}) << c.button << " " << c.distance;
    }
    EXPECT_TRUE(legRows().isEmpty());

    // A runner whose athlete row is gone.
    exec("DELETE FROM ATHLETE WHERE Athlete=?", {db::Variant(runners[0])});
    // The names are read when the window opens, so it is closed and opened again after the athlete
    // row is deleted.
    e.Unload();
    openRelay(relay, 21000);
    EXPECT_EQ(e.RunnerCells().value(0, 1).toString(), QString());
    host.clear();
    // A usable distance, so that only the missing athlete can refuse this leg.
    e.txtDist[0]->setText(QStringLiteral("200"));
    host.queueAnswer(ui::vbOK);
    click(e, "cmdSaveSplit", 0);
    EXPECT_EQ(messages(), QStringList{GetLocalText(9262)});
    EXPECT_TRUE(legRows().isEmpty());
    EXPECT_TRUE(e.IsLoaded());
}

TEST_F(RelayLegsTest, LegsRankAcrossMeets)
{
    const qint32 second = addMeet(QDate(2024, 5, 1));
    const qint32 third = addMeet(QDate(2024, 6, 1));
    const QList<std::pair<qint32, qint32>> relays = {{meet, 5200}, {second, 4900}, {third, 5000}};
    for (const auto& [m, leg] : relays) {
        const qint32 relay = addRelay(19, 1600, 21000, m);
        addSplits(relay, {leg, 10100, 15500, 21000});
        frmSplits& e = openRelay(relay, 21000);
        host.queueAnswer(ui::vbYes);
        click(e, "cmdSaveSplit", 0);
        e.Unload();
    }
    // Each save ranks the event anew over all meets. The 52.00 was alone when it was stored and
    // ends third, behind 49.00 and 50.00.
    EXPECT_EQ(legRows(), (QStringList{"1 1 400 5200 3", "1 1 400 4900 1", "1 1 400 5000 2"}));
}

TEST_F(RelayLegsTest, ChangedStoredLegsWarnBeforeClosing)
{
    const qint32 relay = addMileRelay();
    const QString warning = QStringLiteral("You have changed times for previously saved legs.\r"
                                           "If you want to update those relay legs you must save them each individually.\r"
                                           "If you exit now, those legs will not get updated.\r\r"
                                           "Do you want to return to the Splits Form so you can save these legs ?");
    frmSplits& e = openRelay(relay, 21000);
    host.queueAnswer(ui::vbYes);
    click(e, "cmdSaveSplit", 0);
    // The leg must be stored in an earlier opening, since LegSaved stays false in the opening that
    // saved it. Without closing here, the typed time would give no warning.
    e.Unload();

    openRelay(relay, 21000);
    ASSERT_TRUE(e.LegSaved(0));
    // Changes leg 1 from 50.00 to 49.00. Leg 2 changes as well, but it was never stored and so
    // does not count for the warning.
    type(e, 0, 1, "49.00");
    EXPECT_TRUE(e.LegSaved(0)); // the redraw found the stored leg again
    host.clear();
    host.queueAnswer(ui::vbYes);
    click(e, "cmdSave", 0);
    EXPECT_EQ(messages(), QStringList{warning});
    EXPECT_TRUE(e.IsLoaded());
    // No: OK saves, without the leg updated
    host.clear();
    host.queueAnswer(ui::vbNo);
    click(e, "cmdSave", 0);
    EXPECT_EQ(messages(), QStringList{warning});
    EXPECT_FALSE(e.IsLoaded());
    // The splits and the stored leg now differ on purpose: split 1 is 49.00, while the leg row
    // keeps 50.00.
    EXPECT_EQ(SplitsTest::stored(relay), (QStringList{"1:4900", "2:10100", "3:15500", "4:21000"}));
    EXPECT_EQ(legRows(), QStringList{"1 1 400 5000 1"});

    // Cancel and No: closes without the save question and without saving
    openRelay(relay, 21000);
    type(e, 0, 1, "48.00");
    host.clear();
    host.queueAnswer(ui::vbNo);
    click(e, "cmdSave", 1);
    EXPECT_EQ(messages(), QStringList{warning});
    EXPECT_FALSE(e.IsLoaded());
    // Still 49.00 from the save before; the typed 48.00 was dropped.
    EXPECT_EQ(SplitsTest::stored(relay)[0], QStringLiteral("1:4900"));

    // A leg saved again (and even answered No) no longer warns.
    openRelay(relay, 21000);
    type(e, 0, 1, "48.00");
    host.clear();
    host.queueAnswer(ui::vbNo);
    click(e, "cmdSaveSplit", 0);
    click(e, "cmdSave", 0);
    EXPECT_EQ(messages().size(), 1); // only the leg's question
}

TEST_F(RelayLegsTest, ALanguageChangeRelabelsTheWindow)
{
    const qint32 relay = addMileRelay();
    frmSplits& e = openRelay(relay, 21000);
    host.queueAnswer(ui::vbYes);
    click(e, "cmdSaveSplit", 0);
    ASSERT_EQ(e.cmdSaveSplit[0]->text(), QStringLiteral("Saved"));
    SwitchLanguage(1031, QStringLiteral("German")); // the notice reaches the open editor
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Zwischenzeiten"));
    EXPECT_EQ(e.cmdSave[1]->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(e.SSFRelay->title(), QStringLiteral("Staffelläufer"));
    EXPECT_EQ(buttons(e, 4), QStringList(4, QStringLiteral("Nicht gespeichert"))); // until the next redraw
    // The typed time is the one split 2 already has, so the entry only forces a redraw. That finds
    // the stored leg and gives its button the translated text.
    type(e, 0, 2, "1:41.00");
    EXPECT_EQ(e.cmdSaveSplit[0]->text(), QStringLiteral("Gespeichert"));
    // The other tests here compare English texts, so the language is set back.
    SwitchLanguage(1033, QStringLiteral("English"));
}

TEST_F(RelayLegsTest, TheSharedResultRecordsetIsLeftAlone)
{
    const qint32 run = addRun(26000);
    const qint32 relay = addMileRelay();
    db::Recordset& shared = ResultTable(QStringLiteral("ZID"));
    // Puts the shared recordset on another result. Saving the leg and closing with OK both work on
    // the database, and neither may move, close or re-index this recordset.
    shared.Seek("=", db::Variant(run));
    ASSERT_FALSE(shared.NoMatch());
    frmSplits& e = openRelay(relay, 21000);
    host.queueAnswer(ui::vbYes);
    click(e, "cmdSaveSplit", 0);
    click(e, "cmdSave", 0);
    EXPECT_TRUE(gRsResult.IsOpen());
    EXPECT_EQ(gRsResult.Index(), QStringLiteral("ZID"));
    EXPECT_EQ(gRsResult.Value("RESULT").nzLong(), run);
}

TEST_F(RelayLegsTest, AFailingLegSaveIsReportedAndTheWindowStaysUsable)
{
    const qint32 relay = addMileRelay();
    // The file refuses a leg row: an index whose expression fails for it.
    gDb.ExecuteNative(
        QStringLiteral("CREATE INDEX refuse_leg ON RESULT ((CASE WHEN I_R = 'N' THEN abs(-9223372036854775808) END))"));
    // The index could be made because no N row existed yet. For any other row the CASE has no
    // match and yields null; for an N row abs() of the smallest 64-bit integer overflows, so just
    // the leg insert fails.
    frmSplits& e = openRelay(relay, 21000);
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbCancel); // the error box: go on
    click(e, "cmdSaveSplit", 0);
    EXPECT_EQ(gErrSource, QStringLiteral("frmSplits.SaveRelayLeg"));
    EXPECT_EQ(host.prompts(ui::PromptKind::Message).size(), 2);
    EXPECT_TRUE(e.IsLoaded());
    // A failed save must not mark the button as stored, so the person can see that the leg still
    // has to be saved.
    EXPECT_EQ(e.cmdSaveSplit[0]->text(), QStringLiteral("Not Saved"));
    EXPECT_TRUE(legRows().isEmpty());
    gDb.ExecuteNative(QStringLiteral("DROP INDEX refuse_leg"));
    host.clear();
    // With the index gone, the same click in the same open window succeeds, so the failure left
    // nothing behind that blocks a second try.
    host.queueAnswer(ui::vbYes);
    click(e, "cmdSaveSplit", 0);
    EXPECT_EQ(legRows(), QStringList{"1 1 400 5000 1"});
}

} // namespace
