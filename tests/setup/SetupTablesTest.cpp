// The smaller set-up windows: report age groups, registration types, report preferences, the
// athlete custom field prompts and the favourite filters.
#include "SetupFixture.h"

#include "common/Drive.h"
#include "core/FavoriteFilters.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MultiColumnCombo.h"
#include "setup/frmAgeGroups.h"
#include "setup/frmCustFields.h"
#include "setup/frmFav.h"
#include "setup/frmRegTypes.h"
#include "setup/frmReptPref.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::SetupTest;

namespace {

// Adds nothing to the shared set-up but a name for the group. GoogleTest builds a fresh fixture
// object for each test, so every test here first puts the rows it depends on into the state it
// needs.
class SetupTablesTest : public SetupTest {};

TEST_F(SetupTablesTest, AgeGroupsAddCheckAndSwitchInUse)
{
    // The rows go in with 19-99 ahead of 9-10, and the grid must still show 9 first, so the order
    // comes from the ages and not from insertion.
    exec(QStringLiteral("DELETE FROM AGEGROUPS"));
    exec(QStringLiteral("INSERT INTO AGEGROUPS (Low_Age, High_Age, Yes_Use) VALUES (19, 99, True)"));
    exec(QStringLiteral("INSERT INTO AGEGROUPS (Low_Age, High_Age, Yes_Use) VALUES (9, 10, True)"));
    frmAgeGroups w;
    ASSERT_EQ(w.TDBGAgeGroups->rowCount(), 2);
    EXPECT_EQ(w.TDBGAgeGroups->cellText(0, 0), QStringLiteral("9"));
    // Adding makes a 0-99 group and moves the current row to it. It lands between 9-10 and 19-99,
    // which fits ordering by high age and then by low age: 10, then 99 with low 0, then 99 with
    // low 19. Ordering by low age alone would have put it first.
    choose(w, "SSCTool", 0);
    ASSERT_EQ(w.TDBGAgeGroups->rowCount(), 3);
    EXPECT_EQ(w.TDBGAgeGroups->row(), 1); // 0-99 stands before 19-99
    EXPECT_EQ(w.TDBGAgeGroups->cellText(1, 1), QStringLiteral("99"));
    w.TDBGAgeGroups->setRow(0);
    // The low age may not pass the high one: 11 is refused while the high age is 10, and the same
    // 11 is accepted further down once the high age is 12. Raising a range therefore has to start
    // with its high end.
    EXPECT_FALSE(w.TDBGAgeGroups->setCellValue(0, 0, QStringLiteral("11")));
    EXPECT_FALSE(w.TDBGAgeGroups->setCellValue(0, 1, QStringLiteral("1000"))); // three digits at most
    EXPECT_TRUE(w.TDBGAgeGroups->setCellValue(0, 1, QStringLiteral("100")));
    EXPECT_TRUE(w.TDBGAgeGroups->setCellValue(0, 1, QStringLiteral("12")));
    EXPECT_TRUE(w.TDBGAgeGroups->setCellValue(0, 0, QStringLiteral("11")));
    // An emptied high age is refused and the 12 stays, which the query on the stored row relies
    // on.
    EXPECT_FALSE(w.TDBGAgeGroups->setCellValue(0, 1, QString()));
    EXPECT_TRUE(w.TDBGAgeGroups->toggleCell(0, 2));
    // The table is read only after this choice, so the edits made in the current row must have
    // reached the database by then.
    choose(w, "SSCTool", 4);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM AGEGROUPS WHERE Low_Age=11 AND High_Age=12 AND NOT Yes_Use")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM AGEGROUPS")), 3);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SetupTablesTest, DeletingAnAgeGroupAsksFirst)
{
    exec(QStringLiteral("DELETE FROM AGEGROUPS"));
    exec(QStringLiteral("INSERT INTO AGEGROUPS (Low_Age, High_Age, Yes_Use) VALUES (9, 10, True)"));
    frmAgeGroups w;
    // The answer is queued before the choice because the question is asked, and has to be
    // answered, inside it.
    host.queueAnswer(ui::vbNo);
    choose(w, "SSCTool", 2);
    // Comparing the whole list also proves that this was the only message shown.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Delete: \rLow Age: 9\rHigh Age: 10 ?")});
    EXPECT_EQ(host.last().title, QStringLiteral("Delete AgeGroup"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM AGEGROUPS")), 1);
    host.queueAnswer(ui::vbYes);
    // The declined deletion left the same row current, so the second attempt needs no new
    // selection.
    choose(w, "SSCTool", 2);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM AGEGROUPS")), 0);
    EXPECT_EQ(w.TDBGAgeGroups->rowCount(), 0);
}

TEST_F(SetupTablesTest, RegistrationTypesShowTwelveOfEachAndWriteOnlyNames)
{
    // A thirteenth team type is added so that the limit of twelve is really tested: the grid must
    // still end at code 12.
    exec(QStringLiteral("INSERT INTO TMREG (TEAM_REG, TREG_NAME) VALUES (13, 'Thirteen')"));
    frmRegTypes w;
    ASSERT_EQ(w.TDBGRegType->rowCount(), 12);
    ASSERT_EQ(w.TDBGTRegType->rowCount(), 12);
    EXPECT_EQ(w.TDBGRegType->cellText(0, 0), QStringLiteral("A"));
    EXPECT_EQ(w.TDBGRegType->cellText(11, 0), QStringLiteral("L"));
    EXPECT_EQ(w.TDBGTRegType->cellText(11, 0), QStringLiteral("12"));
    EXPECT_EQ(w.TDBGRegType->caption(), QStringLiteral("Athlete Registration Types"));
    EXPECT_FALSE(w.TDBGRegType->setCellValue(0, 0, QStringLiteral("Z"))); // codes are fixed
    EXPECT_FALSE(w.TDBGTRegType->setCellValue(0, 0, QStringLiteral("99")));
    EXPECT_EQ(w.TDBGRegType->column(1).maxLength, 6);
    EXPECT_EQ(w.TDBGRegType->column(2).maxLength, 20);
    EXPECT_TRUE(w.TDBGRegType->setCellValue(2, 1, QStringLiteral("Youth")));
    EXPECT_TRUE(w.TDBGRegType->setCellValue(2, 2, QStringLiteral("Youth member")));
    // The two grids leave their edits in different states. The athlete grid moves off its edited
    // row, while the team grid is still on row 1 when the window is closed, and both edits have to
    // be stored.
    w.TDBGRegType->setRow(3);
    w.TDBGTRegType->setRow(1);
    EXPECT_TRUE(w.TDBGTRegType->setCellValue(1, 1, QStringLiteral("Club")));
    choose(w.SSCTool4);
    EXPECT_EQ(text(QStringLiteral("SELECT FULL_NAME FROM ATHREG WHERE ATH_REG='C'")), QStringLiteral("Youth member"));
    EXPECT_EQ(text(QStringLiteral("SELECT AREG_NAME FROM ATHREG WHERE ATH_REG='C'")), QStringLiteral("Youth"));
    EXPECT_EQ(text(QStringLiteral("SELECT TREG_NAME FROM TMREG WHERE TEAM_REG=2")), QStringLiteral("Club"));
    // Still twelve rows: the edits changed the existing row for C and added none.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ATHREG")), 12);
}

TEST_F(SetupTablesTest, ReportPreferencesWriteTheRowAndThenTheSettings)
{
    // The row starts with a conflicting pair, RptUCase and ToScreen both true, and with the
    // opposite of most values checked at the end, so a value that was merely left alone would
    // show.
    exec(QStringLiteral(
        "UPDATE OPTIONS SET RptUCase=True, ToScreen=True, NoAge=0, ShowSprint=False, rptFILast=False, rptFirstLI=True"));
    GetOptions();
    frmReptPref w;
    w.show();
    EXPECT_EQ(w.SSOKey->value(), 2); // Upper/Lower Case wins when both are set
    EXPECT_TRUE(w.chkFirstLI->isChecked());
    // The two name-order boxes exclude each other: ticking this one must clear the other, which
    // the row had set.
    w.chkFILast->click();
    EXPECT_TRUE(w.chkFILast->isChecked());
    EXPECT_FALSE(w.chkFirstLI->isChecked());
    w.optOpenSenior->select(1);
    w.optDash->select(1);
    w.txtRptHead[0]->setText(QStringLiteral("Northside Track Club"));
    w.chkShowMI->setChecked(false);
    click(w, "cmdOk");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The key option was never touched, yet the save settles the conflict it was loaded with:
    // shown as 2, it is written back as RptUCase false and ToScreen true.
    EXPECT_FALSE(value(QStringLiteral("SELECT RptUCase FROM OPTIONS")).toBool());
    EXPECT_TRUE(value(QStringLiteral("SELECT ToScreen FROM OPTIONS")).toBool());
    EXPECT_EQ(number(QStringLiteral("SELECT NoAge FROM OPTIONS")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT Line1 FROM OPTIONS")), QStringLiteral("Northside Track Club"));
    // One check box feeds two columns, so both are read back.
    EXPECT_FALSE(value(QStringLiteral("SELECT ShowMI FROM OPTIONS")).toBool());
    EXPECT_FALSE(value(QStringLiteral("SELECT rptShowMI FROM OPTIONS")).toBool());
    // From here on the settings in memory are checked. They must follow the stored row without a
    // further GetOptions call from the test, and that includes the event name derived from the
    // dash choice.
    EXPECT_EQ(gOptNoAge, 1);
    EXPECT_TRUE(gOptShowSprint);
    EXPECT_EQ(gEventNames[1], QStringLiteral("Sprint"));
    EXPECT_TRUE(gOptRptFILast);
    EXPECT_FALSE(gOptRptFirstLI);
    EXPECT_FALSE(gOptRptUCase);
    EXPECT_TRUE(gOptToScreen);

    // Cancel after changing everything leaves the row and the settings.
    frmReptPref again;
    again.show();
    EXPECT_EQ(again.optDash->value(), 1);
    // These choices differ from what was just saved, so a Cancel that wrote anything would turn
    // ShowSprint off.
    again.SSOKey->select(0);
    again.optDash->select(0);
    click(again, "cmdCancel");
    EXPECT_TRUE(value(QStringLiteral("SELECT ShowSprint FROM OPTIONS")).toBool());
    EXPECT_TRUE(gOptShowSprint);
}

TEST_F(SetupTablesTest, AnEmptyOptionsTableGetsItsRowWhenReportPreferencesOpen)
{
    exec(QStringLiteral("DELETE FROM OPTIONS"));
    frmReptPref w;
    w.show();
    // The count is taken before any button is pressed, so the row comes from opening the window
    // and not from saving it.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM OPTIONS")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT NoAge FROM OPTIONS")), 1);
    EXPECT_EQ(w.optOpenSenior->value(), 1);
    EXPECT_EQ(w.SSOKey->value(), 2);
    click(w, "cmdCancel");
}

TEST_F(SetupTablesTest, CustomFieldPromptsAreStoredTrimmedAndCancelKeepsThem)
{
    // One prompt is filled and one is Null; the Null must appear as empty text in its box.
    exec(QStringLiteral("UPDATE OPTIONS SET CusPrompt1='Parent Job', CusPrompt2=Null"));
    {
        frmCustFields w;
        EXPECT_EQ(w.txtField[0]->text(), QStringLiteral("Parent Job"));
        EXPECT_EQ(w.txtField[1]->text(), QString());
        // The text set in this box below is exactly twenty characters long, so losing even the
        // last one would show in the stored value.
        EXPECT_EQ(w.txtField[7]->maxLength(), 20);
        w.txtField[1]->setText(QStringLiteral("  Shirt size "));
        w.txtField[0]->clear();
        w.txtField[7]->setText(QStringLiteral("12345678901234567890"));
        // Index 0 of this button array saves and index 1 cancels, as the second block shows.
        click(w, "cmdSave", 0);
    }
    EXPECT_EQ(text(QStringLiteral("SELECT CusPrompt2 FROM OPTIONS")), QStringLiteral("Shirt size"));
    // In SQL a comparison with Null is not true, so this count is 1 only if the cleared prompt was
    // stored as an empty string.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM OPTIONS WHERE CusPrompt1=''")), 1); // empty, not Null
    EXPECT_EQ(text(QStringLiteral("SELECT CusPrompt8 FROM OPTIONS")), QStringLiteral("12345678901234567890"));
    // The array counts from 0 and the columns from 1, so element 1 belongs to CusPrompt2, just as
    // box 1 does.
    EXPECT_EQ(gCusPrompts[1], QStringLiteral("Shirt size"));
    {
        // A new window is built for the cancelled edit; its text must reach neither the row nor
        // the array in memory.
        frmCustFields w;
        w.txtField[1]->setText(QStringLiteral("Changed"));
        click(w, "cmdSave", 1);
    }
    EXPECT_EQ(text(QStringLiteral("SELECT CusPrompt2 FROM OPTIONS")), QStringLiteral("Shirt size"));
    EXPECT_EQ(gCusPrompts[1], QStringLiteral("Shirt size"));

    // Without its options row the dialog is given the row and works on it.
    exec(QStringLiteral("DELETE FROM OPTIONS"));
    // No row exists when this window is built. An UPDATE alone would match nothing, so the stored
    // prompt below proves that a row was made first.
    frmCustFields w;
    w.txtField[0]->setText(QStringLiteral("Coach"));
    click(w, "cmdSave", 0);
    EXPECT_EQ(text(QStringLiteral("SELECT CusPrompt1 FROM OPTIONS")), QStringLiteral("Coach"));
}

// Starts each test with no favourites, a single group RUN and one extra team whose code holds a
// hyphen. The default favourite is a global that outlives the fixture object, so it is emptied
// both before and after each test.
class FavoritesTest : public SetupTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since it opens the database the statements below write
        // to. TearDown goes the other way and leaves the base until last.
        SetupTest::SetUp();
        exec(QStringLiteral("DELETE FROM FAVORITES"));
        exec(QStringLiteral("DELETE FROM CODE"));
        exec(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('RUN', 'Runners', 0)"));
        // The base set-up loaded the groups before RUN existed, so they are loaded again once the
        // row is in. The team array is likewise refreshed after its insert; the window built later
        // is expected to offer both.
        GetGroups();
        exec(QStringLiteral("INSERT INTO TEAM (TCode, TName) VALUES ('ABC-X', 'Hyphen team')"));
        gTeamCount = GetTeamArray();
        gFavorite.clear();
    }
    void TearDown() override
    {
        gFavorite.clear();
        SetupTest::TearDown();
    }
};

// An apostrophe would end a quoted SQL literal early, so this one name is taken through every
// statement that handles a favourite: insert, duplicate check, default, rename and delete.
TEST_F(FavoritesTest, AFavouriteWithAnApostropheIsAddedSetAsDefaultAndDeleted)
{
    frmFav w;
    EXPECT_EQ(w.lblFavorite->text(), QStringLiteral("none"));
    choose(w, "SSCTool", 0);
    EXPECT_TRUE(w.SSFFav->isVisibleTo(&w));
    // The blanks around the name must be gone from the stored value.
    w.txtFavorite->setText(QStringLiteral(" O'Neil "));
    w.CSCboGroup[0]->trySetValueText(QStringLiteral("RUN"));
    w.CSCboTeam0->setCurrentIndex(1); // ABC-X
    click(w, "cmdSave", 0);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(w.SSFFav->isVisibleTo(&w));
    EXPECT_EQ(text(QStringLiteral("SELECT FavName FROM FAVORITES")), QStringLiteral("O'Neil"));
    // Only the part before the hyphen is stored: the team ABC-X is saved as ABC. Reopening the
    // favourite further down must still find the same team in the list.
    EXPECT_EQ(text(QStringLiteral("SELECT FavTeam FROM FAVORITES")), QStringLiteral("ABC"));
    // A favourite without a since date stores 1 January 1900, the same value the fixture gives
    // gNoDate, and not Null. On editing, that date has to show as an unticked box.
    EXPECT_EQ(value(QStringLiteral("SELECT SinceDate FROM FAVORITES")).toDate(), QDate(1900, 1, 1));

    // The same name in other letters is refused.
    choose(w, "SSCTool", 0);
    // The duplicate check ignores case, so o'neil collides with O'Neil.
    w.txtFavorite->setText(QStringLiteral("o'neil"));
    click(w, "cmdSave", 0);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("This Filter name already exists.  Please choose another.")});
    // The refusal leaves the entry open, so it is cancelled before the toolbar is used on the
    // stored favourite.
    click(w, "cmdSave", 1);

    // Making a favourite the default has to change three places together: the name in memory, the
    // group in memory and the name in the options row.
    choose(w, "SSCTool", 3);
    EXPECT_EQ(gFavorite, QStringLiteral("O'Neil"));
    EXPECT_EQ(gFavGroup, QStringLiteral("RUN"));
    EXPECT_EQ(text(QStringLiteral("SELECT Favorite FROM OPTIONS")), QStringLiteral("O'Neil"));

    // Renaming the current favourite renames the default.
    choose(w, "SSCTool", 1);
    EXPECT_EQ(w.txtFavorite->text(), QStringLiteral("O'Neil"));
    EXPECT_FALSE(w.chkSince->isChecked());
    EXPECT_EQ(w.CSCboTeam0->currentIndex(), 1);
    // The options row refers to the default by its name, so a rename that changed only the
    // favourite would leave the default pointing at nothing.
    w.txtFavorite->setText(QStringLiteral("O'Neil2"));
    click(w, "cmdSave", 0);
    EXPECT_EQ(gFavorite, QStringLiteral("O'Neil2"));
    EXPECT_EQ(text(QStringLiteral("SELECT Favorite FROM OPTIONS")), QStringLiteral("O'Neil2"));
    EXPECT_EQ(w.lblFavorite->text(), QStringLiteral("O'Neil2"));

    // The duplicate-name message is cleared away first, so the title checked next belongs to the
    // removal question.
    host.clear();
    host.queueAnswer(ui::vbNo);
    choose(w, "SSCTool", 2);
    EXPECT_EQ(host.last().title, QStringLiteral("Remove Favorite"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM FAVORITES")), 1);
    host.queueAnswer(ui::vbYes);
    choose(w, "SSCTool", 2);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM FAVORITES")), 0);
    // Removing the favourite that is the default must also empty the stored name and the one in
    // memory.
    EXPECT_EQ(text(QStringLiteral("SELECT Favorite FROM OPTIONS")), QString());
    EXPECT_TRUE(gFavorite.isEmpty());
    EXPECT_EQ(w.lblFavorite->text(), QStringLiteral("None"));
    host.acceptUnscripted(); // the messages it checks are its subject
}

TEST_F(FavoritesTest, ClosingWithoutADefaultAsksAndYesKeepsTheDialogOpen)
{
    // A favourite exists but none is the default, which is the state that makes closing ask.
    exec(QStringLiteral("INSERT INTO FAVORITES (FavName) VALUES ('ABC')"));
    frmFav w;
    w.show();
    host.queueAnswer(ui::vbYes);
    choose(w, "SSCTool", 5);
    EXPECT_TRUE(w.isVisible());
    // ASSERT stops the test here if the list is empty; the next line would otherwise index past
    // its end.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("You have not set a Default Favorite Filter.\r\r")));
    host.queueAnswer(ui::vbNo);
    choose(w, "SSCTool", 5);
    EXPECT_FALSE(w.isVisible());
}

} // namespace
