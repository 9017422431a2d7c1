#pragma once
// One interchange export's run from its work file to its numbered archive.
#include <QString>

#include <functional>

class QProgressBar;
class QWidget;

namespace ks {

class InterchangeWriter;

// Writes the work file PATH anew with WRITE, which answers the archive's prefix and hears the
// share done (shown on PROGRESS); then packs it into the prefix's next archive in FOLDER. The
// archive's name once it is in place; empty when it is not (the person has been told why). A
// failed write throws, for the dialog's error handler.
using ExportWrite = std::function<QString(InterchangeWriter& writer, const std::function<void(int)>& progress)>;
QString WriteAndZipExport(QWidget* owner, QProgressBar* progress, const QString& path, const QString& folder,
                          const ExportWrite& write);

} // namespace ks
