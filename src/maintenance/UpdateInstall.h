#pragma once
// Installing a verified update archive as a Linux program can: the new program goes into its own
// folder Program/<version> of the program folder (with its signed list and its resources) and
// takes over at the next start once Program/current names it. The running program file is never
// touched and nothing downloaded runs here. Every check is made before the first file changes;
// a step that fails before the switch puts the templates back and removes the staged folder, so
// the program runs on as it was.
#include <QString>
#include <functional>

namespace ks {

enum class InstallStep { Verified, TemplatesSaved, Extracted, ProgramStaged, TemplatesInstalled, FilesInstalled, Switching };

// Called after each step (tests make one throw to cut the install short there).
using InstallStepHook = std::function<void(InstallStep)>;
void SetInstallStepHook(InstallStepHook hook);

// Asked when the old templates could not be saved: true goes on without them.
using InstallQuestion = std::function<bool(const QString& question)>;
// Shows the stage of the run.
using InstallStatus = std::function<void(const QString& text)>;

struct InstallOutcome {
    bool installed = false; // Program/current names the new version
    QString version;
    QString message; // what went wrong; empty when installed or when the person chose to stop
};

// Whether this build came from the system's package manager (it then installs nothing itself).
bool PackagedBuild();

// The setting that holds the update key (Internet/UpdatePublicKey, base64).
QString UpdatePublicKey();

// Installs ZIPFILE, whose version record said RECORDVERSION, through the empty working folder
// TEMPFOLDER. TEMPFOLDER is empty again afterwards.
InstallOutcome InstallUpdate(const QString& zipFile, const QString& recordVersion, const QString& tempFolder,
                             const InstallStatus& status, const InstallQuestion& ask);

// The staged program's folder for VERSION and the switch files.
QString StagedProgramRoot();

} // namespace ks
