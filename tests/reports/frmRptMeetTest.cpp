// The meet report form as a coach uses it: results by event and by name, individuals and relays
// together, two meets, award labels on 3 x 10 sheets and blank labels on cards, each template
// rendered to PDF and read back.
#include "MeetReportsFixture.h"

#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "common/Drive.h"
#include "common/PdfText.h"
#include "data/CreateTable.h"
#include "data/SchemaBuilding.h"
#include "PdfReadBack.h"
#include "meets/frmMultiMeets.h"
#include "platform/report/Printing.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/Panel3D.h"
#include "platform/report/Report.h"
#include "reportkit/ReportRunner.h"
#include "reportkit/ReportSettings.h"
#include "reportkit/ReportText.h"
#include "reports/OptionChoices.h"
#include "data/StandardSets.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MultiColumnCombo.h"
#include "reports/frmRptCustom.h"
#include "reports/frmRptMeet.h"
#include "reports/frmRptSaveCustom.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>

using namespace ks;
using ks::test::AthleteRow;
using ks::test::click;
using ks::test::MeetReportsTest;
using ks::test::PdfPages;
using ks::test::PdfText;
using ks::test::pick;
using ks::test::typeInto;

namespace {

class MeetReportForm : public MeetReportsTest {
protected:
    void SetUp() override
    {
        MeetReportsTest::SetUp();
        SetPrinterPaperProbe([] { return QPageSize(QPageSize::Letter); });
        gShell.showReportPreview = [this](bool) {
            const QString pdf = dir.filePath(QStringLiteral("r%1.pdf").arg(++shown));
            ASSERT_TRUE(report::ExportPdf(gRptReport->pages(), pdf, QStringLiteral("report")));
            texts << PdfText(pdf);
            pages << PdfPages(pdf);
            paths << gRptReport->path();
        };
        club = addTeam(QStringLiteral("AAA"));
        meet = addMeet({});
        ann = addAthlete({.team = club, .last = QStringLiteral("Adams"), .first = QStringLiteral("Ann")});
        bob = addAthlete({.team = club, .last = QStringLiteral("Brown"), .first = QStringLiteral("Bea")});
        const qint32 dash = addEvent({.meet = meet, .mtEv = 1});
        addResult({.meet = meet, .athlete = ann, .team = club, .mtEvent = dash, .score = 1290, .place = 2});
        addResult({.meet = meet, .athlete = bob, .team = club, .mtEvent = dash, .score = 1250, .place = 1});
        const qint32 relayEvent = addEvent({.meet = meet, .event = 19, .distance = 400, .iR = QStringLiteral("R"), .mtEv = 2});
        const qint32 relay = addRelay(meet, club, QStringLiteral("A"), {{1, ann}, {2, bob}});
        // clang-format off
        addResult({.meet = meet, .athlete = relay, .team = club, .mtEvent = relayEvent, .iR = QStringLiteral("R"), .event = 19,
                   .distance = 400, .score = 5012, .place = 1});
        // clang-format on
        gCurrentMeet = meet;
    }
    void TearDown() override
    {
        gShell.showReportPreview = nullptr;
        SetPrinterPaperProbe({});
        gRptReport.reset();
        MeetReportsTest::TearDown();
    }
    // Opens the form as the menus and the meet browser do, WORK driving it, then closes it.
    void open(const std::function<void(frmRptMeet&)>& work, const QVariantMap& members = {})
    {
        host.queueModal(QStringLiteral("frmRptMeet"), [&](QDialog& d) {
            auto& form = dynamic_cast<frmRptMeet&>(d);
            work(form);
            click(form, "SSCPrint", 1);
        });
        frmRptMeet form;
        for (auto it = members.begin(); it != members.end(); ++it)
            form.setProperty(it.key().toLatin1().constData(), it.value());
        ui::ShowModal(form);
    }

    // A second meet with a result of Ann, and the list of meets answered with both ticked.
    void chooseBothMeets()
    {
        const qint32 second = addMeet({.start = QDate(2024, 6, 1), .name = QStringLiteral("Summer Games")});
        const qint32 e = addEvent({.meet = second, .mtEv = 1});
        addResult({.meet = second, .athlete = ann, .team = club, .mtEvent = e, .score = 1270, .place = 1});
        host.queueModal(QStringLiteral("frmMultiMeets"), [](QDialog& d) {
            auto& m = dynamic_cast<frmMultiMeets&>(d);
            for (int i = 0; i < m.lstMeets->count(); ++i)
                m.lstMeets->item(i)->setCheckState(Qt::Checked);
            click(m, "cmdConvert");
        });
    }

    QTemporaryDir dir;
    int shown = 0;
    QStringList texts;
    QList<int> pages;
    QStringList paths;
    qint32 club = 0, meet = 0, ann = 0, bob = 0;
};

TEST_F(MeetReportForm, ResultsByEventAndByName)
{
    open([](frmRptMeet& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Meet Results"));
        EXPECT_TRUE(f.optSort->buttons()(0)->isVisible());
        EXPECT_FALSE(f.optSort->buttons()(4)->isVisible());
        EXPECT_TRUE(f.cmdMultiMeets->isVisible());
        EXPECT_FALSE(f.ssfLabels->isVisible());
        click(f, "optSort", 0);
        click(f, "SSCPrint", 0);
        click(f, "optSort", 2);
        click(f, "SSCPrint", 0);
    });
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(paths[0].endsWith(QStringLiteral("DUVResultsEvent.rpt")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Individual Meet Results")));
    EXPECT_LT(texts[0].indexOf(QStringLiteral("Brown")), texts[0].indexOf(QStringLiteral("Adams"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("12.50")));
    EXPECT_FALSE(texts[0].contains(QStringLiteral("Session"))) << texts[0].toStdString(); // none chosen, none named
    EXPECT_TRUE(paths[1].endsWith(QStringLiteral("DUVResultsName.rpt")));
    EXPECT_LT(texts[1].indexOf(QStringLiteral("Adams")), texts[1].indexOf(QStringLiteral("Brown"))) << texts[1].toStdString();
}

// The results printed in another language carry that language's column headings, read back from
// the PDF in the order they stand; the English words are gone.
TEST_F(MeetReportForm, ResultsHeadingsPrintInTheProgramsLanguage)
{
    if (!ks::test::HavePoppler())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    const struct {
        int language;
        QStringList headings;
    } cases[] = {
        {ml::LangGerman, {"Pl.", "Name", "Alter", "Verein", "Leistung", "Umger.", "Verb.", "Pkt."}},
        {ml::LangSpanish, {"Pto", "Nombre", "Edad", "Equipo", "Marca", "Conv.", "Mej.", "Ptos"}},
        {ml::LangFrenchCanadian, {"Rg", "Nom", "Âge", "Équipe", "Perf.", "Conv.", "Amél.", "Pts"}},
    };
    const EnglishAfterwards englishAfter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        SwitchLanguage(c.language, LanguageName(c.language));
        texts.clear();
        open([](frmRptMeet& f) {
            click(f, "optSort", 0);
            click(f, "SSCPrint", 0);
        });
        ASSERT_EQ(texts.size(), 1);
        const QString& text = texts[0];
        qsizetype at = 0;
        for (const QString& heading : c.headings) {
            const qsizetype found = text.indexOf(heading, at);
            EXPECT_GE(found, 0) << heading.toStdString() << "\n" << text.toStdString();
            at = std::max(at, found);
        }
        for (const char* english : {"Mark", "Impr"})
            EXPECT_FALSE(text.contains(QLatin1String(english))) << english << "\n" << text.toStdString();
    }
}

// The ages of the results report: each athlete's age on the meet's day from the stored birth date;
// the athletes of a school team are listed by school year instead.
TEST_F(MeetReportForm, ResultsCarryTheAthletesAges)
{
    exec(QStringLiteral("UPDATE ATHLETE SET Birth=? WHERE Athlete=?"), {db::Variant(QDate(2010, 5, 5)), db::Variant(ann)});
    exec(QStringLiteral("UPDATE ATHLETE SET Birth=? WHERE Athlete=?"), {db::Variant(QDate(2011, 5, 4)), db::Variant(bob)});
    for (const char* type : {"", "SCH"}) {
        SCOPED_TRACE(type);
        exec(QStringLiteral("UPDATE TEAM SET TType=?"), {db::Variant(QString::fromLatin1(type))});
        open([](frmRptMeet& f) {
            click(f, "optSort", 0);
            click(f, "SSCPrint", 0);
        });
        const bool school = QLatin1String(type) == QLatin1String("SCH");
        EXPECT_EQ(scalar(gRptDb, QStringLiteral("SELECT AGE FROM RMEETI WHERE ATHLETE=%1").arg(ann)).nzLong(), school ? 0 : 13);
        EXPECT_EQ(scalar(gRptDb, QStringLiteral("SELECT AGE FROM RMEETI WHERE ATHLETE=%1").arg(bob)).nzLong(), school ? 0 : 13);
    }
}

// At a meet by ages the age boxes keep the athletes of their ages on the meet's day, each bound
// kept and the age one past it dropped, and an empty box bounds nothing; a box takes an age of
// three digits.
TEST_F(MeetReportForm, TheAgeBoxesKeepTheAthletesOfTheirAges)
{
    exec(QStringLiteral("UPDATE ATHLETE SET Birth=? WHERE Athlete=?"), {db::Variant(QDate(2010, 5, 4)), db::Variant(ann)}); // 14
    exec(QStringLiteral("UPDATE ATHLETE SET Birth=? WHERE Athlete=?"), {db::Variant(QDate(2012, 5, 4)), db::Variant(bob)}); // 12
    const struct {
        const char* low;
        const char* high;
        QStringList listed;
    } cases[] = {
        {"", "", {"Adams", "Brown"}},     {"13", "", {"Adams"}},   {"", "13", {"Brown"}},           {"13", "14", {"Adams"}},
        {"12", "14", {"Adams", "Brown"}}, {"12", "12", {"Brown"}}, {"", "100", {"Adams", "Brown"}},
    };
    for (const auto& c : cases) {
        open([&](frmRptMeet& f) {
            click(f, "optSort", 0);
            ASSERT_TRUE(f.txtAge[0]->isVisibleTo(&f));
            typeInto(f, "txtAge(0)", QString::fromLatin1(c.low));
            typeInto(f, "txtAge(1)", QString::fromLatin1(c.high));
            click(f, "SSCPrint", 0);
        });
        EXPECT_EQ(
            column(QStringLiteral("SELECT DISTINCT LAST FROM RMEETI WHERE ATHLETE IN (%1, %2) ORDER BY LAST").arg(ann).arg(bob),
                   "LAST"),
            c.listed)
            << c.low << "-" << c.high;
    }
}

TEST_F(MeetReportForm, IndividualsAndRelaysTogether)
{
    open([](frmRptMeet& f) {
        click(f, "SSOEvent", 2);
        EXPECT_FALSE(f.optSort->buttons()(2)->isEnabled());
        f.txtRelayRunners->setText(QStringLiteral("4"));
        click(f, "SSCPrint", 0);
        EXPECT_TRUE(f.SSOEvent->buttons()(2)->isChecked());
        EXPECT_FALSE(f.RelayMode);
    });
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(paths[0].endsWith(QStringLiteral("DUVResultsEventBoth.rpt")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Meet Results")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("12.50")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("50.12")));
    EXPECT_EQ(rows(QStringLiteral("RMEETR")), 3);
}

TEST_F(MeetReportForm, LeavingTheDistanceBoxKeepsItsDistance)
{
    gRptSettings.Distance.clear();
    open([](frmRptMeet& f) {
        EXPECT_TRUE(ks::test::typeInto(f, "txtDist", " 1600 "));
        EXPECT_EQ(gRptSettings.Distance, "1600");
    });
}

// Choosing another meet makes it the current one and lays the form out for it: a meet by
// divisions shows the division box in place of the age boxes, and its results are printed.
TEST_F(MeetReportForm, ChoosingAnotherMeetReportsItAndShowsItsBoxes)
{
    const qint32 second = addMeet({.start = QDate(2024, 6, 1), .name = QStringLiteral("Summer Games"), .ageGroups = "O"});
    const qint32 e = addEvent({.meet = second, .mtEv = 1});
    addResult({.meet = second, .athlete = ann, .team = club, .mtEvent = e, .score = 1270, .place = 1});
    struct Seen {
        qint32 meet = 0;
        bool ageBoxes = false, divisionBox = false;
    };
    std::vector<Seen> seen;
    open([&](frmRptMeet& f) {
        const auto choose = [&](const char* name) {
            int row = -1;
            for (int i = 0; i < f.cboMeets->count(); ++i)
                if (f.cboMeets->itemText(i).contains(QLatin1String(name)))
                    row = i;
            ASSERT_GE(row, 0) << name;
            ASSERT_TRUE(ks::test::pick(f, "cboMeets", row)) << name;
            seen.push_back({gCurrentMeet, f.txtAge[0]->isVisibleTo(&f), f.cboDivision->isVisibleTo(&f)});
        };
        click(f, "optSort", 0);
        choose("Summer Games");
        click(f, "SSCPrint", 0);
        choose("Spring Open");
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].meet, second);
    EXPECT_FALSE(seen[0].ageBoxes);
    EXPECT_TRUE(seen[0].divisionBox);
    EXPECT_EQ(seen[1].meet, meet);
    EXPECT_TRUE(seen[1].ageBoxes);
    EXPECT_FALSE(seen[1].divisionBox);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Summer Games"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("12.70"))) << texts[0].toStdString();
    EXPECT_FALSE(texts[0].contains(QStringLiteral("12.90"))) << texts[0].toStdString();
}

TEST_F(MeetReportForm, TwoMeetsInOneList)
{
    chooseBothMeets();
    // The choices a list of meets cannot take: disabled while it stands, enabled again when cleared.
    const auto offered = [](frmRptMeet& f) {
        QString enabled;
        for (QAbstractButton* b :
             {f.optReport->buttons()(1), f.optSort->buttons()(0), f.SSOEvent->buttons()(2), f.SSOI_R->buttons()(1)})
            enabled += b->isEnabled() ? QLatin1Char('y') : QLatin1Char('-');
        return enabled;
    };
    open([&](frmRptMeet& f) {
        click(f, "cmdMultiMeets");
        EXPECT_TRUE(f.HasMulti);
        EXPECT_TRUE(f.pnlMultiMeets->isVisible());
        EXPECT_TRUE(f.optSort->buttons()(2)->isChecked());
        EXPECT_EQ(offered(f), "----");
        click(f, "SSCPrint", 0);
        ASSERT_TRUE(click(f, "cmdClearMulti"));
        EXPECT_FALSE(f.HasMulti);
        EXPECT_FALSE(f.pnlMultiMeets->isVisible());
        EXPECT_FALSE(f.cmdClearMulti->isVisible());
        EXPECT_EQ(offered(f), "yyyy");
    });
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(paths[0].endsWith(QStringLiteral("DUVMultiMeet.rpt")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Summer Games")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Spring Open")));
}

// A list of meets has no one meet to name above its rows: the header's meet line is empty, and
// back on the one meet it names that meet again.
TEST_F(MeetReportForm, AListOfMeetsLeavesTheHeadersMeetLineEmpty)
{
    chooseBothMeets();
    const auto meetLine = [] { return scalar(gRptDb, QStringLiteral("SELECT MeetLine FROM RPTWINKS")).nzString(); };
    QString listed, single;
    open([&](frmRptMeet& f) {
        click(f, "cmdMultiMeets");
        click(f, "SSCPrint", 0);
        listed = meetLine();
        ASSERT_TRUE(click(f, "cmdClearMulti"));
        click(f, "SSCPrint", 0);
        single = meetLine();
    });
    ASSERT_EQ(paths.size(), 2);
    EXPECT_TRUE(paths[0].endsWith(QStringLiteral("DUVMultiMeet.rpt")));
    EXPECT_EQ(listed.toStdString(), "");
    EXPECT_TRUE(single.contains(QStringLiteral("Spring Open"))) << single.toStdString();
}

TEST_F(MeetReportForm, AwardLabelsOnThreeByTen)
{
    const qint32 e = addEvent({.meet = meet, .event = 2, .distance = 800, .mtEv = 3});
    for (int i = 1; i <= 31; ++i) {
        const qint32 a = addAthlete({.team = club, .last = QStringLiteral("Runner%1").arg(i)});
        // clang-format off
        addResult({.meet = meet, .athlete = a, .team = club, .mtEvent = e, .event = 2, .distance = 800, .score = 12000 + i, .place = i});
        // clang-format on
    }
    const QVariantMap award{{"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudAward")}};
    gOptLabelType = 1;
    open(
        [](frmRptMeet& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Award Labels"));
            EXPECT_TRUE(f.ssfLabels->isVisible());
            EXPECT_TRUE(f.SSOLabels->buttons()(1)->isChecked());
            f.ComboArray4->setCurrentIndex(2); // the Run
            click(f, "SSCPrint", 0);
        },
        award);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(paths[0].endsWith(QStringLiteral("ZAZudAward3.rpt")));
    EXPECT_EQ(rows(QStringLiteral("RMEETI")), 31);
    EXPECT_EQ(pages[0], 2);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("31st")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Runner22")));
}

// Each stock the options name, the last (A4 - Aus) included, is the one the award labels open on
// and print on; one past it names none.
TEST_F(MeetReportForm, AwardLabelsOpenOnThePreferredStock)
{
    const qint32 e = addEvent({.meet = meet, .event = 2, .distance = 800, .mtEv = 3});
    addResult(
        {.meet = meet, .athlete = ann, .team = club, .mtEvent = e, .event = 2, .distance = 800, .score = 15000, .place = 1});
    const QVariantMap award{{"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudAward")}};
    const char* templates[] = {"ZAZudAward2.rpt",        "ZAZudAward3.rpt",  "ZAZudAwardCards.rpt", "ZAZudAward1.rpt",
                               "ZAZudAwardCardsDot.rpt", "ZAZudAwardA4.rpt", "ZAZudAwardA4Aus.rpt"};
    for (int stock = 0; stock < int(std::size(templates)); ++stock) {
        SCOPED_TRACE(stock);
        gOptLabelType = qint16(stock);
        paths.clear();
        open(
            [stock](frmRptMeet& f) {
                EXPECT_TRUE(f.SSOLabels->buttons()(stock)->isChecked());
                click(f, "SSCPrint", 0);
            },
            award);
        ASSERT_EQ(paths.size(), 1);
        EXPECT_TRUE(paths[0].endsWith(QLatin1String(templates[stock]))) << paths[0].toStdString();
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    gOptLabelType = 7;
    paths.clear();
    open(
        [this](frmRptMeet& f) {
            host.queueAnswer(ui::vbOK);
            click(f, "SSCPrint", 0);
        },
        award);
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Please select a Label Type")}));
    EXPECT_TRUE(paths.isEmpty());
}

// The award labels' event numbers: from and to as typed, each bound kept in, either box alone,
// four digits in each box.
TEST_F(MeetReportForm, AwardLabelsKeepTheEventNumbersTyped)
{
    const qint32 e = addEvent({.meet = meet, .event = 2, .distance = 800, .mtEv = 3});
    addResult(
        {.meet = meet, .athlete = ann, .team = club, .mtEvent = e, .event = 2, .distance = 800, .score = 15000, .place = 1});
    const qint32 late = addEvent({.meet = meet, .event = 2, .distance = 1500, .mtEv = 1200});
    addResult(
        {.meet = meet, .athlete = ann, .team = club, .mtEvent = late, .event = 2, .distance = 1500, .score = 30000, .place = 1});
    const QVariantMap award{{"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudAward")}};
    gOptLabelType = 1;
    const struct {
        const char* from;
        const char* to;
        qint64 labels;
    } cases[] = {{"", "", 4},   {"1", "1", 2},       {"3", "3", 1},   {"2", "", 2},  {"", "2", 2},
                 {"1", "3", 3}, {"1200", "1200", 1}, {"1000", "", 1}, {"", "999", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to);
        open(
            [&](frmRptMeet& f) {
                ASSERT_TRUE(ks::test::typeInto(f, "txtEvent", 0, QLatin1String(c.from)));
                ASSERT_TRUE(ks::test::typeInto(f, "txtEvent", 1, QLatin1String(c.to)));
                click(f, "SSCPrint", 0);
            },
            award);
        EXPECT_EQ(rows(QStringLiteral("RMEETI")), c.labels);
    }
    EXPECT_EQ(texts.size(), std::size(cases));
}

TEST_F(MeetReportForm, BlankLabelsOnCards)
{
    const QVariantMap award{{"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudAward")}};
    gOptLabelType = 2;
    open(
        [](frmRptMeet& f) {
            click(f, "chkBlank");
            f.CSSpinPlaces->setValue(3);
            click(f, "SSCPrint", 0);
        },
        award);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(paths[0].endsWith(QStringLiteral("ZAZudAwardBlankCards.rpt")));
    EXPECT_EQ(rows(QStringLiteral("RMEETI")), 3);
    EXPECT_EQ(texts[0].count(QStringLiteral("Spring Open")), 3);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("3rd")));
}

// The places box takes 0 (ten labels) up to 99; a third digit past 99 is refused as it is typed.
TEST_F(MeetReportForm, BlankLabelsUpToTheHighestPlaceTheBoxTakes)
{
    const QVariantMap award{{"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudAward")}};
    gOptLabelType = 2;
    const struct {
        const char* typed;
        const char* shown;
        qint64 labels;
        const char* last;
    } cases[] = {{"0", "0", 10, "10th"}, {"99", "99", 99, "99th"}, {"100", "10", 10, "10th"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        texts.clear();
        open(
            [&](frmRptMeet& f) {
                click(f, "chkBlank");
                ASSERT_TRUE(ks::test::typeInto(f, "CSSpinPlaces", QLatin1String(c.typed)));
                EXPECT_EQ(f.CSSpinPlaces->text(), QLatin1String(c.shown));
                click(f, "SSCPrint", 0);
            },
            award);
        EXPECT_EQ(rows(QStringLiteral("RMEETI")), c.labels);
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].contains(QLatin1String(c.last)));
        EXPECT_EQ(texts[0].count(QStringLiteral("Spring Open")), c.labels);
    }
}

// An award label's place is written as each language writes a place: English by its last digits
// (the teens apart), French with the first apart from the twenty-first.
TEST_F(MeetReportForm, AwardPlacesInTheProgramsLanguage)
{
    const QVariantMap award{{"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudAward")}};
    gOptLabelType = 2;
    const struct {
        int language;
        QStringList places; // of places 1, 2, 3, 4, 11, 12, 13, 21, 22, 23
    } cases[] = {
        {ml::LangEnglish, {"1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st", "22nd", "23rd"}},
        {ml::LangGerman, {"1.", "2.", "3.", "4.", "11.", "12.", "13.", "21.", "22.", "23."}},
        {ml::LangSpanish, {"1.º", "2.º", "3.º", "4.º", "11.º", "12.º", "13.º", "21.º", "22.º", "23.º"}},
        {ml::LangFrenchCanadian, {"1er", "2e", "3e", "4e", "11e", "12e", "13e", "21e", "22e", "23e"}},
    };
    const EnglishAfterwards englishAfter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        SwitchLanguage(c.language, LanguageName(c.language));
        texts.clear();
        open(
            [](frmRptMeet& f) {
                click(f, "chkBlank");
                ASSERT_TRUE(ks::test::typeInto(f, "CSSpinPlaces", QStringLiteral("23")));
                click(f, "SSCPrint", 0);
            },
            award);
        ASSERT_EQ(texts.size(), 1);
        // Each place is a line of its label.
        for (const QString& place : c.places)
            EXPECT_TRUE(
                texts[0].contains(QRegularExpression(QStringLiteral("(?m)^\\s*%1\\s*$").arg(QRegularExpression::escape(place)))))
                << place.toStdString() << "\n"
                << texts[0].toStdString();
    }
}

// Memorizing the results report stores it as a meet results report.
TEST_F(MeetReportForm, MemorizingTheResultsStoresTheirReportType)
{
    if (!TableExists("CUSTOMRPTS")) {
        ASSERT_TRUE(CreateCustomRptsTable());
    }
    open([&](frmRptMeet& f) {
        host.queueModal(QStringLiteral("frmRptSaveCustom"), [&](QDialog& d) {
            ks::test::typeInto(dynamic_cast<QWidget&>(d), "cboReports", QStringLiteral("County results"));
            click(dynamic_cast<QWidget&>(d), "cmdOk");
        });
        ASSERT_TRUE(click(f, "cmdSaveRpt"));
    });
    EXPECT_EQ(scalar(gDb, "SELECT Type FROM CUSTOMRPTS WHERE Name='County results'").nzLong(), mrMeetResults);
}

// The memorized report keeps the code of each group box's row, not its description.
TEST_F(MeetReportForm, MemorizingKeepsTheCodesOfTheGroupBoxes)
{
    if (!TableExists("CUSTOMRPTS")) {
        ASSERT_TRUE(CreateCustomRptsTable());
    }
    addCodes();
    open([&](frmRptMeet& f) {
        // In code order after the blank row: V, S2 and 11 are each box's second code.
        for (int box = 0; box < 3; ++box)
            ASSERT_TRUE(ks::test::pick(f, QStringLiteral("CSCboGroup(%1)").arg(box), 2));
        host.queueModal(QStringLiteral("frmRptSaveCustom"), [&](QDialog& d) {
            ks::test::typeInto(dynamic_cast<QWidget&>(d), "cboReports", QStringLiteral("Varsity results"));
            click(dynamic_cast<QWidget&>(d), "cmdOk");
        });
        ASSERT_TRUE(click(f, "cmdSaveRpt"));
    });
    for (const auto& [field, code] : {std::pair{"Group", "V"}, std::pair{"SubGr", "S2"}, std::pair{"Class", "11"}})
        EXPECT_EQ(
            scalar(gDb, QStringLiteral("SELECT [%1] FROM CUSTOMRPTS WHERE Name='Varsity results'").arg(QLatin1String(field)))
                .nzString(),
            QLatin1String(code))
            << field;
}

// Memorizing in each mode whose Memorize button shows stores one row of that mode's report type,
// which the memorized list shows under its type's text.
TEST_F(MeetReportForm, MemorizingInEachModeStoresItsReportType)
{
    if (!TableExists("CUSTOMRPTS")) {
        ASSERT_TRUE(CreateCustomRptsTable());
    }
    struct Mode {
        QVariantMap members;
        const char* name;
        int type;
    };
    const std::vector<Mode> modes = {
        {{}, "Results", mrMeetResults},
        {{{"forEligibility", true}, {"forEntry", true}}, "Entries", mrMeetEntries},
        {{{"forEligibility", true}, {"forSpreadSheet", true}}, "Spreadsheet", mrEntrySpreadsheet},
        {{{"forEligibility", true}}, "Eligibility", mrMeetEligibility},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        bool shown = false;
        open(
            [&](frmRptMeet& f) {
                shown = f.cmdSaveRpt->isVisibleTo(&f);
                host.queueModal(QStringLiteral("frmRptSaveCustom"), [&](QDialog& d) {
                    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblType"))->text(), MemorizedReportTypeText(mode.type));
                    ks::test::typeInto(dynamic_cast<QWidget&>(d), "cboReports", QString::fromLatin1(mode.name));
                    click(dynamic_cast<QWidget&>(d), "cmdOk");
                });
                ASSERT_TRUE(click(f, "cmdSaveRpt"));
            },
            mode.members);
        EXPECT_TRUE(shown);
        EXPECT_EQ(
            scalar(gDb, QStringLiteral("SELECT Type FROM CUSTOMRPTS WHERE Name='%1'").arg(QLatin1String(mode.name))).nzLong(),
            mode.type);
    }
    EXPECT_EQ(scalar(gDb, "SELECT COUNT(*) FROM CUSTOMRPTS").nzLong(), qint32(modes.size()));
}

// The standards set chosen in the box is memorized with the report when Standards is ticked, and
// the memorized report opens on it again, ticked; unticked, the row keeps no set and opens unticked.
TEST_F(MeetReportForm, MemorizingKeepsTheChosenStandardsSetWhenTicked)
{
    if (!TableExists("CUSTOMRPTS")) {
        ASSERT_TRUE(CreateCustomRptsTable());
    }
    exec(QStringLiteral("DELETE FROM STDNAME"));
    for (const auto& [set, description] : {std::pair{"QUAL", "Qualifying"}, std::pair{"STAT", "State meet"}}) {
        ASSERT_TRUE(CreateStandardsTable(QString::fromLatin1(set)));
        AddstandardDefinitionr(QString::fromLatin1(set), QStringLiteral("Open"), QString::fromLatin1(description), -1);
    }
    struct Case {
        const char* name;
        bool ticked;
        const char* stored;
    };
    for (const Case& c : {Case{"Ticked", true, "STAT"}, Case{"Unticked", false, ""}}) {
        SCOPED_TRACE(c.name);
        gCurrentStandard = QStringLiteral("QUAL");
        gRptSettings = ReportSettings();
        open([&](frmRptMeet& f) {
            EXPECT_EQ(f.cboStandards->column(0).trimmed(), QStringLiteral("QUAL"));
            ASSERT_TRUE(ks::test::pick(f, "cboStandards", QStringLiteral("STAT")));
            if (c.ticked)
                ASSERT_TRUE(click(f, "chkStandards"));
            host.queueModal(QStringLiteral("frmRptSaveCustom"), [&](QDialog& d) {
                ks::test::typeInto(dynamic_cast<QWidget&>(d), "cboReports", QString::fromLatin1(c.name));
                click(dynamic_cast<QWidget&>(d), "cmdOk");
            });
            ASSERT_TRUE(click(f, "cmdSaveRpt"));
        });
        const QString where = QStringLiteral(" FROM CUSTOMRPTS WHERE Name='%1'").arg(QLatin1String(c.name));
        EXPECT_EQ(scalar(gDb, QStringLiteral("SELECT StdName") + where).nzString().trimmed(), QLatin1String(c.stored));
        EXPECT_EQ(scalar(gDb, QStringLiteral("SELECT chkStandards") + where).nzLong() != 0, c.ticked);

        // Run again from the memorized list, with another set current meanwhile.
        gCurrentStandard = QStringLiteral("QUAL");
        gRptSettings = ReportSettings();
        bool ran = false;
        host.queueModal(QStringLiteral("frmRptMeet"), [&](QDialog& d) {
            auto& m = dynamic_cast<frmRptMeet&>(d);
            ran = true;
            EXPECT_EQ(m.chkStandards->isChecked(), c.ticked);
            EXPECT_EQ(m.cboStandards->column(0).trimmed(), c.ticked ? QStringLiteral("STAT") : QStringLiteral("QUAL"));
            click(m, "SSCPrint", 1);
        });
        host.queueModal(QStringLiteral("frmRptCustom"), [&](QDialog& d) {
            auto& list = dynamic_cast<frmRptCustom&>(d);
            list.TDBGRpt->setRow(c.ticked ? 0 : 1);
            click(list, "cmdOk");
            click(list, "cmdCancel");
        });
        frmRptCustom list;
        ui::ShowModal(list);
        EXPECT_TRUE(ran);
    }
}

// The wait panel's cancel button asks; No lets the run print, Yes ends it with nothing to report
// and nothing printed, and the next run is not cancelled. While a run builds, neither Create
// Report nor Cancel can be pressed.
TEST_F(MeetReportForm, CancellingARunAsksAndYesEndsItWithNothingToReport)
{
    open([&](frmRptMeet& f) {
        host.queueAnswer(ui::vbNo);
        QTimer::singleShot(0, &f, [&] {
            EXPECT_FALSE(f.SSCPrint[0]->isEnabled());
            EXPECT_FALSE(f.SSCPrint[1]->isEnabled());
            EXPECT_TRUE(click(f, "cmdCancelPrint"));
        });
        click(f, "SSCPrint", 0);
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(f.SSCPrint[0]->isEnabled() && f.SSCPrint[1]->isEnabled());
        host.queueAnswer(ui::vbYes);
        host.queueAnswer(ui::vbOK);
        QTimer::singleShot(0, &f, [&] { EXPECT_TRUE(click(f, "cmdCancelPrint")); });
        click(f, "SSCPrint", 0);
        EXPECT_EQ(shown, 1);
        click(f, "SSCPrint", 0);
        EXPECT_EQ(shown, 2);
    });
    EXPECT_EQ(messages(),
              (QStringList{QStringLiteral("          Cancel this report?"), QStringLiteral("          Cancel this report?"),
                           QStringLiteral("No Results to Report.")}));
    EXPECT_EQ(texts.size(), 2);
}

// Each of the seven modes titles the form, shows its own frames and offers its own sorts.
TEST_F(MeetReportForm, EachModeTitlesTheFormAndShowsItsFrames)
{
    struct Mode {
        QVariantMap members;
        QString title;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    };
    const std::vector<Mode> modes = {
        {{},
         QStringLiteral("Meet Results"),
         {"SSFSplits", "cmdMultiMeets", "SSFEvent", "SSFImprove"},
         {"ssfLabels(0)", "ssfMeetType", "ssfAwards"}},
        {{{"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudAward")}},
         QStringLiteral("Award Labels"),
         {"ssfLabels(0)", "ssfAwards", "SSFEvent"},
         {"SSFSplits", "SSFImprove", "ssfMeetType", "chkBest", "cmdSaveRpt"}},
        {{{"forLabels", true}, {"forImprove", true}, {"LabelReportName", QStringLiteral("ZAZudImprove")}},
         QStringLiteral("Improvement Labels"),
         {"ssfLabels(0)", "SSFImprove", "ssfMeetType", "chkFirstSwims"},
         {"SSFSplits", "SSFEvent", "ssfAwards"}},
        {{{"forEligibility", true}, {"forEntry", true}},
         QStringLiteral("Meet Entries..."),
         {"chkNewPage", "chkRegID", "chkLineUp", "ssFStandards", "SSFOptions"},
         {"SSFSplits", "SSFImprove", "ssfLabels(0)"}},
        {{{"forEligibility", true}, {"forSpreadSheet", true}},
         QStringLiteral("Meet Entry Spreadsheet"),
         {"chkTeamTotals", "chkRelays"},
         {"SSFSortBy", "SSFStrokeDist", "SSFEvent", "SSFOptions", "ssFStandards", "SSFSignUp"}},
        {{{"forEligibility", true}},
         QStringLiteral("Meet Eligibility"),
         {"chkNewPage", "chkRelays", "SSFOptions", "SSFSignUp"},
         {"SSFEvent", "ssFStandards", "SSFSplits"}},
        {{{"forEligibility", true}, {"forEntry", true}, {"forLabels", true}},
         QStringLiteral("Tag/Competitor Labels"),
         {"ssfLabels(0)", "ssfAwards"},
         {"CSSpinPlaces", "chkBlank", "SSFOptions", "ssFStandards", "SSFSplits"}},
    };
    // The sorts each mode offers, in their order.
    const std::map<QString, QStringList> sortsShown = {
        {QStringLiteral("Meet Results"), {"Meet Event Number", "Name", "Name (1 per Page)"}},
        {QStringLiteral("Award Labels"), {"Meet Event Number", "Name"}},
        {QStringLiteral("Improvement Labels"), {"Meet Event Number", "Name"}},
        {QStringLiteral("Meet Entries..."),
         {"Meet Event Number", "Meet Event Number (1 per Page)", "Name", "Name (1 per Page)", "Age"}},
        {QStringLiteral("Meet Entry Spreadsheet"), {}},
        {QStringLiteral("Meet Eligibility"), {"Name", "Age Group"}},
        {QStringLiteral("Tag/Competitor Labels"), {"Meet Event Number", "Name"}},
    };
    for (const Mode& mode : modes) {
        QString title;
        std::vector<std::string> wrong;
        QStringList sorts;
        open(
            [&](frmRptMeet& f) {
                title = f.windowTitle();
                for (const char* name : mode.shown) {
                    auto* w = f.findChild<QWidget*>(QString::fromLatin1(name));
                    if (!w || !w->isVisibleTo(&f))
                        wrong.push_back(std::string("hidden: ") + name);
                }
                for (const char* name : mode.hidden) {
                    auto* w = f.findChild<QWidget*>(QString::fromLatin1(name));
                    if (!w || w->isVisibleTo(&f))
                        wrong.push_back(std::string("shown: ") + name);
                }
                for (QAbstractButton* b : OptionButtons(f.optSort))
                    if (b->isVisibleTo(&f))
                        sorts << b->text().remove(QLatin1Char('&'));
            },
            mode.members);
        EXPECT_EQ(title, mode.title);
        std::string said;
        for (const std::string& w : wrong)
            said += w + "; ";
        EXPECT_TRUE(wrong.empty()) << mode.title.toStdString() << ": " << said;
        if (mode.members.contains(QStringLiteral("forLabels")) && !mode.members.contains(QStringLiteral("forEligibility"))) {
            EXPECT_EQ(sorts.size(), 2) << mode.title.toStdString() << ": " << sorts.join(',').toStdString();
        }
        if (mode.members.size() == 1) {
            EXPECT_TRUE(sorts.contains(QStringLiteral("Age Group"))) << sorts.join(',').toStdString();
        }
        EXPECT_EQ(sorts, sortsShown.at(mode.title)) << mode.title.toStdString();
    }
    EXPECT_TRUE(texts.isEmpty());
}

// The sort each mode opens on, shown among those it offers: the results and the labels by meet
// event number, the eligibility by age group (the button put where the third one stands).
TEST_F(MeetReportForm, TheResultsLabelsAndEligibilityOpenOnTheirOwnSort)
{
    const std::vector<std::pair<QVariantMap, QString>> modes = {
        {{}, QStringLiteral("Meet Event Number")},
        {{{"forEligibility", true}}, QStringLiteral("Age Group")},
        {{{"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudAward")}}, QStringLiteral("Meet Event Number")},
        {{{"forLabels", true}, {"forImprove", true}, {"LabelReportName", QStringLiteral("ZAZudImprove")}},
         QStringLiteral("Meet Event Number")},
    };
    for (const auto& [members, sort] : modes) {
        QStringList chosen;
        open(
            [&](frmRptMeet& f) {
                for (QAbstractButton* b : OptionButtons(f.optSort))
                    if (b->isChecked())
                        chosen << (b->isVisibleTo(&f) ? QString() : QStringLiteral("hidden: "))
                                      + b->text().remove(QLatin1Char('&'));
            },
            members);
        EXPECT_EQ(chosen.join(" | ").toStdString(), sort.toStdString()) << QStringList(members.keys()).join(',').toStdString();
    }
    EXPECT_TRUE(texts.isEmpty());
}

// What each mode shows once the form is open, control by control, in the modes' order: meet
// results, eligibility, entries, entry spreadsheet, award labels, improvement labels, tag and
// competitor labels. 'y' shown, '-' hidden, ' ' not looked at (the control lies in a frame the
// mode hides). "Restrict Improvement to Meet Type" is filled only for improvement labels; where
// its box would stand empty (results, award labels) the frame stays hidden.
TEST_F(MeetReportForm, EveryModeShowsTheControlsOfItsTable)
{
    const std::vector<QVariantMap> modes = {
        {},
        {{"forEligibility", true}},
        {{"forEligibility", true}, {"forEntry", true}},
        {{"forEligibility", true}, {"forSpreadSheet", true}},
        {{"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudAward")}},
        {{"forLabels", true}, {"forImprove", true}, {"LabelReportName", QStringLiteral("ZAZudImprove")}},
        {{"forEligibility", true}, {"forEntry", true}, {"forLabels", true}},
    };
    const std::vector<std::pair<std::vector<const char*>, const char*>> table = {
        {{"SSFSortBy", "SSFStrokeDist"}, "yyy-yyy"},
        {{"SSFEvent"}, "y-y-y-y"},
        {{"SSOEvent(2)"}, "y-y----"},
        {{"SSFPrelim", "SSFImprove", "chkFirstSwims"}, "y----y-"},
        {{"SSFSplits", "chkBest", "chkIncBirthDate", "chkCompNo", "cmdMultiMeets"}, "y------"},
        {{"ssFStandards", "chkRegID", "optReport(0)", "optReport(1)"}, "y-y----"},
        {{"ssfMeetType"}, "-----yy"},
        {{"SSFOptions", "chkNewPage"}, "-yy----"},
        {{"SSFSignUp"}, "-y-----"},
        {{"ssfLabels(0)"}, "----yyy"},
        {{"SSOLabels(2)", "SSOLabels(4)"}, "    --y"},
        {{"ssfAwards"}, "----y-y"},
        {{"chkWindReading"}, "y---yy-"},
        {{"chkTeamTotals"}, "y--y---"},
        {{"chkRelays"}, "-y-y---"},
        {{"chkLineUp"}, " -y    "},
        {{"chkOnlyEligible", "chkNoTimes"}, " yy-  -"},
        {{"chkNoImprove", "chkPercent"}, "y   -- "},
        {{"optTag(0)", "optTag(1)", "optUseEntries(0)", "optUseEntries(1)"}, "------y"},
        {{"cmdSaveRpt"}, "yyyy---"},
        {{"SSOSex(2)"}, "y-yyyyy"},
        {{"chkInactive"}, "yyyyyyy"},
    };
    struct Seen {
        QString teamTotals, newPage, onlyEligible, noTimes;
        bool teamTotalsEnabled = false, newPageTicked = false;
    };
    for (std::size_t m = 0; m < modes.size(); ++m) {
        std::string wrong;
        Seen seen;
        open(
            [&](frmRptMeet& f) {
                for (const auto& [names, shown] : table) {
                    const char want = shown[m];
                    for (const char* name : names) {
                        auto* w = f.findChild<QWidget*>(QString::fromLatin1(name));
                        if (!w) {
                            wrong += std::string("missing ") + name + "; ";
                        } else if (want != ' ' && w->isVisibleTo(&f) != (want == 'y')) {
                            wrong += std::string(want == 'y' ? "hidden " : "shown ") + name + "; ";
                        }
                    }
                }
                seen = {f.chkTeamTotals->text(), f.chkNewPage->text(),         f.chkOnlyEligible->text(),
                        f.chkNoTimes->text(),    f.chkTeamTotals->isEnabled(), f.chkNewPage->isChecked()};
            },
            modes[m]);
        EXPECT_EQ(wrong, "") << "mode " << m;
        switch (m) {
        case 0: // results: the team totals are offered, but not to be ticked
            EXPECT_FALSE(seen.teamTotalsEnabled);
            break;
        case 2: // entries
            EXPECT_EQ(seen.newPage, QStringLiteral("Totals on Separate Page"));
            EXPECT_TRUE(seen.newPageTicked);
            EXPECT_EQ(seen.onlyEligible, QStringLiteral("Include Team Address"));
            EXPECT_EQ(seen.noTimes, QStringLiteral("Include Proof of Mark"));
            break;
        case 3: // entry spreadsheet
            EXPECT_EQ(seen.teamTotals, QStringLiteral("Include Heat/Lane"));
            EXPECT_TRUE(seen.teamTotalsEnabled);
            break;
        default: break;
        }
    }
    EXPECT_TRUE(texts.isEmpty());
}

// Two boxes that exclude each other: ticking one clears the other, each way, and ticking the first
// again takes it back; results offer the improvement boxes, entries the line-up and proof of mark.
TEST_F(MeetReportForm, TickingOneOfTwoBoxesThatExcludeEachOtherClearsTheOther)
{
    const QVariantMap entries{{"forEligibility", true}, {"forEntry", true}};
    const struct {
        QVariantMap mode;
        const char* first;
        const char* second;
    } pairs[] = {
        {{}, "chkNoImprove", "chkPercent"},
        {{}, "chkPercent", "chkNoImprove"},
        {entries, "chkLineUp", "chkNoTimes"},
        {entries, "chkNoTimes", "chkLineUp"},
    };
    for (const auto& p : pairs) {
        QStringList seen;
        open(
            [&](frmRptMeet& f) {
                auto* first = f.findChild<QCheckBox*>(QString::fromLatin1(p.first));
                auto* second = f.findChild<QCheckBox*>(QString::fromLatin1(p.second));
                ASSERT_TRUE(first && second);
                first->setChecked(false);
                second->setChecked(false);
                const auto state = [&] {
                    seen << QStringLiteral("%1%2").arg(first->isChecked() ? 'y' : '-').arg(second->isChecked() ? 'y' : '-');
                };
                ASSERT_TRUE(click(f, QString::fromLatin1(p.first)));
                state();
                ASSERT_TRUE(click(f, QString::fromLatin1(p.second)));
                state();
                ASSERT_TRUE(click(f, QString::fromLatin1(p.first)));
                state();
            },
            p.mode);
        EXPECT_EQ(seen, (QStringList{"y-", "-y", "y-"})) << p.first << " then " << p.second;
    }
}

// Choices that hang on another: after each step, whether each control is ticked ('y' or '-') and
// can be used ('e' or 'd'), or for a frame or list whether it shows ('s' or 'h'). Personal bests
// offer the first performances; the eligibility's "Only Eligible" takes the sign-up's "No Times"
// away; the standards box offers "Standards" only with a set chosen, and a set chosen keeps it
// ticked; labels by number offer their count and one athlete's labels; participants' labels offer
// the DQs and the participation choices in place of the places.
TEST_F(MeetReportForm, ChoicesThatHangOnAnotherFollowIt)
{
    gCurrentStandard.clear();
    exec(QStringLiteral("DELETE FROM STDNAME"));
    for (const auto& [set, description] : {std::pair{"QUAL", "Qualifying"}, std::pair{"STAT", "State meet"}}) {
        ASSERT_TRUE(CreateStandardsTable(QString::fromLatin1(set)));
        AddstandardDefinitionr(QString::fromLatin1(set), QStringLiteral("Open"), QString::fromLatin1(description), -1);
    }
    const QVariantMap results, eligibility{{"forEligibility", true}},
        awards{{"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudAward")}},
        tags{
            {"forEligibility", true}, {"forEntry", true}, {"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudEntry")}};
    const auto box = [](frmRptMeet& f, const char* name) {
        auto* c = f.findChild<QWidget*>(QString::fromLatin1(name));
        auto* check = qobject_cast<QCheckBox*>(c);
        return (check ? QString(check->isChecked() ? 'y' : '-') : QString()) + (c->isEnabled() ? 'e' : 'd');
    };
    const auto shows = [](frmRptMeet& f, const char* name) {
        return QString(f.findChild<QWidget*>(QString::fromLatin1(name))->isVisibleTo(&f) ? 's' : 'h');
    };
    const struct {
        const char* what;
        QVariantMap mode;
        std::vector<const char*> watched; // boxes, and frames or lists after a '+'
        std::vector<std::function<bool(frmRptMeet&)>> steps;
        const char* seen;
    } cases[] = {
        {"personal bests",
         results,
         {"chkBest", "chkFirstSwims"},
         {[](frmRptMeet& f) { return click(f, "chkBest"); }, [](frmRptMeet& f) { return click(f, "chkFirstSwims"); },
          [](frmRptMeet& f) { return click(f, "chkBest"); }, [](frmRptMeet& f) { return click(f, "chkBest"); }},
         "-e -d | ye -e | ye ye | -e yd | ye ye"},
        {"only eligible",
         eligibility,
         {"chkOnlyEligible", "chkNoTimes"},
         {[](frmRptMeet& f) { return click(f, "chkNoTimes"); }, [](frmRptMeet& f) { return click(f, "chkOnlyEligible"); },
          [](frmRptMeet& f) { return click(f, "chkOnlyEligible"); }},
         "-e -e | -e ye | ye -d | -e -e"},
        {"standards",
         results,
         {"chkStandards"},
         {[](frmRptMeet& f) { return pick(f, "cboStandards", QStringLiteral("QUAL")); },
          [](frmRptMeet& f) { return click(f, "chkStandards"); },
          [](frmRptMeet& f) { return pick(f, "cboStandards", QStringLiteral("STAT")); },
          [](frmRptMeet& f) { return pick(f, "cboStandards", 0); },
          [](frmRptMeet& f) { return pick(f, "cboStandards", QStringLiteral("QUAL")); }},
         "-d | -e | ye | ye | -d | -e"},
        {"labels by number",
         tags,
         {"chkLabelsByNumber", "cboNumber", "chkOneAthlete"},
         {[](frmRptMeet& f) { return click(f, "optTag", 1); }, [](frmRptMeet& f) { return click(f, "chkLabelsByNumber"); },
          [](frmRptMeet& f) { return click(f, "chkLabelsByNumber"); }},
         "-e d -d | -e d -d | ye e -e | -e d -d"},
        {"participants",
         awards,
         {"chkParticipant", "chkDQ", "CSSpinPlaces", "+SSfParticipation"},
         {[](frmRptMeet& f) { return click(f, "chkParticipant"); }, [](frmRptMeet& f) { return click(f, "chkDQ"); },
          [](frmRptMeet& f) { return click(f, "chkParticipant"); }},
         "-e -d e h | ye -e d s | ye ye d s | -e -d e h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList seen;
        open(
            [&](frmRptMeet& f) {
                const auto state = [&] {
                    QStringList s;
                    for (const char* name : c.watched)
                        s << (name[0] == '+' ? shows(f, name + 1) : box(f, name));
                    seen << s.join(QLatin1Char(' '));
                };
                state();
                for (const auto& step : c.steps) {
                    ASSERT_TRUE(step(f));
                    state();
                }
            },
            c.mode);
        EXPECT_EQ(seen.join(QStringLiteral(" | ")).toStdString(), c.seen);
    }
    EXPECT_TRUE(texts.isEmpty());
    gCurrentStandard.clear();
}

// "Show Relay Runners" in the entries: a relay shows it; "Individual and Relays" shows it with the
// event number or the second sort, whichever of the two is chosen first; individuals alone never.
// The results show it for relays only.
TEST_F(MeetReportForm, TheEntriesShowTheRelayRunnersForRelaysByEventSorts)
{
    const auto shown = [](frmRptMeet& f) { return f.SSFRelaySwimmers->isVisibleTo(&f) ? 'y' : '-'; };
    std::string seen;
    // Clicks each option in turn, noting after each whether the frame shows.
    const auto clicks = [&](frmRptMeet& f, std::initializer_list<std::pair<const char*, int>> options) {
        for (const auto& [name, option] : options) {
            ASSERT_TRUE(click(f, name, option));
            seen += shown(f);
        }
    };
    open(
        [&](frmRptMeet& f) {
            EXPECT_EQ(shown(f), '-');
            // The sort first, then "Individual and Relays"; then, that kept, each sort.
            for (const bool sortFirst : {true, false}) {
                for (int sort = 0; sort < 4; ++sort) {
                    if (sortFirst)
                        ASSERT_TRUE(click(f, "SSOI_R", 0));
                    ASSERT_TRUE(click(f, "optSort", sort));
                    if (sortFirst)
                        ASSERT_TRUE(click(f, "SSOEvent", 2));
                    seen += shown(f);
                }
                seen += ' ';
            }
            clicks(f, {{"SSOI_R", 0}, {"optSort", 1}, {"SSOI_R", 1}});
        },
        {{"forEligibility", true}, {"forEntry", true}});
    EXPECT_EQ(seen, "yy-- yy-- --y");
    seen.clear();
    open([&](frmRptMeet& f) { clicks(f, {{"SSOEvent", 2}, {"SSOI_R", 1}, {"SSOI_R", 0}}); });
    EXPECT_EQ(seen, "-y-");
}

// In meet results the name sorts offer the competitor number, the birth date and the
// registration id; the event sort none of them.
TEST_F(MeetReportForm, TheNameSortsOfferTheAthletesNumbersAndDates)
{
    open([&](frmRptMeet& f) {
        for (const int sort : {2, 0, 3, 0}) {
            SCOPED_TRACE(sort);
            ASSERT_TRUE(click(f, "optSort", sort));
            const bool byName = sort == 2 || sort == 3;
            EXPECT_EQ(f.chkCompNo->isEnabled(), byName);
            EXPECT_EQ(f.chkIncBirthDate->isEnabled(), byName);
            EXPECT_EQ(f.chkRegID->isEnabled(), byName);
        }
    });
}

// In the entries the line-up format goes with the two event sorts alone: a sort by name or by
// age clears a ticked line-up and disables it; an event sort leaves it ticked.
TEST_F(MeetReportForm, TheEntriesLineUpOnlyWithAnEventSort)
{
    open(
        [&](frmRptMeet& f) {
            for (const int sort : {0, 1, 2, 3, 4}) {
                SCOPED_TRACE(sort);
                ASSERT_TRUE(click(f, "optSort", 0));
                if (!f.chkLineUp->isChecked())
                    ASSERT_TRUE(click(f, "chkLineUp"));
                ASSERT_TRUE(click(f, "optSort", sort));
                const bool byEvent = sort < 2;
                EXPECT_EQ(f.chkLineUp->isChecked(), byEvent);
                EXPECT_EQ(f.chkLineUp->isEnabled(), byEvent);
            }
        },
        {{"forEligibility", true}, {"forEntry", true}});
    EXPECT_TRUE(texts.isEmpty());
}

// Going to relays and back to individuals offers the results' sorts again, and no age sort.
TEST_F(MeetReportForm, BackFromRelaysTheResultsOfferTheirOwnSorts)
{
    QStringList sorts;
    open([&](frmRptMeet& f) {
        click(f, "SSOI_R", 1);
        click(f, "SSOI_R", 0);
        for (QAbstractButton* b : OptionButtons(f.optSort))
            if (b->isVisibleTo(&f))
                sorts << b->text().remove(QLatin1Char('&'));
    });
    EXPECT_EQ(sorts, (QStringList{"Meet Event Number", "Name", "Name (1 per Page)"})) << sorts.join(',').toStdString();
    EXPECT_TRUE(texts.isEmpty());
}

// The event box of each mode that shows it offers every event (the blank row first: all of them)
// for individuals and, where relays are offered, the four relay kinds for relays; each switch
// stands it on the blank row again, whatever event was chosen before.
TEST_F(MeetReportForm, TheEventBoxOffersTheEventsOfTheChosenKind)
{
    const QStringList individuals = {"",           "Dash",      "Run",         "Mile Run", "Walk",
                                     "Hurdles",    "StplCh",    "Half Marthn", "Marathon", "High Jump",
                                     "Pole Vault", "Long Jump", "Triple Jump", "Shot Put", "Discus",
                                     "Hammer",     "Javelin",   "Wght Thr",    "Other",    "Super Wght"};
    const QStringList relays = {"", "Relay", "Sprint Medley Relay", "Distance Medley Relay", "Shuttle Hurdle Relay"};
    const struct {
        const char* mode;
        QVariantMap members;
        bool relaysOffered;
    } modes[] = {
        {"results", {}, true},
        {"entries", {{"forEligibility", true}, {"forEntry", true}}, true},
        {"eligibility", {{"forEligibility", true}}, false},
        {"award labels", {{"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudAward")}}, true},
        {"improvement labels",
         {{"forLabels", true}, {"forImprove", true}, {"LabelReportName", QStringLiteral("ZAZudImprove")}},
         false},
        {"tag labels", {{"forEligibility", true}, {"forEntry", true}, {"forLabels", true}}, true},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        std::vector<QStringList> lists;
        QStringList chosen;
        open(
            [&](frmRptMeet& f) {
                const auto seen = [&] {
                    QStringList items;
                    for (int i = 0; i < f.ComboArray4->count(); ++i)
                        items << f.ComboArray4->itemText(i);
                    lists.push_back(items);
                    chosen << f.ComboArray4->currentText();
                };
                ASSERT_TRUE(f.ComboArray4->isVisibleTo(&f));
                seen();
                EXPECT_EQ(f.SSOI_R->buttons()(1)->isVisibleTo(&f), m.relaysOffered);
                if (!m.relaysOffered)
                    return;
                for (const int kind : {1, 0}) {
                    ASSERT_TRUE(pick(f, "ComboArray(4)", 2));
                    ASSERT_TRUE(click(f, "SSOI_R", kind));
                    seen();
                }
            },
            m.members);
        ASSERT_EQ(lists.size(), m.relaysOffered ? 3u : 1u);
        EXPECT_EQ(lists[0], individuals) << lists[0].join(',').toStdString();
        EXPECT_EQ(chosen[0], "");
        if (m.relaysOffered) {
            EXPECT_EQ(lists[1], relays) << lists[1].join(',').toStdString();
            EXPECT_EQ(lists[2], individuals) << lists[2].join(',').toStdString();
            EXPECT_EQ(chosen, (QStringList{"", "", ""}));
        }
    }
    EXPECT_TRUE(texts.isEmpty());
}

// Flat HTML takes no sort; back at the printed reports the results offer their sorts again.
TEST_F(MeetReportForm, BackFromFlatHtmlTheResultsOfferTheirOwnSorts)
{
    const auto offered = [](frmRptMeet& f) {
        QStringList sorts;
        for (QAbstractButton* b : OptionButtons(f.optSort))
            if (b->isVisibleTo(&f))
                sorts << b->text().remove(QLatin1Char('&'));
        return sorts;
    };
    QStringList before, html, after;
    open([&](frmRptMeet& f) {
        before = offered(f);
        click(f, "optReport", 1);
        html = offered(f);
        click(f, "optReport", 0);
        after = offered(f);
    });
    EXPECT_EQ(before, (QStringList{"Meet Event Number", "Name", "Name (1 per Page)"})) << before.join(',').toStdString();
    EXPECT_EQ(html, QStringList{"Meet Event Number"}) << html.join(',').toStdString();
    EXPECT_EQ(after, before) << after.join(',').toStdString();
    EXPECT_TRUE(texts.isEmpty());
}

// Relays sort by event alone in every mode that offers them; back at individuals each mode offers
// its own sorts again, the age sort only with entries.
TEST_F(MeetReportForm, RelaysSortByEventAloneAndIndividualsGetTheirModesSortsBack)
{
    struct Case {
        QVariantMap members;
        QStringList individuals;
    };
    const std::vector<Case> cases = {
        {{}, {"Meet Event Number", "Name", "Name (1 per Page)"}},
        {{{"forEligibility", true}, {"forEntry", true}},
         {"Meet Event Number", "Meet Event Number (1 per Page)", "Name", "Name (1 per Page)", "Age"}},
        {{{"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudAward")}}, {"Meet Event Number", "Name"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.individuals.join(',').toStdString());
        QStringList relays, individuals;
        open(
            [&](frmRptMeet& f) {
                const auto offered = [&f] {
                    QStringList sorts;
                    for (QAbstractButton* b : OptionButtons(f.optSort))
                        if (b->isVisibleTo(&f))
                            sorts << b->text().remove(QLatin1Char('&'));
                    return sorts;
                };
                click(f, "SSOI_R", 1);
                relays = offered();
                click(f, "SSOI_R", 0);
                individuals = offered();
            },
            c.members);
        EXPECT_EQ(relays, QStringList{"Meet Event Number"}) << relays.join(',').toStdString();
        EXPECT_EQ(individuals, c.individuals) << individuals.join(',').toStdString();
    }
    EXPECT_TRUE(texts.isEmpty());
}

// The standards frame follows the individuals-or-relays choice: relays hide it, individuals bring
// it back for results and entries, and the label modes never show it.
TEST_F(MeetReportForm, TheStandardsFrameShowsOnlyForIndividualResultsAndEntries)
{
    struct Case {
        const char* mode;
        QVariantMap members;
        bool individuals;
    };
    const Case cases[] = {
        {"results", {}, true},
        {"entries", {{"forEligibility", true}, {"forEntry", true}}, true},
        {"award labels", {{"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudAward")}}, false},
        {"tag labels", {{"forEligibility", true}, {"forEntry", true}, {"forLabels", true}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        bool relays = true, individuals = !c.individuals;
        open(
            [&](frmRptMeet& f) {
                ASSERT_TRUE(click(f, "SSOI_R", 1));
                relays = f.ssFStandards->isVisibleTo(&f);
                ASSERT_TRUE(click(f, "SSOI_R", 0));
                individuals = f.ssFStandards->isVisibleTo(&f);
            },
            c.members);
        EXPECT_FALSE(relays);
        EXPECT_EQ(individuals, c.individuals);
    }
    EXPECT_TRUE(texts.isEmpty());
}

// Each of the three code boxes keeps the results of its own code's athletes.
TEST_F(MeetReportForm, TheGroupSubgroupAndSchoolYearBoxesEachKeepTheirOwnAthletes)
{
    addCodes();
    exec(QStringLiteral("UPDATE ATHLETE SET [Group]='V', SubGr='S1', Class='10' WHERE Athlete=?"), {db::Variant(ann)});
    exec(QStringLiteral("UPDATE ATHLETE SET [Group]='JV', SubGr='S2', Class='11' WHERE Athlete=?"), {db::Variant(bob)});
    const struct {
        const char* box;
        int row; // 0 blank, then the codes in order
        QStringList athletes;
    } cases[] = {
        {"CSCboGroup(0)", 0, {QString::number(ann), QString::number(bob)}},
        {"CSCboGroup(0)", 1, {QString::number(bob)}},
        {"CSCboGroup(0)", 2, {QString::number(ann)}},
        {"CSCboGroup(1)", 2, {QString::number(bob)}},
        {"CSCboGroup(2)", 1, {QString::number(ann)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " row " + std::to_string(c.row));
        QStringList athletes;
        open([&](frmRptMeet& f) {
            ASSERT_TRUE(click(f, "SSOI_R", 0));
            ASSERT_TRUE(pick(f, QString::fromLatin1(c.box), c.row));
            ASSERT_TRUE(click(f, "SSCPrint", 0));
            athletes = column(QStringLiteral("SELECT ATHLETE FROM RMEETI ORDER BY ATHLETE"), QStringLiteral("ATHLETE"));
        });
        EXPECT_EQ(athletes, c.athletes);
    }
}

// The session box shows with the meet's sessions, a blank row before them, and not on labels;
// a meet without sessions hides it.
TEST_F(MeetReportForm, TheSessionBoxShowsWhenTheMeetHasSessions)
{
    struct Case {
        bool sessions;
        QVariantMap members;
        bool shown;
    };
    const QVariantMap award{{"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudAward")}};
    const Case cases[] = {{false, {}, false}, {true, {}, true}, {true, award, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("sessions %1, labels %2").arg(c.sessions).arg(!c.members.isEmpty()).toStdString());
        exec(QStringLiteral("UPDATE MTEVENT SET SESSION=?, SESSION_LTR=? WHERE MEET=? AND MTEV=1"),
             {c.sessions ? db::Variant(2) : db::Variant(), c.sessions ? db::Variant(QStringLiteral("B")) : db::Variant(),
              db::Variant(meet)});
        QStringList rows;
        bool box = false, label = false;
        open(
            [&](frmRptMeet& f) {
                for (int i = 0; i < f.cboSession->count(); ++i)
                    rows << f.cboSession->itemText(i);
                box = f.cboSession->isVisibleTo(&f);
                label = f.lblSession->isVisibleTo(&f);
            },
            c.members);
        EXPECT_EQ(rows, (c.sessions ? QStringList{"", "2B"} : QStringList{}));
        EXPECT_EQ(box, c.shown);
        EXPECT_EQ(label, c.shown);
    }
}

// The results' title names a session only when one is chosen: the blank row names none.
TEST_F(MeetReportForm, TheResultsTitleNamesOnlyAChosenSession)
{
    exec(QStringLiteral("UPDATE MTEVENT SET SESSION=2, SESSION_LTR='B' WHERE MEET=?"), {db::Variant(meet)});
    QStringList titles;
    open([&](frmRptMeet& f) {
        for (const int row : {0, 1}) {
            ASSERT_TRUE(ks::test::pick(f, "cboSession", row));
            click(f, "SSCPrint", 0);
            titles << f.ReportTitle;
        }
    });
    EXPECT_EQ(titles, (QStringList{"Individual Meet Results", "Individual Meet Results - Session: 2B"}));
    ASSERT_EQ(texts.size(), 2);
    EXPECT_FALSE(texts[0].contains(QStringLiteral("Session"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains(QStringLiteral("Individual Meet Results - Session: 2B"))) << texts[1].toStdString();
}

TEST_F(MeetReportForm, NoStockChosenOnlySays)
{
    const QVariantMap award{{"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudAward")}};
    gOptLabelType = 9;
    open(
        [this](frmRptMeet& f) {
            host.queueAnswer(ui::vbOK);
            click(f, "SSCPrint", 0);
            EXPECT_FALSE(f.SSPInfo->isVisible());
        },
        award);
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Please select a Label Type")}));
    EXPECT_TRUE(texts.isEmpty());
}

TEST_F(MeetReportForm, NoMeetsCloses)
{
    exec(QStringLiteral("DELETE FROM MEET"));
    host.queueAnswer(ui::vbOK);
    host.queueModal(QStringLiteral("frmRptMeet"), [](QDialog&) {});
    frmRptMeet form;
    ui::ShowModal(form);
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("No meets available to report.")}));
}

// Personal bests where each athlete's one mark is a first one: the query finds the rows, the report
// keeps none and says so without printing; counting first performances prints them.
TEST_F(MeetReportForm, ResultsFoundButNoneKeptSaysSo)
{
    exec(QStringLiteral("UPDATE RESULT SET TRANK=1"));
    open([this](frmRptMeet& f) {
        click(f, "optSort", 0);
        if (!f.chkBest->isChecked())
            ASSERT_TRUE(click(f, "chkBest"));
        if (f.chkFirstSwims->isChecked())
            ASSERT_TRUE(click(f, "chkFirstSwims"));
        host.queueAnswer(ui::vbOK);
        click(f, "SSCPrint", 0);
        EXPECT_EQ(messages(), (QStringList{QStringLiteral("No Results to Report.")}));
        EXPECT_TRUE(texts.isEmpty());
        ASSERT_TRUE(click(f, "chkFirstSwims"));
        click(f, "SSCPrint", 0);
    });
    EXPECT_EQ(messages().size(), 1) << messages().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Adams")) && texts[0].contains(QStringLiteral("Brown")))
        << texts[0].toStdString();
}

// Both kinds of a meet with results of one kind alone print that kind and tell nothing; a meet with
// neither says so once, naming the meet.
TEST_F(MeetReportForm, BothKindsPrintWhicheverKindTheMeetHas)
{
    const struct {
        const char* what;
        const char* kept; // the kind of results left in the meet, "" for none
        bool individual, relay;
    } cases[] = {
        {"relays alone", "R", false, true},
        {"individuals alone", "I", true, false},
        {"neither", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The other kind's results are moved to no meet, and back for the next case.
        exec(QStringLiteral("UPDATE RESULT SET MEET=?"), {db::Variant(meet)});
        exec(QStringLiteral("UPDATE RESULT SET MEET=0 WHERE I_R<>?"), {db::Variant(QString::fromLatin1(c.kept))});
        host.clear();
        texts.clear();
        const bool none = !c.individual && !c.relay;
        QString meetText;
        open([&](frmRptMeet& f) {
            meetText = f.cboMeets->currentText();
            click(f, "SSOEvent", 2);
            if (none)
                host.queueAnswer(ui::vbOK);
            click(f, "SSCPrint", 0);
        });
        if (none) {
            EXPECT_EQ(messages(), QStringList{QStringLiteral("No Results to report for '%1'.").arg(meetText)});
            EXPECT_TRUE(texts.isEmpty());
            continue;
        }
        EXPECT_TRUE(messages().isEmpty()) << messages().join(QStringLiteral(" | ")).toStdString();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(texts[0].contains(QStringLiteral("12.50")), c.individual) << texts[0].toStdString();
        EXPECT_EQ(texts[0].contains(QStringLiteral("50.12")), c.relay) << texts[0].toStdString();
    }
}

} // namespace

namespace {

// Entries of the fixture's meet: Ann with a typed seed, Bea with none (her stored result seeds).
class MeetEntriesForm : public MeetReportForm {
protected:
    void SetUp() override
    {
        MeetReportForm::SetUp();
        exec(QStringLiteral("DELETE FROM ENTRY"));
        exec(QStringLiteral("DELETE FROM MTEVENTE"));
        const qint32 mtEvent = addEntryEvent(meet, 3, 100);
        addEntry(meet, ann, mtEvent, 1310, 1, 4);
        addEntry(meet, bob, mtEvent, 0, 1, 5);
        // Best marks are the athletes' first-ranked results.
        exec(QStringLiteral("UPDATE RESULT SET RANK=1 WHERE I_R='I'"));
    }
    const QVariantMap entriesMode{{QStringLiteral("forEligibility"), true}, {QStringLiteral("forEntry"), true}};

    // A women's 13-14 individual event of AT_MEET's entries, numbered MT_EV, at DISTANCE; its key.
    qint32 addEntryEvent(qint32 atMeet, int mtEv, qint32 distance)
    {
        exec(QStringLiteral("INSERT INTO MTEVENTE (MEET, MTEV, MTEVX, LO_HI, EVENT, DISTANCE, SEX, I_R, EVENT_YM, STANDARD, "
                            "BETTERTHAN, BRACKET, DIVISION, EV_SPEC, AthsInRelay) "
                            "VALUES (?, ?, '', 1314, 1, ?, 'F', 'I', 'M', 0, True, 0, '', '', 4)"),
             {db::Variant(atMeet), db::Variant(mtEv), db::Variant(distance)});
        return maxKey("MTEVENTE", "MTEVENT");
    }
    // The club's entry of WHO in MT_EVENT of AT_MEET, seeded SCORE, in HEAT and LANE.
    void addEntry(qint32 atMeet, qint32 who, qint32 mtEvent, qint32 score, int heat, int lane)
    {
        exec(QStringLiteral("INSERT INTO ENTRY (MEET, ATHLETE, I_R, TEAM, SCORE, EX, MTEVENT, MISC, ENGLISH, HEAT, LANE) "
                            "VALUES (?, ?, 'I', ?, ?, '', ?, '', '', ?, ?)"),
             {db::Variant(atMeet), db::Variant(who), db::Variant(club), db::Variant(score), db::Variant(mtEvent),
              db::Variant(heat), db::Variant(lane)});
    }

    // The meet by age divisions, Bantam (11-12) and Midget (13-14), and the club an age-group team
    // whose Ann is a Bantam and Bob a Midget.
    void ageTeamAtADivisionMeet()
    {
        exec(QStringLiteral("UPDATE MEET SET AgeGroups='D' WHERE MEET=?"), {db::Variant(meet)});
        exec(QStringLiteral("UPDATE TEAM SET TType='AGE' WHERE Team=?"), {db::Variant(club)});
        exec(QStringLiteral("DELETE FROM BRACKET"));
        for (const char* values : {"7, 'Bantam', 'B', 11, 12", "8, 'Midget', 'M', 13, 14"})
            exec(QStringLiteral(
                     "INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) VALUES (")
                 + QLatin1String(values) + QStringLiteral(", 'Y', 'Y')"));
        // 12 and 14 on the meet's day and at the year's end alike.
        exec(QStringLiteral("UPDATE ATHLETE SET Birth=? WHERE Athlete=?"), {db::Variant(QDate(2012, 2, 1)), db::Variant(ann)});
        exec(QStringLiteral("UPDATE ATHLETE SET Birth=? WHERE Athlete=?"), {db::Variant(QDate(2010, 2, 1)), db::Variant(bob)});
    }
    // Competitor labels of the club's roster, a number of them each with BY_NUMBER.
    static void chooseTheClubsRosterLabels(frmRptMeet& f, bool byNumber)
    {
        click(f, "optTag", 1);
        click(f, "optUseEntries", 1);
        ASSERT_TRUE(ks::test::pick(f, "CSCboTeam(0)", 1));
        if (byNumber)
            ASSERT_TRUE(click(f, "chkLabelsByNumber"));
    }
    // The row of the division box named NAME (the blank row for an empty name), or its count.
    static int divisionRow(frmRptMeet& f, const char* name)
    {
        int row = 0;
        while (row < f.cboDivision->count() && f.cboDivision->column(1, row) != QLatin1String(name))
            ++row;
        return row;
    }
};

TEST_F(MeetEntriesForm, EntriesByEventAndByNameWithProofOfMark)
{
    open(
        [](frmRptMeet& f) {
            EXPECT_TRUE(f.SSCPrint[0]->isEnabled());
            click(f, "optSort", 0);
            click(f, "SSCPrint", 0);
            click(f, "optSort", 2);
            if (!f.chkNoTimes->isChecked())
                click(f, "chkNoTimes");
            click(f, "SSCPrint", 0);
        },
        entriesMode);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(paths[0].endsWith(QStringLiteral("DUVEntriesEvent.rpt"))) << paths[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Individual Meet Entries Report"))) << texts[0].toStdString();
    // The faster seed first: Bea's stored 12.50 before Ann's typed 13.10.
    const qsizetype bea = texts[0].indexOf(QStringLiteral("Brown"));
    const qsizetype ann = texts[0].indexOf(QStringLiteral("Adams"));
    EXPECT_LT(bea, ann) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("13.10")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("12.50")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Athletes: 2")));
    EXPECT_TRUE(paths[1].endsWith(QStringLiteral("DUVEntriesProof.rpt"))) << paths[1].toStdString();
    EXPECT_TRUE(texts[1].contains(QStringLiteral("CUSTOM MARK"))) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains(QStringLiteral("Spring Open"))) << texts[1].toStdString();
}

// An HTML page is sorted by event alone: in meet results and in entries the other sorts stay
// hidden whichever kind of event is chosen after it, and come back with the printed report, for
// individuals; relays keep their one sort. Only a printed report is memorized.
TEST_F(MeetEntriesForm, AnHtmlPageKeepsOnlyTheEventSortWhicheverKindIsChosenAfter)
{
    for (const bool entries : {false, true}) {
        SCOPED_TRACE(entries ? "entries" : "results");
        open(
            [](frmRptMeet& f) {
                const auto sorts = [&f] {
                    QString s;
                    for (int i = 0; i <= 4; ++i)
                        s += f.optSort->buttons()(i)->isVisibleTo(&f) ? QChar(u'0' + i) : QChar(u'-');
                    return s.toStdString();
                };
                const std::string printed = sorts();
                ASSERT_TRUE(click(f, "optReport", 1));
                EXPECT_EQ(sorts(), "0----");
                for (const auto& [name, option] : {std::pair{"SSOI_R", 1}, std::pair{"SSOI_R", 0}, std::pair{"SSOEvent", 2}}) {
                    const ui::OptionArray* kind = name == std::string_view("SSOEvent") ? f.SSOEvent : f.SSOI_R;
                    if (!kind->buttons()(option)->isVisibleTo(&f))
                        continue;
                    ASSERT_TRUE(click(f, name, option));
                    EXPECT_EQ(sorts(), "0----") << name << option;
                }
                EXPECT_FALSE(f.cmdSaveRpt->isVisibleTo(&f)) << "a page is not memorized";
                ASSERT_TRUE(click(f, "SSOI_R", 0));
                ASSERT_TRUE(click(f, "optReport", 0));
                EXPECT_EQ(sorts(), printed);
                EXPECT_TRUE(f.cmdSaveRpt->isVisibleTo(&f));
                // Relays back from the page keep their one sort.
                ASSERT_TRUE(click(f, "optReport", 1));
                ASSERT_TRUE(click(f, "SSOI_R", 1));
                ASSERT_TRUE(click(f, "optReport", 0));
                EXPECT_EQ(sorts(), "0----");
            },
            entries ? entriesMode : QVariantMap{});
    }
}

// In the entries modes the team address goes with a chosen team: off and not offered without one,
// ticked and offered for the first team and the last, off and not offered again for the blank row.
TEST_F(MeetEntriesForm, TheTeamAddressIsOfferedAndTickedOnlyForAChosenTeam)
{
    addTeam(QStringLiteral("ZZZ"));
    gTeamCount = GetTeamArray();
    gCurrentTeam = 0;
    open(
        [](frmRptMeet& f) {
            EXPECT_EQ(f.chkOnlyEligible->text(), QStringLiteral("Include Team Address"));
            EXPECT_FALSE(f.chkOnlyEligible->isChecked());
            EXPECT_FALSE(f.chkOnlyEligible->isEnabled());
            // The proof of mark, ticked, is the address box's no concern here.
            ASSERT_TRUE(f.chkNoTimes->isEnabled());
            ASSERT_TRUE(click(f, "chkNoTimes"));
            ASSERT_TRUE(f.chkNoTimes->isChecked());
            const struct {
                int row;
                bool chosen;
            } cases[] = {{1, true}, {0, false}, {2, true}, {0, false}};
            for (const auto& c : cases) {
                ASSERT_TRUE(ks::test::pick(f, "CSCboTeam(0)", c.row));
                EXPECT_EQ(f.chkOnlyEligible->isChecked(), c.chosen) << "row " << c.row;
                EXPECT_EQ(f.chkOnlyEligible->isEnabled(), c.chosen) << "row " << c.row;
                EXPECT_TRUE(f.chkNoTimes->isChecked()) << "row " << c.row;
                EXPECT_TRUE(f.chkNoTimes->isEnabled()) << "row " << c.row;
            }
        },
        entriesMode);
}

TEST_F(MeetEntriesForm, EveryIndividualEntryTemplateRenders)
{
    const char* const files[] = {"DUVEntriesEventLineUp.rpt", "DUVEntriesEventProof.rpt", "DUVEntries.rpt"};
    open(
        [](frmRptMeet& f) {
            const auto proof = [&f](bool on) {
                if (f.chkNoTimes->isChecked() != on)
                    click(f, "chkNoTimes");
            };
            proof(false);
            click(f, "optSort", 1);
            click(f, "SSCPrint", 0);
            proof(true);
            click(f, "optSort", 0);
            click(f, "SSCPrint", 0);
            proof(false);
            click(f, "optSort", 4);
            click(f, "SSCPrint", 0);
        },
        entriesMode);
    ASSERT_EQ(texts.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(paths[i].endsWith(QLatin1String(files[i]))) << paths[i].toStdString();
        EXPECT_TRUE(texts[i].contains(QStringLiteral("Adams")) && texts[i].contains(QStringLiteral("Brown")))
            << files[i] << texts[i].toStdString();
    }
    EXPECT_TRUE(texts[2].contains(QStringLiteral("(by Age)")));
}

// The fixture's relay entered in a 4x100 of its own, event number 5, with a typed seed.
class RelayEntriesForm : public MeetEntriesForm {
protected:
    void SetUp() override
    {
        MeetEntriesForm::SetUp();
        exec(QStringLiteral("INSERT INTO MTEVENTE (MEET, MTEV, MTEVX, LO_HI, EVENT, DISTANCE, SEX, I_R, EVENT_YM, STANDARD, "
                            "BETTERTHAN, BRACKET, DIVISION, EV_SPEC, AthsInRelay) "
                            "VALUES (?, 5, '', 1314, 19, 400, 'F', 'R', 'M', 0, True, 0, '', '', 4)"),
             {db::Variant(meet)});
        const qint32 mtEvent = maxKey("MTEVENTE", "MTEVENT");
        relay = maxKey("RELAY", "RELAY");
        exec(QStringLiteral("UPDATE RELAY SET EVENT=19, DISTANCE=400 WHERE RELAY=?"), {db::Variant(relay)});
        exec(QStringLiteral("INSERT INTO ENTRY (MEET, ATHLETE, I_R, TEAM, SCORE, EX, MTEVENT, MISC, ENGLISH, HEAT, LANE) "
                            "VALUES (?, ?, 'R', ?, 4975, '', ?, 'A', '', 1, 3)"),
             {db::Variant(meet), db::Variant(relay), db::Variant(club), db::Variant(mtEvent)});
    }
    qint32 relay = 0;
};

TEST_F(RelayEntriesForm, RelayEntriesAloneAndAmongTheIndividualEntries)
{
    open(
        [](frmRptMeet& f) {
            click(f, "SSOI_R", 1);
            ks::test::typeInto(f, "txtRelayRunners", "4");
            click(f, "SSCPrint", 0);
            if (!f.chkNoTimes->isChecked())
                click(f, "chkNoTimes");
            click(f, "SSCPrint", 0);
            click(f, "chkNoTimes");
            click(f, "SSOEvent", 2);
            click(f, "optSort", 0);
            ks::test::typeInto(f, "txtRelayRunners", "4");
            click(f, "SSCPrint", 0);
        },
        entriesMode);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(paths[0].endsWith(QStringLiteral("TFREntries.rpt"))) << paths[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Relay Entries"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("49.75")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("1) ") + ReportNameCase(QStringLiteral("Ann Adams")))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Relay Entries: 1"))) << texts[0].toStdString();
    EXPECT_TRUE(paths[1].endsWith(QStringLiteral("TFREntriesProof.rpt"))) << paths[1].toStdString();
    EXPECT_TRUE(texts[1].contains(QStringLiteral("CUSTOM TIME"))) << texts[1].toStdString();
    // The relay and its two runners under their own event, after the dash.
    EXPECT_TRUE(paths[2].endsWith(QStringLiteral("DUVEntriesEvent.rpt"))) << paths[2].toStdString();
    const QString& both = texts[2];
    const qsizetype relayEvent = both.indexOf(QStringLiteral("4x100m"));
    ASSERT_GE(relayEvent, 0) << both.toStdString();
    EXPECT_GT(both.indexOf(QStringLiteral("Adams"), relayEvent), relayEvent) << both.toStdString();
    EXPECT_GT(both.indexOf(QStringLiteral("Brown"), relayEvent), relayEvent);
    EXPECT_LT(both.indexOf(QStringLiteral("Adams")), relayEvent);
    EXPECT_EQ(rows(QStringLiteral("RMEETI")), 2 + 2);
}

// The relays' own rows join the individual entries only in "Individual and Relays" by event: the
// individual entries alone show none, and by name the relays show only as their runners' rows.
TEST_F(RelayEntriesForm, RelaysJoinTheIndividualEntriesOnlyByEvent)
{
    open(
        [](frmRptMeet& f) {
            click(f, "SSCPrint", 0);
            click(f, "SSOEvent", 2);
            click(f, "optSort", 2);
            click(f, "SSCPrint", 0);
        },
        entriesMode);
    ASSERT_EQ(texts.size(), 2) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(texts[0].contains(QStringLiteral("4x100m"))) << texts[0].toStdString();
    for (const QString& text : texts) {
        EXPECT_TRUE(text.contains(QStringLiteral("Adams"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("49.75"))) << text.toStdString();
    }
}

// Both sorts by event number put the relay, with its runners, after the individual entries.
TEST_F(RelayEntriesForm, RelaysFollowTheIndividualEntriesUnderEitherEventNumberSort)
{
    for (const int sort : {0, 1}) {
        SCOPED_TRACE(sort);
        texts.clear();
        open(
            [sort](frmRptMeet& f) {
                click(f, "SSOEvent", 2);
                click(f, "optSort", sort);
                ks::test::typeInto(f, "txtRelayRunners", "4");
                click(f, "SSCPrint", 0);
            },
            entriesMode);
        ASSERT_EQ(texts.size(), 1) << messages().join(QLatin1Char('|')).toStdString();
        const qsizetype relayEvent = texts[0].indexOf(QStringLiteral("4x100m"));
        ASSERT_GE(relayEvent, 0) << texts[0].toStdString();
        EXPECT_LT(texts[0].indexOf(QStringLiteral("Adams")), relayEvent) << texts[0].toStdString();
        EXPECT_EQ(rows(QStringLiteral("RMEETI")), 2 + 2);
    }
}

TEST_F(RelayEntriesForm, EntriesAndResultsSavedAsHtml)
{
    QTemporaryDir out;
    const QString entries = out.filePath(QStringLiteral("entries.htm"));
    const QString results = out.filePath(QStringLiteral("results.htm"));
    host.queueFile(entries);
    host.queueAnswer(ui::vbOK);
    open(
        [](frmRptMeet& f) {
            click(f, "SSOEvent", 2);
            click(f, "optReport", 1);
            EXPECT_FALSE(f.optSort->buttons()(2)->isVisible());
            ks::test::typeInto(f, "txtRelayRunners", "2");
            click(f, "SSCPrint", 0);
        },
        entriesMode);
    host.queueFile(results);
    host.queueAnswer(ui::vbOK);
    open([](frmRptMeet& f) {
        click(f, "optReport", 1);
        click(f, "SSCPrint", 0);
    });
    EXPECT_TRUE(texts.isEmpty()); // no template ran
    const auto read = [](const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return QString::fromUtf8(f.readAll());
    };
    const QString page = read(entries);
    EXPECT_TRUE(page.contains(QStringLiteral("<PRE>")));
    EXPECT_TRUE(page.contains(QStringLiteral("  3 "))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("  5 "))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Ann Adams")));
    EXPECT_TRUE(page.contains(QStringLiteral("49.75")));
    const QString resultPage = read(results);
    EXPECT_TRUE(resultPage.contains(QStringLiteral("Score  Rnd"))) << resultPage.toStdString();
    EXPECT_TRUE(resultPage.contains(QStringLiteral("12.50")));
    EXPECT_EQ(host.prompts(ui::PromptKind::SaveFile).size(), 2);

    // Relays alone: the relay event's page, without the individual events.
    const QString relays = out.filePath(QStringLiteral("relays.htm"));
    host.queueFile(relays);
    host.queueAnswer(ui::vbOK);
    open(
        [](frmRptMeet& f) {
            click(f, "SSOI_R", 1);
            click(f, "optReport", 1);
            click(f, "SSCPrint", 0);
        },
        entriesMode);
    const QString relayPage = read(relays);
    EXPECT_TRUE(relayPage.contains(QStringLiteral("49.75"))) << relayPage.toStdString();
    EXPECT_TRUE(relayPage.contains(QStringLiteral("  5 "))) << relayPage.toStdString();
    EXPECT_FALSE(relayPage.contains(QStringLiteral("  3 "))) << relayPage.toStdString();
}

TEST_F(MeetEntriesForm, TagLabelsAndThreeCompetitorLabelsEach)
{
    exec(QStringLiteral("UPDATE ATHLETE SET Comp_No=27 WHERE ATHLETE=?"), {db::Variant(ann)});
    const QVariantMap labels{
        {"forEligibility", true}, {"forEntry", true}, {"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudEntry")}};
    gOptLabelType = 1;
    host.queueAnswer(ui::vbOK);
    open(
        [](frmRptMeet& f) {
            EXPECT_TRUE(f.SSCPrint[0]->isEnabled());
            click(f, "SSCPrint", 0);
            click(f, "optTag", 1);
            click(f, "chkLabelsByNumber");
            ks::test::pick(f, "cboNumber", QStringLiteral("3"));
            click(f, "SSCPrint", 0);
            // The roster without a team only says what is missing.
            click(f, "optUseEntries", 1);
            click(f, "SSCPrint", 0);
        },
        labels);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(paths[0].endsWith(QStringLiteral("ZAZudEntry3.rpt"))) << paths[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Ann Adams")) && texts[0].contains(QStringLiteral("Bea Brown")))
        << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("100m"))) << texts[0].toStdString();
    EXPECT_TRUE(paths[1].endsWith(QStringLiteral("ZAZudComp3.rpt"))) << paths[1].toStdString();
    EXPECT_EQ(texts[1].count(QStringLiteral("27")), 3) << texts[1].toStdString();
    EXPECT_EQ(texts[1].count(QStringLiteral("Bea Brown")), 3);
    EXPECT_EQ(rows(QStringLiteral("RMEETI")), 6);
    EXPECT_EQ(messages().value(0), "You must select a team to get the roster.");
}

// The number of competitor labels an athlete gets: the box offers 1 to 10, and the first and the
// last give that many labels of each athlete.
TEST_F(MeetEntriesForm, TheLabelsPerAthleteBoxOffersOneToTen)
{
    const QVariantMap labels{
        {"forEligibility", true}, {"forEntry", true}, {"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudEntry")}};
    gOptLabelType = 1;
    QList<int> made;
    open(
        [&](frmRptMeet& f) {
            click(f, "optTag", 1);
            click(f, "chkLabelsByNumber");
            QStringList offered;
            for (int i = 0; i < f.cboNumber->count(); ++i)
                offered << f.cboNumber->itemText(i);
            EXPECT_EQ(offered, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
            for (const char* n : {"1", "10"}) {
                ks::test::pick(f, "cboNumber", QString::fromLatin1(n));
                click(f, "SSCPrint", 0);
                made << rows(QStringLiteral("RMEETI"));
            }
        },
        labels);
    EXPECT_EQ(made, (QList<int>{2, 20}));
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[1].count(QStringLiteral("Bea Brown")), 10) << texts[1].toStdString();
}

// The form as the tag labels open it, and the suffixes of its label stocks in their order.
QVariantMap TagLabelsMode()
{
    return {{"forEligibility", true}, {"forEntry", true}, {"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudEntry")}};
}
QStringList LabelStockSuffixes()
{
    return {"2", "3", "Cards", "1", "CardsDot", "A4", "A4Aus"};
}

// Competitor labels of one athlete of the first team, as a person asks for them: the list of that
// team's athletes shown.
void ListOneTeamsAthletes(frmRptMeet& f)
{
    click(f, "optTag", 1);
    click(f, "chkLabelsByNumber");
    ASSERT_TRUE(ks::test::pick(f, "CSCboTeam(0)", 1));
    click(f, "chkOneAthlete");
}

// Competitor labels of one athlete while "one athlete" is ticked; of every athlete again once it is
// taken off, though the athlete stays chosen in the list.
TEST_F(MeetEntriesForm, OneAthletesCompetitorLabelsOnlyWhileItsBoxIsTicked)
{
    gTeamCount = GetTeamArray();
    int chosen = -1;
    open(
        [&](frmRptMeet& f) {
            ListOneTeamsAthletes(f);
            ASSERT_TRUE(f.chkOneAthlete->isChecked());
            for (int r = 0; r < f.cboAthletes->rowCount(); ++r)
                if (f.cboAthletes->row(r).contains(QStringLiteral("Brown")))
                    chosen = r;
            ASSERT_GE(chosen, 0);
            ASSERT_TRUE(ks::test::pick(f, "cboAthletes", chosen));
            click(f, "SSCPrint", 0);
            click(f, "chkOneAthlete");
            ASSERT_FALSE(f.chkOneAthlete->isChecked());
            click(f, "SSCPrint", 0);
        },
        TagLabelsMode());
    ASSERT_EQ(texts.size(), 2) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Bea Brown"))) << texts[0].toStdString();
    EXPECT_FALSE(texts[0].contains(QStringLiteral("Ann Adams"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains(QStringLiteral("Bea Brown")) && texts[1].contains(QStringLiteral("Ann Adams")))
        << texts[1].toStdString();
}

// The list of one team's athletes comes by last name, then first name: Zed Able before Ann Adams,
// and Ann Adams before Bea Brown, as no order by first names would give.
TEST_F(MeetEntriesForm, TheAthletesListComesByLastThenFirstName)
{
    const qint32 mtEvent = maxKey("MTEVENTE", "MTEVENT");
    for (const char* first : {"Zed", "Abe"}) {
        const qint32 who =
            addAthlete({.team = club,
                        .last = QLatin1String(first) == QLatin1String("Zed") ? QStringLiteral("Able") : QStringLiteral("Adams"),
                        .first = QLatin1String(first)});
        addEntry(meet, who, mtEvent, 0, 1, 6);
    }
    gTeamCount = GetTeamArray();
    QStringList names;
    open(
        [&](frmRptMeet& f) {
            ListOneTeamsAthletes(f);
            for (int r = 0; r < f.cboAthletes->rowCount(); ++r)
                names << f.cboAthletes->row(r).section(QLatin1Char(';'), 1).trimmed();
        },
        TagLabelsMode());
    ASSERT_EQ(names.size(), 4) << names.join(QLatin1Char('|')).toStdString();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(names[i].startsWith(QStringList{"Able, Zed", "Adams, Abe", "Adams, Ann", "Brown, Bea"}[i]))
            << names.join(QLatin1Char('|')).toStdString();
}

// The list of one team's athletes names those entered in the meet when the labels use the entries,
// and every active athlete of the team when they use the rosters.
TEST_F(MeetEntriesForm, TheAthletesListFromTheEntriesOrTheRoster)
{
    addAthlete({.team = club, .last = QStringLiteral("Cole"), .first = QStringLiteral("Cal")});
    gTeamCount = GetTeamArray();
    for (const int use : {0, 1}) {
        SCOPED_TRACE(use);
        QStringList names;
        open(
            [&](frmRptMeet& f) {
                click(f, "optTag", 1);
                click(f, "optUseEntries", use);
                ListOneTeamsAthletes(f);
                for (int r = 0; r < f.cboAthletes->rowCount(); ++r)
                    names << f.cboAthletes->row(r).section(QLatin1Char(';'), 1).trimmed();
            },
            TagLabelsMode());
        EXPECT_EQ(names.filter(QStringLiteral("Cole, Cal")).size(), use) << names.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(names.filter(QStringLiteral("Adams, Ann")).size(), 1) << names.join(QLatin1Char('|')).toStdString();
    }
}

// The list of one team's athletes follows the meet chosen: another meet lists its own entrants,
// whose labels are then printed, and the first meet its own again.
TEST_F(MeetEntriesForm, TheAthletesListFollowsTheChosenMeet)
{
    const qint32 cal = addAthlete({.team = club, .last = QStringLiteral("Cole"), .first = QStringLiteral("Cal")});
    const qint32 second = addMeet({.start = QDate(2024, 6, 1), .name = QStringLiteral("Summer Games")});
    addEntry(second, cal, addEntryEvent(second, 1, 100), 0, 1, 3);
    gTeamCount = GetTeamArray();
    std::vector<QStringList> lists;
    open(
        [&](frmRptMeet& f) {
            const auto listed = [&] {
                QStringList names;
                for (int r = 0; r < f.cboAthletes->rowCount(); ++r)
                    names << f.cboAthletes->row(r).section(QLatin1Char(';'), 1).trimmed();
                lists.push_back(names);
            };
            const auto choose = [&](const char* name) {
                const int row = f.cboMeets->findText(QLatin1String(name), Qt::MatchContains);
                ASSERT_GE(row, 0) << name;
                ASSERT_TRUE(pick(f, "cboMeets", row)) << name;
                listed();
            };
            ListOneTeamsAthletes(f);
            listed();
            choose("Summer Games");
            click(f, "SSCPrint", 0);
            choose("Spring Open");
        },
        TagLabelsMode());
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0], (QStringList{"Adams, Ann", "Brown, Bea"})) << lists[0].join('|').toStdString();
    EXPECT_EQ(lists[1], QStringList{"Cole, Cal"}) << lists[1].join('|').toStdString();
    EXPECT_EQ(lists[2], lists[0]) << lists[2].join('|').toStdString();
    ASSERT_EQ(texts.size(), 1) << messages().join('|').toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Cal Cole"))) << texts[0].toStdString();
    EXPECT_FALSE(texts[0].contains(QStringLiteral("Ann Adams"))) << texts[0].toStdString();
}

// Relays' labels come from the meet's entries only: choosing relays after "Use Team Rosters" goes
// back to the entries and greys the rosters, which come back for individuals.
TEST_F(MeetEntriesForm, RelayLabelsGoBackToTheEntriesFromTheRosters)
{
    open(
        [](frmRptMeet& f) {
            click(f, "optUseEntries", 1);
            ASSERT_EQ(f.optUseEntries->value(), 1);
            click(f, "SSOI_R", 1);
            EXPECT_EQ(f.optUseEntries->value(), 0);
            EXPECT_FALSE(f.optUseEntries->buttons()(1)->isEnabled());
            click(f, "SSOI_R", 0);
            EXPECT_EQ(f.optUseEntries->value(), 0);
            EXPECT_TRUE(f.optUseEntries->buttons()(1)->isEnabled());
        },
        TagLabelsMode());
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

// What the label choices say when they cannot be had: a list of one team's athletes with no team
// chosen, a team without athletes, competitor labels of relays.
// One athlete's labels taken off after the team was taken back to none: nothing to say, and the
// list of athletes goes.
TEST_F(MeetEntriesForm, OneAthletesLabelsTakenOffWithNoTeamSayNothing)
{
    gTeamCount = GetTeamArray();
    open(
        [](frmRptMeet& f) {
            ListOneTeamsAthletes(f);
            ASSERT_TRUE(f.chkOneAthlete->isChecked());
            ASSERT_TRUE(pick(f, "CSCboTeam(0)", 0));
            ASSERT_TRUE(click(f, "chkOneAthlete"));
            EXPECT_FALSE(f.chkOneAthlete->isChecked());
            EXPECT_FALSE(f.cboAthletes->isVisibleTo(&f));
        },
        TagLabelsMode());
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

TEST_F(MeetEntriesForm, LabelChoicesThatCannotBeHadSaySo)
{
    addTeam(QStringLiteral("NON"));
    gTeamCount = GetTeamArray();
    gCurrentTeam = 0;
    for (int i = 0; i < 3; ++i)
        host.queueAnswer(ui::vbOK);
    open(
        [](frmRptMeet& f) {
            click(f, "optTag", 1);
            click(f, "chkLabelsByNumber");
            EXPECT_EQ(f.cboAthletes->rowCount(), 0) << "no team: no athletes listed";
            click(f, "chkOneAthlete");
            EXPECT_FALSE(f.chkOneAthlete->isChecked()) << "no team: no list of its athletes";
            EXPECT_FALSE(f.cboAthletes->isVisible());
            // The team without athletes: its list is filled as it is chosen.
            ASSERT_TRUE(ks::test::pick(f, "CSCboTeam(0)", 2));
            EXPECT_EQ(f.cboAthletes->rowCount(), 0);
            // Relays have tag labels of their entries only.
            click(f, "SSOI_R", 1);
            EXPECT_EQ(f.optTag->value(), 0);
        },
        TagLabelsMode());
    EXPECT_EQ(messages(),
              (QStringList{QStringLiteral("You must select a team to pull the list of athletes from."),
                           QStringLiteral("No athletes in the selected Team."),
                           QStringLiteral("Only Tag Labels using Meet Entries are available for Relays.\rTag Labels Selected")}));
    EXPECT_EQ(texts.size(), 0);
}

// The team rosters give labels of individuals alone: choosing relays goes back to the meet's
// entries and disables the rosters, individuals enable them again.
TEST_F(MeetEntriesForm, TheRostersAreOfferedForIndividualLabelsAlone)
{
    open(
        [](frmRptMeet& f) {
            ASSERT_TRUE(click(f, "optUseEntries", 1));
            for (const int kind : {1, 0, 1}) {
                SCOPED_TRACE(kind);
                ASSERT_TRUE(click(f, "SSOI_R", kind));
                EXPECT_EQ(f.optUseEntries->buttons()(1)->isEnabled(), kind == 0);
                EXPECT_EQ(f.optUseEntries->value(), 0);
            }
        },
        TagLabelsMode());
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

// Labels of individuals sort by event or by name; relays have no names to sort by, so they offer
// the event alone, and individuals offer the name again.
// Tag labels sort by meet event number or by name, competitor labels by name or by competitor
// number, on which they open. Back at the tag labels, a sort by name stays; the competitor numbers'
// sort, no longer shown, gives way to the event sort, and the labels come in its order.
TEST_F(MeetEntriesForm, TagAndCompetitorLabelsEachOfferTheirOwnSorts)
{
    exec(QStringLiteral("UPDATE ATHLETE SET Comp_No=? WHERE Athlete=?"), {db::Variant(2), db::Variant(ann)});
    exec(QStringLiteral("UPDATE ATHLETE SET Comp_No=? WHERE Athlete=?"), {db::Variant(1), db::Variant(bob)});
    gOptLabelType = 1;
    QStringList seen;
    open(
        [&](frmRptMeet& f) {
            // The sorts shown, the chosen one marked with a star.
            const auto offered = [&] {
                QStringList sorts;
                for (QAbstractButton* b : OptionButtons(f.optSort))
                    if (b->isVisibleTo(&f))
                        sorts << (b->isChecked() ? QStringLiteral("*") : QString()) + b->text().remove(QLatin1Char('&'));
                seen << sorts.join(QStringLiteral(", "));
            };
            offered();
            ASSERT_TRUE(click(f, "optTag", 1));
            offered();
            ASSERT_TRUE(click(f, "optSort", 2));
            ASSERT_TRUE(click(f, "optTag", 0));
            offered();
            ASSERT_TRUE(click(f, "optTag", 1));
            ASSERT_TRUE(click(f, "optTag", 0));
            offered();
            click(f, "SSCPrint", 0);
        },
        TagLabelsMode());
    EXPECT_EQ(seen, (QStringList{"Meet Event Number, Name", "Name, *Competitor Number", "Meet Event Number, *Name",
                                 "*Meet Event Number, Name"}))
        << seen.join(" | ").toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI"), QStringLiteral("LAST")), (QStringList{"Adams", "Brown"}));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

TEST_F(MeetEntriesForm, RelayLabelsSortByEventAlone)
{
    open(
        [](frmRptMeet& f) {
            const auto offered = [&f] {
                QList<int> shown;
                for (int i = 0; i < 6; ++i)
                    if (QAbstractButton* b = f.optSort->buttons()(i); b && b->isVisibleTo(&f))
                        shown << i;
                return shown;
            };
            EXPECT_EQ(offered(), (QList<int>{0, 2}));
            for (const int kind : {1, 0, 1, 0}) {
                SCOPED_TRACE(kind);
                ASSERT_TRUE(click(f, "SSOI_R", kind));
                EXPECT_EQ(offered(), kind == 1 ? QList<int>{0} : (QList<int>{0, 2}));
            }
            ASSERT_TRUE(click(f, "optSort", 2));
            ASSERT_TRUE(click(f, "SSOI_R", 1));
            EXPECT_EQ(f.optSort->value(), 0) << "relays go back to the event sort";
        },
        TagLabelsMode());
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

TEST_F(MeetEntriesForm, OneEventAPageStartsEachEventOnItsOwnPage)
{
    addEntry(meet, ann, addEntryEvent(meet, 4, 200), 2710, 1, 2);
    QStringList rendered; // each run also as ksreport renders its template over the rows it filled
    ks::test::AlsoRenderWithKsreport(rendered, dir.path());
    open(
        [](frmRptMeet& f) {
            if (f.chkNoTimes->isChecked())
                click(f, "chkNoTimes");
            click(f, "optSort", 1);
            click(f, "SSCPrint", 0);
        },
        entriesMode);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(paths[0].endsWith(QStringLiteral("DUVEntriesEventLineUp.rpt"))) << paths[0].toStdString();
    ASSERT_EQ(pages[0], 2) << texts[0].toStdString();
    const QStringList sheets = texts[0].split(u'\f');
    ASSERT_GE(sheets.size(), 2);
    EXPECT_TRUE(sheets[0].contains(QStringLiteral("100m")) && sheets[0].contains(QStringLiteral("Brown")))
        << sheets[0].toStdString();
    EXPECT_FALSE(sheets[0].contains(QStringLiteral("27.10"))) << sheets[0].toStdString();
    EXPECT_TRUE(sheets[1].contains(QStringLiteral("200m")) && sheets[1].contains(QStringLiteral("27.10")))
        << sheets[1].toStdString();
    EXPECT_FALSE(sheets[1].contains(QStringLiteral("Brown"))) << sheets[1].toStdString();
    // ksreport renders the template over the same rows alike.
    EXPECT_EQ(ks::test::WithoutPrintDate(rendered.value(0)).toStdString(), ks::test::WithoutPrintDate(texts[0]).toStdString());
}

TEST_F(MeetEntriesForm, EveryLabelStockReadsTheEntriesAndTheCompetitors)
{
    exec(QStringLiteral("UPDATE ATHLETE SET Comp_No=27 WHERE ATHLETE=?"), {db::Variant(ann)});
    const QVariantMap labels = TagLabelsMode();
    const QStringList stocks = LabelStockSuffixes();
    QStringList rendered; // each run also as ksreport renders its template over the rows it filled
    ks::test::AlsoRenderWithKsreport(rendered, dir.path());
    open(
        [&](frmRptMeet& f) {
            for (int stock = 0; stock < stocks.size(); ++stock) {
                click(f, "SSOLabels", stock);
                click(f, "optTag", 0);
                click(f, "SSCPrint", 0);
                click(f, "optTag", 1);
                click(f, "SSCPrint", 0);
            }
        },
        labels);
    ASSERT_EQ(texts.size(), 2 * stocks.size());
    for (int stock = 0; stock < stocks.size(); ++stock) {
        const QString& tags = texts[2 * stock];
        const QString& competitors = texts[2 * stock + 1];
        EXPECT_TRUE(paths[2 * stock].endsWith(QStringLiteral("ZAZudEntry") + stocks[stock] + QStringLiteral(".rpt")))
            << paths[2 * stock].toStdString();
        EXPECT_TRUE(paths[2 * stock + 1].endsWith(QStringLiteral("ZAZudComp") + stocks[stock] + QStringLiteral(".rpt")))
            << paths[2 * stock + 1].toStdString();
        EXPECT_TRUE(tags.contains(QStringLiteral("Ann Adams")) && tags.contains(QStringLiteral("Bea Brown"))
                    && tags.contains(QStringLiteral("100m")))
            << stocks[stock].toStdString() << "\n"
            << tags.toStdString();
        EXPECT_TRUE(competitors.contains(QStringLiteral("27")) && competitors.contains(QStringLiteral("Bea Brown")))
            << stocks[stock].toStdString() << "\n"
            << competitors.toStdString();
        // The program prints a card or a single label on the printer's paper, ksreport on the
        // template's own, a page a label: the same texts.
        EXPECT_EQ(rendered.value(2 * stock).simplified(), tags.simplified()) << stocks[stock].toStdString();
        EXPECT_EQ(rendered.value(2 * stock + 1).simplified(), competitors.simplified()) << stocks[stock].toStdString();
    }
}

TEST_F(MeetEntriesForm, ThirtyTagLabelsFillAThreeByTenSheet)
{
    // 31 entries in all: thirty labels on the first sheet, the last one on a second.
    const qint32 mtEvent = maxKey("MTEVENTE", "MTEVENT");
    for (int i = 0; i < 29; ++i) {
        const qint32 who = addAthlete(
            {.team = club, .last = QStringLiteral("Runner%1").arg(i, 2, 10, QLatin1Char('0')), .first = QStringLiteral("Cy")});
        addEntry(meet, who, mtEvent, 1400 + i, 0, 0);
    }
    const QVariantMap labels = TagLabelsMode();
    QStringList rendered;
    ks::test::AlsoRenderWithKsreport(rendered, dir.path());
    open(
        [](frmRptMeet& f) {
            click(f, "SSOLabels", 1);
            click(f, "SSCPrint", 0);
        },
        labels);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(paths[0].endsWith(QStringLiteral("ZAZudEntry3.rpt"))) << paths[0].toStdString();
    ASSERT_EQ(pages[0], 2);
    const QStringList sheets = texts[0].split(u'\f');
    ASSERT_GE(sheets.size(), 2);
    EXPECT_EQ(sheets[0].count(QStringLiteral("100m")), 30) << sheets[0].toStdString();
    EXPECT_EQ(sheets[1].count(QStringLiteral("100m")), 1) << sheets[1].toStdString();
    EXPECT_EQ(ks::test::WithoutPrintDate(rendered.value(0)), ks::test::WithoutPrintDate(texts[0]));
}

TEST_F(RelayEntriesForm, RelayTagLabelsOnEveryStock)
{
    const QVariantMap labels = TagLabelsMode();
    const QStringList stocks = LabelStockSuffixes();
    QStringList rendered; // each run also as ksreport renders its template over the rows it filled
    ks::test::AlsoRenderWithKsreport(rendered, dir.path());
    open(
        [&](frmRptMeet& f) {
            click(f, "SSOI_R", 1);
            ks::test::typeInto(f, "txtRelayRunners", "4");
            for (int stock = 0; stock < stocks.size(); ++stock) {
                click(f, "SSOLabels", stock);
                click(f, "SSCPrint", 0);
            }
        },
        labels);
    ASSERT_EQ(texts.size(), stocks.size());
    for (int stock = 0; stock < stocks.size(); ++stock) {
        EXPECT_TRUE(paths[stock].endsWith(QStringLiteral("ZAZudEntryRelay") + stocks[stock] + QStringLiteral(".rpt")))
            << paths[stock].toStdString();
        EXPECT_TRUE(texts[stock].contains(QStringLiteral("4x100m")) && texts[stock].contains(QStringLiteral("Adams")))
            << stocks[stock].toStdString() << "\n"
            << texts[stock].toStdString();
        EXPECT_EQ(rendered.value(stock).simplified(), texts[stock].simplified()) << stocks[stock].toStdString();
    }
}

TEST_F(RelayEntriesForm, RelayLineUpReadsTheRunnersUnderTheirRelay)
{
    QStringList rendered;
    ks::test::AlsoRenderWithKsreport(rendered, dir.path());
    open(
        [](frmRptMeet& f) {
            click(f, "SSOI_R", 1);
            if (f.chkNoTimes->isChecked())
                click(f, "chkNoTimes");
            click(f, "optSort", 0);
            if (!f.chkLineUp->isChecked())
                click(f, "chkLineUp");
            ks::test::typeInto(f, "txtRelayRunners", "4");
            click(f, "SSCPrint", 0);
        },
        entriesMode);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(paths[0].endsWith(QStringLiteral("TFREntriesLineUp.rpt"))) << paths[0].toStdString();
    const QString& text = texts[0];
    const qsizetype relayAt = text.indexOf(QStringLiteral("4x100m"));
    ASSERT_GE(relayAt, 0) << text.toStdString();
    EXPECT_GT(text.indexOf(QStringLiteral("49.75"), relayAt), relayAt) << text.toStdString();
    EXPECT_GT(text.indexOf(ReportNameCase(QStringLiteral("Ann Adams")), relayAt), relayAt) << text.toStdString();
    EXPECT_GT(text.indexOf(ReportNameCase(QStringLiteral("Bea Brown")), relayAt), relayAt) << text.toStdString();
    EXPECT_EQ(ks::test::WithoutPrintDate(rendered.value(0)).toStdString(), ks::test::WithoutPrintDate(text).toStdString());
}

} // namespace

// A query the database refuses (its table gone) in results and in entries mode: the error box
// names the run, retrying runs it again, going on and leaving end it; nothing is printed, and the
// form prints again once the table is back.
TEST_F(MeetEntriesForm, ARefusedQueryAsksTheErrorBoxAndLeavesTheFormUsable)
{
    struct Mode {
        const char* what;
        QVariantMap members;
        const char* table;
    };
    const Mode modes[] = {
        {"results", {}, "RESULT"},
        {"entries", {{"forEligibility", true}, {"forEntry", true}}, "ENTRY"},
    };
    const struct {
        const char* what;
        std::vector<int> answers;
    } cases[] = {
        {"retry, then go on", {ui::vbRetry, ui::vbIgnore}},
        {"go on", {ui::vbIgnore}},
        {"leave", {ui::vbAbort}},
    };
    for (const Mode& mode : modes)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(mode.what) + ", " + c.what);
            host.clear();
            shown = 0;
            std::vector<QString> boxes;
            bool usable = false;
            open(
                [&](frmRptMeet& f) {
                    const QString table = QString::fromLatin1(mode.table);
                    gDb.ExecuteNative(QStringLiteral("ALTER TABLE %1 RENAME TO %1_GONE").arg(table));
                    for (const int a : c.answers)
                        host.queueAnswer(a);
                    click(f, "SSCPrint", 0);
                    for (const ui::Prompt& b : host.prompts(ui::PromptKind::Message)) {
                        EXPECT_EQ(b.title, "Program Error");
                        boxes.push_back(b.text);
                    }
                    gDb.ExecuteNative(QStringLiteral("ALTER TABLE %1_GONE RENAME TO %1").arg(table));
                    EXPECT_EQ(shown, 0);
                    usable = !f.SSPInfo->isVisible() && f.SSCPrint[0]->isEnabled();
                    host.acceptUnscripted();
                    click(f, "SSCPrint", 0);
                },
                mode.members);
            ASSERT_EQ(boxes.size(), c.answers.size());
            for (const QString& b : boxes)
                EXPECT_TRUE(b.contains("frmRptMeet.PrintMeetReports")) << b.toStdString();
            EXPECT_TRUE(usable);
            EXPECT_EQ(shown, 1);
        }
}

// Competitor labels from a team's roster come in competitor-number order, which the labels
// choose for themselves, or in name order when the name sort is chosen.
TEST_F(MeetEntriesForm, RosterLabelsComeInTheChosenSortsOrder)
{
    exec(QStringLiteral("UPDATE ATHLETE SET Comp_No=? WHERE Athlete=?"), {db::Variant(2), db::Variant(ann)});
    exec(QStringLiteral("UPDATE ATHLETE SET Comp_No=? WHERE Athlete=?"), {db::Variant(1), db::Variant(bob)});
    gOptLabelType = 1;
    gTeamCount = GetTeamArray();
    const struct {
        int sort; // -1: the one the labels choose
        QStringList order;
    } cases[] = {{-1, {"Brown", "Adams"}}, {4, {"Brown", "Adams"}}, {2, {"Adams", "Brown"}}};
    for (const auto& c : cases) {
        open(
            [&](frmRptMeet& f) {
                click(f, "optTag", 1);
                click(f, "optUseEntries", 1);
                ASSERT_TRUE(ks::test::pick(f, "CSCboTeam(0)", 1));
                if (c.sort >= 0)
                    ASSERT_TRUE(click(f, "optSort", c.sort));
                click(f, "SSCPrint", 0);
            },
            TagLabelsMode());
        EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI"), QStringLiteral("LAST")), c.order) << c.sort;
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

// Roster labels whose one row the report table refuses: each answer to the error box. Retrying
// writes the row again (refused again), going on prints the labels of the others, leaving prints
// none; a team chosen without athletes says so and prints nothing.
TEST_F(MeetEntriesForm, RosterLabelsWithARefusedRowAndATeamWithoutAthletes)
{
    const struct {
        const char* what;
        std::vector<int> answers;
        bool printed;
    } cases[] = {
        {"retry, then go on", {ui::vbRetry, ui::vbIgnore}, true},
        {"go on", {ui::vbIgnore}, true},
        {"leave", {ui::vbAbort}, false},
    };
    gOptLabelType = 1;
    gTeamCount = GetTeamArray();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        texts.clear();
        std::vector<QString> boxes;
        open(
            [&](frmRptMeet& f) {
                click(f, "optTag", 1);
                click(f, "optUseEntries", 1);
                ASSERT_TRUE(ks::test::pick(f, "CSCboTeam(0)", 1));
                gRptDb.ExecuteNative(QStringLiteral("CREATE TEMP TRIGGER refuse_row BEFORE INSERT ON RMEETI "
                                                    "WHEN NEW.LAST LIKE 'Brown%' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
                for (const int a : c.answers)
                    host.queueAnswer(a);
                click(f, "SSCPrint", 0);
                for (const ui::Prompt& b : host.prompts(ui::PromptKind::Message))
                    boxes.push_back(b.text);
                gRptDb.ExecuteNative(QStringLiteral("DROP TRIGGER IF EXISTS refuse_row"));
            },
            TagLabelsMode());
        ASSERT_EQ(boxes.size(), c.answers.size());
        for (const QString& b : boxes)
            EXPECT_TRUE(b.contains("frmRptMeet.LoadReportTableEntriesFromRoster")) << b.toStdString();
        ASSERT_EQ(texts.size(), c.printed ? 1 : 0);
        if (c.printed) {
            EXPECT_TRUE(texts[0].contains(QStringLiteral("Ann Adams"))) << texts[0].toStdString();
            EXPECT_FALSE(texts[0].contains(QStringLiteral("Brown"))) << texts[0].toStdString();
        }
    }

    host.clear();
    texts.clear();
    addTeam(QStringLiteral("NON"));
    gTeamCount = GetTeamArray();
    host.queueAnswer(ui::vbOK);
    open(
        [&](frmRptMeet& f) {
            click(f, "optTag", 1);
            click(f, "optUseEntries", 1);
            ASSERT_TRUE(ks::test::pick(f, "CSCboTeam(0)", 2));
            click(f, "SSCPrint", 0);
        },
        TagLabelsMode());
    EXPECT_EQ(messages().join('|').toStdString(), "There are no entries for the selected meet: 04-May-24 Spring Open");
    EXPECT_TRUE(texts.isEmpty());
}

// The age range boxes show, with their labels, only at a meet grouped by age and not for the
// entries; the division box and its label show at every other meet.
TEST_F(MeetEntriesForm, TheAgeBoxesShowOnlyAtAMeetByAgeOutsideTheEntries)
{
    for (const char* groups : {"A", "D", "O"}) {
        exec(QStringLiteral("UPDATE MEET SET AgeGroups=? WHERE MEET=?"),
             {db::Variant(QString::fromLatin1(groups)), db::Variant(meet)});
        for (const bool entries : {false, true}) {
            SCOPED_TRACE(testing::Message() << groups << (entries ? ", entries" : ", results"));
            const bool byAge = QLatin1String(groups) == QLatin1String("A");
            open(
                [&](frmRptMeet& f) {
                    for (const char* name : {"txtAge(0)", "txtAge(1)", "lblFilter(4)", "lblFilter(5)"}) {
                        auto* w = f.findChild<QWidget*>(QString::fromLatin1(name));
                        ASSERT_TRUE(w) << name;
                        EXPECT_EQ(w->isVisibleTo(&f), byAge && !entries) << name;
                    }
                    for (const char* name : {"cboDivision", "lblDivision"}) {
                        auto* w = f.findChild<QWidget*>(QString::fromLatin1(name));
                        ASSERT_TRUE(w) << name;
                        EXPECT_EQ(w->isVisibleTo(&f), !byAge) << name;
                    }
                },
                entries ? entriesMode : QVariantMap{});
        }
    }
    EXPECT_TRUE(texts.isEmpty());
}

namespace {

// "e" for each sort button 0 to 3 of the meet form that can be chosen, "-" for one that cannot;
// "*" marks the chosen one.
std::string SortsOffered(frmRptMeet& f)
{
    std::string out;
    for (int i = 0; i <= 3; ++i) {
        QAbstractButton* b = f.optSort->buttons()(i);
        out += b->isEnabled() ? 'e' : '-';
        if (b->isChecked())
            out += '*';
    }
    return out;
}

} // namespace

// Individuals and relays reported together: the results take the event order, and the sorts by
// name and by team cannot be chosen until one kind alone is chosen again; the entries keep every
// sort.
TEST_F(MeetReportForm, ResultsOfBothKindsSortByEventAloneAndEntriesKeepEverySort)
{
    open([](frmRptMeet& f) {
        ASSERT_TRUE(click(f, "optSort", 3));
        EXPECT_EQ(SortsOffered(f), "eeee*");
        ASSERT_TRUE(click(f, "SSOEvent", 2));
        EXPECT_EQ(SortsOffered(f), "e*e--");
        ASSERT_TRUE(click(f, "SSOI_R", 0));
        EXPECT_EQ(SortsOffered(f), "e*eee");
        ASSERT_TRUE(click(f, "optSort", 2));
        EXPECT_EQ(SortsOffered(f), "eee*e");
    });
    open(
        [](frmRptMeet& f) {
            ASSERT_TRUE(click(f, "optSort", 3));
            ASSERT_TRUE(click(f, "SSOEvent", 2));
            EXPECT_EQ(SortsOffered(f), "eeee*");
        },
        {{QStringLiteral("forEligibility"), true}, {QStringLiteral("forEntry"), true}});
}

// Award labels for every participant and blank labels exclude each other, and DQs can be
// included only among the participants: unticking the participants unticks the DQs too.
TEST_F(MeetReportForm, ParticipantsBlankLabelsAndDQsOnAwardLabels)
{
    QStringList seen;
    open(
        [&](frmRptMeet& f) {
            // Blank, participants, DQs: ticked or not, and whether DQs can be ticked.
            const auto state = [&] {
                seen << QStringLiteral("%1%2%3%4")
                            .arg(f.chkBlank->isChecked() ? 'y' : '-')
                            .arg(f.chkParticipant->isChecked() ? 'y' : '-')
                            .arg(f.chkDQ->isChecked() ? 'y' : '-')
                            .arg(f.chkDQ->isEnabled() ? 'e' : 'd');
            };
            state();
            for (const char* box : {"chkParticipant", "chkDQ", "chkBlank", "chkParticipant", "chkDQ", "chkParticipant"}) {
                ASSERT_TRUE(click(f, QString::fromLatin1(box))) << box;
                state();
            }
        },
        {{QStringLiteral("forLabels"), true}, {QStringLiteral("LabelReportName"), QStringLiteral("ZAZudAward")}});
    EXPECT_EQ(seen.join(QLatin1Char(' ')).toStdString(), "---d -y-e -yye y--d -y-e -yye ---d");
}

// Blank award labels move the sort from the third option to the first and offer no third; unticked,
// the third is offered again and the first stays chosen.
TEST_F(MeetReportForm, BlankAwardLabelsTakeTheFirstSort)
{
    QStringList seen;
    open(
        [&](frmRptMeet& f) {
            ASSERT_TRUE(click(f, "optSort", 2));
            seen << QString::fromStdString(SortsOffered(f));
            for (int k = 0; k < 2; ++k) {
                ASSERT_TRUE(click(f, "chkBlank"));
                seen << QString::fromStdString(SortsOffered(f));
            }
        },
        {{QStringLiteral("forLabels"), true}, {QStringLiteral("LabelReportName"), QStringLiteral("ZAZudAward")}});
    EXPECT_EQ(seen.join(QLatin1Char(' ')).toStdString(), "eee*e e*e-e e*eee");
}

namespace {

// Labels from an age team's roster at a meet by age divisions keep the athletes of the division
// chosen, by name in the box, whether one label each or a number of them; the blank row keeps all.
TEST_F(MeetEntriesForm, RosterLabelsOfAnAgeTeamKeepTheDivisionChosen)
{
    ageTeamAtADivisionMeet();
    gOptLabelType = 1;
    gTeamCount = GetTeamArray();
    const struct {
        const char* division;
        QStringList last;
    } cases[] = {{"", {"Adams", "Brown"}}, {"Bantam", {"Adams"}}, {"Midget", {"Brown"}}};
    for (const bool byNumber : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.division << (byNumber ? ", by number" : ""));
            open(
                [&](frmRptMeet& f) {
                    chooseTheClubsRosterLabels(f, byNumber);
                    const int row = divisionRow(f, c.division);
                    ASSERT_LT(row, f.cboDivision->count());
                    ASSERT_TRUE(ks::test::pick(f, "cboDivision", row));
                    click(f, "SSCPrint", 0);
                },
                TagLabelsMode());
            QStringList last = column(QStringLiteral("SELECT * FROM RMEETI ORDER BY LAST"), QStringLiteral("LAST"));
            last.removeDuplicates();
            EXPECT_EQ(last, c.last);
        }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

// A division chosen at a meet by age divisions chooses nothing once a meet by age is chosen,
// where the division box is hidden: the roster's labels, one each or a number of them, are every
// athlete's.
TEST_F(MeetEntriesForm, RosterLabelsAtAMeetByAgeKeepEveryAthleteWhateverDivisionWasChosenBefore)
{
    ageTeamAtADivisionMeet();
    addMeet({.start = QDate(2024, 6, 1), .name = QStringLiteral("Summer Games"), .ageGroups = "A"});
    gOptLabelType = 1;
    gTeamCount = GetTeamArray();
    for (const bool byNumber : {false, true}) {
        SCOPED_TRACE(byNumber ? "by number" : "one each");
        gCurrentMeet = meet; // the form opens on the meet by age divisions
        open(
            [&](frmRptMeet& f) {
                chooseTheClubsRosterLabels(f, byNumber);
                ASSERT_TRUE(ks::test::pick(f, "cboDivision", divisionRow(f, "Bantam")));
                int row = 0;
                while (row < f.cboMeets->count() && !f.cboMeets->itemText(row).contains(QLatin1String("Summer Games")))
                    ++row;
                ASSERT_TRUE(ks::test::pick(f, "cboMeets", row));
                EXPECT_FALSE(f.cboDivision->isVisibleTo(&f));
                click(f, "SSCPrint", 0);
            },
            TagLabelsMode());
        QStringList last = column(QStringLiteral("SELECT * FROM RMEETI ORDER BY LAST"), QStringLiteral("LAST"));
        last.removeDuplicates();
        EXPECT_EQ(last, (QStringList{"Adams", "Brown"}));
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

} // namespace
