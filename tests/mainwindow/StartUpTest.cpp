// The program's start as a whole: program folder, language, main window and its first activation.
#include "MainWindowFixture.h"

#include "app/StartUp.h"
#include "platform/net/FileTransfer.h"
#include "platform/sys/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

using namespace ks;
using ks::test::MainWindowTest;

namespace {

// Starts the program against a home folder that doesn't exist yet, then checks what the start
// made, which prompts it raised and what the first activation of the main window does to title and
// menus. The expected messages depend on the machine: none where SFTP is available, one notice
// where it isn't.
QStringList StartMessages()
{
    return net::SftpAvailable() ? QStringList() : QStringList{QString::fromLatin1(kNoSftpMessage)};
}

TEST_F(MainWindowTest, StartWithoutProgramFolderMakesItAndShowsTheWindow)
{
    const QString folder = homeFile(QStringLiteral("fresh/Kestrun"));
    qputenv("KESTRUN_HOME", folder.toUtf8());
    // The program folder is cached, so the cache is dropped after each change of KESTRUN_HOME,
    // here and at the end; later tests would otherwise keep this folder.
    sys::ResetProgramFolderCache();
    ASSERT_FALSE(QFileInfo::exists(folder));

    window = Main();
    ASSERT_TRUE(window);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Country.txt")));
    EXPECT_TRUE(window->isVisible());
    // The language dialog shows at the first start, before the window.
    ASSERT_FALSE(host.prompts(ui::PromptKind::Modal).isEmpty());
    EXPECT_EQ(host.prompts(ui::PromptKind::Modal).first().text, QStringLiteral("LanguageSelect"));
    EXPECT_EQ(messages(), StartMessages());

    window->hasPrinter = [] { return true; };
    window->MDIForm_Activate();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("No Database Open"));
    EXPECT_FALSE(window->mnuOptions->isEnabled());
    EXPECT_TRUE(window->mnuFiles->isEnabled());
    window.reset();
    qputenv("KESTRUN_HOME", home().toUtf8());
    sys::ResetProgramFolderCache();
}

} // namespace
