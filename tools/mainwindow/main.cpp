// Writes a picture of the main window as it looks with no database open, in the language given:
//   mainwindowshot --screenshot FILE [--language 1031]
// It runs in a private program folder and answers every prompt with its default.
#include "../common/ToolArgs.h"
#include "app/StartUp.h"
#include "app/frmMDI.h"
#include "base/LocalText.h"
#include "platform/ml/StringTables.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestHost.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("KESTRUN_HOME", home.path().toUtf8());
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const char* const usage = "usage: mainwindowshot --screenshot FILE [--language ID]\n";
    const QStringList args = app.arguments();
    if (const auto rc =
            ks::tools::CheckToolArgs(args.mid(1), "mainwindowshot", usage, {{"--screenshot", true}, {"--language", true}}))
        return *rc;
    const int s = int(args.indexOf(QStringLiteral("--screenshot")));
    if (s < 0 || s + 1 >= args.size()) {
        std::fputs(usage, stderr);
        return 2;
    }
    const QString file = args[s + 1];
    const int l = int(args.indexOf(QStringLiteral("--language")));
    const int language = l >= 0 && l + 1 < args.size() ? args[l + 1].toInt() : 1033;

    ks::InstallProgramConstants();
    ks::sys::EnsureProgramFolder();
    ks::ml::StringTables::instance().load();
    ks::ui::ScopedTestHost host;
    ks::gEnglishUI = true;
    ks::frmMDI window;
    window.hasPrinter = [] { return true; };
    window.resize(1024, 720);
    window.show();
    window.MDIForm_Activate();
    if (language != 1033) {
        // The switch the language dialog makes: every open form relabels itself.
        ks::SwitchLanguage(language, ks::LanguageName(language));
        ks::gEnglishUI = false;
        window.UpdateBadge();
    }
    QTimer::singleShot(300, &window, [&window, file] {
        window.grab().save(file);
        QApplication::quit();
    });
    return app.exec();
}
