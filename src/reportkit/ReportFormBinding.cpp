/*
 * Carries values both ways between a report form's controls and plain data. FilterValuesOf reads
 * the controls into a ReportFilterValues, while the Apply functions write the shared gRptSettings
 * into the controls. A form hands over pointers to the controls it has; a null pointer means the
 * form lacks that control, so its value stays empty or its setting is passed over.
 * FormPanelsProgress shows a long step's percentage and text on two panels, either of which may be
 * absent.
 */
#include "reportkit/ReportFormBinding.h"

#include "base/NumberText.h"
#include "core/LookupArrays.h"
#include "data/StandardsAccess.h"
#include "platform/sys/Error.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/Panel3D.h"
#include "reportkit/ReportSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <functional>

namespace ks {

namespace {

std::optional<ReportChoice> ChoiceOf(const ui::MultiColumnCombo* combo)
{
    // An absent combo gives no choice at all, which differs from a present combo standing on its
    // blank row (listIndex 0, empty row text).
    if (!combo)
        return std::nullopt;
    const int index = combo->listIndex();
    return ReportChoice{index, index > 0 ? combo->row(index) : QString(), combo->value(), combo->currentText()};
}

void Choose(ui::OptionArray* options, int index)
{
    if (options)
        options->select(index);
}

void Tick(QCheckBox* box, bool on)
{
    if (box)
        box->setChecked(on);
}

// A combo's value set to CODE; an empty code chooses its blank row.
void SetValue(ui::MultiColumnCombo* combo, const QString& code)
{
    if (!combo)
        return;
    if (code.trimmed().isEmpty()) {
        // The blank row is found by its empty value column, not assumed to be row 0; when no row
        // is blank the combo keeps its choice.
        for (int i = 0; i < combo->rowCount(); ++i)
            if (combo->column(combo->valueCol(), i).trimmed().isEmpty()) {
                combo->setListIndex(i);
                return;
            }
        return;
    }
    combo->setValueText(code);
}

// The same where a kept code may have left the list since (a division, meet type or record file
// deleted): such a code chooses the blank row, and the report runs with the rest of its options.
void SetListedValue(ui::MultiColumnCombo* combo, const QString& code)
{
    // The list is searched first, so a code that is gone never reaches setValueText.
    if (combo && !code.trimmed().isEmpty() && combo->findValue(code) < 0)
        SetValue(combo, QString());
    else
        SetValue(combo, code);
}

void SetDate(ui::DateCombo* box, const QDate& date)
{
    if (box)
        box->setDate(date);
}

} // namespace

ReportFilterValues FilterValuesOf(const ReportFormControls& form)
{
    ReportFilterValues v;
    v.team = ChoiceOf(form.CSCboTeam);
    for (size_t i = 0; i < v.groups.size(); ++i)
        v.groups[i] = ChoiceOf(form.CSCboGroup[i]);
    v.division = ChoiceOf(form.cboDivision);
    // An age box that exists but is empty yields an empty string; only a missing box leaves the
    // entry unset.
    for (size_t i = 0; i < v.ages.size(); ++i)
        if (form.txtAge[i])
            v.ages[i] = form.txtAge[i]->text();
    if (form.chkInactive)
        v.inactive = form.chkInactive->isChecked();
    if (form.SSOSex)
        v.sex = form.SSOSex->value();
    return v;
}

void FormPanelsProgress::flood(int percent)
{
    if (wait_) {
        wait_->setFloodPercent(percent);
        // Repaints at once, because a long step may not return to the event loop between two
        // reports.
        wait_->repaint();
    }
}

void FormPanelsProgress::status(const QString& text)
{
    if (info_) {
        info_->setCaption(text);
        info_->repaint();
    }
}

void ApplyFilterSettings(const ReportFormControls& form, bool teamGroupSexOnly)
{
    ReportSettings& s = gRptSettings;
    // Each step is tried once: a failure is shown once and the step passed over, so that an error
    // that repeats never holds the person in a series of messages.
    const auto step = [&](const std::function<void()>& body) {
        // Limits the date correction to one retry, so a second refusal is shown and ends the step.
        bool movedOn = false;
        for (;;) {
            try {
                body();
                return;
            } catch (const Error& e) {
                // A date box refuses a since date of the 1800s (a year typed with two digits): a
                // century on, once.
                if (e.number() == ui::errDateOutOfRange && !movedOn && s.SinceDate.isValid() && s.SinceDate.year() / 100 == 18) {
                    // 1899 / 100 is 18, so 1899 becomes 1999 and the step runs again. The
                    // reference s makes this change gRptSettings itself, so later readers see the
                    // moved date.
                    s.SinceDate = s.SinceDate.addYears(100);
                    movedOn = true;
                    continue;
                }
                ui::MsgBox(e.description() + QLatin1Char(' ') + QString::number(e.number()), ui::vbOKOnly);
                return;
            } catch (const std::exception& e) {
                ui::MsgBox(QString::fromLocal8Bit(e.what()), ui::vbOKOnly);
                return;
            }
        }
    };

    step([&] {
        const qint32 team = qint32(ValText(s.Team));
        // Team text that gives no positive number leaves the combo as it stands, as does a team
        // not found in gTeams.
        if (team <= 0 || !form.CSCboTeam)
            return;
        for (size_t i = 0; i < gTeams.size(); ++i)
            if (gTeams[i].Team == team) {
                // Row 0 is the blank row, so the team at gTeams[2] is row 3; this relies on the
                // combo listing the teams in gTeams order.
                form.CSCboTeam->setListIndex(int(i) + 1);
                return;
            }
    });
    step([&] { SetValue(form.CSCboGroup[0], s.Group); });
    step([&] { SetValue(form.CSCboGroup[1], s.SubGr); });
    step([&] { SetValue(form.CSCboGroup[2], s.Class); });
    step([&] { Choose(form.SSOSex, s.Sex); });
    if (teamGroupSexOnly)
        return;
    step([&] { Choose(form.SSOSplits, s.Splits); });
    step([&] {
        if (form.ComboArray4)
            form.ComboArray4->setCurrentIndex(s.theEvent);
    });
    step([&] {
        if (form.txtDist)
            form.txtDist->setText(s.Distance);
    });
    step([&] { Choose(form.SSOI_R, s.I_R); });
    step([&] { Tick(form.chkInactive, s.chkInactive); });
    step([&] {
        Tick(form.chkStandards, s.chkStandards);
        if (!s.chkStandards)
            return;
        // The current standard is switched and opened before the combo is set, and this happens
        // even on a form without cboStandards. With the box off, the current standard stays as it
        // was.
        if (gCurrentStandard != s.StdName) {
            gCurrentStandard = s.StdName;
            OpenStandards();
        }
        SetValue(form.cboStandards, gCurrentStandard);
    });
    step([&] { Tick(form.chkSince, s.chkSince); });
    step([&] {
        if (s.chkSince)
            SetDate(form.SSDateSince, s.SinceDate);
    });
}

void ApplyTopTimesSettings(const ReportFormControls& form)
{
    const ReportSettings& s = gRptSettings;
    Choose(form.optSort, s.Sortby);
    Choose(form.optInOut, s.Prelim);
    Tick(form.chkRecords, s.chkRecords);
    if (s.chkRecords)
        SetListedValue(form.cboRecords, s.RecName);
    Tick(form.chkUntil, s.chkUntil);
    if (s.chkUntil)
        SetDate(form.SSDateUntil, s.UntilDate);
    Tick(form.chkChronological, s.chkChronological);
    if (form.CSSpinTopN)
        form.CSSpinTopN->setValue(s.TopN);
    Choose(form.optOrder, s.Grouping);
    Choose(form.SSOAgeGroup, s.AgeGroups);
    SetListedValue(form.CSCboMeetType, s.MeetType);
    // Again after the meet type, whose handler may change the age grouping.
    Choose(form.SSOAgeGroup, s.AgeGroups);
    // A LabelIndex of 0 leaves the division combo untouched, whereas a key no longer listed moves
    // it to the blank row.
    if (s.LabelIndex != 0)
        SetListedValue(form.cboDivision, QString::number(s.LabelIndex));
    Choose(form.SSOI_R, s.I_R);
    Tick(form.chkGoals, s.chkGoals);
    Choose(form.optCol, s.ColIndex);
}

void ApplyMeetReportSettings(const ReportFormControls& form)
{
    const ReportSettings& s = gRptSettings;
    Tick(form.chkBest, s.chkBest);
    Tick(form.chkNoTimes, s.chkNoTimes);
    Tick(form.chkOnlyEligible, s.chkOnlyElig);
    Choose(form.SSOOrient, s.Orientation);
    // The value 2 goes to SSOEvent and leaves SSOI_R alone. Other values go to SSOI_R, which
    // ApplyFilterSettings and ApplyTopTimesSettings set from I_R, so the last call decides what it
    // shows.
    if (s.RelaySwimmers == 2)
        Choose(form.SSOEvent, 2);
    else
        Choose(form.SSOI_R, s.RelaySwimmers);
    Choose(form.optSort, s.Sortby);
}

} // namespace ks
