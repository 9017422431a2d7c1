#pragma once
// Writes the fields of rows added to a report table, cutting a text to its field's size: a report
// prints what fits instead of refusing the row. The rows go through a table recordset, or, for a
// report that writes many, through one appender (OpenReportRows).
#include "platform/db/NameHits.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableAppender.h"
#include "platform/db/Variant.h"

#include <QHash>
#include <QString>

namespace ks {

// How OpenReportRows writes: by the appender's one INSERT; a test sets the recordset path to
// compare the rows the two write.
extern db::TableAppender::Path gReportRowsPath;

// An appender on TABLE of the report database, for many rows at once; its rows stand when it is
// committed.
db::TableAppender OpenReportRows(const QString& table);

class ReportRowWriter {
public:
    explicit ReportRowWriter(db::Recordset& table);
    explicit ReportRowWriter(db::TableAppender& rows);

    // VALUE into FIELD; a text is cut to the field's size, anything else goes as it is.
    void set(const QString& field, const db::Variant& value);
    void text(const QString& field, const QString& value) { set(field, db::Variant(value)); }
    // VALUE into FIELD as it is: a text too long for the field is refused, as the table refuses it.
    void setAsIs(const QString& field, const db::Variant& value);
    // A new row, written by update() or dropped by cancel().
    void addNew();
    void update();
    void cancel();
    db::Recordset& table() { return *table_; }

private:
    struct Slot {
        int ordinal = -1;
        int size = 0; // 0 for fields that are not texts
    };
    Slot slot(const QString& field);
    void setAsIs(const QString& field, const Slot& s, const db::Variant& value);
    void setAt(int ordinal, const db::Variant& value);

    db::Recordset* table_ = nullptr;
    db::TableAppender* rows_ = nullptr;
    QHash<QString, Slot> byUpper_; // every field of the table
    QHash<QString, Slot> byName_;  // the names as the callers spell them, found once
    db::NameHits<Slot, 8> hits_;   // slots found lately: a grid setting the same fields on every row hashes no name
};

} // namespace ks
