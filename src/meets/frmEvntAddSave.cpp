// Saving the event editor: the event's checks, a duplicate of another event of the meet, the row
// written (a new event, a change, or the note and mark only, which re-ranks the results).
#include "meets/frmEvntAdd.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/EventKinds.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/RankPasses.h"
#include "meets/frmEvent.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/WindowKit.h"

#include <QCheckBox>
#include <QLineEdit>

namespace ks {

// Checks the entered event and stops at the first failure with its message. It also sets CurLowAge
// and CurHighAge, so it has to run before the duplicate search, the standard lookup and the
// writing of Lo_Hi.
bool frmEvntAdd::EventOK()
{
    auto refuse = [this](int id, const char* text) {
        ui::MsgBox(GetLocalText(id, QString::fromLatin1(text)), ui::vbOKOnly, QString(), this);
        return false;
    };
    if (CurNumber == 0)
        return refuse(1764, "Event Number must be greater than 0");
    // Events from the high jump on may have distance 0, except relays, which need one although
    // their codes lie higher.
    if (CurDistance == 0 && (CurEvent < kEventHighJump || IsRelayEvent(CurEvent)))
        return refuse(1765, "Please select a Distance for the event.");
    if (CurEvent == -1)
        return refuse(1766, "Please select an Event.");
    if (CurSex.isEmpty())
        return refuse(1767, "Please select a gender for the event.");
    // An open meet has no age boxes to read, so the range is fixed at 0 to 99, which is stored as
    // Lo_Hi 99.
    if (MeetAgeGrouping == QLatin1String("O")) {
        CurLowAge = 0;
        CurHighAge = 99;
    } else {
        CurLowAge = int(ValText(txtAge[0]->text()));
        CurHighAge = int(ValText(txtAge[1]->text()));
    }
    if (CurLowAge > CurHighAge)
        return refuse(1768, "High Age must be greater than Low Age.");
    if (MeetAgeGrouping == QLatin1String("D") && cboDivision->listIndex() <= 0)
        return refuse(1769, "Please select an Age Division.");
    // Two empty age boxes both read as 0 and pass the low-above-high test, so this check catches
    // them.
    if (CurHighAge == 0)
        return refuse(1770, "Please set the Age Group.");
    const double runners = ValText(txtAthsInRelay->text());
    const bool individual = (*SSOI_R)(0)->isChecked();
    if ((runners < 2 && !individual) || runners > 8)
        return refuse(1771, "Number of Runners in the Relay must be between 2 and 8");
    // A relay's code belongs to a relay kind only.
    if (individual && IsRelayEvent(CurEvent))
        return refuse(1766, "Please select an Event.");
    return true;
}

// Looks for another event of the meet with the same age group or division, sex, event, distance,
// kind and note, and names the first one found. It reads the Cur fields, so these must be up to
// date before the call.
bool frmEvntAdd::duplicateFound(bool noteOnly)
{
    // The meet's whole event table, not only the rows the filters show.
    QString sql = QStringLiteral("select * from ") + table() + QStringLiteral(" where meet=?");
    db::Params params{db::Variant(gCurrentMeet)};
    // Adds a condition together with its value, which keeps the question marks and the parameters
    // in the same order.
    auto add = [&](const QString& cond, const db::Variant& v) {
        sql += QStringLiteral(" and ") + cond;
        params.add(v);
    };
    // Division meets compare the bracket number, the others the packed age range: ages 13 to 14
    // are searched as 1314.
    if (MeetAgeGrouping == QLatin1String("D"))
        add(QStringLiteral("BRACKET=?"), db::Variant(CurBracket));
    else
        add(QStringLiteral("Lo_Hi=?"), db::Variant(CurLowAge * 100 + CurHighAge));
    add(QStringLiteral("Sex=?"), db::Variant(CurSex));
    add(QStringLiteral("Event=?"), db::Variant(CurEvent));
    add(QStringLiteral("Distance=?"), db::Variant(CurDistance));
    add(QStringLiteral("I_R=?"), db::Variant(CurKind));
    // An event without a note may be stored with an empty text or with null, and an equals test
    // does not match null in SQL.
    if (CurNote.isEmpty() && !noteOnly)
        sql += QStringLiteral(" and (EV_SPEC='' or EV_SPEC is null)");
    else
        add(QStringLiteral("EV_SPEC=?"), db::Variant(CurNote));
    if (MeetAgeGrouping == QLatin1String("O") && cboDivision->listIndex() > 0)
        add(QStringLiteral("Division=?"), db::Variant(cboDivision->value()));
    // A component is compared with other components only, so a stand-alone event of the same kind
    // does not block it.
    if (IsComponent && !noteOnly && forResults)
        sql += QStringLiteral(" and MULTIEVENTID>0");
    // The event being edited would match itself, so its own key is left out of the search.
    if (ForEdit && events_->toCurrentRow())
        add(QStringLiteral("MtEvent<>?"), db::Variant(events_->DataEvents().Value(QStringLiteral("MtEvent")).nzLong()));
    sql += QStringLiteral(" order by MtEv, MtEvX");
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
    const bool found = !rs.Eof();
    if (found)
        ui::MsgBox(GetLocalText(1772, QStringLiteral("That event already exists as event number "))
                       + rs.Value(QStringLiteral("MTEV")).nzString() + rs.Value(QStringLiteral("MTEVX")).nzString()
                       + QStringLiteral("."),
                   ui::vbOKOnly, QString(), this);
    rs.Close();
    return found;
}

void frmEvntAdd::cmdSave_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    SaveEvent();
    Changed = false;
}

// Saves in one of two ways. The note-only mode hands over to SaveEventSpecOnly and closes the
// editor; the full mode rereads the number, checks the event, looks for a duplicate and then
// writes the row. A new event leaves the editor open with the next number filled in.
void frmEvntAdd::SaveEvent()
{
    if (OnlyEventNote) {
        // The one change of event allowed in this mode is between Dash and Run, so it counts as a
        // change alongside the note and the mark.
        const bool switched = (CurEvent == kEventDash || CurEvent == kEventRun)
                              && ((LoadedEvent == kEventDash && (*SSOptEvent)(kEventRun)->isChecked())
                                  || (LoadedEvent == kEventRun && (*SSOptEvent)(kEventDash)->isChecked()));
        // The notes are compared in upper case, so a note that differs only in its case counts as
        // unchanged.
        if (txtSpec->text().toUpper() == NoteAtOpen.toUpper() && txtCut->text() == CutAtOpen && !switched)
            ui::MsgBox(GetLocalText(1775, QStringLiteral("No Changes Made to Event Note.")), ui::vbOKOnly, QString(), this);
        else
            RunHandledStep([this] { SaveEventSpecOnly(); }, ReportFailureAs(QStringLiteral("frmEvntAdd.SaveEvent")));
        reject();
        return;
    }
    if (!events_)
        return;
    // The number is read again from the box, as the focus check does not store it in every case. A
    // component's box holds text like "12-A", whose dash ValidEvent would refuse, so only its
    // number is taken.
    if (!IsComponent) {
        int number = 0;
        QString letter;
        if (!ValidEvent(txtNumber->text(), number, letter)) {
            ui::MsgBox(GetLocalText(1777, QStringLiteral("Bad Event Number")), ui::vbOKOnly, QString(), this);
            txtNumber->setFocus();
            return;
        }
        CurNumber = number;
        CurLetter = letter.trimmed();
    } else {
        CurNumber = int(ValText(txtNumber->text()));
        CurLetter.clear();
    }
    CurNote = txtSpec->text().trimmed();
    // Separates two outcomes of the step below: stop means a duplicate was found and the editor
    // stays open for a correction, while goOn being false closes it.
    bool stop = false;
    if (EventOK()) {
        QString closing;
        const bool goOn = RunHandledStep(
            [&] {
                if (duplicateFound(false)) {
                    stop = true;
                    return;
                }
                db::Recordset& rs = events_->DataEvents();
                if (ForEdit) {
                    closing = GetLocalText(1773, QStringLiteral("Event Updated"));
                    // The recordset is placed on the list's current row before Edit, so the change
                    // goes to the event being edited.
                    events_->toCurrentRow();
                    rs.Edit();
                } else {
                    closing = GetLocalText(1778, QStringLiteral("New Event Added"));
                    rs.AddNew();
                    rs.SetValue(QStringLiteral("Meet"), db::Variant(gCurrentMeet));
                }
                // A component keeps the number and letter it already has in the table.
                if (!IsComponent) {
                    rs.SetValue(QStringLiteral("MTEV"), db::Variant::fromInteger(CurNumber));
                    rs.SetValue(QStringLiteral("MTEVX"), CurLetter.isEmpty() ? db::Variant::null() : db::Variant(CurLetter));
                }
                // The session is split on saving: "2a" becomes "2A", stored as Session 2 and
                // Session_Ltr "A".
                const QString session = txtSession->text().trimmed().toUpper();
                rs.SetValue(QStringLiteral("Session"), db::Variant::fromInteger(int(ValText(session))));
                if (!session.isEmpty() && !session.back().isDigit())
                    rs.SetValue(QStringLiteral("Session_Ltr"), QString(session.back()));
                // Both ages share one number: 13 and 14 are stored as 1314, and LoadEventForm
                // splits them with a division by 100 and its remainder. The high age therefore has
                // to stay below 100.
                rs.SetValue(QStringLiteral("Lo_Hi"), db::Variant::fromInteger(CurLowAge * 100 + CurHighAge));
                rs.SetValue(QStringLiteral("Bracket"), db::Variant::fromInteger(CurBracket));
                rs.SetValue(QStringLiteral("Distance"), db::Variant(CurDistance));
                rs.SetValue(QStringLiteral("Event"), db::Variant::fromInteger(CurEvent));
                rs.SetValue(QStringLiteral("Ev_Spec"), txtSpec->text());
                if (!forResults)
                    rs.SetValue(QStringLiteral("BetterThan"), (*optBetter)(0)->isChecked());
                rs.SetValue(QStringLiteral("Sex"), CurSex);
                if (MeetAgeGrouping == QLatin1String("O") && !cboDivision->currentText().trimmed().isEmpty())
                    rs.SetValue(QStringLiteral("Division"), cboDivision->value().trimmed());
                // The mile is stored as English even when the metric option is checked.
                rs.SetValue(QStringLiteral("Event_YM"), (*optMeasure)(0)->isChecked() && CurEvent != kEventMileRun
                                                            ? QStringLiteral("M")
                                                            : QStringLiteral("E"));
                const bool individual = (*SSOI_R)(0)->isChecked();
                rs.SetValue(QStringLiteral("I_R"), QString(individual ? kKindIndividual : kKindRelay));
                if (!individual)
                    rs.SetValue(QStringLiteral("AthsInRelay"), db::Variant::fromInteger(int(ValText(txtAthsInRelay->text()))));
                if (!forResults) {
                    // Reads the mark once more so that CutScore matches the box. An empty box
                    // stores 0, which LoadCuts shows as an empty box again.
                    txtCut_LostFocus();
                    rs.SetValue(QStringLiteral("Standard"), db::Variant(txtCut->text().isEmpty() ? 0 : CutScore));
                    rs.SetValue(QStringLiteral("Fee"), db::Variant::fromSingle(txtEntryFee->value()));
                }
                rs.Update();
                // Moves to the row just written, a newly added one included, before the list shows
                // the changes.
                rs.SetBookmark(rs.LastModified());
                events_->showListChanges();
            },
            ReportFailureAs(QStringLiteral("frmEvntAdd.SaveEvent")));
        if (!goOn) {
            reject();
            return;
        }
        if (stop)
            return;
        // Sub-events are offered for a combined event in the results when no other event holds
        // this number with the letter "1", the sign that they were already made. The check is
        // quiet because a hit is no error here.
        if (forResults && IsCombinedEvent(CurEvent) && GoodEventNumber(CurNumber, QStringLiteral("1"), true)) {
            if (ui::MsgBox(GetLocalText(1779, QStringLiteral("Create sub events for this ")) + gEventNames[size_t(CurEvent)]
                               + QStringLiteral(" ?"),
                           ui::vbYesNo, QString(), this)
                == ui::vbYes)
                CreateSubEvents(CurEvent, CurSex, CurLowAge);
        }
        // Entering events in pairs: after each save the gender flips, and after every second one
        // the age group is emptied. Counting from 0, saving a boys' event selects girls and keeps
        // the ages; saving that one clears the ages and selects boys. Option 2 is not flipped. No
        // closing message appears in this mode.
        if (!ForEdit && chkAltGender->checkState() != Qt::Unchecked) {
            int chosen = -1;
            for (int s : {0, 1, 2})
                if ((*SSOSex)(s)->isChecked()) {
                    chosen = s;
                    break;
                }
            ++AltGenderSaves;
            if (AltGenderSaves % 2 == 0) {
                if (cboDivision->isVisible())
                    cboDivision->setListIndex(0);
                txtAge[0]->clear();
                txtAge[1]->clear();
            }
            if (chosen == 0)
                SSOSex->select(1);
            else if (chosen == 1)
                SSOSex->select(0);
        } else {
            ui::MsgBox(closing, ui::vbOKOnly, QString(), this);
        }
    }
    // The highest number is read again from the table, so the next new event follows the one just
    // added. For an edited event the call returns at once.
    GetHighestMtEv();
    if (!ForEdit) {
        txtNumber->setText(QString::number(NextEventNumber));
        CurNumber = NextEventNumber;
    }
}

// Changes the note, the mark and a Dash or Run switch of a stored event. In the results the order
// matters: the event row is written first, then its RESULT rows are brought into line, and only
// then are the ranks worked out.
void frmEvntAdd::SaveEventSpecOnly()
{
    db::Recordset& rs = events_->DataEvents();
    if (!events_->toCurrentRow())
        return;
    // duplicateFound searches with CurNote, so the new note has to be in place before the call.
    CurNote = txtSpec->text();
    if (duplicateFound(true))
        return;
    // The key is kept because the RESULT rows of this event are found by it after the event row is
    // written.
    const qint64 key = rs.Value(QStringLiteral("MtEvent")).nzLong();
    // Only an event loaded as Dash or Run can change its code here. For any other event neither
    // branch applies.
    if ((*SSOptEvent)(kEventDash)->isChecked() && (LoadedEvent == kEventDash || LoadedEvent == kEventRun))
        CurEvent = kEventDash;
    else if ((*SSOptEvent)(kEventRun)->isChecked() && (LoadedEvent == kEventDash || LoadedEvent == kEventRun))
        CurEvent = kEventRun;
    rs.Edit();
    rs.SetValue(QStringLiteral("Ev_Spec"), txtSpec->text());
    if (CurEvent != LoadedEvent)
        rs.SetValue(QStringLiteral("Event"), db::Variant::fromInteger(CurEvent));
    if (!forResults) {
        rs.SetValue(QStringLiteral("BetterThan"), (*optBetter)(0)->isChecked());
        // Brings CutScore into line with the box before it is stored.
        txtCut_LostFocus();
        rs.SetValue(QStringLiteral("Standard"), db::Variant(txtCut->text().isEmpty() ? 0 : CutScore));
    }
    rs.Update();
    rs.SetBookmark(rs.LastModified());
    events_->showListChanges();
    if (forResults) {
        // The results follow their event: its note, and a Dash/Run switch as well.
        if (CurEvent != LoadedEvent)
            gDb.Execute(QStringLiteral("UPDATE RESULT SET EV_SPEC=?, EVENT=? WHERE MTEVENT=?"), db::dbFailOnError,
                        {db::Variant(txtSpec->text()), db::Variant(CurEvent), db::Variant(key)});
        else
            gDb.Execute(QStringLiteral("UPDATE RESULT SET EV_SPEC=? WHERE MTEVENT=?"), db::dbFailOnError,
                        {db::Variant(txtSpec->text()), db::Variant(key)});
        ui::MsgBox(GetLocalText(1774, QStringLiteral("Event Updated.  Events will now be Reranked.")), ui::vbOKOnly, QString(),
                   this);
        // An event with a distance is ranked by AddRank, one without by AddRankFieldEvents.
        if (CurDistance != 0)
            AddRank(PanelProgress(SSPProgress));
        else
            AddRankFieldEvents(PanelProgress(SSPProgress));
    } else {
        ui::MsgBox(GetLocalText(1773, QStringLiteral("Event Updated")), ui::vbOKOnly, QString(), this);
    }
}
} // namespace ks
