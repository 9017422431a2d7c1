// Typing results into both windows: what a typed mark, status, DQ, wind, place and points
// become in the RESULT row of the cell's round and what the cell shows, the refusals, the
// round columns of each window, and the window's meet and team surviving other windows.
#include "ResEntryFixture.h"

#include "common/Drive.h"
#include "results/frmSplits.h"

#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"

#include <QApplication>
#include <QTest>

using namespace ks;
using ks::test::AthleteRow;
using ks::test::choose;
using ks::test::click;
using ks::test::MtEventRow;
using ks::test::ResEntryTest;

namespace {

// One window driven the same way: the cell of an event's round for the one athlete.
class Typing : public ResEntryTest {
protected:
    void SetUp() override
    {
        ResEntryTest::SetUp();
        runner = addAthlete({.team = teamA, .last = QStringLiteral("Runner"), .birth = QDate(2010, 5, 1)});
        dash = addEvent({.mtEv = 1, .event = 1, .distance = 100});
        longJump = addEvent({.mtEv = 2, .event = 11, .distance = 0});
        englishJump = addEvent({.mtEv = 3, .event = 11, .distance = 0, .unit = QStringLiteral("E")});
        run400 = addEvent({.mtEv = 4, .event = 2, .distance = 400});
        shot = addEvent({.mtEv = 5, .event = 13, .distance = 0});
    }

    // The window under test: by name (true) or by event.
    void open(bool name)
    {
        byName = name;
        if (name)
            resNa = openByName();
        else
            resEv = openByEvent();
        ASSERT_TRUE(name ? resNa != nullptr : resEv != nullptr);
    }
    ui::DataGrid& grid() { return byName ? *resNa->TDBGMtEvents : *resEv->TDBGAthlete; }
    // Makes the event numbered MTEV current and answers the grid row of the athlete's cells.
    int toEvent(int mtEv)
    {
        const QString number = QString::number(mtEv);
        if (byName) {
            const int r = rowOf(*resNa->TDBGMtEvents, 1, number);
            resNa->TDBGMtEvents->setRow(r);
            return r;
        }
        resEv->TDBGMtEvent->setRow(rowOf(*resEv->TDBGMtEvent, 2, number));
        resEv->TDBGAthlete->setRow(0);
        return 0;
    }
    // The column of KIND (0 mark, 1 DQ, 2 wind, 3 place, 4 points) of round group GROUP.
    int col(int group, int kind) const
    {
        static constexpr int kByName[4][5] = {
            {10, 11, 12, 13, 14}, {15, 16, 17, 18, -1}, {19, 20, 21, 22, -1}, {23, 24, 25, 26, -1}};
        static constexpr int kByEvent[4][5] = {
            {6, 7, 8, 9, 10}, {11, 12, 13, 14, -1}, {15, 16, 17, 18, -1}, {19, 20, 21, 22, -1}};
        return byName ? kByName[group][kind] : kByEvent[group][kind];
    }
    bool type(int mtEv, int group, int kind, const QString& text)
    {
        const int r = toEvent(mtEv);
        return grid().setCellValue(r, col(group, kind), text);
    }
    QString cell(int mtEv, int group, int kind)
    {
        const int r = toEvent(mtEv);
        grid().refresh();
        return grid().cellText(r, col(group, kind));
    }
    // The background the grid's cell-style handler gives a cell.
    QColor styleOf(int row, int c)
    {
        ui::GridStyle s;
        grid().fetchCellStyle(grid().bookmarkAt(row), c, s);
        return s.backColor.value_or(QColor());
    }
    // The background of the style a mark cell's text matches.
    QColor exhibition(int row, int c)
    {
        for (const ui::RegexStyle& r : grid().column(c).regexStyles)
            if (r.pattern.match(grid().cellText(row, c)).hasMatch())
                return grid().style(r.style)->backColor.value_or(QColor());
        return {};
    }
    qint32 eventKey(int mtEv) const
    {
        const qint32 keys[6] = {0, dash, longJump, englishJump, run400, shot};
        return keys[mtEv];
    }

    bool byName = true;
    frmResNa* resNa = nullptr;
    frmResEv* resEv = nullptr;
    qint32 runner = 0, dash = 0, longJump = 0, englishJump = 0, run400 = 0, shot = 0;
};

struct TypedCase {
    const char* typed;
    int mtEv; // 1 the 100 m, 2 a metric long jump, 3 an English long jump
    qint32 score;
    int nt;
    const char* timing; // "" when not checked
    const char* ex;
    const char* unit;
    const char* shown;
};

constexpr TypedCase kTyped[] = {
    {"12.34", 1, 1234, 0, "A", "", "M", "12.34"},
    {"12.3h", 1, 1230, 0, "H", "", "M", "12.3h"},
    {"X12.34", 1, 1234, 0, "A", "X", "M", "X12.34"},
    {"dq", 1, 0, 1, "", "", "M", "DQ"},
    {"dnf", 1, 0, 5, "", "", "M", "DNF"},
    {"nt", 1, 0, 4, "", "", "M", "NT"},
    {"17-05", 2, -(17 * 1200 + 500), 0, "", "", "E", "17-05.00"},
    {"52.10m", 3, -5210, 0, "", "", "M", "52.10m"},
    {"6.45", 2, -645, 0, "", "", "M", "6.45m"},
};

TEST_F(Typing, TypedMarksAreStoredAndShownInBothWindows)
{
    for (bool name : {true, false}) {
        open(name);
        for (const TypedCase& c : kTyped) {
            SCOPED_TRACE(std::string(name ? "by name: " : "by event: ") + c.typed);
            exec(QStringLiteral("DELETE FROM RESULT"));
            grid().refresh();
            EXPECT_TRUE(type(c.mtEv, 0, 0, QString::fromLatin1(c.typed)));
            const qint32 ev = eventKey(c.mtEv);
            EXPECT_EQ(field(runner, ev, QStringLiteral("F"), QStringLiteral("Score")).toInt(), c.score);
            EXPECT_EQ(field(runner, ev, QStringLiteral("F"), QStringLiteral("NT")).toInt(), c.nt);
            if (*c.timing) {
                EXPECT_EQ(field(runner, ev, QStringLiteral("F"), QStringLiteral("Timing")), QLatin1String(c.timing));
            }
            EXPECT_EQ(field(runner, ev, QStringLiteral("F"), QStringLiteral("Ex")), QLatin1String(c.ex));
            EXPECT_EQ(field(runner, ev, QStringLiteral("F"), QStringLiteral("Mark_YD")), QLatin1String(c.unit));
            EXPECT_EQ(field(runner, ev, QStringLiteral("F"), QStringLiteral("Team")).toInt(), teamA);
            EXPECT_EQ(field(runner, ev, QStringLiteral("F"), QStringLiteral("Meet")).toInt(), meet);
            EXPECT_EQ(cell(c.mtEv, 0, 0), QLatin1String(c.shown));
        }
        expectMessages({});
        (name ? static_cast<QWidget*>(resNa) : resEv)->close();
        settle();
    }
}

TEST_F(Typing, PrelimsSemisAndQuartersWriteTheirOwnRounds)
{
    for (bool name : {true, false}) {
        open(name);
        exec(QStringLiteral("DELETE FROM RESULT"));
        const char* rounds[4] = {"F", "P", "S", "Q"};
        for (int g = 0; g < 4; ++g)
            EXPECT_TRUE(type(1, g, 0, QStringLiteral("12.%1").arg(10 + g)));
        for (int g = 0; g < 4; ++g) {
            EXPECT_EQ(field(runner, dash, QLatin1String(rounds[g]), QStringLiteral("Score")).toInt(), 1210 + g) << rounds[g];
            EXPECT_EQ(cell(1, g, 0), QStringLiteral("12.%1").arg(10 + g));
        }
        expectMessages({});
        (name ? static_cast<QWidget*>(resNa) : resEv)->close();
        settle();
    }
}

TEST_F(Typing, RefusedMarksStoreNothing)
{
    for (bool name : {true, false}) {
        open(name);
        exec(QStringLiteral("DELETE FROM RESULT"));
        grid().refresh();
        // A lone X and an empty cell are refused without a word.
        EXPECT_FALSE(type(1, 0, 0, QStringLiteral("X")));
        EXPECT_FALSE(type(1, 0, 0, QString()));
        EXPECT_EQ(results(), 0);
        expectMessages({});
        // An emptied mark keeps the stored one.
        ASSERT_TRUE(type(1, 0, 0, QStringLiteral("12.34")));
        EXPECT_FALSE(type(1, 0, 0, QStringLiteral("  ")));
        expectMessages({QStringLiteral("Please use the Results Browser to Delete a Meet Result.")});
        EXPECT_EQ(field(runner, dash, QStringLiteral("F"), QStringLiteral("Score")).toInt(), 1234);
        // Place and points need a result of the round; the parser's own refusal.
        EXPECT_EQ(type(1, 1, 3, QStringLiteral("2")), name);
        EXPECT_EQ(type(1, 0, 4, QStringLiteral("2")), true);
        EXPECT_EQ(results(QStringLiteral("F_P='P'")), 0);
        expectMessages({QStringLiteral("You must enter a result before assigning a place.")});
        EXPECT_FALSE(type(1, 0, 0, QStringLiteral("12.3.4x")));
        EXPECT_EQ(field(runner, dash, QStringLiteral("F"), QStringLiteral("Score")).toInt(), 1234);
        EXPECT_EQ(messages().size(), 1);
        host.acceptUnscripted();
        host.clear();
        (name ? static_cast<QWidget*>(resNa) : resEv)->close();
        settle();
    }
}

TEST_F(Typing, ComponentBeforeItsTotalIsRefused)
{
    const qint32 decathlon = addEvent({.mtEv = 6, .event = 23, .distance = 0});
    addEvent({.mtEv = 7, .event = 1, .distance = 100, .multi = decathlon});
    open(true);
    exec(QStringLiteral("DELETE FROM RESULT"));
    const int row = rowOf(*resNa->TDBGMtEvents, 1, QStringLiteral("7"));
    ASSERT_GE(row, 0);
    resNa->TDBGMtEvents->setRow(row);
    EXPECT_FALSE(resNa->TDBGMtEvents->setCellValue(row, 10, QStringLiteral("11.00")));
    expectMessages({QStringLiteral("You must enter the result for the Multi Event that this Sub-Event is tied to.")});
    EXPECT_EQ(results(), 0);
    // The component row is tinted.
    EXPECT_EQ(resNa->TDBGMtEvents->cellStyle(row, 1).backColor, QColor(255, 192, 255));
}

TEST_F(Typing, WindReadings)
{
    struct Case {
        int mtEv;
        const char* typed;
        const char* stored; // "" nothing stored
        int messages;
    } cases[] = {
        {1, "-0.0", "NWI", 0}, {1, "25", "+2.5", 0}, {1, "-1", "-1.0", 0},
        {1, "12.5", "", 1},    {4, "1.0", "", 1},    {5, "1.0", "", 1},
    };
    for (bool name : {true, false}) {
        open(name);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name ? "by name: " : "by event: ") + c.typed);
            exec(QStringLiteral("DELETE FROM RESULT"));
            grid().refresh();
            ASSERT_TRUE(type(c.mtEv, 0, 0, c.mtEv == 5 ? QStringLiteral("10.00") : QStringLiteral("59.00")));
            const QString before = field(runner, eventKey(c.mtEv), QStringLiteral("F"), QStringLiteral("Wind"));
            EXPECT_TRUE(type(c.mtEv, 0, 2, QString::fromLatin1(c.typed)));
            const QString after = field(runner, eventKey(c.mtEv), QStringLiteral("F"), QStringLiteral("Wind"));
            EXPECT_EQ(after, *c.stored ? QString::fromLatin1(c.stored) : before);
            EXPECT_EQ(int(messages().size()), c.messages);
            host.acceptUnscripted();
            host.clear();
        }
        (name ? static_cast<QWidget*>(resNa) : resEv)->close();
        settle();
    }
}

TEST_F(Typing, DqPlacePointsAndTheirCells)
{
    for (bool name : {true, false}) {
        open(name);
        exec(QStringLiteral("DELETE FROM RESULT"));
        grid().refresh();
        const int r = toEvent(1);
        // A tick of a round without a result adds it, disqualified, with a light red box.
        ASSERT_TRUE(grid().toggleCell(r, col(1, 1)));
        EXPECT_EQ(field(runner, dash, QStringLiteral("P"), QStringLiteral("NT")).toInt(), 1);
        EXPECT_EQ(field(runner, dash, QStringLiteral("P"), QStringLiteral("Rank")).toInt(), 9999);
        grid().refresh();
        EXPECT_EQ(grid().cellValue(r, col(1, 1)), QVariant(true));
        EXPECT_EQ(styleOf(r, col(1, 1)), QColor(255, 192, 192));
        EXPECT_EQ(grid().cellText(r, col(1, 0)), QStringLiteral("DQ"));
        // A final with place 0 shows an empty place; points of 2.5 are kept in hundredths.
        ASSERT_TRUE(type(1, 0, 0, QStringLiteral("12.50")));
        EXPECT_EQ(cell(1, 0, 3), QString());
        EXPECT_TRUE(type(1, 0, 3, QStringLiteral("3")));
        EXPECT_EQ(field(runner, dash, QStringLiteral("F"), QStringLiteral("Place")).toInt(), 3);
        EXPECT_EQ(cell(1, 0, 3), QStringLiteral("3"));
        // Points are read as Val reads them: "1.5.2" is 1.5 points.
        EXPECT_TRUE(type(1, 0, 4, QStringLiteral("1.5.2")));
        EXPECT_EQ(field(runner, dash, QStringLiteral("F"), QStringLiteral("Points")).toInt(), 150);
        EXPECT_TRUE(type(1, 0, 4, QStringLiteral("2.5")));
        EXPECT_EQ(field(runner, dash, QStringLiteral("F"), QStringLiteral("Points")).toInt(), 250);
        EXPECT_EQ(cell(1, 0, 4), QStringLiteral("2.5"));
        // An exhibition mark takes the exhibition style.
        ASSERT_TRUE(type(1, 0, 0, QStringLiteral("X12.40")));
        grid().refresh();
        EXPECT_EQ(exhibition(r, col(0, 0)), QColor(255, 192, 192));
        // Unticking takes the disqualification back.
        ASSERT_TRUE(grid().toggleCell(r, col(1, 1)));
        EXPECT_EQ(field(runner, dash, QStringLiteral("P"), QStringLiteral("NT")).toInt(), 0);
        expectMessages({});
        (name ? static_cast<QWidget*>(resNa) : resEv)->close();
        settle();
    }
}

TEST_F(Typing, WindowKeepsItsMeetAndTeamWhenOtherWindowsChangeThem)
{
    const qint32 other = addMeet(QStringLiteral("Other"), QDate(2024, 5, 1));
    for (bool name : {true, false}) {
        open(name);
        exec(QStringLiteral("DELETE FROM RESULT"));
        gCurrentMeet = other;
        gCurrentTeam = teamB;
        gCurrentAthlete = 0;
        ASSERT_TRUE(type(1, 0, 0, QStringLiteral("12.34")));
        EXPECT_EQ(field(runner, dash, QStringLiteral("F"), QStringLiteral("Meet")).toInt(), meet);
        EXPECT_EQ(field(runner, dash, QStringLiteral("F"), QStringLiteral("Team")).toInt(), teamA);
        // Activation puts them back as well.
        gCurrentMeet = other;
        if (name)
            resNa->Form_Activate();
        else
            resEv->Form_Activate();
        EXPECT_EQ(gCurrentMeet, meet);
        expectMessages({});
        (name ? static_cast<QWidget*>(resNa) : resEv)->close();
        settle();
    }
}

TEST_F(Typing, ByNameCreditsResultsForTeamAndTheFilterChangesNothing)
{
    open(true);
    exec(QStringLiteral("DELETE FROM RESULT"));
    // "Results for Team" credits B; choosing A in the team filter does not change that.
    resNa->CSCboTeam[1]->setCurrentIndex(2);
    resNa->CSCboTeam[0]->setCurrentIndex(1);
    settle();
    ASSERT_TRUE(type(1, 0, 0, QStringLiteral("12.34")));
    EXPECT_EQ(field(runner, dash, QStringLiteral("F"), QStringLiteral("Team")).toInt(), teamB);
    // Its blank row gives the athlete's own team back.
    resNa->CSCboTeam[1]->setCurrentIndex(0);
    ASSERT_TRUE(type(1, 1, 0, QStringLiteral("12.44")));
    EXPECT_EQ(field(runner, dash, QStringLiteral("P"), QStringLiteral("Team")).toInt(), teamA);
    expectMessages({});
}

TEST_F(Typing, RoundTogglesShowAndHideTheirColumns)
{
    open(true);
    ui::DataGrid& g = *resNa->TDBGMtEvents;
    EXPECT_TRUE(g.columnVisible(10));
    EXPECT_FALSE(g.columnVisible(19));
    click(*resNa, "SSRibShow", 2);
    EXPECT_TRUE(g.columnVisible(19));
    EXPECT_TRUE(g.columnVisible(21)); // outdoor: the wind column comes with its round
    click(*resNa, "SSRibShow", 0);
    EXPECT_FALSE(g.columnVisible(10));
    EXPECT_FALSE(g.columnVisible(14));
    resNa->close();
    settle();

    open(false);
    ui::DataGrid& a = *resEv->TDBGAthlete;
    EXPECT_TRUE(a.columnVisible(6));
    EXPECT_FALSE(a.columnVisible(15));
    click(*resEv, "SSRibShow", 2);
    EXPECT_TRUE(a.columnVisible(15));
    // Activation follows the toggles (semi-finals stay shown).
    resEv->Form_Activate();
    EXPECT_TRUE(a.columnVisible(15));
    EXPECT_TRUE(a.columnVisible(16));
    expectMessages({});
}

} // namespace

namespace {

TEST_F(Typing, ClosingOneWindowLeavesTheOtherWriting)
{
    open(true);
    frmResNa* first = resNa;
    open(false);
    first->close();
    settle();
    ASSERT_TRUE(type(1, 0, 0, QStringLiteral("12.34")));
    EXPECT_EQ(field(runner, dash, QStringLiteral("F"), QStringLiteral("Score")).toInt(), 1234);
    EXPECT_EQ(cell(1, 0, 0), QStringLiteral("12.34"));
    expectMessages({});
}

// Splits on a typed time open the program's split editor on that result, titled with the time.
TEST_F(Typing, SplitsOpenTheEditorOnTheTypedTime)
{
    for (bool name : {true, false}) {
        SCOPED_TRACE(name ? "by name" : "by event");
        exec(QStringLiteral("DELETE FROM RESULT"));
        open(name);
        ASSERT_TRUE(type(1, 0, 0, QStringLiteral("12.34")));
        grid().setRow(toEvent(1));
        grid().setCol(col(0, 0));
        QAction* splits = name ? resNa->mnuSplits : resEv->mnuSplits;
        ASSERT_TRUE(splits->isEnabled());
        choose(splits);
        frmSplits& editor = SplitEditor();
        EXPECT_TRUE(editor.IsLoaded());
        EXPECT_EQ(editor.ResultTime, 1234);
        EXPECT_EQ(editor.ResultID, number(QStringLiteral("SELECT RESULT FROM RESULT WHERE ATHLETE=%1").arg(runner)));
        EXPECT_TRUE(editor.Title.contains(QStringLiteral("12.34"))) << editor.Title.toStdString();
        UnloadSplitEditor();
        expectMessages({});
        (name ? static_cast<QWidget*>(resNa) : resEv)->close();
        settle();
    }
}

} // namespace

namespace {

// A person opens the split editor from the window and types the splits at once, key by key, each
// followed by Tab: the first split keeps its minutes as the later ones do.
TEST_F(Typing, SplitsTypedRightAfterTheEditorOpensKeepTheirMinutes)
{
    for (bool name : {true, false}) {
        SCOPED_TRACE(name ? "by name" : "by event");
        exec(QStringLiteral("DELETE FROM RESULT"));
        exec(QStringLiteral("DELETE FROM SPLITS"));
        open(name);
        ASSERT_TRUE(type(4, 0, 0, QStringLiteral("4:40.00")));
        grid().setRow(toEvent(4));
        grid().setCol(col(0, 0));
        choose(name ? resNa->mnuSplits : resEv->mnuSplits);
        frmSplits& editor = SplitEditor();
        ASSERT_TRUE(editor.IsLoaded());
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        const auto focused = [&]() -> QWidget* { return QApplication::focusWidget() ? QApplication::focusWidget() : &editor; };
        // Between a person's keys the program goes on with its work.
        for (const char* typed : {"1:12.0", "2:20.5", "3:31.25"}) {
            for (const char c : std::string(typed)) {
                QTest::keyClick(focused(), c);
                settle();
            }
            QTest::keyClick(focused(), Qt::Key_Tab);
            settle();
        }
        ASSERT_TRUE(click(editor, "cmdSave", 0));
        const qint32 result = number(QStringLiteral("SELECT RESULT FROM RESULT WHERE ATHLETE=%1").arg(runner));
        QStringList stored;
        db::Recordset rs = gDb.OpenRecordset(
            QStringLiteral("SELECT SplitIndex, Split FROM SPLITS WHERE SplitID=%1 ORDER BY SplitIndex").arg(result),
            db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            stored << QStringLiteral("%1:%2").arg(rs.Value(0).nzLong()).arg(rs.Value(1).nzLong());
        rs.Close();
        EXPECT_EQ(stored, (QStringList{"1:7200", "2:14050", "3:21125", "4:28000"}));
        expectMessages({});
        (name ? static_cast<QWidget*>(resNa) : resEv)->close();
        settle();
    }
}

} // namespace

namespace {

// Each event row of the window by name shows its own event's name.
TEST_F(Typing, EachEventRowByNameNamesItsEvent)
{
    open(true);
    const struct {
        int mtEv;
        int event;
    } rows[] = {{1, 1}, {2, 11}, {4, 2}, {5, 13}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mtEv);
        const int row = rowOf(*resNa->TDBGMtEvents, 1, QString::number(r.mtEv));
        ASSERT_GE(row, 0);
        EXPECT_EQ(resNa->TDBGMtEvents->cellText(row, 8), gEventNames[size_t(r.event)]);
    }
    EXPECT_NE(gEventNames[1], gEventNames[2]);
}

} // namespace
