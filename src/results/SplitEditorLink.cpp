/*
 * Looks up an individual result, composes split titles and passes a filled set of members to the
 * shared split editor. IndividualSplitMembers fills distance, key, time and mode only; the title
 * is left to the caller, who can build it with the title functions. ShowSplitEditorFor then copies
 * the members over, shows the window and reports whether it loaded.
 */
#include "results/SplitEditorLink.h"

#include "base/LocalText.h"
#include "core/FormHelpers.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "platform/db/Types.h"
#include "results/frmSplits.h"

#include <QWidget>

namespace ks {

bool IndividualSplitMembers(qint32 meet, qint32 athlete, qint32 mtEvent, const QString& round, SplitEditorMembers& members)
{
    db::Recordset& results = ResultTable(QStringLiteral("Meet"));
    // The five values must follow the order of the index named Meet: meet, athlete, kind, event,
    // round. The seek moves the recordset that ResultTable hands out, and on no match MEMBERS
    // stays untouched.
    results.Seek(QStringLiteral("="), {db::Variant(meet), db::Variant(athlete), db::Variant(QString(kKindIndividual)),
                                       db::Variant(mtEvent), db::Variant(round)});
    if (results.NoMatch())
        return false;
    members.Distance = qint32(results.Value(QStringLiteral("Distance")).nzLong());
    members.ResultID = qint32(results.Value(QStringLiteral("Result")).nzLong());
    members.ResultTime = qint32(results.Value(QStringLiteral("Score")).nzLong());
    members.IsRelay = false;
    return true;
}

QString IndividualRoundTitle(const QString& round)
{
    if (round == kRoundFinal)
        return GetLocalText(102, "Finals");
    if (round == kRoundPrelim)
        return GetLocalText(103, "Prelims");
    if (round == kRoundSemi)
        return GetLocalText(1375, "Semi-Final");
    if (round == kRoundQuarter)
        return GetLocalText(105, "Quarter Finals");
    return {};
}

QString RelayRoundTitle(const QString& round)
{
    if (round == kRoundSemiOther)
        return GetLocalText(1375, "Semi-Final");
    if (round == kRoundTimeTrial)
        return GetLocalText(1377, "Time Trial");
    // Only the two relay additions are tested above; the other letters share the individual
    // wording, and an unknown one gives an empty word.
    return IndividualRoundTitle(round);
}

QString IndividualSplitTitle(const QString& first, const QString& last, const QString& eventNumber, const QString& eventLetter,
                             const QString& age, const QString& sex, const QString& distance, const QString& eventName,
                             const QString& mark, const QString& round)
{
    // Number and letter are joined without a blank, so 12 and A read as 12A.
    return first + QLatin1Char(' ') + last + QStringLiteral(" -") + QStringLiteral(" Event: ") + eventNumber + eventLetter
           + QStringLiteral(" [") + age + QLatin1Char(' ') + SexText(sex) + QLatin1Char(' ') + distance + QLatin1Char(' ')
           + eventName + GetLocalText(1382, "] - Time: ") + mark + QStringLiteral("  ") + IndividualRoundTitle(round);
}

QString RelaySplitTitle(const QString& eventLine, const QString& time, const QString& round)
{
    return eventLine + GetLocalText(1863, " - Time: ") + time + QStringLiteral("  ") + RelayRoundTitle(round);
}

bool ShowSplitEditorFor(const SplitEditorMembers& members)
{
    frmSplits& editor = SplitEditor();
    editor.Title = members.Title;
    editor.Distance = members.Distance;
    editor.ResultID = members.ResultID;
    editor.ResultTime = members.ResultTime;
    editor.IsRelay = members.IsRelay;
    editor.AthsInRelay = members.AthsInRelay;
    qint32* legs[] = {&editor.Ath1, &editor.Ath2, &editor.Ath3, &editor.Ath4,
                      &editor.Ath5, &editor.Ath6, &editor.Ath7, &editor.Ath8};
    // All eight runners are written each time, unlike the overload that takes a
    // SplitEditorRequest. A team of four thus puts 0 in Ath5 to Ath8, provided the caller left
    // those entries at their default, and no runner of an earlier result stays behind.
    for (size_t i = 0; i < members.Ath.size(); ++i)
        *legs[i] = members.Ath[i];
    ShowSplitEditor();
    // The answer is meaningful only after the show call, as that is when the editor loads the
    // result.
    return editor.IsLoaded();
}

void CloseSplitEditor()
{
    UnloadSplitEditor();
}

} // namespace ks
