// Showing an event in the event editor: the meet's age grouping, the events window's current event
// (a combined event's component with its controls held), the line that reads the event back, its
// qualifying mark, the next free number and a new event's fee.
#include "meets/frmEvntAdd.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/EventKinds.h"
#include "core/MarkFormatting.h"
#include "core/MarkParsing.h"
#include "core/ResultSortKey.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "meets/frmEvent.h"
#include "meets/frmEvntAddLocal.h"
#include "meets/frmMeets.h"
#include "platform/db/Types.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/WindowKit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace ks {

using namespace frmEvntAddLocal;

// Fits the age controls to the meet. In group A the two ages are typed; in group D they are
// visible but locked, because cboDivision_Click fills them; in group O they are hidden and only
// the division list remains.
void frmEvntAdd::showAgeGrouping()
{
    const bool groupA = MeetAgeGrouping == QLatin1String("A");
    for (int i = 0; i < 2; ++i) {
        txtAge[size_t(i)]->setEnabled(groupA);
        txtAge[size_t(i)]->setVisible(MeetAgeGrouping != QLatin1String("O"));
        findChild<QLabel*>(ui::ArrayName(QStringLiteral("lblAge"), i))->setVisible(MeetAgeGrouping != QLatin1String("O"));
    }
    cboDivision->setVisible(!groupA);
    if (groupA) {
        lblAgeGroups->setText(GetLocalText(1785, QStringLiteral("by Age Group")));
    } else if (MeetAgeGrouping == QLatin1String("D")) {
        lblAgeGroups->setText(GetLocalText(1786, QStringLiteral("by Division")));
        // The division list has to be filled before LoadEventForm runs, since that searches its
        // rows for the event's bracket.
        LoadBracketCombo(this, false);
        LoadBracketArray();
    } else {
        lblAgeGroups->setText(GetLocalText(1787, QStringLiteral("Open Divisions")));
        LoadDivisionCombo(this);
        cboDivision->setDisplayCol(0);
    }
}

// The flag says whether the controls are usable: true frees them, false holds them. LoadEventForm
// passes !IsComponent, so a component's sex, relay kinds, number and the listed events are locked.
void frmEvntAdd::DisableForSubEvents(bool enable)
{
    for (int i = 23; i <= 30; ++i)
        if ((*SSOptEvent)(i))
            (*SSOptEvent)(i)->setEnabled(enable);
    for (int i = 0; i < 3; ++i)
        (*SSOSex)(i)->setEnabled(enable);
    for (int i = 1; i <= 4; ++i)
        (*SSOI_R)(i)->setEnabled(enable);
    txtNumber->setEnabled(enable);
    SSFrame4->setVisible(enable);
}

// Copies the current event of the events window into the Cur fields and the controls. Setting an
// option can run its click method, which writes some of the same fields, so the order of the steps
// counts and several values are read from the row more than once. For a new event it does nothing.
void frmEvntAdd::LoadEventForm()
{
    if (!ForEdit || !events_)
        return;
    db::Recordset& rs = events_->DataEvents();
    events_->toCurrentRow();
    if (!rs.IsOpen() || rs.Bof() || rs.Eof())
        return;
    const bool goOn = RunHandledStep(
        [&] {
            auto v = [&](const char* f) { return rs.Value(QLatin1String(f)); };
            auto num = [&](const char* f) { return ValText(v(f).nzString()); };
            // A component is known by its combined event, whatever its letter.
            IsComponent = forResults && num("MultiEventID") > 0;
            DisableForSubEvents(!IsComponent);
            const QString number = v("MTEV").nzString();
            const QString letter = v("MTEVX").nzString();
            // A component shows as "12-1", any other event as "12A".
            txtNumber->setText(IsComponent ? number + QStringLiteral("-") + letter : number + letter);
            // Undoes the packing done on saving: 1314 gives 13 and 14, and 99 gives 0 and 99.
            const int loHi = int(num("Lo_Hi"));
            CurLowAge = loHi / 100;
            CurHighAge = loHi % 100;
            txtAge[0]->setText(QString::number(CurLowAge));
            txtAge[1]->setText(QString::number(CurHighAge));
            if (MeetAgeGrouping == QLatin1String("D")) {
                const int bracket = int(num("Bracket"));
                // The row is found by its bracket number in column 0. cboDivision_Click then takes
                // the ages, CurBracket and the division's caption from that row.
                for (int r = 0; r < cboDivision->rowCount(); ++r)
                    if (int(ValText(cboDivision->column(0, r))) == bracket) {
                        cboDivision->setListIndex(r);
                        cboDivision_Click();
                        break;
                    }
            } else if (MeetAgeGrouping != QLatin1String("A")) {
                cboDivision->trySetValueText(v("Division").nzString());
            }
            CurDistance = qint32(num("Distance"));
            CurEvent = int(num("Event"));
            // The distance buttons are numbered by their distance, so a standard distance that has
            // a button is selected directly. Any other goes to the typed box with option 1.
            if (IsStandardDistance(CurDistance) && optDist->buttons().contains(CurDistance)) {
                optDist->select(CurDistance);
                CurEvent = int(num("Event"));
                txtDist->setEnabled(false);
            } else {
                // The mile is stored in tenths, so 15 is shown as 1.5.
                txtDist->setText(CurEvent == kEventMileRun ? QString::number(CurDistance / 10.0) : QString::number(CurDistance));
                ui::ShowOption(optDist, 1);
                txtDist->setEnabled(true);
            }
            // optDist_Click and txtDist_Change both write CurDistance, so the stored value is
            // taken again.
            CurDistance = qint32(num("Distance"));
            // The stored event code is kept apart from CurEvent, which the options change.
            // SaveEventSpecOnly compares the two to detect a Dash or Run switch.
            LoadedEvent = int(num("Event"));
            CurKind = v("I_R").nzString();
            txtSpec->setText(v("Ev_Spec").nzString());
            CurNote = txtSpec->text();
            if (IsRelayEvent(CurEvent)) {
                ui::ShowOption(SSOI_R, CurEvent - kEventOther);
                EventCaption = Caption(SSOI_R, CurEvent - 18);
            } else if ((*SSOptEvent)(CurEvent)) {
                SSOptEvent->select(CurEvent);
                EventCaption = Caption(SSOptEvent, CurEvent);
            }
            // SSOptEvent_Click writes CurEvent, so the row's value is put back after the option is
            // set.
            CurEvent = int(num("Event"));
            CurSex = v("Sex").nzString();
            // The options are cleared first, so an unknown sex code leaves none checked instead of
            // the previous event's choice.
            ui::ClearOptions(SSOSex);
            const int sex = CurSex == QLatin1String("M")   ? 0
                            : CurSex == QLatin1String("F") ? 1
                            : CurSex == QLatin1String("X") ? 2
                                                           : -1;
            if (sex >= 0)
                ui::ShowOption(SSOSex, sex);
            if (!forResults)
                ui::ShowOption(optBetter, v("BetterThan").nzBool() ? 0 : 1);
            // Session 0 means none and is shown as an empty box.
            txtSession->setText(num("Session") > 0 ? v("Session").nzString() + v("Session_Ltr").nzString() : QString());
            const bool english = v("Event_YM").nzString() == QLatin1String("E");
            // optMeasure_Click takes UnitLetter from this choice, and ShowEvent needs it for the
            // distance, so it comes before that call.
            optMeasure->select(english ? 1 : 0);
            if (!forResults)
                txtEntryFee->setValue(num("Fee"));
            SexCaption = sex >= 0 ? Caption(SSOSex, sex) : QString();
            if (CurKind == kKindIndividual) {
                if (!IsRelayEvent(CurEvent))
                    ui::ShowOption(SSOI_R, 0);
            } else {
                // A relay stored without a number of runners is shown with 4.
                const int runners = int(num("AthsInRelay"));
                txtAthsInRelay->setText(QString::number(runners > 0 ? runners : 4));
            }
            txtAthsInRelay->setEnabled(CurKind == kKindRelay);
            lblIR->setText(IsComponent ? GetLocalText(1790, QStringLiteral("Multi Sub-Event"))
                                       : Caption(SSOI_R, CurKind == kKindIndividual ? 0 : 1)
                                             + GetLocalText(1791, QStringLiteral(" Event")));
            // These two come last: ShowEvent needs all the captions, and the click methods used
            // above clear txtCut, which would wipe a mark loaded earlier.
            ShowEvent();
            if (!forResults)
                LoadCuts();
        },
        ReportFailureAs(QStringLiteral("frmEvntAdd.LoadEventForm")));
    if (!goOn)
        reject();
}

// Builds the line from the captions and Cur fields alone, without reading the row, so it also
// describes an event that is not saved yet. Whoever changes one of these parts has to call it
// again.
void frmEvntAdd::ShowEvent()
{
    int runners = RoundEven(ValText(txtAthsInRelay->text()));
    const QString distance = EventDistanceText(
        CurDistance, CurEvent, UnitLetter == QLatin1String("y") ? QStringLiteral("E") : QStringLiteral("M"), runners);
    lblEvent->setText(SexCaption + QStringLiteral(" ") + DivisionCaption + QStringLiteral(" ") + distance + QStringLiteral(" ")
                      + EventCaption + QStringLiteral(" ") + CurNote);
}

// The sign of the stored mark tells its sort: above 0 it is a time, 0 is no mark, and below 0 it
// is a combined event's score or a field mark, shown in the unit held in Event_YM.
void frmEvntAdd::LoadCuts()
{
    if (!events_)
        return;
    db::Recordset& rs = events_->DataEvents();
    const qint32 standard = qint32(rs.Value(QStringLiteral("Standard")).nzLong());
    const int event = int(rs.Value(QStringLiteral("Event")).nzLong());
    if (standard > 0)
        txtCut->setText(FormatTime(standard, false));
    else if (standard == 0)
        txtCut->clear();
    else if (IsCombinedEvent(event))
        txtCut->setText(MarkToText(standard));
    else if (rs.Value(QStringLiteral("Event_YM")).nzString() == QLatin1String("E"))
        txtCut->setText(FormatEnglish(standard, false));
    else
        txtCut->setText(FormatMetric(standard));
    // The raw value is kept with its sign, as the row holds it.
    CutScore = standard;
}

void frmEvntAdd::GetHighestMtEv()
{
    if (ForEdit)
        return;
    // Reads the whole table of the meet rather than the filtered list, so an event hidden by a
    // filter still counts.
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("Select * from ") + table() + QStringLiteral(" where meet=")
                                             + QString::number(gCurrentMeet) + QStringLiteral(" order by mtev"),
                                         db::dbOpenSnapshot);
    if (rs.Eof()) {
        NextEventNumber = 1;
    } else {
        // Ordered by number, the last row holds the highest: with 1, 2 and 7 in use the next is 8.
        // Gaps are not filled, and a meet without events starts at 1.
        rs.MoveLast();
        NextEventNumber = int(rs.Value(QStringLiteral("MTEV")).nzLong()) + 1;
    }
    rs.Close();
}

// Takes the meet's two charges for a new event and starts with the individual one. Both stay in
// their fields, because SSOI_R_Click switches the fee between them when the kind changes.
void frmEvntAdd::AssignDefaultFee()
{
    if (ForEdit)
        return;
    // Both start at 0, so the fee is 0 when no meet is at hand.
    IndividualCharge = RelayCharge = 0;
    if (events_ && events_->meets()) {
        db::Recordset& m = events_->meets()->DataMeets();
        if (m.IsOpen() && !m.Bof() && !m.Eof()) {
            IndividualCharge = ValText(m.Value(QStringLiteral("IndCharge")).nzString());
            RelayCharge = ValText(m.Value(QStringLiteral("RelCharge")).nzString());
        }
    }
    txtEntryFee->setValue(IndividualCharge);
}

} // namespace ks
