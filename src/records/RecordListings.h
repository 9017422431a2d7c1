#pragma once
// The two listings of the records and standards windows: each refills its work table of the
// report database with display-ready rows of the record file or standard set in use, writes the
// header row and shows its template.
#include "platform/db/Variant.h"

#include <QString>

namespace ks {

// The record file in use (gCurrentRecordFile): every record, or with DIVISION above 0 only those
// of that age division, into RPTRECS; then TFRecords.RPT.
void RecordReport(int division);

// The standard set in use (gCurrentStandard) into RPTTSTD; then TFStandards.RPT.
void StandardsReport();

// The display text of a stored record or standard mark: points for the combined events, a field
// measure in UNIT for distance 0, else a time (with "h" for a hand time). 0 gives empty text.
QString StoredMarkText(const db::Variant& score, int event, qint32 distance, const QString& unit,
                       const QString& timing = QString());

// The distance part of an event's name with the relays as four legs.
QString FourLegDistanceText(qint32 distance, int event, const QString& unit);

} // namespace ks
