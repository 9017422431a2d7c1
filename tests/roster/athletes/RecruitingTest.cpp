// The recruiting sheet: its row made at once, its numbers and picture, and its printed report.
#include "AthletesFixture.h"

#include "base/ShellLink.h"
#include "common/Drive.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/PictureBox.h"
#include "reportkit/ReportDatabase.h"
#include "reportkit/ReportRunner.h"
#include "reportkit/ReportText.h"
#include "roster/frmRecr.h"

#include <QCheckBox>
#include <QDir>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ks;
using ks::test::AthletesTest;
using ks::test::choose;
using ks::test::click;

namespace {

// Drives the recruiting sheet through the athlete browser and the athlete editor, then checks what
// reached the ATHRECR table. SetUp adds the athlete Ola Reed and opens the browser; inSheet queues
// a handler and then triggers the menu row, because the sheet is modal and its handler must be
// waiting before it appears. Values typed into one sheet are checked by query or by opening a
// second one. In the sheet, button 0 of cmdSave stores the boxes, 1 leaves without storing and 2
// prints.
class RecruitingTest : public AthletesTest {
protected:
    void SetUp() override
    {
        AthletesTest::SetUp();
        // The athlete is added before the browser opens, so the row is already there when the
        // browser loads. Its key stays in the fixture for the queries.
        athlete = add({.last = QStringLiteral("Reed"), .first = QStringLiteral("Ola")});
        open();
    }
    void TearDown() override
    {
        // The printing test installs a hook here that refers to a local list of that test. The
        // shell is global, so the hook must not outlive the test.
        gShell.showReportPreview = nullptr;
        // The report is released while the reports database is still open, and both go before the
        // base fixture is taken down.
        gRptReport.reset();
        CloseReportsDB();
        AthletesTest::TearDown();
    }
    // The sheet as the browser's Recruit row opens it; WORK fills and closes it.
    void inSheet(const std::function<void(frmRecr&)>& work)
    {
        // The handler is queued with its own copy of the work. The cast to a reference throws if
        // some other dialog turns up, so the wrong window cannot pass unnoticed.
        host.queueModal([work](QDialog& d) { work(dynamic_cast<frmRecr&>(d)); });
        // This returns only after the sheet has closed, so the work must end with a button that
        // closes it. Callers query the database straight afterwards.
        choose(*browser, "mnuRecruit");
    }
    // Makes a real 4 by 4 bitmap under the home folder, so that the picture box has something to
    // load. The format is named in the save call and does not depend on the ending of the name.
    QString picturePath(const QString& name)
    {
        QDir().mkpath(homeFile(QStringLiteral("Pics")));
        const QString path = homeFile(QStringLiteral("Pics/") + name);
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }
};

// The height's two boxes say which is feet and which inches, the weight says pounds, and each
// part score of the third test stands beside the box naming it.
TEST_F(RecruitingTest, TheHeightWeightAndPartScoresSayWhatTheyHold)
{
    inSheet([](frmRecr& f) {
        // Pending show and layout events run first, otherwise the positions measured below might
        // not be final.
        QCoreApplication::processEvents();
        // Gives a widget's rectangle in the sheet's own coordinates, so that widgets with
        // different parents can be compared. A missing or hidden widget gives a null rectangle,
        // with left edge 0 and right edge -1.
        const auto at = [&f](const QString& name) {
            auto* w = f.findChild<QWidget*>(name);
            EXPECT_NE(w, nullptr) << name.toStdString();
            return w && w->isVisibleTo(&f) ? QRect(w->mapTo(&f, QPoint(0, 0)), w->size()) : QRect();
        };
        const auto text = [&f](const char* name) {
            auto* l = f.findChild<QLabel*>(QString::fromLatin1(name));
            return l ? l->text() : QString();
        };
        // Left to right on one row: each box, then the unit that names it.
        const struct {
            const char* box;
            const char* unit;
            const char* text;
        } units[] = {{"txtBio(27)", "lblBio(4)", "ft"}, {"txtBio(28)", "lblBio(5)", "in"}, {"txtBio(29)", "lblBio(7)", "pounds"}};
        for (const auto& u : units) {
            SCOPED_TRACE(u.text);
            EXPECT_EQ(text(u.unit), QString::fromLatin1(u.text));
            const QRect box = at(QString::fromLatin1(u.box));
            const QRect unit = at(QString::fromLatin1(u.unit));
            // The right edge of a QRect is its last pixel: a box at 10 with width 20 ends at 29,
            // so a unit starting at 30 passes and any overlap fails.
            EXPECT_LT(box.right(), unit.left());
            // The middle of the box must lie within the label's height, which lets the two differ
            // in height and still count as one row.
            EXPECT_TRUE(box.center().y() >= unit.top() && box.center().y() <= unit.bottom());
        }
        // Without this, the feet label could sit behind the inches box and still pass the checks
        // of the loop.
        EXPECT_LT(at("lblBio(4)").right(), at("txtBio(28)").left());
        for (const auto& [name, score] : {std::pair{"txtBio(13)", "txtBio(17)"}, std::pair{"txtBio(14)", "txtBio(18)"}}) {
            SCOPED_TRACE(name);
            const QRect n = at(QString::fromLatin1(name));
            const QRect s = at(QString::fromLatin1(score));
            EXPECT_LT(n.right(), s.left());
            EXPECT_EQ(n.center().y(), s.center().y());
        }
        EXPECT_GT(at("txtBio(14)").top(), at("txtBio(13)").bottom());
        click(f, "cmdSave", 1);
    });
}

TEST_F(RecruitingTest, TheRowIsAddedAtOnceAndTheSheetsNumbersAreStored)
{
    inSheet([](frmRecr& s) {
        EXPECT_EQ(s.lblAthlete->text(), QStringLiteral("Reed, Ola "));
        EXPECT_EQ(s.txtBio[29]->text(), QStringLiteral("0")); // a weight never entered
        EXPECT_TRUE(s.txtBio[27]->text().isEmpty());
        click(s, "cmdSave", 1);
    });
    // That sheet was left without saving, so the one row was made by opening it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHRECR WHERE Athlete=?"), {athlete}), 1);
    inSheet([](frmRecr& s) {
        s.txtBio[0]->setText(QStringLiteral("North High"));
        s.txtBio[27]->setText(QStringLiteral("5"));
        s.txtBio[28]->setText(QStringLiteral("10"));
        s.txtBio[6]->setText(QStringLiteral("3.7"));
        s.txtBio[7]->setText(QStringLiteral("top"));
        // Too large for a signed 16-bit number; it is stored as the largest one, 32767, and raises
        // no error.
        s.txtBio[5]->setText(QStringLiteral("99999"));
        s.chkVideo->setChecked(true);
        click(s, "cmdSave", 0);
    });
    // Feet and inches share one column in inches: 5 * 12 + 10 = 70. The next sheet must split 70
    // into 5 and 10 again.
    EXPECT_EQ(number(QStringLiteral("SELECT Height FROM ATHRECR WHERE Athlete=?"), {athlete}), 70);
    // The word "top" typed as the rank is not a number and is stored as 0.
    EXPECT_EQ(number(QStringLiteral("SELECT HS_Rank FROM ATHRECR WHERE Athlete=?"), {athlete}), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT Grad FROM ATHRECR WHERE Athlete=?"), {athlete}), 32767);
    // Compared with a tolerance, since 3.7 has no exact binary form.
    EXPECT_NEAR(value(QStringLiteral("SELECT HS_GPA FROM ATHRECR WHERE Athlete=?"), {athlete}).nzDouble(), 3.7, 1e-5);
    inSheet([](frmRecr& s) {
        EXPECT_EQ(s.txtBio[0]->text(), QStringLiteral("North High"));
        EXPECT_EQ(s.txtBio[27]->text(), QStringLiteral("5"));
        EXPECT_EQ(s.txtBio[28]->text(), QStringLiteral("10"));
        EXPECT_TRUE(s.chkVideo->isChecked());
        click(s, "cmdSave", 1);
    });
}

TEST_F(RecruitingTest, APictureIsTakenAsChosenWithinSixtyCharactersAndTheFourEndings)
{
    // This path must itself fit the limit of 60. "Pics/Ola.bmp" takes 12 characters, which leaves
    // 48 for the home folder and its separator.
    const QString chosen = picturePath(QStringLiteral("Ola.bmp"));
    inSheet([&](frmRecr& s) {
        // One answer is queued ahead of each refusal, because the message box blocks until it is
        // answered.
        host.queueAnswer(ui::vbOK);
        s.ChoosePicture(QStringLiteral("/p/") + QString(54, QLatin1Char('x')) + QStringLiteral(".jpg")); // 61 characters
        host.queueAnswer(ui::vbOK);
        s.ChoosePicture(homeFile(QStringLiteral("Pics/Ola.png")));
        EXPECT_TRUE(s.chosenPicture().isEmpty());
        // 3 + 52 + 5 = 60 characters, the longest path accepted. No such file is made here, so the
        // length and the ending are enough for it to be taken.
        s.ChoosePicture(QStringLiteral("/p/") + QString(52, QLatin1Char('x')) + QStringLiteral(".jpeg").right(5)); // 60
        EXPECT_EQ(s.chosenPicture().size(), 60);
        host.queueFile(chosen);
        click(s, "SSComPicture");
        EXPECT_EQ(s.chosenPicture(), chosen);
        EXPECT_TRUE(s.SwimPict->hasPicture());
        click(s, "cmdSave", 0);
    });
    // Exactly two messages in this order: the path of 60 characters and the real bitmap raised
    // none.
    EXPECT_EQ(messages(),
              (QStringList{QStringLiteral("The file name and path exceeds 60 characters.\rPlease pick another picture "
                                          "or move your picture to a directory with a shorter path."),
                           QStringLiteral("No BMP file selected")}));
    EXPECT_EQ(text(QStringLiteral("SELECT Picture FROM ATHRECR WHERE Athlete=?"), {athlete}), chosen);
    // A path stored upper-cased by an older version is still found.
    exec(QStringLiteral("UPDATE ATHRECR SET Picture=? WHERE Athlete=?"), {db::Variant(chosen.toUpper()), db::Variant(athlete)});
    inSheet([](frmRecr& s) {
        EXPECT_TRUE(s.SwimPict->hasPicture());
        click(s, "cmdSave", 0);
    });
    // Saving without a new choice keeps the stored spelling, even though the file was found under
    // another one.
    EXPECT_EQ(text(QStringLiteral("SELECT Picture FROM ATHRECR WHERE Athlete=?"), {athlete}), chosen.toUpper());
}

TEST_F(RecruitingTest, TheEditorsRecruitButtonSavesFirstAndLaterSavesEditTheSameAthlete)
{
    host.queueModal([this](QDialog& d) {
        auto& mt = dynamic_cast<frmAthMt&>(d);
        mt.txtLast->setText(QStringLiteral("Quinn"));
        mt.txtFirst->setText(QStringLiteral("Al"));
        mt.txtSex->setText(QStringLiteral("M"));
        mt.CSCboTeam->setListIndex(mt.CSCboTeam->findValue(QStringLiteral("RED")));
        // The sheet opens from inside the editor, so its handler is queued here, just before the
        // click that needs it.
        host.queueModal([](QDialog& sheet) {
            auto& s = dynamic_cast<frmRecr&>(sheet);
            s.txtBio[22]->setText(QStringLiteral("Club"));
            click(s, "cmdSave", 0);
        });
        click(mt, "cmdRecruit");
        // Opening the sheet has saved Quinn, because a recruiting row needs an athlete key. The
        // editor now edits that row.
        EXPECT_TRUE(mt.ForEdit);
        mt.txtPref->setText(QStringLiteral("Big Al"));
        click(mt, "cmdSave", 0); // edits Quinn, then clears for the next new athlete
        EXPECT_FALSE(mt.ForEdit);
        EXPECT_TRUE(mt.txtLast->text().isEmpty());
        click(mt, "cmdSave", 1);
    });
    choose(*browser, "SSCTool", 0);
    // Had the second save inserted again, there would be two athletes named Quinn.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE Last='Quinn'")), 1);
    const qint32 quinn = number(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Last='Quinn'"));
    EXPECT_EQ(text(QStringLiteral("SELECT Pref FROM ATHLETE WHERE Athlete=?"), {quinn}), QStringLiteral("Big Al"));
    EXPECT_EQ(text(QStringLiteral("SELECT Oth_Team FROM ATHRECR WHERE Athlete=?"), {quinn}), QStringLiteral("Club"));
}

TEST_F(RecruitingTest, PrintingShowsTheSheetAsOnScreenWithTheAthletesOwnTeam)
{
    exec(QStringLiteral("UPDATE TEAM SET TName='Red Wings' WHERE Team=?"), {red});
    ASSERT_TRUE(test::CopyNewReportDatabase()); // as a first start makes it, made once
    ASSERT_TRUE(CheckReportDatabase(nullptr));
    gCurrentTeam = blue; // the browser's filter team is not the athlete's
    QStringList texts;
    // Takes the place of the preview window and collects the texts of all pages while the report
    // still exists.
    gShell.showReportPreview = [&texts](bool) {
        const report::PageModel& m = gRptReport->pages();
        for (int p = 0; p < m.pageCount(); ++p)
            texts << m.texts(p);
    };
    // The browser from SetUp was opened before the team name and the report database were
    // prepared, so a new one takes its place.
    browser.reset();
    open();
    inSheet([](frmRecr& s) {
        ASSERT_TRUE(s.cmdSave[2]->isEnabled());
        s.txtBio[0]->setText(QStringLiteral("West Side School"));
        s.txtBio[6]->setText(QStringLiteral("3.5"));
        s.txtBio[27]->setText(QStringLiteral("6"));
        s.txtBio[28]->setText(QStringLiteral("1"));
        click(s, "cmdSave", 2);
        click(s, "cmdSave", 1); // printing does not save
    });
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Athlete Recruiting"))) << texts.join(QStringLiteral(" | ")).toStdString();
    // The loader's row: the name as the report options write it.
    EXPECT_TRUE(texts.contains(FormatAthleteName(QStringLiteral("Reed"), QStringLiteral("Ola"), QString(), QString())));
    EXPECT_TRUE(texts.contains(QStringLiteral("West Side School")));
    EXPECT_TRUE(texts.contains(QStringLiteral("6 ft 1 in")));
    EXPECT_TRUE(texts.contains(QStringLiteral("3.50")));
    // The list is searched for whole strings, so the 0 inside "3.50" does not count.
    EXPECT_FALSE(texts.contains(QStringLiteral("0"))); // an empty graduation year prints nothing
    EXPECT_TRUE(texts.contains(QStringLiteral("Red Wings [RED]")));
    EXPECT_EQ(gCurrentTeam, blue);
    // The school name was printed from the box on screen and never reached the table.
    EXPECT_TRUE(text(QStringLiteral("SELECT HS_Name FROM ATHRECR WHERE Athlete=?"), {athlete}).isEmpty());
}

} // namespace
