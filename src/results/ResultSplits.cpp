/*
 * Turns a listed result into what the split editor needs and works out relay leg times from stored
 * cumulative splits. SplitEditorRequestFor combines keys and times from the recordset with display
 * text from the grid, and ShowSplitEditorFor copies that request into the one shared editor
 * window. Separately, StoredSplits supplies the ordered times and SplitsPerLeg the step with which
 * LegTimes walks through them.
 */
#include "results/ResultSplits.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/FormHelpers.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "results/TeamResultsGrid.h"
#include "results/frmSplits.h"

namespace ks {

QString RoundWord(const QString& fp)
{
    // Letters as stored: a small letter is no round.
    if (fp == kRoundFinal)
        return GetLocalText(102, "Finals");
    if (fp == kRoundPrelim)
        return GetLocalText(103, "Prelims");
    if (fp == kRoundSemi || fp == kRoundSemiOther)
        return GetLocalText(1375, "Semi-Final");
    if (fp == kRoundQuarter)
        return GetLocalText(105, "Quarter Finals");
    if (fp == kRoundTimeTrial)
        return GetLocalText(1377, "Time Trial");
    if (fp == kRoundLeadOff)
        return GetLocalText(1378, "Relay Leadoff");
    if (fp == kRoundRelaySplit)
        return GetLocalText(1379, "Relay Split");
    return QString();
}

namespace {

// Reads the field as text, parses that and rounds it, so text and numeric columns take the same
// path.
qint32 RowLong(const db::Recordset& row, const QString& field)
{
    return qint32(RoundHalfEven(ValText(row.Value(field).nzString())));
}

} // namespace

// ROW and the grid behind CELL must stand on the same result, since keys and times come from ROW
// and the title and caption from CELL. ResultsBrowser::showSplits moves the list to the grid's row
// before it asks for the request.
std::optional<SplitEditorRequest> SplitEditorRequestFor(const db::Recordset& row, bool relays,
                                                        const std::function<QString(int col)>& cell)
{
    SplitEditorRequest r;
    r.Distance = RowLong(row, QStringLiteral("Result.Distance"));
    if (r.Distance == 0)
        return std::nullopt;
    r.ResultID = RowLong(row, QStringLiteral("Result"));
    r.ResultTime = RowLong(row, QStringLiteral("Score"));
    r.IsRelay = relays;
    if (relays) {
        const int legs = int(RowLong(row, QStringLiteral("AthsInRelay")));
        r.AthsInRelay = legs != 0 ? legs : 4;
        // The editor takes runners in blocks of four: a stored leg count of 0 becomes 4 and sets
        // four runners, while 5 legs set all eight, the spare ones read from their own ATH fields.
        r.runnersSet = r.AthsInRelay > 4 ? 8 : 4;
        for (int leg = 0; leg < r.runnersSet; ++leg)
            r.Ath[size_t(leg)] = RowLong(row, QStringLiteral("ATH(%1)").arg(leg + 1));
    }
    const QString word = RoundWord(row.Value(QStringLiteral("F_P")).nzString());
    const QString blank = QStringLiteral(" ");
    const QString name = relays ? cell(colRelayTeam) + blank + cell(colLetter) : cell(colName1) + blank + cell(colName2);
    r.Title = name + GetLocalText(1380, " - Event: ") + cell(colEventNumber) + QStringLiteral(" [") + cell(colEventAge) + blank
              + SexText(cell(colEventSex)) + blank + cell(colDistance) + blank + cell(colEvent) + GetLocalText(1382, "] - Time: ")
              + cell(colMark) + QStringLiteral("  ") + word;
    r.Caption = cell(colStart) + GetLocalText(1383, "   Meet: ") + cell(colMeet);
    return r;
}

void ShowSplitEditorFor(const SplitEditorRequest& request)
{
    frmSplits& editor = SplitEditor();
    editor.Title = request.Title;
    editor.Distance = request.Distance;
    editor.ResultID = request.ResultID;
    editor.ResultTime = request.ResultTime;
    editor.IsRelay = request.IsRelay;
    editor.AthsInRelay = request.AthsInRelay;
    qint32* legs[] = {&editor.Ath1, &editor.Ath2, &editor.Ath3, &editor.Ath4,
                      &editor.Ath5, &editor.Ath6, &editor.Ath7, &editor.Ath8};
    // With runnersSet at 4 the editor's Ath5 to Ath8 keep their earlier values. The members must
    // be in place before ShowSplitEditor is called.
    for (int leg = 0; leg < request.runnersSet; ++leg)
        *legs[leg] = request.Ath[size_t(leg)];
    ShowSplitEditor(request.Caption);
}

std::optional<int> SplitsPerLeg(qint32 distance, qint32 splitInterval)
{
    // Leaving here for other intervals, 0 included, also keeps the division below from dividing by
    // zero. For 1600 at 100 there are 16 splits and 4 per leg; 1500 at 100 gives 15, which four
    // legs cannot share, so there is no answer.
    if (splitInterval != 50 && splitInterval != 100)
        return 1;
    const int n = int(RoundHalfEven(double(distance) / splitInterval));
    if (n % 4 != 0)
        return std::nullopt;
    return n / 4;
}

std::array<qint32, 4> LegTimes(int p, const std::vector<qint32>& splits)
{
    auto at = [&](int i) { return i >= 0 && i < int(splits.size()) ? splits[size_t(i)] : 0; };
    std::array<qint32, 4> legs{};
    legs[0] = at(p - 1);
    // A leg is the cumulative time at its end less that at the end of the leg before. With p = 2
    // and splits 30, 62, 95, 130, leg 1 is 62 and leg 2 is 130 - 62 = 68.
    for (int k = 1; k < 4; ++k)
        legs[size_t(k)] = at((k + 1) * p - 1) - at(k * p - 1);
    return legs;
}

std::vector<qint32> StoredSplits(qint32 result)
{
    std::vector<qint32> out;
    // LegTimes picks splits by position, so the order by splitindex is essential. A result without
    // split rows gives an empty vector.
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("select * from splits where splitid = ? order by splitindex"),
                                         db::dbOpenSnapshot, 0, {db::Variant(result)});
    for (; !rs.Eof(); rs.MoveNext())
        out.push_back(qint32(rs.Value(QStringLiteral("Split")).nzLong()));
    rs.Close();
    return out;
}

} // namespace ks
