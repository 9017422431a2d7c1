/*
 * Runs two small chooser dialogs over settings shared with the rest of the program. Choosing a row
 * stores its key in gCurrentRecordFile or gCurrentStandard and opens that set; Create Report then
 * tests the global, not the combo, and calls the listing. For records a division number goes along
 * as well, kept in the dialog itself. Opening and listing run inside RunHandledStep, which is
 * given the name of the handler to report a failure under.
 */
#include "reports/frmRptRecords.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "data/DatabaseGlobals.h"
#include "data/RecentDatabases.h"
#include "data/StandardsAccess.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/WindowKit.h"
#include "records/RecordListings.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

namespace {

// The chooser's row: its caption and combo; then the two buttons under it.
QVBoxLayout* ChooserLayout(QWidget* form, const char* labelName, const char* caption, ui::MultiColumnCombo* combo,
                           QLabel** label = nullptr)
{
    // Constructed with FORM as parent, the layout becomes the form's own, so callers only append
    // to what is returned. The label's object name carries its index, as in lblCombo(0), which the
    // caption table addresses as lblCombo with index 0.
    auto* outer = new QVBoxLayout(form);
    auto* l = new QLabel(QString::fromUtf8(caption), form);
    l->setObjectName(QString::fromLatin1(labelName));
    outer->addWidget(l);
    outer->addWidget(combo);
    combo->setMinimumWidth(260);
    if (label)
        *label = l;
    return outer;
}

// SSCPrint(0) and (1), found by their names like every control of these forms.
void AddPrintButtons(QWidget* form, QVBoxLayout* outer, const std::function<void(int)>& click)
{
    // The stretch takes up spare height and keeps the buttons at the bottom. The empty callback is
    // there because neither dialog keeps pointers to its buttons.
    outer->addStretch();
    ui::AddButtonRow(form, outer, QStringLiteral("SSCPrint"), {"Create Report", "Cancel"}, click, [](int, QPushButton*) {});
}

} // namespace

frmRptRecords::frmRptRecords(QWidget* owner) : ui::Dialog(owner)
{
    setObjectName(QStringLiteral("frmRptRecords"));
    setWindowTitle(QStringLiteral("Records Report"));
    cboRecords = new ui::MultiColumnCombo(this, QStringLiteral("cboRecords"));
    // The record number is hidden: the box shows the file's name.
    cboRecords->setDisplayCol(1);
    QVBoxLayout* outer = ChooserLayout(this, "lblCombo(0)", "Available Records:", cboRecords);
    lblDivision = new QLabel(QStringLiteral("Age Division"), this);
    lblDivision->setObjectName(QStringLiteral("lblDivision"));
    cboDivision = new ui::MultiColumnCombo(this, QStringLiteral("cboDivision"));
    cboDivision->setDisplayCol(1);
    outer->addWidget(lblDivision);
    outer->addWidget(cboDivision);
    // The division row appears only after a file kept by age divisions has been chosen; see
    // cboRecords_Click.
    lblDivision->setVisible(false);
    cboDivision->setVisible(false);
    AddPrintButtons(this, outer, [this](int i) { SSCPrint_Click(i); });
    // QComboBox emits activated for a choice by the user, not for a change made in code, so
    // filling the combo below does not open a record file.
    connect(cboRecords, &QComboBox::activated, this, &frmRptRecords::cboRecords_Click);
    connect(cboDivision, &QComboBox::activated, this, &frmRptRecords::cboDivision_Click);
    formLoad(QStringLiteral("frmRptRecords"));
    LoadRecordsCombo(this);
}

void frmRptRecords::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    static const std::vector<ui::CaptionItem> table = {
        {"", -1, P::Caption, 1075},       {"lblCombo", 0, P::Caption, 439}, {"lblDivision", -1, P::Caption, 1062},
        {"SSCPrint", 0, P::Caption, 702}, {"SSCPrint", 1, P::Caption, 222},
    };
    ui::ApplyCaptions(this, table);
}

// Makes the chosen file current and shows the division row only if that file needs it. Column 0 is
// the hidden record number; blank or non-numeric text turns into 0, which means no file.
void frmRptRecords::cboRecords_Click()
{
    gCurrentRecordFile = cboRecords->column(0).trimmed().toInt();
    // A division belongs to the file it was picked for, so a new file starts again with all
    // divisions.
    division_ = 0;
    if (gCurrentRecordFile == 0)
        return;
    RunHandledStep(
        [this] {
            // The order matters: GetAgeGrouping looks up the file just made current, and its
            // answer decides whether the brackets are loaded and the division row is shown.
            OpenRecords();
            GetAgeGrouping();
            const bool divisions = ageGrouping_ == QLatin1String("D");
            if (divisions)
                LoadBracketCombo(this, false);
            lblDivision->setVisible(divisions);
            cboDivision->setVisible(divisions);
        },
        ReportFailureOnceAs(QStringLiteral("frmRptRecords.cboRecords_Click")));
}

// Looks up the AgeGroups code of the file in gCurrentRecordFile, so that global must be set first.
// cboRecords_Click tests the result for "D".
void frmRptRecords::GetAgeGrouping()
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM RECNAME WHERE RECORD=?"), db::dbOpenSnapshot, 0,
                                         db::Params{gCurrentRecordFile});
    if (!rs.Eof())
        ageGrouping_ = rs.Value(QStringLiteral("AgeGroups")).nzString();
    rs.Close();
}

void frmRptRecords::cboDivision_Click()
{
    // Text that is not a number becomes 0, which stands for all divisions.
    division_ = qint16(cboDivision->column(0).trimmed().toInt());
}

void frmRptRecords::SSCPrint_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    // A file that was already current before this dialog opened passes too, even with nothing
    // picked in the combo.
    if (gCurrentRecordFile == 0) {
        ui::MsgBox(GetLocalText(2648, "Please select a Record File."), ui::vbOKOnly, QString(), this);
        return;
    }
    // For a file without divisions division_ is still 0 here, since cboRecords_Click resets it and
    // the division combo stays hidden.
    RunHandledStep([this] { RecordReport(division_); }, ReportFailureOnceAs(QStringLiteral("frmRptRecords.SSCPrint_Click")));
}

frmRptStandards::frmRptStandards(QWidget* owner) : ui::Dialog(owner)
{
    setObjectName(QStringLiteral("frmRptStandards"));
    setWindowTitle(QStringLiteral("Standards Report"));
    cboStandards = new ui::MultiColumnCombo(this, QStringLiteral("cboStandards"));
    QVBoxLayout* outer = ChooserLayout(this, "LabelArray(2)", "Standard:", cboStandards);
    AddPrintButtons(this, outer, [this](int i) { SSCPrint_Click(i); });
    connect(cboStandards, &QComboBox::activated, this, &frmRptStandards::cboStandards_Click);
    formLoad(QStringLiteral("frmRptStandards"));
    LoadStandardsCombo(this);
}

void frmRptStandards::ShowFromStandardForm(QWidget* owner)
{
    frmRptStandards form(owner);
    // Must be set before ShowModal, because showEvent reads it to lock the combo.
    form.FromStandardForm = true;
    ui::ShowModal(form);
}

void frmRptStandards::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    static const std::vector<ui::CaptionItem> table = {
        {"", -1, P::Caption, 1081},
        {"LabelArray", 2, P::Caption, 269},
        {"SSCPrint", 0, P::Caption, 702},
        {"SSCPrint", 1, P::Caption, 222},
    };
    ui::ApplyCaptions(this, table);
}

// The opener sets FromStandardForm after construction.
void frmRptStandards::showEvent(QShowEvent* e)
{
    // With the combo locked, cboStandards_Click cannot be triggered by the user, and the report
    // covers the set the opener had made current.
    cboStandards->setEnabled(!FromStandardForm);
    ui::Dialog::showEvent(e);
}

void frmRptStandards::cboStandards_Click()
{
    // The global is replaced even by a blank key. Nothing is opened then, and Create Report asks
    // for a standard.
    gCurrentStandard = cboStandards->column(0).trimmed();
    if (!gCurrentStandard.isEmpty())
        RunHandledStep([] { OpenStandards(); }, ReportFailureOnceAs(QStringLiteral("frmRptStandards.cboStandards_Click")));
}

void frmRptStandards::SSCPrint_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    if (gCurrentStandard.isEmpty()) {
        ui::MsgBox(GetLocalText(2658, "Please select a Standard."), ui::vbOKOnly, QString(), this);
        return;
    }
    RunHandledStep([] { StandardsReport(); }, ReportFailureOnceAs(QStringLiteral("frmRptStandards.SSCPrint_Click")));
}

} // namespace ks
