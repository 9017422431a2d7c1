#pragma once
// The relay entries of an entries file: each relay line finds or creates its entry event, finds
// or adds the relay team (a RELAY row) and stores the team's entry; the runner line after it puts
// its runners on that team, each with a runner entry of their own.
#include <QByteArrayView>
#include <QtGlobal>

namespace ks {

class InterchangeFile;
class RunnerLines;
struct ImpRecords;

// The RELAY key of the relay team whose entry was stored last (0 none): the next runner line's.
extern qint32 gImportRelay;

// Stores the relay entry of the relay line of RECORDS for gCurrentTeam; false when its event is
// one of gSkippedRelayEvents (nothing of it is stored) or its team could not be found or added.
bool ImportRelayEntry(const ImpRecords& records);
bool IsSkippedRelayEvent(qint32 mtEvent);
// Makes the relay team of these values the current row of gRsRelay (the stored one under the
// same key, else a new row) and sets gImpAthleteId to it.
void FindOrAddRelayTeam(qint32 team, qint32 distance, int event, const QString& sex, int loHi, qint32 meet,
                        const QString& letter);
// Puts the runners of runner line LINE on the relay team stored last (a runner not stored added
// with ADDNEW).
void ImportRelayRunners(const InterchangeFile& file, const RunnerLines& runners, QByteArrayView line, bool addNew);
// The runner entry of ATHLETE on leg LEG of that team's event, added or updated.
void AddRelayLegEntry(qint32 athlete, int leg);

} // namespace ks
