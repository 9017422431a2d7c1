#pragma once
// The standards set in use, the sets of the multiple display and the RECORDS table, open in
// globals that the meet, entry, result, standards and records windows read.
#include "platform/db/Recordset.h"

#include <QString>

namespace ks {

extern QString gCurrentStandard; // StdFile of the set in use; empty for none; "MULT" for several
extern QString gStdDescript;
extern QString gStdAgeGroups;     // "A", "D" or "O"; empty when none
extern bool gStdBetterThan;       // True when none
extern db::Recordset gRsStandard; // the set in use, index "Hi_Age"
extern db::Recordset gRsMultiStd1;
extern db::Recordset gRsMultiStd2;
extern db::Recordset gRsMultiStd3;
extern db::Recordset gRsMultiStd4;
extern db::Recordset gRsMultiStd5;
extern db::Recordset gRsRecords;

void OpenStandards();
bool OpenMultipleStandards();
void CloseMultipleStandards();
bool HasMultipleStandards();
bool MeetHasStandard(qint32 meet);
void OpenRecords();

} // namespace ks
