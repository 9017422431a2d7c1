#pragma once
// "Records Report" and "Standards Report": two small dialogs that choose the record file (and,
// for a file by age divisions, one division) or the standard set to list, and hand over to the
// listings of the records and standards windows. Both stay open after a listing.
#include "platform/ui/FormBase.h"

#include <QString>

class QLabel;

namespace ks {

namespace ui {
class MultiColumnCombo;
}

class frmRptRecords : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmRptRecords(QWidget* owner = nullptr);

    ui::MultiColumnCombo* cboRecords = nullptr;
    QLabel* lblDivision = nullptr;
    ui::MultiColumnCombo* cboDivision = nullptr;

public slots:
    void SSCPrint_Click(int index);
    void cboRecords_Click();
    void cboDivision_Click();

protected:
    void LoadFormStrings() override;

private:
    void GetAgeGrouping();

    QString ageGrouping_; // "A" age groups, "D" age divisions, "O" open
    int division_ = 0;    // 0: all divisions
};

class frmRptStandards : public ui::Dialog {
    Q_OBJECT
    Q_PROPERTY(bool FromStandardForm MEMBER FromStandardForm)
public:
    explicit frmRptStandards(QWidget* owner = nullptr);

    // Shows a new instance locked to the current standard set over OWNER (the standards browser).
    static void ShowFromStandardForm(QWidget* owner);

    bool FromStandardForm = false; // set by the opener: the set in use cannot be changed

    ui::MultiColumnCombo* cboStandards = nullptr;

public slots:
    void SSCPrint_Click(int index);
    void cboStandards_Click();

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* e) override;
};

} // namespace ks
