#include "reports/TopMarksFlags.h"

#include "base/LocalText.h"
#include "core/StandardsLookup.h"

namespace ks {

TopMarksRecordStep SeamTopMarksRecordFlags;

QString TopMarksMisc(const TopMarksOptions& o, const TopMarksRow& row, const TopMarksRowAges& ages)
{
    QString misc;
    if (o.standards) {
        int flag = 0;
        const QString division = !row.division.isEmpty() && o.sort != tmsEventCurrentAge ? row.division : QString();
        misc = GetStandard(flag, row.sortId, row.sex, row.distance, row.event, row.evSpec, ages.lookupAge, false,
                           row.markYD, row.bracket, division);
    } else if (!row.wind.trimmed().isEmpty() && row.outDoor == QLatin1String("O") && o.windReading && !o.relay
               && row.event != 3) {
        misc = row.wind.left(4);
    }
    if (row.fp == QLatin1String("G"))
        misc = GetLocalText(1862, QStringLiteral("Goal"));
    if (SeamTopMarksRecordFlags && (o.selectedRecord || o.forRecords || o.allRecords || o.recordHeaders))
        misc = SeamTopMarksRecordFlags(o, row, ages, misc);
    return misc;
}

} // namespace ks
