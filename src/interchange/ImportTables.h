#pragma once
// The table recordsets every import step reads and writes through, opened when an import dialog
// has loaded its file and closed when it unloads, and the loaded file's header and first meet
// shown on that dialog.
#include "interchange/ImportOptions.h"
#include "platform/db/Recordset.h"

#include <QByteArrayView>

namespace ks {

class ImportFeedback;

extern db::Recordset gRsAthInfo; // AthInfo on "ZID", opened by each run
extern db::Recordset gRsCoaches; // COACHES, opened by each run

// Opens MEET, MTEVENT, TEAM, ATHLETE, RELAY and SPLITS as table recordsets on their import
// indexes; RESULT is reached through ResultTable. False when the error handler gave up.
bool OpenTables();
// The entries import's: MEET, MTEVENTE (as gRsMtEvent), TEAM, ATHLETE and RELAY.
bool OpenEntryTables();
// Closes them and gRsAthInfo; never fails, also when they are closed already.
void CloseTables();

// The header line's creator line: who made the file, the version, and the date and time it was
// made, the date in the order the meet's start date is shown in.
QString CreatorLine(QByteArrayView header);
// Whether the header line is a roster file's.
bool IsRosterFile(QByteArrayView header);
// Shows the header line's creator, version, date and type on FEEDBACK; RESULTSDIALOG also sets
// the counters' captions by the type. True for a roster file.
bool ShowFileInfo(ImportFeedback& feedback, QByteArrayView header, bool resultsDialog);
// Shows the meet of LINE when it is a B1 line, else "(Not Applicable)".
void ShowMeetInfo(ImportFeedback& feedback, QByteArrayView line);
// Shows counter INDEX of COUNTS on FEEDBACK.
void ShowImportCount(ImportFeedback& feedback, const ImportCounts& counts, int index);

} // namespace ks
