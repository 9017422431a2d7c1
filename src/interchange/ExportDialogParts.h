#pragma once
// What the export dialogs share: the progress bar and the OK and Cancel row at their foot, and
// one export's run from its work file to its numbered archive.
#include <QString>

#include <functional>

class QBoxLayout;
class QDialog;
class QProgressBar;
class QPushButton;
class QWidget;

namespace ks {

namespace ui {
class FolderChooser;
}
class InterchangeWriter;

struct ExportDialogFoot {
    QProgressBar* SSPExp = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

// The hidden progress bar SSPExp, then OKButton (running OK) and CancelButton (closing), into OUTER.
ExportDialogFoot AddExportDialogFoot(QDialog* dialog, QBoxLayout* outer, const std::function<void()>& ok);

// Whether files can be written in the folder FOLDER shows; else the person is told the drive is
// not ready.
bool ExportFolderReady(QWidget* owner, const ui::FolderChooser& folder);

// Writes the work file PATH anew with WRITE, which answers the archive's prefix and hears the
// share done (shown on PROGRESS); then packs it into the prefix's next archive in FOLDER. The
// archive's name once it is in place; empty when it is not (the person has been told why). A
// failed write throws, for the dialog's error handler.
using ExportWrite = std::function<QString(InterchangeWriter& writer, const std::function<void(int)>& progress)>;
QString WriteAndZipExport(QWidget* owner, QProgressBar* progress, const QString& path, const QString& folder,
                          const ExportWrite& write);

} // namespace ks
