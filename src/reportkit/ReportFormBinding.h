#pragma once
// The report forms' side of the shared report services: the pointers to a form's filter, option
// and progress controls, named as on the forms, read into the values the services take, a
// progress that the form's panels show, and the kept settings put back onto the controls. A form
// sets the controls it has; one it lacks stays null. Setting a control from here runs the form's
// own change handler for it, as a person's choice does.
#include "reportkit/ReportForm.h"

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
    ui::MultiColumnCombo* CSCboTeam = nullptr;            // CSCboTeam(0): a blank row, then code;name per team
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup = {}; // group, subgroup, school year
    ui::MultiColumnCombo* cboDivision = nullptr;          // age divisions (key) or event divisions
    std::array<QLineEdit*, 2> txtAge = {};                // low and high age
    QCheckBox* chkInactive = nullptr;
    ui::OptionArray* SSOSex = nullptr; // 0 male, 1 female, (2 mixed), 3 both
    ui::OptionArray* SSOSplits = nullptr;
    ui::OptionArray* SSOI_R = nullptr; // 0 individual, 1 relay
    QComboBox* ComboArray4 = nullptr;  // the event, ComboArray(4)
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

// The filters FORM shows.
ReportFilterValues FilterValuesOf(const ReportFormControls& form);

// The progress of a service on FORM's SSPWait (the flood) and SSPInfo (the text).
class FormPanelsProgress : public ReportProgress {
public:
    explicit FormPanelsProgress(const ReportFormControls& form) : wait_(form.SSPWait), info_(form.SSPInfo) {}
    void flood(int percent) override;
    void status(const QString& text) override;

private:
    ui::Panel3D* wait_ = nullptr;
    ui::Panel3D* info_ = nullptr;
};

// Puts the team, groups and sex onto FORM and, unless TEAMGROUPSEXONLY, the common filters too.
// A step that fails is shown once (description and number) and passed over; a since date the
// date box refuses in the 1800s is moved a century on and tried again.
void ApplyFilterSettings(const ReportFormControls& form, bool teamGroupSexOnly);
// The top-marks form's own members; the meet report form's own members. Errors reach the caller.
void ApplyTopTimesSettings(const ReportFormControls& form);
void ApplyMeetReportSettings(const ReportFormControls& form);

} // namespace ks
