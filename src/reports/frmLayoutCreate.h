#pragma once
// "Create New Report Layout": names a new custom layout, refusing an empty name, one longer than
// the stored 20 characters and one in use, and can fill it with a copy of another layout's
// columns and sort rows. The new row and its copied rows are written together or not at all.
#include "platform/ui/FormBase.h"

#include <QString>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ks {

namespace ui {
class MultiColumnCombo;
}

// FORM's layout list cboLayout filled afresh (the first entry chosen), showing the names: the
// name column exists only once the rows are in.
void LoadLayoutNames(QWidget* form, ui::MultiColumnCombo* combo);

class frmLayoutCreate : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmLayoutCreate(QWidget* parent = nullptr);

    QLabel* Label2 = nullptr; // "Layout Name:", Label2(0)
    QLineEdit* txtLayoutName = nullptr;
    QGroupBox* ssfCopy = nullptr;
    ui::MultiColumnCombo* cboLayout = nullptr;
    std::array<QPushButton*, 2> cmdDone{}; // 0 OK, 1 Cancel

    // Read by the caller once the dialog has closed: the new layout, 0 and "" for none.
    qint32 LayoutID = 0;
    QString strLayout;

public slots:
    void cmdDone_Click(int index);

protected:
    void LoadFormStrings() override;

private:
    // The rows of layout FROM copied to layout TO; how many.
    int CopyLayouts(qint32 from, qint32 to);
};

} // namespace ks
