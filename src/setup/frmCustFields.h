#pragma once
// "Athlete Custom Fields": the names of the eight free values every athlete carries, kept in the
// options row and in gCusPrompts.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ks {

class frmCustFields : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmCustFields(QWidget* parent = nullptr);
    ~frmCustFields() override;

    std::array<QLineEdit*, 8> txtField{};
    std::array<QPushButton*, 2> cmdSave{}; // 0 OK, 1 Cancel
    QLabel* pnlBottext = nullptr;

    void LoadCustomFields();
    void SaveCustomFields();

public slots:
    void cmdSave_Click(int index);

protected:
    void LoadFormStrings() override;

private:
    void closeOptions();
    db::Recordset options_;
};

} // namespace ks
