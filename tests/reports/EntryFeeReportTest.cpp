// The entry fee report: a line an athlete or an entry, the relay runner's quarter fee, the count
// of athletes and the meet's relay teams, the filters, the memorized settings, the menu rows and
// the template read back from PDF.
#include "MeetReportsPreviewFixture.h"

#include "app/mainwindow/MainWindowFixture.h"
#include "common/Drive.h"
#include "common/PdfText.h"
#include "core/FavoriteFilters.h"
#include "core/LookupArrays.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/TestHost.h"
#include "reportkit/ReportRunner.h"
#include "reportkit/ReportSettings.h"
#include "reports/frmRptEntFees.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStandardPaths>
#include <functional>

using namespace ks;
using ks::test::AthleteRow;
using ks::test::click;
using ks::test::ExpectInOrder;
using ks::test::MeetRow;
using ks::test::pick;

namespace {

class EntryFeeReportTest : public ks::test::MeetReportsPreviewTest {
protected:
    void SetUp() override
    {
        MeetReportsPreviewTest::SetUp();
        east = addTeam(QStringLiteral("EST"));
        west = addTeam(QStringLiteral("WST"));
        ann = addAthlete({.team = east, .last = QStringLiteral("Adams"), .first = QStringLiteral("Ann")});
        twin = addAthlete({.team = east, .last = QStringLiteral("Lee"), .first = QStringLiteral("Kim")});
        twin2 =
            addAthlete({.team = west, .last = QStringLiteral("Lee"), .first = QStringLiteral("Kim"), .sex = QStringLiteral("M")});
        meet = addMeet({.name = QStringLiteral("Fee Meet")});
        exec(QStringLiteral("UPDATE MEET SET IndCharge=2, RelCharge=8, Surcharge=1 WHERE Meet=?"), {db::Variant(meet)});
        dash = event(1, 100, "F", 5);
        jump = event(11, 0, "F", 5);
        relay = event(19, 400, "F", 12);
        mixed = event(2, 800, "M", 0);
        gTeamCount = GetTeamArray();
        gCurrentMeet = meet;
    }
    void TearDown() override { MeetReportsPreviewTest::TearDown(); }
    qint32 event(int code, qint32 distance, const char* sex, double fee)
    {
        exec(QStringLiteral("INSERT INTO MTEVENTE (MEET, MTEV, MTEVX, LO_HI, DISTANCE, EVENT, SEX, I_R, FEE, EVENT_YM) "
                            "VALUES (?, ?, '', 99, ?, ?, ?, ?, ?, 'M')"),
             {db::Variant(meet), db::Variant(++events), db::Variant(distance), db::Variant(code),
              db::Variant(QString::fromLatin1(sex)), db::Variant(code == 19 ? QStringLiteral("R") : QStringLiteral("I")),
              db::Variant(fee)});
        return maxKey("MTEVENTE", "MtEvent");
    }
    void enter(qint32 athlete, qint32 team, qint32 mtEvent, const char* kind = "I", const char* letter = "")
    {
        exec(QStringLiteral("INSERT INTO ENTRY (Meet, Athlete, Team, MtEvent, I_R, Misc) VALUES (?, ?, ?, ?, ?, ?)"),
             {db::Variant(meet), db::Variant(athlete), db::Variant(team), db::Variant(mtEvent),
              db::Variant(QString::fromLatin1(kind)), db::Variant(QString::fromLatin1(letter))});
    }
    // Prints the report once a line an athlete, then once a line an entry, and runs CHECK after each.
    void printEachLine(const std::function<void()>& check)
    {
        frmRptEntFees form;
        form.show();
        for (bool details : {false, true}) {
            SCOPED_TRACE(details ? "a line an entry" : "a line an athlete");
            if (details)
                ASSERT_TRUE(click(form, "chkDetails"));
            ASSERT_TRUE(click(form, "SSCPrint", 0));
            EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
            check();
        }
    }
    QStringList col(const char* c)
    {
        return column(QStringLiteral("SELECT * FROM RMEETI ORDER BY ATHLETE, SPLIT"), QLatin1String(c));
    }

    qint32 east = 0, west = 0, ann = 0, twin = 0, twin2 = 0, meet = 0, dash = 0, jump = 0, relay = 0, mixed = 0;
    int events = 0;
};

// Two individual entries of fee 5 and a relay runner's in a relay of fee 12: IE 2, 10, RE 1, 3.
TEST_F(EntryFeeReportTest, ALineAnAthleteOrAnEntry)
{
    enter(ann, east, dash);
    enter(ann, east, jump);
    enter(ann, east, relay, "E", "A");
    frmRptEntFees form;
    form.show();
    EXPECT_EQ(form.cboMeets->count(), 1);
    EXPECT_FALSE(form.chkOnePerPage->isEnabled());
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    ASSERT_EQ(shown, 1) << messages().join(" | ").toStdString();
    // One fee line: a second row of athlete 0 follows, which prints nothing.
    EXPECT_EQ(col("ATHLETE"), (QStringList{"0", QString::number(ann)}));
    EXPECT_EQ(col("IE").last(), "2");
    EXPECT_EQ(col("IEFee").last(), "10");
    EXPECT_EQ(col("RE").last(), "1");
    EXPECT_EQ(col("REFee").last(), "3");
    EXPECT_EQ(col("ATHLETES"), (QStringList{"1", "1"}));
    EXPECT_EQ(col("TEAMCODE").last(), "EST") << "no team chosen: the team's code";
    EXPECT_EQ(scalar(gRptDb, "SELECT Sortby FROM RPTWINKS").nzString(), "N");
    EXPECT_EQ(scalar(gRptDb, "SELECT Title FROM RPTWINKS").nzString(), "Meet Entry Fees");

    ASSERT_TRUE(click(form, "chkDetails"));
    EXPECT_TRUE(form.chkOnePerPage->isEnabled());
    ASSERT_TRUE(click(form, "chkOnePerPage"));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(col("IE"), (QStringList{"1", "1", "0"}));
    EXPECT_EQ(col("IEFee"), (QStringList{"5", "5", "0"}));
    EXPECT_EQ(col("RE"), (QStringList{"0", "0", "1"}));
    EXPECT_EQ(col("REFee"), (QStringList{"0", "0", "3"}));
    EXPECT_EQ(col("LETTER").last(), "A");
    EXPECT_EQ(col("I_R").last(), "E");
    EXPECT_EQ(scalar(gRptDb, "SELECT Sortby FROM RPTWINKS").nzString(), "D");
    // Clearing the details clears one athlete a page.
    ASSERT_TRUE(click(form, "chkDetails"));
    EXPECT_FALSE(form.chkOnePerPage->isChecked());
    EXPECT_FALSE(form.chkOnePerPage->isEnabled());
}

// The meet box opens on the current meet; the meet chosen in it becomes the current meet, reports
// its own entries, and stays current once the form is closed.
TEST_F(EntryFeeReportTest, TheMeetChosenIsReportedAndStaysCurrent)
{
    const qint32 other = addMeet({.start = QDate(2024, 6, 1), .name = QStringLiteral("Other Meet")});
    enter(ann, east, dash);
    {
        frmRptEntFees form;
        form.show();
        EXPECT_EQ(form.cboMeets->count(), 2);
        EXPECT_TRUE(form.cboMeets->currentText().contains(QStringLiteral("Fee Meet")))
            << form.cboMeets->currentText().toStdString();
        EXPECT_EQ(gCurrentMeet, meet);
        const int row = form.cboMeets->findText(QStringLiteral("Other Meet"), Qt::MatchContains);
        ASSERT_GE(row, 0);
        ASSERT_TRUE(pick(form, "cboMeets", row));
        EXPECT_EQ(gCurrentMeet, other);
        host.queueAnswer(ui::vbOK);
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(messages(), QStringList{"No Entries for selected meet."});
        host.clear();
        ASSERT_TRUE(pick(form, "cboMeets", form.cboMeets->findText(QStringLiteral("Fee Meet"), Qt::MatchContains)));
        EXPECT_EQ(gCurrentMeet, meet);
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        EXPECT_EQ(shown, 1) << messages().join(" | ").toStdString();
        EXPECT_EQ(col("ATHLETE").last(), QString::number(ann));
        ASSERT_TRUE(pick(form, "cboMeets", row));
    }
    EXPECT_EQ(gCurrentMeet, other);
}

// A line an entry names its event as the template prints it: number, distance, name and relay
// letter. A name is cut to its 12 columns; an event code beyond the names prints no name; an
// event numbered 0 prints no number.
TEST_F(EntryFeeReportTest, ALineAnEntryNamesItsEvent)
{
    struct KeptName {
        explicit KeptName(std::size_t code) : code(code), kept(gEventNames[code]) {}
        ~KeptName() { gEventNames[code] = kept; }
        std::size_t code;
        QString kept;
    } pole(10);
    gEventNames[10] = QStringLiteral("Stabhochsprung");
    const qint32 vault = event(10, 0, "F", 5);
    const qint32 unknown = event(33, 200, "F", 5);
    const qint32 below = event(-1, 300, "F", 5);
    const qint32 unnumbered = event(1, 1500, "F", 5);
    exec(QStringLiteral("UPDATE MTEVENTE SET MTEV=0 WHERE MtEvent=?"), {db::Variant(unnumbered)});
    exec(QStringLiteral("UPDATE MTEVENTE SET DIVISION='JVG' WHERE MtEvent=?"), {db::Variant(dash)});
    exec(QStringLiteral("UPDATE MTEVENTE SET MTEVX='A' WHERE MtEvent=?"), {db::Variant(jump)});
    enter(ann, east, dash);
    enter(ann, east, jump);
    enter(ann, east, relay, "E", "A");
    enter(ann, east, vault);
    enter(ann, east, unknown);
    enter(ann, east, below);
    enter(ann, east, unnumbered);
    frmRptEntFees form;
    form.show();
    ASSERT_TRUE(click(form, "chkDetails"));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    ASSERT_EQ(shown, 1) << messages().join(" | ").toStdString();
    EXPECT_EQ(col("MTEV"), (QStringList{"  1 ", "  2A", "  3 ", "  5 ", "  6 ", "  7 ", ""}));
    EXPECT_EQ(col("DISTANCE"), (QStringList{"100", "", "400", "", "200", "300", "1500"}));
    EXPECT_EQ(col("EVENT"), (QStringList{"Dash", "Long Jump", "Relay", "Stabhochspru", "", "", "Dash"}));
    EXPECT_EQ(col("LETTER"), (QStringList{"", "", "A", "", "", "", ""}));
    EXPECT_EQ(col("DIVISION"), (QStringList{"JVG", "", "", "", "", "", ""}));
    EXPECT_EQ(col("LO_HI"), (QStringList{"99", "99", "99", "99", "99", "99", "99"}));
    // The number keeps its three columns and a space, the distance follows after a space.
    const QStringList printed{"1  100 Dash", "2A  Long Jump", "3  400 Relay (A)", "5   Stabhochspru", "6  200", "7  300"};
    qsizetype at = 0;
    for (const QString& line : printed) {
        const qsizetype found = texts.indexOf(line, at);
        EXPECT_GE(found, at) << line.toStdString() << "\n" << texts.join(QLatin1Char('|')).toStdString();
        at = std::max(at, found);
    }
}

// Names in capitals can grow ("ß" is "SS"): a last and a first name of the full 20 characters
// are cut to their 20 columns and a team name of the full 30 to its 30, on a line an athlete and
// on a line an entry.
TEST_F(EntryFeeReportTest, CapitalNamesThatGrowAreCutToTheirColumns)
{
    const ks::test::GrowingName name;
    const qint32 grown = addAthlete({.team = east, .last = name.last, .first = name.first});
    enter(grown, east, dash);
    // A team name of the full 30 characters grows as well: its line keeps 30; and a team code of
    // the full 5 keeps 5.
    const QString team = QStringLiteral("Straßburg Leichtathletikverein");
    ASSERT_EQ(team.size(), 30);
    exec(QStringLiteral("UPDATE TEAM SET TName=?, TCode='STRAß' WHERE Team=?"), {db::Variant(team), db::Variant(east)});
    struct Capitals {
        Capitals() { gOptRptUCase = true; }
        ~Capitals() { gOptRptUCase = false; }
    } capitals;
    printEachLine([&] {
        EXPECT_EQ(col("LAST").last(), name.lastCut);
        EXPECT_EQ(col("FIRST").last(), name.firstCut);
        EXPECT_EQ(col("TEAM").last(), QStringLiteral("STRASSBURG LEICHTATHLETIKVEREI"));
        EXPECT_EQ(col("TEAMCODE").last(), QStringLiteral("STRAS"));
    });
}

// An athlete's initial goes beside the first name; a preferred name stands for the first name
// and takes no initial, on a line an athlete and on a line an entry.
TEST_F(EntryFeeReportTest, APreferredNameTakesThePlaceOfTheFirstNameAndItsInitial)
{
    exec(QStringLiteral("UPDATE ATHLETE SET Initial='Q' WHERE Athlete=?"), {db::Variant(ann)});
    exec(QStringLiteral("UPDATE ATHLETE SET Initial='R', Pref='Kimmy' WHERE Athlete=?"), {db::Variant(twin)});
    enter(ann, east, dash);
    enter(twin, east, dash);
    printEachLine([&] {
        for (const auto& [athlete, first, initial] : {std::tuple{ann, "Ann", "Q"}, std::tuple{twin, "Kimmy", ""}}) {
            const QString sql = QStringLiteral("SELECT * FROM RMEETI WHERE ATHLETE=") + QString::number(athlete);
            EXPECT_EQ(column(sql, QStringLiteral("FIRST")), QStringList{first});
            EXPECT_EQ(column(sql, QStringLiteral("INITIAL")), QStringList{initial});
        }
    });
}

// A relay fee of 5 is 1.25 a runner; athletes of one name count apart; an event without a fee is 0.
TEST_F(EntryFeeReportTest, QuarterFeesAndAthletesByKey)
{
    const qint32 cheapRelay = event(19, 1600, "F", 5);
    const qint32 free = event(3, 1600, "F", 0);
    enter(twin, east, cheapRelay, "E", "B");
    enter(twin2, west, free);
    enter(twin2, west, mixed);
    frmRptEntFees form;
    form.show();
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(col("ATHLETE"), (QStringList{QString::number(twin), QString::number(twin2)}));
    EXPECT_EQ(col("REFee").first(), "1.25");
    EXPECT_EQ(col("IEFee").last(), "0");
    EXPECT_EQ(col("IE").last(), "2");
    EXPECT_EQ(col("ATHLETES"), (QStringList{"2", "2"})) << "two athletes of one name are two";
    // Female events only, whoever the athlete.
    ASSERT_TRUE(click(form, "SSOSex", 2));
    EXPECT_EQ(gRptSettings.Sex, 2);
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(col("ATHLETE"), (QStringList{QString::number(twin), QString::number(twin2)}));
    EXPECT_EQ(col("IE").last(), "1") << "the men's event is left out";
    EXPECT_EQ(col("EVENTSEX"), (QStringList{"F", "F"}));
    EXPECT_EQ(col("SEX"), (QStringList{"F", "F"}));
}

// A chosen team: its entries only, no team code, and its relays counted for the meet row.
TEST_F(EntryFeeReportTest, TeamChosenAndNone)
{
    enter(ann, east, dash);
    enter(twin2, west, mixed);
    // Two relay teams: a relay entry's athlete is its relay's key.
    for (const auto& [relayKey, team] : {std::pair{900, east}, std::pair{901, west}})
        exec(QStringLiteral("INSERT INTO ENTRY (Meet, Athlete, Team, MtEvent, I_R) VALUES (?, ?, ?, ?, 'R')"),
             {db::Variant(meet), db::Variant(relayKey), db::Variant(team), db::Variant(relay)});
    frmRptEntFees form;
    form.show();
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(scalar(gRptDb, "SELECT MaxRelEnt FROM MEET").nzLong(), 2) << "no team: every team's relays";
    int row = 0;
    for (std::size_t i = 0; i < gTeams.size(); ++i)
        if (gTeams[i].Team == east)
            row = int(i) + 1;
    ASSERT_TRUE(pick(form, "CSCboTeam(0)", row));
    EXPECT_EQ(gCurrentTeam, east);
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(col("ATHLETE"), (QStringList{"0", QString::number(ann)}));
    EXPECT_EQ(col("TEAMCODE"), (QStringList{"", ""}));
    EXPECT_EQ(scalar(gRptDb, "SELECT MaxRelEnt FROM MEET").nzLong(), 1);
    EXPECT_EQ(scalar(gRptDb, "SELECT IndCharge FROM MEET").nzLong(), 2);
}

TEST_F(EntryFeeReportTest, NoEntriesAndNoMeets)
{
    frmRptEntFees form;
    form.show();
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(messages(), QStringList{"No Entries for selected meet."});
    EXPECT_EQ(shown, 0);
    form.close();
    exec(QStringLiteral("DELETE FROM MEET"));
    host.clear();
    host.queueAnswer(ui::vbOK);
    frmRptEntFees none;
    none.show();
    EXPECT_EQ(messages(), QStringList{"No meets available to report."});
    EXPECT_FALSE(none.isVisible());
}

TEST_F(EntryFeeReportTest, MemorizedSettingsOnlyWhenOpenedFromTheList)
{
    enter(ann, east, dash);
    gRptSettings.Sex = 2;
    frmRptEntFees custom;
    custom.fromCustom = true;
    custom.show();
    EXPECT_EQ(custom.SSOSex->value(), 2);
    custom.close();
    EXPECT_FALSE(custom.fromCustom);
    gRptSettings.Sex = 0;
    frmRptEntFees plain;
    plain.show();
    EXPECT_EQ(plain.SSOSex->value(), 0);
}

// The favourite's codes and team are chosen only while a favourite is set: the values an earlier
// favourite left behind (its database was closed, or another database has none) choose nothing.
TEST_F(EntryFeeReportTest, OnlyASetFavouriteChoosesItsCodesAndTeam)
{
    struct Favourite {
        ~Favourite()
        {
            gFavorite.clear();
            gFavGroup.clear();
            gFavTeam.clear();
        }
    } keep;
    addCodes();
    exec(QStringLiteral("UPDATE ATHLETE SET [Group]='V' WHERE Athlete=?"), {db::Variant(ann)});
    enter(ann, east, dash);
    enter(twin2, west, mixed);
    gFavGroup = QStringLiteral("V");
    gFavTeam = QStringLiteral("EST");
    const QString a = QString::number(ann), t = QString::number(twin2);
    const struct {
        const char* name;
        int groupRow, teamRow;
        QStringList athletes;
    } cases[] = {
        {"Varsity", 2, 1, {a}},
        {"", 0, 0, {a, t}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gFavorite = QString::fromLatin1(c.name);
        gCurrentTeam = 0;
        frmRptEntFees form;
        form.show();
        EXPECT_EQ(form.CSCboGroup[0]->currentIndex(), c.groupRow);
        EXPECT_EQ(form.CSCboTeam0->currentIndex(), c.teamRow);
        EXPECT_EQ(gCurrentTeam, c.teamRow ? east : 0);
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        QStringList athletes = col("ATHLETE");
        athletes.removeAll(QStringLiteral("0")); // the meet's own line
        EXPECT_EQ(athletes, c.athletes);
    }
}

TEST_F(EntryFeeReportTest, PdfTextShowsTheFeesAndTotals)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    enter(ann, east, dash);
    enter(ann, east, relay, "E", "A");
    enter(twin, east, jump);
    frmRptEntFees form;
    form.show();
    ASSERT_TRUE(click(form, "chkDetails"));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    ASSERT_TRUE(gRptReport);
    const QString pdf = homeFile(QStringLiteral("fees.pdf"));
    ASSERT_TRUE(report::ExportPdf(gRptReport->pages(), pdf, gRptReport->title()));
    ExpectInOrder(ks::test::PdfText(pdf),
                  {"Meet Entry Fees", "Fee Meet", "Ann Adams", "Dash", "5.00", "Relay", "3.00", "Athlete total", "8.00",
                   "Kim Lee", "Long Jump", "5.00", "Totals", "10.00", "3.00", "13.00", "Athletes:", "2"});
}

// Each code box keeps the entries of the athletes of its own code: the group, the subgroup and the
// school year, each in its own box.
TEST_F(EntryFeeReportTest, EachCodeBoxKeepsTheEntriesOfItsCode)
{
    addCodes();
    exec(QStringLiteral("UPDATE ATHLETE SET [Group]='V', SubGr='S1', Class='11' WHERE Athlete=?"), {db::Variant(ann)});
    exec(QStringLiteral("UPDATE ATHLETE SET [Group]='V', SubGr='S2', Class='10' WHERE Athlete=?"), {db::Variant(twin)});
    enter(ann, east, dash);
    enter(twin, east, jump);
    frmRptEntFees form;
    form.show();
    const QString a = QString::number(ann), t = QString::number(twin);
    const struct {
        int box;
        int row; // in code order after the blank row
        QStringList athletes;
    } cases[] = {
        {0, 2, {a, t}}, // V
        {1, 1, {a}},    // S1
        {1, 2, {t}},    // S2
        {2, 1, {t}},    // 10
        {2, 2, {a}},    // 11
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.box << " row " << c.row);
        for (int box = 0; box < 3; ++box)
            ASSERT_TRUE(pick(form, QStringLiteral("CSCboGroup(%1)").arg(box), box == c.box ? c.row : 0));
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        QStringList athletes = col("ATHLETE");
        athletes.removeAll(QStringLiteral("0")); // the meet's own line
        EXPECT_EQ(athletes, c.athletes);
    }
}

class EntryFeeMenuTest : public ks::test::MainWindowTest {};

TEST_F(EntryFeeMenuTest, MeetReportsEntryFeesOpensTheForm)
{
    frmMDI& w = startWith(makeTeam());
    host.clear();
    gDb.Execute("INSERT INTO MEET (MName, Start, [End], Meet_Kind) VALUES ('Fee Meet', ?, ?, 'T')", 0,
                db::Params{QDate(2025, 5, 1), QDate(2025, 5, 1)});
    QAction* open = action("mnuRpt(3)");
    ASSERT_TRUE(open);
    ASSERT_TRUE(open->isEnabled());
    bool seen = false;
    host.queueModal(QStringLiteral("frmRptEntFees"), [&](QDialog& d) {
        seen = true;
        EXPECT_EQ(d.windowTitle(), "Meet Entry Fee Report");
        EXPECT_GE(dynamic_cast<frmRptEntFees&>(d).cboMeets->count(), 1);
        click(d, "SSCPrint", 1);
    });
    open->trigger();
    EXPECT_TRUE(seen);
    (void)w;
}

} // namespace
