#pragma once
// A program folder with its seed lists, a home folder of its own (where the data folder goes), the
// main window's menus as plain actions, and helpers to put databases in the recent list and to
// answer the log-in dialog.
#include "app/MainWindowLink.h"
#include "fixtures/ConnectionFixture.h"

#include "base/Clock.h"
#include "app/InfoDialogs.h"
#include "app/frmSetup.h"
#include "common/Drive.h"
#include "data/SystemDatabase.h"
#include "data/frmLogIn.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"

#include <QAction>
#include <QDir>
#include <QRadioButton>

namespace ks::test {

class ShellFilesTest : public ConnectionTest {
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        savedHome_ = qgetenv("HOME");
        userHome_ = homeFile(QStringLiteral("user"));
        QDir().mkpath(userHome_);
        qputenv("HOME", userHome_.toUtf8());
        writeFile(homeFile(QStringLiteral("Country.txt")), "\"USA\",\"United States\"\n\"CAN\",\"Canada\"\n");
        writeFile(homeFile(QStringLiteral("States.txt")), "\"AL\",\"Alabama\"\n\"AK\",\"Alaska\"\n");
        // The reason codes the report database check loads.
        writeFile(homeFile(QStringLiteral("ksimprul.txt")), "\"1\",\"Result already on file\"\r\n");
        for (int i = 0; i < 25; ++i)
            gMainWindow.mnufile[i] = &mnufile[i];
        for (int i = 0; i < 5; ++i) {
            mnuLastFile[i].setVisible(false);
            gMainWindow.mnuLastFile[i] = &mnuLastFile[i];
        }
        for (int i = 0; i < 8; ++i)
            gMainWindow.mainMenus[i] = &mainMenus[i];
        LinkShellToMenus();
        gShell.setCaption = [this](const QString& c) { caption = c; };
        gRevisionDate = QDateTime();
    }
    void TearDown() override
    {
        UnlinkMainWindow();
        qputenv("HOME", savedHome_);
        ConnectionTest::TearDown();
    }

    QString dataFolder() const { return userHome_ + QStringLiteral("/KSRN3Data"); }
    void makeDataFolder() { ASSERT_TRUE(QDir().mkpath(dataFolder())); }

    // The system database with the network log-in switch as given (no reminder row: nullopt).
    void systemDatabase(std::optional<bool> networkLoginDisabled = std::nullopt)
    {
        ASSERT_TRUE(OpenSystemDatabase());
        if (networkLoginDisabled)
            gSysDb.Execute(QStringLiteral("INSERT INTO Reminders (DisableNetworkLogin) VALUES (?)"), 0,
                           db::Params{*networkLoginDisabled});
    }

    // PATH as the newest entry of the recent list (dated ahead, as saves within one second share
    // their time).
    void remember(const QString& path)
    {
        gDbPath = path;
        gDbName = DatabaseShortName();
        ASSERT_TRUE(SaveLastDatabase());
        gDbPath.clear();
        gDbName.clear();
        db::Database d = db::DBEngine().OpenDatabase(sys::ProgramFile(QString::fromLatin1(kSystemDatabaseFile)));
        d.Execute(QStringLiteral("UPDATE Settings SET [Date] = ? WHERE FullName = ?"), 0,
                  db::Params{Now().addSecs(60 * ++remembered_), path});
        d.Close();
    }

    // The log-in answered as a person would: account ROW, mode METHOD (0 single, 1 multi, 2 none).
    void answerLogIn(int row, int method)
    {
        host.queueModal([row, method](QDialog& d) {
            auto& login = dynamic_cast<frmLogIn&>(d);
            login.OptUserName[row]->click();
            login.optOpenDatabaseMethod[method]->setChecked(true);
            click(login, "cmdOk");
        });
    }

    QStringList modalsShown() const
    {
        QStringList out;
        for (const ui::Prompt& p : host.prompts(ui::PromptKind::Modal))
            out << p.text;
        return out;
    }

    QStringList passwordLines(const QString& database) const { return ReadPasswordFile(PasswordFilePath(database)); }

    std::array<QAction, 25> mnufile;
    std::array<QAction, 5> mnuLastFile;
    std::array<QAction, 8> mainMenus;
    QString caption;

private:
    QByteArray savedHome_;
    int remembered_ = 0;
    QString userHome_;
};

} // namespace ks::test
