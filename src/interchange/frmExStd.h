#pragma once
// "Export Standards": one standard set written as a standards transfer file into a chosen folder;
// the exported set becomes the standard in use.
#include "interchange/TransferExportDialog.h"

namespace ks {

class frmExStd : public TransferExportDialog {
    Q_OBJECT
public:
    explicit frmExStd(QWidget* parent = nullptr);

    ui::MultiColumnCombo* cboStandards = nullptr;

protected:
    void LoadFormStrings() override;
    QString chosenText() const override;
    int emptyChoiceId() const override { return 6266; }
    QString emptyChoiceText() const override;
    QString questionTitle() const override;
    void beforeFileName(const QString& text) override;
    QString fileName(const QString& folder, const QString& text) const override;
    void exportTo(const QString& path) override;
};

} // namespace ks
