/*
 * Notes the size of each text field once, when made, so that set() can cut longer texts to fit.
 * Size 0, which a non-text or unknown field gets, lets the value through unchanged.
 */
#include "reports/ReportRowWriter.h"

#include "platform/db/TableDef.h"
#include "platform/db/Types.h"

namespace ks {

ReportRowWriter::ReportRowWriter(db::Recordset& table) : table_(table)
{
    for (int i = 0; i < table.FieldCount(); ++i) {
        const db::Field f = table.Fields(i);
        sizes_.insert(f.Name().toUpper(), f.Type() == db::dbText ? f.Size() : 0);
    }
}

void ReportRowWriter::set(const QString& field, const db::Variant& value)
{
    const int size = sizes_.value(field.toUpper(), 0);
    if (size > 0 && value.type() == db::VarType::Text && value.toString().size() > size)
        table_.SetValue(field, db::Variant(value.toString().left(size)));
    else
        table_.SetValue(field, value);
}

} // namespace ks
