#pragma once
// Processes for tests of the work a copy of the program leaves behind: the number of one that has
// ended, and one that runs until the test is done with it.
#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ks::test {

// The process number of a child that has ended (and been waited for).
inline pid_t EndedProcess()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    if (pid > 0)
        ::waitpid(pid, nullptr, 0);
    return pid;
}

// A child that waits until it is ended, with the object.
struct RunningProcess {
    pid_t pid = ::fork();
    RunningProcess()
    {
        if (pid == 0) {
            for (;;)
                ::pause();
        }
    }
    ~RunningProcess()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
};

} // namespace ks::test
