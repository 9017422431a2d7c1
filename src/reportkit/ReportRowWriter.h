#pragma once
// Writes the fields of rows added to a report table, cutting a text to its field's size: a report
// prints what fits instead of refusing the row.
#include "platform/db/Recordset.h"
#include "platform/db/Variant.h"

#include <QHash>
#include <QString>

namespace ks {

class ReportRowWriter {
public:
    explicit ReportRowWriter(db::Recordset& table);

    // VALUE into FIELD; a text is cut to the field's size, anything else goes as it is.
    void set(const QString& field, const db::Variant& value);
    void text(const QString& field, const QString& value) { set(field, db::Variant(value)); }
    db::Recordset& table() { return table_; }

private:
    struct Slot {
        int ordinal = -1;
        int size = 0; // 0 for fields that are not texts
    };
    Slot slot(const QString& field);

    db::Recordset& table_;
    QHash<QString, Slot> byUpper_; // every field of the table
    QHash<QString, Slot> byName_;  // the names as the callers spell them, found once
};

} // namespace ks
