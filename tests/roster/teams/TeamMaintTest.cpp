// Team maintenance through the team browser: adds one after another, edits, duplicate codes (a
// refusal when adding, a merge when editing), and what the boxes store.
#include "TeamsFixture.h"

#include "common/Drive.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "platform/ui/MultiColumnCombo.h"
#include "roster/frmTeamMaint.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::TeamsTest;

namespace {

// The dialog is reached through the browser's Add (button 0) and Edit (button 1) and not built
// directly, so these tests also cover what the browser does with the result.
class TeamMaintTest : public TeamsTest {
protected:
    // The next team maintenance dialog is handed to WORK, then closed.
    void withDialog(std::function<void(frmTeamMaint&)> work)
    {
        // WORK is copied because it runs later, when choose() opens the dialog. What a test
        // captures by reference must therefore still exist at that call.
        host.queueModal([work](QDialog& d) {
            // The cast to a reference throws if another dialog turns up, so the wrong window
            // cannot be worked on unnoticed.
            auto& mt = dynamic_cast<frmTeamMaint&>(d);
            work(mt);
            // A save may have closed the dialog already. If it is still open, button 1 ends it;
            // otherwise choose() would wait on the modal dialog and not return.
            if (mt.isVisible())
                click(mt, "SSComSave", 1);
        });
    }
    QString field(const char* name, qint32 team)
    {
        // The column name is put into the text because a placeholder can stand only for a value;
        // the team key is bound. NAME has to be a plain column name.
        return text(QStringLiteral("SELECT %1 FROM TEAM WHERE Team=?").arg(QLatin1String(name)), {team});
    }
};

TEST_F(TeamMaintTest, TwoAddsInARowKeepTheSharedBoxesAndClearTheOthers)
{
    // Written before the browser opens, so the empty region list checked below is not for want of
    // rows in CODE.
    addCode(QStringLiteral("NE"), QStringLiteral("North East"), 5);
    exec(QStringLiteral("UPDATE TMREG SET TREG_NAME='League' WHERE TEAM_REG=3"));
    exec(QStringLiteral("UPDATE OPTIONS SET AgeGrouping='O'"));
    // SetUp has already called this, but before the option was changed, so it has to run again
    // before the dialog opens.
    GetGroups();
    frmTeam w;
    withDialog([&](frmTeamMaint& mt) {
        EXPECT_EQ(mt.cboRegion->rowCount(), 0);                                     // no team yet: the region list stays empty
        EXPECT_EQ(mt.cboTeamType->currentData().toString(), QStringLiteral("SCH")); // an open database
        mt.txtCode->setText(QStringLiteral("abc"));
        // The spaces around the name are there to be trimmed: "First Club" is what the table must
        // hold.
        mt.txtName->setText(QStringLiteral(" First Club "));
        mt.txtAltAbbr->setText(QStringLiteral("FC"));
        mt.txtContact->setText(QStringLiteral("Pat"));
        mt.txtMailType->setText(QStringLiteral("x"));
        // The mail type turns to upper case as soon as the text is set, with no change of focus
        // needed.
        EXPECT_EQ(mt.txtMailType->text(), QStringLiteral("X"));
        // Line breaks must not reach the table. The \r\n here and the \n in the address each
        // become a single space, giving "Sports Office Main Hall" and "1 Track Road North".
        mt.txtMailTo->setPlainText(QStringLiteral("Sports Office\r\nMain Hall"));
        mt.txtAddr->setPlainText(QStringLiteral("1 Track Road\nNorth"));
        mt.txtCity->setText(QStringLiteral("Town"));
        mt.cboTeamReg->setValueText(QStringLiteral("3"));
        // When adding, a save stores the team and leaves the dialog open for the next one. Code,
        // name, city and mail address are emptied, while the abbreviation and contact stay.
        click(mt, "SSComSave", 0);
        EXPECT_TRUE(mt.txtCode->text().isEmpty());
        EXPECT_TRUE(mt.txtName->text().isEmpty());
        EXPECT_TRUE(mt.txtCity->text().isEmpty());
        EXPECT_TRUE(mt.txtMailTo->toPlainText().isEmpty());
        EXPECT_EQ(mt.txtAltAbbr->text(), QStringLiteral("FC"));
        EXPECT_EQ(mt.txtContact->text(), QStringLiteral("Pat"));
        // Just the two required boxes are filled this time, so anything else the second row holds
        // has been carried over from the first.
        mt.txtCode->setText(QStringLiteral("DEF"));
        mt.txtName->setText(QStringLiteral("Second Club"));
        click(mt, "SSComSave", 0);
    });
    choose(w, "SSCTool", 0);
    EXPECT_EQ(listed(w), (QStringList{"ABC", "DEF"}));
    EXPECT_EQ(gTeamCount, 2);
    const qint32 first = number(QStringLiteral("SELECT Team FROM TEAM WHERE TCode='ABC'"));
    const qint32 second = number(QStringLiteral("SELECT Team FROM TEAM WHERE TCode='DEF'"));
    EXPECT_EQ(field("TName", first), QStringLiteral("First Club"));
    EXPECT_EQ(field("MailTo", first), QStringLiteral("Sports Office Main Hall"));
    EXPECT_EQ(field("TAddr", first), QStringLiteral("1 Track Road North"));
    // The city was cleared after the first save and not typed again, so the second team has none.
    EXPECT_EQ(field("TCity", second), QString());
    // These were entered once, for the first team, and must be found on both.
    for (qint32 t : {first, second}) {
        EXPECT_EQ(field("AltAbbr", t), QStringLiteral("FC"));
        EXPECT_EQ(field("Contact", t), QStringLiteral("Pat"));
        EXPECT_EQ(field("MailType", t), QStringLiteral("X"));
        EXPECT_EQ(field("TType", t), QStringLiteral("SCH"));
        EXPECT_EQ(number(QStringLiteral("SELECT TEAM_REG FROM TEAM WHERE Team=?"), {t}), 3);
    }

    // With teams, a new team starts with the region of the first one stored.
    exec(QStringLiteral("UPDATE TEAM SET Region='NE' WHERE Team=?"), {first});
    // The dialog is only looked at; withDialog then leaves it by button 1 without a save.
    withDialog([](frmTeamMaint& mt) { EXPECT_EQ(mt.cboRegion->value().trimmed(), QStringLiteral("NE")); });
    choose(w, "SSCTool", 0);
}

TEST_F(TeamMaintTest, RequiredCodeAndNameAndADuplicateCodeOnAddWriteNothing)
{
    team(QStringLiteral("ABC"), QStringLiteral("Existing Club"));
    frmTeam w;
    withDialog([&](frmTeamMaint& mt) {
        // Three saves are refused, each with one message, so three answers have to be waiting
        // before the first click.
        ok(3);
        // The checks stop at the first failure. With both boxes empty the message is about the
        // code, with the code alone it is about the name, and with both filled it is the
        // duplicate, found although abc was typed in lower case.
        click(mt, "SSComSave", 0);
        mt.txtCode->setText(QStringLiteral("abc"));
        click(mt, "SSComSave", 0);
        mt.txtName->setText(QStringLiteral("New Club"));
        click(mt, "SSComSave", 0);
        EXPECT_EQ(mt.txtCode->text(), QStringLiteral("ABC")); // upper case once the box lost the focus
    });
    choose(w, "SSCTool", 0);
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Team Code is required."), QStringLiteral("Team Name is required."),
                                       QStringLiteral("Warning: Duplicate Teams are not allowed.\rThe team code already "
                                                      "belongs to: Existing Club\r")}));
    EXPECT_EQ(count(QStringLiteral("TEAM")), 1);
}

TEST_F(TeamMaintTest, EditingShowsTheStoredFieldsAndKeepsCodesTheListsLack)
{
    const qint32 t = team(QStringLiteral("COL1"), QStringLiteral("College Club"));
    // ZZ, QQ and XY are codes that the lists do not offer, so the boxes have no entry to select
    // for them.
    exec(QStringLiteral("UPDATE TEAM SET TType='COL', TState='ZZ', TCntry='QQ', Region='XY', AltAbbr='' WHERE Team=?"), {t});
    frmTeam w;
    withDialog([&](frmTeamMaint& mt) {
        EXPECT_EQ(mt.txtAltAbbr->text(), QStringLiteral("COL1")); // the code stands in for an empty one
        EXPECT_EQ(mt.cboTeamType->currentText(), QStringLiteral("College"));
        mt.txtShort->setText(QStringLiteral("Coll"));
        // Only the short name was changed. A save that wrote back what the lists can show would
        // lose the three unlisted codes, which is what the checks below guard against.
        click(mt, "SSComSave", 0);
    });
    choose(w, "SSCTool", 1);
    EXPECT_EQ(field("Short", t), QStringLiteral("Coll"));
    EXPECT_EQ(field("TType", t), QStringLiteral("COL"));
    EXPECT_EQ(field("TState", t), QStringLiteral("ZZ"));
    EXPECT_EQ(field("TCntry", t), QStringLiteral("QQ"));
    EXPECT_EQ(field("Region", t), QStringLiteral("XY"));
    // The code shown in place of the empty abbreviation is stored by the save and is no longer
    // just a display.
    EXPECT_EQ(field("AltAbbr", t), QStringLiteral("COL1"));
    EXPECT_EQ(gCurrentTeam, t);

    // A type picked by the person replaces the stored one.
    withDialog([&](frmTeamMaint& mt) {
        // The first entry is SCH. Unlike the untouched box in the save above, a real choice has to
        // win over the stored COL.
        mt.cboTeamType->setCurrentIndex(0);
        click(mt, "SSComSave", 0);
    });
    choose(w, "SSCTool", 1);
    EXPECT_EQ(field("TType", t), QStringLiteral("SCH"));
}

TEST_F(TeamMaintTest, EditingToAnotherTeamsCodeMergesEveryRowIntoThatTeam)
{
    const qint32 kept = team(QStringLiteral("KEEP"), QStringLiteral("Kept Club"));
    const qint32 gone = team(QStringLiteral("GONE"), QStringLiteral("Gone Club"));
    const qint32 a = athleteOf(gone, QStringLiteral("Mover"));
    resultOf(a, gone);
    resultOf(relayOf(gone, a), gone, QStringLiteral("R"));
    resultOf(a, gone, QStringLiteral("G"));
    entryOf(a, gone);
    coachOf(gone, QStringLiteral("Boss"));
    frmTeam w;
    ASSERT_TRUE(pick(w, QStringLiteral("GONE")));
    // Answers the merge offer. No other message may follow, as the check for a single one below
    // shows.
    host.queueAnswer(ui::vbOK);
    withDialog([](frmTeamMaint& mt) {
        // Typed in lower case, it still has to be recognised as the code of KEEP.
        mt.txtCode->setText(QStringLiteral("keep"));
        mt.txtName->setText(QStringLiteral("Typed and lost"));
        click(mt, "SSComSave", 0);
    });
    choose(w, "SSCTool", 1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], QStringLiteral("Operation is not reversible!  Backup is recommended first.\r\rWarning: "
                                            "Duplicate Teams are not allowed.\rThe team code already belongs to: Kept "
                                            "Club\r\rYou can merge this team with the existing team.\r\rClick 'OK' to "
                                            "merge them.  This will delete this team and transfer \rit's athletes, "
                                            "results and relays (if any) to the existing team.\r"));
    EXPECT_EQ(count(QStringLiteral("TEAM")), 1);
    // The name typed in the dialog is dropped: the surviving row keeps its own, and the row being
    // edited is gone.
    EXPECT_EQ(field("TName", kept), QStringLiteral("Kept Club"));
    for (const char* table : {"ATHLETE", "RESULT", "ENTRY", "RELAY", "COACHES"})
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("TEAM=?"), {gone}), 0) << table;
    EXPECT_EQ(count(QStringLiteral("RESULT"), QStringLiteral("TEAM=?"), {kept}), 3);
    // The edited team no longer exists, so the browser and the global both have to move to the
    // team that took its rows.
    EXPECT_EQ(gCurrentTeam, kept);
    EXPECT_EQ(w.CurrentTeamId(), kept);

    // Cancel on the offer writes nothing.
    const qint32 other = team(QStringLiteral("OTHR"));
    // team() writes straight to the table, so the open browser must read its list again before the
    // row can be picked.
    w.GetTeams();
    ASSERT_TRUE(pick(w, QStringLiteral("OTHR")));
    host.clear();
    host.queueAnswer(ui::vbCancel);
    withDialog([](frmTeamMaint& mt) {
        mt.txtCode->setText(QStringLiteral("KEEP"));
        click(mt, "SSComSave", 0);
        // Cancel goes back to the dialog instead of closing it. withDialog then leaves it by
        // button 1, and the typed KEEP is not stored.
        EXPECT_TRUE(mt.isVisible());
    });
    choose(w, "SSCTool", 1);
    EXPECT_EQ(field("TCode", other), QStringLiteral("OTHR"));
}

TEST_F(TeamMaintTest, AMergeThatFailsIsShownAndKeepsTheDialogOpen)
{
    team(QStringLiteral("KEEP"));
    const qint32 gone = team(QStringLiteral("GONE"));
    frmTeam w;
    ASSERT_TRUE(pick(w, QStringLiteral("GONE")));
    // With a table the merge needs gone, one of its statements has to fail after the offer was
    // accepted.
    gDb.ExecuteNative(QStringLiteral("DROP TABLE COACHES"));
    bool stayed = false;
    // Answers are used in the order they are queued, so the OK for the offer must come before the
    // one for the error.
    host.queueAnswer(ui::vbOK);    // the merge offer
    host.queueAnswer(ui::vbAbort); // the failing statement: leave
    withDialog([&](frmTeamMaint& mt) {
        mt.txtCode->setText(QStringLiteral("KEEP"));
        click(mt, "SSComSave", 0);
        // Noted inside the handler, because withDialog closes the dialog right after it and the
        // state would be lost.
        stayed = mt.isVisible();
    });
    choose(w, "SSCTool", 1);
    EXPECT_TRUE(stayed);
    // The team being merged must still have its row when the merge did not get through.
    EXPECT_EQ(count(QStringLiteral("TEAM"), QStringLiteral("Team=?"), {gone}), 1);
    ASSERT_EQ(messages().size(), 2);
    // The second message is the error, and it has to name the routine in which the statement
    // failed.
    EXPECT_TRUE(messages()[1].contains(QStringLiteral("MergeTeam"))) << messages()[1].toStdString();
}

TEST_F(TeamMaintTest, ATeamDeletedMeanwhileIsReportedAndTheDialogCloses)
{
    const qint32 t = team(QStringLiteral("AA"));
    frmTeam w;
    // Deleted after the browser has read its list, so the row is still shown and Edit is asked for
    // a team that no longer exists.
    exec(QStringLiteral("DELETE FROM TEAM WHERE Team=?"), {t});
    ok();
    // Queued directly and not through withDialog: the dialog must close of its own accord once it
    // cannot find the team, and nothing may be clicked in it.
    host.queueModal([](QDialog& d) { EXPECT_TRUE(dynamic_cast<frmTeamMaint&>(d).closesOnActivation()); });
    choose(w, "SSCTool", 1);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Error trying to find team record.")});
}

} // namespace
