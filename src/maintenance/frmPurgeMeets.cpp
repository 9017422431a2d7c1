/*
 * Fills a checkable list of meets from the date and meet-type filters, deletes the ticked ones in
 * one run, and reports how many went and which were refused. LoadMeets builds the list; MeetKeys
 * holds the database key of each row by position, so the list and the keys have to be rebuilt
 * together. cmdPurge_Click opens the outer transaction and PurgeMeet nests one inside it for each
 * meet, so a refused meet does not undo the others. purged_ remembers that a run took place, which
 * makes closing the form rebuild the ranks, and reranked_ keeps that from happening twice.
 */
#include "maintenance/frmPurgeMeets.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "data/DatabaseGlobals.h"
#include "data/RanksPending.h"
#include "data/RowDeletions.h"
#include "maintenance/MessageBreaks.h"
#include "maintenance/PurgeRanking.h"
#include "maintenance/RepairDatabase.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/WindowKit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

// The order matters: the widgets are made first, then captioned_ is filled, since LoadFormStrings
// reads both. The first LoadMeets comes last because it reads the check boxes, the dates and the
// meet-type combo.
frmPurgeMeets::frmPurgeMeets(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Purge Meets"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    SSPanelInfo = ui::MakeInfoPanel(this, QStringLiteral("SSPanelInfo"));
    outer->addWidget(SSPanelInfo);
    auto* filters = new QHBoxLayout;
    auto* since = ui::MakeFrame(this, QStringLiteral("fraSince"), "Purge Meets Since");
    auto* sinceLay = new QVBoxLayout(since);
    SSDateSince = new ui::DateCombo(since, QStringLiteral("SSDateSince"));
    chkUseSince = ui::MakeCheck(since, "chkUseSince", "Use Since Date");
    sinceLay->addWidget(SSDateSince);
    sinceLay->addWidget(chkUseSince);
    auto* until = ui::MakeFrame(this, QStringLiteral("fraUntil"), "Purge Meets Until");
    auto* untilLay = new QVBoxLayout(until);
    SSDateUntil = new ui::DateCombo(until, QStringLiteral("SSDateUntil"));
    chkUseUntil = ui::MakeCheck(until, "chkUseUntil", "Use Until Date");
    untilLay->addWidget(SSDateUntil);
    untilLay->addWidget(chkUseUntil);
    auto* type = ui::MakeFrame(this, QStringLiteral("fraType"), "Purge by Meet Type");
    auto* typeLay = new QHBoxLayout(type);
    auto* typeLabel = new QLabel(QStringLiteral("Meet Type:"), type);
    CSCboMeetType = new ui::MultiColumnCombo(type, QStringLiteral("CSCboMeetType"));
    typeLay->addWidget(typeLabel);
    typeLay->addWidget(CSCboMeetType);
    filters->addWidget(since);
    filters->addWidget(until);
    filters->addWidget(type);
    outer->addLayout(filters);
    auto* listLabel = new QLabel(QStringLiteral("Meet List"), this);
    outer->addWidget(listLabel);
    lstMeets = new QListWidget(this);
    lstMeets->setObjectName(QStringLiteral("lstMeets"));
    // Top-to-bottom flow with wrapping starts a new column to the right when one is full, so the
    // list scrolls sideways. The note under the list describes exactly this and has to change if
    // the flow does.
    lstMeets->setFlow(QListView::TopToBottom);
    lstMeets->setWrapping(true);
    outer->addWidget(lstMeets, 1);
    auto* scrollNote = new QLabel(QStringLiteral("A Scroll Bar at the bottom of the list means there are more meets to the "
                                                 "right.  Scroll the list to the right to access the remaining meets."),
                                  this);
    scrollNote->setWordWrap(true);
    outer->addWidget(scrollNote);
    SSPProgress = new ui::Panel3D(this, QStringLiteral("SSPProgress"));
    SSPProgress->hide();
    outer->addWidget(SSPProgress);
    auto* buttons = new QHBoxLayout;
    const char* const clearTexts[] = {"Select All", "Clear All"};
    for (int i = 0; i < 2; ++i) {
        cmdClear[i] = ui::MakeButton(this, ui::ArrayName(QStringLiteral("cmdClear"), i), clearTexts[i]);
        connect(cmdClear[i], &QPushButton::clicked, this, [this, i] { cmdClear_Click(i); });
        buttons->addWidget(cmdClear[i]);
    }
    cmdPurge = ui::MakeButton(this, QStringLiteral("cmdPurge"), "Purge Selected Meets");
    cmdExit = ui::MakeButton(this, QStringLiteral("cmdExit"), "Close");
    buttons->addWidget(cmdPurge);
    buttons->addWidget(cmdExit);
    outer->addLayout(buttons);
    StatusBar = new QLabel(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFrameShape(QFrame::Panel);
    StatusBar->setFrameShadow(QFrame::Sunken);
    outer->addWidget(StatusBar);
    // LoadFormStrings finds these by position and casts them: 0 to 2 are the group boxes, 3 to 5
    // the labels. A new entry or another order here needs the same change there, or a cast goes to
    // the wrong type.
    captioned_ = {since, until, type, typeLabel, listLabel, scrollNote};

    connect(cmdPurge, &QPushButton::clicked, this, &frmPurgeMeets::cmdPurge_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPurgeMeets::cmdExit_Click);
    // The clicked signal comes from a person's click and not from setChecked, so cmdPurge_Click
    // can reset both boxes without setting off a reload for each.
    connect(chkUseSince, &QCheckBox::clicked, this, [this] { LoadMeets(true); });
    connect(chkUseUntil, &QCheckBox::clicked, this, [this] { LoadMeets(true); });
    // A date counts once the person has left its box.
    connect(SSDateSince, &ui::DateCombo::LostFocus, this, [this] {
        if (chkUseSince->isChecked())
            LoadMeets(true);
    });
    connect(SSDateUntil, &ui::DateCombo::LostFocus, this, [this] {
        if (chkUseUntil->isChecked())
            LoadMeets(true);
    });
    formLoad(QStringLiteral("frmPurgeMeets"));
    LoadMeetTypeCombo(this);
    // Row 0 means no type filter. Picking it reloads the list with nothing ticked, even while a
    // date filter is on; picking a type ticks all the meets that come back.
    connect(CSCboMeetType, &QComboBox::activated, this, [this](int row) { LoadMeets(row > 0); });
    SSPanelInfo->setText(
        GetLocalText(2321, "You can delete specific meets by clicking the check box next ")
        + GetLocalText(2322, " to their entry.   Only the meets shown in the list with check marks will be deleted.")
        + GetLocalText(2323, "  When you select 'Use Since', 'Use Up To', or select a specific Meet Type, the Meet List ")
        + GetLocalText(2324, "will be reloaded based on the date(s) and/or Meet Type.  You can combine purging by ")
        + GetLocalText(2325, "meet type and date range.  For example, you can delete all the ")
        + GetLocalText(2326, "High School meets between Jan 1, 2000 and Dec 31, 2000."));
    // The first list is the unfiltered one, so it starts unticked: nothing is marked for deletion
    // until the person ticks it or narrows the list.
    LoadMeets(false);
}

void frmPurgeMeets::LoadFormStrings()
{
    setWindowTitle(GetLocalText(918, "Purge Meets"));
    chkUseSince->setText(GetLocalText(259, "Use Since Date"));
    chkUseUntil->setText(GetLocalText(923, "Use Until Date"));
    cmdClear[0]->setText(GetLocalText(924, "Select All"));
    cmdClear[1]->setText(GetLocalText(536, "Clear All"));
    cmdExit->setText(GetLocalText(452, "Close"));
    cmdPurge->setText(GetLocalText(921, "Purge Selected Meets"));
    static_cast<QLabel*>(captioned_[5])
        ->setText(GetLocalText(926, "A Scroll Bar at the bottom of the list means there are more meets to the right.  Scroll the "
                                    "list to the right to access the remaining meets."));
    static_cast<QLabel*>(captioned_[4])->setText(GetLocalText(925, "Meet List"));
    static_cast<QLabel*>(captioned_[3])->setText(GetLocalText(272, "Meet Type:"));
    static_cast<QGroupBox*>(captioned_[0])->setTitle(GetLocalText(920, "Purge Meets Since"));
    static_cast<QGroupBox*>(captioned_[1])->setTitle(GetLocalText(922, "Purge Meets Until"));
    static_cast<QGroupBox*>(captioned_[2])->setTitle(GetLocalText(919, "Purge by Meet Type"));
}

// Repaints at once, because a purge keeps the event loop from running and the new text would
// otherwise not be drawn until the work is over.
void frmPurgeMeets::status(const QString& text)
{
    StatusBar->setText(text);
    StatusBar->repaint();
}

// CHECK is the tick state each row starts with, so a reload discards ticks set by hand. A date
// filter that is on but has no date ends the load before the list is touched, and the earlier rows
// and keys stay as they were.
void frmPurgeMeets::LoadMeets(bool check)
{
    if (chkUseSince->isChecked() && SSDateSince->isEmpty()) {
        ui::MsgBox(GetLocalText(2318, "Please select a Since Date or uncheck 'Use Since'"), ui::vbOKOnly, QString(), this);
        SSDateSince->setFocus();
        return;
    }
    if (chkUseUntil->isChecked() && SSDateUntil->isEmpty()) {
        ui::MsgBox(GetLocalText(2319, "Please select a Until Date or uncheck 'Use Until'"), ui::vbOKOnly, QString(), this);
        SSDateUntil->setFocus();
        return;
    }
    QString sql = QStringLiteral("SELECT MEET, START, MNAME FROM MEET WHERE MEET>0");
    db::Params params;
    if (chkUseSince->isChecked()) {
        // Values bind to the question marks by position, so each add has to follow its own piece
        // of SQL. With the since date and a type chosen but no until date, the text ends in "AND
        // START>=? AND MTYPE=?" and the parameters are the date, then the type.
        sql += QStringLiteral(" AND START>=?");
        params.add(db::Variant(SSDateSince->date()));
    }
    if (chkUseUntil->isChecked()) {
        sql += QStringLiteral(" AND START<=?");
        params.add(db::Variant(SSDateUntil->date()));
    }
    if (CSCboMeetType->listIndex() > 0) {
        sql += QStringLiteral(" AND MTYPE=?");
        params.add(db::Variant(CSCboMeetType->value()));
    }
    sql += QStringLiteral(" ORDER BY START DESC");
    lstMeets->clear();
    MeetKeys.clear();
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
    // One key a row, in the list's order: the key is read before its row is made, so the two stay
    // in step even if a read fails.
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 key = qint32(rs.Value(0).nzLong());
        auto* item = new QListWidgetItem(QLocale::system().toString(rs.Value(1).toDate(), QLocale::ShortFormat) + QLatin1Char(' ')
                                             + rs.Value(2).nzString(),
                                         lstMeets);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(check ? Qt::Checked : Qt::Unchecked);
        MeetKeys << key;
    }
    rs.Close();
    if (MeetKeys.isEmpty()) {
        ui::MsgBox(GetLocalText(2320, "No meets fit your criteria."), ui::vbOKOnly, QString(), this);
        return;
    }
    lstMeets->setCurrentRow(0);
}

// Both buttons work by reading the list again, with index 0 ticking the rows and index 1 leaving
// them clear. The filters in force still apply, so "Select All" takes in only the meets they let
// through.
void frmPurgeMeets::cmdClear_Click(int index)
{
    LoadMeets(index == 0);
}

// Expects the caller's transaction to be open already. An exception leaves before the commit, so
// the rows deleted so far for this meet come back while meets purged earlier in the run stay
// deleted. The caller lists a refused meet by its row text.
bool frmPurgeMeets::PurgeMeet(qint32 meet)
{
    try {
        // A savepoint of the run's transaction.
        db::Transaction transaction(gDb);
        DeleteMeetRows(gDb, meet);
        // The meet's own row goes last, after everything that hangs on it. dbFailOnError turns a
        // delete that fails into an exception, which is what brings control to the handler below.
        gDb.Execute(QStringLiteral("DELETE * FROM MEET WHERE MEET=?"), db::dbFailOnError, db::Params{db::Variant(meet)});
        transaction.commit();
        return true;
    } catch (const std::exception&) {
        // Taken back whole: the meet stays as it was, and the next one is tried.
        return false;
    }
}

void frmPurgeMeets::cmdPurge_Click()
{
    const QString question = GetLocalText(2312, "This will completely remove the selected meets.") + kMsgCR + kMsgCR
                             + GetLocalText(3392, "Operation is not reversible!  Backup is recommended first.") + kMsgCR + kMsgCR
                             + GetLocalText(2307, "Are you sure you want to continue?");
    if (ui::MsgBox(question, ui::vbYesNo, QString(), this) != ui::vbYes)
        return;
    // Counted before the run because it is the divisor of the progress figure. It can be 0, but
    // the division is reached only for a ticked row, and then it is at least 1.
    int n = 0;
    for (int i = 0; i < lstMeets->count(); ++i)
        n += lstMeets->item(i)->checkState() == Qt::Checked ? 1 : 0;
    status(GetLocalText(2313, " Purging Meets... "));
    SSPProgress->setFloodShowPercent(true);
    SSPProgress->setFloodPercent(0);
    SSPProgress->show();
    int done = 0;
    int removed = 0;
    QStringList kept;
    // The whole run is one transaction: a run cut short leaves every meet as it was, and the
    // ranks are marked to be made again with the meets' removal.
    const bool committed = RunHandledStep(
        [&] {
            // The counters are cleared inside the step, not just where they are declared, so that
            // running the step again would start from nothing instead of adding to an earlier try.
            done = 0;
            removed = 0;
            kept.clear();
            db::Transaction run(gDb);
            SetRanksPending(gDb);
            for (int i = 0; i < lstMeets->count(); ++i) {
                if (lstMeets->item(i)->checkState() != Qt::Checked)
                    continue;
                // Row i of the list and MeetKeys[i] are the same meet only because nothing reloads
                // the list during the run.
                if (PurgeMeet(MeetKeys[i]))
                    ++removed;
                else
                    kept << lstMeets->item(i)->text();
                ++done;
                // Refused meets count as done too, so the bar reaches the end. With three meets
                // ticked it shows 33, 66 and 100, as the integer division drops the fraction.
                SSPProgress->setFloodPercent(done * 100 / n);
                SSPProgress->repaint();
            }
            run.commit();
        },
        ReportFailureOnceAs(QStringLiteral("frmPurgeMeets.cmdPurge_Click")));
    // Without the outer commit even the meets PurgeMeet had finished are back, so the report must
    // not count them.
    if (!committed)
        removed = 0;
    SSPProgress->hide();
    QString report = QString::number(removed) + GetLocalText(2314, " meet(s) removed.");
    for (const QString& meet : kept)
        report += kMsgCR + meet;
    ui::MsgBox(report, ui::vbOKOnly, QString(), this);
    status(GetLocalText(2315, " Purging Complete... "));
    // The filters are cleared before the reload, so the list then shows all remaining meets,
    // unticked.
    chkUseSince->setChecked(false);
    chkUseUntil->setChecked(false);
    CSCboMeetType->setListIndex(0);
    LoadMeets(false);
    purged_ = true;
}

// The flag goes up before the work starts, so done() does not begin a second pass for the same
// purge. The callback puts the stage, relay or individual, in the status line.
void frmPurgeMeets::rerank()
{
    reranked_ = true;
    RerankAfterPurge(SSPProgress, [this](bool relay) {
        status(relay ? GetLocalText(2317, " Ranking Relay Top Times... ")
                     : GetLocalText(2316, " Ranking Individual Top Times... "));
    });
}

// accept() and reject() both end up here, as does Escape, so this is the one place that catches a
// close made without the Close button.
void frmPurgeMeets::done(int result)
{
    // Kept ranks are stale once meets went, however the form closes.
    if (purged_ && !reranked_)
        rerank();
    ui::Dialog::done(result);
}

// Ranks are rebuilt before the database is compacted. The reject() at the end passes through
// done(), which sees reranked_ and does not rank again. Closing in another way rebuilds the ranks
// but skips the compaction.
void frmPurgeMeets::cmdExit_Click()
{
    if (purged_) {
        rerank();
        status(QString());
        SSPProgress->setFloodShowPercent(false);
        SSPProgress->setCaption(GetLocalText(2288, "Recovering Space and Optimizing database..."));
        SSPProgress->show();
        SSPProgress->repaint();
        RepairDB(true);
    }
    reject();
}

} // namespace ks
