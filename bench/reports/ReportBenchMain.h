#pragma once
// The end every report benchmark over the generated results shares: the benchmarks run, the
// number of results they ran over printed, the report and team databases closed.
#include "../BenchProgram.h"

#include "data/DatabaseGlobals.h"
#include "data/TeamDatabaseState.h"

#include <cstdio>

namespace ks::bench {

inline int RunReportBenchmarks(int argc, char** argv, std::size_t (*results)())
{
    ProgramBench program(argc, argv);
    program.run(argc, argv);
    std::printf("%zu results\n", results());
    CloseReportsDB();
    if (gDb.IsOpen())
        CloseCurrentDB();
    return program.finish();
}

} // namespace ks::bench
