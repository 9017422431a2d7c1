#pragma once
// "Report for One Athlete": the marks the athlete-results window lists, in its order, with the
// splits when asked, all or the first of each event, with or without points and places.
#include "platform/ui/FormBase.h"

#include <QDialog>
#include <QPointer>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace ks {

class ListedResults;

namespace ui {
class OptionArray;
} // namespace ui

class frmRptOneSwimmer : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmRptOneSwimmer(QWidget* parent = nullptr);

    // Shows the dialog modally over the athlete-results window OWNER for the age CURRENTAGE.
    static void Show(QWidget* owner, int currentAge);

    QPointer<QWidget> FromForm;      // the athlete-results window
    ListedResults* Listed = nullptr; // what it lists
    int CurrentAge = 0;

    QGroupBox* SSFSplits = nullptr;
    ui::OptionArray* SSOSplits = nullptr; // 0 none, 1 cumulative, 2 subtractive
    std::array<QPushButton*, 2> SSCPrint{};
    QCheckBox* chkFastest = nullptr;
    QCheckBox* chkDQ = nullptr;
    QCheckBox* chkPoints = nullptr;
    QLabel* SSPInfo = nullptr;

    // Fills RTT4ONE (and RSPLITS) from the caller's list; false when it lists nothing.
    bool LoadReportTable();

public slots:
    void SSCPrint_Click(int index);

protected:
    void LoadFormStrings() override;

private:
    QString ReportTitle;
    QString ReportPath;
};

} // namespace ks
