/*
 * Edits the eight custom field names kept in the Options row, columns CusPrompt1 to CusPrompt8.
 * The constructor opens the table and fills the boxes, and the recordset stays open so that OK can
 * write through the same one. SaveCustomFields stores the names and then updates the shared
 * gCusPrompts. Both buttons and the destructor close the table through closeOptions.
 */
#include "setup/frmCustFields.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/Types.h"
#include "platform/ui/WindowKit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

namespace {

// The labels beside the boxes, top to bottom, as the form names them.
constexpr int kCustomLabelIndex[8] = {0, 1, 2, 5, 4, 3, 7, 6};

} // namespace

frmCustFields::frmCustFields(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Athlete Custom Fields"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    QGroupBox* frame = ui::MakeFrame(this, QStringLiteral("SSFrame1(0)"), "Custom Fields");
    auto* fl = new QGridLayout(frame);
    for (int i = 0; i < 8; ++i) {
        auto* label = new QLabel(QStringLiteral("Field %1").arg(i + 1), frame);
        // Only the label names follow the table above; texts and boxes run straight. In the fourth
        // row, i is 3: the label reads Field 4 and has index 5, beside box 3.
        label->setObjectName(ui::ArrayName(QStringLiteral("lblAth"), kCustomLabelIndex[i]));
        txtField[size_t(i)] = ui::MakeLine(frame, ui::ArrayName(QStringLiteral("txtField"), i), 20);
        fl->addWidget(label, i, 0);
        fl->addWidget(txtField[size_t(i)], i, 1);
    }
    outer->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    ui::MakeButtons(
        this, QStringLiteral("cmdSave"), {"OK", "Cancel"}, buttons, [this](int i) { cmdSave_Click(i); },
        [this](int i, QPushButton* b) { cmdSave[size_t(i)] = b; });
    outer->addLayout(buttons);
    pnlBottext = new QLabel(this);
    pnlBottext->setObjectName(QStringLiteral("pnlBottext"));
    pnlBottext->setWordWrap(true);
    outer->addWidget(pnlBottext);

    // This dialog takes no keys of its own.
    ui::FormKeys keys;
    keys.escapeCloses = keys.altCCloses = keys.f1Help = false;
    formLoad(QStringLiteral("frmCustFields"), false, keys);
    // A failure here is reported and the dialog still opens, which is why cmdSave_Click checks
    // whether the table is open.
    RunHandledStep(
        [this] {
            options_ = gDb.OpenRecordset(QStringLiteral("Options"), db::dbOpenTable);
            // A database without its options row is given the one the options loader writes.
            if (options_.Bof() && options_.Eof()) {
                // The table is closed while GetOptions writes the row and opened again afterwards,
                // so that the boxes are filled from the new row.
                options_.Close();
                GetOptions();
                options_ = gDb.OpenRecordset(QStringLiteral("Options"), db::dbOpenTable);
            }
            LoadCustomFields();
        },
        ReportFailureAs(QStringLiteral("frmCustFields.Form_Load")));
    pnlBottext->setText(QStringLiteral("Custom Fields are defined by the user to track up to eight pieces of information about")
                        + GetLocalText(1564) + GetLocalText(1565) + GetLocalText(1566));
}

frmCustFields::~frmCustFields()
{
    // Covers a dialog that goes without either button being used. After a button the table is
    // closed already, and a failure of this second close is ignored.
    closeOptions();
}

void frmCustFields::closeOptions()
{
    IgnoreFailure([&] { options_.Close(); }); // the list goes with the window whether or not it closes
}

void frmCustFields::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    ui::ApplyCaptions(this, {{QString(), -1, P::Caption, 1076},
                             {QStringLiteral("cmdSave"), 0, P::Caption, 223},
                             {QStringLiteral("cmdSave"), 1, P::Caption, 222},
                             {QStringLiteral("lblAth"), 0, P::Caption, 1080},
                             {QStringLiteral("lblAth"), 1, P::Caption, 1079},
                             {QStringLiteral("lblAth"), 2, P::Caption, 1078},
                             {QStringLiteral("SSFrame1"), 0, P::Caption, 1077}});
}

// Reads the current row of options_, so the table must be open and on its row. Boxes count from 0
// and columns from 1: box 0 shows CusPrompt1 and box 7 shows CusPrompt8. A null column gives an
// empty box.
void frmCustFields::LoadCustomFields()
{
    for (int i = 0; i < 8; ++i)
        txtField[size_t(i)]->setText(options_.Value(QStringLiteral("CusPrompt%1").arg(i + 1)).nzString());
}

// Failures are left to the caller, which reports them and cancels the pending edit.
void frmCustFields::SaveCustomFields()
{
    // The trimmed texts are collected once, so the row and gCusPrompts receive the same names; a
    // box with only spaces is stored as an empty name.
    std::array<QString, 8> names;
    for (int i = 0; i < 8; ++i)
        names[size_t(i)] = txtField[size_t(i)]->text().trimmed();
    options_.MoveFirst();
    options_.Edit();
    for (int i = 0; i < 8; ++i)
        options_.SetValue(QStringLiteral("CusPrompt%1").arg(i + 1), names[size_t(i)]);
    options_.Update();
    gCusPrompts = names; // only once the row holds them
}

void frmCustFields::cmdSave_Click(int index)
{
    if (index == 0) {
        RunHandledStep([this] { SaveCustomFields(); }, ReportFailureAs(QStringLiteral("frmCustFields.SaveCustomFields")));
        // A save that failed was reported; its edit is given up.
        IgnoreFailure([&] {
            // The table may not be open if loading failed, and after a successful Update there is
            // no edit left to cancel.
            if (options_.IsOpen() && options_.EditMode() != db::dbEditNone)
                options_.CancelUpdate();
        });
    }
    // The table is released before the dialog ends, whichever button was pressed.
    closeOptions();
    if (index == 0)
        accept();
    else
        reject();
}

} // namespace ks
