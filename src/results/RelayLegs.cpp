/*
 * Derives each relay leg's time from the cumulative splits, shows the legs beside their runners,
 * and stores a single leg as a result row of its own. The free functions do the arithmetic; the
 * frmSplits members build the frame, fill in names, then fill in times and stored marks, and write
 * one row per button click. They share the recordset rsRelayResult_, whose index and current row
 * are moved by the seeks here, so the index is set before seeking and values are copied out before
 * the next seek. ShowRelayLegs also leaves the relay's event in relayEvent_, which a later click
 * uses to tell a shuttle hurdle leg from a flat one.
 */
#include "results/RelayLegs.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "base/TextHelpers.h"
#include "core/EventKinds.h"
#include "core/MarkFormatting.h"
#include "core/ResultWriters.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/RankOne.h"
#include "data/ResultKinds.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

namespace relaylegs {

// Breaks the confirmation text into lines between the verb, the runner's name and the distance.
const QChar kCR(u'\r');

// Reads the split at index V itself, so leg 1 sits at index 1. An index outside the array gives 0,
// the same value as a split without a time, so callers need no bounds check of their own.
qint32 SplitAt(const SplitTimes& splits, int v)
{
    return v >= 0 && v < int(splits.size()) ? splits[size_t(v)] : 0;
}

// A stored leg's button: "Saved" on the window-background colour.
void ShowLegStored(QPushButton* button)
{
    button->setText(GetLocalText(2733));
    // The palette is copied, changed and set back, because the widget takes on the new colour
    // through setPalette.
    QPalette p = button->palette();
    p.setColor(QPalette::Button, p.color(QPalette::Window));
    button->setPalette(p);
}

// Runs STEP of procedure SOURCE under the common handler: 0 again, 2 leave (false), else go on.
bool GuardedStep(const char* source, const std::function<void()>& step)
{
    // False tells the caller to unload the window and return at once. As a step may be run again,
    // the steps passed in seek afresh and assign their outputs instead of adding to them. A return
    // inside a step ends that step and not the calling method.
    return RunHandledStep(step, ReportFailureAs(QStringLiteral("frmSplits.") + QLatin1String(source)));
}

} // namespace relaylegs

using relaylegs::SplitAt;

qint32 ProposedLegDistance(int event, qint32 distance, int runners)
{
    // The test on runners also keeps the division below from dividing by zero.
    if ((event != kEventRelay && event != kEventShuttleHurdleRelay) || runners <= 0)
        return 0;
    // The division is done in double so that the fraction reaches the rounding: 400 over 4 runners
    // gives 100, 100 over 8 is 12.5 and gives 12, and 300 over 8 is 37.5 and gives 38.
    return qint32(RoundHalfEven(double(distance) / runners));
}

qint32 LegTime(const SplitTimes& splits, int k)
{
    // Splits are cumulative, so the first leg's split is already its time. With splits 5200 and
    // 10500, leg 1 is 5200 and leg 2 is 10500 - 5200 = 5300.
    const qint32 split = SplitAt(splits, k);
    if (k <= 1)
        return split;
    // Without the earlier split the difference would charge this runner with the time of two legs,
    // so a gap on either side gives 0.
    const qint32 previous = SplitAt(splits, k - 1);
    return previous > 0 && split > 0 ? split - previous : 0;
}

QString LegTimeCell(const SplitTimes& splits, int k, bool* previousMissing)
{
    // Set ahead of the returns below, so a caller that passes the pointer gets a value for the
    // first leg too, where it is false.
    if (previousMissing)
        *previousMissing = k > 1 && SplitAt(splits, k - 1) <= 0;
    if (k <= 1)
        return FormatTime(SplitAt(splits, 1), true);
    // Zero covers a missing split as well as two equal ones, and both leave the cell empty. A
    // negative difference is not zero, so it is still formatted and the user can see the mistyped
    // split.
    const qint32 leg = LegTime(splits, k);
    return leg != 0 ? FormatTime(leg, true) : QString();
}

int LegEventCode(qint32 legDistance, bool hurdles, qint32 dashDistance)
{
    // Tested first, so the distance plays no part for a hurdles leg.
    if (hurdles)
        return kEventHurdles;
    // The limit itself still counts as a dash: with a dash distance of 400, a leg of 400 is a Dash
    // and one of 401 is a Run.
    return legDistance > dashDistance ? kEventRun : kEventDash;
}

// --- the relay frame of the editor ----------------------------------------------------------

void frmSplits::buildRelayFrame()
{
    // The widgets get the frame as their parent, so Qt deletes them together with it and the
    // member arrays merely point at them.
    SSFRelay = new QGroupBox(QStringLiteral("Relay Runners"), this);
    SSFRelay->setObjectName(QStringLiteral("SSFRelay"));
    auto* layout = new QGridLayout(SSFRelay);
    TDBGSwimmers = new ui::DataGrid(SSFRelay, QStringLiteral("TDBGSwimmers"));
    TDBGSwimmers->setReadOnly(true);
    TDBGSwimmers->setFocusPolicy(Qt::NoFocus);
    TDBGSwimmers->setRecordSelectors(0, false);
    // Column 1 takes the last name, column 2 the first name and column 3 the leg time;
    // LoadRelaySwimmers and ShowRelayLegs write to these numbers.
    const int widths[4] = {400, 1400, 1200, 1000};
    for (int c = 0; c < 4; ++c) {
        ui::GridColumn col;
        col.width = widths[c];
        col.locked = true;
        col.allowFocus = false;
        if (c == 0 || c == 3)
            col.alignment = Qt::AlignRight | Qt::AlignVCenter;
        TDBGSwimmers->addColumn(col);
    }
    TDBGSwimmers->applyColumns();
    // The grid spans the eight rows that the label, box and button of legs 1 to 8 occupy beside
    // it.
    layout->addWidget(TDBGSwimmers, 0, 0, 8, 1);
    for (int i = 0; i < 8; ++i) {
        lbldist[size_t(i)] = new QLabel(QStringLiteral("Distance"), SSFRelay);
        lbldist[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("lbldist"), i));
        txtDist[size_t(i)] = new QLineEdit(SSFRelay);
        txtDist[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("txtDist"), i));
        cmdSaveSplit[size_t(i)] = new QPushButton(QStringLiteral("Not Saved"), SSFRelay);
        cmdSaveSplit[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("cmdSaveSplit"), i));
        cmdSaveSplit[size_t(i)]->setToolTip(QStringLiteral("Save Relay Leg as Result"));
        // In a dialog an auto-default button can be pressed by Enter, which would start saving a
        // leg while a distance is being typed.
        cmdSaveSplit[size_t(i)]->setAutoDefault(false);
        // The index is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        connect(cmdSaveSplit[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSaveSplit_Click(i); });
        layout->addWidget(lbldist[size_t(i)], i, 1);
        layout->addWidget(txtDist[size_t(i)], i, 2);
        layout->addWidget(cmdSaveSplit[size_t(i)], i, 3);
    }
    SSFRelay->setVisible(false);
}

// Collects the names first and writes them to the grid cells at the end, so a lookup that fails
// halfway leaves the cells as they were. AthsInRelay may not exceed 8, the size of the name array.
void frmSplits::LoadRelaySwimmers()
{
    const int rows = AthsInRelay;
    std::array<std::pair<QString, QString>, 8> names{};
    db::Recordset athletes;
    const bool go = relaylegs::GuardedStep("LoadRelaySwimmers", [&] {
        athletes = gDb.OpenRecordset(QStringLiteral("ATHLETE"), db::dbOpenTable);
        athletes.SetIndex(QStringLiteral("ZID"));
    });
    if (!go) {
        Unload();
        return;
    }
    for (int k = 1; k <= rows && athletes.IsOpen(); ++k) {
        const qint32 key = Ath(k);
        // A leg without a runner keeps its blank pair of names, and so does a key that the seek
        // below does not find.
        if (key == 0)
            continue;
        const bool goOn = relaylegs::GuardedStep("LoadRelaySwimmers", [&] {
            athletes.Seek(QStringLiteral("="), db::Variant(key));
            if (!athletes.NoMatch())
                names[size_t(k - 1)] = {ProperCaseName(athletes.Value(QStringLiteral("Last")).nzString()),
                                        ProperCaseName(athletes.Value(QStringLiteral("First")).nzString())};
        });
        if (!goOn) {
            athletes.Close();
            Unload();
            return;
        }
    }
    athletes.Close();
    // Runner k belongs to row k - 1, and the upper bound keeps the loop inside the cell array when
    // it has fewer rows than the relay has runners.
    for (int r = 0; r < rows && r <= runnerCells_.upperBound(1); ++r) {
        runnerCells_.setValue(r, 1, names[size_t(r)].first);
        runnerCells_.setValue(r, 2, names[size_t(r)].second);
    }
}

// Fills the time column and sets button, distance box and saved mark for each leg whose previous
// split is present. It looks up the relay's own row first, because the key of a stored leg is made
// from that row's meet, event and stage.
void frmSplits::ShowRelayLegs()
{
    if (!loaded_ || !rsRelayResult_.IsOpen())
        return;
    const int legs = callerRunners_;
    db::Variant meet, mtEvent, stage;
    qint32 distance = 0;
    const bool go = relaylegs::GuardedStep("ShowRelayLegs", [&] {
        rsRelayResult_.SetIndex(QStringLiteral("ZID"));
        rsRelayResult_.Seek(QStringLiteral("="), db::Variant(ResultID));
        // Leaves just this step. With no relay row the distance stays 0, so the proposal below is
        // 0 as well and no distance is filled in.
        if (rsRelayResult_.NoMatch())
            return;
        meet = rsRelayResult_.Value(QStringLiteral("MEET"));
        mtEvent = rsRelayResult_.Value(QStringLiteral("MTEVENT"));
        relayEvent_ = int(rsRelayResult_.Value(QStringLiteral("EVENT")).nzLong());
        distance = qint32(rsRelayResult_.Value(QStringLiteral("DISTANCE")).nzLong());
        stage = db::Variant(rsRelayResult_.Value(QStringLiteral("F_P")).nzString());
    });
    if (!go) {
        Unload();
        return;
    }
    const qint32 proposed = ProposedLegDistance(relayEvent_, distance, legs);
    // From here on the seeks use the five-part key of meet, athlete, kind, event and stage, so the
    // index is changed once before the loop.
    if (!relaylegs::GuardedStep("ShowRelayLegs", [&] { rsRelayResult_.SetIndex(QStringLiteral("Meet")); })) {
        Unload();
        return;
    }
    for (int k = 1; k <= legs; ++k) {
        bool previousMissing = false;
        const QString cell = LegTimeCell(splitArray_, k, &previousMissing);
        if (k <= runnerCells_.upperBound(1) + 1)
            runnerCells_.setValue(k - 1, 3, cell.isEmpty() ? QVariant() : QVariant(cell));
        if (previousMissing)
            continue; // the leg keeps its button, box and mark
        QPushButton* button = cmdSaveSplit[size_t(k - 1)];
        QLineEdit* box = txtDist[size_t(k - 1)];
        const bool goOn = relaylegs::GuardedStep("ShowRelayLegs", [&] {
            // The kind in the key separates a stored leg from other results the same athlete has
            // in this event and stage.
            rsRelayResult_.Seek(QStringLiteral("="),
                                {meet, db::Variant(Ath(k)), db::Variant(QString(kKindRelayLeg)), mtEvent, stage});
            if (!rsRelayResult_.NoMatch()) {
                relaylegs::ShowLegStored(button);
                // The distance saved with the leg takes precedence over the equal share, as the
                // user may have typed a different one.
                box->setText(QString::number(rsRelayResult_.Value(QStringLiteral("DISTANCE")).nzLong()));
                legSaved_[size_t(k - 1)] = true;
            } else {
                button->setText(GetLocalText(565));
                // When nothing is proposed, as for a medley, the box keeps what it holds.
                if (proposed != 0)
                    box->setText(QString::number(proposed));
                legSaved_[size_t(k - 1)] = false;
            }
        });
        if (!goOn) {
            Unload();
            return;
        }
    }
}

// Checks the time and the distance before anything is looked up or written. Buttons count from 0
// and legs from 1, so button 2 saves leg 3.
void frmSplits::cmdSaveSplit_Click(int index)
{
    if (index < 0 || index >= 8 || !loaded_)
        return;
    const int leg = index + 1;
    const qint32 athlete = Ath(leg);
    const qint32 legTime = LegTime(splitArray_, leg);
    // Zero means that this leg's split or the one before it is missing, or that the two are equal.
    if (legTime == 0) {
        ui::MsgBox(GetLocalText(2734), ui::vbOKOnly, QString(), this);
        return;
    }
    if (legTime < 0) {
        // A split below the one before it is a typing slip, not a leg.
        ui::MsgBox(GetLocalText(9261), ui::vbOKOnly, QString(), this);
        return;
    }
    if (ValText(txtDist[size_t(index)]->text()) == 0) {
        ui::MsgBox(GetLocalText(2735), ui::vbOKOnly, QString(), this);
        return;
    }
    SaveRelayLeg(legTime, leg, athlete, relayEvent_ == kEventShuttleHurdleRelay);
    if (index < int(legSaved_.size()))
        legSaved_[size_t(index)] = false;
}

// Runs the save under the common handler and sees to it that a half-finished edit does not stay
// open on the shared recordset. A leg without a runner is passed over silently.
void frmSplits::SaveRelayLeg(qint32 legTime, int leg, qint32 athlete, bool hurdles)
{
    if (athlete == 0 || leg < 1 || leg > 8 || !rsRelayResult_.IsOpen())
        return;
    const int row = leg - 1;
    // Shared with saveRelayLegRow by reference, so the catch block knows whether an edit was begun
    // before the failure.
    bool writing = false;
    // Reported on failure; the leg stays as it was stored and the window stays usable.
    RunHandledStep(
        [&] {
            try {
                saveRelayLegRow(legTime, row, athlete, hurdles, writing);
            } catch (...) {
                if (writing)
                    rsRelayResult_.CancelUpdate();
                writing = false;
                // Thrown on so that the handler around this step can report it; the catch block is
                // there just to drop the pending edit.
                throw;
            }
        },
        ReportFailureAs(QStringLiteral("frmSplits.SaveRelayLeg")));
}

// Works in a fixed order: check the athlete, read the relay's row, ask the user, write, then rank.
// Everything before the question can be abandoned without undoing anything.
void frmSplits::saveRelayLegRow(qint32 legTime, int row, qint32 athlete, bool hurdles, bool& writing)
{
    // A leg stored under a key whose athlete is gone could never be listed or ranked.
    db::Recordset athletes = gDb.OpenRecordset(QStringLiteral("ATHLETE"), db::dbOpenTable);
    athletes.SetIndex(QStringLiteral("ZID"));
    athletes.Seek(QStringLiteral("="), db::Variant(athlete));
    const bool gone = athletes.NoMatch();
    athletes.Close();
    if (gone) {
        ui::MsgBox(GetLocalText(9262), ui::vbOKOnly, relayTitle_, this);
        return;
    }
    rsRelayResult_.SetIndex(QStringLiteral("ZID"));
    rsRelayResult_.Seek(QStringLiteral("="), db::Variant(ResultID));
    if (rsRelayResult_.NoMatch())
        return;
    // These are copied into locals now because the seek for the leg moves the same recordset off
    // the relay's row.
    const db::Variant meet = rsRelayResult_.Value(QStringLiteral("MEET"));
    const db::Variant mtEvent = rsRelayResult_.Value(QStringLiteral("MTEVENT"));
    const db::Variant team = rsRelayResult_.Value(QStringLiteral("TEAM"));
    const QString stage = rsRelayResult_.Value(QStringLiteral("F_P")).nzString();
    const QString unit = rsRelayResult_.Value(QStringLiteral("MARK_YD")).nzString();
    const qint32 distance = qint32(RoundHalfEven(ValText(txtDist[size_t(row)]->text())));
    // The event follows the distance typed for this leg, so within one medley a short leg can be
    // stored as a Dash and a long one as a Run.
    const int event = LegEventCode(distance, hurdles, gOptDashDistance);
    rsRelayResult_.SetIndex(QStringLiteral("Meet"));
    const QString question = runnerCells_.value(row, 2).toString() + QLatin1Char(' ') + runnerCells_.value(row, 1).toString()
                             + relaylegs::kCR + QString::number(distance) + GetLocalText(2730);
    // The same key that ShowRelayLegs uses, so a leg shown there as stored is found here and
    // overwritten instead of being added twice.
    rsRelayResult_.Seek(QStringLiteral("="),
                        {meet, db::Variant(athlete), db::Variant(QString(kKindRelayLeg)), mtEvent, db::Variant(stage)});
    const bool found = !rsRelayResult_.NoMatch();
    const QString verb = GetLocalText(found ? 2732 : 2731);
    // Asked before Edit or AddNew, so no edit is open while the message box waits or when the
    // answer is not Yes.
    if (ui::MsgBox(verb + relaylegs::kCR + question, ui::vbYesNo, relayTitle_, this) != ui::vbYes)
        return;
    // Raised before the edit is opened, so that a failure in the lines up to Update is followed by
    // CancelUpdate.
    writing = true;
    if (found)
        rsRelayResult_.Edit();
    else
        rsRelayResult_.AddNew();
    rsRelayResult_.SetValue(QStringLiteral("MEET"), meet);
    rsRelayResult_.SetValue(QStringLiteral("TEAM"), team);
    rsRelayResult_.SetValue(QStringLiteral("MTEVENT"), mtEvent);
    rsRelayResult_.SetValue(QStringLiteral("F_P"), stage);
    rsRelayResult_.SetValue(QStringLiteral("ATHLETE"), athlete);
    rsRelayResult_.SetValue(QStringLiteral("I_R"), QString(kKindRelayLeg));
    rsRelayResult_.SetValue(QStringLiteral("DISTANCE"), distance);
    rsRelayResult_.SetValue(QStringLiteral("EVENT"), db::Variant::fromInteger(event));
    // A leg time is an automatic time: its sort key is the time, with no hand-time offset.
    SetResultMark({.score = legTime, .unit = unit, .timing = QString(), .event = event, .distance = distance}, rsRelayResult_);
    // Written on both paths, so overwriting a stored leg also clears a place or points it had.
    rsRelayResult_.SetValue(QStringLiteral("PLACE"), db::Variant::fromInteger(0));
    rsRelayResult_.SetValue(QStringLiteral("POINTS"), db::Variant::fromInteger(0));
    rsRelayResult_.Update();
    writing = false;
    // After an AddNew the current row is not necessarily the new one; moving to the last modified
    // row makes the reads below come from the leg just written.
    rsRelayResult_.SetBookmark(rsRelayResult_.LastModified());
    const int storedEvent = int(rsRelayResult_.Value(QStringLiteral("EVENT")).nzLong());
    const qint32 storedDistance = qint32(rsRelayResult_.Value(QStringLiteral("DISTANCE")).nzLong());
    // Ranking comes after Update, when the row is stored, and uses the event and distance read
    // back from it.
    AddRankForOneRelayLeg(athlete, storedEvent, storedDistance);
    relaylegs::ShowLegStored(cmdSaveSplit[size_t(row)]);
}

} // namespace ks
