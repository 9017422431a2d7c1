#pragma once
// The start every benchmark of the program's own code shares: no screen, a program folder of its
// own with the files the program ships (the system database and settings go there too), the
// application, and a test host so that nothing waits for a person.
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestHost.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace ks::bench {

class ProgramBench {
public:
    ProgramBench(int& argc, char** argv) : app_(prepare(home_, argc), argv) { sys::EnsureProgramFolder(); }

    // Runs the benchmarks the command line names (all of them by default).
    void run(int& argc, char** argv)
    {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    ui::ScopedTestHost& host() { return host_; }

    // The exit code: 1 when the program asked something no benchmark answers (the test host
    // gave its default, so the figures are not of the work meant).
    int finish() const
    {
        const QList<ui::Prompt> unscripted = host_.uncheckedPrompts();
        for (const ui::Prompt& p : unscripted)
            std::fprintf(stderr, "benchmark: a prompt no benchmark answers: %s\n", qPrintable(ui::DescribePrompt(p)));
        return unscripted.isEmpty() ? 0 : 1;
    }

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
