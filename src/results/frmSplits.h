#pragma once
// The split editor: the cumulative splits of one timed result (an individual result, a goal or a
// relay) in a two-row grid of splits and laps, the number of splits, and on OK all SPLITS rows of
// the result replaced at once. In relay mode it also lists the runners with their leg times and
// stores a runner's leg as a result of its own (RelayLegs.cpp). One editor for the whole program,
// kept on top of the other windows; its callers set its members, then open it.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/GridArray.h"

#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ks {

namespace ui {
class DataGrid;
}

// The splits of one result as the editor keeps them: cells 0 to n+1, cell i the time from the
// start to the end of lap i in hundredths of a second; 0 is no time. Cells 0 and n+1 are never
// shown or stored.
using SplitTimes = std::vector<qint32>;

// SplitIndex is one byte.
inline constexpr int kMaxSplits = 255;

// Laps 1 to COUNT of SPLITS (cell 0 unused): lap 1 is split 1; a later lap is its split less the
// nearest earlier split that has a time (the split itself when none has); 0 for a split without
// a time. A split below the one before gives a negative lap.
SplitTimes LapsFromSplits(const SplitTimes& splits, int count);

// The split that typing TYPED into column COL (1 to COUNT) of ROW (0 Splits, 1 Laps) makes:
// a lap is added to the split before it; the last Splits cell takes the result's final time
// whatever was typed; nothing (nullopt) for a lap typed into the last column.
std::optional<qint32> SplitFromTypedCell(const SplitTimes& splits, int count, int row, int col, const QString& typed,
                                         qint32 resultTime);

// The number of splits a result with stored rows opens with: the highest stored SplitIndex, at
// least the number of rows, so that no stored split is hidden or dropped on save; 4 with no rows.
int SplitCountForStored(const QList<int>& storedIndexes);

class frmSplits : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmSplits(QWidget* parent = nullptr);
    ~frmSplits() override;

    // Set by the caller before every opening; they keep their values after the window closes.
    QString Title;         // the grid's caption: the result as the caller describes it
    qint32 Distance = 0;   // the event's distance; read by nothing here
    qint32 ResultID = 0;   // RESULT key whose SPLITS rows are edited
    qint32 ResultTime = 0; // the final time (the result's SCORE): the last split
    bool IsRelay = false;
    int AthsInRelay = 0; // runners (legs); loading turns 2 into 4 rows
    qint32 Ath1 = 0, Ath2 = 0, Ath3 = 0, Ath4 = 0, Ath5 = 0, Ath6 = 0, Ath7 = 0, Ath8 = 0;

    // The runner of position K (1 to 8).
    qint32 Ath(int k) const;

    QGroupBox* SSFSplits = nullptr;
    QLineEdit* txtSplits = nullptr;
    QPushButton* cmdSplits = nullptr;
    QGroupBox* SSFRelay = nullptr;
    ui::DataGrid* TDBGSwimmers = nullptr;
    std::array<QLineEdit*, 8> txtDist{};
    std::array<QLabel*, 8> lbldist{};
    std::array<QPushButton*, 8> cmdSaveSplit{};
    std::array<QPushButton*, 2> cmdSave{}; // 0 OK, 1 Cancel
    QWidget* vsESplits = nullptr;
    ui::DataGrid* TDBGSplits = nullptr;

    // Reads the members and builds the window afresh (an open window drops its unsaved edits).
    void Load(const QString& caption = QString());
    bool IsLoaded() const { return loaded_; }
    // Closes without saving or asking.
    void Unload();

    int GetSplitNumber();
    void LoadSplitArray();
    // True when the rows were replaced; a failure leaves the stored rows as they were.
    bool SaveSplits();
    bool IsDirty() const;
    bool DirtySaved() const;
    void LoadSplitGrid();
    void ResetGrid();

    // The relay side (RelayLegs.cpp).
    void LoadRelaySwimmers();
    void ShowRelayLegs();
    void SaveRelayLeg(qint32 legTime, int leg, qint32 athlete, bool hurdles);

    int SplitCount() const { return splitCount_; }
    const SplitTimes& SplitArray() const { return splitArray_; }
    const SplitTimes& LoadedSplits() const { return loadedSplits_; }
    bool CountChanged() const { return countChanged_; }
    // Mark of leg K-1 (legs from 1): stored as a result when this window last looked.
    bool LegSaved(int index) const;
    const ui::GridArray& SplitCells() const { return splitCells_; }
    const ui::GridArray& RunnerCells() const { return runnerCells_; }

public slots:
    void cmdSave_Click(int index);
    void cmdSplits_Click();
    void cmdSaveSplit_Click(int index);
    void TDBGSplits_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel);
    void TDBGSplits_AfterColUpdate(int col);

protected:
    void LoadFormStrings() override;
    void done(int result) override;

private:
    void buildRelayFrame();
    // Asks and writes one leg row; WRITING while an added or edited row is pending.
    void saveRelayLegRow(qint32 legTime, int row, qint32 athlete, bool hurdles, bool& writing);
    void widenToMainWindow(bool moveLeft);
    void fillSplitCells();
    // The window closes itself after a handler's answer to leave.
    void closeAfterError();
    QString splitQuery() const;

    bool loaded_ = false;
    int splitCount_ = 4;
    int callerRunners_ = 0; // AthsInRelay as the caller gave it
    bool countChanged_ = false;
    SplitTimes splitArray_;
    SplitTimes loadedSplits_;
    std::vector<std::optional<bool>> legSaved_;
    ui::GridArray splitCells_;
    ui::GridArray runnerCells_;
    QString relayTitle_; // the leg prompts' title
    db::Recordset rsRelayResult_;
    int relayEvent_ = 0; // the relay result's EVENT, read with the result
};

// The program's one split editor. Its members keep their values between openings.
frmSplits& SplitEditor();
// Opens the editor with the members the caller has just set: loaded afresh (an editor open on
// another result drops its unsaved edits), shown without waiting and kept on top. CAPTION
// replaces "Splits" when not empty. MODAL waits until it closes (the goals window).
void ShowSplitEditor(const QString& caption = QString(), bool modal = false);
// Closes the editor without saving when it is open (a caller's row changed, or the caller closes).
void UnloadSplitEditor();

} // namespace ks
