#pragma once
// What an entries import cannot take, as rows of the exceptions report's table RPTENTIMP: an
// athlete who is not in the database ("A"), an entry in an event that disagrees with the meet's
// event of its number ("I"), and that event itself beside the meet's ("E"). Also the check of an
// entry line's event against the meet's, and the meet's relay events that already have entries.
#include "interchange/RecordParsers.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace ks {

// The meet's relay events that had entries when the import pass began, and their texts.
extern std::vector<qint32> gSkippedRelayEvents;
extern QStringList gSkippedRelayEventTexts;

// Opens RPTENTIMP of the report database for the two row writers.
void OpenEntryImportReport();
void CloseEntryImportReport();
// Empties RPTENTIMP.
void ClearEntryImportReport();

// A row of REASON ("A" or "I") for the team, athlete and entry line of RECORDS; false (after
// saying why) when it could not be written.
bool AddEntryException(const QString& reason, const ImpRecords& records);
// An "E" row: entry line E's event beside the meet's (its sex, event, distance, age range and
// division).
bool AddEventMismatch(const ImpEvent& e, const QString& sex, int event, qint32 distance, int loHi, const QString& division);

// Whether entry line E's event agrees with the meet's event of its number (its letter, else the
// one of no letter); a meet without such an event agrees. False after an "E" row.
bool CheckEntryEvent(const ImpEvent& e);

// Fills the two lists with the current meet's relay events that have entries; their number.
int GetRelayEventsWithEntries();

} // namespace ks
