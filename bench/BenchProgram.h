#pragma once
// The start every benchmark of the program's own code shares: no screen, a home folder of its own
// (the system database and settings go there), the application, and a test host so that nothing
// waits for a person.
#include "platform/ui/TestHost.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace ks::bench {

class ProgramBench {
public:
    ProgramBench(int& argc, char** argv) : app_(prepare(home_, argc), argv) {}

    // Runs the benchmarks the command line names (all of them by default).
    void run(int& argc, char** argv)
    {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    ui::ScopedTestHost& host() { return host_; }

private:
    // Before the application exists: it reads both at its start.
    static int& prepare(const QTemporaryDir& home, int& argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("KESTRUN_HOME", home.path().toUtf8());
        return argc;
    }

    QTemporaryDir home_;
    QApplication app_;
    ui::ScopedTestHost host_;
};

} // namespace ks::bench
