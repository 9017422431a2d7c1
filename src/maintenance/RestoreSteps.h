#pragma once
// The restore of a backup's database member, whole or nothing: the member extracted into the
// working folder, checked to be a team database, copied beside the target under a work name,
// and swapped over the target while the engine's exclusive lock on it is held. A failure at any
// step leaves the target as it was (the old database or none) and the work files are cleared.
#include <QString>
#include <functional>

namespace ks {

enum class RestoreStep { Extracted, Checked, Copied, Swapped };

// Called after each step (tests make one throw to cut the restore short there).
using RestoreStepHook = std::function<void(RestoreStep)>;
void SetRestoreStepHook(RestoreStepHook hook);

// Replaces the system's hard link (tests): LINK(existing, newName) makes NEWNAME a second name of
// EXISTING and answers whether it did; answering false stands for a file system without hard
// links (a FAT stick), where the replaced file is copied. An empty function restores the system's.
using HardLinkProbe = std::function<bool(const QString& existing, const QString& newName)>;
void SetHardLinkProbe(HardLinkProbe link);

// The working folder the restore extracts into: this process's own in "KSRNTemp" of the program
// folder ("restore-<process id>"), made when missing.
QString RestoreTempFolder();

// Extracts MEMBER of ZIPPATH into the working folder; the extracted file's path. A zip failure
// raises ks::Error with the zip layer's code.
QString ExtractBackupMember(const QString& zipPath, const QString& member);

// Why FILE may not replace a team database, for the coach to read after "not restored"; empty
// when it may. An engine file must open as the program opens a team database, pass the engine's
// full integrity check, and hold the tables and key fields every team database has and
// OPTIONS.DBVERSION; a file of the Windows format must be a team database of this program
// (it is converted when it is opened).
QString RestoreRefusal(const QString& file);

// Puts EXTRACTED in TARGET's place (TARGET may be missing). An engine failure ("in use" while
// someone else has TARGET open) or a file failure reaches the caller with TARGET unchanged.
// EXTRACTED stays, for a second try; the caller removes it. The file replaced is kept beside
// TARGET as "<name>.replaced-<yyyyMMdd-HHmmss>" (its path is returned; empty when TARGET was
// missing) and the copies earlier restores kept there are removed. The new file is readable by
// the user only.
QString PutRestoredFile(const QString& extracted, const QString& target);

// Deletes the files of this process's working folder, and the working folders of restores whose
// process is gone, with the work copy each one cut short left beside its target. The working
// folders of other copies of the program still running are left alone.
void ClearRestoreLeftovers();

} // namespace ks
