#pragma once
// The two bulk rewrites the system preferences run when they save: the sort keys of hand-timed
// results after the offsets changed, and dash or run for every running event after the dash
// distance changed. Neither opens a transaction of its own: the preferences run them inside the
// one that also writes the options row, so a failure leaves nothing half rewritten. A failing
// statement throws.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace ks {

// Gives every hand-timed result with a distance the key the result writers give it with the
// offsets UNDER200, OVER200 and OVER400 (hundredths of a second), one set-based statement a
// band. The program's offsets stay as they are: the caller makes the new ones its own once its
// save is committed.
void RecalcHandTimes(qint32 under200, qint32 over200, qint32 over400);

// Re-classes running events by DASHDISTANCE: event 2 (Run) of a distance above 0 and at most
// DASHDISTANCE becomes 1 (Dash), event 1 longer than it becomes 2, in RESULT (individuals and
// relay legs), MTEVENT, MTEVENTE, RECORDS and the table of every standard set that exists.
// Relay teams and the Mile Run keep their codes. Running it twice changes nothing the second time.
void AdjustDashDistance(qint32 dashDistance);

// The tables of the standard sets named in STDNAME that exist in the open team database.
QStringList StandardSetTables();

} // namespace ks
