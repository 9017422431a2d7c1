// The database-name check and the information windows.
#include "ShellFilesFixture.h"

#include "app/Version.h"
#include "common/Drive.h"
#include "data/DatabaseName.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Panel3D.h"

#include <QLabel>
#include <QPushButton>

using namespace ks;
using ks::test::click;
using ks::test::ShellFilesTest;

namespace {

class InfoDialogsTest : public ShellFilesTest {};

const QString kNameMessage = QStringLiteral("The database name can not be longer than 60 characters\r"
                                            "and can not include quotes, apostrophes, slashes or colons.");

TEST_F(InfoDialogsTest, ValidDatabaseName)
{
    // The title the start-up gives every box without one of its own.
    const QString savedTitle = ui::ProgramTitle();
    ui::SetProgramTitle(QString::fromLatin1(kApplicationName));
    const struct {
        QString name;
        bool valid;
        bool told;
    } cases[] = {
        {QString(60, 'a'), true, false},
        {"Team 2024", true, false},
        {QString(61, 'a'), false, true},
        {" " + QString(60, 'a'), false, true}, // blanks count towards the length
        {"My|Team", false, true},              // the bar is refused although the text does not name it
        {"My\"Team", false, true},
        {"O'Brien", false, true},
        {"a/b", false, true},
        {"a\\b", false, true},
        {"C:Team", false, true},
        {"   ", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        host.clear();
        if (c.told)
            host.queueAnswer(ui::vbOK);
        EXPECT_EQ(ValidDatabaseName(c.name, 60), c.valid) << c.name.toStdString();
        if (c.told) {
            ASSERT_EQ(messages(), QStringList{kNameMessage}) << c.name.toStdString();
            EXPECT_EQ(host.last().title, QString::fromLatin1(kApplicationName));
        } else {
            EXPECT_TRUE(messages().isEmpty()) << c.name.toStdString();
        }
    }
    host.clear();
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(ValidDatabaseName("abcdef", 5));
    EXPECT_TRUE(messages().first().startsWith("The database name can not be longer than 5 characters"));
    ui::SetProgramTitle(savedTitle);
}

TEST_F(InfoDialogsTest, AboutBoxComputesVersionAndRevisionInEveryLanguage)
{
    gRevisionDate = QDateTime(QDate(2026, 3, 4), QTime(10, 0));
    const QString date = QLocale::system().toString(gRevisionDate.date(), QStringLiteral("dd-MMM-yy"));
    for (int language : {1033, 1031}) {
        SetCurrentLanguage(language);
        host.clear();
        QString version, revision, sales, close;
        host.queueModal([&](QDialog& d) {
            auto& about = dynamic_cast<frmHelpAbout&>(d);
            version = about.lblVersion->text();
            revision = about.lblRevDate->text();
            sales = about.lblSales->text();
            close = about.cmdClose->text();
            click(about, "cmdClose");
        });
        ShowHelpAbout();
        EXPECT_EQ(version, GetLocalText(1892) + "4.2Cc");
        EXPECT_EQ(revision, GetLocalText(1893) + date);
        EXPECT_TRUE(sales.contains(SalesPhone()) && sales.contains(SalesEmail())) << sales.toStdString();
        EXPECT_EQ(close, language == 1033 ? "&Close" : "&Schließen");
    }
    EXPECT_TRUE(host.drained());
}

TEST_F(InfoDialogsTest, SupportBoxShowsTheContactSettings)
{
    sys::SaveSetting(QString::fromLatin1(kSettingsAppName), "Contact", "SupportPhone", "+1 555 0199");
    QString phone, email, title;
    host.queueModal([&](QDialog& d) {
        auto& box = dynamic_cast<frmTechSupport&>(d);
        phone = box.lblPhone->text();
        email = box.lblEmail->text();
        title = box.lblTitle->text();
        click(box, "cmdClose");
    });
    ShowTechSupport();
    EXPECT_EQ(phone, "+1 555 0199");
    EXPECT_EQ(email, SupportEmail());
    EXPECT_FALSE(email.isEmpty());
    EXPECT_EQ(title, "Tech Support Options");
}

TEST_F(InfoDialogsTest, DemoNoticeFollowsTheLanguage)
{
    for (int language : {1033, 1034}) {
        SetCurrentLanguage(language);
        QString notice, caption;
        host.queueModal([&](QDialog& d) {
            auto& info = dynamic_cast<frmDemoInfo&>(d);
            notice = info.pnlInfo->caption();
            caption = info.windowTitle();
            click(info, "cmdOK");
        });
        ShowDemoInfo();
        EXPECT_TRUE(notice.startsWith(GetLocalText(1599))) << notice.toStdString();
        EXPECT_TRUE(notice.endsWith(GetLocalText(1602) + GetLocalText(1603)));
        EXPECT_EQ(caption, GetLocalText(1240));
    }
    EXPECT_TRUE(host.drained());
}

TEST_F(InfoDialogsTest, WaitBoxKeepsTheCallersTextAcrossALanguageChange)
{
    auto wait = ShowWait(GetLocalText(2118));
    EXPECT_EQ(wait->text(), "Opening Files...");
    EXPECT_TRUE(wait->isVisible());
    SwitchLanguage(1031, QString());
    EXPECT_EQ(wait->windowTitle(), "Bitte warten");
    EXPECT_EQ(wait->text(), "Opening Files...");

    frmWait idle;
    EXPECT_EQ(idle.text(), "Bitte warten...");
    SwitchLanguage(1033, QString());
    EXPECT_EQ(idle.text(), "Please wait...");
    EXPECT_EQ(idle.windowTitle(), "Please Wait");
}

} // namespace
