#include "results/SplitEditorLink.h"

#include "base/LocalText.h"
#include "core/FormHelpers.h"
#include "data/SharedRecordsets.h"
#include "platform/db/Types.h"
#include "platform/ui/OpenForms.h"

#include <QWidget>

namespace ks {

bool IndividualSplitMembers(qint32 meet, qint32 athlete, qint32 mtEvent, const QString& round, SplitEditorMembers& members)
{
    db::Recordset& results = ResultTable(QStringLiteral("Meet"));
    results.Seek(QStringLiteral("="), {db::Variant(meet), db::Variant(athlete), db::Variant(QStringLiteral("I")),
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
    if (round == QLatin1String("F"))
        return GetLocalText(102, "Finals");
    if (round == QLatin1String("P"))
        return GetLocalText(103, "Prelims");
    if (round == QLatin1String("S"))
        return GetLocalText(1375, "Semi-Final");
    if (round == QLatin1String("Q"))
        return GetLocalText(105, "Quarter Finals");
    return {};
}

QString RelayRoundTitle(const QString& round)
{
    if (round == QLatin1String("I"))
        return GetLocalText(1375, "Semi-Final");
    if (round == QLatin1String("T"))
        return GetLocalText(1377, "Time Trial");
    return IndividualRoundTitle(round);
}

QString IndividualSplitTitle(const QString& first, const QString& last, const QString& eventNumber,
                             const QString& eventLetter, const QString& age, const QString& sex,
                             const QString& distance, const QString& eventName, const QString& mark,
                             const QString& round)
{
    return first + QLatin1Char(' ') + last + QStringLiteral(" -") + QStringLiteral(" Event: ") + eventNumber + eventLetter
           + QStringLiteral(" [") + age + QLatin1Char(' ') + SexText(sex) + QLatin1Char(' ') + distance + QLatin1Char(' ')
           + eventName + GetLocalText(1382, "] - Time: ") + mark + QStringLiteral("  ") + IndividualRoundTitle(round);
}

QString RelaySplitTitle(const QString& eventLine, const QString& time, const QString& round)
{
    return eventLine + GetLocalText(1863, " - Time: ") + time + QStringLiteral("  ") + RelayRoundTitle(round);
}

bool SplitEditorAvailable()
{
    return false;
}

bool SeamShowSplitEditor(const SplitEditorMembers& /*members*/)
{
    return false;
}

void CloseSplitEditor()
{
    for (QWidget* w : ui::OpenForms::instance().named(QStringLiteral("frmSplits")))
        w->close();
}

} // namespace ks
