#pragma once
// The numbered names of export archives and packing an interchange file into one. An export never
// replaces an earlier archive unasked: it takes the first free number of the target folder.
#include <QString>

class QWidget;

namespace ks {

// The first name FOLDER/PREFIXnnnSUFFIX (001 to 999, or 01 to 99 with TWODIGITS) that does not
// exist. When every number is taken the user is asked whether to overwrite the first one: Yes gives
// its name, No an empty text.
QString GetFileName(const QString& folder, const QString& prefix, const QString& suffix, bool twoDigits,
                    QWidget* owner = nullptr);

// The folder an export dialog starts in: the favourite export folder, else the last one, else
// the data folder.
QString ExportStartFolder();

// Where an archive is built before it is copied to its numbered name.
QString ZipWorkFilePath();

// Packs FILEPATH as the one member (its own name, no folder) of the archive ARCHIVEPATH: built in
// the work file, measured against the free space of the archive's folder, then copied into place.
// True only when the archive is in place; otherwise the user has been told why (a decline in
// GetFileName, an empty ARCHIVEPATH, is told nothing more).
bool ZipExportFiles(QWidget* owner, const QString& archivePath, const QString& filePath);

} // namespace ks
