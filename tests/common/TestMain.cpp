// The main of every test executable: an offscreen QApplication and a private program folder,
// so no test needs a display or touches the user's own files.
#include "common/TestHome.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Qt keeps some allocations for the whole run; leak reports would only show those.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:abort_on_error=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("KESTRUN_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
