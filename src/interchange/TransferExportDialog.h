#pragma once
// What "Export Records" and "Export Standards" share: the target folder, the list of what can be
// exported, OK (the two questions, then the export) and Cancel, and the progress panel. An export
// does not close the dialog; closing it keeps the folder as the last one used.
#include "platform/ui/FormBase.h"

#include <array>

class QLabel;
class QPushButton;

namespace ks {

namespace ui {
class FolderChooser;
class MultiColumnCombo;
class Panel3D;
} // namespace ui

class TransferExportDialog : public ui::Dialog {
    Q_OBJECT
public:
    std::array<QLabel*, 3> lblCombo{}; // 0 the list, 2 the folder
    ui::FolderChooser* Dir1 = nullptr;
    ui::MultiColumnCombo* combo = nullptr; // cboRecords or cboStandards
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    ui::Panel3D* SSPImp = nullptr;

public slots:
    void OKButton_Click();

protected:
    TransferExportDialog(QWidget* parent, const QString& comboName, const char* listCaption);
    void done(int result) override;

    // What differs: the chosen entry's text and key, the texts of the questions, what is made
    // current before the file's name is asked about, the file's name and the writer.
    virtual QString chosenText() const = 0;
    virtual int emptyChoiceId() const = 0;
    virtual QString emptyChoiceText() const = 0;
    virtual QString questionTitle() const = 0;
    virtual void beforeFileName(const QString& /*text*/) {}
    virtual QString fileName(const QString& folder, const QString& text) const = 0;
    virtual void exportTo(const QString& path) = 0;

    // The progress panel as a writer reports it.
    void showProgress(int percent);
};

} // namespace ks
