#include "app/StagedProgram.h"
#include "app/StartUp.h"
#include "app/Version.h"
#include "app/frmMDI.h"
#include "platform/ml/StringTables.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Settings.h"

#include <QApplication>
#include <cstdio>

namespace {

// Qt aborts without a display; say plainly what is needed instead.
bool haveDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char* argv[])
{
    // An installed update takes over first, before anything of this build is started.
    ks::RunStagedProgram(argv);
    if (!haveDisplay()) {
        std::fprintf(stderr, "KSRN4-2 needs a display. Without one, start it as: xvfb-run make run\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(ks::kApplicationName));

    ks::sys::EnsureProgramFolder();
    const QString problem = ks::sys::TakeSettingsProblem();
    if (!problem.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    ks::ml::StringTables::instance().load();

    const std::unique_ptr<ks::frmMDI> window = ks::Main();
    return app.exec();
}
