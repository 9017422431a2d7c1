// The event editor's field rules: what a click on a kind, event, gender, distance, measurement or
// division changes, and the checks of the event and session numbers as they lose the focus.
#include "meets/frmEvntAdd.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/EventKinds.h"
#include "core/FormHelpers.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "meets/frmEvent.h"
#include "meets/frmEvntAddLocal.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/WindowKit.h"

#include <QLabel>
#include <QLineEdit>

namespace ks {

using namespace frmEvntAddLocal;

// Option 0 is an individual event and the higher ones are relay kinds. A relay's event code is
// kEventOther plus its option number, which LoadEventForm and GoodEventNumber subtract again to
// find the option.
void frmEvntAdd::SSOI_R_Click(int k)
{
    // While an event is being loaded the loader sets the kind, code and fee itself, so a click
    // from that source must not replace them.
    if (Loading)
        return;
    lblIR->setText(IsComponent ? GetLocalText(1790, QStringLiteral("Multi Sub-Event"))
                               : Caption(SSOI_R, k) + GetLocalText(1791, QStringLiteral(" Event")));
    // The default fee is offered for a new event outside the results. An edited event keeps the
    // fee stored with it.
    const bool newEntryEvent = !forResults && !ForEdit;
    if (k >= 1) {
        CurKind = kKindRelay;
        EventCaption = Caption(SSOI_R, k);
        CurEvent = kEventOther + k;
        if (newEntryEvent)
            txtEntryFee->setValue(RelayCharge);
    } else {
        // This branch does not set CurEvent. Should a relay's code still be there, EventOK refuses
        // it for an individual event.
        CurKind = kKindIndividual;
        if (newEntryEvent)
            txtEntryFee->setValue(IndividualCharge);
    }
    txtAthsInRelay->setEnabled(CurKind == kKindRelay);
    EnableEventOptions(this, k == 0);
    Changed = true;
    ShowEvent();
}

// Choosing an event also settles its distance where the event implies one, and drops the
// qualifying mark, which belonged to the previous choice. The state is updated even while loading;
// only the refresh of the other controls waits.
void frmEvntAdd::SSOptEvent_Click(int i)
{
    CurEvent = i;
    EventCaption = Caption(SSOptEvent, i);
    Changed = true;
    txtCut->setEnabled(true);
    txtCut->clear();
    if (i == 7) {
        CurDistance = 25000;
    } else if (i == 8) {
        CurDistance = 50000;
    } else if (i >= 9) {
        // Events from 9 upwards start without a distance, so the option, the typed text and
        // CurDistance are reset together.
        ui::ShowOption(optDist, 0);
        CurDistance = 0;
        txtDist->clear();
    } else if (i == 3 && ValText(txtDist->text()) > 0) {
        // The distance is kept in tenths here, so a typed 1.5 becomes 15, as in txtDist_Change.
        CurDistance = RoundEven(ValText(txtDist->text()) * 10);
    }
    if (!Loading) {
        SetDistanceOption(this, i);
        ShowEvent();
    }
}

void frmEvntAdd::SSOSex_Click(int s)
{
    static const char* const codes[3] = {"M", "F", "X"};
    // The option number is clamped to the three codes, so a value outside 0 to 2 cannot read past
    // the array.
    CurSex = QString::fromLatin1(codes[qBound(0, s, 2)]);
    SexCaption = Caption(SSOSex, s);
    Changed = true;
    if (!Loading)
        ShowEvent();
}

void frmEvntAdd::txtDist_Change()
{
    const bool mile = (*SSOptEvent)(kEventMileRun)->isChecked();
    if (!mile && txtDist->text().contains(QLatin1Char('.')))
        ui::MsgBox(GetLocalText(1798, QStringLiteral("You can only use decimal points in distances for the Mile event.")),
                   ui::vbOKOnly, QString(), this);
    // A mile event stores tenths so that fractions fit a whole number: 1.5 gives 15, while 1500
    // for another event stays 1500. LoadEventForm divides by 10 to show it again.
    CurDistance = RoundEven(ValText(txtDist->text()) * (mile ? 10 : 1));
    Changed = true;
    if (!Loading)
        ShowEvent();
}

// The option's index is itself the distance, so index 400 sets CurDistance to 400. Index 1 is the
// exception: it means the distance typed in txtDist.
void frmEvntAdd::optDist_Click(int index)
{
    txtDist->setEnabled(index == 1);
    if (index == 1) {
        const double typed = ValText(txtDist->text());
        // With nothing typed yet the focus moves to the box, and CurDistance waits for
        // txtDist_Change.
        if (typed != 0)
            CurDistance = RoundEven((*SSOptEvent)(kEventMileRun)->isChecked() ? typed * 10 : typed);
        else
            txtDist->setFocus();
    } else {
        CurDistance = index;
    }
    // The distance can steer the event option for an individual event. With a relay chosen, the
    // event code comes from the kind and is left alone.
    if ((*SSOI_R)(0)->isChecked())
        SetEventOption(this, index);
    txtCut->clear();
    Changed = true;
    if (!Loading)
        ShowEvent();
}

void frmEvntAdd::optMeasure_Click(int index)
{
    // UnitLetter is set even while loading, since ShowEvent takes the unit of the distance from
    // it. The mark is cleared only outside loading, because it was read in the other unit.
    UnitLetter = index == 0 ? QStringLiteral("m") : QStringLiteral("y");
    if (!Loading) {
        txtCut->clear();
        Changed = true;
        ShowEvent();
    }
}

// Splits an event or session number into its number and an optional last letter: "12a" gives 12
// and "A", "12" gives 12 and an empty letter. It checks the form alone; the range is for the
// caller to check.
bool frmEvntAdd::ValidEvent(const QString& input, int& number, QString& letter)
{
    number = 0;
    letter = QStringLiteral(" ");
    QString text = input.trimmed();
    if (!text.isEmpty() && text.back().toUpper() >= QLatin1Char('A') && text.back().toUpper() <= QLatin1Char('Z')) {
        letter = text.back().toUpper();
        text.chop(1);
    }
    // A letter alone, such as "A", leaves no digits and is refused.
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!QStringLiteral("0123456789.").contains(c))
            return false;
    // Text with several points, such as "1.2.3", passes the character test but converts to 0. The
    // range checks of both number boxes refuse that, and so does EventOK.
    number = RoundEven(text.toDouble());
    letter = letter.trimmed();
    return true;
}

void frmEvntAdd::txtNumber_LostFocus()
{
    // Leaving for Cancel must not raise a message that pulls the focus back. A disabled box, as a
    // component has, is not checked.
    if (focusGoesToCancel() || !txtNumber->isEnabled())
        return;
    const QString text = txtNumber->text().trimmed();
    int number = 0;
    QString letter;
    bool ok = false;
    if (text.isEmpty())
        ui::MsgBox(GetLocalText(1800, QStringLiteral("Event number required !")), ui::vbOKOnly, QString(), this);
    else if (!ValidEvent(text, number, letter))
        ui::MsgBox(GetLocalText(1801, QStringLiteral("Invalid event number !")) + QStringLiteral("\r")
                       + GetLocalText(1802, QStringLiteral("3 digits and one alpha character permitted.")),
                   ui::vbOKOnly, QString(), this);
    else if (number < 1 || number > 999)
        ui::MsgBox(GetLocalText(1803, QStringLiteral("Event number range is 1 to 999 !")), ui::vbOKOnly, QString(), this);
    else
        ok = GoodEventNumber(number, letter, false);
    // CurNumber and CurLetter change only for an accepted number. Otherwise the text is selected
    // and the focus returns, ready for retyping.
    if (ok) {
        CurNumber = number;
        CurLetter = letter.trimmed();
    } else {
        txtNumber->selectAll();
        txtNumber->setFocus();
    }
}

void frmEvntAdd::txtSession_LostFocus()
{
    // A session is optional, so an empty box passes. Nothing is stored here: SaveEvent reads the
    // box again.
    if (focusGoesToCancel() || txtSession->text().trimmed().isEmpty())
        return;
    int number = 0;
    QString letter;
    bool ok = false;
    if (!ValidEvent(txtSession->text(), number, letter))
        ui::MsgBox(GetLocalText(1804, QStringLiteral("Invalid Session number !")) + QStringLiteral("\r")
                       + GetLocalText(1802, QStringLiteral("3 digits and one alpha character permitted.")),
                   ui::vbOKOnly, QString(), this);
    else if (number < 1 || number > 999)
        ui::MsgBox(GetLocalText(1805, QStringLiteral("Session number range is 1 to 999 !")), ui::vbOKOnly, QString(), this);
    else
        ok = true;
    if (!ok) {
        txtSession->selectAll();
        txtSession->setFocus();
    }
}

void frmEvntAdd::txtSpec_LostFocus()
{
    CurNote = txtSpec->text().trimmed();
}

// Tells whether a number is free in the meet. Without a letter, rows with that number clash
// whatever their letter, so 12 clashes with a stored 12A; with a letter only the same pair
// clashes, so 12B does not. The quiet form lets SaveEvent ask whether a sub-event already exists.
bool frmEvntAdd::GoodEventNumber(int number, const QString& letter, bool quiet)
{
    // A component's number is not open to change here, and without the events window there is no
    // list to check against.
    if (IsComponent || !events_)
        return true;
    // The whole table of the meet: a filter of the list must not hide a number in use.
    QString sql = QStringLiteral("select * from ") + table() + QStringLiteral(" where meet=? and MtEv=?");
    db::Params params{db::Variant(gCurrentMeet), db::Variant(number)};
    if (!letter.isEmpty()) {
        sql += QStringLiteral(" and MtEvX=?");
        params.add(db::Variant(letter));
    }
    sql += QStringLiteral(" order by MtEv, MtEvX");
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
    if (rs.Eof()) {
        rs.Close();
        return true;
    }
    // The event being edited may keep its own number. The value -1 stands for no such row when a
    // new event is entered.
    qint64 current = -1;
    if (ForEdit && events_->toCurrentRow())
        current = events_->DataEvents().Value(QStringLiteral("MtEvent")).nzLong();
    // Stops at the first row that belongs to another event. Reaching the end means the edited
    // event was the only match, so the number is free.
    for (; !rs.Eof(); rs.MoveNext())
        if (rs.Value(QStringLiteral("MtEvent")).nzLong() != current)
            break;
    if (rs.Eof()) {
        rs.Close();
        return true;
    }
    if (!quiet) {
        // The stored code of a relay includes kEventOther, which is taken off below to get back to
        // the option whose caption names it.
        const int event = int(rs.Value(QStringLiteral("Event")).nzLong());
        const QString kind = rs.Value(QStringLiteral("I_R")).nzString();
        ui::MsgBox(GetLocalText(1749, QStringLiteral("Event Number: ")) + rs.Value(QStringLiteral("MTEV")).nzString()
                       + rs.Value(QStringLiteral("MTEVX")).nzString() + GetLocalText(1799, QStringLiteral(" already exists for:"))
                       + QStringLiteral("\r\n")
                       + ShowExistingEvent(qint32(rs.Value(QStringLiteral("Distance")).nzLong()),
                                           kind == kKindRelay ? event - kEventOther : event,
                                           int(rs.Value(QStringLiteral("Lo_Hi")).nzLong()),
                                           rs.Value(QStringLiteral("Sex")).nzString(), kind),
                   ui::vbOKOnly, QString(), this);
    }
    rs.Close();
    return false;
}

// Names the event that holds the number from the captions on the form. A sex other than F or M
// adds no word, a distance of 0 is left out, and the unnamed age argument is not used.
QString frmEvntAdd::ShowExistingEvent(qint32 distance, int option, int, const QString& sex, const QString& kind)
{
    QString text;
    if (sex == QLatin1String("F"))
        text = GetLocalText(1780, QStringLiteral(" Female"));
    else if (sex == QLatin1String("M"))
        text = GetLocalText(1781, QStringLiteral(" Male"));
    text += QStringLiteral(" ");
    if (distance != 0)
        text += QString::number(distance);
    if (kind != kKindIndividual)
        text += QStringLiteral(" ") + Caption(SSOI_R, option);
    else
        text += QStringLiteral(" ") + Caption(SSOptEvent, option) + GetLocalText(1782, QStringLiteral(" Individual"));
    return text;
}

void frmEvntAdd::cboDivision_Change()
{
    if (Loading)
        return;
    // The mark was entered for the previous division, so it is cleared.
    txtCut->clear();
    Changed = true;
}

// In a division meet the chosen row supplies the ages, the bracket number and the name shown by
// ShowEvent. An open meet returns at once, since EventOK gives it the ages 0 to 99.
void frmEvntAdd::cboDivision_Click()
{
    if (MeetAgeGrouping == QLatin1String("O"))
        return;
    const int r = cboDivision->listIndex();
    // Row 0 counts as no division. Its ages become 0, and EventOK refuses the event until a later
    // row is picked.
    if (r <= 0) {
        txtAge[0]->setText(QStringLiteral("0"));
        txtAge[1]->setText(QStringLiteral("0"));
        CurBracket = 0;
        DivisionCaption.clear();
    } else {
        txtAge[0]->setText(cboDivision->column(2));
        txtAge[1]->setText(cboDivision->column(3));
        CurBracket = int(ValText(cboDivision->value()));
        DivisionCaption = cboDivision->column(1);
    }
    ShowEvent();
}

} // namespace ks
