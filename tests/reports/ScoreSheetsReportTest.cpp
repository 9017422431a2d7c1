// The score sheets: the blank sheets' titles and lanes, a meet's sheets a line an event, a lane or
// an admitted athlete, the age, sex and division filters, the form's rules, the menu rows and the
// templates read back from PDF.
#include "MeetReportsPreviewFixture.h"

#include "app/mainwindow/MainWindowFixture.h"
#include "common/Drive.h"
#include "common/Overlaps.h"
#include "common/PdfText.h"
#include "core/Ages.h"
#include "core/LookupArrays.h"
#include "data/GetOptions.h"
#include "platform/report/Printing.h"
#include "platform/ml/StringTables.h"
#include "platform/report/Report.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/TestHost.h"
#include "reports/frmRptScoreSheets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardPaths>

using namespace ks;
using ks::test::AthleteRow;
using ks::test::click;
using ks::test::ExpectInOrder;
using ks::test::MeetRow;
using ks::test::typeInto;

namespace {

class ScoreSheetsTest : public ks::test::MeetReportsPreviewTest {
protected:
    void SetUp() override
    {
        MeetReportsPreviewTest::SetUp();
        club = addTeam(QStringLiteral("CLB"));
        meet = addMeet({.start = QDate(2010, 6, 5),
                        .name = QStringLiteral("June Meet"),
                        .ageGroups = QStringLiteral("A"),
                        .ageUp = QDate(2010, 6, 1)});
        gTeamCount = GetTeamArray();
        gCurrentMeet = meet;
        gOptRptUCase = false;
    }
    void TearDown() override
    {
        gOptRptUCase = false;
        MeetReportsPreviewTest::TearDown();
    }
    void event(int code, qint32 distance, const char* sex, int loHi, int mtEv, const QString& division = QString(),
               int bracket = 0)
    {
        exec(QStringLiteral("INSERT INTO MTEVENTE (MEET, MTEV, MTEVX, LO_HI, DISTANCE, EVENT, SEX, I_R, DIVISION, EVENT_YM, "
                            "BRACKET) VALUES (?, ?, '', ?, ?, ?, ?, 'I', ?, 'M', ?)"),
             {db::Variant(meet), db::Variant(mtEv), db::Variant(loHi), db::Variant(distance), db::Variant(code),
              db::Variant(QString::fromLatin1(sex)), db::Variant(division), db::Variant(bracket)});
    }
    qint32 athlete(const char* last, const char* sex, const QDate& birth, int compNo)
    {
        // clang-format off
        const qint32 a = addAthlete({.team = club, .last = QString::fromLatin1(last), .first = QStringLiteral("Pat"),
                                     .sex = QString::fromLatin1(sex), .birth = birth});
        // clang-format on
        exec(QStringLiteral("UPDATE ATHLETE SET Comp_No=? WHERE Athlete=?"), {db::Variant(compNo), db::Variant(a)});
        return a;
    }
    QStringList col(const char* c) { return column(QStringLiteral("SELECT * FROM RMEETI"), QLatin1String(c)); }
    // The meet's high jump sheets without athletes, printed with no message.
    void printHighJumpSheets()
    {
        frmRptScoreSheets form;
        form.show();
        ASSERT_TRUE(click(form, "optReport", 1));
        ASSERT_TRUE(click(form, "optEvent", 0));
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    }
    QString title() { return scalar(gRptDb, "SELECT Title FROM RPTWINKS").nzString(); }
    QString sortText() { return scalar(gRptDb, "SELECT Sortby FROM RPTWINKS").nzString(); }

    qint32 club = 0, meet = 0;
};

// The three sheet kinds read with single blanks in every language the program speaks.
TEST_F(ScoreSheetsTest, TheSheetKindsReadWithSingleBlanksInEveryLanguage)
{
    const struct {
        int language;
        QStringList kinds;
    } cases[] = {
        {ml::LangEnglish,
         {"Blank Form (no events or athlete names)", "Form with Events (no athlete names)",
          "Form with Events and Eligible Athletes"}},
        {ml::LangGerman, {"", "Blatt mit Disziplinen (ohne Athleten)", "Blatt mit Disziplinen und startberechtigten Athleten"}},
        {ml::LangSpanish, {"", "Hoja con pruebas (sin atletas)", "Hoja con pruebas y atletas elegibles"}},
        {ml::LangFrenchCanadian, {"", "Feuille avec épreuves (sans athlètes)", "Feuille avec épreuves et athlètes admissibles"}},
    };
    // Switched as the program switches it: a form takes its captions from the tables only when
    // the interface is not English.
    const ks::test::EnglishAfterwards englishAfter;
    for (const auto& c : cases) {
        SwitchLanguage(c.language, LanguageName(c.language));
        frmRptScoreSheets form;
        form.show();
        for (int i = 1; i < 3; ++i)
            EXPECT_EQ((*form.optReport)(i)->text().remove(QLatin1Char('&')), c.kinds[i]) << c.language;
        EXPECT_FALSE((*form.optReport)(0)->text().contains(QStringLiteral("  "))) << c.language;
    }
}

TEST_F(ScoreSheetsTest, OpensOnTheBlankHighJumpSheetAndItsRules)
{
    frmRptScoreSheets form;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Meet Score Sheets");
    EXPECT_EQ(form.optReport->value(), 0);
    EXPECT_EQ(form.optEvent->value(), 0);
    EXPECT_EQ(form.SSOSex->value(), 0);
    EXPECT_EQ(gCurrentMeet, meet);
    EXPECT_TRUE(form.chkLandscape->isEnabled());
    EXPECT_TRUE(form.chkGender->isEnabled());
    EXPECT_FALSE(form.txtLanes->isEnabled());
    EXPECT_FALSE(form.chkByEvent->isEnabled());
    // The meet groups by age groups: the age boxes show, the division does not.
    EXPECT_TRUE(form.txtAge[0]->isVisible());
    EXPECT_FALSE(form.cboDivision->isVisible());
    ASSERT_TRUE(click(form, "optEvent", 3));
    EXPECT_TRUE(form.txtLanes->isEnabled());
    EXPECT_FALSE(form.chkGender->isEnabled());
    EXPECT_FALSE(form.chkLandscape->isEnabled());
    ASSERT_TRUE(click(form, "optReport", 2));
    EXPECT_TRUE(form.chkByEvent->isEnabled());
    ASSERT_TRUE(click(form, "SSOSex", 1));
    EXPECT_FALSE(form.chkByEvent->isEnabled());
    ASSERT_TRUE(click(form, "SSOSex", 0));
    EXPECT_TRUE(form.chkByEvent->isEnabled());
    EXPECT_LE(form.height(), 768);
    QCoreApplication::processEvents();
    EXPECT_EQ(ks::test::OverlappingButtons(form), QStringList()); // the four sheet kinds one under the other
}

// The blank sheets: each title and template, the lanes of the finish line (halves to even).
TEST_F(ScoreSheetsTest, BlankSheets)
{
    frmRptScoreSheets form;
    form.show();
    const struct {
        int sheet;
        const char* title;
        const char* name;
    } cases[] = {
        {0, "High Jump / Pole Vault", "High Jump / Pole Vault Sheet"},
        {1, "Long Jump / Triple Jump", "Long Jump / Triple Jump Sheet"},
        {2, "Discus/Hammer/Javelin/Shot/Weight Thrw", "Throws Sheet"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(click(form, "optEvent", c.sheet));
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        EXPECT_EQ(title(), c.title);
        EXPECT_EQ(gRptReport->title(), c.name);
        EXPECT_EQ(sortText(), "");
    }
    ASSERT_TRUE(click(form, "optEvent", 0));
    ASSERT_TRUE(click(form, "chkLandscape"));
    ASSERT_TRUE(click(form, "chkGender"));
    ASSERT_TRUE(click(form, "SSOSex", 2));
    ASSERT_TRUE(typeInto(form, "txtAge", 1, "12"));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(gRptReport->title(), "High Jump / Pole Vault Sheet (Landscape)");
    EXPECT_EQ(sortText(), "S");
    EXPECT_EQ(title(), "High Jump / Pole Vault - Female  High Age: 12");
    // The low age box and the high one each name their own age in the title.
    const struct {
        int sex;
        const char* low;
        const char* high;
        const char* title;
    } subtitles[] = {
        {1, "11", "", "High Jump / Pole Vault - Male  Low Age: 11"},
        {0, "11", "14", "High Jump / Pole Vault Low Age: 11 High Age: 14"},
    };
    for (const auto& c : subtitles) {
        ASSERT_TRUE(click(form, "SSOSex", c.sex));
        ASSERT_TRUE(typeInto(form, "txtAge", 0, c.low));
        ASSERT_TRUE(typeInto(form, "txtAge", 1, c.high));
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        EXPECT_EQ(title(), c.title);
    }
    ASSERT_TRUE(typeInto(form, "txtAge", 0, ""));

    ASSERT_TRUE(click(form, "SSOSex", 0));
    ASSERT_TRUE(typeInto(form, "txtAge", 1, ""));
    ASSERT_TRUE(click(form, "optEvent", 3));
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(messages(), QStringList{"Please enter the number of lanes."});
    for (const auto& [lanes, lines] : {std::pair{"8", 8}, std::pair{"2.5", 2}, std::pair{"3.5", 4}}) {
        ASSERT_TRUE(typeInto(form, "txtLanes", lanes));
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        EXPECT_EQ(rows("RMEETI"), lines) << lanes;
    }
    EXPECT_EQ(title(), "Finish Line Sheet");
    EXPECT_EQ(col("COMP_NO"), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(col("EVENT"), (QStringList{"", "", "", ""}));
    EXPECT_EQ(col("INTEVENT"), (QStringList{"0", "0", "0", "0"}));
}

// A meet's events: a line an event, a line a lane at the finish, the throws with 18 and 31.
TEST_F(ScoreSheetsTest, MeetSheetsWithoutAthletes)
{
    for (int i = 1; i <= 3; ++i)
        event(1, 100 * i, "F", 99, i);
    event(9, 0, "F", 99, 4);
    event(10, 0, "M", 99, 5);
    event(13, 0, "M", 99, 6);
    event(18, 0, "M", 99, 7);
    event(31, 0, "M", 99, 8);
    event(11, 0, "M", 99, 9);
    frmRptScoreSheets form;
    form.show();
    ASSERT_TRUE(click(form, "optReport", 1));
    ASSERT_TRUE(click(form, "optEvent", 3));
    ASSERT_TRUE(typeInto(form, "txtLanes", "8"));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(rows("RMEETI"), 24);
    EXPECT_EQ(col("COMP_NO").mid(0, 8), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(title(), "Score Sheet");
    EXPECT_EQ(sortText(), "N      ");
    EXPECT_EQ(gRptReport->title(), "Score Sheet Running");
    ASSERT_TRUE(click(form, "optEvent", 0));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(col("INTEVENT"), (QStringList{"9", "10"}));
    EXPECT_EQ(col("COMP_NO"), (QStringList{"1", "1"}));
    ASSERT_TRUE(click(form, "optEvent", 2));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(col("INTEVENT"), (QStringList{"13", "18", "31"}));
    // Men only: the women's events go.
    ASSERT_TRUE(click(form, "optEvent", 0));
    ASSERT_TRUE(click(form, "SSOSex", 1));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(col("INTEVENT"), QStringList{"10"});
    EXPECT_EQ(col("EVENTSEX"), QStringList{"M"});
    // Women only: the men's events go.
    ASSERT_TRUE(click(form, "SSOSex", 2));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(col("INTEVENT"), QStringList{"9"});
    EXPECT_EQ(col("EVENTSEX"), QStringList{"F"});
}

// The meet's jumps with their athletes: by age range (at a meet by age divisions, by division)
// and event number, or by age group, its events in event order.
TEST_F(ScoreSheetsTest, MeetSheetsInEventNumberOrderOrByAgeGroup)
{
    for (const char* values : {"41, 'Youth', 11, 12", "42, 'Cadets', 13, 14"})
        exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) VALUES (")
             + QLatin1String(values) + QStringLiteral(", 'Y', 'Y')"));
    event(9, 0, "X", 1314, 1, QString(), 42);
    event(10, 0, "X", 1112, 2, QString(), 41);
    event(9, 0, "X", 1112, 3, QString(), 41);
    athlete("Younger", "F", QDate(1998, 6, 1), 21);
    athlete("Older", "M", QDate(1996, 6, 1), 22);
    for (const char* grouping : {"A", "D"}) {
        SCOPED_TRACE(grouping);
        exec(QStringLiteral("UPDATE MEET SET AgeGroups=? WHERE Meet=?"),
             {db::Variant(QString::fromLatin1(grouping)), db::Variant(meet)});
        frmRptScoreSheets form;
        form.show();
        ASSERT_TRUE(click(form, "optReport", 2));
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        EXPECT_EQ(col("INTEVENT"), (QStringList{"10", "9", "9"}));
        EXPECT_EQ(col("LAST"), (QStringList{"Younger", "Younger", "Older"}));
        ASSERT_TRUE(click(form, "chkByEvent"));
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        EXPECT_EQ(col("INTEVENT"), (QStringList{"9", "10", "9"}));
        EXPECT_EQ(col("LAST"), (QStringList{"Younger", "Younger", "Older"}));
    }
}

// The ages an event admits: 11-12 on an age-up day of 1 June 2010 from 1 June 1997 to 1 June 1999.
TEST_F(ScoreSheetsTest, MeetSheetsWithAthletes)
{
    event(9, 0, "X", 1112, 1);
    event(11, 0, "M", 99, 2);
    const qint32 oldest = athlete("Oldest", "M", QDate(1997, 6, 1), 11);
    const qint32 youngest = athlete("Youngest", "F", QDate(1999, 6, 1), 12);
    athlete("TooOld", "M", QDate(1997, 5, 31), 13);
    athlete("TooYoung", "F", QDate(1999, 6, 2), 14);
    frmRptScoreSheets form;
    form.show();
    ASSERT_TRUE(click(form, "optReport", 2));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(col("LAST"), (QStringList{"Oldest", "Youngest"})) << "a mixed event admits both sexes";
    EXPECT_EQ(col("COMP_NO"), (QStringList{"11", "12"}));
    EXPECT_EQ(col("AGEGROUP").first(), AgeGroupText(1112).left(15));
    EXPECT_EQ(gRptReport->title(), "Score Sheet HighJumps with Athletes");
    // An open-aged men's event lists every active man, whatever his age.
    ASSERT_TRUE(click(form, "optEvent", 1));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(col("LAST"), (QStringList{"Oldest", "TooOld"}));
    exec(QStringLiteral("UPDATE ATHLETE SET Inactive=True WHERE Athlete=?"), {db::Variant(oldest)});
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(col("LAST"), QStringList{"TooOld"});
    // Capitals and both sexes by age group: "YY" and five blanks.
    gOptRptUCase = true;
    ASSERT_TRUE(click(form, "chkByEvent"));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(sortText(), "YY     ");
    EXPECT_EQ(gRptReport->title(), "Score Sheet LongJumps with Athletes by Age Group");
    // Men only: the mixed event is not printed.
    ASSERT_TRUE(click(form, "optEvent", 0));
    ASSERT_TRUE(click(form, "SSOSex", 1));
    host.queueAnswer(ui::vbOK);
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(messages(), (QStringList{"No Athletes for selected Events.", "No records for selected options."}));
    (void)youngest;
}

// Landscape is a high-jump sheet's alone: ticked there, it stays ticked (greyed) when the coach
// moves to another kind, and those sheets print on their own upright template.
TEST_F(ScoreSheetsTest, LandscapeTickedForHighJumpsLeavesTheOtherSheetsUpright)
{
    event(9, 0, "F", 99, 1);
    event(11, 0, "F", 99, 2);
    event(13, 0, "F", 99, 3);
    event(1, 100, "F", 99, 4);
    athlete("Jumper", "F", QDate(1998, 6, 1), 1);
    const struct {
        int report;
        const char* landscape;
        QStringList others; // long jumps, throws, running
    } cases[] = {
        {1, "Score Sheet HighJumps (Landscape)", {"Score Sheet LongJumps", "Score Sheet Throws", "Score Sheet Running"}},
        {2,
         "Score Sheet HighJumps with Athletes (Landscape)",
         {"Score Sheet LongJumps with Athletes", "Score Sheet Throws with Athletes", "Score Sheet Running with Athletes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        frmRptScoreSheets form;
        form.show();
        ASSERT_TRUE(click(form, "optReport", c.report));
        ASSERT_TRUE(click(form, "chkLandscape"));
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        EXPECT_EQ(gRptReport->title().toStdString(), c.landscape);
        for (int kind = 1; kind <= 3; ++kind) {
            ASSERT_TRUE(click(form, "optEvent", kind));
            EXPECT_TRUE(form.chkLandscape->isChecked());
            EXPECT_FALSE(form.chkLandscape->isEnabled());
            if (kind == 3 && c.report == 1)
                ASSERT_TRUE(typeInto(form, "txtLanes", "8"));
            ASSERT_TRUE(click(form, "SSCPrint", 0));
            EXPECT_EQ(gRptReport->title(), c.others[kind - 1]) << kind;
        }
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    }
}

// A masters event's ages bound its athletes as a youth event's do: on an age-up day of 1 June 2010,
// 50-59 admits those born from 1 June 1950 to 1 June 1960 and 80 and over those born from 1 June
// 1910 to 1 June 1930, each bound kept and the day past it left out.
TEST_F(ScoreSheetsTest, MastersEventsAdmitTheirWholeAgeRange)
{
    const struct {
        int loHi;
        QDate earliest, latest;
    } cases[] = {{5059, QDate(1950, 6, 1), QDate(1960, 6, 1)}, {8099, QDate(1910, 6, 1), QDate(1930, 6, 1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loHi);
        exec(QStringLiteral("DELETE FROM MTEVENTE"));
        exec(QStringLiteral("DELETE FROM ATHLETE"));
        event(9, 0, "X", c.loHi, 1);
        athlete("Eldest", "M", c.earliest, 1);
        athlete("Youngest", "F", c.latest, 2);
        athlete("TooOld", "M", c.earliest.addDays(-1), 3);
        athlete("TooYoung", "F", c.latest.addDays(1), 4);
        frmRptScoreSheets form;
        form.show();
        ASSERT_TRUE(click(form, "optReport", 2));
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
        EXPECT_EQ(col("LAST"), (QStringList{"Eldest", "Youngest"}));
        EXPECT_EQ(col("AGEGROUP").value(0), AgeGroupText(c.loHi).left(15));
    }
}

// An event's note of the full 12 characters heads its sheet whole.
TEST_F(ScoreSheetsTest, AnEventsNoteOfTheFullTwelveCharactersIsPrintedWhole)
{
    event(9, 0, "F", 99, 1);
    exec(QStringLiteral("UPDATE MTEVENTE SET EV_SPEC='Indoor 1.50m' WHERE MEET=?"), {db::Variant(meet)});
    printHighJumpSheets();
    EXPECT_EQ(col("EV_SPEC"), QStringList{"Indoor 1.50m"});
}

// An event's age group on its sheet: at a meet by age divisions its division's name and ages; at
// a meet by age groups its own ages, though it still carries the id of a division; an event of no
// division its own ages at both.
TEST_F(ScoreSheetsTest, TheAgeGroupOfAnEventByTheMeetsGrouping)
{
    // A division's name of the full 15 characters is printed whole.
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT, ABBR) "
                        "VALUES (7, 'Senior Athletes', 17, 34, 'Y', 'Y', 'SR')"));
    event(9, 0, "F", 1112, 1, QString(), 7);
    event(9, 0, "F", 99, 2); // in no division: its own ages at both
    const QString open = AgeGroupText(99).left(15);
    const struct {
        const char* grouping;
        QStringList ageGroups;
        QStringList loHis;
    } cases[] = {{"A", {open, AgeGroupText(1112).left(15)}, {"99", "1112"}}, {"D", {open, "Senior Athletes"}, {"99", "1734"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grouping);
        exec(QStringLiteral("UPDATE MEET SET AgeGroups=? WHERE Meet=?"),
             {db::Variant(QString::fromLatin1(c.grouping)), db::Variant(meet)});
        printHighJumpSheets();
        EXPECT_EQ(col("AGEGROUP"), c.ageGroups);
        EXPECT_EQ(col("LO_HI"), c.loHis);
    }
}

// The division box keeps its division's events: at a meet by age divisions a division by its
// key, at an open meet a division by its code; the blank row keeps every event, the one of no
// division first.
TEST_F(ScoreSheetsTest, EachRowOfTheDivisionBoxKeepsItsDivisionsEvents)
{
    for (const char* values : {"41, 'Youth', 11, 12", "42, 'Cadets', 13, 14"})
        exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) VALUES (")
             + QLatin1String(values) + QStringLiteral(", 'Y', 'Y')"));
    for (const char* code : {"JR", "SR"})
        exec(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES (?, ?, 4)"),
             {db::Variant(QString::fromLatin1(code)), db::Variant(QStringLiteral("Division ") + QLatin1String(code))});
    GetGroups(gDb);
    event(9, 0, "X", 1112, 1, QStringLiteral("JR"), 41);
    event(9, 0, "X", 1314, 2, QStringLiteral("SR"), 42);
    event(9, 0, "X", 99, 3); // in no division
    const struct {
        const char* grouping;
        QString first, second; // the box's first column on the rows of events 1 and 2
    } cases[] = {{"D", "41", "42"}, {"O", "JR", "SR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grouping);
        exec(QStringLiteral("UPDATE MEET SET AgeGroups=? WHERE Meet=?"),
             {db::Variant(QString::fromLatin1(c.grouping)), db::Variant(meet)});
        frmRptScoreSheets form;
        form.show();
        ASSERT_TRUE(click(form, "optReport", 1));
        for (const auto& [key, events] : {std::pair{c.first, QStringList{"1"}}, std::pair{c.second, QStringList{"2"}},
                                          std::pair{QString(), QStringList{"3", "1", "2"}}}) {
            int row = 0;
            for (int i = 1; i < form.cboDivision->count(); ++i)
                if (form.cboDivision->column(0, i).trimmed() == key)
                    row = i;
            ASSERT_EQ(row == 0, key.isEmpty()) << key.toStdString();
            ASSERT_TRUE(ks::test::pick(form, "cboDivision", row));
            ASSERT_TRUE(click(form, "SSCPrint", 0));
            QStringList numbers = col("MTEV");
            for (QString& n : numbers)
                n = n.trimmed();
            EXPECT_EQ(numbers, events) << "row " << row;
        }
    }
}

// Sheets with athletes for one team: each row of the team box keeps its own team's athletes,
// the first row and the last; the blank row keeps every team's.
TEST_F(ScoreSheetsTest, EachRowOfTheTeamBoxKeepsItsTeamsAthletes)
{
    const qint32 first = addTeam(QStringLiteral("AAC")), last = addTeam(QStringLiteral("ZZC"));
    gTeamCount = GetTeamArray(); // AAC, CLB, ZZC
    event(9, 0, "X", 99, 1);
    athlete("Clubber", "M", QDate(1997, 6, 1), 11);
    // clang-format off
    addAthlete({.team = first, .last = QStringLiteral("Firster"), .first = QStringLiteral("Pat"), .sex = QStringLiteral("F"),
                .birth = QDate(1998, 6, 1)});
    addAthlete({.team = last, .last = QStringLiteral("Laster"), .first = QStringLiteral("Pat"), .sex = QStringLiteral("M"),
                .birth = QDate(1998, 6, 1)});
    // clang-format on
    frmRptScoreSheets form;
    form.show();
    ASSERT_TRUE(click(form, "optReport", 2));
    const struct {
        int row;
        QStringList athletes;
    } cases[] = {{1, {"Firster"}}, {2, {"Clubber"}}, {3, {"Laster"}}, {0, {"Clubber", "Firster", "Laster"}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(ks::test::pick(form, "CSCboTeam(0)", c.row));
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        EXPECT_EQ(col("LAST"), c.athletes) << "row " << c.row;
    }
}

// Names in capitals can grow ("ß" is "SS"): a last and a first name of the full 20 characters
// are cut to their 20 columns on the sheet, and a meet's name of the full 50 to its 50.
TEST_F(ScoreSheetsTest, CapitalNamesThatGrowAreCutToTheirColumns)
{
    event(9, 0, "X", 99, 1);
    const ks::test::GrowingName name;
    ASSERT_EQ(name.last.size(), 20);
    ASSERT_EQ(name.first.size(), 20);
    const QString meetName = QStringLiteral("Großes Sportfest der Schulen aus Weißenburg im Mai");
    ASSERT_EQ(meetName.size(), 50);
    exec("UPDATE MEET SET MName=? WHERE Meet=?", {meetName, meet});
    // clang-format off
    addAthlete({.team = club, .last = name.last, .first = name.first, .sex = QStringLiteral("F"), .birth = QDate(1998, 6, 1)});
    // clang-format on
    gOptRptUCase = true;
    frmRptScoreSheets form;
    form.show();
    ASSERT_TRUE(click(form, "optReport", 2));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(col("LAST"), QStringList{name.lastCut});
    EXPECT_EQ(col("FIRST"), QStringList{name.firstCut});
    EXPECT_EQ(col("MEET"), QStringList{"GROSSES SPORTFEST DER SCHULEN AUS WEISSENBURG IM M"});
}

// Last name first with the middle initial, two names of the full 20 characters make a name of 44
// ("Last, First I"): the sheet's name column keeps its first 43.
TEST_F(ScoreSheetsTest, AFullNameLastFirstWithItsInitialIsCutToItsColumn)
{
    struct NameOptions {
        NameOptions() { gOptRptLastFirst = gOptShowMI = true; }
        ~NameOptions() { gOptRptLastFirst = gOptShowMI = false; }
    } options;
    event(9, 0, "X", 99, 1);
    const QString last = QStringLiteral("Abercrombie-Lindgren"), first = QStringLiteral("Alexandrina-Marielle");
    ASSERT_EQ(last.size(), 20);
    ASSERT_EQ(first.size(), 20);
    const qint32 a = addAthlete({.team = club, .last = last, .first = first, .birth = QDate(1998, 6, 1)});
    exec(QStringLiteral("UPDATE ATHLETE SET Initial='Q' WHERE Athlete=?"), {db::Variant(a)});
    frmRptScoreSheets form;
    form.show();
    ASSERT_TRUE(click(form, "optReport", 2));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(col("NAME"), QStringList{last + QStringLiteral(", ") + first + QLatin1Char(' ')});
}

// A low age of 11 keeps the events from 11 up (1112 and 1199) and drops 910 and 12.
// The low age box keeps the events from that age up, the high one those up to it; a low age of 1
// already leaves out "12 and under", whose low age is 0, and 0 in either box bounds nothing.
TEST_F(ScoreSheetsTest, AgeBoxesOfAMeetByAgeGroups)
{
    event(9, 0, "F", 1112, 1);
    event(9, 0, "F", 1199, 2);
    event(9, 0, "F", 910, 3);
    event(9, 0, "F", 12, 4);
    const struct {
        const char* low;
        const char* high;
        QStringList loHi;
    } cases[] = {
        {"11", "", {"1112", "1199"}},      {"1", "", {"910", "1112", "1199"}},       {"0", "", {"12", "910", "1112", "1199"}},
        {"", "12", {"12", "910", "1112"}}, {"", "0", {"12", "910", "1112", "1199"}}, {"10", "12", {"1112"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << "-" << c.high);
        frmRptScoreSheets form;
        form.show();
        ASSERT_TRUE(click(form, "optReport", 1));
        ASSERT_TRUE(typeInto(form, "txtAge", 0, c.low));
        ASSERT_TRUE(typeInto(form, "txtAge", 1, c.high));
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI ORDER BY LO_HI"), QStringLiteral("LO_HI")), c.loHi);
    }
}

// An open meet bounds its events' ages by its own age-up day.
TEST_F(ScoreSheetsTest, AnOpenMeetBoundsAgesByItsOwnDay)
{
    exec(QStringLiteral("UPDATE MEET SET AgeGroups='O' WHERE Meet=?"), {db::Variant(meet)});
    event(9, 0, "M", 1112, 1, QStringLiteral("JR"));
    athlete("InRange", "M", QDate(1998, 1, 1), 1);
    athlete("Older", "M", QDate(1990, 1, 1), 2);
    frmRptScoreSheets form;
    form.show();
    EXPECT_TRUE(form.cboDivision->isVisible());
    ASSERT_TRUE(click(form, "optReport", 2));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(col("LAST"), QStringList{"InRange"});
    EXPECT_EQ(col("AGEGROUP"), QStringList{"JR"});
}

TEST_F(ScoreSheetsTest, PdfTextNumbersTheLanes)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    event(1, 100, "F", 99, 1);
    frmRptScoreSheets form;
    form.show();
    ASSERT_TRUE(click(form, "optReport", 1));
    ASSERT_TRUE(click(form, "optEvent", 3));
    ASSERT_TRUE(typeInto(form, "txtLanes", "8"));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    const QString pdf = homeFile(QStringLiteral("lanes.pdf"));
    ASSERT_TRUE(report::ExportPdf(gRptReport->pages(), pdf, gRptReport->title()));
    ExpectInOrder(ks::test::PdfText(pdf), {"Score Sheet", "June Meet", "100m", "1", "2", "3", "4", "5", "6", "7", "8"});
    // The jump sheet with athletes by age group, both sexes.
    event(11, 0, "X", 1112, 2);
    athlete("Jumper", "F", QDate(1998, 1, 1), 7);
    ASSERT_TRUE(click(form, "optReport", 2));
    ASSERT_TRUE(click(form, "optEvent", 1));
    ASSERT_TRUE(click(form, "chkByEvent"));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    ASSERT_TRUE(report::ExportPdf(gRptReport->pages(), pdf, gRptReport->title()));
    const QByteArray group = AgeGroupText(1112).toLatin1();
    ExpectInOrder(ks::test::PdfText(pdf), {"Score Sheet", group.constData(), "Long Jump", "7", "Pat Jumper"});
}

class ScoreSheetsMenuTest : public ks::test::MainWindowTest {};

TEST_F(ScoreSheetsMenuTest, MeetReportsScoreSheetsOpensTheForm)
{
    frmMDI& w = startWith(makeTeam());
    host.clear();
    gDb.Execute("INSERT INTO MEET (MName, Start, [End], Meet_Kind, AgeGroups) VALUES ('Sheet Meet', ?, ?, 'T', 'A')", 0,
                db::Params{QDate(2025, 5, 1), QDate(2025, 5, 1)});
    QAction* open = action("mnuRpt(5)");
    ASSERT_TRUE(open);
    ASSERT_TRUE(open->isEnabled());
    QStringList seen;
    host.queueModal(QStringLiteral("frmRptScoreSheets"), [&](QDialog& d) {
        click(d, "SSCPrint", 0); // the blank high jump sheet
        seen = ks::test::ReportTexts(*gRptReport);
        click(d, "SSCPrint", 1);
    });
    host.queueModal(QStringLiteral("frmPrint"), [&](QDialog& preview) { preview.close(); });
    open->trigger();
    EXPECT_TRUE(seen.contains("High Jump / Pole Vault")) << seen.join(" | ").toStdString();
    (void)w;
}

} // namespace

namespace {

// The header's sort text tells the template its capitals (first letter) and, for a sheet with
// athletes alone, whether both sexes share a page by age group (second letter); a box ticked
// under the sheet with athletes says nothing once another sheet is chosen.
TEST_F(ScoreSheetsTest, TheHeadersSortTextGroupsByAgeOnlyASheetWithAthletes)
{
    event(9, 0, "X", 1112, 1);
    athlete("Jumper", "F", QDate(1998, 6, 1), 7);
    struct Case {
        const char* label;
        int report;
        bool byAgeGroup;
        bool capitals;
        const char* sort;
        const char* template_;
    };
    const Case cases[] = {
        {"with athletes", 2, false, false, "N      ", "Score Sheet HighJumps with Athletes"},
        {"with athletes in capitals", 2, false, true, "Y      ", "Score Sheet HighJumps with Athletes"},
        {"with athletes by age group", 2, true, false, "NY     ", "Score Sheet HighJumps with Athletes by Age Group"},
        {"by age group in capitals", 2, true, true, "YY     ", "Score Sheet HighJumps with Athletes by Age Group"},
        {"the meet's sheet, the box left ticked", 1, true, false, "N      ", "Score Sheet HighJumps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        gOptRptUCase = c.capitals;
        frmRptScoreSheets form;
        form.show();
        ASSERT_TRUE(click(form, "optReport", 2));
        if (c.byAgeGroup)
            ASSERT_TRUE(click(form, "chkByEvent"));
        ASSERT_TRUE(click(form, "optReport", c.report));
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        EXPECT_EQ(sortText().toStdString(), c.sort);
        EXPECT_EQ(gRptReport->title().toStdString(), c.template_);
    }
}

} // namespace
