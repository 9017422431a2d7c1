#pragma once
// "Export HTML File": asks the folder and name of the HTML file a browser's grid is exported to,
// and whether only its selected rows go in. The dialog only names the file; the grid writes it.
#include "platform/ui/FormBase.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ks {

namespace ui {
class FolderChooser;
}

class frmExportFile : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmExportFile(QWidget* owner = nullptr);

    // Shows a new dialog over OWNER proposing BASENAME; SELECTED in: the grid has more than one
    // selected row; out: export only those. The full path of the ".html" file, empty for none.
    static QString Choose(QWidget* owner, const QString& baseName, bool& selected);

    QString BaseName; // the proposed name, without extension
    bool Selected = false;
    QString FileName; // set by OK; empty when nothing is to be exported

    ui::FolderChooser* Dir1 = nullptr;
    QLineEdit* txtFileName = nullptr;
    QCheckBox* chkSelected = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

public slots:
    void OKButton_Click();
    void CancelButton_Click();

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    bool activated_ = false;
};

} // namespace ks
