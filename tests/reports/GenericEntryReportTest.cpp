// The blank entry form: the sex chosen on the form, its title in the words of the report options,
// the header row alone, the template's page, and the form reached from the Reports menu.
#include "ReportPreviewFixture.h"

#include "app/mainwindow/MainWindowFixture.h"
#include "common/Drive.h"
#include "reports/frmRptGenericEntry.h"

#include <QAbstractButton>
#include <QStandardPaths>

using namespace ks;
using ks::test::click;
using ks::test::ExpectInOrder;
using ks::test::ReportPreviewTest;
using ks::test::ReportTexts;

namespace {

class GenericEntryReportTest : public ReportPreviewTest {
protected:
    void setFavSex(int favSex) { gDb.Execute("UPDATE OPTIONS SET FavSex=?", 0, db::Params{favSex}); }
    QString title() { return scalar(gRptDb, "SELECT Title FROM RPTWINKS").nzString(); }
};

// Each FavSex and each sex: the title names the sex in the option's words.
TEST_F(GenericEntryReportTest, TitleNamesTheSexInTheOptionsWords)
{
    struct Case {
        int favSex;
        int sex; // the option button: 1 male, 2 female
        const char* title;
    };
    for (const Case& c : {Case{0, 1, "Men Entries"}, Case{0, 2, "Women Entries"}, Case{1, 2, "Female Entries"},
                          Case{1, 1, "Male Entries"}, Case{2, 2, "Girls Entries"}, Case{2, 1, "Boys Entries"}}) {
        setFavSex(c.favSex);
        frmRptGenericEntry form;
        ASSERT_TRUE(click(form, "SSOSex", c.sex));
        ASSERT_TRUE(click(form, "SSCPrint", 0));
        EXPECT_EQ(title(), c.title) << c.favSex << " " << c.sex;
        EXPECT_TRUE(texts.contains(c.title)) << c.title;
    }
    EXPECT_EQ(shown, 6);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

// The hidden "both" option is the one chosen at first: Create Report at once asks for a sex and
// writes nothing.
TEST_F(GenericEntryReportTest, NoSexChosenAsksForOne)
{
    const qint64 headers = rows("RPTWINKS");
    frmRptGenericEntry form;
    EXPECT_TRUE((*form.SSOSex)(0)->isHidden());
    EXPECT_EQ(form.SSOSex->value(), 0);
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    EXPECT_EQ(messages(), QStringList{"Please select a Gender for the report."});
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(rows("RPTWINKS"), headers);
}

// With no options row the sex word is empty and the title starts with a space.
TEST_F(GenericEntryReportTest, NoOptionsRowLeavesTheSexWordEmpty)
{
    gDb.Execute("DELETE * FROM OPTIONS");
    EXPECT_EQ(GenericEntryTitle(false), " Entries");
    EXPECT_EQ(GenericEntryTitle(true), " Entries");
}

TEST_F(GenericEntryReportTest, PdfTextShowsTheBlankForm)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    setFavSex(2);
    frmRptGenericEntry form;
    ASSERT_TRUE(click(form, "SSOSex", 2));
    ASSERT_TRUE(click(form, "SSCPrint", 0));
    ASSERT_TRUE(gRptReport);
    EXPECT_EQ(gRptReport->pages().pageCount(), 1);
    ExpectInOrder(lastRunAsPdfText("entry.pdf"),
                  {"Girls Entries", "Athlete:", "Team:", "Individual Events", "Best Mark", "Relays", "Leg 4", "Signature:"});
}

class GenericEntryMenuTest : public ks::test::MainWindowTest {};

TEST_F(GenericEntryMenuTest, MeetReportsGenericEntryPrintsTheGirlsForm)
{
    frmMDI& w = startWith(makeTeam());
    ASSERT_TRUE(gRptDb.IsOpen()) << messages().join(" | ").toStdString();
    host.clear();
    QAction* open = action("mnuRpt(6)");
    ASSERT_TRUE(open);
    ASSERT_TRUE(open->isEnabled());
    const QStringList seen = ks::test::PreviewFromMenu<frmRptGenericEntry>(host, open, [](frmRptGenericEntry& form) {
        EXPECT_EQ(form.windowTitle(), "Generic Entry Report");
        click(form, "SSOSex", 2);
        click(form, "SSCPrint", 0);
        click(form, "SSCPrint", 1);
    });
    EXPECT_TRUE(seen.contains("Female Entries")) << seen.join(" | ").toStdString();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_TRUE(host.drained());
    (void)w;
}

} // namespace
