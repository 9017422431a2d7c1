#pragma once
// The D lines of one athlete: the identity line D1 always, and with the full detail the address,
// registration, contact, medical and parent lines that have something to carry (up to fifteen
// lines in all). Long values carry their rest in spare columns of the same or a later line.
#include "platform/db/Variant.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace ks {

namespace db {
class Recordset;
}
class InterchangeLine;
class InterchangeWriter;

// The fields of the row a table is positioned on, read by name when asked for (so only the
// fields a line needs are read); valid while the table stays on that row. An absent row reads
// as empty.
class FieldRow {
public:
    FieldRow() = default;
    explicit FieldRow(const db::Recordset& rs);
    bool found() const { return rs_ != nullptr; }
    // The field as text (empty when Null or absent).
    QString text(const char* name) const;
    db::Variant value(const char* name) const;

private:
    const db::Recordset* rs_ = nullptr;
};

// The athlete's ATHLETE and ATHINFO rows.
struct AthleteRows {
    FieldRow athlete;
    FieldRow info;
};

// The rows of ATHLETE sought in the export's tables (OpenAthleteTables).
AthleteRows SeekAthleteRows(qint32 athlete);

// The athlete's lines: D1 alone, or with FULLDETAIL and a detail row the detail lines whose
// conditions hold. AGEDATE is the date ages are taken on; gNoDate writes every age as 0.
std::vector<InterchangeLine> AthleteLines(qint32 athlete, const AthleteRows& rows, bool fullDetail, const QDate& ageDate);

// The lines written; false when a write failed.
bool CV3AthDetailRecords(qint32 athlete, InterchangeWriter& writer, bool fullDetail, const QDate& ageDate);

} // namespace ks
