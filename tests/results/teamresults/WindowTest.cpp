// The window as the team and meet browsers open it: its mode, the relays view, Last Entered
// First, the header sorts, the letter buttons, the print preview and the HTML export.
#include "TeamResultsFixture.h"

#include "base/LocalText.h"
#include "common/Drive.h"
#include "common/ExportFileDialog.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/RecordsetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace ks::test {

using TeamResultsWindowTest = TeamResultsTest;

// listed() returns result keys in row order, so contains() tells which rows pass the filters while
// first() pins the sort.
TEST_F(TeamResultsWindowTest, OpenedOverATeamListsItsAthletesByName)
{
    const Scenario s = makeScenario();
    frmTeamResults* w = openForTeam(s.teamA);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->meetMode());
    EXPECT_EQ(gCurrentTeam, s.teamA);
    EXPECT_EQ(gCurrentMeet, 0);
    const QList<qint32> keys = listed(w);
    // danDash belongs to the other team, BBB, and a relay result appears only in the relays view,
    // so neither may turn up in a team's individual list.
    EXPECT_FALSE(keys.contains(s.danDash));
    EXPECT_FALSE(keys.contains(s.relayResult));
    EXPECT_FALSE(keys.contains(s.annHeptHurdles)) << "components are hidden without Show Sub Events";
    EXPECT_TRUE(keys.contains(s.annHept));
    EXPECT_EQ(keys.first(), s.annLong) << w->lastQuery().toStdString();
    EXPECT_EQ(host.unscripted(), 0);
}

} // namespace ks::test
namespace ks::test {

// The reverse of the team opening: the meet becomes current, the team goes to 0, and the meet
// combo is fixed on the meet the window was opened for.
TEST_F(TeamResultsWindowTest, OpenedOverAMeetListsEveryTeamOfThatMeet)
{
    const Scenario s = makeScenario();
    frmTeamResults* w = openForMeet(s.outdoor);
    ASSERT_TRUE(w->meetMode());
    EXPECT_EQ(gCurrentMeet, s.outdoor);
    EXPECT_EQ(gCurrentTeam, 0);
    EXPECT_FALSE(w->cboMeets->isEnabled());
    // gMeetIds runs parallel to the combo rows, so the selected row leads to a meet key. The combo
    // must have a current row here: -1 cast to size_t would be a huge subscript.
    EXPECT_EQ(gMeetIds[size_t(w->cboMeets->currentIndex())], s.outdoor);
    // In meet mode the box stays ticked although it is hidden. isVisibleTo(w) looks only at the
    // state below w, so the check does not depend on the window itself being on screen.
    EXPECT_TRUE(w->chkInactive->isChecked());
    EXPECT_FALSE(w->chkInactive->isVisibleTo(w));
    EXPECT_EQ(w->SSCFilter[0]->text(), QStringLiteral("Lifetime Bests Only"));
    EXPECT_FALSE(w->txtFastest->isVisibleTo(w));
    EXPECT_TRUE(w->CSCboTeam0->isVisibleTo(w));
    EXPECT_TRUE(w->TDBGResults->columnVisible(colWind, 0)) << "an outdoor meet shows the wind";
    const QList<qint32> keys = listed(w);
    EXPECT_TRUE(keys.contains(s.danDash));
    EXPECT_TRUE(keys.contains(s.bobAuto));
    EXPECT_FALSE(keys.contains(s.indoorDash));
    // The team combo makes its team the current one.
    w->CSCboTeam0->setCurrentIndex(2); // BBB
    // Changing the combo index alone sets the global and refreshes the list. No explicit query is
    // needed before the next check.
    EXPECT_EQ(gCurrentTeam, s.teamB);
    EXPECT_EQ(listed(w), QList<qint32>{s.danDash});
    // Another window moving the current meet does not move this window's list.
    gCurrentMeet = s.indoor;
    // The query is run again on purpose with the global pointing elsewhere. If it read
    // gCurrentMeet, the list would switch to the indoor meet and danDash, an outdoor result, would
    // drop out.
    w->GetTeamResults();
    EXPECT_EQ(listed(w), QList<qint32>{s.danDash});
    // The first window has to go before the next opening, so that the indoor meet gets its own
    // window, and w is taken afresh from that opening.
    closeWindow();

    // An indoor meet hides the wind.
    w = openForMeet(s.indoor);
    EXPECT_FALSE(w->TDBGResults->columnVisible(colWind, 0));
    EXPECT_EQ(host.unscripted(), 0);
}

TEST_F(TeamResultsWindowTest, InTeamModeAChosenMeetBecomesTheCurrentMeet)
{
    const Scenario s = makeScenario();
    frmTeamResults* w = openForTeam(s.teamA);
    // Row 1 is the outdoor meet and row 0 stands for no single meet, which is why picking it puts
    // gCurrentMeet back to 0. The caption of the first filter follows the same choice.
    pick(*w, "cboMeets", 1);
    EXPECT_EQ(gCurrentMeet, s.outdoor);
    EXPECT_EQ(w->SSCFilter[0]->text(), QStringLiteral("Lifetime Bests Only"));
    pick(*w, "cboMeets", 0);
    EXPECT_EQ(gCurrentMeet, 0);
    EXPECT_EQ(w->SSCFilter[0]->text(), QStringLiteral("Best"));
    // The window opened again from the team browser only comes forward.
    EXPECT_EQ(ShowTeamResultsForTeam(s.teamA), w);
}

TEST_F(TeamResultsWindowTest, TheRelaysViewShowsRelaysAndGoesBackToTheAllList)
{
    // Both options are off so that the MI column starts hidden. Coming back from the relays view
    // shows the MI and age columns all the same, which the checks further down pin.
    gOptShowMI = false;
    gOptShowAges = false;
    const Scenario s = makeScenario();
    frmTeamResults* w = openForTeam(s.teamA);
    EXPECT_FALSE(w->TDBGResults->columnVisible(colMI, 0));
    // Field is chosen first so that leaving the relays view has something to undo: optTF has to go
    // back to All and the event offset to 0.
    w->optTF->select(tfField);
    choose(*w, "SSCTool", 1);
    EXPECT_TRUE(w->ShowRelays());
    EXPECT_EQ(listed(w), QList<qint32>{s.relayResult});
    EXPECT_TRUE(w->TDBGResults->columnVisible(colRelayTeam, 0));
    EXPECT_FALSE(w->TDBGResults->columnVisible(colName1, 0));
    EXPECT_FALSE(w->cmdLetter[0]->isEnabled());
    // The combo now holds the relay events. The scenario's one relay result is of the kind in row
    // 1, so row 2 must empty the list.
    EXPECT_EQ(w->ComboArray4->count(), 5);
    w->ComboArray4->setCurrentIndex(1); // Relay
    EXPECT_EQ(listed(w), QList<qint32>{s.relayResult});
    w->ComboArray4->setCurrentIndex(2); // Sprint Medley
    EXPECT_TRUE(listed(w).isEmpty());

    choose(*w, "mnuRelays");
    EXPECT_FALSE(w->ShowRelays());
    EXPECT_EQ(w->optTF->value(), int(tfAll));
    EXPECT_EQ(w->EventOffset(), 0);
    EXPECT_TRUE(w->TDBGResults->columnVisible(colMI, 0));
    EXPECT_TRUE(w->TDBGResults->columnVisible(colAge, 0));
    EXPECT_TRUE(w->cmdLetter[0]->isEnabled());
    // Row 11 of the All list is the long jump (11), not code 19 of the Field list's offset.
    w->ComboArray4->setCurrentIndex(11);
    // The event code is the row plus the offset. A leftover Field offset of 8 would make row 11
    // ask for code 19 and the long jump would be missed.
    EXPECT_EQ(listed(w), QList<qint32>{s.annLong});
    EXPECT_EQ(host.unscripted(), 0);
}

TEST_F(TeamResultsWindowTest, LastEnteredFirstAndTheLetterButtons)
{
    const Scenario s = makeScenario();
    frmTeamResults* w = openForTeam(s.teamA);
    choose(*w, "mnuLastEntered");
    EXPECT_EQ(listed(w).first(), s.indoorDash);
    EXPECT_EQ(w->TDBGResults->row(), 0);
    // Last Entered First leaves the rows out of name order, so the list is sorted by last name
    // again before the letter jump is tried. Button 2 is C, counting from A at 0.
    clickHeading(*w, "TDBGResults", LastNameColumn());
    click(*w, "cmdLetter", 2); // C
    EXPECT_EQ(w->TDBGResults->row(), rowOf(w, s.catDq));
}

TEST_F(TeamResultsWindowTest, MeetDetailsFollowTheirTickOnActivation)
{
    const Scenario s = makeScenario();
    frmTeamResults* w = openForTeam(s.teamA);
    EXPECT_TRUE(w->TDBGResults->columnVisible(colPlace, 1));
    // The command is a toggle: once hides the columns, twice brings them back. The activation in
    // between must respect the hidden state instead of restoring the default layout.
    choose(*w, "mnuDetails");
    EXPECT_FALSE(w->TDBGResults->columnVisible(colPlace, 1));
    EXPECT_FALSE(w->TDBGResults->columnVisible(colPoints, 1));
    w->Form_Activate();
    EXPECT_FALSE(w->TDBGResults->columnVisible(colPlace, 1));
    choose(*w, "mnuDetails");
    EXPECT_TRUE(w->TDBGResults->columnVisible(colPlace, 1));
}

TEST_F(TeamResultsWindowTest, ExportWritesAllRowsOrTheSelectedOnes)
{
    const Scenario s = makeScenario();
    frmTeamResults* w = openForTeam(s.teamA);
    w->optTF->select(tfTrack);
    // absolutePath() gives a normalised path without a trailing separator, so the file names built
    // from it can be compared with the text of the message.
    const QString folder = QDir(homeFile(QString())).absolutePath();
    const QString one = folder + QStringLiteral("/one.html");
    // Exactly one row is selected here. That is too few for the dialog to offer its box, so the
    // whole filtered list is written, Clark included.
    w->TDBGResults->clearSelection();
    w->TDBGResults->selectRow(0, false);
    ExportFileSeen seen;
    queueExportFile(host, {.folder = folder, .name = QStringLiteral("one")}, &seen);
    // Answers are queued before the command because the message box opens while choose() is still
    // running.
    host.queueAnswer(ui::vbOK);
    choose(*w, "SSCTool", 10);
    EXPECT_EQ(seen.proposedName, QStringLiteral("Results for All Meets"));
    EXPECT_FALSE(seen.boxShown);
    EXPECT_EQ(host.prompts(ui::PromptKind::Message).last().text, one + QStringLiteral(" created."));
    QFile f(one);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString all = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(all.contains(QStringLiteral("Clark")));
    EXPECT_TRUE(all.contains(QStringLiteral("11.46")));
    f.close();

    // Two rows selected: the dialog offers the box, ticked; kept, only they are written.
    const QString two = folder + QStringLiteral("/two.html");
    w->TDBGResults->clearSelection();
    // The second argument keeps the rows already selected, so after both calls two rows are
    // marked.
    w->TDBGResults->selectRow(rowOf(w, s.bobAuto), true);
    w->TDBGResults->selectRow(rowOf(w, s.bobV), true);
    queueExportFile(host, {.folder = folder, .name = QStringLiteral("two.htm")}, &seen);
    host.queueAnswer(ui::vbOK);
    choose(*w, "SSCTool", 10);
    EXPECT_TRUE(seen.boxShown && seen.boxChecked);
    QFile g(two);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << "the name up to its first full stop, with .html";
    const QString selected = QString::fromUtf8(g.readAll());
    EXPECT_TRUE(selected.contains(QStringLiteral("11.46")));
    EXPECT_FALSE(selected.contains(QStringLiteral("Clark")));
    g.close();

    // Unticked, every row goes in, over the earlier file once it is asked.
    queueExportFile(host, {.folder = folder, .name = QStringLiteral("two"), .selectedOnly = false});
    // The order matters: two.html exists from the step before, so the overwrite question comes
    // first and the created message second.
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    choose(*w, "SSCTool", 10);
    EXPECT_TRUE(QString::fromUtf8(readFile(two)).contains(QStringLiteral("Clark")));

    // A closed dialog ends the command silently.
    queueExportFile(host, {.ok = false});
    // The count is taken before the command, so any message shown after the dialog is closed would
    // change it.
    const qsizetype messages = host.prompts(ui::PromptKind::Message).size();
    choose(*w, "SSCTool", 10);
    EXPECT_EQ(host.prompts(ui::PromptKind::Message).size(), messages);
    EXPECT_EQ(host.unscripted(), 0);
}

TEST_F(TeamResultsWindowTest, PreviewAndExitToMain)
{
    const Scenario s = makeScenario();
    frmTeamResults* w = openForTeam(s.teamA);
    bool previewed = false;
    // The handler runs while the preview is open. It must close the dialog, or choose() would not
    // return.
    host.queueModal([&](QDialog& d) {
        previewed = true;
        d.reject();
    });
    choose(*w, "SSCTool", 11);
    EXPECT_TRUE(previewed);

    // Exit to Main Form also closes an open team browser.
    QWidget browser;
    // A plain widget is enough here, since the exit command goes by the object name and the
    // registration in OpenForms.
    browser.setObjectName(QStringLiteral("frmTeam"));
    ui::OpenForms::instance().add(&browser);
    browser.show();
    choose(*w, "SSCTool", 0);
    // An object released with deleteLater() is destroyed only when its deferred event is
    // delivered. No event loop runs here, so it is delivered by hand before the window pointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(browser.isVisible());
    EXPECT_TRUE(window.isNull());
    // The browser lives on the stack and must leave the registry before the scope ends, or
    // OpenForms would keep a dangling pointer.
    ui::OpenForms::instance().remove(&browser);
    EXPECT_EQ(host.unscripted(), 0);
}

TEST_F(TeamResultsWindowTest, ItsTextsFollowTheInterfaceLanguage)
{
    const Scenario s = makeScenario();
    // The texts are UTF-8 and must be read with fromUtf8. The ampersand marks the access key and
    // is part of what text() returns, so it is compared too.
    const struct {
        int language;
        const char *title, *relays, *track;
    } cases[] = {
        {1031, "Mannschaftsergebnisse", "St&affeln anzeigen", "Lauf"},
        {1034, "Resultados del equipo", "Mostrar r&elevos", "Pista"},
        {3084, "Résultats de l'équipe", "Afficher les r&elais", "Piste"},
    };
    for (const auto& c : cases) {
        SwitchLanguage(c.language, QString());
        frmTeamResults* w = openForTeam(s.teamA);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->windowTitle().startsWith(QString::fromUtf8(c.title))) << w->windowTitle().toStdString();
        EXPECT_EQ(w->mnuRelays->text(), QString::fromUtf8(c.relays));
        EXPECT_EQ((*w->optTF)(1)->text(), QString::fromUtf8(c.track));
        // Closing in each round makes the next opening build its texts under the new language
        // rather than bring the old window forward.
        closeWindow();
    }
    // An open window relabels itself on a change of language.
    frmTeamResults* w = openForTeam(s.teamA);
    // The loop ended on its last language, so this window opened in that one and the English text
    // can only come from the switch itself.
    SwitchLanguage(1033, QString());
    EXPECT_EQ(w->mnuRelays->text(), QStringLiteral("Show R&elays"));
    EXPECT_EQ(host.unscripted(), 0);
}

} // namespace ks::test
