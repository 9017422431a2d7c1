#pragma once
// "Recruiting": the recruiting sheet of the current athlete (school, academic tests, another
// track and field team, activities, height and weight, a video flag and a picture), kept in the
// athlete's ATHRECR row and printed as the athlete recruiting report.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ks {

namespace ui {
class MultiColumnCombo;
class PictureBox;
} // namespace ui

class frmRecr : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmRecr(QWidget* parent = nullptr);
    ~frmRecr() override;

    std::array<QLineEdit*, 31> txtBio{};
    ui::MultiColumnCombo* CSCboState = nullptr;
    QLabel* lblBio14 = nullptr; // the state label lblBio(14)
    QLabel* lblAthlete = nullptr;
    QCheckBox* chkVideo = nullptr;
    ui::PictureBox* SwimPict = nullptr;
    QPushButton* SSComPicture = nullptr;
    std::array<QPushButton*, 3> cmdSave{}; // 0 OK, 1 Cancel, 2 print

    QString chosenPicture() const { return picture_; }
    // The sheet as it stands into the report copy of ATHRECR (printing does not save the sheet).
    void LoadRecruitingInfo();
    void SaveRecruitingInfo();
    // Takes PATH as the athlete's picture when it fits the rules of the picture dialog.
    void ChoosePicture(const QString& path);

public slots:
    void cmdSave_Click(int index);
    void SSComPicture_Click();

protected:
    void LoadFormStrings() override;
    void ml_RuntimeSupport_LanguageChanged(int languageId) override;

private:
    void buildControls();
    void LoadFields();
    void labelState();
    void RecruitingReport();
    // The sheet's values into RS (the athlete's row or the report copy).
    void writeSheet(db::Recordset& rs);

    db::Recordset recr_;
    db::Recordset athlete_;
    qint32 athleteKey_ = 0; // the athlete whose row is current; 0 after "Athlete not found"
    QString picture_;
};

} // namespace ks
