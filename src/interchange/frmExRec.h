#pragma once
// "Export Records": one record file written as a records transfer file into a chosen folder.
#include "interchange/TransferExportDialog.h"

namespace ks {

class frmExRec : public TransferExportDialog {
    Q_OBJECT
public:
    explicit frmExRec(QWidget* parent = nullptr);

    ui::MultiColumnCombo* cboRecords = nullptr;

protected:
    void LoadFormStrings() override;
    QString chosenText() const override;
    int emptyChoiceId() const override { return 1843; }
    QString emptyChoiceText() const override;
    QString questionTitle() const override;
    QString fileName(const QString& folder, const QString& text) const override;
    void exportTo(const QString& path) override;
};

} // namespace ks
