// The records window and its dialogs: filters, sorts, the record dialog's options and caption,
// Find Record, the save rules of a record's key, grid edits of marks and dates, deletes of a
// record and of a whole file, creating, copying and describing files, and the listing.
#include "RecordsFixture.h"

#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "core/EventKinds.h"
#include "common/Drive.h"
#include "core/ComboLoaders.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/MultiColumnCombo.h"
#include "records/RecordListings.h"
#include "records/frmRec.h"
#include "records/frmRecAdd.h"
#include "records/frmRecCr.h"
#include "reports/frmRptRecords.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::clickHeading;
using ks::test::pick;
using ks::test::RecordsTest;
using ks::test::TypeDash;
using ks::test::typeInto;

namespace {

// Nothing here waits for a person: answers to message boxes and the work of a modal dialog are
// queued on host before the step that opens them, and the texts shown are read back through
// messages(). Where one step asks several questions, its answers are queued in the order of those
// questions.
class RecordsWindowTest : public RecordsTest {
protected:
    // Selects the record file FILE in the window as a person would.
    void openFile(frmRec& w, qint32 file)
    {
        // The box holds the file numbers as text, hence the conversion. A failed ASSERT leaves
        // this helper alone; the calling test runs on with the file it had.
        const int at = w.cboRecords->findValue(QString::number(file));
        ASSERT_GE(at, 0);
        w.cboRecords->setListIndex(at);
    }
    // The record dialog as the next modal: WORK fills it, then OK (as often as WORK says).
    void inRecordDialog(std::function<void(frmRecAdd&)> work)
    {
        host.queueModal([work](QDialog& d) { work(dynamic_cast<frmRecAdd&>(d)); });
    }
};

TEST_F(RecordsWindowTest, OpensOnTheCurrentFileSortedBySexDescending)
{
    const qint32 file = addFile(QStringLiteral("State"));
    // Set before the window is built, because the window opens on the file that is current at that
    // moment. A later change of the global needs a call of GetRecords(), as in
    // ToolBarNeedsAFileAndRows.
    gCurrentRecordFile = file;
    addRecord({.file = file, .low = 9, .high = 12, .sex = QStringLiteral("F")});
    // Fields left out take the fixture's values, which the grid checks below spell out: a male
    // 100m Dash in 11.00 on Jun-15-09.
    addRecord({.file = file, .low = 13, .high = 99});
    frmRec w;
    // Sex Desc puts M ahead of F, so the 13-99 record, though added second, becomes row 0.
    EXPECT_EQ(w.lastQuery(), QStringLiteral("Select * from RECORDS WHERE RECORD = %1 order by Sex Desc,Hi_Age,Lo_Age,"
                                            "Event,Distance,Sex")
                                 .arg(file));
    ASSERT_EQ(w.TDBGRec->rowCount(), 2);
    EXPECT_EQ(w.TDBGRec->cellText(0, 0), QStringLiteral("M"));
    EXPECT_EQ(w.TDBGRec->cellText(0, 2), QStringLiteral("13"));
    // The stored high age is 99, which stands for no upper limit and is shown as a word instead of
    // a number.
    EXPECT_EQ(w.TDBGRec->cellText(0, 3), QStringLiteral("Over"));
    EXPECT_EQ(w.TDBGRec->cellText(0, 6), QStringLiteral("Dash"));
    EXPECT_EQ(w.TDBGRec->cellText(0, 5), QStringLiteral("100m"));
    EXPECT_EQ(w.TDBGRec->cellText(0, 10), QStringLiteral("11.00"));
    EXPECT_EQ(w.TDBGRec->cellText(0, 11), QStringLiteral("Jun-15-09"));
    // The age groups of an "A" file, each once, two digits each.
    ASSERT_EQ(w.cboAgeGroup->count(), 3);
    // Index 0 is no age group, so two groups make three entries. The list does not run upwards by
    // age: 13 & Over stands ahead of 09 - 12.
    EXPECT_EQ(w.cboAgeGroup->itemText(1), QStringLiteral("13 & Over"));
    EXPECT_EQ(w.cboAgeGroup->itemText(2), QStringLiteral("09 - 12"));
    // An unexpected message box would not fail the checks above, so the list of messages is
    // checked as well, and its texts are printed on failure.
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

TEST_F(RecordsWindowTest, FiltersAddUpAndAnotherFileClearsThem)
{
    const qint32 state = addFile(QStringLiteral("State"));
    const qint32 club = addFile(QStringLiteral("Club"), QStringLiteral("O"));
    gCurrentRecordFile = state;
    addRecord({.file = state, .low = 9, .high = 12});
    // Marks of field events are stored negated in hundredths: -1200 is the 12.00m read from the
    // grid further down. Times are stored as positive hundredths of a second.
    addRecord({.file = state, .low = 9, .high = 12, .sex = QStringLiteral("F"), .event = 31, .distance = 0, .score = -1200});
    addRecord({.file = state, .low = 13, .high = 99, .event = 2, .distance = 800, .score = 13000});
    // Same event and distance as the state record before it, so a query that lost the file number
    // would show two rows instead of one below.
    addRecord({.file = club, .event = 2, .distance = 800, .score = 12000, .grouping = QStringLiteral("O")});
    frmRec w;
    // Option 0 filters to males and option 2 lifts the filter; option 1 is for females. The record
    // dialog's SSOSex uses 0 for males as well.
    w.optSex->select(0);
    pick(w, "ComboArray(4)", 2);
    typeInto(w, "txtDist", QStringLiteral("800"));
    EXPECT_TRUE(w.lastQuery().contains(QStringLiteral(" and sex='M' and Event=2 and Distance=800 order by ")));
    // Of the three state records one is an 800 in event 2; the 100m dash and the throw fall to the
    // event filter.
    EXPECT_EQ(w.TDBGRec->rowCount(), 1);
    // Super Weight is the event list's last entry, code 31, and shows as a throw.
    w.optSex->select(2);
    // Filters add up, so a distance of 800 left in the box would hide the throw, whose distance is
    // 0.
    w.txtDist->clear();
    // Position 19 in the list stands for event code 31. Position and code agreed for event 2
    // above, so that pick alone would not show a mix-up of the two.
    pick(w, "ComboArray(4)", 19);
    EXPECT_TRUE(w.lastQuery().contains(QStringLiteral(" and Event=31 order by")));
    ASSERT_EQ(w.TDBGRec->rowCount(), 1);
    EXPECT_EQ(w.TDBGRec->cellText(0, 10), QStringLiteral("12.00m"));

    // The club file holds no event 31, so a filter carried over from the state file would leave
    // the grid empty; the one row at the end shows that the query was really run without it.
    openFile(w, club);
    EXPECT_EQ(w.ComboArray4->currentIndex(), 0);
    EXPECT_TRUE(w.txtDist->text().isEmpty());
    EXPECT_FALSE(w.lastQuery().contains(QStringLiteral("Event=")));
    EXPECT_EQ(w.TDBGRec->rowCount(), 1);
    // An open file shows its division column, not the age columns.
    EXPECT_TRUE(w.TDBGRec->columnVisible(4));
    // Column 2 is the low age, which is read as 13 from an age group file in the first test.
    EXPECT_FALSE(w.TDBGRec->columnVisible(2));
}

TEST_F(RecordsWindowTest, HeadingsSortAndFlip)
{
    gCurrentRecordFile = addFile(QStringLiteral("State"));
    frmRec w;
    w.show(); // a heading can be dragged too: only a shown one tells a click from a drag
    struct Case {
        int col;
        const char* order;
    };
    // The cases build on each other in one window. It opens with column 0 descending, so the first
    // click there flips to ascending and the second flips back. Column 9 starts descending
    // instead, and columns 5 and 11 start ascending. Moving a case changes what its click must
    // produce.
    const Case cases[] = {
        {0, "Sex,Hi_Age,Lo_Age,Event,Distance,Sex"},      {0, "Sex Desc,Hi_Age,Lo_Age,Event,Distance,Sex"},
        {9, "I_R Desc,Hi_Age,Lo_Age,Event,Distance,Sex"}, {9, "I_R,Hi_Age,Lo_Age,Event,Distance,Sex"},
        {5, "Distance,Event,Sex,Hi_Age,Lo_Age"},          {11, "REC_YEAR,REC_MONTH,REC_DAY,Hi_Age,Lo_Age,Event,Distance,Sex"},
    };
    for (const Case& c : cases) {
        clickHeading(w, "TDBGRec", c.col);
        // Only the end of the query is compared, as the part before it holds the file number. The
        // column is printed on failure, since the loop gives no other hint of the case.
        EXPECT_TRUE(w.lastQuery().endsWith(QStringLiteral(" order by ") + QLatin1String(c.order))) << c.col;
        EXPECT_EQ(w.SortColumn, c.col);
    }
    const QString before = w.lastQuery();
    clickHeading(w, "TDBGRec", 12); // Set by: no order of its own
    EXPECT_EQ(w.lastQuery(), before);
    // The sort column stays at 11, the last heading that had an order, so a click on column 12
    // cannot disturb the next flip.
    EXPECT_EQ(w.SortColumn, 11);
}

// Two guards in turn: with no file open the tool bar asks for one, and with an open but empty file
// it says that there are no records.
TEST_F(RecordsWindowTest, ToolBarNeedsAFileAndRows)
{
    frmRec w;
    host.queueAnswer(ui::vbOK);
    choose(w, "SSCTool", 1);
    EXPECT_EQ(messages(), QStringList{"You must open a record file first."});
    gCurrentRecordFile = addFile(QStringLiteral("State"));
    // The window was built without a file, so setting the global is not enough: this call makes it
    // read the new file before the second button is tried.
    w.GetRecords();
    host.queueAnswer(ui::vbOK);
    choose(w, "SSCTool", 2);
    EXPECT_EQ(messages().last(), QStringLiteral("No Record has been added yet."));
}

// The record dialog's event options all speak the coach's language, the Octathlon too.
TEST_F(RecordsWindowTest, TheEventOptionsInEachLanguage)
{
    gCurrentRecordFile = addFile(QStringLiteral("State"));
    const struct {
        int id;
        const char* name;
        const char* dash;
        const char* octathlon;
    } languages[] = {{1033, "English (United States)", "Dash", "Octathlon"},
                     {1031, "German (Germany)", "Sprint", "Achtkampf"},
                     {1034, "Spanish (Spain)", "Velocidad", "Octatl\u00F3n"},
                     {3084, "French (Canada)", "Sprint", "Octathlon"}};
    // The language and this switch outlive the test, so the old value is kept and put back at the
    // end. Other tests compare English captions such as Dash and would fail otherwise.
    const bool designCaptions = ui::EnglishDesignCaptions();
    for (const auto& l : languages) {
        SwitchLanguage(l.id, QString::fromLatin1(l.name));
        ui::SetEnglishDesignCaptions(l.id == 1033); // as the start of work sets it for the language
        // Window and dialog are built anew in each pass, after the switch of language, so that
        // their captions are made in that language.
        frmRec w;
        frmRecAdd d(&w, &w);
        d.AgeGroups = QStringLiteral("A");
        d.InOut = QStringLiteral("O");
        d.FormLoad();
        EXPECT_EQ((*d.SSOptEvent)(kEventDash)->text(), QString::fromLatin1(l.dash)) << l.id;
        // The Spanish name holds a letter outside ASCII, which the literal carries as UTF-8;
        // fromLatin1 would turn it into two wrong characters. The dash names are plain ASCII, so
        // either conversion works for them.
        EXPECT_EQ((*d.SSOptEvent)(kEventOctathlon)->text(), QString::fromUtf8(l.octathlon)) << l.id;
    }
    SwitchLanguage(1033, QStringLiteral("English (United States)"));
    ui::SetEnglishDesignCaptions(designCaptions);
}

TEST_F(RecordsWindowTest, DialogOptionsAndEventCaption)
{
    gCurrentRecordFile = addFile(QStringLiteral("State"));
    frmRec w;
    frmRecAdd d(&w, &w);
    d.AgeGroups = QStringLiteral("A");
    d.InOut = QStringLiteral("O");
    // The dialog is not run as a modal here, so the test calls the load step itself. The age
    // grouping and venue are set first because loading uses them: the venue O becomes the caption
    // Outdoors.
    d.FormLoad();
    // -1 means that no event is chosen yet, which is also why the caption is still empty.
    EXPECT_EQ(d.EventCode, -1);
    EXPECT_EQ(d.HighAge, 99);
    EXPECT_EQ(d.IRCode, QStringLiteral("I"));
    EXPECT_TRUE(d.lblEvent->text().isEmpty());
    EXPECT_EQ(d.lblInOut->text(), QStringLiteral("Outdoors"));
    EXPECT_TRUE(d.txtAge[0]->isEnabled());

    // A dash distance picks Dash; a field event picks "None".
    d.optDist->select(400);
    // The distance options are numbered by the distance itself, while the event options are
    // numbered by event code: 400 picks option 1, the Dash.
    EXPECT_TRUE((*d.SSOptEvent)(1)->isChecked());
    d.SSOptEvent->select(9);
    EXPECT_EQ(d.EventDistance, 0);
    EXPECT_TRUE((*d.optDist)(0)->isChecked());
    d.SSOptEvent->select(8);
    // The link works in both directions: a distance can choose the event, and this event brings
    // its own distance of 50000, where event 9 reset it to 0.
    EXPECT_EQ(d.EventDistance, 50000);

    // A relay turns the event options off and names itself in the caption.
    d.optDist->select(400);
    // Sex and distance are chosen before the relay option because the caption is made of them: 400
    // in all is shown as 4x100m. The expected text ends with a blank.
    d.SSOSex->select(0);
    d.SSOI_R->select(1);
    EXPECT_EQ(d.EventCode, 19);
    EXPECT_FALSE((*d.SSOptEvent)(1)->isEnabled());
    // Not every option goes off with a relay: code 31 stays open while the Dash is closed.
    EXPECT_TRUE((*d.SSOptEvent)(31)->isEnabled());
    // The dialog was never shown, so isVisible() would be false for everything in it.
    // isVisibleTo() asks whether the box would be seen once the dialog is shown.
    EXPECT_TRUE(d.txtRelay->isVisibleTo(&d));
    EXPECT_EQ(d.lblEvent->text(), QStringLiteral("Male 4x100m Relay "));

    // A mark in feet and inches picks English; a hand time is shown with its "h".
    d.SSOI_R->select(0);
    // The relay was switched off first, since it disables event options. Event 11 is a field
    // event, for which 20-05.25 reads as 20 feet 5.25 inches.
    d.SSOptEvent->select(11);
    typeInto(d, "txtTime", QStringLiteral("20-05.25"));
    EXPECT_TRUE((*d.OptEMeasure)(1)->isChecked());
    EXPECT_EQ(d.MarkUnit, QStringLiteral("E"));
    d.SSOptEvent->select(1);
    d.optDist->select(100);
    // The mark in feet has left English chosen, so metric is set again before the hand time is
    // typed.
    d.OptEMeasure->select(0);
    typeInto(d, "txtTime", QStringLiteral("12.3h"));
    EXPECT_EQ(d.txtTime->text(), QStringLiteral("12.3h"));
}

// One dialog goes through the outcomes of a save in turn: a worse mark is refused, an equal one
// asks about a tie, a better one updates, and another note adds a record. The count of rows after
// each step tells an insert from an update.
TEST_F(RecordsWindowTest, SaveRulesOfAKey)
{
    const qint32 file = addFile(QStringLiteral("State"));
    gCurrentRecordFile = file;
    addRecord({.file = file, .low = 9, .high = 12, .score = 1200});
    frmRec w;
    // Filtered to girls, the boys' record of the key is still found.
    w.optSex->select(1);
    // The grid must be empty here, or the steps below would not show that the search for the key
    // ignores the window's filter.
    ASSERT_EQ(w.TDBGRec->rowCount(), 0);
    frmRecAdd d(&w, &w);
    d.AgeGroups = QStringLiteral("A");
    d.InOut = QStringLiteral("O");
    d.FormLoad();

    // 12.50 is 1250 against the stored 1200. For a time the larger number is the worse one.
    TypeDash(d, QStringLiteral("12.50"));
    host.queueAnswer(ui::vbOK);
    click(d, "cmdSave", 0);
    EXPECT_EQ(messages().last(), QStringLiteral("The mark entered is not better than the existing mark."));
    EXPECT_EQ(records(), 1);

    host.queueAnswer(ui::vbNo);
    // The refusal leaves the entries in the dialog, so changing the time is enough. 12.00 is 1200
    // and equals the stored mark, which makes it a tie.
    d.txtTime->setText(QStringLiteral("12.00"));
    click(d, "cmdSave", 0);
    EXPECT_EQ(messages().last(), QStringLiteral("That Record already exists.\rWould you like to add this result as a Tie "
                                                "to the existing Record?"));
    EXPECT_EQ(records(), 1);
    host.queueAnswer(ui::vbYes);
    // The answer No kept the entries too, so the same click simply asks again, and Yes adds the
    // second row.
    click(d, "cmdSave", 0);
    EXPECT_EQ(records(), 2);
    // A new row clears the dialog for the next one.
    EXPECT_TRUE(d.txtTime->text().isEmpty());
    EXPECT_FALSE((*d.SSOptEvent)(1)->isChecked());
    // The year box still reads 2024 after the clearing, unlike the mark and the event.
    EXPECT_EQ(d.txtDate[2]->text(), QStringLiteral("2024"));

    // 11.80 is 1180 and beats the two tied rows of 1200. The count stays at 2 and exactly one row
    // holds the new mark with the new name.
    TypeDash(d, QStringLiteral("11.80"), QStringLiteral("Sam Fast"));
    host.queueAnswer(ui::vbOK);
    click(d, "cmdSave", 0);
    EXPECT_EQ(messages().last(), QStringLiteral("Updated an existing record."));
    EXPECT_EQ(records(), 2);
    EXPECT_EQ(records(QStringLiteral("SCORE=1180 AND RECTEXT='Sam Fast'")), 1);

    // Another note is another key.
    TypeDash(d, QStringLiteral("12.40"));
    d.txtSpec->setText(QStringLiteral("Wind"));
    // 12.40 is worse than the 11.80 now stored, yet it is saved without a message because the note
    // makes its key differ. No answer is queued, as no question is expected.
    click(d, "cmdSave", 0);
    EXPECT_EQ(records(), 3);
}

TEST_F(RecordsWindowTest, MarkChecksTakeTheParsedScore)
{
    gCurrentRecordFile = addFile(QStringLiteral("State"));
    frmRec w;
    frmRecAdd d(&w, &w);
    d.AgeGroups = QStringLiteral("A");
    d.InOut = QStringLiteral("I");
    d.FormLoad();
    // Nothing chosen: the distance comes first.
    host.queueAnswer(ui::vbOK);
    // With several entries missing at once, one message appears, and it names the distance rather
    // than the mark.
    click(d, "cmdSave", 0);
    EXPECT_EQ(messages().last(), QStringLiteral("Please select a Distance for the record."));

    TypeDash(d, QStringLiteral("0:59.00"));
    // This must follow TypeDash, which chooses a distance of its own. 800 moves the event from 1
    // to 2, and 0:59.00 is stored as 59 times 100, or 5900.
    d.optDist->select(800); // past the dash distance: Run
    click(d, "cmdSave", 0);
    EXPECT_EQ(records(QStringLiteral("SCORE=5900 AND EVENT=2 AND OUT_DOOR='I'")), 1);

    // A status word is no mark.
    TypeDash(d, QStringLiteral("DQ"));
    host.queueAnswer(ui::vbOK);
    click(d, "cmdSave", 0);
    EXPECT_EQ(messages().last(), QStringLiteral("You must enter a Mark."));
    // Still the one record saved above: the refused mark has left nothing behind.
    EXPECT_EQ(records(), 1);
}

TEST_F(RecordsWindowTest, FindRecordTakesTheBestFirstRankedResult)
{
    gCurrentRecordFile = addFile(QStringLiteral("State"));
    const qint32 team = addTeam(QStringLiteral("EAG"));
    exec(QStringLiteral("UPDATE TEAM SET TName='Eagles' WHERE Team=?"), {db::Variant(team)});
    auto athlete = [&](const char* last, const QDate& birth) {
        exec(QStringLiteral("INSERT INTO ATHLETE (Team, Last, First, Initial, Sex, Birth) VALUES (?, ?, 'Jo', 'Q', 'M', ?)"),
             {db::Variant(team), db::Variant(QString::fromLatin1(last)), db::Variant(birth)});
        // The table gives out the key itself, so the highest one belongs to the row just inserted.
        // This holds as long as nothing else inserts in between.
        return maxKey("ATHLETE", "Athlete");
    };
    const qint32 young = athlete("Young", QDate(2013, 1, 1));
    const qint32 old = athlete("Older", QDate(2005, 1, 1));
    const qint32 meet = addMeet(QDate(2024, 5, 1), QString(), QStringLiteral("O"), QStringLiteral("Spring Relays"));
    auto event = [&](qint32 at, int code, qint32 distance, const char* iR) {
        test::EventRow e;
        e.meet = at;
        e.event = code;
        e.distance = distance;
        e.iR = QString::fromLatin1(iR);
        return addEvent(e);
    };
    // The parameter who is an athlete's key for an individual event and a relay's key for a relay;
    // both go into the same field of the result, and iR tells which one is meant.
    auto result = [&](qint32 at, qint32 who, qint32 ev, int code, qint32 distance, qint32 score, const char* iR) {
        test::ResultRow r;
        r.meet = at;
        r.athlete = who;
        r.team = team;
        r.mtEvent = ev;
        r.iR = QString::fromLatin1(iR);
        r.event = code;
        r.distance = distance;
        r.score = score;
        // Each result is a first place, so the rank does not decide between the two jumpers below;
        // their ages do.
        r.rank = 1;
        addResult(r);
    };
    const qint32 ev = event(meet, 11, 0, "I");
    // -700 is 7.00 and -650 is 6.50, so by mark alone the older athlete would win. On the meet's
    // day, 2024-05-01, the one born in 2005 is 19 and the one born in 2013 is 11, and the search
    // is for ages 10 to 12.
    result(meet, old, ev, 11, 0, -700, "I");
    result(meet, young, ev, 11, 0, -650, "I");
    frmRec w;
    frmRecAdd d(&w, &w);
    d.AgeGroups = QStringLiteral("A");
    d.InOut = QStringLiteral("O");
    d.FormLoad();
    d.SSOptEvent->select(11);
    d.SSOSex->select(0);
    d.txtAge[0]->setText(QStringLiteral("10"));
    d.txtAge[1]->setText(QStringLiteral("12"));
    click(d, "cmdFindRecord");
    // The older athlete's longer jump is passed over: the athlete was 19.
    EXPECT_EQ(d.txtRecord[0]->text(), QStringLiteral("Jo Q. Young"));
    // The second box is filled from the meet's name for this individual record, while the relay
    // further down lists its runners there.
    EXPECT_EQ(d.txtRecord[1]->text(), QStringLiteral("at Spring Relays"));
    EXPECT_EQ(d.txtTime->text(), QStringLiteral("6.50"));

    // A relay: the team's name, and its runners cut to what the affiliation holds.
    const qint32 relayMeet = addMeet(QDate(2024, 5, 8));
    // The brackets are needed because these column names contain parentheses. The two runners take
    // the first two places, and the order of the names expected below follows them.
    exec(QStringLiteral("INSERT INTO RELAY (MEET, TEAM, LO_HI, SEX, [ATH(1)], [ATH(2)]) VALUES (?, ?, 99, 'M', ?, ?)"),
         {db::Variant(relayMeet), db::Variant(team), db::Variant(young), db::Variant(old)});
    const qint32 relay = maxKey("RELAY", "Relay");
    result(relayMeet, relay, event(relayMeet, 19, 400, "R"), 19, 400, 4550, "R");
    // A second dialog is used so that no entry of the first search carries over into the relay
    // search.
    frmRecAdd r(&w, &w);
    r.AgeGroups = QStringLiteral("A");
    r.InOut = QStringLiteral("O");
    r.FormLoad();
    r.SSOI_R->select(1);
    r.optDist->select(400);
    r.SSOSex->select(0);
    // 0 to 99 leaves both runners in, the 19-year-old too, so this search does not depend on age.
    r.txtAge[0]->setText(QStringLiteral("0"));
    r.txtAge[1]->setText(QStringLiteral("99"));
    click(r, "cmdFindRecord");
    EXPECT_EQ(r.txtRecord[0]->text(), QStringLiteral("Eagles"));
    EXPECT_EQ(r.txtRecord[1]->text(), QStringLiteral("J. Young, J. Older"));
    // The relay's score of 4550 is a time, 45.50 seconds; it is positive, unlike the jumps.
    EXPECT_EQ(r.txtTime->text(), QStringLiteral("45.50"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

TEST_F(RecordsWindowTest, GridMarkAndDateEditsStoreTheirFields)
{
    const qint32 file = addFile(QStringLiteral("State"));
    gCurrentRecordFile = file;
    addRecord({.file = file, .low = 9, .high = 12, .score = 1200});
    frmRec w;
    ASSERT_EQ(w.TDBGRec->rowCount(), 1);
    // The row is made current before its cells are changed, as it would be for a person typing
    // into it.
    w.TDBGRec->setRow(0);
    // One typed text feeds two fields: 12.3 becomes the score 1230, and the h becomes the timing
    // H.
    EXPECT_TRUE(w.TDBGRec->setCellValue(0, 10, QStringLiteral("12.3h")));
    EXPECT_EQ(number(QStringLiteral("SELECT SCORE FROM RECORDS")), 1230);
    EXPECT_EQ(text(QStringLiteral("SELECT TIMING FROM RECORDS")), QStringLiteral("H"));

    host.queueAnswer(ui::vbOK);
    // setCellValue() returns false when the edit is refused. The query after it shows that the
    // earlier score was left alone.
    EXPECT_FALSE(w.TDBGRec->setCellValue(0, 10, QStringLiteral("DQ")));
    EXPECT_EQ(number(QStringLiteral("SELECT SCORE FROM RECORDS")), 1230);

    EXPECT_TRUE(w.TDBGRec->setCellValue(0, 11, QStringLiteral("03/07/2023")));
    // The date is spread over three fields and read month first: 03/07/2023 is March 7. The fields
    // hold plain numbers, so the leading zeros are gone.
    EXPECT_EQ(text(QStringLiteral("SELECT REC_MONTH & '/' & REC_DAY & '/' & REC_YEAR FROM RECORDS")), QStringLiteral("3/7/2023"));
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(w.TDBGRec->setCellValue(0, 11, QStringLiteral("soon")));
    EXPECT_EQ(messages().last(), QStringLiteral("Illegal Date"));
    EXPECT_EQ(text(QStringLiteral("SELECT REC_YEAR FROM RECORDS")), QStringLiteral("2023"));
}

TEST_F(RecordsWindowTest, DeletesARecordAndAWholeFile)
{
    const qint32 state = addFile(QStringLiteral("State"));
    const qint32 club = addFile(QStringLiteral("Club"));
    gCurrentRecordFile = state;
    addRecord({.file = state, .low = 9, .high = 12});
    addRecord({.file = state, .low = 13, .high = 99});
    addRecord({.file = state, .low = 13, .high = 99, .sex = QStringLiteral("F")});
    addRecord({.file = club});
    frmRec w;
    w.optSex->select(0); // the whole file goes, also what the filters hide
    ASSERT_EQ(w.TDBGRec->rowCount(), 2);
    // Among the males the order goes by high age, so 12 comes ahead of 99 and row 0 is the 9-12
    // record named in the question below.
    w.TDBGRec->setRow(0);
    host.queueAnswer(ui::vbYes);
    choose(w, "SSCTool", 2);
    EXPECT_EQ(messages().last(), QStringLiteral("Remove Record for:\r\nSex:M\r\nLow Age:9\r\nHigh Age: 12\r\n100m Dash?"));
    // Four records were added in two files. One is gone, and the grid shows the single male record
    // left in the state file.
    EXPECT_EQ(records(), 3);
    EXPECT_EQ(w.TDBGRec->rowCount(), 1);

    host.queueAnswer(ui::vbYes);
    choose(w, "mnuDeleteSet");
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RECNAME")), 1);
    // The remaining record is the club's. The state file lost its visible male record and the
    // female one that the filter hid.
    EXPECT_EQ(records(), 1);
    // The deleted file must not stay current, so the number goes back to 0, and the box returns to
    // its first row.
    EXPECT_EQ(gCurrentRecordFile, 0);
    EXPECT_EQ(w.cboRecords->listIndex(), 0);
}

TEST_F(RecordsWindowTest, CreatesCopiesAndDescribesFiles)
{
    const qint32 indoor = addFile(QStringLiteral("State"), QStringLiteral("A"), QStringLiteral("I"), QStringLiteral("*"));
    addRecord({.file = indoor, .note = QStringLiteral("Wind"), .division = QStringLiteral("JV"), .venue = QStringLiteral("I")});
    addRecord({.file = indoor, .event = 2, .distance = 800, .score = 13000, .venue = QStringLiteral("I")});
    gCurrentRecordFile = indoor;
    frmRec w;

    // The same name indoors is taken; "x" is refused beside a stored "X".
    host.queueModal([&](QDialog& dialog) {
        auto& d = dynamic_cast<frmRecCr&>(dialog);
        // Names are compared without regard to case, so state clashes with State. The venue counts
        // too: once outdoors is chosen below, the same name is accepted.
        d.txtRecName->setText(QStringLiteral("state"));
        d.optOutDoor->select(1);
        d.cboMeetAge->setCurrentIndex(0);
        d.txtFlag->setText(QStringLiteral("#"));
        host.queueAnswer(ui::vbOK);
        click(d, "cmdDone", 0);
        EXPECT_EQ(messages().last(), QStringLiteral("STATE already exists."));
        exec(QStringLiteral("UPDATE RECNAME SET Flag='X'"));
        // The flag was changed in the table behind the dialog's back, so the box is filled again
        // to bring the X into it.
        LoadRecordsCombo(&d);
        d.cboRecords->setListIndex(0);
        d.txtFlag->setText(QStringLiteral("x"));
        host.queueAnswer(ui::vbOK);
        click(d, "cmdDone", 0);
        EXPECT_EQ(messages().last(), QStringLiteral("The selected Flag is already in use by State"));
        // Outdoors, copied from the indoor file.
        d.txtFlag->setText(QStringLiteral("+"));
        d.optOutDoor->select(0);
        d.cboRecords->setListIndex(d.cboRecords->findValue(QString::number(indoor)));
        host.queueAnswer(ui::vbYes); // copy?
        host.queueAnswer(ui::vbYes); // indoor into outdoor?
        host.queueAnswer(ui::vbOK);  // how many
        click(d, "cmdDone", 0);
    });
    choose(w, "mnuCreate");
    const QStringList said = messages();
    ASSERT_GE(said.size(), 3);
    // The snapshot taken after the dialog is read from its end, since the refused attempts have
    // left messages ahead of these. The size check keeps the index in range.
    EXPECT_EQ(said[said.size() - 2], QStringLiteral("Warning: You are copying Indoor Records to Outdoor Records.  Do you "
                                                    "still want to copy these records ?"));
    EXPECT_EQ(said.last(), QStringLiteral("2 records copied."));
    // Creating a file makes it the current one, so its number is read from the global.
    const qint32 made = gCurrentRecordFile;
    EXPECT_NE(made, indoor);
    // The two copies carry the venue of the new file, O, although their sources were stored with
    // I. Note and division come along unchanged.
    EXPECT_EQ(records(QStringLiteral("RECORD=%1 AND OUT_DOOR='O'").arg(made)), 2);
    EXPECT_EQ(records(QStringLiteral("RECORD=%1 AND EV_SPEC='Wind' AND DIVISION='JV'").arg(made)), 1);
    EXPECT_EQ(w.TDBGRec->rowCount(), 2);

    // Describing it anew keeps its venue.
    host.queueModal([](QDialog& dialog) {
        auto& d = dynamic_cast<frmRecCr&>(dialog);
        EXPECT_FALSE(d.ssfCopy->isVisibleTo(&d));
        // The name is stored as typed; the capitals in the message about a taken name were for
        // that message only.
        EXPECT_EQ(d.txtRecName->text(), QStringLiteral("state"));
        d.txtRecName->setText(QStringLiteral("State Outdoor"));
        d.cboMeetAge->setCurrentIndex(2);
        click(d, "cmdDone", 0);
    });
    choose(w, "mnuEditSet");
    // The middle O is the open grouping chosen at index 2, and the last O is the venue, which was
    // not touched in this dialog.
    EXPECT_EQ(text(QStringLiteral("SELECT Descript & '/' & AgeGroups & '/' & OutDoor FROM RECNAME WHERE Record=?"),
                   {db::Variant(made)}),
              QStringLiteral("State Outdoor/O/O"));
}

TEST_F(RecordsWindowTest, ListingRowsFollowTheLoadersOrder)
{
    // The report tables read through gRptDb are opened first; the listing writes its rows and
    // heading there.
    openReports();
    const qint32 file = addFile(QStringLiteral("State"));
    gCurrentRecordFile = file;
    addRecord({.file = file, .low = 0, .high = 12, .event = 2, .distance = 800, .score = 13000});
    addRecord({.file = file, .low = 13, .high = 99, .distance = 100, .score = 1050, .timing = QStringLiteral("H")});
    // clang-format off
    addRecord({.file = file, .event = 24, .distance = 0, .score = -512300, .unit = QStringLiteral("E"),
               // clang-format on
               .grouping = QStringLiteral("O")});
    RecordReport(0);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(previews, 1);
    // The query has no ORDER BY on purpose, as the order in which the listing stored its rows is
    // what is tested. They were added as Run, Dash, Heptathlon and come out as Dash, Run,
    // Heptathlon.
    db::Recordset rs =
        gRptDb.OpenRecordset(QStringLiteral("SELECT EVENT, DISTANCE, AGEGROUP, RECTIME FROM RPTRECS"), db::dbOpenSnapshot);
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows << QStringList{rs.Value(0).nzString(), rs.Value(1).nzString(), rs.Value(2).nzString(), rs.Value(3).nzString()}.join(
            QLatin1Char('|'));
    rs.Close();
    // 13000 hundredths are 130 seconds, or 2:10.00. 1050 with hand timing drops to one decimal and
    // gains an h. -512300 is a score in points, 5123. A low age of 0 reads as 12 & Under, a high
    // age of 99 as 13-Ov, and a distance of 0 stays blank.
    EXPECT_EQ(rows, (QStringList{"Dash|100m|13-Ov|10.5h", "Run|800m|12 & Under|2:10.00", "Heptathlon||Open|5123"}));
    db::Recordset head = gRptDb.OpenRecordset(QStringLiteral("SELECT Title, Sortby FROM RPTWINKS"), db::dbOpenSnapshot);
    EXPECT_EQ(head.Value(0).nzString(), QStringLiteral("RECORDS - State -  Outdoor"));
    // The field is padded with blanks to eight characters, which the comparison must include.
    EXPECT_EQ(head.Value(1).nzString(), QStringLiteral("N       "));
    head.Close();

    // A division nobody holds: the message, no report.
    host.queueAnswer(ui::vbOK);
    RecordReport(7);
    EXPECT_EQ(messages().last(), QStringLiteral("No Records in selected Record File."));
    // The count has not moved since the first listing, so the message really replaced the report.
    EXPECT_EQ(previews, 1);
}

// The records report dialog: a file must be chosen; a file by divisions offers its divisions, and
// one chosen lists only its records; a file by age groups hides the box again.
TEST_F(RecordsWindowTest, TheRecordsReportDialogChoosesTheFileAndDivision)
{
    openReports();
    {
        frmRptRecords none;
        none.show();
        // At most the blank row is there, since no record file exists yet. The block destroys this
        // dialog before the files are added, and the next one fills its box afresh.
        EXPECT_LE(none.cboRecords->count(), 1);
        host.queueAnswer(ui::vbOK);
        click(none, "SSCPrint", 0);
        EXPECT_EQ(messages().last(), QStringLiteral("Please select a Record File."));
        EXPECT_EQ(previews, 0);
    }
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT, ABBR) "
                        "VALUES (901, 'Under 17', 0, 16, 'Y', 'Y', 'U17')"));
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT, ABBR) "
                        "VALUES (902, 'Seniors', 17, 99, 'Y', 'Y', 'SEN')"));
    const qint32 state = addFile(QStringLiteral("State"));
    // The grouping D is what makes the division box appear for this file; the state file, with the
    // fixture's own grouping, keeps it hidden.
    const qint32 divisions = addFile(QStringLiteral("League"), QStringLiteral("D"), QStringLiteral("I"));
    addRecord({.file = state, .distance = 100, .score = 1100});
    addRecord({.file = divisions, .distance = 200, .score = 2300, .grouping = QStringLiteral("D"), .bracket = 901});
    addRecord({.file = divisions, .distance = 400, .score = 5100, .grouping = QStringLiteral("D"), .bracket = 902});

    frmRptRecords w;
    w.show();
    ASSERT_EQ(w.cboRecords->count(), 3);
    // The row text joins the columns with semicolons: the hidden file number first, then the name
    // with its venue.
    EXPECT_EQ(w.cboRecords->row(2), QStringLiteral("%1;League-In").arg(divisions));
    EXPECT_FALSE(w.cboDivision->isVisible());
    // The file box names its files (the number stays hidden) and opens with all of them in sight.
    QTest::mouseClick(w.cboRecords, Qt::LeftButton);
    ASSERT_TRUE(w.cboRecords->view()->isVisible());
    // Column 1 is measured because column 0, the number, is hidden. Row 2 is the last, so if it
    // lies within the view, the list opened tall enough.
    EXPECT_TRUE(
        w.cboRecords->view()->viewport()->rect().contains(w.cboRecords->view()->visualRect(w.cboRecords->model()->index(2, 1))));
    w.cboRecords->hidePopup();
    ASSERT_TRUE(pick(w, "cboRecords", 2));
    EXPECT_EQ(w.cboRecords->currentText(), QStringLiteral("League-In"));
    EXPECT_EQ(gCurrentRecordFile, divisions);
    EXPECT_TRUE(w.cboDivision->isVisible());
    EXPECT_TRUE(w.lblDivision->isVisible());
    const int seniors = w.cboDivision->findValue(QStringLiteral("902"));
    // Row 0 stands for all divisions, so a real division must be found further down.
    ASSERT_GT(seniors, 0);
    EXPECT_EQ(w.cboDivision->row(0), QStringLiteral("0;;;")); // all divisions

    // Reads the distances of the latest listing. Each listing replaces the rows of the one before
    // it, which is why the second print below gives 400m alone and not three rows.
    const auto distances = [] {
        QStringList out;
        db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT DISTANCE FROM RPTRECS"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Value(0).nzString();
        rs.Close();
        return out;
    };
    click(w, "SSCPrint", 0); // all divisions
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(distances(), (QStringList{"200m", "400m"}));
    ASSERT_TRUE(pick(w, "cboDivision", seniors));
    click(w, "SSCPrint", 0);
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(distances(), QStringList{"400m"});

    // A file by age groups: no divisions, and the chosen one is forgotten.
    ASSERT_TRUE(pick(w, "cboRecords", 1));
    EXPECT_FALSE(w.cboDivision->isVisible());
    click(w, "SSCPrint", 0);
    EXPECT_EQ(previews, 3);
    // If division 902 were still in force, the state record, which belongs to no such division,
    // would be missing from this list.
    EXPECT_EQ(distances(), QStringList{"100m"});
    EXPECT_TRUE(w.isVisible());
    // Button 0 prints and leaves the dialog open; button 1 closes it.
    click(w, "SSCPrint", 1);
    EXPECT_FALSE(w.isVisible());
}

// A record file deleted since the dialog filled its box: choosing it asks nothing and keeps the
// grouping of the file chosen before, the division box shown after a file by divisions and hidden
// after one by age groups; the listing then says the file is not found.
TEST_F(RecordsWindowTest, TheRecordsReportDialogKeepsTheGroupingForAFileSinceDeleted)
{
    openReports();
    for (const bool divisionsBefore : {true, false}) {
        SCOPED_TRACE(divisionsBefore);
        // Clears the files of the first pass, so that the second also finds three rows in the box:
        // the blank one and its own two files.
        exec(QStringLiteral("DELETE FROM RECNAME"));
        const qint32 before = addFile(QStringLiteral("Before"), divisionsBefore ? QStringLiteral("D") : QStringLiteral("A"));
        // The file to be deleted has the opposite grouping of the first one. If the dialog changed
        // the division box for it, the box would flip and the checks below would notice.
        const qint32 gone = addFile(QStringLiteral("Gone"), divisionsBefore ? QStringLiteral("A") : QStringLiteral("D"));
        addRecord({.file = before, .distance = 100, .score = 1100});
        frmRptRecords w;
        w.show();
        ASSERT_EQ(w.cboRecords->count(), 3);
        ASSERT_TRUE(pick(w, "cboRecords", 1));
        ASSERT_EQ(w.cboDivision->isVisible(), divisionsBefore);
        // Deleted after the dialog has filled its box, so the row can still be picked though its
        // file is gone.
        exec(QStringLiteral("DELETE FROM RECNAME WHERE RECORD=?"), {db::Variant(gone)});
        ASSERT_TRUE(pick(w, "cboRecords", 2));
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
        // The number is taken over even though no such file exists any more; the listing is the
        // step that finds out.
        EXPECT_EQ(gCurrentRecordFile, gone);
        EXPECT_EQ(w.cboDivision->isVisible(), divisionsBefore);
        EXPECT_EQ(w.lblDivision->isVisible(), divisionsBefore);
        host.queueAnswer(ui::vbOK);
        click(w, "SSCPrint", 0);
        // value(0) yields an empty text when there is no message, so a missing one fails the check
        // instead of ending the program.
        EXPECT_EQ(messages().value(0), QStringLiteral("Record File not found"));
        EXPECT_EQ(previews, 0);
        // The messages are dropped so that the first one in the next pass is that pass's own.
        host.clear();
    }
}

} // namespace
