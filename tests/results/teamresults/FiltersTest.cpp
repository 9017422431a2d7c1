// The filters of the team results window, one table of (settings -> listed results in order),
// each case set as a person sets the window's controls.
#include "TeamResultsFixture.h"

#include "base/Clock.h"
#include "common/Drive.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/MultiColumnCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace ks::test {

namespace {

using S = TeamResultsTest::Scenario;

// One case: how to set the controls and what must then be listed. Both parts are functions taking
// the scenario, because the table is built before makeScenario has created any result keys.
struct FilterCase {
    const char* name;
    std::function<void(frmTeamResults*, const S&)> set;
    std::function<QList<qint32>(const S&)> expected;
};

void Click(QCheckBox* box)
{
    click(box);
}

void Type(QLineEdit* edit, const QString& text)
{
    typeInto(edit, text);
}

// The date goes in before the box is clicked, so the filter starts with its date already set.
// Element 4 of SSCFilter is the since box; element 0, used in the cases below, is the best box.
void Since(frmTeamResults* w, const QDate& date)
{
    w->SSDateSince->setDate(date);
    Click(w->SSCFilter[4]);
}

} // namespace

class TeamResultsFiltersTest : public TeamResultsTest {};

TEST_F(TeamResultsFiltersTest, EachFilterListsItsResultsInOrder)
{
    // The since cases are counted from the current day, so they hold on whatever day the test
    // runs.
    const QDate today = Today();
    const std::vector<FilterCase> cases = {
        {"track", [](frmTeamResults* w, const S&) { w->optTF->select(tfTrack); },
         // clang-format off
         [](const S& s) { return QList<qint32>{s.bobHand, s.bobAuto, s.bobV, s.indoorDash, s.catDq}; }},
        {"field lists no weight throw", [](frmTeamResults* w, const S&) { w->optTF->select(tfField); },
         [](const S& s) { return QList<qint32>{s.annLong, s.annShot, s.annHammer}; }},
        // clang-format on
        {"weight throw chosen in the field list",
         [](frmTeamResults* w, const S&) {
             // The track and field choice comes first because it decides what the event list
             // contains. Index 9 is the weight throw only in the field list; the next case uses
             // index 19 of the list for all events.
             w->optTF->select(tfField);
             w->ComboArray4->setCurrentIndex(9);
         },
         [](const S& s) { return QList<qint32>{s.bobWeight}; }},
        {"super weight, the last row of the all list", [](frmTeamResults* w, const S&) { w->ComboArray4->setCurrentIndex(19); },
         [](const S&) { return QList<qint32>{}; }},
        {"multi without sub-events", [](frmTeamResults* w, const S&) { w->optTF->select(tfMulti); },
         [](const S& s) { return QList<qint32>{s.annHept}; }},
        {"multi with sub-events",
         [](frmTeamResults* w, const S&) {
             w->optTF->select(tfMulti);
             Click(w->chkShowSub);
         },
         [](const S& s) {
             // The sub-events follow directly after the heptathlon they belong to; without the
             // check box only the heptathlon itself is listed.
             return QList<qint32>{s.annHept, s.annHeptHurdles, s.annHeptHigh};
         }},
        {"female", [](frmTeamResults* w, const S&) { w->optSex->select(1); },
         [](const S& s) {
             return QList<qint32>{s.annLong, s.annShot, s.annHammer, s.annHept, s.catDq};
         }},
        {"low age 20 on today", [](frmTeamResults* w, const S&) { Type(w->txtAge[0], QStringLiteral("20")); },
         [](const S& s) { return QList<qint32>{s.catDq}; }},
        {"indoors", [](frmTeamResults* w, const S&) { w->optInOut->select(1); },
         [](const S& s) { return QList<qint32>{s.indoorDash}; }},
        {"distance 100 in track",
         [](frmTeamResults* w, const S&) {
             w->optTF->select(tfTrack);
             Type(w->txtDist, QStringLiteral("100"));
         },
         // clang-format off
         [](const S& s) { return QList<qint32>{s.bobHand, s.bobAuto, s.bobV, s.indoorDash, s.catDq}; }},
        {"a meet chosen in team mode", [](frmTeamResults* w, const S&) {
             // clang-format on
             w->optTF->select(tfTrack);
             pick(*w, "cboMeets", 2); // newest first: the outdoor meet, then the indoor one
         },
         [](const S& s) { return QList<qint32>{s.indoorDash}; }},
        {"best with an empty box is the best one (stored rank)",
         [](frmTeamResults* w, const S&) {
             w->optTF->select(tfTrack);
             Click(w->SSCFilter[0]);
         },
         [](const S& s) { return QList<qint32>{s.bobHand}; }},
        {"best 0",
         [](frmTeamResults* w, const S&) {
             w->optTF->select(tfTrack);
             // The number is entered before the box is clicked, so the click applies it. 0 and abc
             // both fall back to 1, the same as an empty box.
             w->txtFastest->setText(QStringLiteral("0"));
             Click(w->SSCFilter[0]);
         },
         [](const S& s) { return QList<qint32>{s.bobHand}; }},
        {"best abc",
         [](frmTeamResults* w, const S&) {
             w->optTF->select(tfTrack);
             w->txtFastest->setText(QStringLiteral("abc"));
             Click(w->SSCFilter[0]);
         },
         [](const S& s) { return QList<qint32>{s.bobHand}; }},
        {"best 3 on the stored rank",
         [](frmTeamResults* w, const S&) {
             w->optTF->select(tfTrack);
             // Here the box is clicked first and the number typed afterwards, so the list also has
             // to follow a change of the number while the filter is on.
             Click(w->SSCFilter[0]);
             w->txtFastest->setText(QStringLiteral("3"));
         },
         // clang-format off
         [](const S& s) { return QList<qint32>{s.bobHand, s.bobAuto, s.bobV}; }},
        {"best 1 indoors re-runs the ranks", [](frmTeamResults* w, const S&) {
             // clang-format on
             w->optTF->select(tfTrack);
             // By stored rank the athlete's best is bobHand, an outdoor result. indoorDash can
             // only come first when the ranks are worked out again among the indoor results.
             w->optInOut->select(1);
             Click(w->SSCFilter[0]);
         },
         [](const S& s) { return QList<qint32>{s.indoorDash}; }},
        {"best 3 since an April date re-runs the ranks",
         [](frmTeamResults* w, const S&) {
             w->optTF->select(tfTrack);
             w->txtFastest->setText(QStringLiteral("3"));
             Since(w, QDate(2024, 4, 1));
             Click(w->SSCFilter[0]);
         },
         // clang-format off
         [](const S& s) { return QList<qint32>{s.bobHand, s.bobAuto, s.bobV}; }},
        {"since today without best filters nothing", [today](frmTeamResults* w, const S&) {
             // clang-format on
             w->optTF->select(tfTrack);
             Since(w, today);
         },
         // clang-format off
         [](const S& s) { return QList<qint32>{s.bobHand, s.bobAuto, s.bobV, s.indoorDash, s.catDq}; }},
        {"best since yesterday ranks from yesterday", [today](frmTeamResults* w, const S&) {
             // clang-format on
             w->optTF->select(tfTrack);
             // The since date adds no condition to the list this close to today, but it still
             // limits the ranking. No result in the scenario is that recent, so none gets a rank
             // and the list is empty, whereas the case above without the best box lists all five.
             Since(w, today.addDays(-1));
             Click(w->SSCFilter[0]);
         },
         [](const S&) { return QList<qint32>{}; }},
        {"since two days back limits the meets",
         [today](frmTeamResults* w, const S&) {
             w->optTF->select(tfTrack);
             // From two days back the date limits the list itself, so it comes out empty even
             // without the best box.
             Since(w, today.addDays(-2));
         },
         [](const S&) { return QList<qint32>{}; }},
    };
    // One scenario serves the whole table, since the cases only set filters and change no stored
    // result.
    const S s = makeScenario();
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case lets the controls start from their defaults; a second click
        // on a box left on from the case before would switch it off.
        frmTeamResults* w = openForTeam(s.teamA);
        ASSERT_TRUE(w);
        c.set(w, s);
        EXPECT_EQ(listed(w), c.expected(s)) << w->lastQuery().toStdString();
        closeWindow();
    }
    EXPECT_EQ(host.unscripted(), 0);
}

TEST_F(TeamResultsFiltersTest, SinceDatesCountFromTwoDaysBackOnly)
{
    // The day is passed in, so this test does not depend on the clock.
    const QDate today(2025, 3, 10);
    for (int back : {0, 1, 2}) {
        const SinceDateClause c = SinceDateFilter(true, today.addDays(-back), today);
        EXPECT_TRUE(c.changesRanking);
        // For 0 and 1 days back the SQL is empty and has no parameter; for 2 days back there is a
        // condition with exactly one. The ranking changes in all three cases.
        EXPECT_EQ(c.sql.isEmpty(), back < 2) << back;
        EXPECT_EQ(c.params.positional.size(), back < 2 ? 0u : 1u);
    }
    // With the box off, or with no valid date, the filter has no effect on the ranking.
    EXPECT_FALSE(SinceDateFilter(false, today.addDays(-5), today).changesRanking);
    EXPECT_FALSE(SinceDateFilter(true, QDate(), today).changesRanking);
}

TEST_F(TeamResultsFiltersTest, RelayAgesPickTheEventAgeGroup)
{
    const S s = makeScenario();
    // The two ages form one code, low * 100 + high, that must equal the event's: 15 and 18 give
    // 1518, while 12 and 0 give 1200 and list nothing. When both are zero or empty, the age is not
    // filtered.
    const struct {
        const char* low;
        const char* high;
        bool listed;
    } cases[] = {{"15", "18", true}, {"12", "0", false}, {"0", "0", true}, {"", "", true}, {"150", "1800", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.low) + "-" + c.high);
        frmTeamResults* w = openForTeam(s.teamA);
        choose(*w, "mnuRelays");
        // The low age is only set as text, and typing the high age afterwards acts as the user's
        // entry, so the list is read with both ages in place.
        w->txtAge[0]->setText(QString::fromLatin1(c.low));
        Type(w->txtAge[1], QString::fromLatin1(c.high));
        EXPECT_EQ(listed(w), c.listed ? QList<qint32>{s.relayResult} : QList<qint32>{}) << w->lastQuery().toStdString();
        closeWindow();
    }
    // Ages are kept to 0..99, so no age code overflows.
    EXPECT_EQ(RelayAgeCode(QStringLiteral("150"), QStringLiteral("1800")), 9999);
    EXPECT_EQ(RelayAgeCode(QStringLiteral("-3"), QStringLiteral("12")), 12);
}

TEST_F(TeamResultsFiltersTest, FastestNIsKeptToItsRange)
{
    const struct {
        const char* text;
        int n;
    } cases[] = {{"", 1}, {"0", 1}, {"abc", 1}, {"3", 3}, {"2.5", 2}, {"99999999999", 9999}, {"-4", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(FastestN(QString::fromLatin1(c.text)), c.n) << c.text;
}

TEST_F(TeamResultsFiltersTest, ADivisionCodeWithAnApostropheIsQuoted)
{
    const S s = makeScenario();
    // The doubled apostrophe is SQL's way of writing a single one, so the stored code is O'B, and
    // that is the value looked up in the combo below.
    exec(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('O''B', 'Open B', 4)"));
    exec(QStringLiteral("UPDATE MTEVENT SET DIVISION='O''B' WHERE MTEVENT=(SELECT MTEVENT FROM RESULT WHERE RESULT=?)"),
         {s.annLong});
    // The groups are read again after the new code is stored and before the window opens, so that
    // its division list can offer the code.
    GetGroups();
    frmTeamResults* w = openForMeet(s.outdoor);
    ASSERT_TRUE(w->meetMode());
    const int row = w->cboDivision->findValue(QStringLiteral("O'B"));
    // Row 0 is refused as well as a value that was not found, because the test needs a real
    // division entry to filter by.
    ASSERT_GT(row, 0);
    w->cboDivision->setCurrentIndex(row);
    // The apostrophe has to reach the query as data. Put bare between quotes, it would end the
    // text early and break the statement.
    EXPECT_EQ(listed(w), QList<qint32>{s.annLong}) << w->lastQuery().toStdString();
    EXPECT_EQ(host.unscripted(), 0);
}

} // namespace ks::test

namespace ks::test {

TEST_F(TeamResultsFiltersTest, ARelayRankingRunStartsFromClearedRanks)
{
    const S s = makeScenario();
    // A scratch rank another window's run left behind.
    exec(QStringLiteral("UPDATE RESULT SET TRANK=1 WHERE RESULT=?"), {s.indoorDash});
    frmTeamResults* w = openForTeam(s.teamA);
    choose(*w, "mnuRelays");
    // Outdoors alone changes which results compete, so the best filter clicked next needs a new
    // ranking run and cannot use the stored ranks.
    w->optInOut->select(0); // outdoors: the ranking changes
    click(*w, "SSCFilter", 0);
    EXPECT_EQ(listed(w), QList<qint32>{s.relayResult}) << w->lastQuery().toStdString();
    EXPECT_EQ(trankOf(s.indoorDash), 0) << "the run clears TRANK inside its own transaction";
    EXPECT_EQ(trankOf(s.relayResult), 1);
    EXPECT_EQ(host.unscripted(), 0);
}

} // namespace ks::test
