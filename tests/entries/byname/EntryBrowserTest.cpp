// The entries browser: opening over the meet browser's meet, its filters, sorts, positioning,
// the relays view with its runner list, the cells, a change of meet and the HTML export.
#include "EntriesFixture.h"

#include "base/LocalText.h"
#include "common/Drive.h"
#include "common/ExportFileDialog.h"
#include "core/ComboLoaders.h"
#include "reports/frmRptMeet.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::clickHeading;
using ks::test::EntriesTest;
using ks::test::EntryEventRow;
using ks::test::EntryRow;
using ks::test::ExportFileSeen;
using ks::test::queueExportFile;
using ks::test::typeInto;

namespace {

// Three athletes with different ages on 1 June 2024: Doe is 14, Ames still 11 because her birthday
// is in July, and O'Neil 16. Two teams, a race and a jump give each filter and sort something to
// separate.
class EntryBrowserTest : public EntriesTest {
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        meet = makeMeet();
        abc = addTeam(QStringLiteral("ABC"), QStringLiteral("Abc Club"));
        xyz = addTeam(QStringLiteral("XYZ"), QStringLiteral("Xyz Club"));
        dash = addEntryEvent(meet, EntryEventRow{.mtEv = 1});
        jump = addEntryEvent(meet, EntryEventRow{.mtEv = 2, .event = 11, .distance = 0});
        // Stored in capitals on purpose: the browser shows "Doe", while the runner list of a relay
        // shows the name as stored.
        doe = addAthlete(abc, QStringLiteral("DOE"), QStringLiteral("SAM"), QDate(2010, 3, 1));
        ames = addAthlete(xyz, QStringLiteral("Ames"), QStringLiteral("Ann"), QDate(2012, 7, 1), QStringLiteral("F"));
        oneil = addAthlete(abc, QStringLiteral("O'Neil"), QStringLiteral("Pat"), QDate(2008, 1, 1));
    }
    qint32 meet = 0, abc = 0, xyz = 0, dash = 0, jump = 0, doe = 0, ames = 0, oneil = 0;
};

} // namespace

// The report and export dialogs of both entry windows: each command runs over its window, and the
// current meet is what it was afterwards.
TEST_F(EntryBrowserTest, ReportAndExportCommandsRunTheirDialogs)
{
    QStringList ran;
    // The report moves the current meet; the window puts it back.
    const auto queueReports = [this, &ran](int n) {
        // One queued handler serves one dialog, so there must be as many as there are commands to
        // run.
        for (int i = 0; i < n; ++i)
            host.queueModal(QStringLiteral("frmRptMeet"), [&ran](QDialog& d) {
                // A cast to a reference throws if some other dialog comes up.
                auto& form = dynamic_cast<frmRptMeet&>(d);
                EXPECT_TRUE(form.forEligibility && form.forEntry);
                // The parent's object name tells which of the two windows ran the command; the
                // list is compared in order at the end.
                ran << QStringLiteral("report ") + form.parentWidget()->objectName();
                // Stands in for the report's own change of the current meet. Without it the check
                // after each command would pass even if the window restored nothing.
                gCurrentMeet = 0;
                click(form, "SSCPrint", 1);
            });
    };
    queueReports(2);
    addEntry(meet, dash, doe, abc);
    ASSERT_TRUE(openBrowser(meet));
    // The menu item and the toolbar button must lead to the same report.
    for (QAction* a : {browser->mnuEntryReport, browser->SSCTool[5]}) {
        ASSERT_TRUE(a->isEnabled()) << a->objectName().toStdString();
        a->trigger();
        EXPECT_EQ(gCurrentMeet, meet);
    }
    // The entries export dialog opens over the window, on the window's meet.
    host.queueModal(QStringLiteral("frmExpEnt"), [&ran](QDialog& d) {
        ran << QStringLiteral("export ") + d.parentWidget()->objectName();
        // The dialog is left at once; what matters here is its parent and that the current meet
        // survives.
        d.reject();
    });
    ASSERT_TRUE(browser->mnuExport->isEnabled());
    browser->mnuExport->trigger();
    EXPECT_EQ(gCurrentMeet, meet);
    // Opened while the browser is still there, so both windows exist together until TearDown.
    ASSERT_TRUE(openByName(meet));
    queueReports(2);
    for (QAction* a : {byName->mnuPrint, byName->SSCTool[5]}) {
        ASSERT_TRUE(a->isEnabled()) << a->objectName().toStdString();
        a->trigger();
        EXPECT_EQ(gCurrentMeet, meet);
    }
    EXPECT_EQ(ran, (QStringList{"report frmEntry", "report frmEntry", "export frmEntry", "report frmEntNa", "report frmEntNa"}));
}

TEST_F(EntryBrowserTest, OpensOverTheMeetBrowsersMeetSortedByName)
{
    addEntry(meet, dash, doe, abc, {.score = 1234});
    addEntry(meet, jump, ames, xyz, {.score = -450});
    addEntry(meet, dash, oneil, abc);
    ASSERT_TRUE(openBrowser(meet));
    EXPECT_EQ(lastNames(), (QStringList{"Ames", "Doe", "O'Neil"}));
    EXPECT_TRUE(browser->TDBGEntry->caption().endsWith("  Spring Open"));
    // Column 2 is the last name, the order a newly opened browser starts with.
    EXPECT_EQ(browser->SortedColumn, 2);
    // One window: a second opening brings it forward.
    EXPECT_EQ(OpenEntryBrowser(), browser.data());
    // No event has a session, so the session combo and column 14 are hidden. Column 20, the
    // division, is hidden because the meet isn't grouped O.
    EXPECT_FALSE(browser->cboSession->isVisibleTo(browser));
    EXPECT_FALSE(browser->TDBGEntry->columnVisible(14));
    EXPECT_FALSE(browser->TDBGEntry->columnVisible(20));
    EXPECT_TRUE(browser->mnuExport->isEnabled());
    EXPECT_TRUE(browser->mnuEntryReport->isEnabled());
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

namespace {

// One filter of the panel and the last names it leaves.
struct BrowserFilterCase {
    const char* name;
    QString ageGroups;
    QDate ageUp;
    std::function<void(frmEntry*)> choose;
    QStringList expected;
};

} // namespace

TEST_F(EntryBrowserTest, FiltersNarrowTheList)
{
    // The dash is in session 2A and the jump in session 2 without a letter. Picking "2A" leaves
    // the dash alone, while picking "2" takes in both.
    exec("UPDATE MTEVENTE SET SESSION=2, SESSION_LTR='A', DIVISION='V', BRACKET=0 WHERE MTEVENT=?", {dash});
    exec("UPDATE MTEVENTE SET SESSION=2, SESSION_LTR='', DIVISION='JV' WHERE MTEVENT=?", {jump});
    addCode(4, QStringLiteral("V"), QStringLiteral("Varsity"));
    addCode(4, QStringLiteral("JV"), QStringLiteral("Junior varsity"));
    // Has to follow addCode, so that the division combo can offer V and JV.
    GetGroups();
    addEntry(meet, dash, doe, abc);
    addEntry(meet, jump, ames, xyz);
    addEntry(meet, jump, oneil, abc);
    // Selects by the visible text. A missing item is recorded as a failure, but the case runs on
    // with the list unfiltered.
    auto pickText = [](ui::MultiColumnCombo* c, const QString& text) {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).trimmed() == text) {
                c->setListIndex(i);
                return;
            }
        ADD_FAILURE() << "no item " << text.toStdString();
    };
    // For ages 12 to 14 only Doe, at 14, remains: Ames is 11 and O'Neil 16. Without an age-up date
    // there are no ages to compare, so the same input leaves all three. The team case stands last
    // because the current team is checked after the loop.
    const std::vector<BrowserFilterCase> cases = {
        {"session 2A", "A", QDate(2024, 6, 1), [&](frmEntry* w) { pickText(w->cboSession, "2A"); }, {"Doe"}},
        {"session 2", "A", QDate(2024, 6, 1), [&](frmEntry* w) { pickText(w->cboSession, "2"); }, {"Ames", "Doe", "O'Neil"}},
        {"women", "A", QDate(2024, 6, 1), [](frmEntry* w) { click(*w, "optSex", 1); }, {"Ames"}},
        {"men", "A", QDate(2024, 6, 1), [](frmEntry* w) { click(*w, "optSex", 0); }, {"Doe", "O'Neil"}},
        {"ages 12 to 14 at the age-up date",
         "A",
         QDate(2024, 6, 1),
         [](frmEntry* w) {
             typeInto(*w, "txtAge", 0, "12");
             typeInto(*w, "txtAge", 1, "14");
         },
         {"Doe"}},
        {"ages without an age-up date add nothing",
         "A",
         QDate(),
         [](frmEntry* w) {
             typeInto(*w, "txtAge", 0, "12");
             typeInto(*w, "txtAge", 1, "14");
         },
         {"Ames", "Doe", "O'Neil"}},
        // clang-format off
        {"division of a meet grouped O", "O", QDate(2024, 6, 1),
         [](frmEntry* w) { w->cboDivision->setListIndex(w->cboDivision->findValue("JV")); }, {"Ames", "O'Neil"}},
        // clang-format on
        {"team", "A", QDate(2024, 6, 1), [&](frmEntry* w) { w->CSCboTeam->setListIndex(teamRow(xyz)); }, {"Ames"}},
    };
    for (const BrowserFilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the window opens, since it takes the meet's grouping and age-up date when
        // it opens.
        exec("UPDATE MEET SET AgeGroups=?, AgeUp=? WHERE MEET=?",
             {c.ageGroups, c.ageUp.isValid() ? db::Variant(c.ageUp) : db::Variant::null(), meet});
        ASSERT_TRUE(openBrowser(meet));
        // All three must be listed before the filter is applied, which also shows that the
        // previous case left no filter behind.
        ASSERT_EQ(lastNames().size(), 3);
        c.choose(browser);
        EXPECT_EQ(lastNames(), c.expected);
        EXPECT_EQ(browser->TDBGEntry->columnVisible(14), true);
        EXPECT_EQ(browser->TDBGEntry->columnVisible(20), c.ageGroups == "O");
        browser->close();
        delete browser.data();
    }
    EXPECT_EQ(gCurrentTeam, xyz);
    // The blank team row lists every team again.
    ASSERT_TRUE(openBrowser(meet));
    // A team is chosen first so that the blank row has a filter to undo.
    browser->CSCboTeam->setListIndex(teamRow(xyz));
    browser->CSCboTeam->setListIndex(0);
    EXPECT_EQ(gCurrentTeam, 0);
    EXPECT_EQ(lastNames().size(), 3);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

TEST_F(EntryBrowserTest, DivisionOfAMeetGroupedByAgeDivisions)
{
    exec("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
         "VALUES (7, 'Under 14', 'U14', 0, 13, 'Y', 'Y')");
    const qint32 bracket = 7;
    // The jump alone gets the division, so filtering by it must leave Ames and drop Doe.
    exec("UPDATE MTEVENTE SET BRACKET=? WHERE MTEVENT=?", {bracket, jump});
    exec("UPDATE MEET SET AgeGroups='D' WHERE MEET=?", {meet});
    addEntry(meet, dash, doe, abc);
    addEntry(meet, jump, ames, xyz);
    ASSERT_TRUE(openBrowser(meet));
    ASSERT_GT(browser->cboDivision->count(), 1);
    // For a meet grouped D the combo's values are bracket keys written as text, so the key 7 is
    // looked up as "7".
    browser->cboDivision->setListIndex(browser->cboDivision->findValue(QString::number(bracket)));
    EXPECT_EQ(lastNames(), QStringList{"Ames"});
    // Shows that the filter went into the SQL as a bound parameter; the list alone could have come
    // out right by other means.
    EXPECT_TRUE(browser->LastStatement.contains(" and Bracket=?"));
    // Column 22 shows the division's abbreviation in place of an age range.
    EXPECT_EQ(browser->TDBGEntry->cellText(0, 22), "U14");
}

TEST_F(EntryBrowserTest, HeaderSortsAndTheirToggles)
{
    // A third event for girls of 11 to 12, so that sex and age range have two values each to sort.
    const qint32 girls = addEntryEvent(meet, EntryEventRow{.mtEv = 3, .sex = "F", .loHi = 1112});
    addEntry(meet, dash, doe, abc);
    addEntry(meet, girls, ames, xyz);
    addEntry(meet, jump, oneil, abc);
    ASSERT_TRUE(openBrowser(meet));
    ui::DataGrid* g = browser->TDBGEntry;
    auto heading = [&](int col) { clickHeading(*browser, "TDBGEntry", col); };
    heading(15);
    EXPECT_EQ(column(15), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(browser->SortedColumn, 15);
    heading(21); // first click: ascending
    EXPECT_EQ(column(21), (QStringList{"F", "M", "M"}));
    // A second click on the same heading turns the order round.
    heading(21);
    EXPECT_EQ(column(21), (QStringList{"M", "M", "F"}));
    heading(22); // first click: ascending by age range (99, open, comes before 1112)
    EXPECT_EQ(column(22).last(), "11-12");
    heading(22);
    EXPECT_EQ(column(22).first(), "11-12");
    // Events are sorted by number, then distance, then name, not by the text shown in the column.
    heading(11);
    EXPECT_EQ(browser->EntryOrder, "mteventE.Event, mteventE.distance,Last,First");
    heading(12); // the note has no order of its own
    EXPECT_EQ(browser->EntryOrder, "mteventE.Event, mteventE.distance,Last,First");
    EXPECT_EQ(browser->SortedColumn, 11);
    choose(*browser, "mnuLastEntered");
    EXPECT_EQ(browser->SortedColumn, 0);
    // The newest entry comes first. They were added as Doe, Ames, O'Neil, so the list is the
    // reverse of that.
    EXPECT_EQ(lastNames(), (QStringList{"O'Neil", "Ames", "Doe"}));
    EXPECT_EQ(g->row(), 0);
    // Activation sorts by name again.
    browser->Form_Activate();
    EXPECT_EQ(lastNames(), (QStringList{"Ames", "Doe", "O'Neil"}));
}

TEST_F(EntryBrowserTest, LettersAndFindPositionByLastName)
{
    addEntry(meet, dash, doe, abc);
    addEntry(meet, jump, ames, xyz);
    addEntry(meet, dash, oneil, abc);
    ASSERT_TRUE(openBrowser(meet));
    // By name the rows are Ames 0, Doe 1 and O'Neil 2, so D lands on row 1.
    click(*browser, "cmdLetter", 3); // D
    EXPECT_EQ(browser->TDBGEntry->row(), 1);
    click(*browser, "cmdLetter", 25); // Z: nothing at or after it, the row stays
    EXPECT_EQ(browser->TDBGEntry->row(), 1);
    host.queueInput(QStringLiteral("O'N"));
    choose(*browser, "SSCTool", 4);
    EXPECT_EQ(browser->TDBGEntry->row(), 2);
    // An empty answer still prompts, and puts the list back on its first row.
    host.queueInput(QString());
    choose(*browser, "SSCTool", 4);
    EXPECT_EQ(browser->TDBGEntry->row(), 0);
    EXPECT_EQ(host.prompts(ui::PromptKind::Input).size(), 2);
    EXPECT_EQ(host.prompts(ui::PromptKind::Input).first().text, "Enter the Name to look for: ");
}

TEST_F(EntryBrowserTest, RelaysViewAndItsRunnerList)
{
    const qint32 relayEv = addEntryEvent(meet, EntryEventRow{.mtEv = 5, .event = 19, .distance = 400, .iR = "R", .runners = 4});
    // The empty second leg checks that a gap is kept as a blank row and not closed up.
    addRelay(meet, relayEv, abc, "A", {doe, 0, oneil});
    QList<qint32> eight;
    for (int i = 0; i < 8; ++i)
        eight << addAthlete(xyz, QStringLiteral("Zed%1").arg(i), "Zoe");
    addRelay(meet, relayEv, xyz, "A", eight);
    addRelay(meet, relayEv, abc, "B", {9999}); // a key of no athlete
    addEntry(meet, dash, doe, abc);
    ASSERT_TRUE(openBrowser(meet));
    ui::DataGrid* g = browser->TDBGEntry;
    choose(*browser, "mnuRelays");
    ASSERT_TRUE(browser->RelaysView);
    EXPECT_TRUE(browser->mnuRelays->isChecked());
    // Relays are listed by team and then by letter. Each relay gives one row; its runners' legs
    // aren't listed.
    EXPECT_EQ(column(0), (QStringList{"ABC", "ABC", "XYZ"}));
    EXPECT_EQ(column(1), (QStringList{"A", "B", "A"}));
    for (int c : {0, 1})
        EXPECT_TRUE(g->columnVisible(c));
    // These columns describe a single athlete, so they are hidden for relays.
    for (int c : {2, 3, 4, 5, 6, 8})
        EXPECT_FALSE(g->columnVisible(c));
    // The relays view needs the distance under its table name; the plain name is put back on the
    // way out.
    EXPECT_EQ(g->column(10).dataField, "MtEventE.Distance");
    EXPECT_EQ(column(10).first(), "400");
    EXPECT_EQ(column(11).first(), "Relay");
    EXPECT_TRUE(g->column(0).caption.contains('\r'));

    // Legs 1 and 3 hold runners: rows 1 to 3, row 2 blank, four row heights and 50.
    g->setRow(0);
    QApplication::processEvents();
    // The grid's signal is sent directly, in place of a click on the button in the cell.
    emit g->ButtonClick(0);
    EXPECT_TRUE(browser->TDBGRSwimmers->isVisible());
    // The list runs to the last leg in use: legs 1 and 3 give three rows, not two.
    ASSERT_EQ(browser->RunnerArray.rows(), 3);
    EXPECT_EQ(browser->RunnerArray.value(1, 1).toString(), "DOE");
    EXPECT_EQ(browser->RunnerArray.value(2, 1).toString(), "");
    EXPECT_EQ(browser->RunnerArray.value(3, 1).toString(), "O'Neil");
    // One row height more than there are runner rows, plus 50: here 4 * 255 + 50 = 1070, and for
    // the eight runners further down 9 * 255 + 50 = 2345.
    EXPECT_EQ(browser->TDBGRSwimmers->property("heightTwips").toInt(), 255 * 4 + 50);
    EXPECT_FALSE(browser->TDBGRSwimmers->property("above").toBool()); // near the top: below the row
    // A left button press hides it; the right button shows it again.
    emit g->MouseDown(Qt::LeftButton, {}, 0, 0);
    EXPECT_FALSE(browser->TDBGRSwimmers->isVisible());
    emit g->MouseDown(Qt::RightButton, {}, 0, 0);
    EXPECT_TRUE(browser->TDBGRSwimmers->isVisible());
    // Moving to another row hides it.
    g->setRow(2);
    EXPECT_FALSE(browser->TDBGRSwimmers->isVisible());
    emit g->ButtonClick(0);
    EXPECT_EQ(browser->RunnerArray.rows(), 8);
    EXPECT_EQ(browser->TDBGRSwimmers->property("heightTwips").toInt(), 255 * 9 + 50);
    browser->TDBGRSwimmers->hide();
    // Relay "B" has no runner that exists: no list.
    g->setRow(1);
    emit g->ButtonClick(0);
    EXPECT_FALSE(browser->TDBGRSwimmers->isVisible());
    // Letters do nothing here.
    click(*browser, "cmdLetter", 25);
    // Row 1 is unchanged: Z would have moved the position in a list of names.
    EXPECT_EQ(g->row(), 1);

    // Back: the individual columns and the distance field.
    choose(*browser, "SSCTool", 0);
    EXPECT_FALSE(browser->RelaysView);
    for (int c : {2, 3, 4, 5, 6, 8})
        EXPECT_TRUE(g->columnVisible(c));
    EXPECT_EQ(g->column(10).dataField, "Distance");
    // Doe's dash entry is the one individual row. His relay leg is also an entry, but isn't listed
    // here.
    EXPECT_EQ(lastNames(), QStringList{"Doe"});
    // The relay-team column refuses edits.
    bool cancel = false;
    // cancel is passed by reference, and the window answers the signal by setting it.
    emit g->BeforeColEdit(0, cancel);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

namespace {

// An entry as stored and the text its mark cell must show.
struct MarkCellCase {
    const char* name;
    int event;
    qint32 distance;
    EntryRow entry;
    QString expected;
};

} // namespace

TEST_F(EntryBrowserTest, EntryMarkCells)
{
    // Hand times drop to tenths: 1234 becomes 12.3h. -23075 is 230.75 inches, that is 19 feet
    // (228) and 2.75 inches, shown as 19-02.75. -543250 is 5432.50 points, shown without the last
    // zero. A misc of N replaces the mark even when there is a score, and its second letter
    // follows the event: H for height, D for distance, P for points.
    const std::vector<MarkCellCase> cases = {
        {"time", 1, 100, {.score = 1234, .timing = "A"}, "12.34"},
        {"hand time", 1, 100, {.score = 1234, .timing = "H"}, "12.3h"},
        {"metric", 11, 0, {.score = -1234}, "12.34m"},
        {"English", 11, 0, {.score = -23075, .english = "E"}, "19-02.75"},
        {"points", 23, 0, {.score = -543250}, "5432.5"},
        {"Super Weight", 31, 0, {.score = -1234}, "12.34m"},
        {"N in a high jump", 9, 0, {.score = -150, .misc = "N"}, "NH"},
        {"N in a Super Weight", 31, 0, {.misc = "N"}, "ND"},
        {"N in a decathlon", 23, 0, {.misc = "N"}, "NP"},
    };
    for (const MarkCellCase& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM ENTRY");
        // Removes the case's own event, number 9, and leaves the dash and jump of SetUp in place.
        exec("DELETE FROM MTEVENTE WHERE MTEV=9");
        const qint32 ev = addEntryEvent(meet, EntryEventRow{.mtEv = 9, .event = c.event, .distance = c.distance});
        addEntry(meet, ev, doe, abc, c.entry);
        ASSERT_TRUE(openBrowser(meet));
        ASSERT_EQ(browser->TDBGEntry->rowCount(), 1);
        EXPECT_EQ(browser->TDBGEntry->cellText(0, 13), c.expected);
        browser->close();
        delete browser.data();
    }
}

TEST_F(EntryBrowserTest, BestMarkStarFollowsTheEventsDirection)
{
    // A race with a standard of 12.00: a best of 12.50 misses it, 11.50 makes it.
    exec("UPDATE MTEVENTE SET STANDARD=1200, BETTERTHAN=True WHERE MTEVENT=?", {dash});
    // These entries have no mark of their own, so column 13 falls back on the athlete's best
    // result, and the star is set by that.
    addResult(doe, 1, 100, 1250);
    addResult(oneil, 1, 100, 1150);
    addEntry(meet, dash, doe, abc);
    addEntry(meet, dash, oneil, abc);
    // A jump with a standard of 5.00 (better means farther, a more negative score).
    exec("UPDATE MTEVENTE SET STANDARD=-500, BETTERTHAN=False WHERE MTEVENT=?", {jump});
    addResult(ames, 11, 0, -450);
    addEntry(meet, jump, ames, xyz);
    ASSERT_TRUE(openBrowser(meet));
    EXPECT_EQ(lastNames(), (QStringList{"Ames", "Doe", "O'Neil"}));
    // The race's standard is missed by 12.50; the jump's, in its own direction, is not by 4.50.
    QStringList marks = column(13);
    // Cells are padded to line up. simplified() trims them and leaves one space after the star.
    for (QString& m : marks)
        m = m.simplified();
    EXPECT_EQ(marks, (QStringList{"4.50m", "* 12.50", "11.50"}));
}

TEST_F(EntryBrowserTest, RelayCellsFastestForAOnlyAndOtherCells)
{
    const qint32 relayEv = addEntryEvent(meet, EntryEventRow{.mtEv = 5, .event = 19, .distance = 400, .iR = "R", .runners = 4});
    addRelay(meet, relayEv, abc, "A", {doe});
    addRelay(meet, relayEv, abc, "B", {oneil});
    // A relay result has no athlete: the key is 0 and the team identifies it. 4567 is 45.67, which
    // is credited to the team's A relay, while B shows NT.
    addResult(0, 19, 400, 4567, "R", abc);
    ASSERT_TRUE(openBrowser(meet));
    browser->ShowRelays();
    // setChecked doesn't trigger the action, so ShowRelays has to be called by hand after it.
    browser->mnuRelays->setChecked(true);
    browser->ShowRelays();
    ASSERT_EQ(column(1), (QStringList{"A", "B"}));
    EXPECT_EQ(column(13), (QStringList{"     45.67", "NT"}));

    // Clears the relay rows and legs, so the new entry is row 0 of the next window.
    exec("DELETE FROM ENTRY");
    const qint32 late = addEntryEvent(meet, EntryEventRow{.mtEv = 0, .loHi = 1112, .session = 2, .sessionLtr = "A"});
    // Heat 0 means none and shows as blank, while lane 3 shows as 3. An ex of X ticks the box in
    // column 17.
    addEntry(meet, late, doe, abc, {.ex = "X", .heat = 0, .lane = 3});
    browser->close();
    delete browser.data();
    // A new window opens on individual entries, whatever view the last one was in.
    ASSERT_TRUE(openBrowser(meet));
    ui::DataGrid* g = browser->TDBGEntry;
    EXPECT_EQ(g->cellText(0, 2), "Doe");
    EXPECT_EQ(g->cellText(0, 6), "14"); // born 1 March 2010, on 1 June 2024
    EXPECT_EQ(g->cellText(0, 10), "100m");
    EXPECT_EQ(g->cellText(0, 11), "Dash");
    EXPECT_EQ(g->cellText(0, 14), "2A");
    EXPECT_EQ(g->cellValue(0, 17).toBool(), true);
    EXPECT_EQ(g->cellText(0, 18), "");
    EXPECT_EQ(g->cellText(0, 19), "3");
    EXPECT_EQ(g->cellText(0, 22), "11-12");
    // An entry event without a number is drawn light green.
    EXPECT_EQ(g->cellStyle(0, 2).backColor, QColor(192, 255, 192));
}

TEST_F(EntryBrowserTest, AnotherMeetInTheMeetBrowserBringsItsOwnSettings)
{
    addEntry(meet, dash, doe, abc);
    // The second meet differs in grouping, age-up date and sessions, so a setting kept from the
    // first would show.
    const qint32 other = makeMeet(QStringLiteral("Fall Cup"), QStringLiteral("O"), QDate());
    const qint32 otherEv = addEntryEvent(other, EntryEventRow{.mtEv = 1, .session = 3});
    addEntry(other, otherEv, ames, xyz);
    ASSERT_TRUE(openBrowser(meet));
    EXPECT_EQ(lastNames(), QStringList{"Doe"});
    EXPECT_FALSE(browser->TDBGEntry->columnVisible(14));
    // Changing the global does nothing by itself; the activation picks it up. This window follows
    // the current meet, whereas entries by name stays with the meet it was opened on.
    gCurrentMeet = other; // the meet browser moves
    browser->Form_Activate();
    EXPECT_EQ(lastNames(), QStringList{"Ames"});
    EXPECT_TRUE(browser->TDBGEntry->caption().endsWith("  Fall Cup"));
    EXPECT_EQ(browser->MeetAgeGroups, "O");
    // A null date in MEET is held as gNoDate.
    EXPECT_EQ(browser->AgeUpDate, gNoDate);
    EXPECT_TRUE(browser->TDBGEntry->columnVisible(14));
    EXPECT_TRUE(browser->TDBGEntry->columnVisible(20));
    EXPECT_EQ(browser->TDBGEntry->cellText(0, 6), ""); // no age-up date: no age
}

TEST_F(EntryBrowserTest, HtmlExportOfSelectedRowsAndPreview)
{
    addEntry(meet, dash, doe, abc);
    addEntry(meet, jump, ames, xyz);
    addEntry(meet, dash, oneil, abc);
    ASSERT_TRUE(openBrowser(meet));
    ui::DataGrid* g = browser->TDBGEntry;
    // Rows 0 and 2 are Ames and O'Neil. Doe, on row 1, must be missing from the file.
    g->selectRow(0);
    g->selectRow(2);
    QTemporaryDir dir;
    // The dialog below answers with entries.htm, yet the file and the message carry the ending
    // .html.
    const QString path = dir.filePath("entries.html");
    ExportFileSeen seen;
    queueExportFile(host, {.folder = dir.path(), .name = "entries.htm"}, &seen);
    // The answer is for the message that reports the created file.
    host.queueAnswer(ui::vbOK);
    choose(*browser, "mnuHTMLExport");
    EXPECT_EQ(seen.proposedName, browser->TDBGEntry->caption());
    // With rows selected, the dialog's box is shown and already ticked.
    EXPECT_TRUE(seen.boxShown && seen.boxChecked);
    EXPECT_EQ(messages(), QStringList{path + " created."});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains("Ames"));
    // Any usual way of writing the apostrophe in HTML is accepted.
    EXPECT_TRUE(html.contains("O&#39;Neil") || html.contains("O&#x27;Neil") || html.contains("O'Neil"));
    EXPECT_FALSE(html.contains("Doe"));
    // Leaving the dialog without a name writes and shows nothing.
    host.clear();
    queueExportFile(host, {.ok = false});
    // Tool 10 runs the same export as the menu item.
    choose(*browser, "SSCTool", 10);
    EXPECT_TRUE(messages().isEmpty());
    // The preview opens through the host with the meet as page header.
    host.clear();
    QString header;
    // The meet's name is read from the dialog's title while the dialog exists, then checked after
    // it has gone.
    host.queueModal("GridPrintPreview", [&](QDialog& d) { header = d.windowTitle(); });
    choose(*browser, "mnuPrintPreview");
    EXPECT_EQ(host.prompts(ui::PromptKind::Modal).size(), 1);
    EXPECT_TRUE(header.contains("Spring Open")) << header.toStdString();
}

TEST_F(EntryBrowserTest, FilterPanelCompNumbersAndANewLanguage)
{
    addEntry(meet, dash, doe, abc);
    ASSERT_TRUE(openBrowser(meet));
    EXPECT_TRUE(browser->mnuFilters->isChecked());
    // The toolbar button and the menu item switch the same panel, so the menu's check mark must
    // follow the button.
    choose(*browser, "SSCTool", 7);
    EXPECT_FALSE(browser->mnuFilters->isChecked());
    EXPECT_FALSE(browser->vsEFilter->isVisible());
    choose(*browser, "mnuFilters");
    EXPECT_TRUE(browser->vsEFilter->isVisible());
    // Column 9 holds the competitor numbers and follows this box directly, without the window
    // being opened again.
    browser->chkComp->setChecked(true);
    EXPECT_TRUE(browser->TDBGEntry->columnVisible(9));
    browser->chkComp->setChecked(false);
    EXPECT_FALSE(browser->TDBGEntry->columnVisible(9));

    // The open window must change its texts in place. 1031 and 1033 are the Windows language
    // numbers for German and US English.
    SwitchLanguage(1031, QStringLiteral("Deutsch"));
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("Meldungsübersicht"));
    EXPECT_EQ(browser->TDBGEntry->column(13).caption, QStringLiteral("Meldeleistung"));
    EXPECT_EQ(browser->TDBGEntry->column(14).caption, "Ses"); // a fixed heading
    EXPECT_EQ(browser->mnuRelays->text(), QStringLiteral("&Staffeln anzeigen"));
    // The language is shared by the whole program, so it is put back; later tests compare English
    // texts.
    SwitchLanguage(1033, QStringLiteral("English"));
    EXPECT_EQ(browser->windowTitle(), "Entries Browser");
}
