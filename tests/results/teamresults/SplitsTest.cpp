// Splits of a listed result: the split editor's members and title, the round words, and the leg
// times of the relay runners' drop-down.
#include "TeamResultsFixture.h"

#include "common/Drive.h"
#include "results/ResultSplits.h"
#include "results/frmSplits.h"

#include <QAction>

#include <gtest/gtest.h>

namespace ks::test {

// Uses the real split editor: showSplits opens it on the current row, copies its members into a
// SplitEditorRequest and unloads it. A test picks a row, calls showSplits and looks at requests.
class TeamResultsSplitsTest : public TeamResultsTest {
protected:
    // Splits of the current row; what the program's split editor opened with is kept in requests.
    void showSplits(frmTeamResults* w, bool byTool = false)
    {
        frmSplits& editor = SplitEditor();
        if (byTool)
            choose(*w, "SSCTool", 3);
        else
            w->ShowSplits();
        // An editor that did not load adds no request, so an unchanged count tells that nothing
        // opened.
        if (!editor.IsLoaded())
            return;
        SplitEditorRequest r;
        r.Title = editor.Title;
        r.Caption = editor.windowTitle();
        r.Distance = editor.Distance;
        r.ResultID = editor.ResultID;
        r.ResultTime = editor.ResultTime;
        r.IsRelay = editor.IsRelay;
        r.AthsInRelay = editor.AthsInRelay;
        r.Ath = {editor.Ath1, editor.Ath2, editor.Ath3, editor.Ath4, editor.Ath5, editor.Ath6, editor.Ath7, editor.Ath8};
        requests.push_back(r);
        // The editor is shared, so it is unloaded after the copy; otherwise IsLoaded could still
        // be true on the next call, even when nothing opened.
        UnloadSplitEditor();
    }
    void pick(frmTeamResults* w, qint32 resultKey)
    {
        // The row is looked up afresh by key. A failed ASSERT leaves this helper but not the test
        // that called it.
        const int row = rowOf(w, resultKey);
        ASSERT_GE(row, 0);
        w->TDBGResults->setRow(row);
    }
    std::vector<SplitEditorRequest> requests;
};

TEST_F(TeamResultsSplitsTest, RoundWordsFollowTheEntryWindows)
{
    const struct {
        const char* fp;
        const char* word;
        // clang-format off
    } cases[] = {{"F", "Finals"},         {"P", "Prelims"},       {"S", "Semi-Final"},  {"I", "Semi-Final"},
                 {"Q", "Quarter Finals"}, {"T", "Time Trial"},    {"L", "Relay Leadoff"}, {"Y", "Relay Split"},
                 {"s", ""},               {"", ""},               {"X", ""}};
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(RoundWord(QString::fromLatin1(c.fp)), QString::fromLatin1(c.word)) << c.fp;
}

TEST_F(TeamResultsSplitsTest, AnIndividualResultOpensTheEditorWithItsTitle)
{
    const Scenario s = makeScenario();
    frmTeamResults* w = openForTeam(s.teamA);
    EXPECT_TRUE(w->SSCTool[3]->isEnabled());
    pick(w, s.bobHand);
    showSplits(w, true);
    ASSERT_EQ(requests.size(), 1u);
    // A reference into the vector, valid until the next showSplits, whose push_back can move the
    // elements.
    const SplitEditorRequest& r = requests.front();
    EXPECT_EQ(r.ResultID, s.bobHand);
    EXPECT_EQ(r.Distance, 100);
    // The time as stored, 11.20, not the converted 11.44.
    EXPECT_EQ(r.ResultTime, 1120);
    EXPECT_FALSE(r.IsRelay);
    // The number and age group are taken from the grid's own cells; the sex, distance, mark and
    // round word are spelled out. Two blanks stand before the round.
    EXPECT_EQ(r.Title, QStringLiteral("Brown Bob - Event: ") + cellOf(w, s.bobHand, colEventNumber) + QStringLiteral(" [")
                           + cellOf(w, s.bobHand, colEventAge) + QStringLiteral(" Male 100m Dash] - Time: 11.2h  Prelims"));
    EXPECT_EQ(r.Caption, cellOf(w, s.bobHand, colStart) + QStringLiteral("   Meet: Spring Open"));

    // A quarter-final and a small letter.
    exec(QStringLiteral("UPDATE RESULT SET F_P='Q' WHERE RESULT=?"), {s.bobAuto});
    exec(QStringLiteral("UPDATE RESULT SET F_P='s' WHERE RESULT=?"), {s.bobV});
    // The window works from the list it has read, so the new F_P values need a fresh read, and the
    // row is picked again after it.
    w->GetTeamResults();
    pick(w, s.bobAuto);
    showSplits(w);
    pick(w, s.bobV);
    showSplits(w);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_TRUE(requests[1].Title.endsWith(QStringLiteral("  Quarter Finals")));
    EXPECT_TRUE(requests[2].Title.endsWith(QStringLiteral("11.44  "))) << requests[2].Title.toStdString();

    // A field event has no splits: nothing opens, nothing is said.
    pick(w, s.annLong);
    showSplits(w);
    EXPECT_EQ(requests.size(), 3u);
    EXPECT_EQ(host.unscripted(), 0);
}

TEST_F(TeamResultsSplitsTest, RelaysHandTheirRunners)
{
    const Scenario s = makeScenario();
    frmTeamResults* w = openForTeam(s.teamA);
    choose(*w, "mnuRelays");
    pick(w, s.relayResult);
    showSplits(w);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].IsRelay);
    EXPECT_EQ(requests[0].AthsInRelay, 4);
    // The order is that of the legs in RELAY, not of names or teams; Dan is from team BBB.
    EXPECT_EQ((std::array<qint32, 4>{requests[0].Ath[0], requests[0].Ath[1], requests[0].Ath[2], requests[0].Ath[3]}),
              (std::array<qint32, 4>{s.bob, s.dan, s.ann, s.cat}));
    EXPECT_TRUE(requests[0].Title.startsWith(QStringLiteral("AAA A - Event: "))) << requests[0].Title.toStdString();

    // Six runners: all eight legs are handed over.
    exec(QStringLiteral("UPDATE MTEVENT SET AthsInRelay=6 WHERE MTEVENT=(SELECT MTEVENT FROM RESULT WHERE RESULT=?)"),
         {s.relayResult});
    // The number of runners belongs to the event, the runners to the RELAY row, so both are
    // changed. A leg without a runner comes as 0, as leg 7 shows.
    exec(QStringLiteral("UPDATE RELAY SET [ATH(5)]=?, [ATH(6)]=? WHERE RELAY=?"), {s.ann, s.bob, s.relay});
    w->GetTeamResults();
    pick(w, s.relayResult);
    showSplits(w);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].AthsInRelay, 6);
    EXPECT_EQ(requests[1].Ath[4], s.ann);
    EXPECT_EQ(requests[1].Ath[5], s.bob);
    EXPECT_EQ(requests[1].Ath[6], 0);
}

TEST_F(TeamResultsSplitsTest, TheCommandsAreThereForAListedResult)
{
    const Scenario s = makeScenario();
    frmTeamResults* w = openForTeam(s.teamA);
    // No row is picked first: opening the window already leaves a current result.
    EXPECT_TRUE(w->SSCTool[3]->isEnabled());
    EXPECT_TRUE(w->mnuSplits->isEnabled());
}

TEST_F(TeamResultsSplitsTest, LegTimesFollowTheSplitInterval)
{
    // The relay distance is shared by four legs: 400 is 100 a leg, one interval of 100 or two of
    // 50. For 300 a leg is 75, no whole number of 100s, so there is no answer.
    EXPECT_EQ(SplitsPerLeg(400, 100), 1);
    EXPECT_EQ(SplitsPerLeg(400, 50), 2);
    EXPECT_EQ(SplitsPerLeg(400, 0), 1) << "one stored split per leg, as the split editor stores relays";
    EXPECT_EQ(SplitsPerLeg(1600, 0), 1);
    EXPECT_EQ(SplitsPerLeg(300, 100), std::nullopt);
    // Splits are running times, so a leg is its last split less that of the leg before: 2290 -
    // 1150 = 1140. With two per leg, the second, fourth, sixth and eighth count.
    EXPECT_EQ(LegTimes(1, {1150, 2290, 3420, 4550}), (std::array<qint32, 4>{1150, 1140, 1130, 1130}));
    EXPECT_EQ(LegTimes(2, {500, 1150, 1700, 2290, 2800, 3420, 4000, 4550}), (std::array<qint32, 4>{1150, 1140, 1130, 1130}));
    // Missing splits count as 0.
    EXPECT_EQ(LegTimes(1, {1150, 2290}), (std::array<qint32, 4>{1150, 1140, -2290, 0}));
}

TEST_F(TeamResultsSplitsTest, TheRunnersDropDownListsLegsWithTheirTimes)
{
    const Scenario s = makeScenario();
    frmTeamResults* w = openForTeam(s.teamA);
    choose(*w, "mnuRelays");
    pick(w, s.relayResult);
    w->TDBGResults->setCol(colRelayTeam);
    ASSERT_TRUE(w->TDBGResults->openDropDown(colRelayTeam));
    const ui::GridArray& legs = w->legList();
    ASSERT_EQ(legs.rows(), 4);
    EXPECT_EQ(legs.value(0, 1).toString(), QStringLiteral("Brown"));
    EXPECT_EQ(legs.value(1, 2).toString(), QStringLiteral("Dan"));
    // The time is padded on the left to ten characters.
    EXPECT_EQ(legs.value(0, 3).toString(), QStringLiteral("     11.50"));
    EXPECT_EQ(legs.value(3, 3).toString().trimmed(), QStringLiteral("11.30"));
    w->TDBGResults->closeDropDown();

    // SPLIT 50 with eight stored splits: every second one ends a leg.
    exec(QStringLiteral("DELETE FROM SPLITS"));
    // The fourth split, 2290, less the second, 1150, gives 11.40 for leg 2. The old four rows are
    // deleted first, as their indexes 1 to 4 would be there twice.
    const int eight[8] = {500, 1150, 1700, 2290, 2800, 3420, 4000, 4550};
    for (int i = 0; i < 8; ++i)
        exec(QStringLiteral("INSERT INTO SPLITS (SplitID, SplitIndex, Split) VALUES (?, ?, ?)"),
             {s.relayResult, i + 1, eight[i]});
    exec(QStringLiteral("UPDATE RESULT SET SPLIT=50 WHERE RESULT=?"), {s.relayResult});
    w->GetTeamResults();
    pick(w, s.relayResult);
    ASSERT_TRUE(w->TDBGResults->openDropDown(colRelayTeam));
    EXPECT_EQ(w->legList().value(1, 3).toString().trimmed(), QStringLiteral("11.40"));
    w->TDBGResults->closeDropDown();

    // A choice in the list changes nothing.
    EXPECT_FALSE(w->TDBGResults->setCellValue(w->TDBGResults->row(), colRelayTeam, QStringLiteral("ZZZ")));
    EXPECT_EQ(host.unscripted(), 0);
}

} // namespace ks::test
