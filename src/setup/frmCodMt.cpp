/*
 * Lets the user add a code to the list held by frmCodes or change the row that is current in its
 * grid. The constructor builds the boxes and, for an edit, LoadFields fills them and keeps the old
 * abbreviation. OK runs SaveCode, which checks the input, looks for a duplicate through
 * codeExists, asks before a rename, and then writes the uses and the row in one transaction. The
 * dialog has no list of its own: it moves and edits the recordset behind the grid, so frmCodes has
 * to show the result afterwards.
 */
#include "setup/frmCodMt.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/CodeRenaming.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/WindowKit.h"
#include "setup/frmCodes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

// The frmCodes pointer is only borrowed and is used until the dialog closes, so that window must
// outlive the dialog.
frmCodMt::frmCodMt(frmCodes* codes, bool forEdit, QWidget* parent) : ui::Dialog(parent), ForEdit(forEdit), codes_(codes)
{
    setWindowTitle(QStringLiteral("Code Maintenance"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    auto* codeLabel = new QLabel(QStringLiteral("Code:"), this);
    codeLabel->setObjectName(QStringLiteral("lblCode(0)"));
    auto* descLabel = new QLabel(QStringLiteral("Description:"), this);
    descLabel->setObjectName(QStringLiteral("lblCode(1)"));
    txtCode = ui::MakeLine(this, QStringLiteral("txtCode"), 3);
    txtDesc = ui::MakeLine(this, QStringLiteral("txtDesc"), 30);
    fields->addWidget(codeLabel, 0, 0);
    fields->addWidget(txtCode, 0, 1);
    fields->addWidget(descLabel, 1, 0);
    fields->addWidget(txtDesc, 1, 1);
    outer->addLayout(fields);
    QGroupBox* types = ui::MakeFrame(this, QStringLiteral("SSFrame1"), "Code Types");
    auto* tl = new QVBoxLayout(types);
    SSOCode = new ui::OptionArray(this, QStringLiteral("SSOCode"));
    // The position of a name is the number stored in the Type column: SaveCode writes the index of
    // the checked button, so Meet Type is stored as 3. Reordering the names would give existing
    // rows another meaning.
    const char* const names[6] = {"Group", "Subgroup", "School Year", "Meet Type", "Event Division", "Regions"};
    for (int i = 0; i < 6; ++i)
        ui::AddOption(SSOCode, i, names[i], tl);
    outer->addWidget(types);
    auto* buttons = new QHBoxLayout;
    ui::MakeButtons(
        this, QStringLiteral("cmdSave"), {"OK", "Cancel"}, buttons, [this](int i) { cmdSave_Click(i); },
        [this](int i, QPushButton* b) { cmdSave[size_t(i)] = b; });
    outer->addLayout(buttons);
    formLoad(QStringLiteral("frmCodMt"));
    // Comes last because LoadFields writes into the boxes and option buttons made above.
    if (ForEdit)
        LoadFields();
}

void frmCodMt::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    ui::ApplyCaptions(this, {{QString(), -1, P::Caption, 851},
                             {QStringLiteral("cmdSave"), 0, P::Caption, 223},
                             {QStringLiteral("cmdSave"), 1, P::Caption, 222},
                             {QStringLiteral("lblCode"), 0, P::Caption, 855},
                             {QStringLiteral("lblCode"), 1, P::Caption, 341},
                             {QStringLiteral("SSFrame1"), -1, P::Caption, 852},
                             {QStringLiteral("SSOCode"), 0, P::Caption, 144},
                             {QStringLiteral("SSOCode"), 1, P::Caption, 143},
                             {QStringLiteral("SSOCode"), 2, P::Caption, 169},
                             {QStringLiteral("SSOCode"), 3, P::Caption, 853},
                             {QStringLiteral("SSOCode"), 4, P::Caption, 854}});
}

void frmCodMt::LoadFields()
{
    RunHandledStep(
        [this] {
            // The recordset may stand on another row than the grid, so it is moved first; with no
            // current row the fields stay blank.
            if (!codes_->toCurrentRow())
                return;
            db::Recordset& rs = codes_->DataCodes();
            // SaveCode compares the typed code with this value to recognise a rename, and hands it
            // to UpdateCodes as the code to replace.
            OldCode = rs.Value(QStringLiteral("Abbr")).nzString();
            txtCode->setText(OldCode);
            txtDesc->setText(rs.Value(QStringLiteral("Desc")).nzString());
            const int type = int(rs.Value(QStringLiteral("Type")).nzLong());
            ui::ShowOption(SSOCode, type);
            // An existing code keeps its type.
            for (int i : SSOCode->buttons().indexes())
                SSOCode->buttons()(i)->setEnabled(i == type);
        },
        ReportFailureAs(QStringLiteral("frmCodMt.LoadFields")));
}

// Asks the database rather than the list, because the list may be filtered to one type while the
// code being saved is of another.
bool frmCodMt::codeExists(int type, const QString& code, bool skipCurrent)
{
    QString sql = QStringLiteral("SELECT Code FROM CODE WHERE Type=? AND Abbr=?");
    // The parameters fill the question marks by position, so the current row's key has to be added
    // last.
    db::Params params{db::Variant::fromByte(type), db::Variant(code)};
    if (skipCurrent) {
        sql += QStringLiteral(" AND Code<>?");
        params.add(codes_->DataCodes().Value(QStringLiteral("Code")));
    }
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

// Returns true only after the row is committed. Refused input or a declined question returns false
// with the dialog still open, while a failure is reported and also closes the dialog through
// reject().
bool frmCodMt::SaveCode()
{
    auto refuse = [this](int id, QWidget* focus) {
        ui::MsgBox(GetLocalText(id), ui::vbOKOnly, QString(), this);
        if (focus)
            focus->setFocus();
        return false;
    };
    // Stays at -1 when no button is checked; the loop ends at the first checked one.
    int type = -1;
    for (int i = 0; i <= 5 && type < 0; ++i)
        if (SSOCode->buttons()(i)->isChecked())
            type = i;
    if (type < 0)
        return refuse(1479, nullptr);
    const QString code = txtCode->text().trimmed();
    if (code.isEmpty())
        return refuse(1480, txtCode);
    const QString desc = txtDesc->text().trimmed();
    if (desc.isEmpty())
        return refuse(1481, txtDesc);

    const QString source = QStringLiteral("frmCodMt.SaveCode");
    bool ok = true;
    bool renamed = false;
    // Set only in the rename branch, so a merge implies an edit with a new abbreviation; an added
    // code that exists already is refused instead.
    bool merge = false;
    // The comparison is case-sensitive, so changing ab to AB is a rename as well, while a new
    // description alone asks no question.
    if (ForEdit && code != OldCode) {
        bool gone = false;
        if (!RunHandledStep(
                [&] {
                    if (!codes_->toCurrentRow())
                        gone = true;
                    else
                        merge = codeExists(type, code, true);
                },
                ReportFailureAs(source)))
            return reject(), false;
        if (gone)
            return false;
        QString question =
            GetLocalText(1482) + OldCode + GetLocalText(1483) + txtCode->text() + GetLocalText(1484) + QStringLiteral("\r\n");
        if (merge)
            question += QStringLiteral("\r") + GetLocalText(1487) + GetLocalText(1488) + QStringLiteral("\r\r");
        question += GetLocalText(1489) + QStringLiteral("\r\n\r\n") + GetLocalText(1490);
        if (ui::MsgBox(question, ui::vbYesNo, GetLocalText(1491), this) != ui::vbYes)
            return false;
        renamed = true;
    } else if (!ForEdit) {
        bool exists = false;
        if (!RunHandledStep([&] { exists = codeExists(type, code, false); }, ReportFailureAs(source)))
            return reject(), false;
        if (exists)
            return refuse(1492, txtCode);
    }

    // The uses of the old code and the code's own row change together, or nothing does.
    db::Recordset& rs = codes_->DataCodes();
    ok = RunHandledStep(
        [&] {
            // An exception leaves this scope before commit() is reached, so the changes made by
            // UpdateCodes are taken back together with the code's own row.
            db::Transaction transaction(gDb);
            try {
                if (ForEdit)
                    codes_->toCurrentRow();
                // When A is merged into an existing B, the uses of A become B here and row A is
                // deleted next, so no use is left naming the deleted code.
                if (renamed)
                    UpdateCodes(gDb, quint8(type), OldCode, code);
                if (merge) {
                    rs.Delete(); // the existing code keeps its own description
                } else {
                    if (ForEdit)
                        rs.Edit();
                    else
                        rs.AddNew();
                    rs.SetValue(QStringLiteral("Abbr"), code);
                    rs.SetValue(QStringLiteral("Desc"), desc);
                    rs.SetValue(QStringLiteral("Type"), db::Variant::fromByte(type));
                    rs.Update();
                    // Puts the list on the saved row, which for an added code is not the row it
                    // stood on before, so that showListChanges can show it.
                    rs.SetBookmark(rs.LastModified());
                }
                transaction.commit();
            } catch (...) {
                // The failure in flight is the one reported; taking the transaction back drops the
                // row's edit in any case.
                IgnoreFailure([&] {
                    // Only a pending edit or addition can be cancelled; a failure in UpdateCodes,
                    // for instance, comes before either has begun.
                    if (rs.EditMode() != db::dbEditNone)
                        rs.CancelUpdate();
                });
                throw;
            }
        },
        ReportFailureAs(source));
    if (!ok) {
        reject();
        return false;
    }
    // A merge has removed a row, so the list is read again and starts at its first row; otherwise
    // the grid stays on the saved record.
    if (merge)
        codes_->GetCodes();
    else
        codes_->showListChanges();
    return true;
}

void frmCodMt::cmdSave_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    if (SaveCode())
        accept();
}

} // namespace ks
