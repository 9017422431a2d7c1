#pragma once
// A listed result's splits: the word of its round for titles, what the split editor is opened
// with for it, and the leg times of a relay worked out from its stored cumulative splits.
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace ks {

namespace db {
class Recordset;
}

// The round word of an F_P letter as the results-entry windows store it: "F" Finals, "P"
// Prelims, "S" and "I" Semi-Final, "Q" Quarter Finals, "T" Time Trial, "L" Relay Leadoff, "Y"
// Relay Split; any other letter (a small letter too) or none gives no word.
QString RoundWord(const QString& fp);

// What the split editor is opened with for one listed result.
struct SplitEditorRequest {
    qint32 Distance = 0;
    qint32 ResultID = 0;
    qint32 ResultTime = 0;
    bool IsRelay = false;
    int AthsInRelay = 0;         // relays only
    std::array<qint32, 8> Ath{}; // the runners of legs 1 to 8
    int runnersSet = 0;          // 0, 4 or 8: how many of Ath the request sets
    QString Title;               // the caption of the editor's grid
    QString Caption;             // the editor window's caption
};

// The request for the current row of ROW (the results query), or none for a result without a
// distance (field events, combined totals). CELL gives the grid's text of a column of that row
// (the columns of the team results grid).
std::optional<SplitEditorRequest> SplitEditorRequestFor(const db::Recordset& row, bool relays,
                                                        const std::function<QString(int col)>& cell);

// Opens the program's split editor on a request: its members set (legs 5 to 8 only when the
// request sets them), loaded afresh, kept on top.
void ShowSplitEditorFor(const SplitEditorRequest& request);

// The splits a relay leg spans: one stored split per leg unless the result's SPLIT interval is
// 50 or 100 (the split editor stores one per leg and leaves SPLIT empty). The number of splits is
// DISTANCE / interval; none when that is not a multiple of four.
std::optional<int> SplitsPerLeg(qint32 distance, qint32 splitInterval);
// The times of legs 1 to 4 from the cumulative SPLITS (SplitIndex order; missing ones count 0).
std::array<qint32, 4> LegTimes(int splitsPerLeg, const std::vector<qint32>& splits);
// The stored cumulative splits of RESULT, in SplitIndex order.
std::vector<qint32> StoredSplits(qint32 result);

} // namespace ks
