#pragma once
// How much data a benchmark works on. A smoke run (KESTRUN_BENCH_SMOKE=1, `make bench-smoke`)
// runs every benchmark once on a little data, so a benchmark that no longer builds, starts or
// finishes shows at once; its figures then mean nothing.
#include <QtGlobal>

namespace ks::bench {

inline bool Smoke()
{
    return qEnvironmentVariableIntValue("KESTRUN_BENCH_SMOKE") > 0;
}

// FULL, or SMALL in a smoke run.
inline int Sized(int full, int small)
{
    return Smoke() ? small : full;
}

// The number of results a benchmark generates: KESTRUN_BENCH_RESULTS when set, otherwise FULL
// (SMALL in a smoke run).
inline int ResultCount(int full, int small)
{
    const int asked = qEnvironmentVariableIntValue("KESTRUN_BENCH_RESULTS");
    return asked > 0 ? asked : Sized(full, small);
}

} // namespace ks::bench
