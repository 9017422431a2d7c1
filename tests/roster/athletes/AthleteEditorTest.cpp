// The athlete editor: a new athlete's defaults, the save and its checks, the duplicate-name
// dialog, custom fields, stepping through the browser's list and the sibling copy.
#include "AthletesFixture.h"

#include "base/Clock.h"
#include "common/Drive.h"
#include "data/DatabaseGlobals.h"
#include "platform/ml/StringTables.h"
#include "platform/sys/SystemInfo.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/SpinControls.h"
#include "roster/frmMerge.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ks;
using ks::test::AthletesTest;
using ks::test::choose;
using ks::test::click;
using ks::test::clickTab;
using ks::test::leave;
using ks::test::typeInto;

namespace {

// Runs the modal athlete editor from the browser and checks the rows it leaves in the database. A
// test stores its athletes and options first, then opens the browser, picks a row and queues a
// handler that works the editor while it is on screen; message answers are queued ahead in the
// same way. Most results are read back with SQL after the editor has closed, others inside the
// handler. The editor, the browser and the merge dialog share globals and statics such as
// gCurrentAthlete and frmAthMt::ExistingTeam, so several tests set or check these too.
class AthleteEditorTest : public AthletesTest {
protected:
    // The editor as the browser's add (FOREDIT false) or edit button opens it; WORK types into it.
    void inEditor(bool forEdit, const std::function<void(frmAthMt&)>& work)
    {
        // The handler has to be queued before the tool is chosen, because the editor is modal and
        // the handler runs while it is open. It holds its own copy of the work. An editor still
        // visible afterwards is closed with button 1, which stores nothing; a saved edit has
        // already closed itself, hence the test for visibility.
        host.queueModal([work](QDialog& d) {
            auto& mt = dynamic_cast<frmAthMt&>(d);
            work(mt);
            if (mt.isVisible())
                click(mt, "cmdSave", 1);
        });
        choose(*browser, "SSCTool", forEdit ? 1 : 0);
    }
    // Sets the boxes directly, without key events, and finds the team's row by its code. Initial
    // and birth date are left as they are, so a test that needs them sets them itself. A
    // successful add clears the name boxes, so this is called again for each further athlete.
    static void typeAthlete(frmAthMt& mt, const QString& last, const QString& first, const QString& sex,
                            const QString& team = QStringLiteral("RED"))
    {
        mt.txtLast->setText(last);
        mt.txtFirst->setText(first);
        mt.txtSex->setText(sex);
        mt.CSCboTeam->setListIndex(mt.CSCboTeam->findValue(team));
    }
    // The answer of the duplicate-name dialog (0 merge, 1 save as is, 2 continue editing; -1 its close box).
    void answerMerge(int answer, QString* panel = nullptr, bool* saveAsIs = nullptr)
    {
        // Bound to frmMerge by name, since it is queued before the editor's own handler although
        // the editor opens first. The pointers are copied and written while the dialog is up, so
        // the caller's variables must live until the editor has closed. Both values are read
        // before the answer closes the dialog.
        host.queueModal(QStringLiteral("frmMerge"), [=](QDialog& d) {
            auto& m = dynamic_cast<frmMerge&>(d);
            if (panel)
                *panel = m.SSPanel1->text();
            if (saveAsIs)
                *saveAsIs = m.cmdSave[1]->isEnabled();
            if (answer < 0)
                m.close();
            else
                click(m, "cmdSave", answer);
        });
    }
};

TEST_F(AthleteEditorTest, ANewAthleteGetsTheDefaultsAndIsAddedWithItsCustomFields)
{
    // The state comes from the last row of the system table instead of being written into the
    // test, so the editor's combo can be expected to list it whatever states are shipped.
    db::Recordset states = gSysDb.OpenRecordset(QStringLiteral("States"), db::dbOpenTable);
    states.MoveLast();
    const QString state = states.Value(QStringLiteral("Code")).nzString();
    states.Close();
    ASSERT_FALSE(state.isEmpty());
    // The options are stored before the browser and the editor open, so that their defaults come
    // from this row. The blanks around Shirt check that the label shows the prompt trimmed.
    exec(QStringLiteral("UPDATE OPTIONS SET State=?, Citizen='CAN', DefCity='Kingston', DefZIP='K7L', CusPrompt1=' Shirt ', "
                        "CusPrompt2=NULL"),
         {db::Variant(state)});
    // The fixture switches age-up to the current date on; it is off here so that the age counts to
    // a fixed day. Born 15 March 2000 and aged up on 14 March 2011, the athlete is one day short
    // of 11, so the label must read 10 in whatever year the test runs.
    gOptAgeupToCurrent = false;
    gOptSysAgeUp = QDate(2011, 3, 14);
    add({.last = QStringLiteral("Seed")});
    open();
    inEditor(false, [&](frmAthMt& mt) {
        EXPECT_EQ(mt.CSCboState[1]->value(), state);
        EXPECT_EQ(mt.CSCboCountry[0]->value(), QStringLiteral("CAN"));
        EXPECT_EQ(mt.boxText(QStringLiteral("txtCity"), 1), QStringLiteral("Kingston"));
        EXPECT_EQ(mt.lblCustom[0]->text(), QStringLiteral("Shirt"));
        // No athlete is current while a new one is being entered.
        EXPECT_EQ(gCurrentAthlete, 0);
        // The blanks around the name must be gone in the stored row, because the query further
        // down looks for exactly 'Brown'.
        typeAthlete(mt, QStringLiteral("  Brown "), QStringLiteral("Kim"), QStringLiteral("F"));
        mt.txtInit->setText(QStringLiteral("Anne"));
        mt.SSDBirth->setDate(QDate(2000, 3, 15));
        leave(mt, "SSDBirth");
        EXPECT_EQ(mt.lblAge->text(), QStringLiteral("10")); // on the age-up date, not today
        mt.txtCustom[0]->setText(QStringLiteral("L"));
        mt.setBoxText(QStringLiteral("txtAddress"), 0, QStringLiteral("12 Main St\nApt 4"));
        mt.txtCompNum->setText(QStringLiteral("-5"));
        click(mt, "cmdSave", 0);
        // Still open, cleared for the next one.
        EXPECT_TRUE(mt.txtLast->text().isEmpty());
        EXPECT_FALSE(mt.ForEdit);
    });
    // The new key is needed by all the queries below, so the test stops here if the athlete was
    // not stored.
    const qint32 a = number(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Last='Brown'"));
    ASSERT_GT(a, 0);
    // One box feeds two columns: "Anne" is stored whole as Middle in ATHINFO, while ATHLETE keeps
    // its first letter, "A", as Initial.
    EXPECT_EQ(text(QStringLiteral("SELECT Initial FROM ATHLETE WHERE Athlete=?"), {a}), QStringLiteral("A"));
    EXPECT_EQ(text(QStringLiteral("SELECT Middle FROM ATHINFO WHERE Athlete=?"), {a}), QStringLiteral("Anne"));
    // The line break typed in the address is stored as a single blank.
    EXPECT_EQ(text(QStringLiteral("SELECT Addr FROM ATHINFO WHERE Athlete=?"), {a}), QStringLiteral("12 Main St Apt 4"));
    EXPECT_EQ(text(QStringLiteral("SELECT CusValue1 FROM ATHINFO WHERE Athlete=?"), {a}), QStringLiteral("L"));
    EXPECT_EQ(text(QStringLiteral("SELECT State2 FROM ATHINFO WHERE Athlete=?"), {a}), state);
    // Null reads as 0 here, so this accepts either no number or one that is not positive for the
    // typed -5.
    EXPECT_TRUE(value(QStringLiteral("SELECT Comp_No FROM ATHLETE WHERE Athlete=?"), {a}).nzLong() <= 0);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Brown"), QStringLiteral("Seed")}));
}

TEST_F(AthleteEditorTest, TheSaveReportsMissingItemsOneAtATimeAndTheAgeGroupTeamsBirthDate)
{
    // The two teams differ only in the case of the type: 'AGE' demands a birth date and 'age' does
    // not, so the editor's comparison has to be case-sensitive.
    exec(QStringLiteral("UPDATE TEAM SET TType='AGE' WHERE Team=?"), {red});
    exec(QStringLiteral("UPDATE TEAM SET TType='age' WHERE Team=?"), {blue});
    add({.last = QStringLiteral("Seed")});
    open();
    // Four answers for five saves: each of the first four is stopped by one message, and the fifth
    // has to go through without any.
    oks(4);
    inEditor(false, [](frmAthMt& mt) {
        const auto save = [&] { click(mt, "cmdSave", 0); };
        // Each save is followed by mending just the item it reported, so the next save reaches the
        // next check. The order is fixed: gender, team, names, then the birth date the team asks
        // for. An empty form therefore reports the gender alone.
        save();
        mt.txtSex->setText(QStringLiteral("m"));
        EXPECT_EQ(mt.txtSex->text(), QStringLiteral("m")); // typed letters are capitals, set text is kept
        save();
        mt.CSCboTeam->setListIndex(mt.CSCboTeam->findValue(QStringLiteral("RED")));
        save();
        mt.txtLast->setText(QStringLiteral("New"));
        mt.txtFirst->setText(QStringLiteral("One"));
        save(); // RED needs a birth date
        mt.CSCboTeam->setListIndex(mt.CSCboTeam->findValue(QStringLiteral("BLU")));
        save(); // a small "age" needs none
    });
    // Comparing the whole list proves the order of the checks and also that no save gave a second
    // message.
    EXPECT_EQ(messages(),
              (QStringList{QStringLiteral("You must enter the gender of the athlete."), QStringLiteral("You must select a team."),
                           QStringLiteral("You must enter both a First and Last Name."),
                           QStringLiteral("This athlete is on a team that requires the athlete's age.\rThis athlete "
                                          "record can't be saved until a birthdate is entered.")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE Last='New' AND Team=?"), {blue}), 1);
}

TEST_F(AthleteEditorTest, ABirthDateThatIsNoDateIsRefusedAndKeptForMending)
{
    add({.last = QStringLiteral("Seed")});
    open();
    oks(1);
    inEditor(false, [](frmAthMt& mt) {
        // Sets the order of the date parts so that the result does not depend on the machine's
        // regional settings. Month first, 13/45/2009 can be no date, and 07/04/2008 is 4 July, not
        // 7 April.
        mt.SSDBirth->setDateOrder(sys::DateOrderMDY);
        typeAthlete(mt, QStringLiteral("Brown"), QStringLiteral("Kim"), QStringLiteral("F"));
        typeInto(mt, "SSDBirth", QStringLiteral("13/45/2009"));
        click(mt, "cmdSave", 0);
        // Nothing stored; the box keeps its text for the person to mend it.
        EXPECT_TRUE(mt.isVisible());
        EXPECT_EQ(mt.SSDBirth->text(), QStringLiteral("13/45/2009"));
        // Typing a real date over the refused text is enough for the same editor to save; the
        // name, sex and team entered before are still there.
        typeInto(mt, "SSDBirth", QStringLiteral("07/04/2008"));
        click(mt, "cmdSave", 0);
    });
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("This is not a date: 13/45/2009\rCorrect it, or empty the box.")}));
    EXPECT_EQ(value(QStringLiteral("SELECT Birth FROM ATHLETE WHERE Last='Brown'")).toDate(), QDate(2008, 7, 4));
}

TEST_F(AthleteEditorTest, ASexChangeIsRefusedForAnAthleteWithResultsOrRelayLegs)
{
    const qint32 withResult = add({.last = QStringLiteral("Aresult"), .sex = QStringLiteral("M")});
    const qint32 withLeg = add({.last = QStringLiteral("Bleg"), .sex = QStringLiteral("M")});
    const qint32 withEntry = add({.last = QStringLiteral("Centry"), .sex = QStringLiteral("M")});
    // The meet is set before resultOf is called, since that helper files its result under it.
    meet = addMeet(QDate(2024, 5, 1));
    resultOf(withResult);
    // The athlete is placed in the relay's ATH(3) column, so a check that looked at the first leg
    // alone would miss him.
    exec(QStringLiteral("INSERT INTO RELAY (MEET, TEAM, [ATH(3)]) VALUES (?, ?, ?)"), {meet, red, withLeg});
    exec(QStringLiteral("INSERT INTO ENTRY (MEET, ATHLETE, TEAM, MTEVENT, I_R) VALUES (?, ?, ?, 1, 'I')"),
         {meet, withEntry, red});
    open();
    // Two answers for three athletes: a result and a relay leg each stop the change with a
    // message, while a mere entry must let it pass silently and stay on file.
    oks(2);
    for (const char* last : {"Aresult", "Bleg", "Centry"}) {
        ASSERT_TRUE(pick(QString::fromLatin1(last)));
        // After a refusal the editor is still open and inEditor closes it with button 1, so the
        // next athlete can be picked in the browser.
        inEditor(true, [](frmAthMt& mt) {
            mt.txtSex->setText(QStringLiteral("F"));
            click(mt, "cmdSave", 0);
        });
    }
    const QString tail = QStringLiteral("This athlete's sex can't be changed while this is true.");
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("This athlete has individual results on file.  ") + tail,
                                       QStringLiteral("This athlete has relay results on file.  ") + tail}));
    EXPECT_EQ(text(QStringLiteral("SELECT Sex FROM ATHLETE WHERE Athlete=?"), {withResult}), QStringLiteral("M"));
    EXPECT_EQ(text(QStringLiteral("SELECT Sex FROM ATHLETE WHERE Athlete=?"), {withLeg}), QStringLiteral("M"));
    EXPECT_EQ(text(QStringLiteral("SELECT Sex FROM ATHLETE WHERE Athlete=?"), {withEntry}), QStringLiteral("F"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE ATHLETE=?"), {withEntry}), 1);
}

TEST_F(AthleteEditorTest, AddingADuplicateNameIsRefusedAndAMissingInitialIsReportedOnce)
{
    // clang-format off
    add({.last = QStringLiteral("Smith"), .first = QStringLiteral("John"), .sex = QStringLiteral("M"), .initial = QStringLiteral("K")});
    // clang-format on
    add({.last = QStringLiteral("Lee"), .first = QStringLiteral("Sam"), .sex = QStringLiteral("M")});
    open();
    const QString refused = QStringLiteral("An Athlete with the same Name and the same Team is already on file.  \r"
                                           "Can't add dupicate Athlete names.");
    // Of the five saves below, two are refused: the first Smith and the first Lee.
    oks(2);
    inEditor(false, [](frmAthMt& mt) {
        // Differs from the stored Smith, John K in the case of the letters and in sex. It must
        // still be refused, so names and initials are compared without regard to case, and sex
        // does not count when adding.
        typeAthlete(mt, QStringLiteral("SMITH"), QStringLiteral("john"), QStringLiteral("F"));
        mt.txtInit->setText(QStringLiteral("k"));
        click(mt, "cmdSave", 0); // any sex, when adding
        typeAthlete(mt, QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("M"), QStringLiteral("BLU"));
        click(mt, "cmdSave", 0); // another team: no duplicate
        // A stored Lee, Sam without an initial stops the first attempt only.
        typeAthlete(mt, QStringLiteral("Lee"), QStringLiteral("Sam"), QStringLiteral("M"));
        mt.txtInit->setText(QStringLiteral("T"));
        click(mt, "cmdSave", 0);
        // The second attempt enters the same initial, name and sex again. It gives no message and
        // is stored, which makes two athletes named Lee.
        mt.txtInit->setText(QStringLiteral("T"));
        mt.txtLast->setText(QStringLiteral("Lee"));
        mt.txtFirst->setText(QStringLiteral("Sam"));
        mt.txtSex->setText(QStringLiteral("M"));
        click(mt, "cmdSave", 0);
    });
    EXPECT_EQ(messages(), (QStringList{refused, refused}));
    // One Smith is the stored athlete of RED and the other the one added to BLU; the refused entry
    // left no row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE Last='Smith'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE Last='Lee'")), 2);
    // Without an initial, a stored Smith, John K is no duplicate.
    host.clear();
    inEditor(false, [](frmAthMt& mt) {
        typeAthlete(mt, QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("M"));
        click(mt, "cmdSave", 0);
    });
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(AthleteEditorTest, EditingIntoADuplicateOffersTheMergeDialogAndFollowsItsAnswer)
{
    const qint32 kept = add({.last = QStringLiteral("Ash"), .first = QStringLiteral("Jo"), .sex = QStringLiteral("F")});
    const qint32 edited = add({.last = QStringLiteral("Birch"), .first = QStringLiteral("Jo"), .sex = QStringLiteral("F")});
    add({.last = QStringLiteral("Ash"), .first = QStringLiteral("Lu"), .sex = QStringLiteral("M")});
    meet = addMeet(QDate(2024, 5, 1));
    resultOf(edited);
    open();
    // Builds the work for the editor from a first name and a sex. Both are captured by value
    // because the returned function runs later, when the editor is open.
    auto rename = [](const QString& first, const QString& sex) {
        return [first, sex](frmAthMt& mt) {
            mt.txtLast->setText(QStringLiteral("Ash"));
            mt.txtFirst->setText(first);
            mt.txtSex->setText(sex);
            click(mt, "cmdSave", 0);
        };
    };
    // Into the other sex: refused outright.
    ASSERT_TRUE(pick(QStringLiteral("Birch")));
    oks(1);
    inEditor(true, rename(QStringLiteral("Lu"), QStringLiteral("F")));
    EXPECT_EQ(messages().last(), QStringLiteral("An Athlete with the same Name and the same Team is already on file.  \r"
                                                "Duplicate Names with different sexes are not allowed."));
    // Continue Editing and the close box write nothing.
    for (int answer : {2, -1}) {
        ASSERT_TRUE(pick(QStringLiteral("Birch")));
        QString panel;
        // Starts as true, the opposite of what is expected, so the check below fails if the
        // dialog's handler did not run.
        bool saveAsIs = true;
        answerMerge(answer, &panel, &saveAsIs);
        inEditor(true, rename(QStringLiteral("Jo"), QStringLiteral("F")));
        EXPECT_EQ(panel, QStringLiteral(" Warning: You already have an Athlete on file with the same name on the same Team. "));
        EXPECT_FALSE(saveAsIs);
        EXPECT_EQ(text(QStringLiteral("SELECT Last FROM ATHLETE WHERE Athlete=?"), {edited}), QStringLiteral("Birch"));
    }
    // Merge: the edited athlete's results go to the one found, and it goes.
    ASSERT_TRUE(pick(QStringLiteral("Birch")));
    // The edited row is deleted and its one result is counted under the athlete found. Both the
    // global key and the browser's record must then point to the survivor, as the edited key no
    // longer exists.
    answerMerge(0);
    inEditor(true, rename(QStringLiteral("Jo"), QStringLiteral("F")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE Athlete=?"), {edited}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE ATHLETE=?"), {kept}), 1);
    EXPECT_EQ(gCurrentAthlete, kept);
    EXPECT_EQ(browser->DataAthlete().Value(QStringLiteral("Athlete")).nzLong(), kept);
    // No queued dialog or answer may be left over; one that was not used would mean an expected
    // dialog did not appear.
    EXPECT_TRUE(host.drained());
}

TEST_F(AthleteEditorTest, SaveAsIsIsOfferedForAnAthleteOfAnotherTeam)
{
    add({.last = QStringLiteral("Oak"), .first = QStringLiteral("Di"), .team = blue});
    const qint32 edited = add({.last = QStringLiteral("Elm"), .first = QStringLiteral("Di")});
    // Set by hand in place of a duplicate check. The edited athlete belongs to RED, so with BLU
    // here the dialog must name that team and enable Save As Is, which it disables when the teams
    // are the same.
    frmAthMt::ExistingTeam = blue; // as a check has left it: the dialog's own test of the team
    open();
    ASSERT_TRUE(pick(QStringLiteral("Elm")));
    host.queueModal([](QDialog& d) {
        auto& mt = dynamic_cast<frmAthMt&>(d);
        QString panel;
        bool saveAsIs = false;
        {
            // The dialog is built directly on the editor and clicked without being run modally. It
            // is gone at the end of the block, so its text and button state are copied out first;
            // its answer stays behind in the editor's MergeOption.
            frmMerge m(&mt);
            panel = m.SSPanel1->text();
            saveAsIs = m.cmdSave[1]->isEnabled();
            click(m, "cmdSave", 1);
        }
        EXPECT_EQ(mt.MergeOption, 1);
        EXPECT_EQ(panel, QStringLiteral(" Warning: You already have an Athlete on file with the same name on Team: BLU"));
        EXPECT_TRUE(saveAsIs);
        // Button 1 of the editor, unlike button 1 of the merge dialog, leaves without saving, so
        // the stored name is still Elm.
        click(mt, "cmdSave", 1);
    });
    choose(*browser, "SSCTool", 1);
    EXPECT_EQ(text(QStringLiteral("SELECT Last FROM ATHLETE WHERE Athlete=?"), {edited}), QStringLiteral("Elm"));
}

TEST_F(AthleteEditorTest, EditingStoresAnEmptiedOrZeroCompetitorNumberAsNull)
{
    const qint32 a = add({.last = QStringLiteral("Fir")});
    // An emptied box and a typed 0 must both be stored as Null, while 27 is stored as typed.
    const struct {
        const char* typed;
        qint32 stored; // 0: Null
    } cases[] = {{"", 0}, {"0", 0}, {"27", 27}};
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Back to 12 before every case, so a Null found afterwards comes from this save and not
        // from the case before.
        exec(QStringLiteral("UPDATE ATHLETE SET Comp_No=12 WHERE Athlete=?"), {a});
        ASSERT_TRUE(pick(QStringLiteral("Fir")));
        // Queued directly and not through inEditor, because this test uses real key and mouse
        // events and must see the editor close by itself. Capturing by reference works since the
        // handler runs inside trigger(), within the same turn of the loop.
        host.queueModal([&](QDialog& d) {
            auto& mt = dynamic_cast<frmAthMt&>(d);
            QLineEdit* box = mt.txtCompNum;
            ASSERT_TRUE(box->isVisible() && box->isEnabled());
            EXPECT_EQ(box->text(), QStringLiteral("12"));
            // The person selects the number and types over it (or only takes it out).
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Backspace);
            // For the empty case this types nothing, so the box stays as the Backspace left it.
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            ASSERT_EQ(box->text(), QString::fromLatin1(c.typed));
            QPushButton* ok = mt.cmdSave[0];
            ASSERT_TRUE(ok->isVisible() && ok->isEnabled());
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_FALSE(mt.isVisible()); // saved, and the edit ends
        });
        ASSERT_TRUE(browser->SSCTool[1]->isEnabled());
        browser->SSCTool[1]->trigger();
        const db::Variant stored = value(QStringLiteral("SELECT Comp_No FROM ATHLETE WHERE Athlete=?"), {a});
        if (c.stored == 0)
            EXPECT_TRUE(stored.isNull()) << stored.nzLong();
        else
            EXPECT_EQ(stored.nzLong(), c.stored);
    }
    EXPECT_TRUE(host.drained());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(AthleteEditorTest, ACustomFieldWithoutAPromptKeepsItsStoredValue)
{
    // The second prompt holds blanks alone, which has to count as no prompt.
    exec(QStringLiteral("UPDATE OPTIONS SET CusPrompt1='Shirt', CusPrompt2='  '"));
    const qint32 a = add({.last = QStringLiteral("Ivy")});
    // The contact row is inserted by hand because the fixture's add fills ATHLETE alone.
    exec(QStringLiteral("INSERT INTO ATHINFO (Athlete, CusValue1, CusValue2) VALUES (?, 'M', 'hidden')"), {a});
    open();
    inEditor(true, [](frmAthMt& mt) {
        EXPECT_EQ(mt.txtCustom[0]->text(), QStringLiteral("M"));
        EXPECT_EQ(mt.lblCustom[1]->text(), QStringLiteral("undefined"));
        EXPECT_FALSE(mt.txtCustom[1]->isEnabled());
        EXPECT_TRUE(mt.txtCustom[1]->text().isEmpty());
        mt.txtCustom[0]->setText(QStringLiteral("XL"));
        click(mt, "cmdSave", 0);
    });
    EXPECT_EQ(text(QStringLiteral("SELECT CusValue1 FROM ATHINFO WHERE Athlete=?"), {a}), QStringLiteral("XL"));
    // The disabled box showed nothing, yet the save must not write that emptiness over the stored
    // value.
    EXPECT_EQ(text(QStringLiteral("SELECT CusValue2 FROM ATHINFO WHERE Athlete=?"), {a}), QStringLiteral("hidden"));
}

TEST_F(AthleteEditorTest, OpeningAnAthleteWithoutContactRowAddsItAndUnlistedCodesAreKept)
{
    addCode(0, QStringLiteral("DIS"), QStringLiteral("Distance"));
    // The fixture loaded the groups before this code existed, so they are loaded again before the
    // editor needs them.
    GetGroups();
    const qint32 a = add({.last = QStringLiteral("Nocontact"), .group = QStringLiteral("DI")});
    open();
    inEditor(true, [](frmAthMt& mt) {
        // Row 0 means that no listed group matched. A search by prefix would have picked "DIS" for
        // "DI" and the next save would have changed the athlete's group.
        EXPECT_EQ(mt.CSCboGroup[0]->listIndex(), 0); // "DI" is not "DIS"
        click(mt, "cmdSave", 1);
    });
    // The editor was left without saving, so the contact row was added by the opening itself.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHINFO WHERE Athlete=?"), {a}), 1);
    // Saves with no group selected; the unlisted "DI" must survive and not be replaced by a blank.
    inEditor(true, [](frmAthMt& mt) { click(mt, "cmdSave", 0); });
    EXPECT_EQ(text(QStringLiteral("SELECT [Group] FROM ATHLETE WHERE Athlete=?"), {a}), QStringLiteral("DI"));
}

TEST_F(AthleteEditorTest, SteppingSavesAndMovesThroughTheBrowsersListStoppingAtTheEnds)
{
    const qint32 a = add({.last = QStringLiteral("Aa")});
    const qint32 b = add({.last = QStringLiteral("Bb")});
    open();
    ASSERT_TRUE(pick(QStringLiteral("Aa")));
    inEditor(true, [&](frmAthMt& mt) {
        mt.txtPref->setText(QStringLiteral("First pref"));
        // A step saves before it moves, even when there is nowhere to go. The query for "First
        // pref" at the end depends on the saves made by the steps, as button 0 is clicked only on
        // the second athlete.
        mt.CSSpin1->stepDown(); // back on the first row: saved, stays
        EXPECT_EQ(mt.txtLast->text(), QStringLiteral("Aa"));
        EXPECT_EQ(gCurrentAthlete, a);
        mt.CSSpin1->stepUp();
        EXPECT_EQ(mt.txtLast->text(), QStringLiteral("Bb"));
        EXPECT_EQ(gCurrentAthlete, b);
        EXPECT_EQ(browser->DataAthlete().Value(QStringLiteral("Athlete")).nzLong(), b);
        mt.txtPref->setText(QStringLiteral("Second pref"));
        mt.CSSpin1->stepUp(); // past the last row
        EXPECT_EQ(mt.txtLast->text(), QStringLiteral("Bb"));
        click(mt, "cmdSave", 0);
        EXPECT_FALSE(mt.isVisible());
    });
    EXPECT_EQ(text(QStringLiteral("SELECT Pref FROM ATHLETE WHERE Athlete=?"), {a}), QStringLiteral("First pref"));
    EXPECT_EQ(text(QStringLiteral("SELECT Pref FROM ATHLETE WHERE Athlete=?"), {b}), QStringLiteral("Second pref"));
    // Stepping past either end must not have added an athlete.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE")), 2);
}

TEST_F(AthleteEditorTest, AStepToAVanishedAthleteKeepsTheShownOneCurrent)
{
    const qint32 a = add({.last = QStringLiteral("Aa")});
    const qint32 b = add({.last = QStringLiteral("Bb")});
    open();
    ASSERT_TRUE(pick(QStringLiteral("Aa")));
    inEditor(true, [&](frmAthMt& mt) {
        // The browser's list was read earlier and still holds this athlete, so the step finds a
        // row to go to but no record behind it.
        exec(QStringLiteral("DELETE FROM ATHLETE WHERE Athlete=?"), {b}); // gone behind the list's back
        host.queueAnswer(ui::vbOK);
        mt.CSSpin1->stepUp();
        EXPECT_EQ(messages().last(), QStringLiteral("Athlete not found"));
        EXPECT_EQ(gCurrentAthlete, a);
        // If the failed step had moved the current key, this text would be saved under the deleted
        // athlete; it has to reach the one still shown.
        mt.txtPref->setText(QStringLiteral("Still me"));
        click(mt, "cmdSave", 0);
    });
    EXPECT_EQ(text(QStringLiteral("SELECT Pref FROM ATHLETE WHERE Athlete=?"), {a}), QStringLiteral("Still me"));
}

TEST_F(AthleteEditorTest, ASiblingsFamilyDataIsOfferedAndCopied)
{
    // The apostrophe in the name also tests that the search for siblings copes with a quote inside
    // its text.
    const qint32 s1 = add({.last = QStringLiteral("O'Hara"), .first = QStringLiteral("Liam")});
    const qint32 s2 = add({.last = QStringLiteral("O'Hara"), .first = QStringLiteral("Mia")});
    const qint32 noAddr = add({.last = QStringLiteral("O'Hara"), .first = QStringLiteral("Ned")});
    exec(QStringLiteral("INSERT INTO ATHINFO (Athlete, Addr, City, DayP1, DoctorName, EMailAthlete, MedCondition, State) "
                        "VALUES (?, '1 Elm', 'Hull', '555-1', 'Dr Who', 'liam@x', 'asthma', 'QC')"),
         {s1});
    exec(QStringLiteral("INSERT INTO ATHINFO (Athlete, Addr, City) VALUES (?, '9 Oak', NULL)"), {s2});
    exec(QStringLiteral("INSERT INTO ATHINFO (Athlete) VALUES (?)"), {noAddr});
    open();
    ASSERT_TRUE(pick(QStringLiteral("O'Hara")));
    // All three share the last name and pick stops at the first, so the browser is moved to Mia by
    // key.
    gCurrentAthlete = s2; // the browser stands on Mia
    browser->findAthlete(s2);
    inEditor(false, [&](frmAthMt& mt) {
        typeInto(mt, "txtLast", QStringLiteral("O'Hara"));
        ASSERT_TRUE(mt.cmdSibling->isVisibleTo(&mt));
        ASSERT_EQ(mt.CSCboSibling->rowCount(), 1); // Mia is the browser's own, Ned has no address
        EXPECT_EQ(mt.CSCboSibling->row(0), QStringLiteral("Liam;1 Elm"));
        // Liam has no second city, so this typed text shows that an empty source value overwrites
        // too.
        mt.setBoxText(QStringLiteral("txtCity"), 1, QStringLiteral("typed"));
        click(mt, "cmdSibling");
        EXPECT_EQ(mt.boxText(QStringLiteral("txtAddress"), 0), QStringLiteral("1 Elm"));
        EXPECT_EQ(mt.boxText(QStringLiteral("txtDayPhone1")), QStringLiteral("555-1"));
        EXPECT_EQ(mt.boxText(QStringLiteral("txtMed"), 0), QStringLiteral("Dr Who"));
        EXPECT_TRUE(mt.boxText(QStringLiteral("txtCity"), 1).isEmpty()); // every family box is overwritten
        // Family data such as address, day phone and doctor is copied, but the athlete's own
        // e-mail and medical condition are not, although Liam has both.
        EXPECT_TRUE(mt.boxText(QStringLiteral("txtAthleteEmail")).isEmpty());
        EXPECT_TRUE(mt.boxText(QStringLiteral("txtMedical"), 0).isEmpty());
        mt.txtFirst->setText(QStringLiteral("Ava"));
        mt.txtSex->setText(QStringLiteral("F"));
        mt.CSCboTeam->setListIndex(mt.CSCboTeam->findValue(QStringLiteral("RED")));
        click(mt, "cmdSave", 0);
    });
    const qint32 ava = number(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE First='Ava'"));
    EXPECT_EQ(text(QStringLiteral("SELECT City FROM ATHINFO WHERE Athlete=?"), {ava}), QStringLiteral("Hull"));
}

TEST_F(AthleteEditorTest, TheMailToIsFilledFromTheContactNamesOnlyWhenEmpty)
{
    add({.last = QStringLiteral("Seed")});
    open();
    inEditor(false, [](frmAthMt& mt) {
        mt.setBoxText(QStringLiteral("txtContactFirst1"), 0, QStringLiteral(" Pat "));
        mt.setBoxText(QStringLiteral("txtContactLast"), 0, QStringLiteral("Kay"));
        // Leaving the second first-name box triggers the filling, even when that box is empty. The
        // name is built from trimmed parts, so " Pat " and "Kay" give "Pat Kay".
        leave(mt, "txtContactFirst2", 0);
        EXPECT_EQ(mt.boxText(QStringLiteral("txtMailTo"), 0), QStringLiteral("Pat Kay"));
        // Adding Lou would now give another name, but the mail-to already has text and must be
        // kept.
        mt.setBoxText(QStringLiteral("txtContactFirst2"), 0, QStringLiteral("Lou"));
        leave(mt, "txtContactFirst2", 0);
        EXPECT_EQ(mt.boxText(QStringLiteral("txtMailTo"), 0), QStringLiteral("Pat Kay"));
        ASSERT_TRUE(clickTab(mt, QStringLiteral("vsIndexContact"), 1));
        // Emptied first, because a filled mail-to would not be replaced. With both first names
        // given they are joined by an ampersand.
        mt.setBoxText(QStringLiteral("txtMailTo"), 1, QString());
        mt.setBoxText(QStringLiteral("txtContactFirst1"), 1, QStringLiteral("Pat"));
        mt.setBoxText(QStringLiteral("txtContactFirst2"), 1, QStringLiteral("Lou"));
        mt.setBoxText(QStringLiteral("txtContactLast"), 1, QStringLiteral("Kay"));
        leave(mt, "txtContactFirst2", 1);
        EXPECT_EQ(mt.boxText(QStringLiteral("txtMailTo"), 1), QStringLiteral("Pat & Lou Kay"));
    });
}

TEST_F(AthleteEditorTest, ABirthYearAfterThisYearMovesBackACentury)
{
    add({.last = QStringLiteral("Seed")});
    open();
    inEditor(false, [](frmAthMt& mt) {
        // Taken from today's date so that the year is in the future whenever the test runs. In
        // 2030, for instance, 2 January 2031 would become 2 January 1931.
        const int next = Today().year() + 1;
        mt.SSDBirth->setDate(QDate(next, 1, 2));
        leave(mt, "SSDBirth");
        EXPECT_EQ(mt.SSDBirth->date(), QDate(next - 100, 1, 2));
    });
}

TEST_F(AthleteEditorTest, TheContactAndMedicalLabelsFollowTheInterfaceLanguage)
{
    add({.last = QStringLiteral("Seed")});
    open();
    // Labels are found by object name, with the index in brackets: 44 looks for "lblAth(44)".
    auto label = [](frmAthMt& mt, int index) { return mt.findChild<QLabel*>(QStringLiteral("lblAth(%1)").arg(index))->text(); };
    inEditor(false, [&](frmAthMt& mt) {
        EXPECT_EQ(label(mt, 44), QStringLiteral("Last Name:"));
        EXPECT_EQ(label(mt, 35), QStringLiteral("Medical Condition :"));
        // The language changes while the editor is open, so the labels have to follow at once and
        // not just at the next opening.
        ml::StringTables::instance().setCurrentLanguage(ml::LangGerman);
        EXPECT_EQ(label(mt, 44), QStringLiteral("Nachname:"));               // primary mailing frame (205)
        EXPECT_EQ(label(mt, 47), QStringLiteral("Vornamen:"));               // secondary mailing frame (204)
        EXPECT_EQ(label(mt, 26), QStringLiteral("Telefon privat:"));         // secondary contact frame (207)
        EXPECT_EQ(label(mt, 40), QStringLiteral("Telefon Notfallkontakt:")); // medical page (195)
        // The first four pages are named by text 187; Registration keeps its name.
        QStringList tabs;
        for (int i = 0; i < mt.vsIndexContact->count(); ++i)
            tabs << mt.vsIndexContact->tabText(i);
        EXPECT_EQ(tabs, (QStringList{"&Erster Kontakt", "&Zweiter Kontakt", "&Medizinisch", "Eigene Felder", "Registration"}));
        // Switching back tests the return to English and also keeps German from staying set in the
        // shared string tables after this test.
        ml::StringTables::instance().setCurrentLanguage(ml::LangEnglish);
        EXPECT_EQ(label(mt, 29), QStringLiteral("E-Mail Address:"));
        EXPECT_EQ(mt.vsIndexContact->tabText(0), QStringLiteral("&Primary Contact"));
    });
}

TEST_F(AthleteEditorTest, EmptyStateAndCountryTablesLeaveOnlyTheBlankRow)
{
    add({.last = QStringLiteral("Seed")});
    open();
    int states = 0;
    // Counts the rows before the tables are emptied; without this the second half could pass on a
    // combo that had not been filled in the first place.
    inEditor(false, [&](frmAthMt& mt) { states = mt.CSCboState[0]->rowCount(); });
    EXPECT_GT(states, 1); // the blank row and the shipped states
    gSysDb.Execute(QStringLiteral("DELETE FROM States"));
    gSysDb.Execute(QStringLiteral("DELETE FROM Country"));
    // A second opening has to read the tables again. Both the primary and the secondary address
    // must then offer just the blank row.
    inEditor(false, [](frmAthMt& mt) {
        for (int h = 0; h < 2; ++h) {
            EXPECT_EQ(mt.CSCboState[size_t(h)]->rowCount(), 1);
            EXPECT_EQ(mt.CSCboCountry[size_t(h)]->rowCount(), 1);
        }
    });
}

} // namespace
