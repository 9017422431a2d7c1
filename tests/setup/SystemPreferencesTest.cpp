// The system preferences as a person uses them: a new database's age grouping, the reminder
// intervals, the dash distance and the hand-time offsets with what they rewrite, and a save that
// is refused or fails leaving everything as it was.
#include "SetupFixture.h"

#include "base/LocalText.h"
#include "common/Drive.h"
#include "core/ResultSortKey.h"
#include "data/StandardSets.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/MultiColumnCombo.h"
#include "setup/frmSystem.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace ks;
using ks::test::click;
using ks::test::SetupTest;

namespace {

// Every test starts from a team with an athlete and a meet, age grouping O and a dash limit of
// 400. The tests add their results first, then build the form, since it loads its boxes from the
// options row, then change controls, queue answers and press the save button. Afterwards they
// compare three things: the form's result, the stored rows and the settings in memory.
class SystemPreferencesTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        addTeamAthleteMeet();
        exec(QStringLiteral("UPDATE OPTIONS SET Citizen='USA', AgeGrouping='O', DashDistance=400"));
        // The statement above changes only the row; this brings the settings in memory into line,
        // so both start from the same values.
        GetOptions();
    }
    // A result of its own meet and event; WHO 0: a new athlete's.
    qint32 addRun(qint32 distance, int event = 2, const char* timing = "A", qint32 score = 5000, qint32 who = 0)
    {
        test::ResultRow r;
        // A new athlete for each result keeps the runs from being ranked against each other.
        // Passing an athlete puts several results under one person, which the reranking test
        // needs.
        r.athlete = who ? who : addAthlete(team);
        r.team = team;
        r.timing = QString::fromLatin1(timing);
        r.score = score;
        // The sort key starts as the bare score, without any hand-time offset. A recalculation is
        // therefore visible: 1200 becomes 1230 with an offset of 30.
        r.sortId = score;
        test::EventRow e;
        e.event = event;
        e.distance = distance;
        // The counter rises before it is used, so the first run is dated 2 May 2024 and the next 3
        // May, and no two runs of a test share a date.
        return addOwnResult(e, r, QDate(2024, 5, 1).addDays(++days_));
    }
    int days_ = 0;
    qint32 eventOf(qint32 result) { return number(QStringLiteral("SELECT EVENT FROM RESULT WHERE RESULT=?"), {result}); }
    qint32 sortIdOf(qint32 result) { return number(QStringLiteral("SELECT SORT_ID FROM RESULT WHERE RESULT=?"), {result}); }
    // A column name cannot be bound as a query parameter, so it is put into the text of the
    // statement; callers pass fixed names.
    QString option(const char* field) { return text(QStringLiteral("SELECT %1 FROM OPTIONS").arg(QLatin1String(field))); }
};

TEST_F(SystemPreferencesTest, ANewDatabaseMustChooseItsAgeGroupingBeforeOkOrCancel)
{
    exec(QStringLiteral("UPDATE OPTIONS SET AgeGrouping=''"));
    GetOptions();
    frmSystem form;
    // The empty grouping matches none of the choices, which the option group reports as -1.
    EXPECT_EQ(form.SSOAgeGroup->value(), -1);
    // Both buttons are refused while nothing is chosen, each with its own message, and the form
    // must stay usable afterwards.
    click(form, "SSComSave", 0);
    click(form, "SSComSave", 1);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0], form.ageGroupingPrompt());
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Please make an Age Grouping choice that KSRN will use as the default")));
    EXPECT_EQ(messages()[1], QStringLiteral("You can not cancel from this from without at least setting the Age Grouping.\r\r")
                                 + form.ageGroupingPrompt());
    EXPECT_TRUE(form.SSComSave[0]->isVisibleTo(&form));
    EXPECT_EQ(option("AgeGrouping"), QString());

    // The choices map by position to the stored letters: 0 gives O, 1 gives A and 2 gives D, as
    // the saves in this file show.
    form.SSOAgeGroup->select(2);
    click(form, "SSComSave", 0);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(option("AgeGrouping"), QStringLiteral("D"));
    EXPECT_EQ(gOptAgeGrouping, QStringLiteral("D"));
    host.acceptUnscripted(); // the messages it checks are its subject
}

// The names of the two registration numbers show their nine letters whole, in every language.
TEST_F(SystemPreferencesTest, TheRegistrationNamesShowTheirNineLetters)
{
    for (int language : {1033, 1031, 1034, 3084}) {
        SCOPED_TRACE(language);
        SwitchLanguage(language, LanguageName(language));
        frmSystem form;
        form.show();
        // Layout is finished through events, so the widths are measured only after these have been
        // handled.
        QCoreApplication::processEvents();
        for (int i = 0; i < 2; ++i) {
            const QString name = QStringLiteral("NNNNNNNNN");
            ASSERT_TRUE(ks::test::typeInto(form, QStringLiteral("txtID"), i, name));
            QLineEdit* box = form.txtID[size_t(i)];
            EXPECT_EQ(box->text(), name);
            // Nine letters in the box's own font must fit into its width less 8 pixels. Holding
            // the right text is not enough, since a line edit scrolls what it cannot show.
            EXPECT_GE(box->width() - 8, box->fontMetrics().horizontalAdvance(name)) << i;
        }
        // The upper limit keeps the boxes from being made wide enough by letting the form grow
        // without bound.
        EXPECT_LE(form.width(), 1366);
        form.hide();
    }
    // The language is shared by the whole program, so it is put back for the tests that follow.
    SwitchLanguage(1033, LanguageName(1033));
}

TEST_F(SystemPreferencesTest, AnOptionsTableWithoutItsRowGetsTheDefaults)
{
    exec(QStringLiteral("DELETE FROM OPTIONS"));
    frmSystem form;
    // The form has not been shown yet, so building it is enough to create the row and its
    // defaults.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM OPTIONS")), 1);
    EXPECT_EQ(form.txtFAT[0]->text(), QStringLiteral("0.24"));
    EXPECT_EQ(form.txtFAT[1]->text(), QStringLiteral("0.14"));
    EXPECT_EQ(form.txtFAT[2]->text(), QStringLiteral("0.00"));
    EXPECT_EQ(form.txtBackup->text(), QStringLiteral("7"));
    EXPECT_EQ(form.txtUpdate->text(), QStringLiteral("7"));
    EXPECT_EQ(form.SSOSex->value(), 1);
}

TEST_F(SystemPreferencesTest, IntervalsAreWholeDaysFromZeroToSixty)
{
    const struct {
        const char* typed;
        int stored; // -1: refused
    } cases[] = {{"0", 0}, {"60", 60}, {"7.5", 8}, {"61", -1}, {"-1", -1}, {"300", -1}, {"abc", -1}};
    for (const auto& c : cases) {
        host.clear();
        // None of the accepted cases stores 3, so finding 3 afterwards can only mean that nothing
        // was written.
        exec(QStringLiteral("UPDATE OPTIONS SET BackupCheck=3, UpdateCheck=3"));
        frmSystem form;
        form.txtUpdate->setText(QString::fromLatin1(c.typed));
        form.txtBackup->setText(QString::fromLatin1(c.typed));
        click(form, "SSComSave", 0);
        if (c.stored < 0) {
            // Both boxes hold the bad value but only one message comes: the update interval is
            // checked first and ends the save.
            EXPECT_EQ(messages(), QStringList{QStringLiteral("Range for Update Check is 0 to 60.")}) << c.typed;
            EXPECT_EQ(number(QStringLiteral("SELECT UpdateCheck FROM OPTIONS")), 3) << c.typed;
            // A good update interval lets the save get as far as the backup interval, which is
            // then refused in its turn.
            form.txtUpdate->setText(QStringLiteral("5"));
            host.clear();
            click(form, "SSComSave", 0);
            EXPECT_EQ(messages(), QStringList{QStringLiteral("Range for Backup Check is 0 to 60.")}) << c.typed;
        } else {
            EXPECT_TRUE(messages().isEmpty()) << c.typed;
            EXPECT_EQ(number(QStringLiteral("SELECT UpdateCheck FROM OPTIONS")), c.stored) << c.typed;
            EXPECT_EQ(number(QStringLiteral("SELECT BackupCheck FROM OPTIONS")), c.stored) << c.typed;
        }
    }
    host.acceptUnscripted(); // the messages it checks are its subject
}

TEST_F(SystemPreferencesTest, AConfirmedDashDistanceReclassesBeforeTheRowIsStored)
{
    // 500 lies between the old limit of 400 and the new one of 600, so it has to move from event 2
    // to event 1. 800 lies above both and must stay.
    const qint32 run500 = addRun(500);
    const qint32 run800 = addRun(800);
    frmSystem form;
    form.optDash->select(2);
    EXPECT_EQ(form.chosenDashDistance(), 600);
    host.queueAnswer(ui::vbYes);
    click(form, "SSComSave", 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("You have changed the Max Dash Distance from 400 to 600.\r"
                                                        "All events less than or equal to 600 will be considered Dash Events.")));
    EXPECT_EQ(eventOf(run500), 1);
    EXPECT_EQ(eventOf(run800), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT DashDistance FROM OPTIONS")), 600);
    EXPECT_EQ(gOptDashDistance, 600);
}

// Declining drops only the dash change. The limit stays 400 in the row and in memory and the run
// keeps its event, while the rest of the form is still saved.
TEST_F(SystemPreferencesTest, ADeclinedDashDistanceStillSavesEverythingElse)
{
    const qint32 run500 = addRun(500);
    frmSystem form;
    form.optDash->select(2);
    form.txtCity->setText(QStringLiteral("  Springfield "));
    host.queueAnswer(ui::vbNo);
    click(form, "SSComSave", 0);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(eventOf(run500), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT DashDistance FROM OPTIONS")), 400);
    EXPECT_EQ(gOptDashDistance, 400);
    EXPECT_EQ(option("DefCity"), QStringLiteral("Springfield"));
}

TEST_F(SystemPreferencesTest, ARefusedAgeUpDateAfterAConfirmedDashChangeChangesNothing)
{
    const qint32 run500 = addRun(500);
    frmSystem form;
    form.SSOAgeGroup->select(1);
    form.AgeUpDate->select(1); // a fixed system date, left empty
    form.optDash->select(2);
    form.txtCity->setText(QStringLiteral("Elsewhere"));
    // The dash question is answered yes before the missing date is noticed, so the confirmed
    // change may not be carried out until all checks have passed.
    host.queueAnswer(ui::vbYes);
    click(form, "SSComSave", 0);
    EXPECT_EQ(lastMessage(), QStringLiteral("Please select a System Ageup Date"));
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.SSComSave[0]->isVisibleTo(&form));
    EXPECT_EQ(eventOf(run500), 2);
    EXPECT_EQ(gOptDashDistance, 400);
    EXPECT_EQ(number(QStringLiteral("SELECT DashDistance FROM OPTIONS")), 400);
    EXPECT_EQ(option("AgeGrouping"), QStringLiteral("O"));
    EXPECT_NE(option("DefCity"), QStringLiteral("Elsewhere"));

    // With the date given, the same save goes through and asks again.
    host.clear();
    form.SSDSysAgeup->setDate(QDate(2024, 12, 31));
    form.AgeUpDate->select(1);
    form.SSODate->select(0);
    // The refused save left the limit at 400, so the change is still pending and the question
    // needs a second answer.
    host.queueAnswer(ui::vbYes);
    click(form, "SSComSave", 0);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(eventOf(run500), 1);
    EXPECT_EQ(option("AgeGrouping"), QStringLiteral("A"));
    EXPECT_EQ(value(QStringLiteral("SELECT SysAgeUp FROM OPTIONS")).toDate(), QDate(2024, 12, 31));
    EXPECT_FALSE(gOptAgeupToCurrent);
    EXPECT_EQ(gOptSysAgeUp, QDate(2024, 12, 31));
    host.acceptUnscripted(); // the messages it checks are its subject
}

TEST_F(SystemPreferencesTest, ChangedOffsetsRecalculateHandTimesAndRerankWhenConfirmed)
{
    const qint32 hand100 = addRun(100, 1, "H", 1200);
    const qint32 hand300 = addRun(300, 2, "H", 4000);
    const qint32 mile = addRun(1609, 3, "H", 30000);
    // These two share one athlete and event. By the stored keys the hand time leads with 1200
    // against 1210; with the new offset it becomes 1230 and falls behind.
    const qint32 automatic = addRun(100, 1, "A", 1210, athlete);
    const qint32 ownHand = addRun(100, 1, "H", 1200, athlete);
    frmSystem form;
    // The boxes take seconds and the settings hold hundredths: 0.30 is kept as 30. The three
    // hand-timed runs, at 100, 300 and 1609, each fall under a different offset.
    form.txtFAT[0]->setText(QStringLiteral("0.30"));
    form.txtFAT[1]->setText(QStringLiteral("0.20"));
    form.txtFAT[2]->setText(QStringLiteral("0.10"));
    host.queueAnswer(ui::vbYes);
    click(form, "SSComSave", 0);
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Recalculate converted times on all hand-timed results ?\r\rThis will also rerank your results."));
    EXPECT_EQ(gOptFATUnder200, 30);
    EXPECT_EQ(gOptFATOver200, 20);
    EXPECT_EQ(gOptFATOver400, 10);
    EXPECT_EQ(number(QStringLiteral("SELECT FATUnder200 FROM OPTIONS")), 30);
    // The keys a result writer would give them now.
    EXPECT_EQ(sortIdOf(hand100), ResultSortKey(1200, 1, 100, QStringLiteral("M"), QStringLiteral("H")));
    // The plain number is checked beside the computed key, so an error in the key function itself
    // could not go unnoticed.
    EXPECT_EQ(sortIdOf(hand100), 1230);
    EXPECT_EQ(sortIdOf(hand300), 4020);
    EXPECT_EQ(sortIdOf(mile), 30010);
    // An automatic time takes no offset and keeps its 1210.
    EXPECT_EQ(sortIdOf(automatic), 1210);
    // The whole database was ranked: the athlete's automatic 12.10 is now ahead of the hand 12.00.
    EXPECT_EQ(rankOf(automatic), 1);
    EXPECT_EQ(rankOf(ownHand), 2);
}

TEST_F(SystemPreferencesTest, DeclinedRecalculationKeepsStoredKeysButTheNewOffsetsHold)
{
    const qint32 hand100 = addRun(100, 1, "H", 1200);
    frmSystem form;
    form.txtFAT[0]->setText(QStringLiteral("0.30"));
    host.queueAnswer(ui::vbNo);
    click(form, "SSComSave", 0);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The key keeps its old value although the offset for this distance is now 30, so the stored
    // result still sorts by its bare score.
    EXPECT_EQ(sortIdOf(hand100), 1200);
    EXPECT_EQ(gOptFATUnder200, 30);
    EXPECT_EQ(number(QStringLiteral("SELECT FATUnder200 FROM OPTIONS")), 30);
    EXPECT_EQ(rankOf(hand100), 0); // nothing was ranked
}

TEST_F(SystemPreferencesTest, AFailingStatementRollsTheWholeSaveBack)
{
    const qint32 run500 = addRun(500);
    const qint32 hand100 = addRun(100, 1, "H", 1200);
    ASSERT_TRUE(CreateStandardsTable(QStringLiteral("TS1")));
    // This standard lies at 500 in event 2, so the dash change would move it to event 1. Finding
    // event 2 afterwards shows that work already done on a good table is undone too.
    exec(QStringLiteral("INSERT INTO TS1 (LO_AGE, HI_AGE, DISTANCE, EVENT, I_R, SEX) VALUES (1, 99, 500, 2, 'I', 'M')"));
    exec(QStringLiteral("INSERT INTO STDNAME (StdFile, Descript) VALUES ('TS1', 'Good')"));
    // A set whose table lacks the event columns: its statement fails after the others ran.
    exec(QStringLiteral("CREATE TABLE TS2 (Std LONG)"));
    exec(QStringLiteral("INSERT INTO STDNAME (StdFile, Descript) VALUES ('TS2', 'Broken')"));
    frmSystem form;
    form.optDash->select(2);
    form.txtFAT[0]->setText(QStringLiteral("0.30"));
    // Answers are used in the order they are queued, so these three must follow the order of the
    // questions; the count of three messages below confirms that no other came.
    host.queueAnswer(ui::vbYes);    // the dash change
    host.queueAnswer(ui::vbYes);    // the recalculation
    host.queueAnswer(ui::vbCancel); // the error: go on
    click(form, "SSComSave", 0);
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(host.prompts(ui::PromptKind::Message).size(), 3);
    EXPECT_EQ(eventOf(run500), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT EVENT FROM TS1")), 2);
    EXPECT_EQ(sortIdOf(hand100), 1200);
    EXPECT_EQ(number(QStringLiteral("SELECT DashDistance FROM OPTIONS")), 400);
    EXPECT_EQ(number(QStringLiteral("SELECT FATUnder200 FROM OPTIONS")), 24);
    // The settings in memory must not run ahead of the database: after the rollback both still
    // hold 400 and 24.
    EXPECT_EQ(gOptDashDistance, 400);
    EXPECT_EQ(gOptFATUnder200, 24);
    EXPECT_TRUE(form.SSComSave[0]->isVisibleTo(&form));
}

TEST_F(SystemPreferencesTest, ChoosingCanadaSwitchesTheStateListAndAnotherCountryDoesNot)
{
    frmSystem form;
    // Choosing the country is enough to switch the list; nothing has been saved at this point.
    ASSERT_TRUE(form.CSCboCountry->trySetValueText(QStringLiteral("CAN")));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("State Codes set to CAN")});
    EXPECT_GE(form.CSCboState->findValue(QStringLiteral("ON")), 0);
    host.clear();
    ASSERT_TRUE(form.CSCboCountry->trySetValueText(QStringLiteral("FRA")));
    EXPECT_TRUE(messages().isEmpty());
    // Changing to FRA leaves the Canadian list in place without a message, so ON can still be
    // chosen and is stored beside a country it does not belong to.
    EXPECT_GE(form.CSCboState->findValue(QStringLiteral("ON")), 0);
    form.CSCboState->trySetValueText(QStringLiteral("ON"));
    click(form, "SSComSave", 0);
    EXPECT_EQ(option("Citizen"), QStringLiteral("FRA"));
    EXPECT_EQ(option("State"), QStringLiteral("ON"));
    SwitchStateFile(0);      // the next test's program folder starts from its own copy anyway
    host.acceptUnscripted(); // the messages it checks are its subject
}

TEST_F(SystemPreferencesTest, OtherGroupingsResetTheAgeUpDatesButKeepTheSettingsInMemory)
{
    // The dates are written month first between # signs, so #6/1/2024# is 1 June, as the form's
    // meet date confirms.
    exec(QStringLiteral(
        "UPDATE OPTIONS SET AgeGrouping='A', AgeupToCurrent=1, SysAgeUp=#12/31/2024#, MtAgeUp=1, MtDate=#6/1/2024#"));
    GetOptions();
    frmSystem form;
    EXPECT_EQ(form.SSDSysAgeup->date(), QDate(2024, 12, 31));
    EXPECT_EQ(form.SSDMeetAgeup->date(), QDate(2024, 6, 1));
    EXPECT_TRUE(form.SSDSysAgeup->isEnabled());
    form.SSOAgeGroup->select(0);
    EXPECT_FALSE(form.SSDSysAgeup->isEnabled());
    click(form, "SSComSave", 0);
    // A cleared date is stored as 1 January 1900 and not as Null.
    EXPECT_EQ(value(QStringLiteral("SELECT SysAgeUp FROM OPTIONS")).toDate(), QDate(1900, 1, 1));
    EXPECT_EQ(value(QStringLiteral("SELECT MtDate FROM OPTIONS")).toDate(), QDate(1900, 1, 1));
    EXPECT_EQ(number(QStringLiteral("SELECT AgeupToCurrent FROM OPTIONS")), 0);
    // The row and the memory part ways here: the stored date is reset while the one in memory
    // keeps its earlier value. The grouping itself changes in memory at once.
    EXPECT_EQ(gOptSysAgeUp, QDate(2024, 12, 31));
    EXPECT_EQ(gOptAgeGrouping, QStringLiteral("O"));
}

} // namespace
