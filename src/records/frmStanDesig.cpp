/*
 * Builds a dialog with two modes, picked by ForEdit, and turns its OK button into one guarded
 * database change. cmdDone_Click checks the typed name and hands it in upper case to create or
 * edit; the dialog is accepted only when the one called answers true. FormLoad fills the controls
 * according to ForEdit, so it has to run after that flag is set. gCurrentStandard changes only
 * once the database work has run through, so a failed change leaves the current set as it was.
 */
#include "records/frmStanDesig.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "data/DatabaseGlobals.h"
#include "data/StandardSets.h"
#include "data/StandardsAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/WindowKit.h"
#include "records/RecordsWindowParts.h"
#include "records/StandardSetChanges.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace ks {

namespace frmstandesig {

// Asks STDNAME for a row of this name: create uses it to confirm that its insert took effect, edit
// to see that there is a set to change. The name is bound as a parameter, so a quote in it can't
// alter the query.
bool SetRowExists(const QString& name)
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT StdFile FROM STDNAME WHERE StdFile=?"), db::dbOpenSnapshot, 0,
                                         db::Params{db::Variant(name)});
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

} // namespace frmstandesig

frmStanDesig::frmStanDesig(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Standard Definition"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The object name carries the index in parentheses. FormLoad looks up "LabelArray(1)" by
    // exactly this text and uses the result at once, so the two must stay alike.
    auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    grid->addWidget(label("Label2(0)", "Standard Name:"), 0, 0);
    txtStdName = ui::MakeLine(this, QStringLiteral("txtStdName"), 4);
    grid->addWidget(txtStdName, 0, 1);
    grid->addWidget(label("Label2(3)", "Description:"), 1, 0);
    txtStdDescript = ui::MakeLine(this, QStringLiteral("txtStdDescript"), 25);
    grid->addWidget(txtStdDescript, 1, 1);
    grid->addWidget(label("LabelArray(1)", "Event Age Grouping:"), 2, 0);
    cboMeetAge = recordsparts::MakeGroupingCombo(this);
    grid->addWidget(cboMeetAge, 2, 1);
    lblAgeGrouping = label("lblAgeGrouping", "");
    lblAgeGrouping->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    grid->addWidget(lblAgeGrouping, 3, 1);
    outer->addLayout(grid);
    const recordsparts::CopyChooser copy =
        recordsparts::MakeCopyChooser(this, "Copy Existing Standards File", "Available Standards:", "cboStandards");
    ssfCopy = copy.frame;
    cboStandards = copy.chooser;
    outer->addWidget(ssfCopy);
    auto* buttons = new QHBoxLayout;
    ui::MakeButtons(
        this, QStringLiteral("cmdDone"), {"OK", "Cancel"}, buttons, [this](int i) { cmdDone_Click(i); },
        [this](int i, QPushButton* b) { cmdDone[size_t(i)] = b; });
    outer->addLayout(buttons);
    // This is the inherited formLoad, not FormLoad below, which differs only in its capital
    // letter. ForEdit still has its default here, so nothing that depends on the mode can be set
    // up yet.
    formLoad(QStringLiteral("frmStanDesig"));
}

void frmStanDesig::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    ui::ApplyCaptions(this, {{QString(), -1, P::Caption, 333},
                             {QStringLiteral("Label2"), 0, P::Caption, 340},
                             {QStringLiteral("Label2"), 3, P::Caption, 341},
                             {QStringLiteral("LabelArray"), 1, P::Caption, 339},
                             {QStringLiteral("ssfCopy"), -1, P::Caption, 337},
                             {QStringLiteral("lblCombo"), 0, P::Caption, 338},
                             {QStringLiteral("cmdDone"), 0, P::Caption, 223},
                             {QStringLiteral("cmdDone"), 1, P::Caption, 222}});
    recordsparts::RefillGroupings(cboMeetAge);
}

// A new set offers the grouping combo and the copy frame; an edit shows the grouping as plain
// text, because edit passes on only a name and a description. Both modes start from the current
// set's name and description, so a new set needs another name before OK takes it while that table
// exists.
void frmStanDesig::FormLoad()
{
    cboMeetAge->setVisible(!ForEdit);
    findChild<QLabel*>(QStringLiteral("LabelArray(1)"))->setVisible(!ForEdit);
    lblAgeGrouping->setVisible(ForEdit);
    if (ForEdit) {
        ssfCopy->setVisible(false);
        lblAgeGrouping->setText(gStdAgeGroups == QLatin1String("A")   ? GetLocalText(606, "Age Groups")
                                : gStdAgeGroups == QLatin1String("D") ? GetLocalText(1062, "Age Division")
                                : gStdAgeGroups == QLatin1String("O") ? GetLocalText(605, "Open")
                                                                      : QString());
    } else {
        LoadStandardsCombo(this);
    }
    txtStdName->setText(gCurrentStandard);
    txtStdDescript->setText(gStdDescript);
}

// Index 0 is OK and any other index cancels. A check that fails returns without accept or reject,
// so the dialog stays open with what was typed.
void frmStanDesig::cmdDone_Click(int index)
{
    if (index != 0) {
        reject();
        return;
    }
    const QString typed = txtStdName->text().trimmed();
    // Tested on the upper-case form, so "mult" is caught too, and ahead of IsStandardSetName so
    // that the user gets the message about the reserved name.
    if (typed.toUpper() == QLatin1String("MULT")) {
        ui::MsgBox(GetLocalText(6245, "MULT is a reserved Standard name for Multiple Standards.") + QStringLiteral("\r\n")
                       + GetLocalText(6246, "Please use another name for your Standard."),
                   ui::vbOKOnly, QString(), this);
        return;
    }
    if (typed.isEmpty()) {
        ui::MsgBox(GetLocalText(1604, "You must supply a name for the standard."), ui::vbOKOnly, QString(), this);
        txtStdName->setFocus();
        return;
    }
    const QString name = typed.toUpper();
    // The name becomes a table's name: letters and digits only.
    if (!IsStandardSetName(name)) {
        ui::MsgBox(GetLocalText(9192, "The name of a standard set must be 1 to 4 letters or digits, and not MULT."), ui::vbOKOnly,
                   QString(), this);
        txtStdName->setFocus();
        return;
    }
    // A set's row and its table keep one name: a name another table has is refused here too.
    const bool renaming = ForEdit && name.compare(gCurrentStandard, Qt::CaseInsensitive) != 0;
    // With USA current, typing "usa" gives USA: that is no rename, so the set's own table doesn't
    // count as taken. Typing "usb" gives USB, and the check runs.
    if ((!ForEdit || renaming) && TableNameTaken(name)) {
        ui::MsgBox(name + GetLocalText(1494, " already exists."), ui::vbOKOnly, QString(), this);
        txtStdName->setFocus();
        return;
    }
    if (ForEdit) {
        if (edit(name))
            accept();
        return;
    }
    if (cboMeetAge->currentIndex() < 0) {
        ui::MsgBox(GetLocalText(1605, "Please select the Event Age Grouping for this Standard."), ui::vbOKOnly, QString(), this);
        return;
    }
    // An empty source means a set without a copy and asks nothing. With a source, any answer but
    // Yes returns before anything is created.
    const QString source = cboStandards->value().trimmed();
    if (!source.isEmpty()
        && ui::MsgBox(GetLocalText(1606, "Copy ") + source + GetLocalText(1607, " into ") + name + QStringLiteral("?"),
                      ui::vbYesNo, QString(), this)
               != ui::vbYes)
        return;
    if (create(name))
        accept();
}

bool frmStanDesig::guarded(const std::function<void()>& work)
{
    // A failure passed over still ends the command; one left closes the dialog too.
    bool ranThrough = false;
    // ranThrough is set only after the work has returned, so it tells a finished step from a
    // failed one that RunHandledStep still answers with true.
    if (!RunHandledStep(
            [&] {
                work();
                ranThrough = true;
            },
            ReportFailureAs(QStringLiteral("frmStanDesig.cmdDone_Click"))))
        reject();
    return ranThrough;
}

// Makes the set and answers true when the dialog may close. The caller has already checked that
// the name is valid and free and that a grouping is chosen.
bool frmStanDesig::create(const QString& name)
{
    const QString source = cboStandards->value().trimmed();
    // Stays -1 when no copy was asked for, so neither message below appears; 0 means the source
    // had no rows, and 12 would report twelve standards copied.
    int copied = -1;
    bool made = false;
    if (!guarded([&] {
            // The row, the table and the copy are one change: nothing stays of a failed one.
            {
                db::Transaction transaction(gDb);
                AddstandardDefinitionr(name, cboMeetAge->currentText(), txtStdDescript->text(), 1);
                // The order matters: the row is confirmed first, the table is created only if the
                // row is there, and the copy needs the table to write into.
                if (frmstandesig::SetRowExists(name) && CreateStandardsTable(name)) {
                    if (!source.isEmpty())
                        copied = CopyStandard(name);
                    made = true;
                }
                if (made)
                    transaction.commit();
                else
                    transaction.rollback();
            }
            // Reached after the transaction's block has closed, so the table list is read again in
            // its state after the rollback.
            if (!made)
                gDb.TableDefs().Refresh();
        }))
        return false;
    if (!made)
        return false;
    if (copied == 0) {
        ui::MsgBox(GetLocalText(1609, "No standards available to copy in selected file."), ui::vbOKOnly, QString(), this);
        return false;
    }
    if (copied > 0)
        ui::MsgBox(QString::number(copied) + GetLocalText(1610, " standards copied."), ui::vbOKOnly, QString(), this);
    gCurrentStandard = name;
    return true;
}

// Runs inside create's transaction, once the target table exists. Table names can't be bound as
// parameters, so both go through BracketName.
int frmStanDesig::CopyStandard(const QString& name)
{
    const QString source = cboStandards->value().trimmed();
    db::Recordset from = gDb.OpenRecordset(QStringLiteral("Select * from ") + db::BracketName(source), db::dbOpenSnapshot);
    if (from.Eof()) {
        from.Close();
        return 0;
    }
    db::Recordset to = gDb.OpenRecordset(QStringLiteral("Select * from ") + db::BracketName(name), db::dbOpenDynaset);
    int copied = 0;
    for (; !from.Eof(); from.MoveNext()) {
        to.AddNew();
        // Fields are matched by position, not by name, and the shorter table sets the limit: with
        // 10 fields in the source and 8 in the target, the first 8 are copied.
        for (int i = 0; i < from.FieldCount() && i < to.FieldCount(); ++i)
            to.SetValue(i, from.Value(i));
        to.Update();
        ++copied;
    }
    from.Close();
    to.Close();
    return copied;
}

// The old name is kept in a local because it is needed to find the set, while gCurrentStandard
// takes the new one only after success. RenameStandardSet also runs when the name is unchanged,
// since it carries the description.
bool frmStanDesig::edit(const QString& name)
{
    const QString old = gCurrentStandard;
    if (!frmstandesig::SetRowExists(old))
        return true; // nothing to edit: the dialog closes
    if (!guarded([&] { RenameStandardSet(old, name, txtStdDescript->text()); }))
        return false;
    gStdDescript = txtStdDescript->text();
    gCurrentStandard = name;
    return true;
}

} // namespace ks
