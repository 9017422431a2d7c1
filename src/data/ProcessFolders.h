#pragma once
// Folders of one process's work in a working folder of the program ("KSRNTemp"): named for the
// work and the process, so that what a copy of the program killed part way left behind can be
// told from the work of a copy still running, and goes with the next run of the same work.
#include <QString>

#include <functional>

namespace ks {

// "<KIND>-<pid>" of this process.
QString ProcessFolderName(const QString& kind);

// Removes the folders in BASE named "<KIND>-<pid>" or "<KIND>-<pid>-<more>" whose process is
// gone, never through a link, nor this process's own; BEFORE sees each one first (a run's note
// of a file it made elsewhere). Nothing happens when BASE is no folder.
void RemoveDeadProcessFolders(const QString& base, const QString& kind,
                              const std::function<void(const QString& folder)>& before = {});

} // namespace ks
