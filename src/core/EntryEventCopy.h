#pragma once
// A meet's entry events made its result events, and the count of an athlete's entries in a meet.
#include <QString>
#include <QtGlobal>

namespace ks {

// Gives the current meet one result event for each of its entry events numbered above 0, with
// the same number, suffix, ages, distance, event, sex, kind, bracket, division, unit, note,
// session and runners. Answers how many entry events qualified; 0 when the answer to a failure
// was to leave.
qint32 CopyEntryEventsToResults();

// ATHLETE's entries of KIND ("I" or "E") in MEET whose entry event has no distance (FIELD) or a
// distance above 0.
qint32 CountMeetEntries(qint32 athlete, qint32 meet, const QString& kind, bool field);

} // namespace ks
