#pragma once
// Settings of the open team database that the marks, ages and filter routines read. They belong
// to the connection subsystem: its options loader (GetOptions) fills them from the OPTIONS row
// after a database opens, and the session start sets the others. Until then they hold the values
// a new database gets.
#include <QDate>
#include <QtGlobal>

namespace ks {

// Hand-time offsets in hundredths of a second (OPTIONS FATUnder200, FATOver200, FATOver400).
extern qint32 gOptFATUnder200; // 24
extern qint32 gOptFATOver200;  // 14
extern qint32 gOptFATOver400;  // 0

// Label of the open age group (code 99) on reports (OPTIONS NoAge; also spelt gOptNoage):
// 0 none, 1 "Senior", 2 "Open". A new database's row gets 2.
extern quint8 gOptNoAge;

// The order of the system's short date: 0 month first, 1 day first, 2 year first (GetDateOrder).
extern quint8 gDateOrder;

// 1 January 1900: a date that holds it means "no date".
extern QDate gNoDate;

} // namespace ks
