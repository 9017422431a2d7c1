#include "reportkit/ReportRowWriter.h"

#include "platform/db/TableDef.h"
#include "platform/db/Types.h"

namespace ks {

ReportRowWriter::ReportRowWriter(db::Recordset& table) : table_(table)
{
    for (int i = 0; i < table.FieldCount(); ++i) {
        const db::Field f = table.Fields(i);
        byUpper_.insert(f.Name().toUpper(), {i, f.Type() == db::dbText ? f.Size() : 0});
    }
}

ReportRowWriter::Slot ReportRowWriter::slot(const QString& field)
{
    auto it = byName_.constFind(field);
    if (it == byName_.constEnd())
        it = byName_.insert(field, byUpper_.value(field.toUpper()));
    return *it;
}

void ReportRowWriter::set(const QString& field, const db::Variant& value)
{
    const Slot s = slot(field);
    if (s.ordinal < 0) {
        table_.SetValue(field, value); // not a field of the table: the engine says so
        return;
    }
    if (s.size > 0 && value.type() == db::VarType::Text && value.toString().size() > s.size)
        table_.SetValue(s.ordinal, db::Variant(value.toString().left(s.size)));
    else
        table_.SetValue(s.ordinal, value);
}

} // namespace ks
