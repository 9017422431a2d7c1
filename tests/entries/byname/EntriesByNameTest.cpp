// "Entries by Name": the limits rule, the events an athlete sees, the entry step with its
// qualifying rule and exhibition switch, counts and warnings, custom marks, Clear All and
// Enter All, and relay rows that no action writes.
#include "EntriesFixture.h"

#include "common/Drive.h"
#include "core/LookupArrays.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::clickHeading;
using ks::test::EntriesTest;
using ks::test::EntryEventRow;
using ks::test::EntryRow;

namespace {

// Each test starts with one meet, one team and one athlete but no entry events. A test must add
// its events, and any change to MEET, before it calls openByName, because a meet without entry
// events gets no window.
class EntriesByNameTest : public EntriesTest {
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        meet = makeMeet();
        abc = addTeam(QStringLiteral("ABC"), QStringLiteral("Abc Club"));
        sam = addAthlete(abc, QStringLiteral("Doe"), QStringLiteral("Sam"), QDate(2012, 1, 1)); // 12 on 1 June 2024
    }
    // Writes the three limits straight into MEET, with 0 standing for no value set. The tests call
    // it before opening the window; the label test has to close and reopen the window to see a
    // second set.
    void limits(int maxEnt, int maxRun, int maxFld)
    {
        exec("UPDATE MEET SET MaxEnt=?, MaxRunEnt=?, MaxFldEnt=? WHERE MEET=?", {maxEnt, maxRun, maxFld, meet});
    }
    qint32 meet = 0, abc = 0, sam = 0;
};

// The first three fields go into LimitsRule and the rest are what it must give back.
struct LimitsCase {
    int maxEnt, maxRun, maxFld;
    int run, field;
    bool combined, showCombined, showSeparate;
};

} // namespace

TEST(EntNaLimitsRule, AsTheMeetSetsThem)
{
    // With nothing set, both limits become 99 and no limit labels show. A maximum of 5 turns on
    // the combined limit and hides the separate pair, while run 3 and field 0 pass through as they
    // are. A run limit of 3 alone shows the separate pair, and the field limit then stays 0
    // instead of turning into 99.
    const LimitsCase cases[] = {
        {0, 0, 0, 99, 99, false, false, false},
        {5, 3, 0, 3, 0, true, true, false},
        {0, 3, 0, 3, 0, false, false, true},
    };
    for (const LimitsCase& c : cases) {
        const EntryLimits l = LimitsRule(c.maxEnt, c.maxRun, c.maxFld);
        EXPECT_EQ(l.MaxRunEntries, c.run);
        EXPECT_EQ(l.MaxFieldEntries, c.field);
        EXPECT_EQ(l.CombinedLimit, c.combined);
        EXPECT_EQ(l.ShowCombined, c.showCombined);
        EXPECT_EQ(l.ShowSeparate, c.showSeparate);
    }
}

TEST_F(EntriesByNameTest, LimitLabelsOfTheMeet)
{
    addEntryEvent(meet, EntryEventRow{.mtEv = 1});
    limits(0, 3, 0);
    ASSERT_TRUE(openByName(meet));
    // isVisibleTo asks whether the label would show if the window did, so the check doesn't depend
    // on the window being on screen. Index 3 holds the run limit, 4 the field limit and 0 the
    // combined one.
    EXPECT_TRUE(byName->lblMax[3]->isVisibleTo(byName));
    EXPECT_EQ(byName->lblMax[3]->text(), "3");
    EXPECT_EQ(byName->lblMax[4]->text(), "0");
    EXPECT_FALSE(byName->lblMax[0]->isVisibleTo(byName));
    byName->close();
    // byName is a QPointer, so this delete also sets it to null. The next openByName then builds a
    // new window that reads the changed limits.
    delete byName.data();
    limits(5, 3, 0);
    ASSERT_TRUE(openByName(meet));
    EXPECT_EQ(byName->lblEnt[0]->text(), "Max Combined Entries");
    EXPECT_EQ(byName->lblMax[0]->text(), "5");
    EXPECT_FALSE(byName->lblMax[3]->isVisibleTo(byName));
    EXPECT_TRUE(byName->CombinedLimit);
    // No window for a meet without entry events.
    byName->close();
    delete byName.data();
    const qint32 empty = makeMeet(QStringLiteral("Empty"));
    // Set by hand here, because the test compares the opener's own return value with null.
    gCurrentMeet = empty;
    EXPECT_EQ(OpenEntriesByName(), nullptr);
}

TEST_F(EntriesByNameTest, EventsTheAthleteSees)
{
    // The range packs the low age times 100 plus the high age: 1112 is 11 to 12, 12 is 0 to 12,
    // 1199 is 11 and up, and 99 is open. Sam is 12, so events 1 to 4 take him, while 1314 and 1399
    // start at 13 and leave him out.
    for (auto [mtEv, loHi] : {std::pair{1, 1112}, {2, 12}, {3, 1199}, {4, 99}, {5, 1314}, {6, 1399}})
        addEntryEvent(meet, EntryEventRow{.mtEv = mtEv, .loHi = loHi});
    // Event 7 is for women and must stay hidden from Sam. Event 8 has sex X and is listed for him,
    // and event 9 is a relay that appears once the relay box is ticked.
    addEntryEvent(meet, EntryEventRow{.mtEv = 7, .sex = "F"});
    addEntryEvent(meet, EntryEventRow{.mtEv = 8, .sex = "X", .session = 2, .sessionLtr = "A"});
    addEntryEvent(meet, EntryEventRow{.mtEv = 9, .event = 19, .distance = 400, .iR = "R", .runners = 4});
    ASSERT_TRUE(openByName(meet));
    ASSERT_EQ(chooseAthlete(sam), 0);
    EXPECT_EQ(listedEvents(), (QStringList{"1", "2", "3", "4", "8"}));
    click(*byName, "chkShowRelayEntries");
    EXPECT_EQ(listedEvents(), (QStringList{"1", "2", "3", "4", "8", "9"}));
    // Picks session 2A by its value, or row 1 if the combo has no such value. Event 8 alone
    // carries that session, so the relay drops out of the list again although its box is still
    // ticked.
    byName->cboSession->setListIndex(byName->cboSession->findValue("2A") >= 0 ? byName->cboSession->findValue("2A") : 1);
    EXPECT_EQ(listedEvents(), (QStringList{"8"}));
    EXPECT_TRUE(byName->TDBGEntry->columnVisible(0));
    EXPECT_EQ(byName->TDBGEntry->cellText(0, 0), "2A");
    EXPECT_EQ(byName->TDBGEntry->cellText(0, 7), "100m");
}

TEST_F(EntriesByNameTest, EventsByAgeDivision)
{
    // Ages 11 to 12 make up division 7, so Sam, aged 12, belongs to it.
    exec("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
         "VALUES (7, 'Bantam', 'B', 11, 12, 'Y', 'Y')");
    // With AgeGroups D, events are matched by their bracket key and not by an age range. Event 1
    // has bracket 7 and is Sam's; event 2 has bracket 0 and is not.
    exec("UPDATE MEET SET AgeGroups='D' WHERE MEET=?", {meet});
    addEntryEvent(meet, EntryEventRow{.mtEv = 1, .bracket = 7});
    addEntryEvent(meet, EntryEventRow{.mtEv = 2, .bracket = 0});
    const qint32 nobirth = addAthlete(abc, QStringLiteral("Zed"), QStringLiteral("Zoe"), QDate());
    ASSERT_TRUE(openByName(meet));
    chooseAthlete(sam);
    // The key holds the division's number, 7, and not the age of 12.
    EXPECT_EQ(byName->AthleteAgeKey, 7);
    EXPECT_EQ(listedEvents(), QStringList{"1"});
    EXPECT_EQ(byName->TDBGEntry->cellText(0, 4), "B");
    // Without a birth date no division can be found, so this athlete gets the event whose bracket
    // is 0.
    chooseAthlete(nobirth);
    EXPECT_EQ(listedEvents(), QStringList{"2"});
}

TEST_F(EntriesByNameTest, EnteringWithdrawingAndExhibition)
{
    const qint32 dash = addEntryEvent(meet, EntryEventRow{.mtEv = 1});
    ASSERT_TRUE(openByName(meet));
    // "Entries for Team" blank: the athlete's own team is credited, from the first activation on.
    EXPECT_EQ(gCurrentTeam, abc);
    chooseAthlete(sam);
    // Column 10 is the Entered box. The click writes the ENTRY row at once, so the database can be
    // read straight after it.
    clickEvent(1, 10);
    ASSERT_EQ(entries(sam), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ENTRY WHERE ATHLETE=? AND TEAM=? AND MTEVENT=?", {sam, abc, dash}), 1);
    EXPECT_EQ(byName->TDBGEntry->cellValue(0, 10).toBool(), true);
    // lblMax[1] is the running count of run entries, next to the limit held in lblMax[3].
    EXPECT_EQ(byName->lblMax[1]->text(), "1");
    EXPECT_EQ(byName->TDBGEntry->cellStyle(0, 1).backColor, QColor(255, 255, 0));
    // Exhib switches the entered athlete's mark both ways.
    clickEvent(1, 13);
    EXPECT_EQ(scalar("SELECT Ex FROM ENTRY WHERE ATHLETE=?", {sam}).nzString(), "X");
    clickEvent(1, 13);
    EXPECT_EQ(scalar("SELECT Ex FROM ENTRY WHERE ATHLETE=?", {sam}).nzString(), "");
    // A click on Entered withdraws, unasked.
    clickEvent(1, 10);
    EXPECT_EQ(entries(sam), 0);
    EXPECT_EQ(byName->lblMax[1]->text(), "0");
    // The meet browser moving to another meet changes nothing here: the window writes to its own.
    const qint32 other = makeMeet(QStringLiteral("Fall Cup"));
    addEntryEvent(other, EntryEventRow{.mtEv = 1});
    // GetEntries is called with another meet current and no current athlete, so the list can come
    // back right only from what the window itself remembers.
    gCurrentMeet = other;
    gCurrentAthlete = 0;
    byName->GetEntries();
    EXPECT_EQ(listedEvents(), QStringList{"1"});
    // Exhib on an event not entered enters as an exhibition.
    clickEvent(1, 13);
    EXPECT_EQ(gCurrentMeet, meet);
    // Both meets have an event numbered 1, so the number in the list doesn't tell them apart.
    // Counting by this meet and its own dash key does.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ENTRY WHERE MEET=? AND MTEVENT=?", {meet, dash}), 1);
    EXPECT_EQ(scalar("SELECT Ex FROM ENTRY WHERE ATHLETE=?", {sam}).nzString(), "X");
    EXPECT_EQ(scalar("SELECT English FROM ENTRY WHERE ATHLETE=?", {sam}).nzString(), "M");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

TEST_F(EntriesByNameTest, EnforcedQualifyingRefusesNtAndStarredMarks)
{
    exec("UPDATE MEET SET EnforceQualifying=True WHERE MEET=?", {meet});
    // The standard is 12.00 and betterThan asks for a time under it. Sam's best of 12.50, added
    // below as 1250, misses it and gets the star.
    addEntryEvent(meet, EntryEventRow{.mtEv = 1, .standard = 1200, .betterThan = true});
    addEntryEvent(meet, EntryEventRow{.mtEv = 2, .distance = 200}); // no standard, no mark: "NT"
    addResult(sam, 1, 100, 1250);
    ASSERT_TRUE(openByName(meet));
    EXPECT_FALSE(byName->SSCEnter[1]->isEnabled()); // a standard in the meet
    chooseAthlete(sam);
    EXPECT_TRUE(byName->TDBGEntry->cellText(eventRow(1), 11).contains('*'));
    const QString refused = "Best time did not make the cut.  If you wish to enter this athlete you must enter a Custom Mark.";
    // The answer is queued before the click because the message comes up while the click is being
    // handled.
    host.queueAnswer(ui::vbOK);
    clickEvent(1, 10);
    host.queueAnswer(ui::vbOK);
    clickEvent(2, 10);
    EXPECT_EQ(messages(), (QStringList{refused, refused}));
    EXPECT_EQ(entries(sam), 0);
    // A custom mark that makes the cut enters him.
    EXPECT_TRUE(typeMark(1, "11.90"));
    EXPECT_EQ(scalar("SELECT Score FROM ENTRY WHERE ATHLETE=?", {sam}).nzLong(), 1190);
    EXPECT_EQ(byName->TDBGEntry->cellText(eventRow(1), 12).trimmed(), "11.90");
}

namespace {

// One typed mark against one standard. Scores are in hundredths, and field marks are stored as
// negative numbers so that a better mark is a smaller score.
struct CustomMarkCase {
    const char* typed;
    int event;
    qint32 distance;
    qint32 standard;
    bool betterThan;
    bool accepted;
    qint32 score;
    QString english;
};

} // namespace

TEST_F(EntriesByNameTest, CustomMarks)
{
    // With a standard of 1250 and betterThan set, 12.34 passes and 12.60 fails; with it cleared
    // the two change places. NT is accepted with score 0 whatever the standard. 18-06 is 18 * 12 +
    // 6 = 222 inches, stored as -22200 with E. 5.60M is 560 centimetres, stored as -560, and 5.60
    // without a letter is read as metric here too.
    const CustomMarkCase cases[] = {
        {"12.34", 1, 100, 1250, true, true, 1234, ""},  {"12.60", 1, 100, 1250, true, false, 0, ""},
        {"12.60", 1, 100, 1250, false, true, 1260, ""}, {"12.34", 1, 100, 1250, false, false, 0, ""},
        {"NT", 1, 100, 1250, true, true, 0, ""},        {"18-06", 11, 0, 0, false, true, -22200, "E"},
        {"5.60M", 11, 0, 0, false, true, -560, "M"},    {"5.60", 11, 0, 0, false, true, -560, "M"},
    };
    // The host isn't cleared between cases, so its messages pile up. n counts the refused cases
    // and picks the message that belongs to the current one.
    int n = 0;
    for (const CustomMarkCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Entries and entry events of the previous case go first, so that event 1 exists once,
        // with the standard of this case.
        exec("DELETE FROM ENTRY");
        exec("DELETE FROM MTEVENTE");
        addEntryEvent(
            meet, EntryEventRow{
                      .mtEv = 1, .event = c.event, .distance = c.distance, .standard = c.standard, .betterThan = c.betterThan});
        ASSERT_TRUE(openByName(meet));
        chooseAthlete(sam);
        if (!c.accepted)
            host.queueAnswer(ui::vbOK);
        EXPECT_EQ(typeMark(1, c.typed), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(entries(sam), 1);
            EXPECT_EQ(scalar("SELECT Score FROM ENTRY WHERE ATHLETE=?", {sam}).nzLong(), c.score);
            EXPECT_EQ(scalar("SELECT English FROM ENTRY WHERE ATHLETE=?", {sam}).nzString().trimmed(), c.english);
        } else {
            EXPECT_EQ(entries(sam), 0);
            EXPECT_EQ(messages().value(n++), "Input time does not make the cut for the specified course.");
        }
        byName->close();
        delete byName.data();
    }
}

TEST_F(EntriesByNameTest, CountsAndWarningsAtAndOverTheLimits)
{
    // A run limit of 1 without a combined limit: the first entry brings the count to 1 and passes
    // quietly, the second makes it 2 and warns.
    limits(0, 1, 0);
    addEntryEvent(meet, EntryEventRow{.mtEv = 1});
    addEntryEvent(meet, EntryEventRow{.mtEv = 2, .distance = 200});
    ASSERT_TRUE(openByName(meet));
    chooseAthlete(sam);
    clickEvent(1, 10); // at the limit: no word
    EXPECT_TRUE(messages().isEmpty());
    host.queueAnswer(ui::vbOK);
    clickEvent(2, 10); // over it: warned, entered all the same
    EXPECT_EQ(messages(), QStringList{"Warning, you have exceeded the Maximum Run Events for this Athlete."});
    EXPECT_EQ(entries(sam), 2);
    EXPECT_EQ(byName->lblMax[1]->text(), "2");
    EXPECT_TRUE(byName->lblMax[1]->styleSheet().contains("255,0,0"));
    byName->close();
    delete byName.data();
    // One combined limit counts the relay legs too.
    host.clear();
    // Clears Sam's two entries so that the second half starts from the relay leg alone.
    exec("DELETE FROM ENTRY");
    limits(1, 0, 0);
    const qint32 relayEv = addEntryEvent(meet, EntryEventRow{.mtEv = 9, .event = 19, .distance = 400, .iR = "R", .runners = 4});
    // The leg counts as one entry against a combined limit of 1. The dash then makes two, and the
    // warning names entries in general, not run events.
    addRelay(meet, relayEv, abc, "A", {sam});
    ASSERT_TRUE(openByName(meet));
    chooseAthlete(sam);
    host.queueAnswer(ui::vbOK);
    clickEvent(1, 10);
    EXPECT_EQ(messages(), QStringList{"Warning, you have exceeded the Maximum Entries for this Athlete."});
}

TEST_F(EntriesByNameTest, EnterAllAndClearAllLeaveRelayRowsAlone)
{
    const qint32 dash = addEntryEvent(meet, EntryEventRow{.mtEv = 1, .unit = "E"});
    addEntryEvent(meet, EntryEventRow{.mtEv = 2, .distance = 200});
    const qint32 relayEv = addEntryEvent(meet, EntryEventRow{.mtEv = 9, .event = 19, .distance = 400, .iR = "R", .runners = 4});
    const qint32 relay = addRelay(meet, relayEv, abc, "A", {sam});
    ASSERT_TRUE(openByName(meet));
    EXPECT_TRUE(byName->SSCEnter[1]->isEnabled());
    chooseAthlete(sam);
    click(*byName, "chkShowRelayEntries");
    ASSERT_EQ(listedEvents(), (QStringList{"1", "2", "9"}));
    EXPECT_EQ(byName->TDBGEntry->cellText(eventRow(9), 11), "Relay Entry");
    EXPECT_EQ(byName->TDBGEntry->cellText(eventRow(9), 12), "A Relay");
    EXPECT_EQ(byName->TDBGEntry->cellStyle(eventRow(9), 1).backColor, QColor(192, 255, 192));
    // Index 1 is Enter All and index 0 is Clear All. Of the three listed events it enters the two
    // individual ones and passes over the relay.
    click(*byName, "SSCEnter", 1);
    EXPECT_EQ(entries(sam), 2);
    // Leaving out I_R 'E' drops the runner's leg, so what is counted is the relay team's own row
    // written by addRelay. A second row would mean that Enter All had written one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ENTRY WHERE MTEVENT=? AND I_R<>'E'", {relayEv}), 1); // the relay's own
    // The event's unit E is carried into the entry.
    EXPECT_EQ(scalar("SELECT English FROM ENTRY WHERE ATHLETE=? AND MTEVENT=?", {sam, dash}).nzString(), "E");
    // Two individual entries and the relay leg make three.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ENTRY WHERE ATHLETE=? AND TEAM=? AND I_R<>'R'", {sam, abc}), 3);
    // The relay row takes no click and no mark.
    clickEvent(9, 10);
    EXPECT_FALSE(typeMark(9, "45.00"));
    click(*byName, "SSCEnter", 0);
    EXPECT_EQ(entries(sam), 0);
    EXPECT_EQ(entries(sam, "E"), 1);
    // In a row marked R the ATHLETE column holds the relay's key, so the relay is looked up by
    // that and not by Sam.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ENTRY WHERE ATHLETE=? AND I_R='R' AND MTEVENT=?", {relay, relayEv}), 1);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

TEST_F(EntriesByNameTest, AthleteSortsAndRowColours)
{
    addEntryEvent(meet, EntryEventRow{.mtEv = 1});
    const qint32 xyz = addTeam(QStringLiteral("XYZ"), QStringLiteral("Xyz"));
    const qint32 ann = addAthlete(xyz, QStringLiteral("Ames"), QStringLiteral("Ann"), QDate(2012, 5, 1), QStringLiteral("F"));
    ASSERT_TRUE(openByName(meet));
    ui::DataGrid* g = byName->TDBGAthlete;
    EXPECT_EQ(g->cellText(0, 0), "Ames");
    // By last name Ames comes first; by team code ABC comes before XYZ, which brings Doe to the
    // top.
    clickHeading(*byName, "TDBGAthlete", 10);
    EXPECT_EQ(byName->AthleteOrder, "TCode,Last,First");
    EXPECT_EQ(g->cellText(0, 0), "Doe");
    clickHeading(*byName, "TDBGAthlete", 3); // first click ascending
    EXPECT_EQ(g->cellText(0, 3), "F");
    // Choosing an athlete also makes that athlete's team the current one.
    const int annRow = chooseAthlete(ann);
    EXPECT_EQ(gCurrentTeam, xyz);
    EXPECT_TRUE(listedEvents().isEmpty()); // a man's event: she sees none
    const int samRow = chooseAthlete(sam);
    clickEvent(1, 10);
    byName->Form_Activate();
    // Entered athletes are drawn light green (the current row keeps its highlight).
    EXPECT_EQ(g->cellStyle(annRow, 0).backColor, QColor(255, 255, 255));
    // The current row's highlight would cover Sam's colour, so Ann is made current before his row
    // is checked.
    chooseAthlete(ann);
    EXPECT_EQ(g->cellStyle(samRow, 0).backColor, QColor(192, 255, 192));
}

TEST_F(EntriesByNameTest, LettersFindAndFilters)
{
    addEntryEvent(meet, EntryEventRow{.mtEv = 1});
    addAthlete(abc, QStringLiteral("O'Neil"), QStringLiteral("Pat"));
    addAthlete(abc, QStringLiteral("Ames"), QStringLiteral("Ann"), QDate(2012, 1, 1), QStringLiteral("F"));
    ASSERT_TRUE(openByName(meet));
    ui::DataGrid* g = byName->TDBGAthlete;
    ASSERT_EQ(g->rowCount(), 3);
    // The button's index is the letter's distance from A, so 3 is D.
    click(*byName, "cmdLetter", 3); // D
    EXPECT_EQ(g->cellText(g->row(), 0), "Doe");
    // The apostrophe checks that a quote in a name doesn't break the search.
    host.queueInput(QStringLiteral("O'N"));
    choose(*byName, "SSCTool", 4);
    EXPECT_EQ(g->cellText(g->row(), 0), "O'Neil");
    EXPECT_EQ(gCurrentAthlete, qint32(scalar("SELECT Athlete FROM ATHLETE WHERE Last=?", {QStringLiteral("O'Neil")}).nzLong()));
    // Index 1 is women, which leaves Ann alone out of three.
    click(*byName, "optSex", 1);
    EXPECT_EQ(g->rowCount(), 1);
    // Tool 7 switches the filter panel, which is open at the start; this hides it.
    choose(*byName, "SSCTool", 7);
    EXPECT_FALSE(byName->vsEFilter->isVisible());
    EXPECT_TRUE(byName->mnuPrint->isEnabled());
}
