/*
 * Adds event and distance pairs to REPORTORDER, numbering each after the highest one stored.
 * Clicks and typing keep the chosen event, the distance and the label text in step, and OK checks
 * and stores that choice. After a successful insert the form is cleared, the number moves on and
 * the order window reloads its list, so several events can be entered in a row. Close or a failed
 * write ends the dialog.
 */
#include "reports/frmOrderAdd.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/EventKinds.h"
#include "core/FormHelpers.h"
#include "core/MarkFormatting.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/WindowKit.h"
#include "records/EventOptions.h"
#include "reports/frmReportOrder.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ks {

namespace {

// The events the order offers: no relays, no "Other" and none of the later combined events. The
// buttons' codes start at the dash.
bool OfferedEvent(int code)
{
    // Two ranges of codes pass: up to the weight throw, and from the decathlon to the weight
    // pentathlon. The test depends on the order of the event codes, so a code added between them
    // changes what is offered.
    return code <= kEventWeightThrow || (code >= kEventDecathlon && code <= kEventWeightPentathlon);
}

} // namespace

frmOrderAdd::frmOrderAdd(frmReportOrder& order) : ui::Dialog(&order), order_(order)
{
    setWindowTitle(QStringLiteral("Add Event Order Record"));
    setModal(true);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* outer = new QVBoxLayout(this);
    EventOptionControls ev = MakeEventOptions(this, false, "");
    TakeEventOptions(this, ev);
    ev.kinds->setVisible(false);
    // The buttons are hidden, not removed, so a button's index is still its event code.
    for (int code : SSOptEvent->buttons().indexes())
        (*SSOptEvent)(code)->setVisible(OfferedEvent(code));
    auto* row = new QHBoxLayout;
    row->addWidget(ev.events);
    row->addWidget(ev.distances);
    outer->addLayout(row);
    lblEvent = new QLabel(this);
    lblEvent->setObjectName(QStringLiteral("lblEvent"));
    lblEvent->setAlignment(Qt::AlignCenter);
    lblEvent->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    outer->addWidget(lblEvent);
    auto* buttons = new QHBoxLayout;
    ui::MakeButtons(
        this, QStringLiteral("cmdSave"), {"OK", "Close"}, buttons, [this](int i) { cmdSave_Click(i); },
        [this](int i, QPushButton* b) { cmdSave[size_t(i)] = b; });
    outer->addLayout(buttons);
    connect(SSOptEvent, &ui::OptionArray::Click, this, &frmOrderAdd::SSOptEvent_Click);
    connect(optDist, &ui::OptionArray::Click, this, &frmOrderAdd::optDist_Click);
    connect(txtDist, &QLineEdit::textChanged, this, [this] { txtDist_Change(); });
    formLoad(QStringLiteral("frmOrderAdd"));
    // Placed over the right part of the order window: with that window at x 100 and 500 wide, this
    // one starts at 100 + 400 = 500.
    move(order_.x() + order_.width() * 8 / 10, order_.y());
    GetHighestEv();
}

void frmOrderAdd::LoadFormStrings()
{
    std::vector<ui::CaptionItem> t = EventOptionCaptions();
    // Four events take this dialog's own names.
    for (ui::CaptionItem& c : t) {
        // The control name is checked first because an index alone doesn't identify an event
        // button; other controls in the list can have the same index.
        if (c.control != QLatin1String("SSOptEvent"))
            continue;
        switch (c.index) {
        case kEventWeightThrow: c.id = 453; break;
        case kEventDecathlon: c.id = 454; break;
        case kEventHeptathlon: c.id = 455; break;
        case kEventTriathlon: c.id = 456; break;
        default: break;
        }
    }
    using P = ui::CaptionProperty;
    t.push_back({QString(), -1, P::Caption, 451});
    t.push_back({QStringLiteral("cmdSave"), 0, P::Caption, 223});
    t.push_back({QStringLiteral("cmdSave"), 1, P::Caption, 452});
    ui::ApplyCaptions(this, t);
}

void frmOrderAdd::GetHighestEv()
{
    // An empty table leaves this at 1. Otherwise the last row in ascending order gives the highest
    // number: 1, 2 and 5 lead to 6, so gaps aren't filled.
    NextOrder = 1;
    RunHandledStep(
        [this] {
            db::Recordset rs =
                gDb.OpenRecordset(QStringLiteral("Select * from REPORTORDER order by EventNum"), db::dbOpenSnapshot);
            if (!rs.Eof()) {
                rs.MoveLast();
                NextOrder = int(rs.Value(QStringLiteral("EventNum")).nzLong()) + 1;
            }
            rs.Close();
        },
        ReportFailureAs(QStringLiteral("frmOrderAdd.GetHighestEv")));
}

// A typed distance is a whole number; a Mile distance is in whole miles, as the reports read it.
qint32 frmOrderAdd::distanceFromBox() const
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return qint32(RoundHalfEven(ValText(txtDist->text())));
}

void frmOrderAdd::ShowEvent()
{
    lblEvent->setText(distanceText_ + QLatin1Char(' ') + eventCaption_);
}

void frmOrderAdd::SSOptEvent_Click(int index)
{
    EventCode = index;
    // The label takes the button's own text, so it shows the same caption as the button. An index
    // without a button leaves the earlier caption.
    if (QAbstractButton* b = (*SSOptEvent)(index))
        eventCaption_ = b->text();
    SetDistanceOption(this, index);
    ShowEvent();
}

void frmOrderAdd::optDist_Click(int index)
{
    // Index 1 stands for the typed distance. For the other buttons the index is the distance
    // itself, so button 400 sets 400. With nothing typed yet the focus moves to the box and
    // EventDistance keeps its value.
    if (index == 1) {
        if (ValText(txtDist->text()) != 0)
            EventDistance = distanceFromBox();
        else
            txtDist->setFocus();
    } else {
        EventDistance = index;
    }
    // Zero means no distance and is shown as nothing, not as "0".
    distanceText_ = EventDistance == 0 ? QString() : QString::number(EventDistance);
    SetEventOption(this, index);
    ShowEvent();
}

void frmOrderAdd::txtDist_Change()
{
    if (EventCode != kEventMileRun && txtDist->text().contains(QLatin1Char('.')))
        ui::MsgBox(GetLocalText(1798, "You can only use decimal points in distances for the Mile event."), ui::vbOKOnly,
                   QString(), this);
    // Runs at each change of the text, so typing 1500 passes through 1, 15 and 150. The label
    // keeps the text as typed, while EventDistance takes the rounded number.
    EventDistance = distanceFromBox();
    distanceText_ = txtDist->text();
    ShowEvent();
}

bool frmOrderAdd::EventOK()
{
    // Only events coded below the high jump and relays need a distance; the others may be stored
    // with 0. An unset event is negative and so also falls below the high jump: with neither
    // chosen, the distance is asked for first.
    if (EventDistance == 0 && (EventCode < kEventHighJump || IsRelayEvent(EventCode))) {
        ui::MsgBox(GetLocalText(2208, "Please select a Distance."), ui::vbOKOnly, QString(), this);
        return false;
    }
    if (EventCode < 0) {
        ui::MsgBox(GetLocalText(1766, "Please select an Event."), ui::vbOKOnly, QString(), this);
        return false;
    }
    return true;
}

void frmOrderAdd::ClearForm()
{
    // Only a standard distance has a button to clear; a typed one lives in the text box.
    if (IsStandardDistance(EventDistance))
        ClearEventOption(optDist, EventDistance);
    for (int code : SSOptEvent->buttons().indexes())
        if (OfferedEvent(code))
            ClearEventOption(SSOptEvent, code);
    // The choice itself stays: emptying the box is not a new distance.
    const QSignalBlocker quiet(txtDist);
    // Unblocked, this would run txtDist_Change, setting EventDistance to 0 and taking the distance
    // out of the label.
    txtDist->clear();
    // ClearForm runs only after a successful insert, so a refused or duplicate entry uses up no
    // number.
    ++NextOrder;
}

void frmOrderAdd::cmdSave_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    if (!EventOK()) {
        order_.GetReportOrder();
        return;
    }
    bool duplicate = false;
    const bool ok = RunHandledStep(
        [&] {
            // The pair is what must be unique: the same event at another distance is accepted.
            // Since ClearForm keeps the choice, pressing OK twice ends here as a duplicate.
            // COUNT(*) returns one row even for an empty table, so no Eof test is needed.
            db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM REPORTORDER WHERE EVENT=? AND DISTANCE=?"),
                                                 db::dbOpenSnapshot, 0, {db::Variant(EventCode), db::Variant(EventDistance)});
            duplicate = rs.Value(0).nzLong() > 0;
            rs.Close();
            if (!duplicate)
                gDb.Execute(QStringLiteral("INSERT INTO REPORTORDER (DISTANCE, EVENT, EventNum) VALUES (?, ?, ?)"),
                            db::dbFailOnError, {db::Variant(EventDistance), db::Variant(EventCode), db::Variant(NextOrder)});
        },
        ReportFailureAs(QStringLiteral("frmOrderAdd.cmdSave_Click")));
    // A database failure closes the dialog, whereas a duplicate leaves it open with the entry in
    // place to be changed.
    if (!ok) {
        close();
        return;
    }
    if (duplicate) {
        ui::MsgBox(GetLocalText(2209, "That Event already exists."), ui::vbOKOnly, QString(), this);
        return;
    }
    ClearForm();
    order_.GetReportOrder();
}

} // namespace ks
