#pragma once
// A main window over a fresh program folder and home folder, with a test host, no printer question
// and no network: the start of work runs as far as the window itself takes it.
#include "app/MainWindowLink.h"
#include "app/Reminders.h"
#include "app/SharedTables.h"
#include "app/SingleInstance.h"
#include "app/StartOfWork.h"
#include "app/frmMDI.h"
#include "app/frmSetup.h"
#include "common/Drive.h"
#include "fixtures/ConnectionFixture.h"
#include "core/LookupArrays.h"
#include "data/SystemDatabase.h"
#include "data/frmLogIn.h"
#include "platform/ml/StringTables.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/FormBase.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <memory>

namespace ks::test {

class MainWindowTest : public ConnectionTest {
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        savedHome_ = qgetenv("HOME");
        qputenv("HOME", home().toUtf8());
        sys::EnsureProgramFolder();           // the seed files the system database loads
        ASSERT_TRUE(CopyNewReportDatabase()); // as the first start's check makes it, made once
        gEnglishUI = true;
        gFormOpen.fill(0);
        gReportsShown = false;
        gRestoredInPlace = false;
        gTeamCount = 0;
        ReleaseInstanceLock();
        SetInternetConnectedOverride(false); // no update check and no usage post from tests
    }
    void TearDown() override
    {
        SetInternetConnectedOverride(std::nullopt);
        window.reset();
        ReleaseInstanceLock();
        UnlinkMainWindow();
        SetCurrentLanguage(1033);
        ml::StringTables::instance().setCurrentLanguage(1033);
        gEnglishUI = false;
        ui::SetEnglishDesignCaptions(false);
        qputenv("HOME", savedHome_);
        ConnectionTest::TearDown();
    }

    // The main window as it is after loading (nothing activated yet).
    frmMDI& load(bool printer = true)
    {
        window = std::make_unique<frmMDI>();
        window->hasPrinter = [printer] { return printer; };
        return *window;
    }

    // The main window with its menus as the start of work leaves them over what the test opened
    // (a team, or nothing), without running the start of work: File and Help enabled, the other
    // menus with a database, the File rows by the database's path.
    frmMDI& loadStarted(bool printer = true)
    {
        frmMDI& w = load(printer);
        w.ActivateMainMenu(true);
        EnableMainMenus(gDbOpen);
        EnableFileMenu(!gDbPath.isEmpty());
        return w;
    }

    // A new team database as its first log-in leaves it: each start here is a later one, and
    // the first log-in's completion has its own tests.
    QString makeTeam(const QString& name = QStringLiteral("Team.mdb"), NewDatabase kind = NewDatabase::OpenedTeam)
    {
        return ConnectionTest::makeTeam(name, kind);
    }

    // A team database opened single-user by the administrator, and the system database.
    QString openTeam(bool single = true, int level = 1)
    {
        const QString path = makeTeam();
        EXPECT_TRUE(OpenNewSystemDatabase());
        EXPECT_TRUE(open(path, single));
        gUserLevel = level;
        gUserRow = level == 1 ? 0 : level == 2 ? 1 : 6;
        gUserName = AccountCaption(gUserRow);
        return path;
    }

    // The start of a run whose recent list names TEAM (the data folder exists, so it is not the
    // first run); the log-in is answered with account ROW and mode METHOD (0 single, 1 multi).
    // With LOGIN false nobody is asked (a last database that is gone is not logged on to).
    void rememberForStart(const QString& team, int row = 0, int method = 0, bool login = true)
    {
        ASSERT_TRUE(QDir().mkpath(QDir::homePath() + QStringLiteral("/KSRN3Data")));
        QFile::remove(PasswordFilePath(team)); // no log-on marks left by an earlier start
        ASSERT_TRUE(OpenNewSystemDatabase());
        gSysDb.Execute(QStringLiteral("DELETE FROM Reminders"));
        gSysDb.Execute(QStringLiteral("INSERT INTO Reminders (DisableNetworkLogin) VALUES (False)"));
        gDbPath = team;
        gDbName = DatabaseShortName();
        ASSERT_TRUE(SaveLastDatabase());
        gDbPath.clear();
        gDbName.clear();
        if (!login)
            return;
        host.queueModal([row, method](QDialog& d) {
            auto& login = dynamic_cast<frmLogIn&>(d);
            if (!login.OptUserName[row]->isChecked()) // the administrator's row comes ticked
                login.OptUserName[row]->click();
            login.optOpenDatabaseMethod[method]->setChecked(true);
            click(login, "cmdOk");
        });
    }
    // The window started with TEAM as the last database, logged on as ROW in mode METHOD.
    frmMDI& startWith(const QString& team, int row = 0, int method = 0, bool printer = true)
    {
        rememberForStart(team, row, method);
        frmMDI& w = load(printer);
        w.MDIForm_Activate();
        EXPECT_TRUE(gDbOpen) << messages().join(QStringLiteral(" | ")).toStdString();
        return w;
    }

    // The language chooser of the first start, closed without a choice (the language stays).
    void answerLanguage()
    {
        host.queueModal(QStringLiteral("LanguageSelect"), [](QDialog& d) { d.reject(); });
    }

    // The welcome text of a first run (no data folder yet), closed with its button.
    void answerWelcome()
    {
        host.queueModal(QStringLiteral("frmSetup"), [](QDialog& d) {
            auto* setup = dynamic_cast<frmSetup*>(&d);
            ASSERT_TRUE(setup && setup->cmdDone[0]->isVisible()) << d.objectName().toStdString();
            setup->cmdDone[0]->click();
        });
    }

    QAction* action(const QString& name) const { return window->findChild<QAction*>(name); }

    std::unique_ptr<frmMDI> window;

private:
    QByteArray savedHome_;
};

} // namespace ks::test
