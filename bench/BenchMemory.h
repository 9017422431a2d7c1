#pragma once
// This process's memory as the kernel counts it, from /proc/self/status: "VmRSS" (resident now)
// or "VmHWM" (the most it has been resident since it started its program). Kilobytes; 0 when the
// field is missing. Unlike getrusage's ru_maxrss, VmHWM counts only this program: a child that a
// large process forked and that then started a program does not report its parent's size.
#include <cstring>
#include <fstream>
#include <string>

namespace ks::bench {

inline long ProcessStatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    const size_t n = std::strlen(field);
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
            return std::stol(line.substr(n + 1));
    return 0;
}

} // namespace ks::bench
