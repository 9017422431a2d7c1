#pragma once
// "System Preferences": the options row's defaults for teams and athletes, how athletes are shown,
// the hand-time offsets, the dash distance, the age grouping with its age-up dates, the reminder
// intervals and the state label. A save checks everything first and then writes the dash
// re-classing, the hand-time recalculation and the row in one transaction; the in-memory options
// follow only once it is committed.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace ks {

namespace ui {
class DateCombo;
class MultiColumnCombo;
class Panel3D;
} // namespace ui

// Shows the system preferences modally over the main window (a new database gets its age
// grouping here).
void ShowSystemPreferences();

class frmSystem : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmSystem(QWidget* parent = nullptr);
    ~frmSystem() override;

    ui::MultiColumnCombo* CSCboCountry = nullptr;
    ui::MultiColumnCombo* CSCboState = nullptr;
    QLineEdit* txtCity = nullptr;
    QLineEdit* txtZIP = nullptr;
    ui::OptionArray* SSOSex = nullptr;
    QCheckBox* chkShowAges = nullptr;
    QCheckBox* chkShowBirth = nullptr;
    QCheckBox* chkShowClass = nullptr;
    ui::OptionArray* SSOName = nullptr;
    QCheckBox* chkShowMI = nullptr;
    QCheckBox* chkBirthYear = nullptr;
    std::array<QCheckBox*, 2> chkShowID{};
    std::array<QLineEdit*, 2> txtID{};
    QCheckBox* chkCompNumber = nullptr;
    std::array<QLineEdit*, 3> txtFAT{};
    QCheckBox* chkShowConversion = nullptr;
    ui::OptionArray* optMileSplit = nullptr;
    ui::OptionArray* SSOAgeGroup = nullptr;
    ui::OptionArray* optDash = nullptr;
    QLabel* sspInfo = nullptr;
    QLineEdit* txtBackup = nullptr;
    QLineEdit* txtUpdate = nullptr;
    ui::OptionArray* AgeUpDate = nullptr;
    ui::DateCombo* SSDSysAgeup = nullptr;
    ui::OptionArray* SSODate = nullptr;
    ui::DateCombo* SSDMeetAgeup = nullptr;
    ui::OptionArray* optState = nullptr;
    std::array<QPushButton*, 2> SSComSave{}; // 0 OK, 1 Cancel
    ui::Panel3D* sspReRank = nullptr;

    // The dash distance the options say (or a click chose).
    qint32 chosenDashDistance() const { return dashDistance_; }
    QString ageGroupingPrompt() const { return agePrompt_; }

    void LoadFields();
    bool SaveOptions();
    void LoadStateCombo();
    void EnableAgeUpControls(bool on);

public slots:
    void SSComSave_Click(int index);
    void optDash_Click(int index);
    void SSOAgeGroup_Click(int index);
    void CSCboCountry_GotFocus();
    void CSCboCountry_Click();

protected:
    void LoadFormStrings() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The constructor's steps: the frames of the left column, then those of the right.
    void buildDefaults(QVBoxLayout* column);
    void buildAthletePreferences(QVBoxLayout* column);
    void buildHandTimes(QVBoxLayout* column);
    void buildResultPreferences(QVBoxLayout* column);
    void buildReminders(QVBoxLayout* column);
    void buildAgeUpDates(QVBoxLayout* column);
    void buildStateLabels(QVBoxLayout* column);

    struct OptionsToSave;
    // SaveOptions' steps.
    std::optional<OptionsToSave> checkOptions();
    void readOptions(OptionsToSave& o) const;
    void writeOptions(const OptionsToSave& o);
    void applyOptions(const OptionsToSave& o);
    void rerankRecalculatedTimes();
    void closeOptions();

    db::Recordset options_;
    qint32 dashDistance_ = 0;
    QString rememberedCountry_;
    QString agePrompt_;
    bool loading_ = false;
    std::vector<std::pair<QWidget*, int>> captions_; // controls whose caption has an id
};

} // namespace ks
