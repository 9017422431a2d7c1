// The athlete report dialog driven as a person drives it: every report choice, the filters, the
// option text the templates read, the messages, and the menu rows that open it.
#include "AthleteReportsFixture.h"
#include "PdfReadBack.h"

#include "app/frmPrint.h"
#include "app/mainwindow/MainWindowFixture.h"
#include "base/LocalText.h"
#include "common/Drive.h"
#include "data/DatabaseGlobals.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/Panel3D.h"
#include "reports/frmRptAthletes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>

using namespace ks;
using namespace ks::test;

namespace {

// AthleteOptionCode builds the string the dialog later stores as SortBy. Two letters come first:
// N, or Y for capitals, then S, or T for one team. A roster adds R while registration is in use
// and competitor numbers are off. Two rows add 2, or 9 after a month. On the labels tab postal
// order adds Z, and two rows then add nothing.
TEST(AthleteOptionCodeTest, CodesTheTemplatesRead)
{
    // The month part is the weekday of the first, counted from Sunday as 1, then the number of
    // days: Tuesday 1 March 2005 gives 3 and 31, so "331". February 2026 starts on a Sunday and
    // has 28 days, so "128".
    const QDate march2005(2005, 3, 1); // a Tuesday
    const struct {
        const char* what;
        AthleteOptionCodeInputs in;
        const char* code;
    } cases[] = {
        {"roster", {.roster = true, .registrationInUse = true}, "NSR"},
        {"roster with numbers", {.roster = true, .registrationInUse = true, .competitorNumbers = true}, "NS"},
        {"roster without registration", {.roster = true}, "NS"},
        {"monthly", {.monthly = true, .firstOfMonth = march2005}, "NS331"},
        {"monthly without a month", {.monthly = true}, "NS"},
        {"two rows", {.twoRows = true}, "NS2"},
        {"monthly two rows", {.monthly = true, .firstOfMonth = march2005, .twoRows = true}, "NS3319"},
        {"postal order", {.labelsTab = true, .postalOrder = true, .twoRows = true}, "NSZ"},
        {"capitals and one team", {.capitals = true, .oneTeam = true}, "YT"},
        {"February 2026", {.monthly = true, .firstOfMonth = QDate(2026, 2, 1)}, "NS128"},
    };
    // Each case carries its own label, so a mismatch names the combination of options that failed
    // and the loop goes on to the rest.
    for (const auto& c : cases)
        EXPECT_EQ(AthleteOptionCode(c.in).toStdString(), c.code) << c.what;
}

class frmRptAthletesTest : public AthleteReportsTest {
protected:
    // The base set-up runs first and the preview hook is replaced after it. A report that reaches
    // the preview has its texts read at that moment instead of a window opening; a run refused
    // with a message leaves both texts and shown as they were.
    void SetUp() override
    {
        AthleteReportsTest::SetUp();
        gShell.showReportPreview = [this](bool) {
            texts = ReportTexts();
            ++shown;
        };
    }
    // A second call builds the new dialog before the assignment destroys the old one, so a
    // reference from an earlier call must not be used afterwards. Global options and table rows a
    // test relies on are set before this call.
    frmRptAthletes& open()
    {
        form = std::make_unique<frmRptAthletes>();
        form->show();
        return *form;
    }
    // The column name is spliced into the SQL because a column cannot be a bound parameter. A Null
    // reads as an empty string, which lets tests check a line left out with isEmpty().
    QString header(const char* field) { return scalar(gRptDb, QStringLiteral("SELECT %1 FROM RPTWINKS").arg(field)).nzString(); }
    // ASSERT_TRUE returns from this helper, not from the test that called it, so a failed click is
    // recorded and the test carries on with its own checks. Answers to message boxes must be
    // queued before calling it.
    void print() { ASSERT_TRUE(click(*form, "SSCPrint", 0)); }

    std::unique_ptr<frmRptAthletes> form;
    // Texts of the latest previewed report; each preview replaces them.
    QStringList texts;
    // Previews since the test began. It is not reset between prints, so tests compare it with a
    // running total.
    int shown = 0;
};

TEST_F(frmRptAthletesTest, OpensOnTheRosterTabWithItsDefaults)
{
    frmRptAthletes& w = open();
    EXPECT_EQ(w.vsTab->currentIndex(), int(frmRptAthletes::RostersTab));
    EXPECT_EQ(w.SSOSex->value(), 2);
    EXPECT_EQ(w.optSort->value(), 0);
    // No list is chosen at first, which is why printing from the lists tab straight away asks for
    // a report choice.
    EXPECT_EQ(w.SSOReport->value(), -1);
    // Twelve months after an empty row, so the row index is the month number: row 3 is March and
    // row 0 means no month filter.
    EXPECT_EQ(w.cboMonth->count(), 13);
    EXPECT_EQ(w.vsTab->count(), 6);
    // A new team database has no signature lines: the defaults show.
    EXPECT_EQ(w.txtSignature[0]->text(), "By signing this form the parent/guardian agrees to abide");
    EXPECT_EQ(w.txtSignature[1]->text(), "by the policies, rules and requirements of the governing body.");
    EXPECT_TRUE(w.txtAge[0]->isVisible());
    EXPECT_FALSE(w.cboDivision->isVisible());
    EXPECT_LE(w.width(), 1366);
    EXPECT_LE(w.height(), 768);
}

// The six tabs stand in one row with every caption whole, in each language, and the dialog still
// fits a 1,366 pixel wide screen.
TEST_F(frmRptAthletesTest, EveryTabShowsItsWholeCaption)
{
    struct Case {
        int language;
        QStringList captions;
    };
    // clang-format off
    const Case cases[] = {
        {1033, {"Athlete &Rosters", "&Attendance", "C&ustom Layout", "&Contact / Mailing / Medical / Recruiting",
                "Mailing &Labels", "Athlete Registration &Form"}},
        {1031, {"&Kaderlisten", "&Anwesenheit", "&Eigenes Layout", "&Kontakt / Post / Medizin / Anwerbung", "Adress&etiketten",
                "Anmelde&formular"}},
        {1034, {"&Listas de atletas", "&Asistencia", "&Diseño propio", "&Contacto / Correo / Médico / Reclutamiento",
                "&Etiquetas postales", "&Formulario de inscripción"}},
        {3084, {"&Listes d'athlètes", "&Présences", "Mise en page &perso.", "&Contact / Courrier / Médical / Recrutement",
                "É&tiquettes postales", "&Formulaire d'inscription"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const int language = c.language;
        SCOPED_TRACE(language);
        // The language is switched before the dialog is built, and the dialog is dropped at the
        // end of each round, so each language gets a dialog made from scratch.
        SwitchLanguage(language, LanguageName(language));
        frmRptAthletes& w = open();
        // Pending layout events must run first, or the tab rectangles read below could be from
        // before the final layout.
        QCoreApplication::processEvents();
        QTabBar* bar = w.vsTab->tabBar();
        ASSERT_EQ(bar->count(), 6);
        for (int i = 0; i < bar->count(); ++i) {
            EXPECT_EQ(bar->tabText(i), c.captions.value(i)) << i;
            const QRect tab = bar->tabRect(i);
            QString caption = bar->tabText(i);
            // The ampersand marks the shortcut letter and is not drawn, so it is taken out before
            // the caption's width is measured.
            caption.remove(QLatin1Char('&'));
            // A tab lying partly outside the bar would have to be scrolled to, which breaks the
            // one-row rule; the width check after it catches a caption that was shortened to fit.
            EXPECT_TRUE(bar->rect().contains(tab)) << i << ": " << qPrintable(caption);
            EXPECT_GE(tab.width(), bar->fontMetrics().horizontalAdvance(caption)) << qPrintable(caption);
        }
        EXPECT_LE(w.frameGeometry().width(), 1366);
        form.reset();
    }
    // The language is shared by the whole process, so English is put back for the tests that
    // follow.
    SwitchLanguage(1033, LanguageName(1033));
}

// The options row holds the organisation and the signature lines: a row without a first line
// shows the default lines, a row with one shows its own.
TEST_F(frmRptAthletesTest, SignatureLinesFromTheOptionsRowOrTheDefaults)
{
    // UPDATE changes nothing in an empty table, so a row must exist before the options are set.
    if (scalar(gDb, "SELECT COUNT(*) FROM OPTIONS").nzLong() == 0)
        gDb.Execute("INSERT INTO OPTIONS (Organization) VALUES ('Harbour Club')");
    // Signature1 alone decides. With it Null, the stored second line 'Ignored' must not appear
    // either: the default lines come as a pair.
    gDb.Execute("UPDATE OPTIONS SET Organization='Harbour Club', Signature1=NULL, Signature2='Ignored', IncludeSignature=TRUE");
    {
        // The inner block ends the life of this reference before open() is called again and
        // destroys the dialog it refers to.
        frmRptAthletes& w = open();
        EXPECT_EQ(w.txtOrgName->text(), "Harbour Club");
        EXPECT_TRUE(w.chkSignature->isChecked());
        EXPECT_EQ(w.txtSignature[0]->text(), "By signing this form the parent/guardian agrees to abide");
        EXPECT_EQ(w.txtSignature[1]->text(), "by the policies, rules and requirements of the governing body.");
    }
    gDb.Execute("UPDATE OPTIONS SET Signature1='We agree', Signature2='to the rules', IncludeSignature=FALSE");
    frmRptAthletes& w = open();
    EXPECT_FALSE(w.chkSignature->isChecked());
    EXPECT_EQ(w.txtSignature[0]->text(), "We agree");
    EXPECT_EQ(w.txtSignature[1]->text(), "to the rules");
}

TEST_F(frmRptAthletesTest, InactiveBoxesKeepEachOtherInStep)
{
    frmRptAthletes& w = open();
    // Ticking the "only" box ticks the wider box with it. Unticking the wider box clears "only",
    // and ticking the wider box again does not bring "only" back.
    click(w, "chkInactiveOnly");
    EXPECT_TRUE(w.chkInactive->isChecked());
    click(w, "chkInactive");
    EXPECT_FALSE(w.chkInactiveOnly->isChecked());
    click(w, "chkInactive");
    EXPECT_FALSE(w.chkInactiveOnly->isChecked());
    // The team row sets the current team at once.
    pick(w, "CSCboTeam(0)", w.CSCboTeam->findValue("BLU"));
    EXPECT_EQ(gCurrentTeam, blue);
    // Row 0 stands for all teams, which the program keeps as team 0.
    pick(w, "CSCboTeam(0)", 0);
    EXPECT_EQ(gCurrentTeam, 0);
    // The month chooser is for the monthly form only.
    EXPECT_FALSE(w.SSDateMonth->isEnabled());
    clickTab(w, "vsTab", frmRptAthletes::AttendanceTab);
    // Choice 2 is the monthly form and choice 1 is not, so the month chooser must follow the
    // choice in both directions.
    click(w, "SSOOrient", 2);
    EXPECT_TRUE(w.SSDateMonth->isEnabled());
    click(w, "SSOOrient", 1);
    EXPECT_FALSE(w.SSDateMonth->isEnabled());
}

TEST_F(frmRptAthletesTest, AgeDivisionsTakeThePlaceOfTheAgeBoxes)
{
    // "D" selects age divisions and "O" the age boxes. It is set before the dialog opens and put
    // back at the end because the global outlives this test.
    gOptAgeGrouping = QStringLiteral("D");
    frmRptAthletes& w = open();
    EXPECT_FALSE(w.txtAge[0]->isVisible());
    EXPECT_TRUE(w.cboDivision->isVisible());
    EXPECT_GT(w.cboDivision->count(), 1);
    gOptAgeGrouping = QStringLiteral("O");
}

TEST_F(frmRptAthletesTest, MarchBirthdayRosterThenAnAttendanceFormOfTheSameVisit)
{
    frmRptAthletes& w = open();
    // Row 3 is March, as row 0 is the empty one. Adams and Baker are the two athletes of the
    // fixture born in that month.
    pick(w, "cboMonth", 3);
    print();
    ASSERT_EQ(shown, 1) << messages().join(" | ").toStdString();
    EXPECT_EQ(header("Title"), "Athlete Roster with Birthdays in March");
    EXPECT_EQ(header("SortBy"), "NSR");
    EXPECT_EQ(athInfo("LAST"), (QStringList{"Adams", "Baker"}));
    // Competitor numbers were not asked for.
    EXPECT_TRUE(athValue(adams, "COMP_NO").isEmpty());
    EXPECT_TRUE(texts.contains("Adams, Amy"));
    EXPECT_TRUE(texts.contains("A-1"));

    // The same dialog goes on, so the March choice still narrows the attendance list to Adams and
    // Baker although its title no longer mentions birthdays. What the roster run left behind must
    // not show: the R leaves the code, and the competitor number, empty before, is now filled.
    clickTab(w, "vsTab", frmRptAthletes::AttendanceTab);
    click(w, "chkCompNumber");
    click(w, "chkTwoRows");
    print();
    ASSERT_EQ(shown, 2);
    EXPECT_EQ(header("Title"), "Athlete Attendance List");
    EXPECT_EQ(header("SortBy"), "NS2");
    EXPECT_EQ(athInfo("LAST"), (QStringList{"Adams", "Baker"}));
    EXPECT_EQ(athValue(adams, "COMP_NO"), "11");
    EXPECT_TRUE(athValue(adams, "DAYP1").isEmpty()); // no phone asked for
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

TEST_F(frmRptAthletesTest, MonthlyAttendanceFormAsksForItsMonth)
{
    frmRptAthletes& w = open();
    clickTab(w, "vsTab", frmRptAthletes::AttendanceTab);
    click(w, "SSOOrient", 2);
    // The day within the month plays no part: the 17th still gives a code worked out from 1 March,
    // a Tuesday in a month of 31 days.
    w.SSDateMonth->setDate(QDate(2005, 3, 17));
    click(w, "chkTwoRows");
    // Answering No ends the run before the preview, so shown stays 0. The question is asked again
    // on the next print, which is why it is found twice in the messages.
    host.queueAnswer(ui::vbNo);
    print();
    EXPECT_EQ(shown, 0);
    host.queueAnswer(ui::vbYes);
    print();
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(messages(), QStringList(2, "Print Attendance Form for: March 2005?"));
    EXPECT_EQ(header("Title"), "Athlete Attendance List for March 2005");
    EXPECT_EQ(header("SortBy"), "NS3319");
    // The day columns must stop at the month's last day: 31 is printed and 32 is not.
    EXPECT_TRUE(texts.contains("31"));
    EXPECT_FALSE(texts.contains("32"));

    // The blank page: 29 empty lines, the header as for the real form.
    click(w, "chkBlankPage");
    // This second click unticks the two rows, so the trailing 9 goes and "NS3319" becomes "NS331".
    click(w, "chkTwoRows");
    host.queueAnswer(ui::vbYes);
    print();
    EXPECT_EQ(rows("RATHINFO"), 29);
    EXPECT_EQ(header("SortBy"), "NS331");
}

TEST_F(frmRptAthletesTest, ListsTakeTheirOwnFields)
{
    frmRptAthletes& w = open();
    clickTab(w, "vsTab", frmRptAthletes::ListsTab);
    // The message box appears while the click is being handled, so its answer has to be waiting
    // beforehand.
    host.queueAnswer(ui::vbOK);
    print();
    EXPECT_EQ(messages(), QStringList{"You need to make a Report Choice"});
    EXPECT_EQ(shown, 0);

    // Each entry holds the option's index, the title expected in the header, and one text that the
    // list must print for Amy Adams.
    const struct {
        int option;
        const char* title;
        const char* seen;
    } lists[] = {{6, "Athlete Medical Report", "Asthma"},       {0, "Athlete Email List", "amy@example.org"},
                 {1, "Athlete Contact List", "Home: 555-0101"}, {2, "Athlete Phone List", "555-0101"},
                 {7, "Athlete Custom Information", "Shirt: M"}, {8, "Athlete Mailing List", "12 Oak St"}};
    for (const auto& l : lists) {
        click(w, "SSOReport", l.option);
        print();
        EXPECT_EQ(header("Title"), l.title);
        EXPECT_TRUE(texts.contains(l.seen)) << l.title << ": " << texts.join(" | ").toStdString();
        // Medical first, then the e-mail list: the e-mail list has no medical fields.
        EXPECT_EQ(athValue(adams, "MEDCONDITION").isEmpty(), l.option != 6) << l.title;
    }
    // Six lists were previewed; the refused run at the start does not count.
    EXPECT_EQ(shown, 6);
}

// Every sort the roster offers, in the rows the template reads.
TEST_F(frmRptAthletesTest, EachSortOfTheRoster)
{
    frmRptAthletes& w = open();
    // Row 0 takes in all teams, so the five athletes of the fixture are there to be sorted.
    pick(w, "CSCboTeam(0)", 0);
    // Equal keys show how ties fall. Within a team or group, names run alphabetically, and Evans,
    // who has no group, comes before JV and V. Clark and Evans both print as 18 yet swap places
    // between the two age sorts, so sorting on whole years with names as the tie-break would fail
    // here.
    const struct {
        const char* what;
        QStringList order;
    } sorts[] = {
        {"name", {"Adams", "Baker", "Clark", "Dunn", "Evans"}},
        {"team", {"Clark", "Dunn", "Evans", "Adams", "Baker"}},
        {"age descending: the oldest first", {"Evans", "Clark", "Baker", "Adams", "Dunn"}},
        {"age ascending: the youngest first", {"Dunn", "Adams", "Baker", "Clark", "Evans"}},
        {"group", {"Evans", "Clark", "Dunn", "Adams", "Baker"}},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(sorts[i].what);
        ASSERT_TRUE(click(w, "optSort", i));
        print();
        EXPECT_EQ(athInfo("LAST"), sorts[i].order);
    }
    EXPECT_EQ(shown, 5);
}

// Each label stock the labels tab offers prints through its own template.
TEST_F(frmRptAthletesTest, EachLabelStockItsTemplate)
{
    QString printed;
    // This replaces the fixture's hook, so it has to count the previews itself; texts is not
    // filled in this test. The template path is taken at the moment of the preview.
    gShell.showReportPreview = [&](bool) {
        printed = gRptReport->path();
        ++shown;
    };
    frmRptAthletes& w = open();
    clickTab(w, "vsTab", frmRptAthletes::LabelsTab);
    // The numbers are option indexes, not positions in a row: 2 and 4 are not among them, and 3 is
    // the single-column stock.
    const std::pair<int, const char*> stocks[] = {{0, "TFAthMailing2Across.rpt"},
                                                  {1, "TFAthMailing3Across.rpt"},
                                                  {5, "TFAthMailingA4.rpt"},
                                                  {6, "TFAthMailingA4Aus.rpt"},
                                                  {3, "TFAthMailing1Across.rpt"}};
    for (const auto& [option, name] : stocks) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(click(w, "SSOLabels", option));
        print();
        // Comparing the end of the path keeps the test independent of the folder the templates are
        // in.
        EXPECT_TRUE(printed.endsWith(QLatin1String(name))) << printed.toStdString();
    }
    EXPECT_EQ(shown, 5);
}

// The roster read back from its PDF, as the program prints it and as ksreport renders it.
TEST_F(frmRptAthletesTest, TheRosterPdfReadsEveryPrintedField)
{
    // Reading the PDF needs an outside tool. Without it the test is reported as skipped rather
    // than failed, and nothing below runs.
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    frmRptAthletes& w = open();
    pick(w, "CSCboTeam(0)", 0);
    print();
    // The read-back makes sense only after a report was produced, so the test stops here if there
    // is none.
    ASSERT_EQ(shown, 1);
    // clang-format off
    ExpectBothReadBacks(homeFile("roster"),
                        {"Athlete Roster", "Name", "Team", "Groups", "Class", "Age", "Sex", "Reg #", "Club #",
                         "Adams, Amy", "RED", "V", "10", "16", "F", "A-1", "B-1",
                         "Baker, Ben", "RED", "V", "10", "17", "M", "A-2", "B-2",
                         "Clark, Cara", "BLU", "JV", "10", "18", "F",
                         "Dunn, Dan", "BLU", "JV", "10", "15", "M",
                         "Evans, Eve", "GRN", "10", "18", "F", "Athletes: 5"});
    // clang-format on
}

TEST_F(frmRptAthletesTest, RecruitingSheetsForTheAthletesWithOne)
{
    frmRptAthletes& w = open();
    clickTab(w, "vsTab", frmRptAthletes::ListsTab);
    click(w, "SSOReport", 5);
    print();
    ASSERT_EQ(shown, 1);
    // Five athletes exist but two have a recruiting sheet, so the others get no row at all rather
    // than an empty sheet.
    EXPECT_EQ(athInfo("LAST"), (QStringList{"Adams", "Clark"}));
    EXPECT_EQ(column("SELECT * FROM ATHRECR", "HS_Name"), (QStringList{"North High", "South High"}));
    EXPECT_EQ(scalar(gRptDb, "SELECT COUNT(*) FROM ATHRECR WHERE Remarks IS NOT NULL").nzLong(), 0);
    EXPECT_TRUE(texts.contains("Red Wings [RED]"));
    EXPECT_TRUE(texts.contains("6 ft 1 in"));

    // Female athletes only: Clark; by team: Blue Jays first.
    click(w, "optSort", 1);
    // Both athletes with a sheet are female, so this filter keeps them, and the team sort puts
    // Clark of BLU before Adams of RED. With choice 0 below neither is left, and the message takes
    // the place of a report.
    click(w, "SSOSex", 1);
    print();
    EXPECT_EQ(athInfo("LAST"), (QStringList{"Clark", "Adams"}));
    click(w, "SSOSex", 0);
    host.queueAnswer(ui::vbOK);
    print();
    EXPECT_EQ(messages(), QStringList{"No Athletes to Report"});
}

TEST_F(frmRptAthletesTest, LabelsOnePerAddressAndTheSecondAddress)
{
    // The stored label type is set before opening, as the dialog takes its first label choice from
    // it.
    gOptLabelType = 1;
    frmRptAthletes& w = open();
    clickTab(w, "vsTab", frmRptAthletes::LabelsTab);
    EXPECT_EQ(w.SSOLabels->value(), 1);
    print();
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(header("Title"), "Mailing Labels");
    // Adams twice (UseBoth), Clark at the address UseMailTo chooses, Dunn (no details) twice.
    EXPECT_EQ(athInfo("LAST"), (QStringList{"Adams", "Baker", "Clark", "Dunn", "Evans", "Adams", "Dunn"}));
    EXPECT_EQ(athValue(baker, "MAILTO"), "Ben Baker");
    EXPECT_EQ(athValue(clark, "ADDR"), "1 Bay Ln");
    EXPECT_TRUE(texts.contains("The Adams Family"));
    EXPECT_TRUE(texts.contains("Dr Adams"));

    // With one label per address Baker's goes, leaving six. Postal order puts the Z in the option
    // code.
    click(w, "chkNoDups");
    click(w, "chkZIPCode");
    print();
    EXPECT_EQ(athInfo("LAST"), (QStringList{"Adams", "Clark", "Dunn", "Evans", "Adams", "Dunn"}));
    EXPECT_EQ(header("SortBy"), "NSZ");
    EXPECT_FALSE(texts.contains("Ben Baker"));
    EXPECT_TRUE(w.forLabels);
    EXPECT_FALSE(w.SSStatus->isVisible());

    // Nobody with an address: nothing to print.
    gDb.Execute("DELETE * FROM ATHINFO");
    host.queueAnswer(ui::vbOK);
    print();
    EXPECT_EQ(messages(), QStringList{"No Athletes to Report"});
    EXPECT_EQ(shown, 2);
}

TEST_F(frmRptAthletesTest, RegistrationFormWithAndWithoutTheSignature)
{
    // The preference starts off, yet the form prints the "Reg #" prompt. After each kind of run,
    // printed or empty, it must be off again, or printing one form would change the program's
    // setting.
    gOptUseReg1 = false;
    frmRptAthletes& w = open();
    clickTab(w, "vsTab", frmRptAthletes::RegistrationTab);
    // The apostrophe checks that the name passes through the SQL statements unharmed.
    typeInto(w, "txtOrgName", "O'Hara Track Club");
    typeInto(w, "txtSignature", 0, "I agree to the club's rules");
    // Longer than a signature line may be: of the 100 characters, the first 78 are printed and
    // stored.
    typeInto(w, "txtSignature", 1, QString(100, QLatin1Char('x')));
    print();
    ASSERT_EQ(shown, 1);
    EXPECT_FALSE(gOptUseReg1);
    EXPECT_EQ(header("Title"), "Athlete Registration Form");
    EXPECT_EQ(header("MiscLine"), "O'Hara Track Club");
    EXPECT_TRUE(header("header1").isEmpty());
    EXPECT_EQ(athValue(adams, "REG1PROMPT"), "Reg #");
    EXPECT_EQ(athValue(adams, "REG2"), "B-1");
    EXPECT_EQ(athValue(adams, "MEDCONDITION"), "Asthma");
    // With the signature box unticked the typed name is printed but not kept. Ticking the box
    // below prints the signature lines and also writes the name, the lines and the tick to
    // OPTIONS.
    EXPECT_TRUE(scalar(gDb, "SELECT Organization FROM OPTIONS").nzString().isEmpty());
    EXPECT_TRUE(texts.contains("O'Hara Track Club"));

    click(w, "chkSignature");
    print();
    EXPECT_EQ(header("header1"), "I agree to the club's rules");
    EXPECT_EQ(header("header2"), QString(78, QLatin1Char('x')));
    EXPECT_EQ(scalar(gDb, "SELECT Organization FROM OPTIONS").nzString(), "O'Hara Track Club");
    EXPECT_EQ(scalar(gDb, "SELECT Signature2 FROM OPTIONS").nzString(), QString(78, QLatin1Char('x')));
    EXPECT_TRUE(scalar(gDb, "SELECT IncludeSignature FROM OPTIONS").nzBool());
    EXPECT_TRUE(texts.contains("I agree to the club's rules"));

    // An empty run puts the preference back too.
    typeInto(w, "txtAge", 0, "90");
    host.queueAnswer(ui::vbOK);
    print();
    EXPECT_EQ(messages(), QStringList{"No Athletes to Report"});
    EXPECT_FALSE(gOptUseReg1);

    // The blank form: one empty row.
    click(w, "chkBlankAthInfo");
    print();
    EXPECT_EQ(rows("RATHINFO"), 1);
    // Unsigned, signed and blank make three; the run without athletes is not counted.
    EXPECT_EQ(shown, 3);
}

// Each layout prints in its own orientation: Names upright, Wide across the page.
TEST_F(frmRptAthletesTest, CustomLayoutFromTheList)
{
    for (const char* layout : {"('Names', True, 'Our Names')", "('Wide', False, 'Wide Names')"}) {
        gDb.Execute(QStringLiteral("INSERT INTO CUSTOMLAYOUT (Name, Portrait, Title) VALUES ") + QLatin1String(layout));
        // The highest ID belongs to the layout just inserted, and the two value rows below are
        // tied to it by that number.
        const qint32 id = qint32(scalar(gDb, "SELECT MAX(ID) FROM CUSTOMLAYOUT").nzLong());
        gDb.Execute("INSERT INTO CUSTOMLAYOUTVALUES (LayoutID, Line, Sequence, FieldName, FieldSize, Abbr) VALUES (?, 1, 0, "
                    "'NAME', 20, 'Name')",
                    0, {db::Variant(id)});
        gDb.Execute("INSERT INTO CUSTOMLAYOUTVALUES (LayoutID, Line, Sequence, FieldName, FieldSize, Abbr) VALUES (?, 0, 0, "
                    "'Athlete', 1, 'NAME')",
                    0, {db::Variant(id)});
    }
    frmRptAthletes& w = open();
    clickTab(w, "vsTab", frmRptAthletes::CustomTab);
    host.queueAnswer(ui::vbOK);
    print();
    EXPECT_EQ(messages(), QStringList{"You must select a Custom Layout from the Available Layout List"});
    // The box has an empty row first and then the layouts by name, so 1 is Names and 2 is Wide.
    pick(w, "cboLayout", 1);
    print();
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(rows("RCUSTOM"), 5);
    EXPECT_EQ(header("Title"), "Our Names");
    EXPECT_TRUE(texts.contains("Our Names"));
    // The leading slash makes the whole file name count, not just its ending.
    EXPECT_TRUE(gRptReport->path().endsWith("/TFAthCustomLayoutPortrait.rpt")) << gRptReport->path().toStdString();
    pick(w, "cboLayout", 2);
    print();
    ASSERT_EQ(shown, 2);
    EXPECT_EQ(header("Title"), "Wide Names");
    EXPECT_TRUE(gRptReport->path().endsWith("/TFAthCustomLayout.rpt")) << gRptReport->path().toStdString();
    pick(w, "cboLayout", 1);

    // Registration type K: Adams alone, named in the title.
    click(w, "chkReg");
    pick(w, "cboRegType", 11); // the letters A to L after the heading row
    print();
    // The fixture has one athlete of type K. The title gains the type while the filter is on and
    // returns to the plain one when it is unticked.
    EXPECT_EQ(rows("RCUSTOM"), 1);
    EXPECT_EQ(header("Title"), "Our Names   Registration Type : K");

    // Unticked, the type still shown in the box narrows nothing.
    click(w, "chkReg");
    print();
    EXPECT_EQ(rows("RCUSTOM"), 5);
    EXPECT_EQ(header("Title"), "Our Names");
}

// The layout box lists the coach's layouts by name, as the designer does: no ids, no orientation;
// the chosen layout still prints in its own orientation.
TEST_F(frmRptAthletesTest, TheLayoutBoxShowsOnlyTheLayoutsNames)
{
    // Sprinters goes in before Distance Crew, so a list in order of entry would differ from the
    // list by name expected below.
    gDb.Execute("INSERT INTO CUSTOMLAYOUT (Name, Portrait, Title) VALUES ('Sprinters', False, 'Sprint Group')");
    gDb.Execute("INSERT INTO CUSTOMLAYOUT (Name, Portrait, Title) VALUES ('Distance Crew', True, 'Distance')");
    frmRptAthletes& w = open();
    ASSERT_TRUE(clickTab(w, "vsTab", frmRptAthletes::CustomTab));
    // The list is opened by a real click, because the columns are judged as they stand in the open
    // popup.
    QTest::mouseClick(w.cboLayout, Qt::LeftButton);
    auto* list = qobject_cast<QTableView*>(w.cboLayout->view());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    // Each row is written as its visible cells joined by a bar. A column counts as visible when it
    // is neither hidden nor of zero width, so an id left showing would turn "Sprinters" into
    // something like "1|Sprinters" and fail.
    QStringList seen;
    for (int r = 0; r < w.cboLayout->count(); ++r) {
        QStringList cells;
        for (int c = 0; c < w.cboLayout->model()->columnCount(); ++c)
            if (!list->isColumnHidden(c) && list->columnWidth(c) > 0)
                cells << w.cboLayout->model()->index(r, c).data().toString();
        seen << cells.join(QLatin1Char('|'));
    }
    EXPECT_EQ(seen, (QStringList{"", "Distance Crew", "Sprinters"}));
    w.cboLayout->hidePopup();
    ASSERT_TRUE(pick(w, "cboLayout", 2));
    EXPECT_EQ(w.cboLayout->currentText(), "Sprinters");
    // The orientation is out of sight but still in the row, where it can be read for the layout
    // chosen.
    EXPECT_EQ(w.cboLayout->column(2), "False");
}

// The registration-type box shows each type by its name, its heading row by the heading.
TEST_F(frmRptAthletesTest, TheRegistrationTypeBoxShowsTheTypesNames)
{
    // The table is emptied first so that the rows are known: the heading at 0, Track at 1 and
    // Cross at 2.
    gDb.Execute("DELETE FROM ATHREG");
    gDb.Execute("INSERT INTO ATHREG (ATH_REG, AREG_NAME) VALUES ('A', 'Track')");
    gDb.Execute("INSERT INTO ATHREG (ATH_REG, AREG_NAME) VALUES ('B', 'Cross')");
    frmRptAthletes& w = open();
    ASSERT_TRUE(clickTab(w, "vsTab", frmRptAthletes::CustomTab));
    EXPECT_EQ(w.cboRegType->currentText(), "Reg Types");
    ASSERT_TRUE(pick(w, "cboRegType", 2));
    EXPECT_EQ(w.cboRegType->currentText(), "Cross");
    // The box shows the name while column 0 still gives the letter the athletes are matched by.
    EXPECT_EQ(w.cboRegType->column(0), "B");
}

// --- From the main window -------------------------------------------------------------------------

class AthleteReportsMenuTest : public MainWindowTest {};

TEST_F(AthleteReportsMenuTest, ReportsAndLabelsOpenTheDialog)
{
    frmMDI& w = startWith(makeTeam());
    // Whatever the start of the main window left in the host is dropped, so the message count at
    // the end covers the two dialogs alone.
    host.clear();
    const struct {
        const char* row;
        int tab;
        bool labels;
    } rows[] = {{"mnuAdminRpt(0)", frmRptAthletes::RostersTab, false}, {"mnuLabel(3)", frmRptAthletes::LabelsTab, true}};
    for (const auto& r : rows) {
        QAction* item = action(r.row);
        ASSERT_TRUE(item) << r.row;
        ASSERT_TRUE(item->isEnabled()) << r.row;
        bool seen = false;
        // The handler is queued before the menu row is triggered, because the dialog is modal and
        // trigger() returns after it has closed. The handler must therefore close the dialog
        // itself, which the second button does.
        host.queueModal(QStringLiteral("frmRptAthletes"), [&](QDialog& d) {
            auto& reports = dynamic_cast<frmRptAthletes&>(d);
            EXPECT_EQ(reports.vsTab->currentIndex(), r.tab) << r.row;
            EXPECT_EQ(reports.forLabels, r.labels) << r.row;
            // No athletes in a new team: the message, no report.
            host.queueAnswer(ui::vbOK);
            click(reports, "SSCPrint", 0);
            click(reports, "SSCPrint", 1);
            seen = true;
        });
        item->trigger();
        // Without this check a menu row that opened nothing would pass, since the expectations
        // inside the handler would never run.
        EXPECT_TRUE(seen) << r.row;
    }
    EXPECT_EQ(messages(), QStringList(2, "No Athletes to Report"));
    // Nothing queued may be left over: an unused answer would mean that an expected message did
    // not appear.
    EXPECT_TRUE(host.drained());
    (void)w;
}

} // namespace

namespace {

// A custom layout keeps the athletes born in the month chosen on the Rosters tab, January and
// December as any other; the empty row keeps everyone.
TEST_F(frmRptAthletesTest, ACustomLayoutKeepsTheBirthMonthChosen)
{
    // January and December are the two ends of the month list, where an index off by one would
    // show first. No other athlete of the fixture is born in either.
    athlete("Frost", "Fay", "F", green, QDate(2009, 1, 31), "");
    athlete("Gray", "Gus", "M", green, QDate(2010, 12, 1), "");
    gDb.Execute("INSERT INTO CUSTOMLAYOUT (Name, Portrait, Title) VALUES ('Last Names', True, 'Last Names')");
    const qint32 id = qint32(scalar(gDb, "SELECT MAX(ID) FROM CUSTOMLAYOUT").nzLong());
    for (const char* value : {"(?, 1, 0, 'LAST', 20, 'Last')", "(?, 0, 0, 'Last', 1, 'LAST')"})
        gDb.Execute(QStringLiteral("INSERT INTO CUSTOMLAYOUTVALUES (LayoutID, Line, Sequence, FieldName, FieldSize, Abbr) "
                                   "VALUES ")
                        + QLatin1String(value),
                    0, {db::Variant(id)});
    frmRptAthletes& w = open();
    // Month 0 keeps all seven. Dunn and Evans appear there alone, as their birth months are not
    // among those tried.
    const std::pair<int, QStringList> months[] = {
        {0, {"Adams", "Baker", "Clark", "Dunn", "Evans", "Frost", "Gray"}},
        {1, {"Frost"}},
        {2, {"Clark"}},
        {3, {"Adams", "Baker"}},
        {12, {"Gray"}},
    };
    for (const auto& [month, names] : months) {
        SCOPED_TRACE(month);
        // The month list sits on the Rosters tab; its choice holds for the custom layout too.
        ASSERT_TRUE(clickTab(w, "vsTab", frmRptAthletes::RostersTab));
        ASSERT_TRUE(pick(w, "cboMonth", month));
        ASSERT_TRUE(clickTab(w, "vsTab", frmRptAthletes::CustomTab));
        ASSERT_TRUE(pick(w, "cboLayout", 1));
        print();
        QStringList printed;
        // The printed line may be padded to the layout's field width of 20, so it is trimmed
        // before the names are compared.
        for (const QString& line : column("SELECT * FROM RCUSTOM", "LINE1"))
            printed << line.trimmed();
        EXPECT_EQ(printed, names);
    }
}

} // namespace

namespace {

// By age divisions the division box and its label stand where the age boxes and their labels
// were; the registration form's organization name keeps its label either way.
TEST_F(frmRptAthletesTest, ByDivisionsTheAgeLabelsGoAndTheOrganizationLabelStays)
{
    for (const char* grouping : {"O", "D"}) {
        SCOPED_TRACE(grouping);
        // The grouping is set before open(), which builds a new dialog for each of the two values.
        gOptAgeGrouping = QString::fromLatin1(grouping);
        frmRptAthletes& w = open();
        const bool byDivision = gOptAgeGrouping == QLatin1String("D");
        // The controls are found by object name, index included, because the labels are checked as
        // well as the boxes.
        for (const char* name : {"lblAge(0)", "lblAge(1)", "txtAge(0)", "txtAge(1)"}) {
            auto* control = w.findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_TRUE(control) << name;
            EXPECT_EQ(control->isVisible(), !byDivision) << name;
        }
        EXPECT_EQ(w.cboDivision->isVisible(), byDivision);
        ASSERT_TRUE(clickTab(w, "vsTab", frmRptAthletes::RegistrationTab));
        // This label shares its array name with the two age labels. Hiding the array as a whole
        // would take the organization's caption away too, so index 2 is checked under both
        // groupings.
        auto* organization = w.findChild<QLabel*>(QStringLiteral("lblAge(2)"));
        ASSERT_TRUE(organization);
        EXPECT_TRUE(organization->isVisible());
        EXPECT_EQ(organization->text(), QStringLiteral("Organization Name"));
    }
    gOptAgeGrouping = QStringLiteral("O");
}

} // namespace
