#pragma once
// "Import Standards": the standard sets of a standards transfer file (or of one taken out of a
// standards zip) into the open team database, each into its own table beside its STDNAME row;
// a set of a name that exists is emptied first or added to, as the user answers.
#include "interchange/TransferImportDialog.h"

namespace ks {

class frmImpStd : public TransferImportDialog {
    Q_OBJECT
public:
    explicit frmImpStd(QWidget* parent = nullptr);

    QLineEdit* txtStdName = nullptr;

protected:
    void LoadFormStrings() override;
    bool OpenFile() override;
    bool Import() override;

private:
    QString setName_; // as the file gives it, then as the user confirmed it
};

} // namespace ks
