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

// Stores the relay entry of the relay line of RECORDS for gCurrentTeam; the RELAY key of its
// team, which the next runner line's runners join, or 0 when its event is one of
// gSkippedRelayEvents (nothing of it is stored). CODEADDED as GetMeetEntryEvent's.
qint32 ImportRelayEntry(const ImpRecords& records, bool& codeAdded);
bool IsSkippedRelayEvent(qint32 mtEvent);
// Makes the relay team of these values the current row of gRsRelay (the stored one under the
// same key, else a new row); its key.
qint32 FindOrAddRelayTeam(qint32 team, qint32 distance, int event, const QString& sex, int loHi, qint32 meet,
                          const QString& letter);
// Puts the runners of runner line LINE on relay team RELAY, the one stored last (a runner not
// stored added with ADDNEW).
void ImportRelayRunners(const InterchangeFile& file, const RunnerLines& runners, QByteArrayView line, qint32 relay, bool addNew);
// The runner entry of ATHLETE on leg LEG of that team's event, added or updated.
void AddRelayLegEntry(qint32 athlete, int leg);

} // namespace ks
