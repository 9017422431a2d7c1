#pragma once
// "Save as Memorized Report": keeps the report options of gRptSettings under a name, one
// CUSTOMRPTS row per name and type, so the memorized reports list can run them again.
#include "platform/ui/FormBase.h"

#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

namespace ks {

// The list text of a memorized report type ("Top Marks", "Meet Results", ...); empty outside 0 to 9.
QString MemorizedReportTypeText(int type);

class frmRptSaveCustom : public ui::Dialog {
    Q_OBJECT
public:
    frmRptSaveCustom(QWidget* owner, const QString& frmIndex, int rptType);

    int RptType = 0;
    QString frmIndex; // the caller's place among the open forms; kept, not used

    QLabel* lblType = nullptr;
    QComboBox* cboReports = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* pnlBottext = nullptr;

    void ShowInfo();
    void LoadReportCombo();
    bool NameOK();

public slots:
    void cmdOk_Click();

protected:
    void LoadFormStrings() override;

private:
    // Writes the row for NAME; false (with its message shown) when the write failed.
    bool SaveRow(const QString& name);

    QString name_; // the box's text without leading and trailing blanks
};

// Opens the dialog modally over OWNER for a report of RPTTYPE.
void SaveMemorizedReport(QWidget* owner, const QString& frmIndex, int rptType);

} // namespace ks
