#pragma once
// "Add/Edit Record": adds one record to the record file the records window shows, or changes its
// current record. A record is the best mark of its key (file, ages, sex, event, distance,
// individual or relay, unit, note and, in an open file, division): a better mark replaces the
// record of the same key, a worse one is refused and an equal one may stand beside it as a tie.
// Find Record takes the holder and mark from the best first-ranked result of the team's results.
#include "data/ResultKinds.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"
#include "records/EventOptions.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ks {

namespace ui {
class MultiColumnCombo;
}

class frmRec;

class frmRecAdd : public ui::Dialog {
    Q_OBJECT
public:
    frmRecAdd(frmRec* browser, QWidget* parent = nullptr);
    ~frmRecAdd() override;

    bool ForEdit = false;
    QString AgeGroups; // "A", "D" or "O"
    QString InOut;     // "O" outdoor, else indoor

    ui::OptionArray* SSOptEvent = nullptr;
    ui::OptionArray* optDist = nullptr;
    ui::OptionArray* SSOI_R = nullptr;
    QLineEdit* txtDist = nullptr;
    ui::OptionArray* OptEMeasure = nullptr; // 0 Metric, 1 English
    ui::OptionArray* SSOSex = nullptr;      // 0 Male, 1 Female
    std::array<QLineEdit*, 2> txtAge{};
    ui::MultiColumnCombo* cboDivision = nullptr;
    QLabel* lblAgeGroups = nullptr;
    std::array<QLineEdit*, 3> txtDate{};   // month, day, year
    std::array<QLineEdit*, 2> txtRecord{}; // holder, affiliation
    QLineEdit* txtRelay = nullptr;
    QLabel* lblRelay = nullptr;
    QLineEdit* txtTime = nullptr;
    QLineEdit* txtSpec = nullptr;
    QLabel* lblEvent = nullptr;
    QLabel* lblInOut = nullptr;
    std::array<QPushButton*, 2> cmdSave{};
    QPushButton* cmdFindRecord = nullptr;

    int EventCode = -1;
    qint32 EventDistance = 0;
    int LowAge = 0;
    int HighAge = 99;
    QString SexCode;
    QString SexName;
    QString IRCode = kKindIndividual;
    QString EventName;
    QString EventUnit;
    QString MarkUnit;
    QString DivisionText;
    QString EventNote;
    bool IsLoading = false;

    // The opening, once the opener has set the public members.
    void FormLoad();
    void LoadRecForm();
    void ShowEvent();
    bool RecordOK(bool forFind);
    void ClearForm();

public slots:
    void SSOptEvent_Click(int code);
    void optDist_Click(int index);
    void SSOI_R_Click(int index);
    void SSOSex_Click(int index);
    void OptEMeasure_Click(int index);
    void cboDivision_Change();
    void txtDist_Change();
    void txtAge_Change();
    void txtSpec_LostFocus();
    void txtTime_LostFocus();
    void cmdFindRecord_Click();
    void cmdSave_Click(int index);

protected:
    void LoadFormStrings() override;

private:
    QString saveUnit() const;
    void findIndividual();
    void findRelay();
    void takeFound(const QString& holder, const QString& affiliation, qint32 score);
    bool save();

    frmRec* browser_;
    db::Recordset RsAthlete;
};

} // namespace ks
