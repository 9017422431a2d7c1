/*
 * Creates a custom layout from a typed name and, when another layout is picked in the list, fills
 * it with that layout's rows. The constructor builds the controls and loads the list. OK then
 * checks the name, asks about the copy and writes everything in one transaction. Only a successful
 * write sets LayoutID and strLayout, and the caller relies on that to tell a new layout from none.
 */
#include "reports/frmLayoutCreate.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/WindowKit.h"
#include "reports/CustomLayoutModel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

void LoadLayoutNames(QWidget* form, ui::MultiColumnCombo* combo)
{
    LoadLayoutCombo(form);
    // Only the names are listed: the id and the orientation stay in the rows for the designer.
    combo->setColWidths(QStringLiteral("0;20;0"));
    combo->setDisplayCol(1);
}

frmLayoutCreate::frmLayoutCreate(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Create New Report Layout "));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    Label2 = new QLabel(QStringLiteral("Layout Name:"), this);
    // The index 0 in the object name matches the entry for Label2 in LoadFormStrings; renaming one
    // means renaming the other.
    Label2->setObjectName(ui::ArrayName(QStringLiteral("Label2"), 0));
    // Longer names are refused with a word, not cut off unseen.
    txtLayoutName = ui::MakeLine(this, QStringLiteral("txtLayoutName"), 0);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(Label2);
    nameRow->addWidget(txtLayoutName, 1);
    outer->addLayout(nameRow);
    ssfCopy = ui::MakeFrame(this, QStringLiteral("ssfCopy"), "Copy Existing Layout ");
    auto* copy = new QVBoxLayout(ssfCopy);
    auto* label = new QLabel(QStringLiteral("Available Layouts"), ssfCopy);
    label->setObjectName(ui::ArrayName(QStringLiteral("lblCombo"), 0));
    cboLayout = new ui::MultiColumnCombo(ssfCopy, QStringLiteral("cboLayout"));
    cboLayout->setDisplayCol(1);
    copy->addWidget(label);
    copy->addWidget(cboLayout);
    outer->addWidget(ssfCopy);
    ui::AddButtonRow(
        this, outer, QStringLiteral("cmdDone"), {"OK", "Cancel"}, [this](int i) { cmdDone_Click(i); },
        [this](int i, QPushButton* b) { cmdDone[size_t(i)] = b; });
    resize(380, 200);
    formLoad(QStringLiteral("frmLayoutCreate"));
    // A failed load is reported and the dialog still opens. With no current row in the list, OK
    // creates a layout without copying.
    RunHandledStep([this] { LoadLayoutNames(this, cboLayout); },
                   ReportFailureOnceAs(QStringLiteral("frmLayoutCreate.Form_Load")));
}

void frmLayoutCreate::LoadFormStrings()
{
    // Captions are matched by control name and index, with -1 for a control that has no index.
    ui::ApplyCaptions(this, {ui::CaptionOf("", -1, 10039), ui::CaptionOf("cmdDone", 0, 223), ui::CaptionOf("cmdDone", 1, 222),
                             ui::CaptionOf("Label2", 0, 10040), ui::CaptionOf("lblCombo", 0, 1164),
                             ui::CaptionOf("ssfCopy", -1, 10041)});
}

void frmLayoutCreate::cmdDone_Click(int index)
{
    if (index != 0) {
        reject();
        return;
    }
    const QString name = txtLayoutName->text().trimmed();
    // Shows the reason and returns the focus to the name. Each caller then returns without closing
    // the dialog, so the typed text can be corrected.
    const auto refuse = [this](const QString& text) {
        ui::MsgBox(text, ui::vbOKOnly, QString(), this);
        txtLayoutName->setFocus();
    };
    if (name.isEmpty()) {
        refuse(GetLocalText(10042, "You must supply a name for the Layout."));
        return;
    }
    // The length is taken after trimming, so blanks around a name don't count towards the limit.
    if (name.size() > kLayoutMaxField) {
        refuse(GetLocalText(10048, "A layout name holds at most 20 characters."));
        return;
    }
    bool taken = false;
    if (!RunHandledStep(
            [&] {
                // Compared as values: an apostrophe is a letter like any other.
                db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT Name FROM CUSTOMLAYOUT"), db::dbOpenSnapshot);
                // Both sides are trimmed and upper-cased, so a stored "Varsity " blocks "varsity".
                // The loop stops at the first match, and an empty table leaves the name free.
                for (; !rs.Eof() && !taken; rs.MoveNext())
                    taken = rs.Value(0).nzString().trimmed().toUpper() == name.toUpper();
                rs.Close();
            },
            ReportFailureOnceAs(QStringLiteral("frmLayoutCreate.cmdDone_Click"))))
        return;
    if (taken) {
        refuse(name.toUpper() + GetLocalText(1494, " already exists."));
        return;
    }
    // The list's first row, "none", has id 0 as a list without a current row does.
    const qint32 from = cboLayout->column(0).trimmed().toInt();
    // Answering No drops only the copy; the new layout is still created, without columns.
    bool copy = from != 0;
    if (copy)
        copy = ui::MsgBox(GetLocalText(10047, "Copy %1  into  %2?").arg(cboLayout->column(1), txtLayoutName->text()), ui::vbYesNo,
                          QString(), this)
               != ui::vbNo;
    int copied = 0;
    qint32 id = 0;
    const bool written = RunHandledStep(
        [&] {
            // The commit is the last statement of the step, so a failure in the insert or the copy
            // leaves before it.
            db::Transaction transaction(gDb);
            db::Recordset table = gDb.OpenRecordset(QStringLiteral("CUSTOMLAYOUT"), db::dbOpenTable);
            table.AddNew();
            table.SetValue(QStringLiteral("Name"), name);
            // Read between AddNew and Update, while the recordset stands on the new row.
            // CopyLayouts needs this id as its target.
            id = qint32(table.Value(QStringLiteral("ID")).nzLong());
            table.Update();
            table.Close();
            copied = copy ? CopyLayouts(from, id) : 0;
            transaction.commit();
        },
        ReportFailureOnceAs(QStringLiteral("frmLayoutCreate.cmdDone_Click")));
    // LayoutID is still 0 here, so the caller sees no new layout.
    if (!written) {
        reject();
        return;
    }
    LayoutID = id;
    strLayout = name;
    // A source layout without rows gives a count of 0. That changes only the message, as the new
    // layout is already stored.
    if (copy)
        ui::MsgBox(copied == 0 ? GetLocalText(10043, "No Layout available to copy in selected file.")
                               : GetLocalText(10044, "Layout copied."),
                   ui::vbOKOnly, QString(), this);
    accept();
}

int frmLayoutCreate::CopyLayouts(qint32 from, qint32 to)
{
    // The first parameter is the new id and the second the source: copying 3 to 8 inserts layout
    // 3's rows again with LayoutID 8. It runs inside the caller's transaction, and the count must
    // be read before another statement runs on gDb.
    gDb.Execute(
        QStringLiteral("INSERT INTO CUSTOMLAYOUTVALUES (LayoutID, Line, Sequence, FieldName, FieldSize, Abbr, RJustified) "
                       "SELECT ?, Line, Sequence, FieldName, FieldSize, Abbr, RJustified FROM CUSTOMLAYOUTVALUES "
                       "WHERE LayoutID=?"),
        db::dbFailOnError, db::Params{db::Variant::fromLong(to), db::Variant::fromLong(from)});
    return int(gDb.RecordsAffected());
}

} // namespace ks
