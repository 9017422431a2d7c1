#pragma once
// The start of an installed update: an update is staged in Program/<version> of the program folder
// and named by Program/current; the installed program hands over to it at start when it is newer
// and still the program its signed list names. Removing Program/current returns to the installed
// program.
#include <QString>

namespace ks {

struct StagedDecision {
    bool run = false;
    QString program;   // the staged executable
    QString resources; // its resources folder
    QString reason;    // why not, for the log
};

// Whether the program in PROGRAMFOLDER's Program/current should run instead of RUNNINGEXECUTABLE
// (of version RUNNINGVERSION), the update key being PUBLICKEY.
StagedDecision ChooseStagedProgram(const QString& programFolder, const QString& runningVersion, const QString& runningExecutable,
                                   const QString& publicKey);

// Execs the staged program when it should take over (once: a staged program never hands over
// again). Returns when it does not; a failed exec says so on standard error.
void RunStagedProgram(char** argv);

} // namespace ks
