// The header option text of the meet reports, the label template names and the blank award labels.
#include "MeetReportsFixture.h"

#include "base/LocalText.h"
#include "reports/BlankLabels.h"
#include "reports/LabelTemplateName.h"
#include "reports/MeetReportPrint.h"

#include <gtest/gtest.h>

using namespace ks;
using ks::test::MeetEventRow;
using ks::test::MeetReportsTest;

namespace {

// Pins the header text by column: nine columns, and a tenth only for cross country. Flags not
// named in a case keep their defaults.
TEST(MeetReportHeader, OptionStrings)
{
    struct Case {
        const char* label;
        MeetReportFlags flags;
        const char* text;
    };
    // The fifth column holds one mark at a time, so the cases fix which flag wins it: percent
    // writes P, a name per page puts 1 over it, and for labels incMark puts M there while
    // labelsByNumber leaves it blank. Relay runners take the sixth column, 0 for an empty box,
    // birth years the ninth and cross country the tenth. Under labels, upperCase and teamSelected
    // leave the opening NSM unchanged.
    const Case cases[] = {
        {"plain", {}, "NSM      "},
        {"capitals, one team, totals, no improvement",
         {.upperCase = true, .teamSelected = true, .teamTotals = true, .noImprove = true},
         "YTTN     "},
        {"percent", {.percent = true}, "NSM P    "},
        {"eligibility groups", {.forEligibility = true, .newPage = true}, "NSM G    "},
        {"runners of relays", {.relayMode = true, .relayRunners = QStringLiteral("4")}, "NSM  4   "},
        {"runners box empty", {.relayMode = true}, "NSM  0   "},
        {"cross country has ten characters", {.crossCountry = true}, "NSM      C"},
        {"one athlete a page over percent", {.percent = true, .hasMulti = true, .namePerPage = true}, "NSM 1    "},
        {"labels keep only percent", {.labels = true, .upperCase = true, .teamSelected = true, .percent = true}, "NSM P    "},
        {"event/mark line", {.labels = true, .percent = true, .incMark = true}, "NSM M    "},
        {"labels by number start again", {.labels = true, .percent = true, .labelsByNumber = true}, "NSM      "},
        {"birth years", {.crossCountry = true, .birthYear = true}, "NSM     BC"},
        {"birth years in the last of nine", {.birthYear = true}, "NSM     B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeetReportOptionString(c.flags), QString::fromLatin1(c.text)) << c.label;
}

TEST(MeetReportHeader, DateLine)
{
    EXPECT_TRUE(MeetReportDateLine(false, true, QDate(2024, 3, 1)).startsWith(QStringLiteral("Since date for improvement: ")));
    EXPECT_TRUE(MeetReportDateLine(false, true, QDate(2024, 3, 1)).endsWith(QStringLiteral("   ")));
    // The line is empty when the first flag is set, when the day is invalid or when the second
    // flag is off. QString() equals any empty string, so a null and an empty result both pass.
    EXPECT_EQ(MeetReportDateLine(true, true, QDate(2024, 3, 1)), QString());
    EXPECT_EQ(MeetReportDateLine(false, true, QDate()), QString());
    EXPECT_EQ(MeetReportDateLine(false, false, QDate(2024, 3, 1)), QString());
}

TEST(LabelTemplates, NamesAreTheSameInEveryLanguage)
{
    struct Case {
        LabelTemplateChoice choice;
        const char* name;
    };
    // labelStock picks the ending and the other flags the middle: stock 1 with blank gives Blank3,
    // stock 0 with relay gives Relay2. With competitorLabels the base name changes too, ZAZudEntry
    // to ZAZudComp. Stocks 7 and -1 add no ending.
    const Case cases[] = {
        {{.labelReportName = QStringLiteral("ZAZudAward"), .blank = true, .labelStock = 1}, "ZAZudAwardBlank3.rpt"},
        {{.labelReportName = QStringLiteral("ZAZudAward"), .blank = true, .labelStock = 4}, "ZAZudAwardBlankCardsDot.rpt"},
        {{.labelReportName = QStringLiteral("ZAZudEntry"), .relay = true, .labelStock = 0}, "ZAZudEntryRelay2.rpt"},
        {{.labelReportName = QStringLiteral("ZAZudEntry"), .competitorLabels = true, .labelStock = 2}, "ZAZudCompCards.rpt"},
        {{.labelReportName = QStringLiteral("ZAZudImprove"), .labelStock = 6}, "ZAZudImproveA4Aus.rpt"},
        {{.labelReportName = QStringLiteral("ZAZudAward"), .labelStock = 7}, "ZAZudAward.rpt"},
        {{.labelReportName = QStringLiteral("ZAZudAward"), .labelStock = -1}, "ZAZudAward.rpt"},
    };
    for (int language : {1033, 1031}) {
        SetCurrentLanguage(language, QString());
        for (const Case& c : cases)
            EXPECT_EQ(LabelTemplateName(c.choice), QString::fromLatin1(c.name)) << language;
    }
    // The language is global to the process, so it is put back for later tests; the EXPECTs above
    // do not return, so this line is reached even after a mismatch.
    SetCurrentLanguage(1033, QString());
}

class BlankAwardLabels : public MeetReportsTest {};

TEST_F(BlankAwardLabels, PlacesOverTheMeetsResultEvents)
{
    const qint32 meet = addMeet({});
    // Event 2A is added before event 1, so the lists below also show that labels do not follow the
    // order of insertion.
    addEvent({.meet = meet, .event = 11, .distance = 0, .mtEv = 2, .mtEvX = QStringLiteral("A")});
    addEvent({.meet = meet, .mtEv = 1});
    addEvent({.meet = meet, .event = 19, .distance = 400, .iR = QStringLiteral("R"), .mtEv = 3});
    ASSERT_TRUE(BlankLabels(meet, false, 3, {}));
    const QString sql = QStringLiteral("SELECT * FROM RMEETI");
    EXPECT_EQ(column(sql, QStringLiteral("PLACE")), (QStringList{"1", "2", "3", "1", "2", "3"}));
    // MTEV is the number right-aligned in three columns, then the letter, or a blank when there is
    // none.
    EXPECT_EQ(column(sql, QStringLiteral("MTEV")), (QStringList{"  1 ", "  1 ", "  1 ", "  2A", "  2A", "  2A"}));
    EXPECT_EQ(column(sql, QStringLiteral("DISTANCE")), (QStringList{"100", "100", "100", "", "", ""}));
    EXPECT_EQ(column(sql, QStringLiteral("MEET")).value(0), QStringLiteral("Spring Open"));
    ASSERT_TRUE(BlankLabels(meet, false, 0, {}));
    // Zero places gives ten for each event: 2 events times 10 is 20. The six rows of the run
    // before are gone, or there would be 26.
    EXPECT_EQ(rows(QStringLiteral("RMEETI")), 20);
    ASSERT_TRUE(BlankLabels(meet, true, 2, {}));
    EXPECT_EQ(column(sql, QStringLiteral("I_R")), (QStringList{"R", "R"}));
}

// Each label names its event; a code the names table does not hold (a damaged or foreign row)
// leaves the name empty and the labels still come.
TEST_F(BlankAwardLabels, EachLabelNamesItsEventAndAnUnknownCodeNone)
{
    const qint32 meet = addMeet({});
    addEvent({.meet = meet, .event = 11, .distance = 0, .mtEv = 1});
    addEvent({.meet = meet, .event = 32, .distance = 0, .mtEv = 2});
    // One past the last index. The 33 expected below means the table holds 33 names, 0 to 32, so
    // adding a name to it changes that expected number.
    addEvent({.meet = meet, .event = int(gEventNames.size()), .mtEv = 3});
    addEvent({.meet = meet, .event = -1, .mtEv = 4});
    ASSERT_TRUE(BlankLabels(meet, false, 1, {}));
    const QString sql = QStringLiteral("SELECT * FROM RMEETI");
    EXPECT_EQ(column(sql, QStringLiteral("EVENT")), (QStringList{gEventNames[11], QStringLiteral("Octathlon"), "", ""}));
    EXPECT_EQ(column(sql, QStringLiteral("INTEVENT")), (QStringList{"11", "32", "33", "-1"}));
}

// The labels follow the event numbers, and within a number its letters.
TEST_F(BlankAwardLabels, InTheOrderOfTheEventNumbersThenTheirLetters)
{
    const qint32 meet = addMeet({});
    addEvent({.meet = meet, .mtEv = 2});
    addEvent({.meet = meet, .mtEv = 1, .mtEvX = QStringLiteral("B")});
    // Ten tells an order by number from one by plain text, in which 10 would come before 2.
    addEvent({.meet = meet, .mtEv = 10});
    addEvent({.meet = meet, .mtEv = 1, .mtEvX = QStringLiteral("A")});
    ASSERT_TRUE(BlankLabels(meet, false, 1, {}));
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI"), QStringLiteral("MTEV")),
              (QStringList{"  1A", "  1B", "  2 ", " 10 "}));
}

TEST_F(BlankAwardLabels, AMeetWithoutSuchEventsSaysSo)
{
    const qint32 meet = addMeet({});
    // The only event is a relay while the call asks for individual events, so nothing matches.
    addEvent({.meet = meet, .event = 19, .distance = 400, .iR = QStringLiteral("R")});
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(BlankLabels(meet, false, 3, {}));
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("No Results events setup for selected meet")}));
    EXPECT_EQ(rows(QStringLiteral("RMEETI")), 0);
}

TEST_F(BlankAwardLabels, CancellingKeepsTheRowsOfTheEventDone)
{
    const qint32 meet = addMeet({});
    addEvent({.meet = meet, .mtEv = 1});
    addEvent({.meet = meet, .mtEv = 2});
    MeetReportProgress p;
    // Asks to stop at every check. The 4 rows left are the four places of one event, neither 0 nor
    // the full 8, so the request takes effect once an event's labels are written. False here does
    // not mean an empty table, as it does in the test above.
    p.cancelled = [] { return true; };
    EXPECT_FALSE(BlankLabels(meet, false, 4, p));
    EXPECT_EQ(rows(QStringLiteral("RMEETI")), 4);
}

} // namespace
