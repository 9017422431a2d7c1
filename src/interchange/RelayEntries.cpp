/*
 * Stores the relay entries of an entries file in two steps, driven by successive lines.
 * ImportRelayEntry settles the event, the relay team and the team's entry, and leaves the event,
 * letter, unit and runner count in one shared StoredRelay. ImportRelayRunners then places the
 * runners on the RELAY row and has AddRelayLegEntry write their entries from that shared record
 * and gCurrentTeam. A relay's runner line therefore has to be handled before the next relay is
 * stored.
 */
#include "interchange/RelayEntries.h"

#include "core/EntryWriters.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "data/TeamDatabaseState.h"
#include "interchange/EntryExceptions.h"
#include "interchange/EntryRows.h"
#include "interchange/FileNumber.h"
#include "interchange/ImportOptions.h"
#include "interchange/MeetEventMatching.h"
#include "interchange/RecordParsers.h"
#include "interchange/RelayImport.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace ks {

namespace {

// What the runner line after a stored relay entry needs of it.
struct StoredRelay {
    qint32 mtEvent = 0;
    QString letter;
    QString unit;
    int runners = 0;
};

// One record serves the whole process. A skipped event does not touch it, so it then still
// describes the relay before; the 0 returned for the skipped one keeps its runners from using it.
StoredRelay& LastStoredRelay()
{
    static StoredRelay last;
    return last;
}

} // namespace

bool IsSkippedRelayEvent(qint32 mtEvent)
{
    return std::find(gSkippedRelayEvents.begin(), gSkippedRelayEvents.end(), mtEvent) != gSkippedRelayEvents.end();
}

qint32 FindOrAddRelayTeam(qint32 team, qint32 distance, int event, const QString& sex, int loHi, qint32 meet,
                          const QString& letter)
{
    // Division is not in the key and stays empty on a new row. gRsRelay is left on the Team index.
    db::Recordset& rs = gRsRelay;
    rs.SetIndex(QStringLiteral("Team"));
    rs.Seek(QStringLiteral("="), {db::Variant(team), db::Variant(distance), db::Variant(event), db::Variant(sex),
                                  db::Variant(loHi), db::Variant(meet), db::Variant(letter)});
    // A team stored under the same key is this relay team, whether or not it still has its
    // entry (a Replace takes the entries and keeps the teams).
    if (rs.NoMatch())
        return AddRelayTeamRow(team, distance, event, sex, loHi, meet, letter, QString());
    return qint32(rs.Value(QStringLiteral("Relay")).nzLong());
}

qint32 ImportRelayEntry(const ImpRecords& records, bool& codeAdded)
{
    const ImpRelay& f = records.relay;
    ResultEventLine line = EventLineOf(f, QString(kKindRelay), records.meet.AgeGroups);
    line.unit = f.SeedUnit;
    line.runners = f.AthsInRelay;
    const qint32 mtEvent = GetMeetEntryEvent(line, codeAdded);
    // This has to come after the event is known and before the team lookup, which could add a
    // RELAY row.
    if (IsSkippedRelayEvent(mtEvent))
        return 0;
    const qint32 relay =
        FindOrAddRelayTeam(gCurrentTeam, f.Distance, f.Event, f.EvSex, f.Lo_Hi, CurrentImportMeet(), f.RelayLetter);
    // A relay's seed is always its own time.
    SaveEntry(EntryToSave{.athlete = relay,
                          .markText = f.SeedText,
                          .seed = f.SeedScore,
                          .iR = QString(kKindRelay),
                          .mtEvent = mtEvent,
                          .ex = f.Ex,
                          .ownSeed = true,
                          .heat = f.Heat,
                          .lane = f.Lane,
                          .unit = f.SeedUnit});
    // The stored event's runner count wins over the line's, but only when the lookup by number
    // gives the very event used above: with 8 stored and 4 on the line, a matching key gives 8,
    // another key 4.
    const MeetEntryEvent* stored = FindMeetEntryEvent(CurrentImportMeet(), WholeNumberOf(f.MtevText), f.MtevX);
    LastStoredRelay() = StoredRelay{.mtEvent = mtEvent,
                                    .letter = f.RelayLetter,
                                    .unit = f.SeedUnit,
                                    .runners = stored && stored->key == mtEvent ? stored->runners : line.runners};
    return relay;
}

void ImportRelayRunners(const InterchangeFile& file, const RunnerLines& runners, QByteArrayView line, qint32 relay, bool addNew)
{
    if (relay == 0)
        return;
    // gRsRelay is shared, so its index is put back after the lookup by key.
    const QString index = gRsRelay.Index();
    gRsRelay.SetIndex(QStringLiteral("ZID"));
    gRsRelay.Seek(QStringLiteral("="), db::Variant(relay));
    if (!gRsRelay.NoMatch())
        ProcessRelayLegsRec(file, runners, line, QString(kRoundFinal), addNew,
                            [](qint32 athlete, int leg) { AddRelayLegEntry(athlete, leg); });
    gRsRelay.SetIndex(index);
}

void AddRelayLegEntry(qint32 athlete, int leg)
{
    if (athlete == 0)
        return; // a runner neither found nor added holds no entry
    const StoredRelay& relay = LastStoredRelay();
    EntryRowValues v;
    v.mtEvent = relay.mtEvent;
    v.athlete = athlete;
    v.iR = QString(kKindRelayRunner);
    v.team = gCurrentTeam;
    v.misc = relay.letter;
    v.english = relay.unit;
    // A count of 0 or less is taken as 4, so leg 3 of such a relay gives RunnerEx(3, 4).
    if (leg > 0)
        v.ex = RunnerEx(leg, relay.runners > 0 ? relay.runners : 4);
    WriteEntryRow(v);
}

} // namespace ks
