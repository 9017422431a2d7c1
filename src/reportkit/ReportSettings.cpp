#include "reportkit/ReportSettings.h"

#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/LookupArrays.h"
#include "data/StandardsAccess.h"
#include "platform/db/Recordset.h"
#include "platform/sys/Error.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace ks {

ReportSettings gRptSettings;

namespace {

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

// Reading and writing one column of a CUSTOMRPTS row.
QString Text(const db::Recordset& row, const char* column) { return row.Value(QLatin1String(column)).nzString(); }
int Number(const db::Recordset& row, const char* column) { return int(row.Value(QLatin1String(column)).nzLong()); }
bool Flag(const db::Recordset& row, const char* column) { return row.Value(QLatin1String(column)).nzBool(); }
QDate DateOf(const db::Recordset& row, const char* column) { return FieldDate(row.Value(QLatin1String(column))); }
void Put(db::Recordset& row, const char* column, const db::Variant& v) { row.SetValue(QLatin1String(column), v); }
void PutText(db::Recordset& row, const char* column, const QString& text, int size)
{
    Put(row, column, text.left(size));
}
void PutDate(db::Recordset& row, const char* column, const QDate& date)
{
    Put(row, column, date.isValid() ? db::Variant(date) : db::Variant::null());
}

} // namespace

void ResetReportSettings()
{
    ReportSettings fresh;
    fresh.SinceDate = gRptSettings.SinceDate;
    fresh.UntilDate = gRptSettings.UntilDate;
    fresh.Name = gRptSettings.Name;
    fresh.chkGoals = gRptSettings.chkGoals;
    fresh.ColIndex = gRptSettings.ColIndex;
    gRptSettings = fresh;
}

void StoreReportSettings(db::Recordset& row, const QString& name, int type)
{
    const ReportSettings& s = gRptSettings;
    PutText(row, "Name", name, 30);
    Put(row, "Type", type);
    Put(row, "Team", int(ValText(s.Team)));
    PutText(row, "Group", s.Group, 3);
    PutText(row, "SubGr", s.SubGr, 3);
    PutText(row, "Class", s.Class, 3);
    Put(row, "Sex", s.Sex);
    if (type == mrEntryFees)
        return;
    Put(row, "SortBy", s.Sortby);
    Put(row, "Prelim", s.Prelim);
    Put(row, "Splits", s.Splits);
    PutText(row, "Distance", s.Distance, 12);
    Put(row, "theEvent", s.theEvent);
    Put(row, "chkInactive", s.chkInactive);
    Put(row, "chkSince", s.chkSince);
    PutDate(row, "SinceDate", s.SinceDate);
    Put(row, "chkStandards", s.chkStandards);
    if (s.chkStandards)
        PutText(row, "StdName", s.StdName, 8);
    Put(row, "chkRecords", s.chkRecords);
    PutText(row, "RecName", s.RecName, 8);
    Put(row, "I_R", s.I_R);
    Put(row, "RelaySwimmers", s.I_R);
    // The top marks spreadsheet is the top marks form too: it keeps the same set.
    if (type == mrTopMarks || type == mrTopMarksSpreadsheet) {
        Put(row, "chkUntil", s.chkUntil);
        if (s.chkUntil && s.UntilDate.isValid())
            PutDate(row, "UntilDate", s.UntilDate);
        Put(row, "chkChronological", s.chkChronological);
        Put(row, "TopN", s.TopN);
        Put(row, "chkNamesOnly", s.chkNamesOnly);
        Put(row, "Grouping", s.Grouping);
        Put(row, "AgeGroups", s.AgeGroups);
        PutText(row, "MeetType", s.MeetType, 3);
        Put(row, "LabelIndex", s.LabelIndex);
        Put(row, "ColIndex", s.ColIndex);
        return;
    }
    Put(row, "chkActual", s.chkActual);
    Put(row, "chkNoTimes", s.chkNoTimes);
    Put(row, "chkOnlyElig", s.chkOnlyElig);
    Put(row, "chkBest", s.chkBest ? -1 : 0);
    Put(row, "Orientation", s.Orientation);
}

void LoadReportSettings(const db::Recordset& row)
{
    ReportSettings& s = gRptSettings;
    const int type = Number(row, "Type");
    s.Name = Text(row, "Name");
    s.Team = QString::number(row.Value(QStringLiteral("Team")).nzLong());
    s.Group = Text(row, "Group");
    s.SubGr = Text(row, "SubGr");
    s.Class = Text(row, "Class");
    s.Sex = Number(row, "Sex");
    if (type == mrEntryFees)
        return;
    s.Sortby = Number(row, "SortBy");
    s.Prelim = Number(row, "Prelim");
    s.Splits = Number(row, "Splits");
    s.Distance = Text(row, "Distance");
    s.theEvent = Number(row, "theEvent");
    s.chkInactive = Flag(row, "chkInactive");
    s.chkStandards = Flag(row, "chkStandards");
    if (s.chkStandards)
        s.StdName = Text(row, "StdName");
    s.chkSince = Flag(row, "chkSince");
    if (s.chkSince && DateOf(row, "SinceDate").isValid())
        s.SinceDate = DateOf(row, "SinceDate");
    if (type == mrTopMarks || type == mrTopMarksSpreadsheet) {
        // The top marks form takes its individual/relay choice from I_R.
        s.I_R = Number(row, "I_R");
        s.chkRecords = Flag(row, "chkRecords");
        s.RecName = Text(row, "RecName");
        s.chkUntil = Flag(row, "chkUntil");
        if (s.chkUntil && DateOf(row, "UntilDate").isValid())
            s.UntilDate = DateOf(row, "UntilDate");
        s.chkChronological = Flag(row, "chkChronological");
        s.TopN = Number(row, "TopN");
        s.MeetType = Text(row, "MeetType");
        s.AgeGroups = Number(row, "AgeGroups");
        s.Grouping = Number(row, "Grouping");
        s.LabelIndex = Number(row, "LabelIndex");
        s.chkGoals = Flag(row, "chkGoals");
        s.ColIndex = int(ValText(Text(row, "ColIndex")));
        return;
    }
    s.chkBest = Flag(row, "chkBest");
    s.chkActual = Flag(row, "chkActual");
    s.chkNoTimes = Flag(row, "chkNoTimes");
    s.chkOnlyElig = Flag(row, "chkOnlyElig");
    s.Orientation = Number(row, "Orientation");
    s.RelaySwimmers = Number(row, "RelaySwimmers");
}

void ApplyFilterSettings(const ReportFormControls& form, bool teamGroupSexOnly)
{
    ReportSettings& s = gRptSettings;
    // Each step is tried once: a failure is shown once and the step passed over, so that an error
    // that repeats never holds the person in a series of messages.
    const auto step = [&](const std::function<void()>& body) {
        bool movedOn = false;
        for (;;) {
            try {
                body();
                return;
            } catch (const Error& e) {
                // A date box refuses a since date of the 1800s (a year typed with two digits): a
                // century on, once.
                if (e.number() == ui::errDateOutOfRange && !movedOn && s.SinceDate.isValid()
                    && s.SinceDate.year() / 100 == 18) {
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
        if (team <= 0 || !form.CSCboTeam)
            return;
        for (size_t i = 0; i < gTeams.size(); ++i)
            if (gTeams[i].Team == team) {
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
    if (s.RelaySwimmers == 2)
        Choose(form.SSOEvent, 2);
    else
        Choose(form.SSOI_R, s.RelaySwimmers);
    Choose(form.optSort, s.Sortby);
}

} // namespace ks
