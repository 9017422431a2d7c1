#pragma once
// The lines of one relay team in its event: F1 (the team, its letter and event, with an entry's
// seed or a result's points), F2 (an entry's heat and lane, or a result's time and place) and F3
// (the runners, one slot per leg); and the athlete lines of runners the file has not named yet.
#include <QDate>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace ks {

class InterchangeLine;
class InterchangeWriter;
struct ExpEntryRow;
struct ExpResultRow;

// The lines; the F1 lines seek the relay (the export's tables) and give no line (false) when it
// is gone. An entry's F1 seeds a relay without a seed of its own from its team's fastest relay
// when it is the team's "A" relay.
bool F1EntryLine(const ExpEntryRow& row, InterchangeLine& line);
InterchangeLine F2EntryLine(const ExpEntryRow& row);
bool F1ResultLine(const ExpResultRow& row, bool forBest, InterchangeLine& line);
InterchangeLine F2ResultLine(const ExpResultRow& row);
// The runners of RELAY in legs 1 to 8, each with its stage (F_P, "F" when empty) and leg number;
// a leg without a runner, or whose runner is gone, stays blank. False when the relay is gone.
bool F3Line(qint32 relay, const QString& stage, InterchangeLine& line);

// The lines written; false when there is no line to write or the write failed.
bool CV3F1RecordEntries(const ExpEntryRow& row, InterchangeWriter& writer);
bool CV3F2RecordEntries(const ExpEntryRow& row, InterchangeWriter& writer);
bool CV3F1RecordResults(const ExpResultRow& row, InterchangeWriter& writer, bool forBest);
bool CV3F2RecordResults(const ExpResultRow& row, InterchangeWriter& writer);
bool CV3F3Record(qint32 relay, InterchangeWriter& writer, const QString& stage);

// The D1 lines of the relay's runners in legs 1 to 4 who have no individual result in the
// current meet (LACKSRESULTS, AthleteLacksResults unless given), their ages taken on AGEDATE.
void ExportAthleteDetail(qint32 relay, InterchangeWriter& writer, const QDate& ageDate,
                         const std::function<bool(qint32)>& lacksResults = {});

} // namespace ks
