#pragma once
// "Code Maintenance": adds a code to the Codes window's list or changes its current one. A changed
// abbreviation follows into every row that uses it; one that exists already for the type merges
// the two codes. The rename and the row are written in one transaction.
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

#include <array>

class QLineEdit;
class QPushButton;

namespace ks {

class frmCodes;

class frmCodMt : public ui::Dialog {
    Q_OBJECT
    Q_PROPERTY(bool ForEdit MEMBER ForEdit)
public:
    // CODES: the window whose list the dialog reads and writes.
    frmCodMt(frmCodes* codes, bool forEdit, QWidget* parent = nullptr);

    bool ForEdit = false;
    QString OldCode;

    QLineEdit* txtCode = nullptr;
    QLineEdit* txtDesc = nullptr;
    ui::OptionArray* SSOCode = nullptr;
    std::array<QPushButton*, 2> cmdSave{}; // 0 OK, 1 Cancel

    void LoadFields();
    bool SaveCode();

public slots:
    void cmdSave_Click(int index);

protected:
    void LoadFormStrings() override;

private:
    bool codeExists(int type, const QString& code, bool skipCurrent);
    frmCodes* codes_;
};

} // namespace ks
