#pragma once
// What the export dialogs share: the progress bar and the OK and Cancel row at their foot, and
// the check of their target folder.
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

} // namespace ks
