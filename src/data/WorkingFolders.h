#pragma once
// The favourite working folders of the open team database (import, export, backup and restore,
// report export, last export) with their fallbacks, and the test of removable drives.
#include <QString>

#include <functional>

namespace ks {

// The default data folder "KSRN3Data" in the home folder; its absence marks the first run, and
// converted databases may be moved into it.
QString DataFolderPath();

enum FavoriteArea : int { areaImport = 0, areaExport = 1, areaBackup = 2, areaReport = 3, areaLastExport = 4 };

// The folder of AREA, else DefaultDir, else LastDir; empty when none exists.
QString GetFavoriteDirectory(int area);
// Where an import's file dialog opens: the import folder, else the last export's.
QString ImportStartFolder();
// Stores FOLDER as the last export folder.
void SaveLastDirectory(const QString& folder);
// True when DRIVE (a drive letter or a folder) holds a usable disk; asks to insert one otherwise.
bool CheckDiskInDrive(const QString& drive);
// The disk test: non-zero when the drive can be written.
int WriteTest(const QString& drive);
// Replaces the system's part of the disk test (tests): whether files can be written in a folder.
// An empty function restores the system's.
void SetWriteTestProbe(std::function<bool(const QString&)> probe);

} // namespace ks
