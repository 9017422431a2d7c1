// The event editor's opening (the meet's age grouping, results or entries, a new event's start),
// the note-only mode, the focus and keys, and stepping through the events window's list. The
// controls are made in frmEvntAddControls.cpp; an event is shown in frmEvntAddShow.cpp, its boxes
// checked in frmEvntAddFields.cpp and frmEvntAddCuts.cpp, saved in frmEvntAddSave.cpp, and a
// combined event's components made in frmEvntAddCombined.cpp.
#include "meets/frmEvntAdd.h"

#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "core/EventKinds.h"
#include "meets/frmEvent.h"
#include "meets/frmMeets.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ks {

// Opens the event editor over the events window's list, either on an existing event or on starting
// values for a new one, and then steps it from event to event. Loading stays true from
// construction until the first show, when Form_Activate clears it along with Changed and, in
// note-only mode, locks all but a few controls. After that Changed records edits, and step refuses
// to leave the event while it is set. Focus changes reach the lost-focus handlers through
// eventFilter.
frmEvntAdd::frmEvntAdd(frmEvent* events, bool forEdit, bool onlyEventNote, QWidget* parent)
    : ui::Dialog(parent), ForEdit(forEdit), OnlyEventNote(onlyEventNote), events_(events)
{
    setWindowTitle(QStringLiteral("Meet Event Maintenance"));
    buildControls();
    connectControls();

    // Loading.
    formLoad(QStringLiteral("frmEvntAdd"), false, ui::FormKeys{true, true, true, QString()});
    SaveFirstText = GetLocalText(3403, QStringLiteral("You need to save your changes before changing to a new event."));
    Loading = true;
    LoadStandardsCombo(this);
    forResults = events_ && events_->forResults;
    MeetAgeGrouping = events_ ? events_->AgeGrouping : QString();
    // The grouping in the meets recordset wins over the events window's copy, but it can be read
    // only on a current row, so a closed recordset or one at Bof or Eof leaves the copy in place.
    if (events_ && events_->meets() && events_->meets()->DataMeets().IsOpen() && !events_->meets()->DataMeets().Eof()
        && !events_->meets()->DataMeets().Bof())
        MeetAgeGrouping = events_->meets()->DataMeets().Value(QStringLiteral("AgeGroups")).nzString();
    showAgeGrouping();
    if (forResults) {
        setWindowTitle(windowTitle() + GetLocalText(1788, QStringLiteral(" [Results]")));
        txtEntryFee->setVisible(false);
        lblEntryFee->setVisible(false);
    } else {
        setWindowTitle(windowTitle() + GetLocalText(1789, QStringLiteral(" [Entries]")));
    }
    GetHighestMtEv();
    SSFrameCuts->setVisible(!forResults);
    for (QPushButton* b : CSSpin1)
        b->setVisible(ForEdit);
    if (ForEdit) {
        LoadEventForm();
    } else {
        CurEvent = -1;
        CurDistance = 0;
        CurLowAge = 0;
        CurHighAge = 99;
        CurKind = kKindIndividual;
        CurSex.clear();
        ui::ShowOption(SSOI_R, 0);
        txtNumber->setText(QString::number(NextEventNumber));
        CurNumber = NextEventNumber;
        AssignDefaultFee();
    }
}

frmEvntAdd::~frmEvntAdd() = default;

QString frmEvntAdd::table() const
{
    return forResults ? QStringLiteral("MTEVENT") : QStringLiteral("MTEVENTE");
}

void frmEvntAdd::showEvent(QShowEvent* e)
{
    ui::Dialog::showEvent(e);
    // Qt can show a window more than once, so the flag keeps a later show from clearing Changed or
    // taking NoteAtOpen and CutAtOpen again.
    if (!activated_) {
        activated_ = true;
        Form_Activate();
    }
}

void frmEvntAdd::Form_Activate()
{
    // Text that code puts in the connected boxes during loading also fires textChanged and sets
    // Changed, so the flag is cleared here.
    Changed = false;
    if (OnlyEventNote) {
        SetAllDisabled();
        ui::DoEvents();
        NoteAtOpen = txtSpec->text();
        CutAtOpen = txtCut->text();
        // A dash, or a run under 1600, may still be switched between the two: a run of 1500 gets
        // both options back, one of 1600 does not.
        if (CurEvent == kEventDash || (CurEvent == kEventRun && CurDistance < 1600)) {
            (*SSOptEvent)(kEventDash)->setEnabled(true);
            (*SSOptEvent)(kEventRun)->setEnabled(true);
        }
    }
    Loading = false;
}

void frmEvntAdd::SetAllDisabled()
{
    for (QWidget* w : findChildren<QWidget*>()) {
        // Disabling a group box disables everything inside it, so the boxes enabled again below
        // would stay locked if frames were not skipped.
        if (qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w))
            continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->setEnabled(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtSpec, txtCut, cboStandards, (*optBetter)(0), (*optBetter)(1), SSCImpStd,
                                                      cmdSave[0], cmdSave[1]})
        w->setEnabled(true);
}

bool frmEvntAdd::focusGoesToCancel() const
{
    // Qt names the new focus widget before it sends FocusOut to the old one, so a lost-focus
    // handler can already see that the user is heading for Cancel.
    return QApplication::focusWidget() == cmdSave[1];
}

bool frmEvntAdd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtNumber)
            txtNumber_LostFocus();
        else if (watched == txtSession)
            txtSession_LostFocus();
        else if (watched == txtSpec)
            txtSpec_LostFocus();
        else if (watched == txtCut)
            txtCut_LostFocus();
    } else if (event->type() == QEvent::FocusIn) {
        if (auto* e = qobject_cast<QLineEdit*>(watched); e && (e == txtAge[0] || e == txtAge[1] || e == txtCut))
            e->selectAll();
    }
    // The event still goes on to the base class, so the box does its own focus handling too.
    return ui::Dialog::eventFilter(watched, event);
}

// --- stepping and keys ----------------------------------------------------------------------

void frmEvntAdd::step(int direction)
{
    if (Changed) {
        ui::MsgBox(SaveFirstText, ui::vbOKOnly, QString(), this);
        return;
    }
    if (!events_)
        return;
    db::Recordset& rs = events_->DataEvents();
    events_->toCurrentRow();
    // Bof and Eof together mean an empty list, which has no row to move to.
    if (!rs.IsOpen() || (rs.Bof() && rs.Eof()))
        return;
    if (direction < 0) {
        rs.MovePrevious();
        // Stepping back from the first event lands on Bof, so the first row is made current again
        // and simply reloaded; the last row is treated the same way.
        if (rs.Bof())
            rs.MoveFirst();
    } else {
        rs.MoveNext();
        if (rs.Eof())
            rs.MoveLast();
    }
    events_->listModel()->syncFromRecordset();
    LoadEventForm();
    // Filling the boxes sets Changed, which would make the next step ask for a save.
    Changed = false;
}

void frmEvntAdd::CSSpin1_SpinDown()
{
    // Down means towards the start of the list, hence Page Up and the "^" button.
    step(-1);
}
void frmEvntAdd::CSSpin1_SpinUp()
{
    step(1);
}

void frmEvntAdd::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: cmdSave_Click(0); return;
    case Qt::Key_PageUp: CSSpin1_SpinDown(); return;
    case Qt::Key_PageDown: CSSpin1_SpinUp(); return;
    default: ui::Dialog::keyPressEvent(e);
    }
}

} // namespace ks
