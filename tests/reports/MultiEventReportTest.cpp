// The combined-event report: the totals the ranking numbers and their components in report order,
// each row's mark texts, age and age group, the filters of the query, the captions, the menu row
// and the templates read back from PDF.
#include "MeetReportsPreviewFixture.h"

#include "app/mainwindow/MainWindowFixture.h"
#include "base/Clock.h"
#include "base/LocalText.h"
#include "common/Drive.h"
#include "common/PdfText.h"
#include "core/Ages.h"
#include "core/LookupArrays.h"
#include "core/MarkFormatting.h"
#include "core/RankingService.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/TestHost.h"
#include "reports/MultiEventQuery.h"
#include "reportkit/ReportRunner.h"
#include "reports/TopMarksAges.h"
#include "reports/frmRptMultiEvent.h"
#include "results/MultiEventReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QStandardPaths>

#include <functional>

using namespace ks;
using ks::test::AthleteRow;
using ks::test::click;
using ks::test::ExpectInOrder;
using ks::test::MeetEventRow;
using ks::test::MeetResultRow;
using ks::test::MeetRow;
using ks::test::pick;

namespace {

// Drives the combined-event report form against a small set of meets, athletes and marks, and
// checks the rows it writes and the pages it shows. SetUp fills the team database; a test then
// opens the form, makes its choices and clicks SSCPrint, and the report's rows land in RMEETI of
// gRptDb, where SPLIT holds the key of the result a row came from. The helpers read that table
// back by this key, while shown, texts and messages() tell what reached the user. Answers to
// message boxes are queued before the click that raises them. Current meet, current team and the
// options are globals shared with the form, so a test sets them before the step that reads them.
class MultiEventReportTest : public ks::test::MeetReportsPreviewTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the addTeam, addMeet and addResult calls below write
        // to the database it prepares.
        MeetReportsPreviewTest::SetUp();
        chs = addTeam(QStringLiteral("CHS"));
        exec(QStringLiteral("UPDATE TEAM SET TName='Central High' WHERE Team=?"), {db::Variant(chs)});
        // The second team differs in its second argument, and that makes it the school team: its
        // athlete prints age 0 at a meet whatever his birth date says.
        school = addTeam(QStringLiteral("SCH"), QStringLiteral("SCH"));
        dan = addAthlete({.team = chs,
                          .last = QStringLiteral("Decker"),
                          .first = QStringLiteral("Dan"),
                          .sex = QStringLiteral("M"),
                          .birth = QDate(2000, 2, 1)});
        ed = addAthlete({.team = chs,
                         .last = QStringLiteral("Evans"),
                         .first = QStringLiteral("Ed"),
                         .sex = QStringLiteral("M"),
                         .birth = QDate(2001, 3, 1)});
        hal = addAthlete({.team = chs,
                          .last = QStringLiteral("Hart"),
                          .first = QStringLiteral("Hal"),
                          .sex = QStringLiteral("F"),
                          .birth = QDate(2003, 4, 1)});
        // Sam is born on 5 January 2008 and so is 17 at the spring meet, yet the age tests expect
        // 0 for him because of his team. A real birth date is needed here: with the birth year
        // shown he must print 8.
        sam = addAthlete({.team = school,
                          .last = QStringLiteral("Stone"),
                          .first = QStringLiteral("Sam"),
                          .sex = QStringLiteral("M"),
                          .birth = QDate(2008, 1, 5)});
        // The null birth date is the point of this athlete: no age can be worked out, so by name
        // he must fall into the open group instead of being dropped.
        nob = addAthlete({.team = chs,
                          .last = QStringLiteral("Noble"),
                          .first = QStringLiteral("Ned"),
                          .sex = QStringLiteral("M"),
                          .birth = QDate()});
        // The two meets lie on either side of June 2025, which gives the date test a month without
        // results. Only the summer meet carries venue I, so the indoor filter has exactly one meet
        // to keep.
        spring = addMeet({.start = QDate(2025, 5, 10), .name = QStringLiteral("Spring Multi"), .ageGroups = QStringLiteral("O")});
        summer = addMeet({.start = QDate(2025, 7, 12),
                          .name = QStringLiteral("Summer Multi"),
                          .ageGroups = QStringLiteral("O"),
                          .venue = QStringLiteral("I")});
        // A combined event is an event row without mtEvX; its components carry "1" to "4" there,
        // and the tests expect the component rows in that order under the total. The division JR
        // is set on this event alone, so the age group tests can compare it with the heptathlon,
        // which has none.
        decathlon = addEvent({.meet = spring,
                              .event = 23,
                              .distance = 0,
                              .sex = QStringLiteral("M"),
                              .mtEv = 1,
                              .division = QStringLiteral("JR")});
        hurdles = addEvent(
            {.meet = spring, .event = 5, .distance = 110, .sex = QStringLiteral("M"), .mtEv = 2, .mtEvX = QStringLiteral("1")});
        longJump = addEvent(
            {.meet = spring, .event = 11, .distance = 0, .sex = QStringLiteral("M"), .mtEv = 3, .mtEvX = QStringLiteral("2")});
        shot = addEvent(
            {.meet = spring, .event = 13, .distance = 0, .sex = QStringLiteral("M"), .mtEv = 4, .mtEvX = QStringLiteral("3")});
        high = addEvent(
            {.meet = spring, .event = 9, .distance = 0, .sex = QStringLiteral("M"), .mtEv = 5, .mtEvX = QStringLiteral("4")});
        heptathlon = addEvent({.meet = summer, .event = 24, .distance = 0, .sex = QStringLiteral("F"), .mtEv = 1});
        heptHurdles = addEvent(
            {.meet = summer, .event = 5, .distance = 100, .sex = QStringLiteral("F"), .mtEv = 2, .mtEvX = QStringLiteral("1")});
        // A second decathlon at the other meet gives Dan two totals in one event. That is what
        // tells the best alone (top 1) from every total (top 0).
        summerDec = addEvent({.meet = summer, .event = 23, .distance = 0, .sex = QStringLiteral("M"), .mtEv = 3});

        // Points are stored negative and in hundredths: -700000 prints as 7000. A better total is
        // therefore the smaller number, -700000 before -650000, just as a faster time is.
        danTotal = total(spring, dan, chs, decathlon, 23, -700000);
        // clang-format off
        danHurdles = component(danTotal, {.meet = spring, .athlete = dan, .team = chs, .mtEvent = hurdles, .event = 5,
                                          .distance = 110, .score = 1387, .sortId = 1411, .timing = QStringLiteral("H"),
                                          .wind = QStringLiteral("+1.2")});
        // Unit E marks the long jump as an English mark, so its row gets a metric conversion even
        // with the conversion option off. The shot below has no unit given and prints in metres,
        // and its conversion appears only when the option is on.
        danLong = component(danTotal, {.meet = spring, .athlete = dan, .team = chs, .mtEvent = longJump, .event = 11,
                                       .distance = 0, .score = -22000, .unit = QStringLiteral("E")});
        danShot = component(danTotal, {.meet = spring, .athlete = dan, .team = chs, .mtEvent = shot, .event = 13,
                                       .distance = 0, .score = -1234});
        // A score of 0 is no height at all; with nt 4 the row must print NH rather than a mark of
        // zero.
        danHigh = component(danTotal, {.meet = spring, .athlete = dan, .team = chs, .mtEvent = high, .event = 9,
                                       .distance = 0, .score = 0, .nt = 4});
        // clang-format on
        exec(QStringLiteral("UPDATE RESULT SET EX='X' WHERE RESULT=?"), {db::Variant(danShot)});
        // The other totals go down in even steps, 6500, 6000 and 5500, so no two decathlons tie
        // and the expected order is fixed.
        edTotal = total(spring, ed, chs, decathlon, 23, -650000);
        samTotal = total(spring, sam, school, decathlon, 23, -600000);
        nobTotal = total(spring, nob, chs, decathlon, 23, -550000);
        danSecond = total(summer, dan, chs, summerDec, 23, -680000);
        halTotal = total(summer, hal, chs, heptathlon, 24, -500000);
        halHurdles = component(
            halTotal,
            {.meet = summer, .athlete = hal, .team = chs, .mtEvent = heptHurdles, .event = 5, .distance = 100, .score = 1450});
        // Read again only after both teams exist, since the team box tests take their row numbers
        // from the position of a team in gTeams.
        gTeamCount = GetTeamArray();
    }
    void TearDown() override
    {
        // The last test of the suite changes this global for each grouping. Putting it back to O
        // keeps the next test's form from opening on another age grouping.
        gOptAgeGrouping = QStringLiteral("O");
        MeetReportsPreviewTest::TearDown();
    }
    qint32 total(qint32 meet, qint32 athlete, qint32 team, qint32 mtEvent, int event, qint32 score)
    {
        const qint32 r = addResult(
            {.meet = meet, .athlete = athlete, .team = team, .mtEvent = mtEvent, .event = event, .distance = 0, .score = score});
        // A total is its own head: its link holds its own key. The key is known only once the row
        // is added, hence the update after the insert.
        exec(QStringLiteral("UPDATE RESULT SET MultiResultID=RESULT WHERE RESULT=?"), {db::Variant(r)});
        return r;
    }
    qint32 component(qint32 of, const MeetResultRow& row)
    {
        // The component is linked to the total by the key passed in OF, so the total has to be
        // added first. Without the link the row would stand as a lone result and not be listed
        // under its total.
        const qint32 r = addResult(row);
        exec(QStringLiteral("UPDATE RESULT SET MultiResultID=? WHERE RESULT=?"), {db::Variant(of), db::Variant(r)});
        return r;
    }
    // COL of every RMEETI row in the stored order.
    QStringList rmeeti(const char* col) { return column(QStringLiteral("SELECT * FROM RMEETI"), QLatin1String(col)); }
    QList<qint32> keys()
    {
        // Keeps the stored order, since the tests compare whole lists: a right set of rows in the
        // wrong order must fail. SPLIT comes back as text and is turned into a number to match the
        // keys from SetUp.
        QList<qint32> out;
        for (const QString& k : rmeeti("SPLIT"))
            out << k.toInt();
        return out;
    }
    QString of(qint32 result, const char* col)
    {
        // COL is put into the statement as text because a column name cannot be bound; it comes
        // from literals in the tests. The result key is bound. The value is returned as text, so
        // numbers are compared as strings, such as "9999".
        return scalar(gRptDb, QStringLiteral("SELECT %1 FROM RMEETI WHERE SPLIT=?").arg(QLatin1String(col)),
                      {db::Variant(result)})
            .nzString();
    }
    bool has(qint32 result)
    {
        return scalar(gRptDb, "SELECT COUNT(*) FROM RMEETI WHERE SPLIT=?", {db::Variant(result)}).nzLong() > 0;
    }
    // Opens FORM as the menu does and makes the report of every total (TOPN 0) or the best.
    static void create(frmRptMultiEvent& form, int topN = 0)
    {
        // An ASSERT leaves only the function it stands in, so a failed click ends this helper and
        // not the test. Callers therefore check shown or the rows themselves. The sort is left as
        // the form opens it, by event.
        form.show();
        form.CSSpinTopN->setValue(topN);
        ASSERT_TRUE(click(form, "SSCPrint", 0));
    }

    // Keys of the rows SetUp adds. GoogleTest builds a new fixture object for each test, so they
    // start at 0 and are filled again every time.
    qint32 chs = 0, school = 0, dan = 0, ed = 0, hal = 0, sam = 0, nob = 0, spring = 0, summer = 0;
    qint32 decathlon = 0, hurdles = 0, longJump = 0, shot = 0, high = 0, heptathlon = 0, heptHurdles = 0, summerDec = 0;
    qint32 danTotal = 0, danHurdles = 0, danLong = 0, danShot = 0, danHigh = 0, edTotal = 0, samTotal = 0, nobTotal = 0;
    qint32 danSecond = 0, halTotal = 0, halHurdles = 0;
};

TEST_F(MultiEventReportTest, OpensWithItsDefaults)
{
    // Both globals are set to real keys before the form is built. Otherwise the checks for 0
    // further down would pass even if the form never cleared them.
    gCurrentMeet = spring;
    gCurrentTeam = chs;
    frmRptMultiEvent form;
    form.show();
    EXPECT_EQ(form.windowTitle(), "MultiEvent Report with Sub-Events ");
    EXPECT_EQ(form.cboMeets->currentIndex(), 0);
    EXPECT_EQ(form.cboMeets->itemText(0), "All Meets");
    EXPECT_EQ(form.SSOSex->value(), 3);
    EXPECT_EQ(form.optInOut->value(), 2);
    EXPECT_EQ(form.optSort->value(), 2);
    EXPECT_EQ(form.CSSpinTopN->value(), 1);
    // The top count goes up to 999 places, and no further.
    form.CSSpinTopN->setValue(999);
    // 999 is accepted and 1000 is pulled back to 999, so the limit itself is still a valid choice.
    // The value then returns to 1 to leave the form at its default.
    EXPECT_EQ(form.CSSpinTopN->value(), 999);
    form.CSSpinTopN->setValue(1000);
    EXPECT_EQ(form.CSSpinTopN->value(), 999);
    form.CSSpinTopN->setValue(1);
    EXPECT_EQ(form.ComboArray4->currentIndex(), 0);
    // A blank row and the combined events 23 to 30: the Octathlon cannot be chosen alone.
    ASSERT_EQ(form.ComboArray4->count(), 9);
    EXPECT_EQ(form.ComboArray4->itemText(1), "Decathlon");
    EXPECT_EQ(gCurrentMeet, 0);
    EXPECT_EQ(gCurrentTeam, 0);
    // The form opens sorted by event (value 2), where the birthdate has no place. The click on
    // sort 0 below shows that the box follows the sort and is not simply disabled.
    EXPECT_FALSE(form.chkBirthdate->isEnabled());
    EXPECT_TRUE(form.chkWindReading->isEnabled());
    ASSERT_TRUE(click(form, "optSort", 0));
    EXPECT_TRUE(form.chkBirthdate->isEnabled());
    EXPECT_TRUE(form.chkShowRegistration->isEnabled());
    EXPECT_LE(form.width(), 1366);
    EXPECT_LE(form.height(), 768);
}

// Birthdate and registration id print only in the two orders by name; each date box opens with its
// own check, and the chronological order with either.
TEST_F(MultiEventReportTest, TheSortAndTheDateChecksEnableWhatTheyGovern)
{
    frmRptMultiEvent form;
    form.show();
    // The walk goes back from 2 to 1 at the end, so the boxes must also be enabled again after the
    // order by event has disabled them.
    for (const int sort : {0, 1, 2, 1}) {
        ASSERT_TRUE(click(form, "optSort", sort));
        EXPECT_EQ(form.chkBirthdate->isEnabled(), sort < 2) << "sort " << sort;
        EXPECT_EQ(form.chkShowRegistration->isEnabled(), sort < 2) << "sort " << sort;
    }
    // The four cases run through every pair of states, and each differs from the one before in a
    // single box. The click toggles, so a box is clicked only when it is not yet in the wanted
    // state.
    const struct {
        bool since, until;
    } cases[] = {{true, false}, {true, true}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.since ? "since" : "") << (c.until ? " until" : ""));
        if (form.chkSince->isChecked() != c.since)
            ASSERT_TRUE(click(form, "chkSince"));
        if (form.chkUntil->isChecked() != c.until)
            ASSERT_TRUE(click(form, "chkUntil"));
        EXPECT_EQ(form.SSDateSince->isEnabled(), c.since);
        EXPECT_EQ(form.SSDateUntil->isEnabled(), c.until);
        EXPECT_EQ(form.chkChronological->isEnabled(), c.since || c.until);
    }
}

// A total kept before totals pointed to themselves (its link 0) is let in by its event alone, on
// the report of every event as on its own event's.
TEST_F(MultiEventReportTest, ATotalWithoutItsOwnLinkStillLists)
{
    // Takes away the link that total() has set. Ed is not the best decathlete, so the report is
    // made with top 0; under top 1 his total would be missing for another reason.
    exec(QStringLiteral("UPDATE RESULT SET MultiResultID=0 WHERE RESULT=?"), {db::Variant(edTotal)});
    frmRptMultiEvent form;
    create(form);
    ASSERT_EQ(shown, 1) << messages().join(" | ").toStdString();
    EXPECT_TRUE(has(edTotal));
    EXPECT_TRUE(has(danTotal));
}

// Each total before its components, in component order, and the mark texts of each kind.
TEST_F(MultiEventReportTest, ByEventEachTotalLeadsItsComponents)
{
    frmRptMultiEvent form;
    create(form, 1);
    ASSERT_EQ(shown, 1) << messages().join(" | ").toStdString();
    const QList<qint32> k = keys();
    ASSERT_GE(k.size(), 5);
    // The first five rows are checked as one list, which fixes both the total's place at the head
    // and the order of its components.
    EXPECT_EQ(k.mid(0, 5), (QList<qint32>{danTotal, danHurdles, danLong, danShot, danHigh}));
    EXPECT_EQ(of(danTotal, "SCORE"), "7000");
    EXPECT_EQ(of(danTotal, "CONVERTED"), "");
    // The hand time 1387 is cut to the tenth, giving 13.8h and not 13.9h. The converted column
    // shows the 1411 stored as its sortId, 24 hundredths more, as 14.11.
    EXPECT_EQ(of(danHurdles, "SCORE"), "13.8h");
    EXPECT_EQ(of(danHurdles, "CONVERTED"), "14.11");
    EXPECT_EQ(of(danLong, "SCORE"), FormatEnglish(-22000, false));
    EXPECT_FALSE(of(danLong, "CONVERTED").isEmpty());
    // The shot is the one exhibition mark in the set-up data: -1234 gives 12.34m, and EX puts the
    // X in front.
    EXPECT_EQ(of(danShot, "SCORE"), "X12.34m");
    EXPECT_EQ(of(danShot, "CONVERTED"), "") << "a metric mark's conversion only with the option";
    EXPECT_EQ(of(danHigh, "SCORE"), "NH");
    EXPECT_EQ(of(danTotal, "TEAM"), "CHS");
    EXPECT_EQ(of(danHurdles, "MISC"), "") << "the wind only when asked";
    // Top 1 by event: the best decathlon only; the heptathlon with its hurdles.
    EXPECT_FALSE(has(danSecond));
    EXPECT_FALSE(has(edTotal));
    EXPECT_EQ(k.mid(5), (QList<qint32>{halTotal, halHurdles}));
    EXPECT_EQ(scalar(gRptDb, "SELECT Title FROM RPTWINKS").nzString(), "Multi-Event Report with Sub-Events");
    EXPECT_TRUE(texts.contains("13.8h")) << texts.join(" | ").toStdString();

    // The same form prints again with new options, and the rows are read afresh: the shot that had
    // no conversion under the old option must now have one, so nothing of the first run may
    // linger.
    gOptShowConversion = true;
    ASSERT_TRUE(click(form, "chkWindReading"));
    form.CSSpinTopN->setValue(0);
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_FALSE(of(danShot, "CONVERTED").isEmpty());
    EXPECT_EQ(of(danHurdles, "MISC"), "+1.2");
    // Every total: the decathlons by score, each with its own components, before the heptathlon.
    const QList<qint32> all = keys();
    // Dan's last component has to come before the next total, 6800, and that before Ed's 6500. A
    // total's components thus stay with it even where further totals of the same event follow.
    EXPECT_LT(all.indexOf(danHigh), all.indexOf(danSecond));
    EXPECT_LT(all.indexOf(danSecond), all.indexOf(edTotal));
    EXPECT_LT(all.indexOf(nobTotal), all.indexOf(halTotal));
}

// Every row an exhibition: the "X" before the metric mark and the total only, EX on every row.
TEST_F(MultiEventReportTest, ExhibitionXOnlyBeforeMetricMarksAndTotals)
{
    // Marks every result at once, so that what differs between the rows comes from the kind of
    // mark alone. The time, the English mark and NH stay bare in SCORE, while the EX column still
    // says X for all of them.
    exec(QStringLiteral("UPDATE RESULT SET EX='X'"));
    frmRptMultiEvent form;
    create(form, 1);
    ASSERT_EQ(shown, 1) << messages().join(" | ").toStdString();
    const struct {
        qint32 result;
        QString score;
    } cases[] = {
        {danTotal, "X7000"},  {danHurdles, "13.8h"}, {danLong, FormatEnglish(-22000, false)},
        {danShot, "X12.34m"}, {danHigh, "NH"},       {halHurdles, "14.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score.toStdString());
        EXPECT_EQ(of(c.result, "SCORE"), c.score);
        EXPECT_EQ(of(c.result, "EX"), "X");
    }
}

// The template gone: the runner names it, the rows and the header stay written, nothing is shown.
TEST_F(MultiEventReportTest, AMissingTemplateIsNamedAndTheRowsStay)
{
    const QString path = MultiEventTemplate(true);
    // The form keeps its default order by event, so this is the template its report will ask for.
    // The file is moved aside rather than deleted so it can be put back.
    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".away")));
    host.queueAnswer(ui::vbOK);
    frmRptMultiEvent form;
    create(form, 1);
    // Put back before any check. A failed ASSERT in create() returns here as well, so the template
    // is restored for the tests that follow.
    QFile::rename(path + QStringLiteral(".away"), path);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Report File: ") + path + QStringLiteral(" not found.")});
    // Rows and header are written before the template is looked up, so a missing file costs the
    // preview and not the data.
    EXPECT_EQ(keys().mid(0, 5), (QList<qint32>{danTotal, danHurdles, danLong, danShot, danHigh}));
    EXPECT_EQ(scalar(gRptDb, "SELECT Title FROM RPTWINKS").nzString(), "Multi-Event Report with Sub-Events");
}

// A row the report table refuses: each answer to the error box. Retrying runs the builder again
// (and fails again here), going on keeps the form open, leaving closes it; nothing is shown.
TEST_F(MultiEventReportTest, TheErrorBoxAnswersWhenTheReportTableRefusesARow)
{
    const struct {
        const char* what;
        std::vector<int> answers;
        bool formOpen;
    } cases[] = {
        {"retry, then go on", {ui::vbRetry, ui::vbIgnore}, true},
        {"go on", {ui::vbIgnore}, true},
        {"leave", {ui::vbAbort}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The trigger makes SQLite refuse every insert into RMEETI, which raises an error in the
        // middle of building the report. Being temporary, it belongs to this connection and leaves
        // the stored schema alone.
        gRptDb.ExecuteNative(QStringLiteral("CREATE TEMP TRIGGER refuse_row BEFORE INSERT ON RMEETI "
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        // Boxes from the case before are dropped, since the number of boxes is compared with the
        // number of answers below. One box is expected per answer: retry fails again and asks a
        // second time, so that case has two.
        host.clear();
        for (const int a : c.answers)
            host.queueAnswer(a);
        frmRptMultiEvent form;
        create(form, 1);
        const QList<ui::Prompt> boxes = host.prompts(ui::PromptKind::Message);
        ASSERT_EQ(boxes.size(), qsizetype(c.answers.size()));
        for (const ui::Prompt& b : boxes) {
            EXPECT_EQ(b.title, "Program Error");
            EXPECT_TRUE(b.text.contains("frmRptMultiEvent.PrintTTReport")) << b.text.toStdString();
        }
        EXPECT_EQ(form.isVisible(), c.formOpen);
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(rows("RMEETI"), 0);
        // The next round creates a trigger of the same name, which would fail while this one
        // exists.
        gRptDb.ExecuteNative(QStringLiteral("DROP TRIGGER refuse_row"));
        host.acceptUnscripted();
    }
}

// The English and the metric conversions are cut to the hundredth, never raised.
TEST_F(MultiEventReportTest, ConversionsAreCutNotRounded)
{
    // The expected texts are built from the same conversion the report uses, so these checks tie
    // the two columns to cut values. The plain numbers at the end pin down the cutting itself.
    const qint32 metric = ConvertMark(-1234, QStringLiteral("M"), 13);
    const qint32 english = ConvertMark(-22000, QStringLiteral("E"), 11);
    gOptShowConversion = true;
    frmRptMultiEvent form;
    create(form);
    EXPECT_EQ(of(danShot, "CONVERTED"), FormatEnglish(CutConverted(metric), false));
    EXPECT_EQ(of(danLong, "CONVERTED"), FormatMetric(CutConverted(english)));
    // The last digit is dropped toward zero. -12349 becomes -1234, where both rounding and
    // flooring would give -1235, a better mark than was made; 12359 becomes 1235 and not 1236.
    EXPECT_EQ(CutConverted(-12350), -1235);
    EXPECT_EQ(CutConverted(-12349), -1234);
    EXPECT_EQ(CutConverted(12359), 1235);
}

TEST_F(MultiEventReportTest, ByNameAgesAreTodays)
{
    frmRptMultiEvent form;
    form.show();
    ASSERT_TRUE(click(form, "optSort", 0));
    form.CSSpinTopN->setValue(0);
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    ASSERT_EQ(shown, 1);
    const QStringList names = rmeeti("NAME");
    ASSERT_FALSE(names.isEmpty());
    EXPECT_TRUE(names.first().contains("Decker")) << names.join(" | ").toStdString();
    // By name an athlete's rows can come from several meets, so the age does not hang on a meet
    // date: it is taken on today's date or on the fixed age-up date, as the option says. The test
    // works it out the same way and so does not grow old.
    const QDate on = gOptAgeupToCurrent ? Today() : gOptSysAgeUp;
    EXPECT_EQ(of(danHurdles, "AGE"), QString::number(AgeOnDate(QDate(2000, 2, 1), on)));
    EXPECT_EQ(of(danHurdles, "AGEGROUP"), "");
    EXPECT_EQ(of(nobTotal, "LO_HI"), "9999") << "no birth date: the open group";
    // The group text is cut to fifteen characters before comparing, as the report stores no more
    // of it.
    EXPECT_EQ(of(nobTotal, "AGEGROUP"), AgeGroupText(99).left(15));
    // Two titles are in play: the report object is named for the order by name, while the heading
    // printed on the page stays the same in either order.
    EXPECT_EQ(gRptReport->title(), "Multi-Event Results by Name");
    EXPECT_TRUE(texts.contains("Multi-Event Report with Sub-Events")) << texts.join(" | ").toStdString();
}

// Open by event: the event's division is the age group; without a code for it, the open group.
TEST_F(MultiEventReportTest, AgeGroupsByDivisionAndByAge)
{
    // The code row has to exist before the report is made. With it the event's JR is found and its
    // index becomes LO_HI; the heptathlon has no division and gets 9999.
    exec(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('JR', 'Juniors', 4)"));
    frmRptMultiEvent form;
    create(form);
    const QString code = QString::number(GetDivisionIndex(QStringLiteral("JR")));
    EXPECT_NE(code, "0");
    EXPECT_EQ(of(danTotal, "LO_HI"), code) << of(danTotal, "LO_HI").toStdString();
    EXPECT_EQ(of(danTotal, "AGEGROUP"), "JR");
    EXPECT_EQ(of(halTotal, "LO_HI"), "9999");
    EXPECT_EQ(of(samTotal, "AGE"), "0") << "a school team's athlete has no age";
    // By event the age is the one on the first day of the meet, 25 for Dan on 10 May 2025, unlike
    // the order by name, which uses one date for all.
    EXPECT_EQ(of(danTotal, "AGE"), QString::number(AgeOnDate(QDate(2000, 2, 1), QDate(2025, 5, 10))));

    // Age groups: an athlete whose age is in no group in use is left out.
    ASSERT_TRUE(ks::test::clickTab(form, "vsIndexTabAth", 1));
    ASSERT_TRUE(click(form, "SSOAgeGroup", 1));
    EXPECT_FALSE(form.cboDivision->isVisible());
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    // The groups in use depend on the settings, so the expectation is computed: code 0 means that
    // no group holds this age, and the total must then be absent. Sam is tested with age 0, the
    // age a school athlete has here.
    const int danGroup = AgeGroupCode(AgeOnDate(QDate(2000, 2, 1), QDate(2025, 5, 10)));
    EXPECT_EQ(has(danTotal), danGroup != 0);
    if (danGroup != 0) {
        EXPECT_EQ(of(danTotal, "AGEGROUP"), AgeGroupText(danGroup).left(15));
    }
    EXPECT_EQ(has(samTotal), AgeGroupCode(0) != 0);

    // Age divisions with the birth year shown.
    gOptShowBirthYear = true;
    ASSERT_TRUE(click(form, "SSOAgeGroup", 2));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    // With the birth year shown, AGE holds its last two digits: 2000 gives 0 and 2008 gives 8.
    // Sam's row thus has a number although his age itself is not given.
    EXPECT_EQ(of(danTotal, "AGE"), "0") << "2000 gives 0";
    EXPECT_EQ(of(samTotal, "AGE"), "8");
}

// By age divisions an athlete takes the division of his age, and one whose age is in none keeps
// his event's age group: Dan is 25, the division's lowest age, and Ed 24.
TEST_F(MultiEventReportTest, AgeDivisionsGiveTheDivisionOfTheAgeOrTheEventsGroup)
{
    // The table is emptied first so that Seniors, 25 to 29, is the sole division and an age
    // outside it can match no other.
    exec(QStringLiteral("DELETE FROM BRACKET"));
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (7, 'Seniors', 'S', 25, 29, 'Y', 'Y')"));
    frmRptMultiEvent form;
    create(form);
    ASSERT_TRUE(ks::test::clickTab(form, "vsIndexTabAth", 1));
    ASSERT_TRUE(click(form, "SSOAgeGroup", 2));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    ASSERT_EQ(AgeOnDate(QDate(2000, 2, 1), QDate(2025, 5, 10)), 25);
    EXPECT_EQ(of(danTotal, "AGEGROUP"), "Seniors");
    EXPECT_EQ(of(danTotal, "LO_HI"), "7");
    EXPECT_EQ(of(danTotal, "AGE"), "25");
    ASSERT_EQ(AgeOnDate(QDate(2001, 3, 1), QDate(2025, 5, 10)), 24);
    ASSERT_TRUE(has(edTotal));
    // Ed is one year below the lowest age. He stays in the report with 99 and an empty group text,
    // which is neither the division's key 7 nor the 9999 of the open grouping.
    EXPECT_EQ(of(edTotal, "LO_HI"), "99");
    EXPECT_EQ(of(edTotal, "AGEGROUP"), "");
    EXPECT_EQ(of(edTotal, "AGE"), "24");
}

// At a meet by age divisions the division box lists the divisions of the meet's events, and a
// division chosen keeps the totals of its events, found by its key.
TEST_F(MultiEventReportTest, AtAMeetByAgeDivisionsADivisionKeepsTheTotalsOfItsEvents)
{
    exec(QStringLiteral("DELETE FROM BRACKET"));
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (7, 'Seniors', 'S', 25, 29, 'Y', 'Y')"));
    // The meet and its events are both switched to age divisions before the form opens, since the
    // division box is filled from the events of the chosen meet.
    exec(QStringLiteral("UPDATE MEET SET AgeGroups='D' WHERE MEET=?"), {db::Variant(spring)});
    exec(QStringLiteral("UPDATE MTEVENT SET BRACKET=7 WHERE MEET=?"), {db::Variant(spring)});
    frmRptMultiEvent form;
    form.show();
    // Row 0 is All Meets, so the search starts at 1. If the meet were not found, row would stay -1
    // and the pick below would have nothing to choose.
    int row = -1;
    for (int i = 1; i < form.cboMeets->count(); ++i)
        if (form.cboMeets->itemText(i).contains("Spring Multi"))
            row = i;
    ASSERT_TRUE(pick(form, "cboMeets", row));
    ASSERT_TRUE(ks::test::clickTab(form, "vsIndexTabAth", 1));
    ASSERT_TRUE(click(form, "SSOAgeGroup", 2));
    // Two rows: the blank one and Seniors. The five events of the meet share bracket 7, so the
    // division is listed once and not once per event.
    ASSERT_EQ(form.cboDivision->count(), 2);
    EXPECT_EQ(form.cboDivision->column(1, 1), "Seniors");
    QList<qint32> kept[2];
    // Runs with the division chosen first and the blank row second, and uses the row number as the
    // index into kept, so kept[1] is the narrowed list.
    for (const int division : {1, 0}) {
        SCOPED_TRACE(division);
        ASSERT_TRUE(pick(form, "cboDivision", division));
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        kept[division] = keys();
        EXPECT_TRUE(has(danTotal));
        EXPECT_FALSE(has(halTotal)) << "of another meet";
    }
    // Every event of the meet is the Seniors'.
    EXPECT_EQ(kept[1], kept[0]);
}

TEST_F(MultiEventReportTest, FiltersNarrowTheRanking)
{
    frmRptMultiEvent form;
    form.show();
    // Top 0: every total, Dan's second decathlon too.
    form.CSSpinTopN->setValue(0);
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_TRUE(has(danSecond));
    // Female athletes only.
    ASSERT_TRUE(click(form, "SSOSex", 1));
    EXPECT_EQ(form.GetSexFilter(), " and Athlete.Sex='F'");
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(keys(), (QList<qint32>{halTotal, halHurdles}));
    ASSERT_TRUE(click(form, "SSOSex", 0));
    EXPECT_EQ(form.GetSexFilter(), " and Athlete.Sex='M'");
    ASSERT_TRUE(click(form, "SSOSex", 3));
    EXPECT_EQ(form.GetSexFilter(), "");
    // One event: the heptathlon and its components only.
    ASSERT_TRUE(pick(form, "ComboArray(4)", 2));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(keys(), (QList<qint32>{halTotal, halHurdles}));
    ASSERT_TRUE(pick(form, "ComboArray(4)", 0));
    // Indoors: the summer meet only.
    ASSERT_TRUE(click(form, "optInOut", 1));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_FALSE(has(danTotal));
    EXPECT_TRUE(has(danSecond));
    ASSERT_TRUE(click(form, "optInOut", 2));
    // A team: its athletes only.
    ASSERT_TRUE(pick(form, "CSCboTeam(0)",
                     1
                         + int(std::find_if(gTeams.begin(), gTeams.end(), [&](const TeamEntry& t) { return t.Team == school; })
                               - gTeams.begin())));
    EXPECT_EQ(gCurrentTeam, school);
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(keys(), QList<qint32>{samTotal});
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

// The top of one sex is ranked among that sex alone: a woman's better decathlon pushes the best man
// out of the top of all athletes, but not out of the men's.
TEST_F(MultiEventReportTest, EachSexsTopIsRankedAmongItself)
{
    const qint32 womensDecathlon = addEvent({.meet = spring, .event = 23, .distance = 0, .sex = QStringLiteral("F"), .mtEv = 6});
    // Hal's 8000 beats Dan's 7000 in the same event number, though in a separate event row for
    // women. Ranking therefore has to go by the event and the sex asked for, not by the meet's
    // event rows.
    const qint32 halDecathlon = total(spring, hal, chs, womensDecathlon, 23, -800000);
    frmRptMultiEvent form;
    form.show();
    form.CSSpinTopN->setValue(1);
    const struct {
        int sex;
        QList<qint32> kept;
    } cases[] = {{0, {danTotal, danHurdles, danLong, danShot, danHigh}},
                 {1, {halDecathlon, halTotal, halHurdles}},
                 {3, {halDecathlon, halTotal, halHurdles}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sex);
        ASSERT_TRUE(click(form, "SSOSex", c.sex));
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        EXPECT_EQ(keys(), c.kept);
    }
}

// Every row of the team box, the first team's included, narrows the report to that team; the
// blank row above them keeps every team.
TEST_F(MultiEventReportTest, EachRowOfTheTeamBoxKeepsItsOwnTeam)
{
    frmRptMultiEvent form;
    form.show();
    form.CSSpinTopN->setValue(0);
    ASSERT_EQ(form.CSCboTeam0->count(), 3);
    // Goes from the last row up to the blank one, so the blank row is picked after a team and must
    // really lift the filter and set the current team back to 0.
    for (int row = form.CSCboTeam0->count() - 1; row >= 0; --row) {
        const qint32 team = row > 0 ? gTeams[std::size_t(row - 1)].Team : 0;
        SCOPED_TRACE(row);
        ASSERT_TRUE(pick(form, "CSCboTeam(0)", row));
        EXPECT_EQ(gCurrentTeam, team);
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        EXPECT_EQ(has(danTotal), team == 0 || team == chs);
        EXPECT_EQ(has(samTotal), team == 0 || team == school);
    }
}

// Each code box keeps the totals of its athletes: Dan is V, S1 and 10; Hal JV, S2 and 11.
TEST_F(MultiEventReportTest, EachCodeBoxKeepsItsAthletes)
{
    // The codes have to be in place before the form opens, because the boxes are filled from them.
    // They are listed in code order: JV comes before V, so V is row 2 of the first box.
    addCodes();
    exec(QStringLiteral("UPDATE ATHLETE SET [Group]='V', SubGr='S1', Class='10' WHERE Athlete=?"), {db::Variant(dan)});
    exec(QStringLiteral("UPDATE ATHLETE SET [Group]='JV', SubGr='S2', Class='11' WHERE Athlete=?"), {db::Variant(hal)});
    frmRptMultiEvent form;
    form.show();
    form.CSSpinTopN->setValue(0);
    const struct {
        int box;
        int row; // in code order after the blank row
        bool dan, hal;
    } cases[] = {{0, 2, true, false}, {0, 1, false, true}, {1, 1, true, false},
                 {1, 2, false, true}, {2, 1, true, false}, {2, 2, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.box << " row " << c.row);
        // The other two boxes go back to their blank row in each case. Left as they were, the
        // choices would combine and could keep no one.
        for (int box = 0; box < 3; ++box)
            ASSERT_TRUE(pick(form, QStringLiteral("CSCboGroup(%1)").arg(box), box == c.box ? c.row : 0));
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        EXPECT_EQ(has(danTotal), c.dan);
        EXPECT_EQ(has(halTotal), c.hal);
        // Sam has none of the codes, so whichever box is in use must leave him out.
        EXPECT_FALSE(has(samTotal));
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

// A chosen meet: the since, until, type and top boxes off (the top value kept), inactive athletes in.
TEST_F(MultiEventReportTest, ChoosingAMeet)
{
    frmRptMultiEvent form;
    form.show();
    form.CSSpinTopN->setValue(3);
    // Ticked on purpose before the meet is chosen, to show that choosing a meet also unticks the
    // box and does not merely disable it.
    ASSERT_TRUE(click(form, "chkSince"));
    int row = -1;
    for (int i = 1; i < form.cboMeets->count(); ++i)
        if (form.cboMeets->itemText(i).contains("Summer Multi"))
            row = i;
    ASSERT_GT(row, 0);
    ASSERT_TRUE(pick(form, "cboMeets", row));
    EXPECT_EQ(gCurrentMeet, summer);
    EXPECT_FALSE(form.chkSince->isChecked());
    EXPECT_FALSE(form.chkSince->isEnabled());
    EXPECT_FALSE(form.CSSpinTopN->isEnabled());
    EXPECT_FALSE(form.CSCboMeetType->isEnabled());
    EXPECT_TRUE(form.chkInactive->isChecked());
    // Made inactive after the meet is picked: the report reads the athletes when it prints. Hal
    // must still be listed because the inactive box is ticked, though the user no longer sees it.
    exec(QStringLiteral("UPDATE ATHLETE SET Inactive=True WHERE Athlete=?"), {db::Variant(hal)});
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_TRUE(has(halTotal)) << "inactive athletes are included for one meet";
    EXPECT_FALSE(has(danTotal));
    EXPECT_FALSE(form.chkInactive->isVisible());
    EXPECT_FALSE(form.SSFInOut->isVisible());
    // Going back to All Meets opens the top box again with the 3 set earlier, so the value
    // survives while the box is off.
    ASSERT_TRUE(pick(form, "cboMeets", 0));
    EXPECT_EQ(form.CSSpinTopN->value(), 3);
    EXPECT_TRUE(form.CSSpinTopN->isEnabled());
    EXPECT_EQ(gCurrentMeet, 0);
}

TEST_F(MultiEventReportTest, DateChecksAndNoRows)
{
    frmRptMultiEvent form;
    form.show();
    ASSERT_TRUE(click(form, "chkSince"));
    form.SSDateSince->clear();
    // The answer has to wait in the queue before the click, since the box is raised inside it. A
    // refused date stops the run, and the same form is then used for the next step.
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(messages(), QStringList{"Please select a Since Date."});
    form.SSDateSince->setDate(QDate(2025, 6, 1));
    ASSERT_TRUE(click(form, "chkUntil"));
    form.SSDateUntil->clear();
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(messages().last(), "Please select an Until Date.");
    // June 2025 lies between the meets of 10 May and 12 July. Both dates are now valid, so the
    // message changes from a missing date to no results.
    form.SSDateUntil->setDate(QDate(2025, 6, 30));
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(messages().last(), "No Results to Report.");
    EXPECT_EQ(shown, 0);
    // The button must work again after a run that found nothing, or the user could not change the
    // choices and try again.
    EXPECT_TRUE(form.SSCPrint[0]->isEnabled());
}

// The statement: dates from two days back only, codes and types as bound values.
TEST_F(MultiEventReportTest, QueryConditions)
{
    MultiEventChoices c;
    c.since = true;
    c.until = true;
    EXPECT_FALSE(MultiEventSql(c).sql.contains("MEET.START")) << "ticked, with no date in either box";
    c.until = false;
    c.sinceDate = Today().addDays(-1);
    EXPECT_FALSE(MultiEventSql(c).sql.contains("MEET.START>="));
    // The statement drops a since date of yesterday, but the ranking request still carries it, so
    // the two must be built from the same choices.
    EXPECT_EQ(MultiEventRanking(c).SinceDate, c.sinceDate) << "the ranking still takes yesterday";
    c.sinceDate = Today().addDays(-2);
    EXPECT_TRUE(MultiEventSql(c).sql.contains("MEET.START>=?"));
    c.divisionRow = 1;
    // The quote in the code is what makes this a test: put into the text it would end the SQL
    // string early. Only a bound parameter lets it through, so the statement must not contain it
    // at all.
    c.division = QStringLiteral("O'B");
    MultiEventStatement s = MultiEventSql(c);
    EXPECT_TRUE(s.sql.contains("MtEvent.Division=?"));
    EXPECT_FALSE(s.sql.contains("O'B"));
    // A bracket is a whole number and is written straight into the statement, hence =7 here and
    // not a question mark. The same choices object is used on, so this switches from the division
    // code to the bracket key.
    c.divisionIsBracket = true;
    c.bracket = 7;
    EXPECT_TRUE(MultiEventSql(c).sql.contains("MTEVENT.BRACKET=7"));
    EXPECT_TRUE(MultiEventSql(c).sql.endsWith(" AND TRANK>1000 Order by TRANK"));
    c.sortByEvent = false;
    EXPECT_TRUE(MultiEventSql(c).sql.endsWith(" AND TRANK>1000 Order by last,first, TRANK"));
    const RankingRequest r = MultiEventRanking(c);
    EXPECT_TRUE(r.forMultiFirstPass && r.forMultiEvents && r.ClearTRank);
    EXPECT_TRUE(r.theSex.isEmpty());
    // A division code with a quote still finds its code row.
    exec(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('O''B', 'Old Boys', 4)"));
    // The doubled quote in the insert stores O'B. The lookup is given o'b with a trailing blank,
    // so it must ignore case and that blank as well as cope with the quote.
    EXPECT_GT(GetDivisionIndex(QStringLiteral("o'b ")), 0);
    EXPECT_EQ(GetDivisionIndex(QStringLiteral("none")), 0);
}

// The statement with the stored ranks tested first gives the rows, every column in order, of the
// statement that tested them last, under each kind of choice.
TEST_F(MultiEventReportTest, RanksTestedFirstGiveTheRowsOfTheStatementThatTestedThemLast)
{
    // This local name hides the fixture's rows() helper for the rest of the test. It runs a
    // statement with its bound values and turns each record into one line of all its fields, so a
    // change in any column or in the order shows up.
    const auto rows = [](const MultiEventStatement& s) {
        QStringList out;
        db::Recordset rs = gDb.OpenRecordset(s.sql, db::dbOpenDynaset, 0, s.params);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (int f = 0; f < rs.FieldCount(); ++f)
                row << rs.Value(f).nzString();
            out << row.join(QLatin1Char('|'));
        }
        rs.Close();
        return out;
    };
    struct Case {
        const char* what;
        std::function<void(MultiEventChoices&)> set;
    };
    const Case cases[] = {
        {"top 1 by event", [](MultiEventChoices&) {}},
        {"every total by event", [](MultiEventChoices& c) { c.topN = 0; }},
        {"every total by name",
         [](MultiEventChoices& c) {
             c.topN = 0;
             c.sortByEvent = false;
         }},
        {"women", [](MultiEventChoices& c) { c.sex = 1; }},
        {"the heptathlon", [](MultiEventChoices& c) { c.event = 24; }},
        {"indoors", [](MultiEventChoices& c) { c.venue = QStringLiteral("I"); }},
        {"inactive too", [](MultiEventChoices& c) { c.inactive = true; }},
    };
    for (const Case& c : cases) {
        MultiEventChoices choices;
        c.set(choices);
        // The ranks are stored by this call and the statement only tests them, so it has to run
        // for each set of choices before either statement is opened.
        RunRankingService(MultiEventRanking(choices));
        const MultiEventStatement now = MultiEventSql(choices);
        MultiEventStatement before = now;
        const QString early = QStringLiteral(" AND TRANK>1000");
        // The condition must stand in the statement exactly twice. Removing its first occurrence
        // leaves the one at the end, which is the form to compare with. The removed text holds no
        // question mark, so the bound values still fit.
        ASSERT_EQ(now.sql.count(early), 2) << c.what;
        before.sql.remove(now.sql.indexOf(early), early.size());
        const QStringList expected = rows(before);
        // Guards the comparison: two empty results would be equal and prove nothing.
        EXPECT_FALSE(expected.isEmpty()) << c.what;
        EXPECT_EQ(rows(now), expected) << c.what;
    }
}

TEST_F(MultiEventReportTest, CaptionsFollowTheLanguage)
{
    frmRptMultiEvent form;
    form.show();
    // 1031 is German and 1033 English. The form stays open during the switch, so its captions must
    // change in place and not only when a form is opened.
    SwitchLanguage(1031, LanguageName(1031));
    EXPECT_EQ(form.windowTitle(), "Mehrkampfbericht mit Einzeldisziplinen ");
    // The blanks at the ends of these captions belong to the text and are compared too.
    EXPECT_EQ(form.findChild<QLabel*>("lblTopN")->text(), "Wie viele Beste?  (0 = Alle Leistungen)   ");
    EXPECT_EQ(form.vsIndexTabAth->captions(), GetLocalText(733));
    EXPECT_EQ(form.chkWindReading->text(), " Windmessungen");
    // Goes back to English, which checks the way back and leaves the language as the other tests
    // expect it.
    SwitchLanguage(1033, LanguageName(1033));
    EXPECT_EQ(form.windowTitle(), "MultiEvent Report with Sub-Events ");
    EXPECT_EQ(form.chkWindReading->text(), " Wind Readings");
    EXPECT_EQ(form.findChild<QLabel*>("lblTopN")->text(), "Top How Many?  (0 = All Times)   ");
}

TEST_F(MultiEventReportTest, PdfTextListsComponentsUnderTheirTotal)
{
    // The pages are read back with an outside program, so on a machine without it the test is
    // skipped rather than failed.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    exec(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('JR', 'Juniors', 4)"));
    frmRptMultiEvent form;
    create(form);
    ASSERT_TRUE(gRptReport);
    const QString pdf = homeFile(QStringLiteral("multi.pdf"));
    ASSERT_TRUE(report::ExportPdf(gRptReport->pages(), pdf, gRptReport->title()));
    // Checks the order on the page and not just the presence of the texts: event, group, athlete
    // and total come first, then the components, and the heptathlon after the whole decathlon.
    ExpectInOrder(ks::test::PdfText(pdf), {"Multi-Event Report with Sub-Events", "Decathlon", "JR", "Dan Decker", "7000",
                                           "Hurdles", "13.8h", "Long Jump", "X12.34m", "NH", "Heptathlon", "Hal Hart"});
    // By name: the other template.
    ASSERT_TRUE(click(form, "optSort", 1));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    ASSERT_TRUE(report::ExportPdf(gRptReport->pages(), pdf, gRptReport->title()));
    // Here the athlete comes before the event, the reverse of the first list, which shows that the
    // second template was used. The PDF is written to the same path, so it replaces the first.
    ExpectInOrder(ks::test::PdfText(pdf), {"Dan Decker", "Decathlon", "Hurdles", "Ed Evans", "Hal Hart", "Heptathlon"});
}

class MultiEventMenuTest : public ks::test::MainWindowTest {};

TEST_F(MultiEventMenuTest, PerformanceReportsMultiEventOpensTheForm)
{
    frmMDI& w = startWith(makeTeam());
    ASSERT_TRUE(gRptDb.IsOpen()) << messages().join(" | ").toStdString();
    // Drops what starting the program has put into the host, so the messages checked at the end
    // come from the report.
    host.clear();
    QAction* open = action("mnuPerfRpt(3)");
    ASSERT_TRUE(open);
    ASSERT_TRUE(open->isEnabled());
    bool seen = false;
    // The handler is queued before the menu action runs, because trigger() does not return while
    // the dialog is open. It does its clicks from inside the dialog; the cast throws if a
    // different form was opened.
    host.queueModal(QStringLiteral("frmRptMultiEvent"), [&](QDialog& d) {
        auto& form = dynamic_cast<frmRptMultiEvent&>(d);
        seen = true;
        EXPECT_EQ(form.windowTitle(), "MultiEvent Report with Sub-Events ");
        host.queueAnswer(ui::vbOK);
        click(form, "SSCPrint", 0); // a new team database has no combined events
        click(form, "SSCPrint", 1);
    });
    open->trigger();
    // Without this flag the checks in the handler could be skipped unnoticed if the menu row
    // opened nothing.
    EXPECT_TRUE(seen);
    EXPECT_TRUE(messages().contains("No Results to Report.")) << messages().join(" | ").toStdString();
    (void)w;
}

} // namespace

namespace {

// The age grouping option opens on the program's own grouping: Open, Age Groups or Age Divisions.
TEST_F(MultiEventReportTest, OpensOnTheProgramsAgeGrouping)
{
    for (const auto& [grouping, option] : {std::pair{"O", 0}, std::pair{"A", 1}, std::pair{"D", 2}}) {
        SCOPED_TRACE(grouping);
        // Set before the form is made, as the form takes over the grouping when it opens; hence a
        // new form for every case.
        gOptAgeGrouping = QString::fromLatin1(grouping);
        frmRptMultiEvent form;
        form.show();
        EXPECT_EQ(form.SSOAgeGroup->value(), option);
        // Looks at the three buttons as well as the value, so exactly one may be checked: for A
        // that is button 1, with 0 and 2 off.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(form.SSOAgeGroup->buttons()(i)->isChecked(), i == option) << i;
    }
}

} // namespace
