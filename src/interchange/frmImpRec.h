#pragma once
// "Import Records": one record file from a records transfer file, new or in place of the record
// file of the same name and venue; the name and venue come from the file's name (or its header).
#include "interchange/TransferImportDialog.h"

class QAction;
class QMenuBar;
class QRadioButton;

namespace ks {

class frmImpRec : public TransferImportDialog {
    Q_OBJECT
public:
    explicit frmImpRec(QWidget* parent = nullptr);

    QLineEdit* txtRecName = nullptr;
    QGroupBox* SSFInOut = nullptr;
    std::array<QRadioButton*, 3> optInOut{}; // 1 Outdoors, 2 Indoors
    QMenuBar* menuBar = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuHelp = nullptr;

    // "I" while Indoors is chosen, else "O".
    QString venue() const;

public slots:
    void mnuExit_Click();

protected:
    void LoadFormStrings() override;
    bool OpenFile() override;
    bool Import() override;

private:
    QString name_; // from the file's name in capitals, then as the user confirmed it
};

} // namespace ks
