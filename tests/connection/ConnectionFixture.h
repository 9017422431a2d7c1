#pragma once
// A fresh program folder with a team database made by the program's own creation code (made once
// per run and copied, so each test starts from the same new file), a test host, and the session
// globals reset around each test.
#include "app/LocalText.h"
#include "common/TestHome.h"
#include "data/CreateDatabase.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/DatabasePassword.h"
#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "data/PasswordFile.h"
#include "data/RecentDatabases.h"
#include "data/ShellSeams.h"
#include "data/StandardsAccess.h"
#include "data/StartOfWork.h"
#include "platform/db/Workspace.h"
#include "platform/ui/TestHost.h"

#include <QFile>
#include <QTemporaryDir>

namespace ks::test {

inline void ResetSession()
{
    gDbPath.clear();
    gDbName.clear();
    gDataDir.clear();
    gDbOpen = false;
    gSingleUser = true;
    gCurrentStandard.clear();
    gCurrentRecordFile = 0;
    gFavorite.clear();
    gStandards.fill(QString());
    gStandardCount = 0;
    gCusPrompts.fill(QString());
    gPhonePrompts.fill(QString());
    gUserRow = 0;
    gUserName.clear();
    gUserLevel = 1;
    gComputerName = QStringLiteral("HOSTA");
    gNetLoginDisabled = false;
    gMainCaption.clear();
    gDemoOpen = false;
    gEventNames.fill(QString());
    gNoDate = QDate(1900, 1, 1);
}

class ConnectionTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        SetCurrentLanguage(1033);
        ResetSession();
    }
    void TearDown() override
    {
        CloseGlobalRecordsets();
        CloseReportsDB();
        gSysDb.Close();
        gSysDb = db::Database();
        ResetSession();
        ProgramFolderTest::TearDown();
    }

    // A copy of a new team database at NAME in the program folder.
    QString makeTeam(const QString& name = QStringLiteral("Team.mdb"))
    {
        static QTemporaryDir store;
        static QString made;
        if (made.isEmpty()) {
            const QString path = store.path() + QStringLiteral("/Template.mdb");
            const bool single = gSingleUser;
            gSingleUser = true;
            EXPECT_TRUE(CreateMainDatabase(path));
            gDb.Close();
            gDb = db::Database();
            gSingleUser = single;
            made = path;
        }
        const QString target = homeFile(name);
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(made, target));
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    // Opens PATH as the program does; true when it opened.
    bool open(const QString& path, bool single = true)
    {
        gDbPath = path;
        gSingleUser = single;
        return OpenLocalDB(false);
    }

    QStringList messages() const
    {
        QStringList out;
        for (const ui::Prompt& p : host.prompts(ui::PromptKind::Message))
            out << p.text;
        return out;
    }

    ui::ScopedTestHost host;
};

} // namespace ks::test
