// The team report and team mailing labels: which teams a run takes, the athlete counts it stores
// (or, for a report-only user, only prints), the coach rows, the label rows cut to their fields,
// the header row, the "no teams" message and the templates' printed text.
#include "AthleteReportsFixture.h"
#include "PdfReadBack.h"

#include "common/Drive.h"
#include "data/CurrentSelection.h"
#include "data/PasswordFile.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "reports/frmRptTeams.h"

#include <QLineEdit>

using namespace ks;
using namespace ks::test;

namespace {

// Runs the team dialog frmRptTeams both as the team list and as mailing labels, and checks what a
// run leaves behind. SetUp() seeds three teams and their coaches, and open() shows the dialog in
// one of its two modes. Pressing cmdOk fills the reports database: the list goes to copies of TEAM
// and COACHES, the labels to RATHINFO, and the header to RPTWINKS. Tests compare those rows with
// the team file gDb, where NumAth starts at 99 so that a stored count can be told from an
// untouched one. Most previews are only counted, through a replaced hook, while the loaded report
// stays readable in gRptReport.
class TeamReportTest : public AthleteReportsTest {
protected:
    void SetUp() override
    {
        // The base goes first: it supplies the team keys red, blue and green that the rest of this
        // method uses.
        AthleteReportsTest::SetUp();
        // Replacing the hook keeps a preview window from opening; shown then tells whether a run
        // got as far as its preview.
        gShell.showReportPreview = [this](bool) { ++shown; };
        // At this level a run may store its counts in the team file; the report-only test raises
        // it to 3.
        gUserLevel = 1;
        athlete("Fox", "Finn", "M", red, QDate(2010, 1, 1), "V", true); // inactive
        // clang-format off
        setTeam(red, {{"MailTo", "Attn: Coach Reed"}, {"TAddr", "1 Stadium Way"}, {"TCity", "Springfield"},
                      {"TState", "IL"}, {"TZip", "62701"}, {"TType", "SCH"}, {"MailType", "A"}, {"Day", "555-1000"}});
        // Blue's MailTo is longer than the label's 30 characters and its city is empty, while
        // green has a city but no state. Between them they cover the cut and the city lines that
        // take no comma.
        setTeam(blue, {{"MailTo", "Blue Jays Boosters Club of the Bay Area!"}, {"TAddr", "2 Shore Rd"}, {"TCity", ""},
                       {"TState", "DE"}, {"TZip", "19901"}, {"TType", "AGE"}, {"MailType", "B"}});
        // clang-format on
        setTeam(green, {{"TCity", "Lewes"}, {"TState", ""}, {"TZip", "19958"}, {"TType", "SCH"}, {"MailType", "'"}});
        // The assistant is inserted before the head coach, so a list that starts with the head
        // must have been sorted and cannot merely follow insertion order.
        coach(red, "Pat Assistant", false, "CPR");
        coach(red, "Lee Head", true, "Level 2");
        coach(blue, "Sam Blue", false, "");
        // No team has 99 athletes, so a 99 found after a run means that the run did not write that
        // row.
        gDb.Execute("UPDATE TEAM SET NumAth=99");
    }
    void TearDown() override
    {
        // The dialog is destroyed before the base fixture is torn down, so it does not outlive
        // what the base set up for it.
        form.reset();
        // Picking a team in the dialog changes this global, which would otherwise carry over into
        // the next test.
        gCurrentTeam = 0;
        AthleteReportsTest::TearDown();
    }

    void setTeam(qint32 key, std::initializer_list<std::pair<const char*, const char*>> fields)
    {
        // A column name cannot be a parameter, so it is put into the statement text. The value is
        // bound, which lets green's mail type be a single quote without breaking the SQL.
        for (const auto& [field, value] : fields)
            gDb.Execute(QStringLiteral("UPDATE TEAM SET %1=? WHERE Team=?").arg(QLatin1String(field)), 0,
                        db::Params{QString::fromUtf8(value), key});
    }
    void coach(qint32 key, const char* name, bool head, const char* cert)
    {
        gDb.Execute("INSERT INTO COACHES (Team, CName, Head, Cert1) VALUES (?, ?, ?, ?)", 0,
                    db::Params{key, QString::fromLatin1(name), head, QString::fromLatin1(cert)});
    }
    frmRptTeams& open(bool labels)
    {
        // Assigning here destroys the dialog from an earlier call, so a reference returned by that
        // call must not be used afterwards.
        form = std::make_unique<frmRptTeams>();
        // The mode is set before show(), so that the title and the visible option frames already
        // match it when the dialog appears.
        form->forLabels = labels;
        form->show();
        return *form;
    }
    // Gives one "code=count" entry per team in code order. It takes the database as an argument so
    // that the team file and the reports copy can be compared in the same form.
    QStringList teamCounts(db::Database& database)
    {
        QStringList out;
        db::Recordset rs = database.OpenRecordset("SELECT TCode, NumAth FROM TEAM ORDER BY TCode", db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Value(0).nzString() + QLatin1Char('=') + rs.Value(1).nzString();
        rs.Close();
        return out;
    }
    QString header(const char* field) { return scalar(gRptDb, QStringLiteral("SELECT %1 FROM RPTWINKS").arg(field)).nzString(); }

    std::unique_ptr<frmRptTeams> form;
    int shown = 0;
};

TEST_F(TeamReportTest, TheReportCountsActiveAthletesAndListsHeadCoachesFirst)
{
    frmRptTeams& w = open(false);
    EXPECT_TRUE(w.SSFOptions->isVisible());
    EXPECT_FALSE(w.ssfLabels->isVisible());
    EXPECT_FALSE(w.txtMailType->isVisible());
    EXPECT_EQ(w.windowTitle(), "Team Report");
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(shown, 1);
    // By name: Blue Jays, Green Hawks, Red Wings; the inactive Fox is not counted.
    EXPECT_EQ(column("SELECT * FROM TEAM", "TName"), (QStringList{"Blue Jays", "Green Hawks", "Red Wings"}));
    EXPECT_EQ(teamCounts(gDb), (QStringList{"BLU=2", "GRN=1", "RED=2"}));
    EXPECT_EQ(teamCounts(gRptDb), (QStringList{"BLU=2", "GRN=1", "RED=2"}));
    EXPECT_EQ(header("Total1"), "3");
    // The total is the sum of the teams' counts: 2 + 1 + 2 = 5.
    EXPECT_EQ(header("Total2"), "5");
    EXPECT_EQ(header("Title"), "Team List (by Team Name)");
    EXPECT_EQ(header("SortBy"), "NNT");
    EXPECT_EQ(header("MiscLine"), "");
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM COACHES WHERE Team=%1").arg(red), "CName"),
              (QStringList{"Lee Head", "Pat Assistant"}));
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM COACHES WHERE Team=%1").arg(red), "Cert1"), (QStringList{"Level 2", "CPR"}));
    EXPECT_TRUE(w.isVisible());

    // Inactive athletes counted, by code, coaches without their certifications.
    click(w, "chkInactive");
    // The check boxes toggle. Certifications were on in the first run, which printed "Level 2" and
    // "CPR", so this click turns them off.
    click(w, "chkCert");
    click(w, "optSort", 1);
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(column("SELECT * FROM TEAM", "TCode"), (QStringList{"BLU", "GRN", "RED"}));
    // Fox now counts, taking red from 2 to 3 and the total from 5 to 6.
    EXPECT_EQ(teamCounts(gDb), (QStringList{"BLU=2", "GRN=1", "RED=3"}));
    EXPECT_EQ(header("Total2"), "6");
    EXPECT_EQ(header("Title"), "Team List (by Team Code)");
    EXPECT_EQ(header("SortBy"), "NYC");
    EXPECT_EQ(header("MiscLine"), "Includes Inactive Athletes");
    // Leaving out certifications blanks the field but keeps the coach rows, so all three coaches
    // are still there.
    EXPECT_EQ(column("SELECT * FROM COACHES", "Cert1"), (QStringList{"", "", ""}));

    // Without coaches the copy stays empty, and certifications cannot be chosen.
    click(w, "chkCoaches");
    EXPECT_FALSE(w.chkCert->isEnabled());
    ASSERT_TRUE(click(w, "cmdOk"));
    // The earlier runs left three coaches in the copy, so 0 shows that a run empties the table
    // even when it adds nothing.
    EXPECT_EQ(rows("COACHES"), 0);
}

// The list prints in the order of its rows: by name, teams of one name by code; or by code.
TEST_F(TeamReportTest, TheListIsByNameThenCodeOrByCode)
{
    // The new name puts red first by name although its code sorts last, so the two orders cannot
    // be confused. Green then shares the name Blue Jays with blue, which leaves the code to decide
    // between them.
    setTeam(red, {{"TName", "Aardvarks"}});
    setTeam(green, {{"TName", "Blue Jays"}});
    frmRptTeams& w = open(false);
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(column("SELECT * FROM TEAM", "TCode"), (QStringList{"RED", "BLU", "GRN"}));
    ASSERT_TRUE(click(w, "optSort", 1));
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(column("SELECT * FROM TEAM", "TCode"), (QStringList{"BLU", "GRN", "RED"}));
}

TEST_F(TeamReportTest, ATeamOrATypeNarrowsTheList)
{
    frmRptTeams& w = open(false);
    ASSERT_TRUE(pick(w, "CSCboType", 2)); // School
    // The type and team filters exclude each other: choosing one disables the other until the
    // choice is set back to the blank row.
    EXPECT_FALSE(w.CSCboTeam->isEnabled());
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(column("SELECT * FROM TEAM", "TCode"), (QStringList{"GRN", "RED"}));
    ASSERT_TRUE(pick(w, "CSCboType", 0));
    EXPECT_TRUE(w.CSCboTeam->isEnabled());

    // The runs above stored real counts, so 99 is put back to show which rows the next run writes.
    gDb.Execute("UPDATE TEAM SET NumAth=99");
    ASSERT_TRUE(pick(w, "CSCboTeam(0)", 1)); // BLU, first by code
    EXPECT_EQ(gCurrentTeam, blue);
    EXPECT_FALSE(w.CSCboType->isEnabled());
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(column("SELECT * FROM TEAM", "TCode"), (QStringList{"BLU"}));
    EXPECT_EQ(header("Total1"), "1");
    EXPECT_TRUE(header("Title").startsWith("Team Report for : ")) << header("Title").toStdString();
    // Only the chosen team's count is stored.
    EXPECT_EQ(teamCounts(gDb), (QStringList{"BLU=2", "GRN=99", "RED=99"}));
}

// Every row of the type list: the blank row takes every team, each type only its own.
TEST_F(TeamReportTest, EachRowOfTheTypeListTakesItsTeams)
{
    struct Case {
        int row;
        QStringList codes;
    };
    // The blank row comes last, so it has to lift the filter left by the rows before it and bring
    // all three teams back.
    const Case cases[] = {{2, {"GRN", "RED"}}, {1, {"BLU"}}, {0, {"BLU", "GRN", "RED"}}};
    frmRptTeams& w = open(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(pick(w, "CSCboType", c.row));
        ASSERT_TRUE(click(w, "cmdOk"));
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
        EXPECT_EQ(column("SELECT * FROM TEAM", "TCode"), c.codes);
        EXPECT_EQ(header("Total1"), QString::number(c.codes.size()));
    }
}

TEST_F(TeamReportTest, AReportOnlyUserLeavesTheTeamsAsTheyWere)
{
    gUserLevel = 3;
    frmRptTeams& w = open(false);
    ASSERT_TRUE(click(w, "cmdOk"));
    // The team file keeps its 99s while the reports copy gets the real counts, so the printed
    // report is still correct.
    EXPECT_EQ(teamCounts(gDb), (QStringList{"BLU=99", "GRN=99", "RED=99"}));
    EXPECT_EQ(teamCounts(gRptDb), (QStringList{"BLU=2", "GRN=1", "RED=2"}));
    EXPECT_EQ(shown, 1);
}

TEST_F(TeamReportTest, NoTeamsShowsTheMessageAndEmptiesTheCoaches)
{
    frmRptTeams& w = open(false);
    ASSERT_TRUE(click(w, "cmdOk"));
    // Makes sure the first run filled the table; without that, the 0 after the second run would
    // prove nothing.
    ASSERT_GT(rows("COACHES"), 0);
    gDb.Execute("DELETE * FROM TEAM");
    // The answer is queued before the click, because the message box opens during the click and
    // waits for it.
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(messages(), QStringList{"No teams to report."});
    EXPECT_EQ(rows("COACHES"), 0);
    // Still 1 from the first run: a run that finds no teams shows its message and no preview.
    EXPECT_EQ(shown, 1);
}

TEST_F(TeamReportTest, LabelsAreCutToTheirFieldsAndTheMailTypeIsAValue)
{
    frmRptTeams& w = open(true);
    EXPECT_EQ(w.windowTitle(), "Team Mailing Labels");
    EXPECT_EQ(w.SSFFilters->title(), "Label Filters");
    EXPECT_TRUE(w.ssfLabels->isVisible());
    EXPECT_FALSE(w.SSFOptions->isVisible());
    // A marker row in the reports copy of TEAM. A label run that rebuilt the copy, as the list run
    // does, would remove it.
    gRptDb.Execute("INSERT INTO TEAM (TName) VALUES ('Kept')");
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(athInfo("MAILTO"), (QStringList{"Blue Jays", "Green Hawks", "Red Wings"}));
    // The address line starts with MailTo. Blue's is cut after "the", its 30th character, and
    // green has neither MailTo nor street, so its line is empty.
    EXPECT_EQ(athInfo("ADDR"), (QStringList{"Blue Jays Boosters Club of the", "", "Attn: Coach Reed"}));
    // The comma appears only between a city and a state: blue has no city and green no state, so
    // only red's line has one.
    EXPECT_EQ(athInfo("CITYSTZIP"), (QStringList{"DE 19901", "Lewes 19958", "Springfield, IL 62701"}));
    EXPECT_EQ(header("Total1"), "0");
    EXPECT_EQ(header("Total2"), "0");
    EXPECT_EQ(column("SELECT * FROM TEAM", "TName"), QStringList{"Kept"}); // the copy is not touched
    EXPECT_EQ(teamCounts(gDb), (QStringList{"BLU=99", "GRN=99", "RED=99"}));

    // A quote in the mail type is only a value.
    typeInto(w, "txtMailType", "'");
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(athInfo("MAILTO"), QStringList{"Green Hawks"});
    // The mail type is one letter: "AB" typed is type A.
    typeInto(w, "txtMailType", "AB");
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(athInfo("MAILTO"), QStringList{"Red Wings"});
    typeInto(w, "txtMailType", "A");
    // The filters apply together. Blue is an age group team but has mail type B, and red has mail
    // type A but is a school, so no team passes both.
    ASSERT_TRUE(pick(w, "CSCboType", 1)); // Age Group: no team of mail type A
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_EQ(messages(), QStringList{"No teams to report."});
}

// Each of the team's texts at its full size fits its label field whole: the city line of a
// thirty-letter city, a state of three and a zip of ten is the label's forty-six characters.
TEST_F(TeamReportTest, ALabelOfFullSizedTeamTextsKeepsEveryCharacter)
{
    // clang-format off
    setTeam(red, {{"TName", "Red Wings Track and Field Club"}, {"MailTo", "Attn: Head Coach of the Red Wings"},
                  {"TAddr", "1234 Old Mill Stream Road East"}, {"TCity", "Port Saint Lucie West Villages"},
                  {"TState", "NSW"}, {"TZip", "12345-6789"}, {"TCntry", "AUS"}});
    // clang-format on
    frmRptTeams& w = open(true);
    ASSERT_TRUE(click(w, "cmdOk"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    // Reads one field of red's label. The asterisk is the wildcard of this SQL dialect, and only
    // red's name begins with "Red".
    const auto label = [](const char* field) {
        return scalar(gRptDb, QStringLiteral("SELECT %1 FROM RATHINFO WHERE MAILTO LIKE 'Red*'").arg(field))
            .nzString()
            .toStdString();
    };
    EXPECT_EQ(label("MAILTO"), "Red Wings Track and Field Club");
    // MailTo has 33 characters and comes back as its first 30, unlike the other texts here, which
    // come back whole.
    EXPECT_EQ(label("ADDR"), "Attn: Head Coach of the Red Wi");
    EXPECT_EQ(label("SECADDR"), "1234 Old Mill Stream Road East");
    // 30 for the city, 2 for the comma and space, 3 for the state, 1 for the space and 10 for the
    // zip make 46.
    EXPECT_EQ(label("CITYSTZIP"), "Port Saint Lucie West Villages, NSW 12345-6789");
    EXPECT_EQ(label("CNTRY"), "AUS");
}

TEST_F(TeamReportTest, EachLabelOptionPrintsItsSheet)
{
    struct Case {
        int option;
        const char* file;
    };
    // clang-format off
    const Case cases[] = {{3, "TFAthMailing1Across.rpt"}, {0, "TFAthMailing2Across.rpt"}, {1, "TFAthMailing3Across.rpt"},
                          {5, "TFAthMailingA4.rpt"},     {6, "TFAthMailingA4Aus.rpt"}};
    // clang-format on
    frmRptTeams& w = open(true);
    // One dialog serves all the cases, so each option must replace the sheet loaded by the one
    // before it.
    for (const Case& c : cases) {
        ASSERT_TRUE(click(w, "SSOLabels", c.option)) << c.option;
        ASSERT_TRUE(click(w, "cmdOk"));
        ASSERT_TRUE(gRptReport) << c.option;
        EXPECT_TRUE(gRptReport->path().endsWith(QLatin1String(c.file), Qt::CaseInsensitive))
            << c.option << " " << gRptReport->path().toStdString();
        // The right file name alone is not enough: the sheet must also print a seeded team.
        EXPECT_TRUE(ReportTexts().join(' ').contains("Green Hawks")) << c.option;
    }
}

TEST_F(TeamReportTest, ALabelTypeNamingNoOptionChoosesThreeAcross)
{
    // The remembered label type is set before the dialog opens, since the dialog takes its
    // starting option from it. 4 matches no option and falls back to 1.
    gOptLabelType = 4;
    frmRptTeams& w = open(true);
    EXPECT_EQ(w.SSOLabels->value(), 1);
    // open() destroys the dialog behind w, so each step binds a new reference.
    gOptLabelType = 5;
    frmRptTeams& again = open(true);
    EXPECT_EQ(again.SSOLabels->value(), 5);
    gOptLabelType = 0;
    frmRptTeams& first = open(true);
    EXPECT_EQ(first.SSOLabels->value(), 0) << "the first option is an option";
}

TEST_F(TeamReportTest, TheTemplatePrintsTeamsCoachesAndTotals)
{
    frmRptTeams& w = open(false);
    ASSERT_TRUE(click(w, "cmdOk"));
    ASSERT_TRUE(gRptReport);
    const QString text = ReportTexts().join(' ');
    // "School" and "Age Group" are stored as SCH and AGE, so finding the words shows that the type
    // codes are translated for print.
    for (const char* want : {"Team List (by Team Name)", "Blue Jays", "Red Wings", "Lee Head", "Pat Assistant", "Level 2",
                             "1 Stadium Way", "555-1000", "School", "Age Group"})
        EXPECT_TRUE(text.contains(QLatin1String(want))) << want << "\n" << text.toStdString();
    // Checks the order on the printed page as well, not just in the rows of the copy.
    EXPECT_LT(text.indexOf("Lee Head"), text.indexOf("Pat Assistant"));
    EXPECT_TRUE(text.contains(QRegularExpression("Athletes:\\s*5"))) << text.toStdString();
}

// A coach as the coach window keeps one: first and last name and a title, no full name. The name
// stands in the name column, the title in its own.
TEST_F(TeamReportTest, ACoachWithoutAFullNamePrintsFirstAndLastName)
{
    gDb.Execute("DELETE FROM COACHES");
    // Any team will do for this test; the lowest key is simply one that is sure to exist.
    const qint32 team = scalar(gDb, "SELECT MIN(Team) FROM TEAM").nzLong();
    gDb.Execute("INSERT INTO COACHES (Team, cLastName, cFirstName, CTitle) VALUES (?, 'Coachman', 'Kim', 'Head Coach')", 0,
                db::Params{team});
    frmRptTeams& w = open(false);
    // With coaches switched off the name would be missing for another reason, so the default is
    // checked first.
    ASSERT_TRUE(w.chkCoaches->isChecked());
    ASSERT_TRUE(click(w, "cmdOk"));
    ASSERT_TRUE(gRptReport);
    const QStringList texts = ReportTexts();
    // indexOf() on a string list matches whole entries, so the first and last name must print
    // together as one text.
    const qsizetype name = texts.indexOf(QStringLiteral("Kim Coachman"));
    ASSERT_GE(name, 0) << texts.join('|').toStdString();
    // The title must be the very next text. value() gives an empty string past the end, so a
    // missing title fails the comparison without an out-of-range access.
    EXPECT_EQ(texts.value(name + 1), QStringLiteral("Head Coach")) << texts.join('|').toStdString();
}

TEST_F(TeamReportTest, ThePdfsReadAsTheTeamListAndTheLabels)
{
    // The read-back relies on the external pdftotext tool, so the test is skipped where it is not
    // installed.
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    frmRptTeams& list = open(false);
    ASSERT_TRUE(click(list, "cmdOk"));
    // The list prints red's city line without a comma, "Springfield IL 62701", while the labels
    // below have one; the two expectations differ on purpose.
    ExpectBothReadBacks(homeFile("teams"),
                        {"Team List (by Team Name)", "Blue Jays", "2 Shore Rd", "Sam Blue", "Green Hawks", "Red Wings",
                         "Attn: Coach Reed", "555-1000", "1 Stadium Way", "Springfield IL 62701", "Lee Head", "Level 2",
                         "Pat Assistant", "CPR", "Teams:       3", "Athletes:            5"});
    frmRptTeams& labels = open(true);
    ASSERT_TRUE(click(labels, "cmdOk"));
    // Three across: Blue Jays and Green Hawks side by side, Red Wings below.
    ExpectBothReadBacks(homeFile("teamlabels"),
                        {"Blue Jays", "Green Hawks", "Blue Jays Boosters Club of the", "DE 19901", "Lewes 19958", "Red Wings",
                         "Attn: Coach Reed", "1 Stadium Way", "Springfield, IL 62701"});
    // Every other sheet: one across, two across and the A4 sheets.
    for (int option : {3, 0, 5, 6}) {
        ASSERT_TRUE(click(labels, "SSOLabels", option)) << option;
        ASSERT_TRUE(click(labels, "cmdOk"));
        // The option number in the file name gives each sheet its own output, so one does not
        // overwrite another.
        ExpectBothReadBacks(homeFile(QStringLiteral("teamlabels%1").arg(option)),
                            {"Red Wings", "Attn: Coach Reed", "1 Stadium Way", "Springfield, IL 62701"});
    }
}

} // namespace
