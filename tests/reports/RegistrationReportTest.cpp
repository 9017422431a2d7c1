// The registration reports: the yearly counts per team and category, the athletes registered
// between two dates with their type names, the year check and a database without team types.
#include "AthleteReportsFixture.h"
#include "PdfReadBack.h"

#include "common/Drive.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/Panel3D.h"
#include "reports/frmRptRegistration.h"

#include <QEvent>
#include <QLineEdit>

using namespace ks;
using namespace ks::test;

namespace {

// The years are compared as two-digit text, so the leading zero must survive: "10" gives "09", not
// "9". Counting goes round modulo 100, which is why "00" gives "99".
TEST(RegistrationNamesTest, PreviousYearWrapsAtTheCentury)
{
    const std::pair<const char*, const char*> cases[] = {{"10", "09"}, {"01", "00"}, {"00", "99"}, {"26", "25"}};
    for (const auto& [year, previous] : cases)
        EXPECT_EQ(PreviousRegistrationYear(year), previous) << year;
}

TEST(RegistrationNamesTest, NamesFillTheFieldsInTurn)
{
    // "Alpha1, Bravo2" takes 14 characters, and adding ", Charl3" would make 22, more than the 17
    // that REG2 holds, so the third and fourth names move on to the prompt fields. With both of
    // those taken, "Echo55" appears in none of the three.
    const RegistrationNames five = PackRegistrationNames({"Alpha1", "Bravo2", "Charl3", "Delta4", "Echo55"});
    EXPECT_EQ(five.reg2, "Alpha1, Bravo2");
    EXPECT_EQ(five.prompt1, "Charl3");
    EXPECT_EQ(five.prompt2, "Delta4");
    // A later, shorter name still fits after one went to the first prompt field.
    const RegistrationNames shorter = PackRegistrationNames({"Alpha1", "Bravo2", "Charl3", "X"});
    // ", X" brings the text to exactly 17 characters, the full width of the field. Packing
    // therefore tries the first field again for each name instead of moving on for good.
    EXPECT_EQ(shorter.reg2, "Alpha1, Bravo2, X");
    EXPECT_EQ(shorter.prompt1, "Charl3");
    // A letter without a name leaves an empty part.
    EXPECT_EQ(PackRegistrationNames({"", "Track"}).reg2, ", Track");
    // The prompt fields hold nine characters: a name of exactly nine whole, a longer one cut.
    const RegistrationNames longer = PackRegistrationNames({"Alpha1", "Bravo2", "Charlie-9", "Delta-Eleven"});
    EXPECT_EQ(longer.prompt1, "Charlie-9");
    EXPECT_EQ(longer.prompt2, "Delta-Ele");
    // The cut applies to the first prompt field as well: eleven characters come back as nine.
    EXPECT_EQ(PackRegistrationNames({"Alpha1", "Bravo2", "Charlie-Ten"}).prompt1, "Charlie-T");
}

// Sets up a small registration world on top of the athlete fixture: two team types, two letters
// and three athletes whose years and dates differ, so that a wrong filter changes a count.
// Previews are counted instead of being shown.
class RegistrationReportTest : public AthleteReportsTest {
protected:
    void SetUp() override
    {
        // The base has to run first, because the statements below update teams and athletes that
        // must already exist.
        AthleteReportsTest::SetUp();
        // The callback captures the fixture, so it is valid only as long as this test object
        // lives.
        gShell.showReportPreview = [this](bool) { ++shown; };
        gDb.Execute("DELETE * FROM TMREG");
        gDb.Execute("INSERT INTO TMREG (TEAM_REG, TREG_NAME) VALUES (1, 'Club')");
        gDb.Execute("INSERT INTO TMREG (TEAM_REG, TREG_NAME) VALUES (2, 'School')");
        // Two teams are of type 1 and one of type 2. A report for Club must therefore give two
        // rows and leave the third team out.
        gDb.Execute("UPDATE TEAM SET TEAM_REG=1 WHERE Team IN (?, ?)", 0, db::Params{red, blue});
        gDb.Execute("UPDATE TEAM SET TEAM_REG=2 WHERE Team=?", 0, db::Params{green});
        gDb.Execute("DELETE * FROM ATHREG");
        gDb.Execute("INSERT INTO ATHREG (ATH_REG, AREG_NAME) VALUES ('A', 'Track')");
        gDb.Execute("INSERT INTO ATHREG (ATH_REG, AREG_NAME) VALUES ('C', 'Cross')");
        // For the year 26, Adams counts in both years, Baker in the current one, and Clark in
        // neither. For 25, Clark alone counts, in both years.
        registered(adams, "AC", "26", "25");
        registered(baker, "A", "26", "");
        registered(clark, "C", "25", "24");
        // Baker is given no date here, and the list by dates below is expected to leave Baker out
        // even when no bounds are typed.
        gDb.Execute("UPDATE ATHINFO SET RegDate=? WHERE Athlete=?", 0, db::Params{QDate(2026, 1, 10), adams});
        gDb.Execute("UPDATE ATHINFO SET RegDate=? WHERE Athlete=?", 0, db::Params{QDate(2025, 12, 1), clark});
    }
    void TearDown() override
    {
        // The form is destroyed before the base takes down what the form may still be using.
        form.reset();
        AthleteReportsTest::TearDown();
    }
    // The parameters are bound by position, so their order must follow the question marks:
    // letters, current year, previous year, then the athlete of the WHERE clause.
    void registered(qint32 who, const char* letters, const char* current, const char* previous)
    {
        gDb.Execute("UPDATE ATHLETE SET REG3=?, CURR_YR=?, PREV_YR=? WHERE Athlete=?", 0,
                    db::Params{letters, current, previous, who});
    }
    // The fixture owns the form. The returned reference stays valid after the form closes itself,
    // until the next call or TearDown replaces or destroys it.
    frmRptRegistration& open()
    {
        form = std::make_unique<frmRptRegistration>();
        form->show();
        return *form;
    }
    // "Team prev/curr totals..." of each REGTYPE row.
    QStringList counts()
    {
        // Reads the first three of the twelve categories. With two letters set up, the third has
        // an empty name and prints as " =0", which is where the odd tail of the expected rows
        // comes from.
        QStringList out;
        db::Recordset rs = gRptDb.OpenRecordset("SELECT * FROM REGTYPE", db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QString row =
                QStringLiteral("%1 %2/%3")
                    .arg(rs.Value("TEAM").nzString(), rs.Value("PREVTOTAL").nzString(), rs.Value("CURRTOTAL").nzString());
            for (int n = 1; n <= 3; ++n)
                row += QStringLiteral(" %1=%2").arg(rs.Value(QStringLiteral("CATEGORY%1").arg(n)).nzString(),
                                                    rs.Value(QStringLiteral("TOTAL%1").arg(n)).nzString());
            out << row;
        }
        // Closed before returning, since a test may click again and have REGTYPE written anew.
        rs.Close();
        return out;
    }

    std::unique_ptr<frmRptRegistration> form;
    int shown = 0;
};

TEST_F(RegistrationReportTest, YearlyCountsPerTeamAndCategory)
{
    frmRptRegistration& w = open();
    // Nothing has been typed yet: the form itself proposes 26 and the first team type, and the
    // first click relies on both.
    EXPECT_EQ(w.txtYear->text(), "26");
    EXPECT_EQ(w.cboTeamReg->currentText(), "Club");
    ASSERT_TRUE(click(w, "cmdOk(0)"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(shown, 1);
    // Adams counts in both years and both categories; a slot without a letter counts nobody.
    EXPECT_EQ(counts(), (QStringList{"Blue Jays 0/0 Track=0 Cross=0 =0", "Red Wings 1/2 Track=2 Cross=1 =0"}));
    // The text is N, the previous year, the current year and two blanks, seven characters in all.
    // It shows that 25 was derived from the typed 26.
    EXPECT_EQ(scalar(gRptDb, "SELECT SortBy FROM RPTWINKS").nzString(), "N2526  ");
    EXPECT_EQ(scalar(gRptDb, "SELECT Title FROM RPTWINKS").nzString(), "Registration Report for Club");

    typeInto(w, "txtYear", "25");
    ASSERT_TRUE(click(w, "cmdOk(0)"));
    // Clark's 25 and 24 match both years now. Adams has 25 as the previous year, but that is
    // compared with 24, so Red Wings falls to 0/0.
    EXPECT_EQ(counts(), (QStringList{"Blue Jays 1/1 Track=0 Cross=1 =0", "Red Wings 0/0 Track=0 Cross=0 =0"}));

    // The box takes two digits: a whole year typed keeps its first two, and they make the report.
    typeInto(w, "txtYear", "2025");
    EXPECT_EQ(w.txtYear->text(), "20");
    ASSERT_TRUE(click(w, "cmdOk(0)"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(scalar(gRptDb, "SELECT SortBy FROM RPTWINKS").nzString(), "N1920  ");

    typeInto(w, "txtYear", "2");
    // The answer must be queued before the click, because the message comes up while the click is
    // being handled.
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(w, "cmdOk(0)"));
    EXPECT_EQ(messages().last(), "Please enter a 2 digit Current Year.");
    // Still three after four clicks: the refused year stops the run before the preview.
    EXPECT_EQ(shown, 3);
}

// The progress bar shows while the teams of the chosen kind are counted; a kind without teams
// counts nothing and shows no bar, and the report is still printed. At rest the bar is hidden.
TEST_F(RegistrationReportTest, TheProgressBarShowsOnlyWhileTeamsAreCounted)
{
    gDb.Execute("INSERT INTO TMREG (TEAM_REG, TREG_NAME) VALUES (3, 'Open')");
    frmRptRegistration& w = open();
    // Counts the moments at which the panel becomes visible, since by the time the click returns
    // it is hidden again and a later look could not tell.
    struct Shows : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Show)
                ++count;
            // False lets the event go on to the panel, so watching does not change its behaviour.
            return false;
        }
    } shows;
    // Installed once the form is open, so nothing that happened while it loaded is counted. Qt
    // drops a destroyed filter object by itself, so the form may outlive it.
    w.SSPImp->installEventFilter(&shows);
    const struct {
        const char* kind;
        int shows;
        QStringList counts;
    } cases[] = {
        {"Open", 0, {}},
        {"Club", 1, {"Blue Jays 0/0 Track=0 Cross=0 =0", "Red Wings 1/2 Track=2 Cross=1 =0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        shows.count = 0;
        // The kind is looked up by its text, so the test does not depend on the order of the list.
        ASSERT_TRUE(pick(w, "cboTeamReg", w.cboTeamReg->findText(QString::fromLatin1(c.kind))));
        ASSERT_TRUE(click(w, "cmdOk(0)"));
        EXPECT_EQ(shows.count, c.shows);
        EXPECT_FALSE(w.SSPImp->isVisible());
        EXPECT_EQ(counts(), c.counts);
    }
    EXPECT_EQ(shown, 2);
}

TEST_F(RegistrationReportTest, TheFirstTwelveLettersAreTheCategories)
{
    gDb.Execute("DELETE * FROM ATHREG");
    // A to M makes thirteen letters, one more than REGTYPE has category fields. The last, M, must
    // be left out without an error.
    for (char letter = 'A'; letter <= 'M'; ++letter)
        gDb.Execute("INSERT INTO ATHREG (ATH_REG, AREG_NAME) VALUES (?, ?)", 0,
                    db::Params{QString(QLatin1Char(letter)), QStringLiteral("Type") + QLatin1Char(letter)});
    frmRptRegistration& w = open();
    ASSERT_TRUE(click(w, "cmdOk(0)"));
    EXPECT_EQ(scalar(gRptDb, "SELECT CATEGORY12 FROM REGTYPE").nzString(), "TypeL");
    // The first category is A, held by Adams and Baker, both of Red Wings; Blue Jays has nobody in
    // it.
    EXPECT_EQ(column("SELECT * FROM REGTYPE", "TOTAL1"), (QStringList{"0", "2"}));
}

// A team's row holds each of the twelve categories by its whole name (six letters at most),
// beside the athletes of this year registered in it.
TEST_F(RegistrationReportTest, EachCategoryIsItsWholeNameAndItsCount)
{
    gDb.Execute("DELETE * FROM ATHREG");
    const char* names[] = {"Sprint", "Hurdle", "Cross", "Jumps",  "Throws", "Relays",
                           "Middle", "Walks",  "Multi", "Indoor", "Road",   "Master"};
    char letter = 'A';
    // The letter advances with the name, so position and letter agree: A is Sprint, C is Cross and
    // L, the twelfth, is Master.
    for (const char* name : names)
        gDb.Execute("INSERT INTO ATHREG (ATH_REG, AREG_NAME) VALUES (?, ?)", 0,
                    db::Params{QString(QLatin1Char(letter++)), QString::fromLatin1(name)});
    // With "ACL" Adams counts in the first, third and last categories. Baker's "A" makes Sprint 2,
    // and the other nine stay at 0.
    registered(adams, "ACL", "26", "25");
    frmRptRegistration& w = open();
    ASSERT_TRUE(click(w, "cmdOk(0)"));
    QStringList row;
    db::Recordset rs = gRptDb.OpenRecordset("SELECT * FROM REGTYPE WHERE TEAM='Red Wings'", db::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    for (int n = 1; n <= 12; ++n)
        row << rs.Value(QStringLiteral("CATEGORY%1").arg(n)).nzString() + QLatin1Char('=')
                   + rs.Value(QStringLiteral("TOTAL%1").arg(n)).nzString();
    rs.Close();
    EXPECT_EQ(row.join(QLatin1Char('|')).toStdString(),
              "Sprint=2|Hurdle=0|Cross=1|Jumps=0|Throws=0|Relays=0|Middle=0|Walks=0|Multi=0|Indoor=0|Road=0|Master=1");
}

TEST_F(RegistrationReportTest, AthletesRegisteredBetweenTwoDates)
{
    frmRptRegistration& w = open();
    // Each tab holds its own boxes: the team count's year and type, the athletes' type and dates.
    for (const auto& [page, names] : {std::pair{0, QStringList{"txtYear", "cboTeamReg"}},
                                      std::pair{1, QStringList{"cboRegType", "DateReg(0)", "DateReg(1)"}}}) {
        for (const QString& name : names) {
            QWidget* box = w.findChild<QWidget*>(name);
            ASSERT_NE(box, nullptr) << name.toStdString();
            // Finding a box by name proves only that it is somewhere on the form; the ancestor
            // check proves that it sits on the expected page.
            EXPECT_TRUE(w.vsIndexTabAth->widget(page)->isAncestorOf(box)) << name.toStdString();
        }
    }
    ASSERT_TRUE(clickTab(w, "vsIndexTabAth", 1));
    ASSERT_TRUE(click(w, "cmdOk(1)"));
    EXPECT_EQ(column("SELECT * FROM RATHINFO", "LAST"), (QStringList{"Adams", "Clark"}));
    EXPECT_EQ(column("SELECT * FROM RATHINFO", "REG2"), (QStringList{"Track, Cross", "Cross"}));
    // With births on 4 Mar 2010 and 29 Feb 2008, these ages hold together on a day from 4 March
    // 2026 to the end of February 2027.
    EXPECT_EQ(column("SELECT * FROM RATHINFO", "AGE"), (QStringList{"16", "18"}));
    EXPECT_EQ(scalar(gRptDb, "SELECT SortBy FROM RPTWINKS").nzString(), "N      ");

    typeInto(w, "DateReg(0)", "01/01/2026");
    // Clark is ruled out twice here: 1 December 2025 lies before the start date, and the letter C
    // is not the chosen type.
    ASSERT_TRUE(pick(w, "cboRegType", 1)); // A, Track
    ASSERT_TRUE(click(w, "cmdOk(1)"));
    EXPECT_EQ(column("SELECT * FROM RATHINFO", "LAST"), QStringList{"Adams"});
    EXPECT_EQ(scalar(gRptDb, "SELECT Title FROM RPTWINKS").nzString(),
              "Registration Report for Club Start Date: 01/01/2026 for Reg Type: Track");
    ASSERT_TRUE(gRptReport);
    EXPECT_TRUE(ReportTexts().join(' ').contains("Adams, Amy"));
    EXPECT_TRUE(ReportTexts().join(' ').contains("Track, Cross"));

    // An empty range: an empty list, no message.
    typeInto(w, "DateReg(1)", "31/12/2025");
    // The start date of 1 January 2026 is still in its box, so the range ends a day before it
    // begins.
    ASSERT_TRUE(click(w, "cmdOk(1)"));
    EXPECT_EQ(rows("RATHINFO"), 0);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    // The sort text of the previous run must not linger after a run that lists nobody.
    EXPECT_EQ(scalar(gRptDb, "SELECT SortBy FROM RPTWINKS").nzString(), "");

    // An end date alone bounds the list from above, every type.
    typeInto(w, "DateReg(0)", "");
    ASSERT_TRUE(pick(w, "cboRegType", 0));
    ASSERT_TRUE(click(w, "cmdOk(1)"));
    EXPECT_EQ(column("SELECT * FROM RATHINFO", "LAST"), QStringList{"Clark"});
    EXPECT_EQ(scalar(gRptDb, "SELECT Title FROM RPTWINKS").nzString(), "Registration Report for Club End Date: 31/12/2025");
}

TEST_F(RegistrationReportTest, WithoutTeamTypesTheFormSaysSoAndCloses)
{
    gDb.Execute("DELETE * FROM TMREG");
    // Queued before the form is opened, because the message appears while it opens, not on a
    // click.
    host.queueAnswer(ui::vbOK);
    frmRptRegistration& w = open();
    // Gives anything the form left in the event queue its turn before its visibility is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(messages(), QStringList{"You must setup Registration Types under 'Setup/Registration Preferences' before "
                                      "you can run this report."});
    EXPECT_FALSE(w.isVisible());
}

TEST_F(RegistrationReportTest, ThePdfsReadAsTheCountsAndTheRegisteredAthletes)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    frmRptRegistration& w = open();
    ASSERT_TRUE(click(w, "cmdOk(0)"));
    ExpectBothReadBacks(homeFile("registration"), {"Registration Report for Club", "Track", "Cross", "Blue Jays", "Red Wings"});
    ASSERT_TRUE(clickTab(w, "vsIndexTabAth", 1));
    ASSERT_TRUE(click(w, "cmdOk(1)"));
    // The two reports use different file names, so the second PDF does not replace the first.
    ExpectBothReadBacks(homeFile("registered"),
                        {"Registration Report for Club", "Adams, Amy", "4 Mar 2010", "16", "10 Jan 2026", "Track, Cross",
                         "Clark, Cara", "29 Feb 2008", "18", "1 Dec 2025", "Cross", "Athletes: 2"});
}

} // namespace
