#pragma once
// "Add/Edit One Standard": adds a standard (ages or division, sex, event, distance, unit, note,
// individual or relay) to the set in use, or changes the standards window's current one. Its
// time is typed into the window's grid afterwards. A standard the set holds already, anywhere in
// the set, is refused.
#include "data/ResultKinds.h"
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

class frmStan;

class frmStanAdd : public ui::Dialog {
    Q_OBJECT
public:
    frmStanAdd(frmStan* browser, QWidget* parent = nullptr);

    bool ForEdit = false;

    ui::OptionArray* SSOptEvent = nullptr;
    ui::OptionArray* optDist = nullptr;
    ui::OptionArray* SSOI_R = nullptr;
    QLineEdit* txtDist = nullptr;
    ui::OptionArray* optMeasure = nullptr; // 0 Metric, 1 English
    ui::OptionArray* SSOSex = nullptr;
    std::array<QLineEdit*, 2> txtAge{};
    ui::MultiColumnCombo* cboDivision = nullptr;
    QLabel* lblAgeGroups = nullptr;
    QLabel* lblAge = nullptr;
    QLabel* lblInfo = nullptr;
    QLineEdit* txtSpec = nullptr;
    std::array<QPushButton*, 2> cmdSave{};

    int LowAge = 0;
    int HighAge = 99;
    int EventCode = -1;
    qint32 EventDistance = 0;
    QString SexCode;
    QString IRCode = kKindIndividual;
    int BracketCode = 0;
    bool IsLoading = false;

    void FormLoad();
    void SetAgeGrouping();
    void LoadStanForm();
    bool StandardOK();
    void ClearForm();
    // The Code of event division ABBR (type 4 of gCodes), 0 when none.
    static int GetGroupCode(const QString& abbr);

public slots:
    void SSOSex_Click(int index);
    void SSOI_R_Click(int index);
    void SSOptEvent_Click(int index);
    void optDist_Click(int index);
    void txtDist_Change();
    void txtAge_Change(int index);
    void cboDivision_Change();
    void cmdSave_Click(int index);

protected:
    void LoadFormStrings() override;

private:
    qint32 distanceFromBox() const;
    bool save();

    frmStan* browser_;
};

} // namespace ks
