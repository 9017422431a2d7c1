#pragma once
// What a report form hands the shared report services of its filter and option controls and of
// its two progress panels: pointers to the controls, named as on the forms. A form sets the ones
// it has; a control it lacks stays null, and each service does what it does for a form without
// that control. Setting a control from here runs the form's own change handler for it, as a
// person's choice does.
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace ks {

namespace ui {
class DateCombo;
class MultiColumnCombo;
class OptionArray;
class Panel3D;
} // namespace ui

struct ReportFormControls {
    // The filters most report forms share.
    ui::MultiColumnCombo* CSCboTeam = nullptr;             // CSCboTeam(0): a blank row, then code;name per team
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup = {};  // group, subgroup, school year
    ui::MultiColumnCombo* cboDivision = nullptr;           // age divisions (key) or event divisions
    std::array<QLineEdit*, 2> txtAge = {};                 // low and high age
    QCheckBox* chkInactive = nullptr;
    ui::OptionArray* SSOSex = nullptr;                     // 0 male, 1 female, (2 mixed), 3 both
    ui::OptionArray* SSOSplits = nullptr;
    ui::OptionArray* SSOI_R = nullptr;                     // 0 individual, 1 relay
    QComboBox* ComboArray4 = nullptr;                      // the event, ComboArray(4)
    QLineEdit* txtDist = nullptr;
    QCheckBox* chkStandards = nullptr;
    ui::MultiColumnCombo* cboStandards = nullptr;
    QCheckBox* chkSince = nullptr;
    ui::DateCombo* SSDateSince = nullptr;

    // The top-marks form's own.
    ui::OptionArray* optSort = nullptr;
    ui::OptionArray* optInOut = nullptr;
    ui::OptionArray* optOrder = nullptr;
    ui::OptionArray* SSOAgeGroup = nullptr;
    ui::OptionArray* optCol = nullptr;
    QCheckBox* chkRecords = nullptr;
    ui::MultiColumnCombo* cboRecords = nullptr;
    QCheckBox* chkUntil = nullptr;
    ui::DateCombo* SSDateUntil = nullptr;
    QCheckBox* chkChronological = nullptr;
    QSpinBox* CSSpinTopN = nullptr;
    ui::MultiColumnCombo* CSCboMeetType = nullptr;
    QCheckBox* chkGoals = nullptr;

    // The meet report form's own.
    QCheckBox* chkBest = nullptr;
    QCheckBox* chkNoTimes = nullptr;
    QCheckBox* chkOnlyEligible = nullptr;
    ui::OptionArray* SSOOrient = nullptr;
    ui::OptionArray* SSOEvent = nullptr;

    // Progress of long steps: the flood panel and the status text.
    ui::Panel3D* SSPWait = nullptr;
    ui::Panel3D* SSPInfo = nullptr;
};

} // namespace ks
