/*
 * Keeps a result's split times as cumulative hundredths in splitArray_ and draws the editor's two
 * grid rows from it, so laps are derived and never stored. Load sizes the window for a relay or a
 * single result, fixes the number of splits, builds the columns and then reads the stored rows, in
 * that order because each step relies on the one before. A typed cell changes splitArray_ first
 * and ResetGrid then redraws every cell. IsDirty compares splitArray_ with loadedSplits_, the copy
 * made at reading, to decide whether closing has to save. Every way of closing ends in done(),
 * which releases what Load acquired.
 */
#include "results/frmSplits.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "base/ShellLink.h"
#include "core/MarkFormatting.h"
#include "core/MarkParsing.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Host.h"
#include "platform/ui/Windows.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

namespace frmsplits {

const QChar kCR(u'\r');

// Cell V of SPLITS, 0 outside the array.
qint32 Cell(const SplitTimes& splits, int v)
{
    return v >= 0 && v < int(splits.size()) ? splits[size_t(v)] : 0;
}

qint32 CellTime(const QVariant& v)
{
    return v.isValid() && !v.isNull() ? qint32(v.toLongLong()) : 0;
}

} // namespace frmsplits

using frmsplits::Cell;

// Splits 2500, 0, 7600 give laps 2500, 0, 5100: the empty second split leaves its lap at 0 and
// does not move last, so the third lap covers both stretches.
SplitTimes LapsFromSplits(const SplitTimes& splits, int count)
{
    SplitTimes laps(size_t(qMax(count, 0) + 1), 0);
    qint32 last = 0; // the nearest earlier split with a time
    for (int i = 1; i <= count; ++i) {
        const qint32 split = Cell(splits, i);
        if (i == 1)
            laps[1] = split;
        else if (split > 0)
            laps[size_t(i)] = split - last;
        if (split > 0)
            last = split;
    }
    return laps;
}

// Works on the splits alone, so the caller decides what to store. With split 1 at 2500, a lap of
// 2600 typed in column 2 of 4 gives split 2 = 2500 + 2600 = 5100. Later splits stay as they are,
// so a changed lap also changes the lap after it.
std::optional<qint32> SplitFromTypedCell(const SplitTimes& splits, int count, int row, int col, const QString& typed,
                                         qint32 resultTime)
{
    if (col < 1 || col > count)
        return std::nullopt;
    QString text = typed;
    if (row == 1) {
        const qint32 lap = TimeTextToHundredths(text);
        // Tested before the last-column rule, so with a count of 1 a typed lap is still accepted
        // as split 1.
        if (col == 1)
            return lap;
        if (col == count)
            return std::nullopt; // the last lap follows from the final time
        return lap + Cell(splits, col - 1);
    }
    if (col == count)
        return resultTime;
    return TimeTextToHundredths(text);
}

// Rows with indexes 1 and 3 give 3, the gap counting as an empty split. Indexes 1, 1, 2 give 3 as
// well, because there the number of rows exceeds the highest index.
int SplitCountForStored(const QList<int>& storedIndexes)
{
    if (storedIndexes.isEmpty())
        return 4;
    int highest = 0;
    for (int i : storedIndexes)
        highest = qMax(highest, i);
    return qMax(highest, int(storedIndexes.size()));
}

// --- the window ------------------------------------------------------------------------------

frmSplits::frmSplits(QWidget* parent) : ui::Dialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmSplits"));
    setWindowTitle(QStringLiteral("Splits"));
    setModal(false);
    auto* outer = new QVBoxLayout(this);

    vsESplits = new QWidget(this);
    vsESplits->setObjectName(QStringLiteral("vsESplits"));
    auto* gridBox = new QVBoxLayout(vsESplits);
    gridBox->setContentsMargins(0, 0, 0, 0);
    TDBGSplits = new ui::DataGrid(vsESplits, QStringLiteral("TDBGSplits"));
    // Column 0 holds the row labels and passes through as text. In the other columns a stored 0
    // means no time and is drawn blank.
    TDBGSplits->formatText = [](int col, const QVariant& value) {
        if (col == 0 || !value.isValid() || value.isNull())
            return value.toString();
        const qint32 t = frmsplits::CellTime(value);
        return t == 0 ? QString() : FormatTime(t, true);
    };
    connect(TDBGSplits, &ui::DataGrid::BeforeColUpdate, this, &frmSplits::TDBGSplits_BeforeColUpdate);
    connect(TDBGSplits, &ui::DataGrid::AfterColUpdate, this, &frmSplits::TDBGSplits_AfterColUpdate);
    gridBox->addWidget(TDBGSplits);
    outer->addWidget(vsESplits, 1);

    SSFSplits = new QGroupBox(QStringLiteral("Number of Splits"), this);
    SSFSplits->setObjectName(QStringLiteral("SSFSplits"));
    auto* sl = new QHBoxLayout(SSFSplits);
    txtSplits = new QLineEdit(SSFSplits);
    txtSplits->setObjectName(QStringLiteral("txtSplits"));
    cmdSplits = new QPushButton(QStringLiteral("Set Number of Splits"), SSFSplits);
    cmdSplits->setObjectName(QStringLiteral("cmdSplits"));
    connect(cmdSplits, &QPushButton::clicked, this, &frmSplits::cmdSplits_Click);
    sl->addWidget(txtSplits);
    sl->addWidget(cmdSplits);
    outer->addWidget(SSFSplits);

    buildRelayFrame();
    outer->addWidget(SSFRelay);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const char* const texts[2] = {"OK", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        cmdSave[size_t(i)] = new QPushButton(QString::fromLatin1(texts[i]), this);
        cmdSave[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("cmdSave"), i));
        // An auto-default button in a dialog can be pressed by Enter while another control has the
        // focus, which here could close the editor in the middle of typing.
        cmdSave[size_t(i)]->setAutoDefault(false);
        connect(cmdSave[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSave_Click(i); });
        buttons->addWidget(cmdSave[size_t(i)]);
    }
    outer->addLayout(buttons);

    new ui::LanguageNotifier(this, [this](int id) { ml_RuntimeSupport_LanguageChanged(id); });
    ui::InstallFormKeys(this);
}

// The grids are child widgets, destroyed by the base class after the members of this class.
// Detaching the arrays first keeps the grids from pointing at cells that no longer exist.
frmSplits::~frmSplits()
{
    TDBGSplits->setArray(nullptr);
    TDBGSwimmers->setArray(nullptr);
    rsRelayResult_.Close();
}

qint32 frmSplits::Ath(int k) const
{
    const std::array<qint32, 8> runners = {Ath1, Ath2, Ath3, Ath4, Ath5, Ath6, Ath7, Ath8};
    return k >= 1 && k <= 8 ? runners[size_t(k - 1)] : 0;
}

// INDEX counts legs from 0. A leg whose mark was never set (nullopt) reads as not saved, as does
// an index outside the list.
bool frmSplits::LegSaved(int index) const
{
    return index >= 0 && index < int(legSaved_.size()) && legSaved_[size_t(index)].value_or(false);
}

// The order by index is relied on: LoadSplitArray stops at the first index too high for its
// arrays.
QString frmSplits::splitQuery() const
{
    return QStringLiteral("select * from splits where splitid = ") + QString::number(ResultID)
           + QStringLiteral(" order by splitindex");
}

void frmSplits::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    std::vector<ui::CaptionItem> table = {
        {QString(), -1, P::Caption, 561},
        {QStringLiteral("cmdSave"), 0, P::Caption, 223},
        {QStringLiteral("cmdSave"), 1, P::Caption, 222},
        {QStringLiteral("cmdSplits"), -1, P::Caption, 563},
        {QStringLiteral("SSFRelay"), -1, P::Caption, 564},
        {QStringLiteral("SSFSplits"), -1, P::Caption, 562},
    };
    for (int i = 0; i < 8; ++i) {
        table.push_back({QStringLiteral("cmdSaveSplit"), i, P::Caption, 565});
        table.push_back({QStringLiteral("cmdSaveSplit"), i, P::ToolTip, 566});
        table.push_back({QStringLiteral("lbldist"), i, P::Caption, 323});
    }
    ui::ApplyCaptions(this, table);
}

// An editor that is already open is unloaded first, so the topmost state, the open-forms entry and
// the relay recordset are released before they are set up again. loaded_ is set early so that
// done() also cleans up when a later step closes the window.
void frmSplits::Load(const QString& caption)
{
    if (loaded_)
        Unload();
    loaded_ = true;
    ui::OpenForms::instance().add(this);
    if (!gEnglishUI)
        LoadFormStrings();
    setWindowTitle(caption.isEmpty() ? GetLocalText(561) : caption);
    relayTitle_ = GetLocalText(3407);
    countChanged_ = false;
    TDBGSplits->setCaption(Title);
    relayEvent_ = 0;

    if (IsRelay) {
        rsRelayResult_.Close();
        RunHandledStep([this] { rsRelayResult_ = gDb.OpenRecordset(QStringLiteral("RESULT"), db::dbOpenTable); },
                       ReportFailureOnceAs(QStringLiteral("frmSplits.Form_Load")));
        // Callers give 4 when the relay event names no runner count.
        callerRunners_ = AthsInRelay > 0 ? qMin(AthsInRelay, 8) : 4;
        // The member set by the caller is overwritten here. For 2 runners, callerRunners_ stays 2
        // and decides how many distance boxes and save buttons show, while AthsInRelay becomes 4
        // and sizes the runner grid. A caller that did not set it again would open the next
        // two-runner relay with 4 legs.
        AthsInRelay = callerRunners_;
        if (AthsInRelay == 2)
            AthsInRelay = 4;
        const int rows = qBound(0, AthsInRelay, 8);
        runnerCells_.redim(0, rows - 1, 0, 3);
        for (int r = 0; r < rows; ++r)
            runnerCells_.setValue(r, 0, r + 1);
        const bool tall = AthsInRelay > 4;
        resize(width(), ui::TwipsToPixelsY(tall ? 4350 : 3390));
        SSFRelay->setMinimumHeight(ui::TwipsToPixelsY(tall ? 2415 : 1455));
        TDBGSwimmers->setMinimumHeight(ui::TwipsToPixelsY(tall ? 2040 : 1095));
        for (int i = 0; i < 8; ++i) {
            const bool shown = i < callerRunners_;
            txtDist[size_t(i)]->setVisible(shown);
            lbldist[size_t(i)]->setVisible(shown);
            cmdSaveSplit[size_t(i)]->setVisible(shown);
            txtDist[size_t(i)]->clear();
            cmdSaveSplit[size_t(i)]->setText(GetLocalText(565));
            cmdSaveSplit[size_t(i)]->setToolTip(GetLocalText(566));
            cmdSaveSplit[size_t(i)]->setPalette(QPalette()); // the button face
        }
    } else {
        resize(width(), ui::TwipsToPixelsY(3600));
    }

    // Has to follow the relay block, since the count for a relay starts from callerRunners_. The
    // leg marks are then reset to unknown for the new count.
    splitCount_ = GetSplitNumber();
    legSaved_.assign(size_t(splitCount_ + 2), std::nullopt);
    if (splitCount_ > 10)
        widenToMainWindow(false);
    LoadSplitGrid();
    LoadSplitArray();
    // LoadSplitArray can unload the window on a failure; going on would attach arrays that done()
    // has just emptied.
    if (!loaded_)
        return; // the handler's answer closed it
    SSFRelay->setVisible(IsRelay);
    SSFSplits->setVisible(!IsRelay);
    if (IsRelay) {
        TDBGSwimmers->setArray(&runnerCells_);
        LoadRelaySwimmers();
        ShowRelayLegs();
        TDBGSwimmers->rebind();
    } else {
        txtSplits->setText(QString::number(splitCount_));
    }
    ui::SetTopMost(this, true);
    // A person types the first split as soon as the editor opens: the keys go into its cell.
    TDBGSplits->setRow(0);
    TDBGSplits->setCol(1);
    TDBGSplits->setFocus();
}

void frmSplits::widenToMainWindow(bool moveLeft)
{
    QWidget* main = gShell.window;
    if (!main)
        return;
    const int width = main->width() - ui::TwipsToPixelsX(200);
    if (moveLeft)
        move(main->x(), y());
    resize(qMax(width, minimumWidth()), height());
}

void frmSplits::closeAfterError()
{
    Unload();
}

// Closing a visible dialog reaches done() through reject(), but closing a hidden one does not. A
// load that fails before the first showing therefore calls done() directly.
void frmSplits::Unload()
{
    if (isVisible())
        close(); // ends in done(), which releases what the load made
    else
        done(QDialog::Rejected);
}

void frmSplits::done(int result)
{
    // The flag makes the release happen once per Load, even if done() is reached again. The arrays
    // are detached from the grids before they are emptied, so no grid draws from cells being
    // removed.
    if (loaded_) {
        loaded_ = false;
        TDBGSplits->setArray(nullptr);
        TDBGSwimmers->setArray(nullptr);
        splitCells_.redim(0, -1, 0, -1);
        runnerCells_.redim(0, -1, 0, -1);
        rsRelayResult_.Close();
        ui::SetTopMost(this, false);
        ui::OpenForms::instance().remove(this);
    }
    ui::Dialog::done(result);
}

int frmSplits::GetSplitNumber()
{
    QList<int> stored;
    RunHandledStep(
        [&] {
            // Cleared inside the step, so running it again would not count the same rows twice.
            stored.clear();
            db::Recordset rs = gDb.OpenRecordset(splitQuery(), db::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext())
                stored << int(rs.Value(QStringLiteral("SplitIndex")).nzLong());
            rs.Close();
        },
        ReportFailureAs(QStringLiteral("frmSplits.GetSplitNumber")));
    // A relay has one split per leg; stored splits beyond the legs are kept all the same.
    if (IsRelay)
        return stored.isEmpty() ? callerRunners_ : qMax(callerRunners_, SplitCountForStored(stored));
    return SplitCountForStored(stored);
}

// Leaves the grid without an array, so LoadSplitArray has to follow to attach one that matches the
// new columns.
void frmSplits::LoadSplitGrid()
{
    try {
        TDBGSplits->setArray(nullptr);
        TDBGSplits->clearColumns();
        ui::GridColumn label;
        label.width = 1000;
        label.locked = true;
        label.alignment = Qt::AlignRight | Qt::AlignVCenter;
        label.allowFocus = false;
        TDBGSplits->addColumn(label);
        // A split column is never narrower than the longest time it shows, so no split is cut off.
        const int timeWidth = ui::PixelsToTwipsX(TDBGSplits->fontMetrics().horizontalAdvance(QStringLiteral("88:88.88")) + 14);
        for (int i = 1; i <= splitCount_; ++i) {
            ui::GridColumn c;
            c.caption = QString::number(i);
            c.width = qMax(780, timeWidth);
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            c.headAlignment = Qt::AlignRight | Qt::AlignVCenter;
            c.numberFormat = QStringLiteral("FormatText Event");
            TDBGSplits->addColumn(c);
        }
        TDBGSplits->applyColumns();
    } catch (...) {
        const PendingError e = CurrentError();
        ui::MsgBox(GetLocalText(2742) + e.description + GetLocalText(1596) + QString::number(e.number), ui::vbOKOnly);
    }
}

void frmSplits::fillSplitCells()
{
    splitCells_.redim(0, 1, 0, splitCount_);
    splitCells_.setValue(0, 0, GetLocalText(561));
    splitCells_.setValue(1, 0, GetLocalText(2741));
}

void frmSplits::LoadSplitArray()
{
    const int n = splitCount_;
    fillSplitCells();
    // Cells run from 0 to n + 1, hence n + 2 of them. The index check in the loop below keeps
    // writes inside that range.
    splitArray_.assign(size_t(n + 2), 0);
    loadedSplits_.assign(size_t(n + 2), 0);
    const bool goOn = RunHandledStep(
        [&] {
            db::Recordset rs = gDb.OpenRecordset(splitQuery(), db::dbOpenDynaset);
            for (; !rs.Eof(); rs.MoveNext()) {
                const int index = int(rs.Value(QStringLiteral("SplitIndex")).nzLong());
                if (index > n + 1)
                    break;
                const qint32 split = qint32(rs.Value(QStringLiteral("Split")).nzLong());
                splitArray_[size_t(index)] = loadedSplits_[size_t(index)] = split;
            }
            rs.Close();
        },
        ReportFailureAs(QStringLiteral("frmSplits.LoadSplitArray")));
    if (!goOn) {
        closeAfterError();
        return;
    }
    // The last split is the finish: without one stored it shows the final time from the start.
    if (splitArray_[size_t(n)] == 0)
        splitArray_[size_t(n)] = loadedSplits_[size_t(n)] = ResultTime;
    TDBGSplits->setArray(&splitCells_);
    ResetGrid();
}

// All laps are worked out anew, because one changed split alters its own lap and the next one with
// a time. Nothing is drawn while the cell array has fewer columns than the current count needs.
void frmSplits::ResetGrid()
{
    const int n = splitCount_;
    if (splitCells_.cols() < n + 1)
        return;
    const SplitTimes laps = LapsFromSplits(splitArray_, n);
    for (int i = 1; i <= n; ++i) {
        splitCells_.setValue(0, i, splitArray_[size_t(i)]);
        splitCells_.setValue(1, i, laps[size_t(i)]);
    }
    TDBGSplits->refresh();
    if (IsRelay) {
        ShowRelayLegs();
        // On the first pass of a load the runner grid has no array yet; Load attaches it after
        // LoadSplitArray returns.
        if (TDBGSwimmers->array())
            TDBGSwimmers->refresh();
    }
}

// The result goes into splitArray_ and not into the grid's cell; TDBGSplits_AfterColUpdate then
// redraws from there. When no split comes back, as for a lap typed in the last column, the array
// is unchanged and the redraw restores the derived lap.
void frmSplits::TDBGSplits_BeforeColUpdate(int col, const QVariant& /*oldValue*/, bool& /*cancel*/)
{
    if (col < 1)
        return;
    const int row = TDBGSplits->row();
    const QString typed = TDBGSplits->pendingValue().toString();
    std::optional<qint32> split;
    if (!RunHandledStep([&] { split = SplitFromTypedCell(splitArray_, splitCount_, row, col, typed, ResultTime); },
                        ReportFailureAs(QStringLiteral("frmSplits.TDBGSplits_BeforeColUpdate")))) {
        closeAfterError();
        return;
    }
    if (split && col < int(splitArray_.size()))
        splitArray_[size_t(col)] = *split;
}

void frmSplits::TDBGSplits_AfterColUpdate(int /*col*/)
{
    // A failure in TDBGSplits_BeforeColUpdate may already have closed the window and emptied the
    // arrays.
    if (loaded_)
        ResetGrid();
}

bool frmSplits::IsDirty() const
{
    // After a change of count both arrays have been read again and match, so only this flag makes
    // OK rewrite the rows.
    if (countChanged_)
        return true;
    for (int i = 1; i <= splitCount_; ++i)
        if (Cell(splitArray_, i) != Cell(loadedSplits_, i))
            return true;
    return false;
}

// Split i belongs to leg i, whose mark is kept at i - 1. True means a split was changed although
// its leg is already marked as stored as a result.
bool frmSplits::DirtySaved() const
{
    for (int i = 1; i <= splitCount_; ++i)
        if (Cell(splitArray_, i) != Cell(loadedSplits_, i) && LegSaved(i - 1))
            return true;
    return false;
}

bool frmSplits::SaveSplits()
{
    // The delete and the new rows are one transaction: a failure leaves the stored rows as they were.
    bool saved = false;
    RunHandledStep(
        [&] {
            db::Transaction transaction(gDb);
            gDb.Execute(QStringLiteral("Delete * from splits where splitid = ?"), db::dbFailOnError,
                        db::Params{db::Variant(ResultID)});
            db::Recordset rs = gDb.OpenRecordset(splitQuery(), db::dbOpenDynaset);
            for (int i = 1; i <= splitCount_; ++i) {
                const qint32 split = Cell(splitArray_, i);
                // Empty splits get no row, and reopening recovers the count from the highest
                // index: with 6 splits of which only 2 and 6 have a time, two rows are written and
                // the editor opens with 6 again.
                if (split <= 0)
                    continue;
                rs.AddNew();
                rs.SetValue(QStringLiteral("Split"), split);
                rs.SetValue(QStringLiteral("SplitID"), ResultID);
                rs.SetValue(QStringLiteral("SplitIndex"), db::Variant::fromByte(i));
                rs.Update();
            }
            rs.Close();
            transaction.commit();
            saved = true;
        },
        ReportFailureAs(QStringLiteral("frmSplits.SaveSplits")));
    return saved;
}

// INDEX 0 is OK and 1 is Cancel. In a relay with changed legs already stored as results, a Yes to
// the first question returns to the editor. Any other answer goes on: OK saves, while Cancel
// closes without saving and without the second question.
void frmSplits::cmdSave_Click(int index)
{
    bool skipQuestion = false;
    if (IsRelay && DirtySaved()) {
        const QString text = GetLocalText(2722) + frmsplits::kCR + GetLocalText(2723) + GetLocalText(2724) + frmsplits::kCR
                             + GetLocalText(2725) + GetLocalText(2726) + frmsplits::kCR + frmsplits::kCR + GetLocalText(2727);
        if (ui::MsgBox(text, ui::vbYesNo, QString(), this) == ui::vbYes)
            return;
        skipQuestion = true;
    }
    if (index == 1) {
        if (IsDirty() && !skipQuestion) {
            const int answer = ui::MsgBox(GetLocalText(2728), ui::vbYesNoCancel, GetLocalText(2729), this);
            if (answer == ui::vbCancel)
                return;
            if (answer == ui::vbYes)
                SaveSplits();
        }
    } else if (IsDirty()) {
        SaveSplits();
    }
    Unload();
}

void frmSplits::cmdSplits_Click()
{
    const double typed = ValText(txtSplits->text());
    // The value is limited before the conversion, since turning a double too large for an int into
    // one is undefined in C++. An entry of 5000000 becomes 1000000 and is then refused as above
    // kMaxSplits.
    const int a = qAbs(typed) > 1e6 ? (typed < 0 ? -1000000 : 1000000) : int(RoundHalfEven(typed));
    if (a < 2) {
        ui::MsgBox(GetLocalText(2736), ui::vbOKOnly, QString(), this);
        return;
    }
    if (a > kMaxSplits) {
        ui::MsgBox(GetLocalText(9260), ui::vbOKOnly, QString(), this);
        return;
    }
    // Only a smaller count asks first, because the next save deletes all rows and writes back just
    // the splits up to the new count.
    if (a < splitCount_) {
        const QString text = GetLocalText(2737) + frmsplits::kCR + GetLocalText(2738) + frmsplits::kCR + GetLocalText(2739)
                             + frmsplits::kCR + frmsplits::kCR + GetLocalText(2740);
        if (ui::MsgBox(text, ui::vbYesNo, QString(), this) == ui::vbNo)
            return;
    }
    countChanged_ = true;
    splitCount_ = a;
    // Resizing keeps the marks of the legs that remain; added ones start as unknown.
    legSaved_.resize(size_t(a + 2), std::nullopt);
    if (a > 10)
        widenToMainWindow(true);
    LoadSplitGrid();
    LoadSplitArray();
}

// --- the one editor ---------------------------------------------------------------------------

namespace frmsplits {

// The QPointer turns null by itself when the window is deleted, for example along with its parent,
// so SplitEditor can tell that it needs a new one.
QPointer<frmSplits>& EditorSlot()
{
    static QPointer<frmSplits> editor;
    return editor;
}

} // namespace frmsplits

frmSplits& SplitEditor()
{
    QPointer<frmSplits>& editor = frmsplits::EditorSlot();
    if (!editor) {
        // Top level, kept for the whole run so that its members outlive each opening; the main
        // window's shut-down releases it with the other open forms.
        editor = new frmSplits(gShell.window);
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *editor;
}

void ShowSplitEditor(const QString& caption, bool modal)
{
    frmSplits& editor = SplitEditor();
    editor.Load(caption);
    if (!editor.IsLoaded())
        return;
    if (modal) {
        // Modality is switched off again afterwards because the same window serves the next
        // opening, which may have to leave the other windows usable.
        editor.setModal(true);
        ui::ShowModal(editor);
        editor.setModal(false);
        if (editor.IsLoaded())
            editor.Unload();
    } else {
        editor.show();
    }
}

// Looks at the slot directly rather than through SplitEditor, which would create an editor only to
// find nothing to close.
void UnloadSplitEditor()
{
    if (QPointer<frmSplits>& editor = frmsplits::EditorSlot(); editor && editor->IsLoaded())
        editor->Unload();
}

} // namespace ks
