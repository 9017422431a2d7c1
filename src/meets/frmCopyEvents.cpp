/*
 * Runs the dialog that replaces one kind of event in the current meet with copies from another
 * meet. The constructor lists the meets for the event window's age grouping, the options set
 * entryEvents_ and both_, and OK starts CopyEvents, which checks the target, picks the source rows
 * and copies them in one transaction. Copies get new keys, so links between events, entries and
 * relay teams are rewritten through old-to-new maps. gCurrentMeet is the target throughout, and
 * gMeetIds turns a row of the meet list into a meet number. After a successful copy the counts
 * take the place of the options.
 */
#include "meets/frmCopyEvents.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/EntryEventCopy.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "meets/frmEvent.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ks {

namespace frmCopyEventsLocal {

// Copies every field of FROM but the key KEY into the new row of TO.
void CopyFields(const db::Recordset& from, db::Recordset& to, const QString& key)
{
    // Fields are matched by name, so the two tables may order them differently. The key is left
    // out, whatever its case, so that the new row keeps the one it has after AddNew.
    for (int i = 0; i < from.FieldCount(); ++i) {
        const QString name = from.Fields(i).Name();
        if (name.compare(key, Qt::CaseInsensitive) != 0)
            to.SetValue(name, from.Value(i));
    }
}

} // namespace frmCopyEventsLocal

using namespace frmCopyEventsLocal;

// EVENTS may be null: the age grouping and the target's caption are then empty. The target meet is
// shown by the caption of the event window's grid, so that caption has to be set before this
// dialog is built.
frmCopyEvents::frmCopyEvents(frmEvent* events, QWidget* parent) : ui::Dialog(parent), events_(events)
{
    setWindowTitle(QStringLiteral("Copy Events"));
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The object names carry the array index, as in LabelArray(5), to match the name and index
    // pairs in LoadFormStrings.
    auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    cboMeets = new QComboBox(this);
    cboMeets->setObjectName(QStringLiteral("cboMeets"));
    form->addRow(label("LabelArray(5)", "Copy Events from Meet:"), cboMeets);
    lblCurrentMeet = label("lblCurrentMeet", "");
    form->addRow(label("LabelArray(3)", "Copy Events into Meet:"), lblCurrentMeet);
    outer->addLayout(form);
    lblAgeGrouping = label("lblAgeGrouping", "");
    outer->addWidget(lblAgeGrouping);

    auto* options = new QHBoxLayout;
    SSFOptions = ui::MakeFrame(this, QStringLiteral("SSFOptions"), "Copy Options");
    auto* fo = new QVBoxLayout(SSFOptions);
    SSOCopy = ui::MakeOptions(this, QStringLiteral("SSOCopy"), {"All Events", "Individual Events Only", "Relay Events Only"}, fo);
    chkIncludeEntries = ui::MakeCheck(SSFOptions, "chkIncludeEntries", "Also Copy Entries ");
    fo->addWidget(chkIncludeEntries);
    options->addWidget(SSFOptions);
    QGroupBox* kinds = ui::MakeFrame(this, QStringLiteral("SSFrame1"), "Copy Options");
    auto* fk = new QVBoxLayout(kinds);
    SSOEvent = ui::MakeOptions(this, QStringLiteral("SSOEvent"), {"Entry Events", "Results Events", "Both"}, fk);
    options->addWidget(kinds);
    outer->addLayout(options);

    SSFResults = ui::MakeFrame(this, QStringLiteral("SSFResults"), "");
    auto* fr = new QFormLayout(SSFResults);
    const char* const counts[3][2] = {{"LabelArray(0)", "Entry Events Copied:"},
                                      {"LabelArray(1)", "Entries Copied:"},
                                      {"LabelArray(2)", "Result Events Copied:"}};
    for (int i = 0; i < 3; ++i) {
        lblCopied[size_t(i)] = label(QStringLiteral("lblCopied(%1)").arg(i).toLatin1().constData(), "0");
        fr->addRow(label(counts[i][0], counts[i][1]), lblCopied[size_t(i)]);
    }
    SSFResults->setVisible(false);
    outer->addWidget(SSFResults);
    ui::AddButtonRow(
        this, outer, QStringLiteral("cmdDone"), {"OK", "Cancel"}, [this](int i) { cmdDone_Click(i); },
        [this](int i, QPushButton* b) { cmdDone[size_t(i)] = b; });
    connect(SSOEvent, &ui::OptionArray::Click, this, &frmCopyEvents::SSOEvent_Click);

    formLoad(QStringLiteral("frmCopyEvents"));
    ui::ShowOption(SSOCopy, 0);
    ui::ShowOption(SSOEvent, 0);
    const QString grouping = events_ ? events_->AgeGrouping : QString();
    bool allKinds = true;
    LoadMeetArray(this, allKinds, false, 0, grouping);
    lblCurrentMeet->setText(events_ ? events_->TDBGEvents->caption() : QString());
    entryEvents_ = true;
    // Wording for the messages in showEvent. Anything but A or D, an empty grouping included,
    // reads as Open.
    grouping_ = grouping == QLatin1String("A")   ? GetLocalText(606, QStringLiteral("Age Groups"))
                : grouping == QLatin1String("D") ? GetLocalText(607, QStringLiteral("Age Divisions"))
                                                 : GetLocalText(605, QStringLiteral("Open"));
}

void frmCopyEvents::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    static const std::vector<ui::CaptionItem> table = {
        {QString(), -1, P::Caption, 9850},
        {QStringLiteral("LabelArray"), 5, P::Caption, 9851},
        {QStringLiteral("LabelArray"), 3, P::Caption, 9852},
        {QStringLiteral("SSFOptions"), -1, P::Caption, 9853},
        {QStringLiteral("SSOCopy"), 0, P::Caption, 9854},
        {QStringLiteral("SSOCopy"), 1, P::Caption, 9855},
        {QStringLiteral("SSOCopy"), 2, P::Caption, 9856},
        {QStringLiteral("chkIncludeEntries"), -1, P::Caption, 9857},
        {QStringLiteral("SSFrame1"), -1, P::Caption, 9853},
        {QStringLiteral("SSOEvent"), 0, P::Caption, 319},
        {QStringLiteral("SSOEvent"), 1, P::Caption, 9858},
        {QStringLiteral("SSOEvent"), 2, P::Caption, 133},
        {QStringLiteral("LabelArray"), 0, P::Caption, 9859},
        {QStringLiteral("LabelArray"), 1, P::Caption, 9860},
        {QStringLiteral("LabelArray"), 2, P::Caption, 9861},
        {QStringLiteral("cmdDone"), 0, P::Caption, 223},
        {QStringLiteral("cmdDone"), 1, P::Caption, 222},
    };
    // The table sets the second button to text 222, so the Close wording has to be restored after
    // this call. isVisibleTo ignores whether the dialog itself is on screen; with isVisible, a
    // dialog not yet shown would look like one whose copy is done.
    ui::ApplyCaptions(this, table);
    // After a copy the second button closes the dialog.
    if (!cmdDone[0]->isVisibleTo(this))
        cmdDone[1]->setText(GetLocalText(452, QStringLiteral("Close")));
}

void frmCopyEvents::showEvent(QShowEvent* e)
{
    ui::Dialog::showEvent(e);
    // A dialog can be shown more than once; the check for meets and the heading text belong to the
    // first time.
    if (activated_)
        return;
    activated_ = true;
    // A list with a single item is treated like an empty one.
    if (cboMeets->count() <= 1) {
        ui::MsgBox(GetLocalText(9862, QStringLiteral("No meets available that match Event Age Grouping of current meet (%1)."))
                       .arg(grouping_),
                   ui::vbOKOnly, QString(), this);
        // The close is put off to the event loop so that the show in progress can finish first.
        // With the dialog as context, the call is dropped if the dialog is destroyed before then.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    lblAgeGrouping->setText(
        GetLocalText(9863, QStringLiteral("Meets matching Age Grouping of current meet : %1")).arg(grouping_));
}

// Index 0 gives entry events, 1 result events and 2 both. Entries can go along only with entry
// events, so index 1 clears and disables their check box; going back to 0 or 2 enables it but does
// not tick it again.
void frmCopyEvents::SSOEvent_Click(int index)
{
    entryEvents_ = index == 0 || index == 2;
    both_ = index == 2;
    if (index == 1) {
        chkIncludeEntries->setChecked(false);
        chkIncludeEntries->setEnabled(false);
    } else {
        chkIncludeEntries->setEnabled(true);
    }
}

void frmCopyEvents::cmdDone_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    // The flags are read from the option again because CopyEvents clears both when it falls back
    // to result events. A second try after a refusal thus starts from what is selected on screen.
    const int kind = SSOEvent->value();
    both_ = kind == 2;
    entryEvents_ = kind == 0 || kind == 2;
    // Success hides OK, so one dialog makes one copy. After a refusal or failure the options stay
    // as they are and another meet can be picked.
    if (CopyEvents()) {
        SSFOptions->setVisible(false);
        cmdDone[0]->setVisible(false);
        SSFResults->setVisible(true);
        cmdDone[1]->setText(GetLocalText(452, QStringLiteral("Close")));
    }
}

bool frmCopyEvents::any(const QString& sql)
{
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot);
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

bool frmCopyEvents::AlreadyHasEvents(bool entryEvents)
{
    return any(
        (entryEvents ? QStringLiteral("Select * from MtEventE where Meet=") : QStringLiteral("Select * from MtEvent where Meet="))
        + QString::number(gCurrentMeet));
}

// Entries refer to events by key, and the copy deletes the target's entry events, so any entry in
// the meet rules the copy out. AlreadyHasResults does the same for result events.
bool frmCopyEvents::AlreadyHasEntries()
{
    return any(QStringLiteral("Select * from Entry where Meet=") + QString::number(gCurrentMeet));
}
bool frmCopyEvents::AlreadyHasResults()
{
    return any(QStringLiteral("Select * from Result where Meet=") + QString::number(gCurrentMeet));
}

// Works in three stages: the checks and questions, which change nothing; the copy, inside a
// transaction; and the counts. Returns false when the person declines, a check refuses or the copy
// fails, and true once the rows are in.
bool frmCopyEvents::CopyEvents()
{
    const int row = cboMeets->currentIndex();
    // Row r of the list belongs to gMeetIds[r + 1], so row 0 reads element 1; the list and the
    // array must stay in step while the dialog is open. With no row chosen the source is 0.
    const qint32 source = row >= 0 && row + 1 < int(gMeetIds.size()) ? gMeetIds[size_t(row) + 1] : 0;
    const qint32 target = gCurrentMeet;
    if (source == target) {
        ui::MsgBox(GetLocalText(9864, QStringLiteral("You are trying to copy events from the current meet to itself.")),
                   ui::vbOKOnly, QString(), this);
        return false;
    }
    const QString S = QString::number(source), C = QString::number(target);
    QString table;
    db::Recordset from;
    // Runs once, or twice when both kinds were asked for and the source has no entry events. The
    // second pass repeats the checks because they then concern another table of the target meet.
    for (;;) {
        if (entryEvents_) {
            if (AlreadyHasEntries()) {
                ui::MsgBox(GetLocalText(9865, QStringLiteral("This meet already has entries.  You can't copy new events.")),
                           ui::vbOKOnly, QString(), this);
                return false;
            }
            // The question comes up only when there is something to overwrite, and any answer but
            // Yes leaves. Nothing has been deleted at this point.
            if (AlreadyHasEvents(true)
                && ui::MsgBox(
                       GetLocalText(9866, QStringLiteral("There are already Entry Events for this Meet.")) + QStringLiteral("\r")
                           + GetLocalText(9867, QStringLiteral("Do you want to overwrite the existing events ?"))
                           + QStringLiteral("\r")
                           + GetLocalText(
                               9868, QStringLiteral("Every entry event of this meet is replaced, whichever events are copied.")),
                       ui::vbYesNo, GetLocalText(9869, QStringLiteral("Overwrite Exiting Entry Events")), this)
                       != ui::vbYes)
                return false;
        } else {
            if (AlreadyHasResults()) {
                ui::MsgBox(GetLocalText(9870, QStringLiteral("This meet already has results.  You can't copy new events.")),
                           ui::vbOKOnly, QString(), this);
                return false;
            }
            if (AlreadyHasEvents(false)
                && ui::MsgBox(
                       GetLocalText(9871, QStringLiteral("There are already Result Events for this Meet.")) + QStringLiteral("\r")
                           + GetLocalText(9872, QStringLiteral("Do you want to overwrite the existing Result events?"))
                           + QStringLiteral("\r")
                           + GetLocalText(
                               9873, QStringLiteral("Every result event of this meet is replaced, whichever events are copied.")),
                       ui::vbYesNo, GetLocalText(9874, QStringLiteral("Overwrite Exiting Events")), this)
                       != ui::vbYes)
                return false;
        }
        table = entryEvents_ ? QStringLiteral("MtEventE") : QStringLiteral("MtEvent");
        QString sql = QStringLiteral("Select * from ") + table + QStringLiteral(" where meet=") + S;
        const int which = SSOCopy->value();
        if (which == 1)
            sql += QStringLiteral(" and ") + table + QStringLiteral(".I_R = '%1'").arg(kKindIndividual);
        else if (which == 2)
            sql += QStringLiteral(" and ") + table + QStringLiteral(".I_R = '%1'").arg(kKindRelay);
        from = gDb.OpenRecordset(sql, db::dbOpenSnapshot);
        if (!from.Eof())
            break;
        from.Close();
        // Clearing both flags turns the request into a plain copy of result events, so the next
        // pass cannot come back here.
        if (both_ && entryEvents_) {
            both_ = entryEvents_ = false;
            ui::MsgBox(
                GetLocalText(9875, QStringLiteral("No Entry Events found in selected Meet.  Will try to copy Result Events.")),
                ui::vbOKOnly, QString(), this);
            continue;
        }
        ui::MsgBox(GetLocalText(9876, QStringLiteral("You selected meet does not have any Events defined.")), ui::vbOKOnly,
                   QString(), this);
        return false;
    }

    // After the fallback to result events the box may still be ticked, hence the test of
    // entryEvents_ as well.
    const bool withEntries = entryEvents_ && chkIncludeEntries->isChecked();
    int events = 0, entries = 0;
    // All or nothing; a copy that fails is taken back whole and reported.
    const bool copied = RunHandledStep(
        [&] {
            db::Transaction transaction(gDb);
            db::Recordset to = gDb.OpenRecordset(table, db::dbOpenTable);
            // The old events go inside the transaction, so a failure further on brings them back.
            // The delete covers the whole meet, even when only individual or relay events are
            // copied.
            gDb.Execute(QStringLiteral("Delete * from ") + table + QStringLiteral(" where meet=") + C, db::dbFailOnError);
            QHash<qint64, qint64> newKeyOf; // source event key -> its copy
            QHash<qint64, qint64> newRelayOf;
            for (; !from.Eof(); from.MoveNext()) {
                // An event numbered 0 is neither copied nor counted, and gets no place in
                // newKeyOf.
                if (ValText(from.Value(QStringLiteral("MTEV")).nzString()) == 0)
                    continue;
                to.AddNew();
                CopyFields(from, to, QStringLiteral("MTEVENT"));
                to.SetValue(QStringLiteral("MEET"), db::Variant(target));
                // The new key is read between AddNew and Update, while the new row is still the
                // current one.
                const qint64 newKey = to.Value(QStringLiteral("MTEVENT")).nzLong();
                to.Update();
                ++events;
                const qint64 oldKey = from.Value(QStringLiteral("MTEVENT")).nzLong();
                newKeyOf.insert(oldKey, newKey);
                if (!withEntries)
                    continue;
                db::Recordset rows = gDb.OpenRecordset(QStringLiteral("Select * from Entry where meet=") + S
                                                           + QStringLiteral(" and MtEvent=") + QString::number(oldKey),
                                                       db::dbOpenSnapshot);
                db::Recordset entryOut = gDb.OpenRecordset(QStringLiteral("ENTRY"), db::dbOpenTable);
                for (; !rows.Eof(); rows.MoveNext()) {
                    entryOut.AddNew();
                    CopyFields(rows, entryOut, QStringLiteral("Entry"));
                    entryOut.SetValue(QStringLiteral("Meet"), db::Variant(target));
                    entryOut.SetValue(QStringLiteral("MtEvent"), db::Variant(newKey));
                    if (rows.Value(QStringLiteral("I_R")).nzString() == kKindRelay) {
                        // The relay team comes along under a key of its own.
                        const qint64 relay = rows.Value(QStringLiteral("Athlete")).nzLong();
                        // Several entries can name the same relay team. The first one copies the
                        // team and records its new key; the others find it in the map, so the team
                        // is not doubled.
                        if (!newRelayOf.contains(relay)) {
                            db::Recordset team = gDb.OpenRecordset(
                                QStringLiteral("Select * from RELAY where RELAY=") + QString::number(relay), db::dbOpenSnapshot);
                            if (!team.Eof()) {
                                db::Recordset relayOut = gDb.OpenRecordset(QStringLiteral("RELAY"), db::dbOpenTable);
                                relayOut.AddNew();
                                CopyFields(team, relayOut, QStringLiteral("RELAY"));
                                relayOut.SetValue(QStringLiteral("MEET"), db::Variant(target));
                                newRelayOf.insert(relay, relayOut.Value(QStringLiteral("RELAY")).nzLong());
                                relayOut.Update();
                                relayOut.Close();
                            }
                            team.Close();
                        }
                        if (newRelayOf.contains(relay))
                            entryOut.SetValue(QStringLiteral("Athlete"), db::Variant(newRelayOf.value(relay)));
                    }
                    entryOut.Update();
                    ++entries;
                }
                entryOut.Close();
                rows.Close();
            }
            to.Close();
            from.Close();
            // Links are mended after the loop because a component may be copied before its total.
            // For example, total 40 becomes 90, and its component's copy still says 40 until the
            // update for 40 turns that into 90. The update is limited to the target meet, so the
            // source's own components keep their link.
            if (!entryEvents_) {
                // Each component points at its own total's copy, found through the source's link.
                for (auto it = newKeyOf.constBegin(); it != newKeyOf.constEnd(); ++it)
                    gDb.Execute(
                        QStringLiteral("UPDATE MTEVENT SET MULTIEVENTID=? WHERE MEET=? AND MULTIEVENTID=? AND MTEVENT IN (")
                            + QStringLiteral("SELECT MTEVENT FROM MTEVENT WHERE MEET=") + C + QStringLiteral(")"),
                        db::dbFailOnError, {db::Variant(it.value()), db::Variant(target), db::Variant(it.key())});
                // A component whose total was not copied belongs to none.
                gDb.Execute(
                    QStringLiteral("UPDATE MTEVENT SET MULTIEVENTID=0 WHERE MEET=? AND MULTIEVENTID>0 AND MULTIEVENTID NOT IN ")
                        + QStringLiteral("(SELECT MTEVENT FROM MTEVENT WHERE MEET=") + C + QStringLiteral(")"),
                    db::dbFailOnError, {db::Variant(target)});
            }
            transaction.commit();
        },
        ReportFailureOnceAs(QStringLiteral("frmCopyEvents.CopyEvents")));
    if (!copied) {
        from.Close();
        return false;
    }
    lblCopied[entryEvents_ ? 0 : 2]->setText(QString::number(events));
    lblCopied[1]->setText(QString::number(entries));
    // both_ is still set only if entry events were copied above. The result events are then made
    // from entry events by CopyEntryEventsToResults, after the transaction has ended, and not from
    // the source meet's result events.
    if (both_)
        lblCopied[2]->setText(QString::number(CopyEntryEventsToResults()));
    return true;
}

} // namespace ks
