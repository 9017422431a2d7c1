#include "app/StartUp.h"

#include "app/LanguageSelect.h"
#include "app/Version.h"
#include "app/frmMDI.h"
#include "base/LocalText.h"
#include "data/GetOptions.h"
#include "platform/net/FileTransfer.h"
#include "platform/net/Http.h"
#include "platform/report/Printing.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/Host.h"

namespace ks {

void InstallProgramConstants()
{
    ui::SetProgramTitle(QString::fromLatin1(kApplicationName));
    ui::SetHelpFile(QString::fromLatin1(kHelpFile));
    net::SetUserAgent(QString::fromLatin1(kUserAgent));
    report::SetPdfCreator(QString::fromLatin1(kPdfCreator));
}

std::unique_ptr<frmMDI> Main()
{
    InstallProgramConstants();
    // The first start makes the program folder and copies into it what ships with the program.
    sys::EnsureProgramFolder();
    ReadOrgLine();
    // The update download needs SFTP; without it the program still runs, the download later fails.
    if (!net::SftpAvailable())
        ui::MsgBox(QString::fromLatin1(kNoSftpMessage), ui::vbOKOnly);
    gLanguageId = 1033;
    InitLocalText();
    InstallPlatformTexts();
    {
        LanguageSelect languages;
        languages.ShowDialog(true);
    }
    ui::SetEnglishDesignCaptions(gEnglishUI);
    auto window = std::make_unique<frmMDI>();
    window->showMaximized();
    return window;
}

} // namespace ks
