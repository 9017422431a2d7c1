// The Codes window and its maintenance dialog: renames that every use follows, merges, deletes
// that clear every use, duplicates per type, and the sort orders of the headings.
#include "SetupFixture.h"

#include "common/Drive.h"
#include "core/FavoriteFilters.h"
#include "platform/ui/DataGrid.h"
#include "setup/frmCodMt.h"
#include "setup/frmCodes.h"

#include <QLineEdit>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::clickHeading;
using ks::test::SetupTest;

namespace {

// Drives the Codes window through scripted clicks and checks both what it tells the user and what
// it leaves in the database. A test fills CODE and the tables that use its codes, opens frmCodes,
// and queues on host the dialog input and the message answer before it chooses a tool, because the
// modal dialog opens and closes inside that call. Tool 0 adds, 1 changes and 2 deletes. The
// results are then read from three places: the recorded messages, SQL queries on the tables, and
// the rows of the grid.
class CodesTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        // Several tests query CODE and FAVORITES without a WHERE or count all their rows, so rows
        // left here by the base set-up would spoil them.
        exec(QStringLiteral("DELETE FROM CODE"));
        exec(QStringLiteral("DELETE FROM FAVORITES"));
        addTeamAthleteMeet();
    }
    void addCode(const QString& abbr, const QString& desc, int type)
    {
        // Desc and, in the queries further down, Group stand in brackets because both are SQL
        // keywords. Nothing here checks for duplicates, so a test can store one abbreviation under
        // two types.
        exec(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES (?, ?, ?)"),
             {db::Variant(abbr), db::Variant(desc), db::Variant::fromByte(type)});
    }
    void addFavorite(const QString& name, const QString& group)
    {
        exec(QStringLiteral("INSERT INTO FAVORITES (FavName, FavGroup) VALUES (?, ?)"), {db::Variant(name), db::Variant(group)});
    }
    // Makes the row of ABBR current in the window's grid.
    bool pick(frmCodes& w, const QString& abbr)
    {
        // The comparison is by exact letter case and the first match wins. With SPR stored under
        // two types this would find whichever is listed first, so filter by type before picking
        // such a code.
        for (int r = 0; r < w.TDBGCodes->rowCount(); ++r)
            if (w.TDBGCodes->cellText(r, 0) == abbr) {
                w.TDBGCodes->setRow(r);
                return true;
            }
        return false;
    }
    // The maintenance dialog as the next modal: types CODE and DESC (and TYPE when adding), then OK.
    void typeInDialog(const QString& code, const QString& desc = QString(), int type = -1)
    {
        // The values are captured by copy because the lambda runs later, when the window opens its
        // dialog and this function has already returned. The cast is to a reference, so any other
        // dialog in its place throws instead of being typed into.
        host.queueModal([code, desc, type](QDialog& d) {
            auto& mt = dynamic_cast<frmCodMt&>(d);
            mt.txtCode->setText(code);
            // Null means the argument was left out and the description loaded by the dialog stays.
            // An empty but non-null string is still typed, which blanks the field.
            if (!desc.isNull())
                mt.txtDesc->setText(desc);
            // Type 0 is a real type, the group, so the value for "leave the type alone" has to be
            // negative.
            if (type >= 0)
                mt.SSOCode->select(type);
            click(mt, "cmdSave", 0);
        });
    }
    // Returns the abbreviations in grid order, so comparing the list checks the contents and the
    // sorting at once.
    QStringList listed(frmCodes& w)
    {
        QStringList out;
        for (int r = 0; r < w.TDBGCodes->rowCount(); ++r)
            out << w.TDBGCodes->cellText(r, 0);
        return out;
    }
};

TEST_F(CodesTest, RenamingAGroupCarriesTheNewCodeIntoAthletesAndFavourites)
{
    addCode(QStringLiteral("RUN"), QStringLiteral("Runners"), 0);
    const qint32 a = addAthlete(team, QStringLiteral("M"), QStringLiteral("Fast"), QStringLiteral("RUN"));
    // The apostrophe would end a quoted literal if the name were pasted into an SQL text, and the
    // lower-case group shows that a use is matched whatever its letter case.
    addFavorite(QStringLiteral("It's me"), QStringLiteral("run"));
    frmCodes w;
    ASSERT_TRUE(pick(w, QStringLiteral("RUN")));
    // The leading blank appears in the warning, which quotes the code as typed, but not in the
    // tables, which receive DI.
    typeInDialog(QStringLiteral(" DI"), QStringLiteral("Distance"));
    host.queueAnswer(ui::vbYes);
    choose(w, "SSCTool", 1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], QStringLiteral("Warning: You have changed the original code from 'RUN' to ' DI'.\r\n"
                                            " All occurances of the old code will be changed to the new one.\r\n\r\n"
                                            "Do you still want to change the code ?"));
    EXPECT_EQ(text(QStringLiteral("SELECT [Group] FROM ATHLETE WHERE Athlete=?"), {a}), QStringLiteral("DI"));
    EXPECT_EQ(text(QStringLiteral("SELECT FavGroup FROM FAVORITES")), QStringLiteral("DI"));
    EXPECT_EQ(text(QStringLiteral("SELECT [Desc] FROM CODE WHERE Abbr='DI'")), QStringLiteral("Distance"));
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("DI")});

    // The loaded code typed again with a blank in front is no change at all.
    host.clear();
    // No answer is queued this time, since no warning is expected. The description must still be
    // saved although the code counts as unchanged.
    ASSERT_TRUE(pick(w, QStringLiteral("DI")));
    typeInDialog(QStringLiteral(" DI"), QStringLiteral("Sprinters"));
    choose(w, "SSCTool", 1);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT [Desc] FROM CODE")), QStringLiteral("Sprinters"));
}

TEST_F(CodesTest, ALetterCaseChangeIsARenameOfTheSameRow)
{
    addCode(QStringLiteral("run"), QStringLiteral("Runners"), 0);
    // The key is kept to prove that the row was updated in place. A delete followed by an insert
    // could leave the same count and abbreviation under another key.
    const qint32 key = number(QStringLiteral("SELECT Code FROM CODE"));
    addAthlete(team, QStringLiteral("M"), QStringLiteral("Fast"), QStringLiteral("run"));
    frmCodes w;
    ASSERT_TRUE(pick(w, QStringLiteral("run")));
    typeInDialog(QStringLiteral("RUN"));
    host.queueAnswer(ui::vbYes);
    choose(w, "SSCTool", 1);
    ASSERT_EQ(messages().size(), 1);
    // The ordinary rename warning is expected, but without the merge text: a search for RUN that
    // ignores case finds the row being edited, and that row must not count as another code.
    EXPECT_FALSE(messages()[0].contains(QStringLiteral("already exists")));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CODE")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT Code FROM CODE")), key);
    EXPECT_EQ(text(QStringLiteral("SELECT Abbr FROM CODE")), QStringLiteral("RUN"));
    EXPECT_EQ(text(QStringLiteral("SELECT [Group] FROM ATHLETE WHERE Last='Fast'")), QStringLiteral("RUN"));
}

TEST_F(CodesTest, ChangingToAnExistingCodeOfTheTypeMergesTheTwo)
{
    addCode(QStringLiteral("RUN"), QStringLiteral("Runners"), 0);
    addCode(QStringLiteral("SPR"), QStringLiteral("Sprinters"), 0);
    // The same abbreviation under type 3 is a bystander. The merge has to look for its target
    // within type 0 and leave this row as it is.
    addCode(QStringLiteral("SPR"), QStringLiteral("Spring meets"), 3);
    const qint32 a = addAthlete(team, QStringLiteral("M"), QStringLiteral("Fast"), QStringLiteral("RUN"));
    addFavorite(QStringLiteral("Mine"), QStringLiteral("RUN"));
    frmCodes w;
    ASSERT_TRUE(pick(w, QStringLiteral("RUN")));
    // In a merge the surviving row keeps its own description, so the text typed here must be
    // dropped: SPR of type 0 still reads Sprinters afterwards.
    typeInDialog(QStringLiteral("SPR"), QStringLiteral("Ignored"));
    host.queueAnswer(ui::vbYes);
    choose(w, "SSCTool", 1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(
        messages()[0].contains(QStringLiteral("'.\r\n\rWARNING: The new code already exists.  If you elect to change the code, "
                                              "you will merge this code with the existing code.\r\r")));
    EXPECT_EQ(text(QStringLiteral("SELECT [Group] FROM ATHLETE WHERE Athlete=?"), {a}), QStringLiteral("SPR"));
    EXPECT_EQ(text(QStringLiteral("SELECT FavGroup FROM FAVORITES")), QStringLiteral("SPR"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CODE WHERE Abbr='RUN'")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT [Desc] FROM CODE WHERE Abbr='SPR' AND Type=0")), QStringLiteral("Sprinters"));
    // Three codes less the merged RUN leave two rows, both named SPR and told apart by their
    // types.
    EXPECT_EQ(w.TDBGCodes->rowCount(), 2);
}

TEST_F(CodesTest, AnsweringNoWritesNothingAndTheDialogStays)
{
    addCode(QStringLiteral("RUN"), QStringLiteral("Runners"), 0);
    addAthlete(team, QStringLiteral("M"), QStringLiteral("Fast"), QStringLiteral("RUN"));
    frmCodes w;
    ASSERT_TRUE(pick(w, QStringLiteral("RUN")));
    bool stayed = false;
    // Capturing by reference is fine here, because the dialog runs during choose below, while
    // stayed is still in scope.
    host.queueModal([&](QDialog& d) {
        auto& mt = dynamic_cast<frmCodMt&>(d);
        mt.txtCode->setText(QStringLiteral("XX"));
        click(mt, "cmdSave", 0);
        // Visibility has to be read between the two clicks. The second one leaves the dialog
        // without saving, and without it the modal would stay open and choose would not return.
        stayed = mt.isVisible();
        click(mt, "cmdSave", 1);
    });
    host.queueAnswer(ui::vbNo);
    choose(w, "SSCTool", 1);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(text(QStringLiteral("SELECT [Group] FROM ATHLETE WHERE Last='Fast'")), QStringLiteral("RUN"));
    EXPECT_EQ(text(QStringLiteral("SELECT Abbr FROM CODE")), QStringLiteral("RUN"));
}

TEST_F(CodesTest, DeletingACodeClearsEveryUseOfItsType)
{
    struct Case {
        int type;
        const char* useQuery; // the use after the delete
        const char* tableWord;
    };
    const Case cases[] = {
        {0, "SELECT [Group] FROM ATHLETE WHERE Last='Coded'", "Athlete or Favorite Filter"},
        {3, "SELECT MType FROM MEET WHERE MName='Coded'", "Meet or Favorite Filter"},
        {4, "SELECT Division FROM MTEVENT WHERE MEET=(SELECT Meet FROM MEET WHERE MName='Coded')", "Event Table that"},
        {5, "SELECT Region FROM TEAM WHERE TCode='COD'", "Team that"},
    };
    for (const Case& c : cases) {
        host.clear();
        exec(QStringLiteral("DELETE FROM CODE"));
        addCode(QStringLiteral("X1"), QStringLiteral("Doomed"), c.type);
        // A second X1 of another type is the control: type 1 when the group is deleted, type 0
        // otherwise. It must outlive the delete.
        addCode(QStringLiteral("X1"), QStringLiteral("Other type"), c.type == 0 ? 1 : 0);
        const qint32 t = addTeam(QStringLiteral("COD"));
        exec(QStringLiteral("UPDATE TEAM SET Region='X1' WHERE Team=?"), {t});
        // X1 is put into every kind of use in each round, whatever type is being deleted, so that
        // a delete reaching too far has something to damage. The group is in lower case to cover
        // matching without regard to case.
        addAthlete(t, QStringLiteral("M"), QStringLiteral("Coded"), QStringLiteral("x1"), QStringLiteral("X1"));
        const qint32 m = addMeet(QDate(2024, 3, 1), QStringLiteral("X1"), QStringLiteral("O"), QStringLiteral("Coded"));
        test::EventRow e;
        e.meet = m;
        e.division = QStringLiteral("X1");
        addEvent(e);
        addFavorite(QStringLiteral("F%1").arg(c.type), QStringLiteral("X1"));
        gFavorite = QStringLiteral("F%1").arg(c.type);
        gFavGroup = QStringLiteral("x1");
        frmCodes w;
        // The filter hides the control row, so the doomed code is the only one listed and needs no
        // pick before the delete.
        w.optType->select(c.type);
        ASSERT_EQ(w.TDBGCodes->rowCount(), 1);
        host.queueAnswer(ui::vbYes);
        choose(w, "SSCTool", 2);
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].contains(QLatin1String(c.tableWord))) << messages()[0].toStdString();
        EXPECT_TRUE(messages()[0].endsWith(QStringLiteral("Do you still want to remove: X1 : Doomed ?")));
        EXPECT_EQ(host.last().title, QStringLiteral("Remove Code"));
        // Comparing with QString() accepts both a null and an empty string, so the check is that
        // the use is blank, not how it is stored.
        EXPECT_EQ(text(QLatin1String(c.useQuery)), QString()) << c.type;
        EXPECT_EQ(w.TDBGCodes->rowCount(), 0);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CODE")), 1) << "the other type's X1 stays";
        // Only a group's delete touches the group of the favourite, in memory and stored.
        EXPECT_EQ(gFavGroup.isEmpty(), c.type == 0) << c.type;
        EXPECT_EQ(text(QStringLiteral("SELECT FavGroup FROM FAVORITES WHERE FavName=?"), {db::Variant(gFavorite)}).isEmpty(),
                  c.type == 0);
        // The other type's code keeps its uses.
        if (c.type == 0) {
            EXPECT_EQ(text(QStringLiteral("SELECT SubGr FROM ATHLETE WHERE Last='Coded'")), QStringLiteral("X1"));
        }
        // SetUp runs once per test, not per round. Without this the queries by the names Coded and
        // COD would meet rows of earlier rounds.
        exec(QStringLiteral("DELETE FROM ATHLETE"));
        exec(QStringLiteral("DELETE FROM TEAM"));
        exec(QStringLiteral("DELETE FROM MEET"));
    }
    // This global outlives the test, and would otherwise still name a favourite of the last round
    // when the next test starts.
    gFavorite.clear();
}

TEST_F(CodesTest, ACodeIsUniqueWithinItsTypeOnly)
{
    addCode(QStringLiteral("JV"), QStringLiteral("Junior varsity"), 4);
    frmCodes w;
    // The code differs from JV in both letter case and type. Case alone would not make it a new
    // code, as the refusal of JV under type 4 below depends on the type being the same.
    typeInDialog(QStringLiteral("jv"), QStringLiteral("Junior group"), 0);
    choose(w, "SSCTool", 0);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CODE")), 2);
    EXPECT_EQ(w.TDBGCodes->rowCount(), 2);

    bool stayed = false;
    host.queueModal([&](QDialog& d) {
        auto& mt = dynamic_cast<frmCodMt&>(d);
        // Type 4 already holds JV, so the save is refused. The dialog then stays open for a
        // correction and has to be left with the second button.
        mt.txtCode->setText(QStringLiteral("JV"));
        mt.txtDesc->setText(QStringLiteral("Again"));
        mt.SSOCode->select(4);
        click(mt, "cmdSave", 0);
        stayed = mt.isVisible();
        click(mt, "cmdSave", 1);
    });
    choose(w, "SSCTool", 0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("That code already exists for the selected Code Type.")});
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CODE")), 2);

    host.clear();
    host.queueModal([&](QDialog& d) {
        auto& mt = dynamic_cast<frmCodMt&>(d);
        // Three clicks walk through the checks. With nothing entered the missing type is reported
        // first; with a code and a type the missing description is; the last click leaves without
        // saving.
        click(mt, "cmdSave", 0);
        mt.txtCode->setText(QStringLiteral("NEW"));
        mt.SSOCode->select(1);
        click(mt, "cmdSave", 0);
        click(mt, "cmdSave", 1);
    });
    choose(w, "SSCTool", 0);
    EXPECT_EQ(messages(),
              (QStringList{QStringLiteral("You must enter a Code Type"), QStringLiteral("You must enter a Description")}));
    host.acceptUnscripted(); // the messages it checks are its subject
}

TEST_F(CodesTest, TheCodeHeadingSortsShortCodesFirstAndTheTypeFilterKeepsTheOrder)
{
    for (const char* c : {"A", "10", "2"})
        addCode(QString::fromLatin1(c), QStringLiteral("x"), 0);
    addCode(QStringLiteral("M"), QStringLiteral("x"), 3);
    frmCodes w;
    // The window opens in plain text order, where 10 comes before 2 because only the first
    // characters are compared.
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("A"), QStringLiteral("M")}));
    clickHeading(w, "TDBGCodes", 0);
    EXPECT_EQ(w.sortColumn(), 0);
    // By heading, length decides first and text second: the one-character codes 2, A, M come
    // before the two-character 10.
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("2"), QStringLiteral("A"), QStringLiteral("M"), QStringLiteral("10")}));
    // Filtering to type 0 takes out M alone. Had the filter gone back to the opening order, 10
    // would lead again.
    w.optType->select(0);
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("2"), QStringLiteral("A"), QStringLiteral("10")}));
    EXPECT_EQ(w.TDBGCodes->cellText(0, 2), QStringLiteral("Group"));
    w.TDBGCodes_HeadClick(3); // the blank column is three pixels wide, all of it the heading's resize grip
    EXPECT_EQ(w.sortColumn(), 3);
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("2"), QStringLiteral("A"), QStringLiteral("10")}));
    EXPECT_TRUE(w.SSCTool[3]->isEnabled());
}

} // namespace
