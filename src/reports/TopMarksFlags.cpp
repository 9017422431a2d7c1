/*
 * Builds the marker of one row in layers. TopMarksMisc starts with a standard or wind text, lets a
 * goal overwrite it, then packs the mark into a RecordAsk for RecordFlagsOf, which keeps the text
 * or replaces it with record flags. PrepareRecordTables opens the records and empties the work
 * tables, so it has to run before the first row is flagged. Comparing all files goes through the
 * global gCurrentRecordFile, which is left on the last file of the list.
 */
#include "reports/TopMarksFlags.h"

#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "core/EventKinds.h"
#include "core/StandardsLookup.h"
#include "data/DatabaseGlobals.h"
#include "data/RecentDatabases.h"
#include "data/ResultKinds.h"
#include "data/StandardsAccess.h"

namespace ks {

// Updating counts only together with forRecords, so an update choice still set on the form has no
// effect in an ordinary list.
RecordCheckSettings RecordSettingsOf(const TopMarksOptions& o)
{
    return {.ageGrouping = o.ageGrouping,
            .forRecords = o.forRecords,
            .checkSelected = o.selectedRecord,
            .ties = o.ties,
            .updateRecords = o.forRecords && o.updateRecords,
            .topN = o.topN};
}

bool WantsRecords(const TopMarksOptions& o)
{
    return o.selectedRecord || o.forRecords || o.allRecords || o.recordHeaders;
}

void PrepareRecordTables(const TopMarksOptions& o, RecordCheck& check)
{
    if (!WantsRecords(o))
        return;
    OpenRecords();
    // The record match takes precedence over the all-records modes. With only a selected record
    // file neither branch runs, and opening the records is enough.
    if (o.forRecords)
        check.open();
    else if (o.allRecords || o.recordHeaders)
        gRptDb.Execute(QStringLiteral("DELETE * FROM RPTMULTIRECS"));
}

RecordGroup RecordGroupOf(const RecordMark& m, const QString& unit, const QString& note, const QString& ageGroup)
{
    return {.event = m.event,
            .distance = m.distance,
            .sex = m.sex,
            .iR = m.iR,
            .age = m.age,
            .bracket = m.bracket,
            .unit = unit,
            .note = note,
            .division = m.division,
            .venue = m.outDoor,
            .ageGroup = ageGroup};
}

QString RecordFlagsOf(const TopMarksOptions& o, RecordCheck& check, const RecordAsk& ask, QString misc)
{
    const QString rec = QStringLiteral("REC");
    // These two modes also win when all records are asked for as well.
    if (o.selectedRecord || o.forRecords) {
        if (check.isRecord(ask.first, ask.holder))
            misc = rec;
        // The open question is asked only when the mark's own age has not given "REC" already;
        // reaching either record is enough. If neither is reached, the text passed in comes back
        // unchanged.
        if (ask.open && misc != rec && check.isRecord(*ask.open, ask.holder))
            misc = rec;
        return misc;
    }
    if (!o.allRecords && !o.recordHeaders)
        return misc;
    // This call has to stay ahead of the allRecords test: the headers-only mode needs it for the
    // group's record lines and then leaves the marker as it was.
    const QString fileFlags = LoadMultipleRecords(ask.group, o.ageGrouping);
    if (!o.allRecords)
        return misc;
    QString found;
    for (const RecordFileEntry& file : gRecordFiles) {
        // isRecord is given no file, so the global has to name the file before the comparisons
        // below.
        gCurrentRecordFile = file.Record;
        if (file.Flag.toUpper() == QLatin1String("X"))
            continue;
        if (check.isRecord(ask.first, ask.holder)) {
            found += file.Flag;
            // The first record reached displaces the standard, wind or goal text. Clearing again
            // for later files loses nothing, as the flags are added only after the loop.
            misc.clear();
        }
        // An empty flag counts as found, as a search for nothing finds it.
        if (ask.open && !found.contains(file.Flag) && check.isRecord(*ask.open, ask.holder)) {
            found += file.Flag;
            misc.clear();
        }
    }
    // The order comes from fileFlags, not from the order in which the files were compared: found
    // "SN" with fileFlags "NSC" gives "NS". With nothing found, no flag is added and the earlier
    // text survives.
    for (const QChar c : fileFlags) {
        if (misc.size() >= 4)
            break;
        if (found.contains(c))
            misc += c;
    }
    return misc;
}

QString TopMarksMisc(const TopMarksOptions& o, const TopMarksRow& row, const TopMarksRowAges& ages, RecordCheck* records)
{
    QString misc;
    if (o.standards) {
        int flag = 0;
        // The current-age sort lists athletes apart from the event's division, so the standard is
        // then looked up with an empty one.
        const QString division = !row.division.isEmpty() && o.sort != tmsEventCurrentAge ? row.division : QString();
        misc = GetStandard(flag, row.sortId, row.sex, row.distance, row.event, row.evSpec, ages.lookupAge, false, row.markYD,
                           row.bracket, division);
    } else if (!row.wind.trimmed().isEmpty() && row.outDoor == QLatin1String("O") && o.windReading && !o.relay
               && row.event != kEventMileRun) {
        // Reached only with standards off. The reading is cut to four characters, so "+1.25" shows
        // as "+1.2".
        misc = row.wind.left(4);
    }
    if (row.fp == kRoundGoal)
        misc = GetLocalText(1862, QStringLiteral("Goal"));
    // A null comparison ends here too; below this point the pointer is dereferenced.
    if (!records || !WantsRecords(o))
        return misc;
    const int loHi = ages.hasLoHi ? ages.loHi : 0;
    RecordAsk ask;
    ask.first = {.score = qint32(row.score.nzLong()),
                 .event = row.event,
                 .distance = row.distance,
                 .sex = row.sex,
                 .iR = row.iR,
                 .age = ages.lookupAge,
                 .bracket = row.bracket,
                 .unit = row.markYD,
                 .note = row.evSpec,
                 .division = row.division,
                 .outDoor = row.outDoor,
                 .sortId = row.sortId,
                 .timing = row.timing};
    // The open question copies the first and changes only the age, to 99, and the bracket, to
    // loHi. A row without loHi asks with bracket 0; a loHi of 99 asks no second question.
    if (loHi != 99) {
        ask.open = ask.first;
        ask.open->age = 99;
        ask.open->bracket = loHi;
    }
    // The group's record lines: only the all-records modes read them.
    ask.group = RecordGroupOf(ask.first, row.markYD, row.evSpec,
                              ages.groupLabel.isEmpty() ? (ages.hasAgeGroup ? ages.ageGroup : QString()) : ages.groupLabel);
    // The holder is built only when this function is called. It refers to the row by reference, so
    // the request must not outlive this call.
    ask.holder = RecordHolderOf([&row] {
        return RecordHolder{.key = row.athlete,
                            .first = row.first,
                            .initial = row.initial,
                            .last = row.last,
                            .pref = row.pref,
                            .teamName = row.tname,
                            .meetName = row.mName,
                            .start = FieldDate(row.start),
                            .relayNames = {}};
    });
    return RecordFlagsOf(o, *records, ask, misc);
}

} // namespace ks
