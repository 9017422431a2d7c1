/*
 * Takes a report row's values by field name and passes them by ordinal to a recordset or an
 * appender, whichever the constructor was given; just one of the two pointers is set. The
 * constructor notes each field's position and text size, which set() uses to find and cut. A row
 * runs from addNew() through the setting calls to update() or cancel(). The target is held by
 * pointer and must outlive the writer.
 */
#include "reportkit/ReportRowWriter.h"

#include "data/DatabaseGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/TableDef.h"
#include "platform/db/Types.h"

namespace ks {

db::TableAppender::Path gReportRowsPath = db::TableAppender::Path::Insert;

db::TableAppender OpenReportRows(const QString& table)
{
    return gRptDb.OpenAppender(table, gReportRowsPath);
}

ReportRowWriter::ReportRowWriter(db::Recordset& table) : table_(&table)
{
    for (int i = 0; i < table.FieldCount(); ++i) {
        // Names are kept in capitals, so callers may spell a field in any case.
        const db::Field f = table.Fields(i);
        byUpper_.insert(f.Name().toUpper(), {i, f.Type() == db::dbText ? f.Size() : 0});
    }
}

ReportRowWriter::ReportRowWriter(db::TableAppender& rows) : rows_(&rows)
{
    for (int i = 0; i < rows.FieldCount(); ++i)
        byUpper_.insert(rows.FieldName(i).toUpper(), {i, rows.FieldType(i) == db::dbText ? rows.FieldSize(i) : 0});
}

// Looks in the recent hits, then among spellings met before, then in the capitals table. An
// unknown name is remembered with ordinal -1 but kept out of the recent hits.
ReportRowWriter::Slot ReportRowWriter::slot(const QString& field)
{
    if (const Slot* hit = hits_.find(field))
        return *hit;
    auto it = byName_.constFind(field);
    if (it == byName_.constEnd())
        it = byName_.insert(field, byUpper_.value(field.toUpper()));
    if (it->ordinal >= 0)
        hits_.keep(field, *it);
    return *it;
}

void ReportRowWriter::setAt(int ordinal, const db::Variant& value)
{
    if (rows_)
        rows_->SetValue(ordinal, value);
    else
        table_->SetValue(ordinal, value);
}

void ReportRowWriter::set(const QString& field, const db::Variant& value)
{
    const Slot s = slot(field);
    // A size above 0 implies a known text field, so its ordinal needs no test. With size 10,
    // "Cross Country" is stored as "Cross Coun".
    if (s.size > 0 && value.type() == db::VarType::Text && value.toString().size() > s.size)
        setAt(s.ordinal, db::Variant(value.toString().left(s.size)));
    else
        setAsIs(field, s, value);
}

void ReportRowWriter::setAsIs(const QString& field, const db::Variant& value)
{
    setAsIs(field, slot(field), value);
}

void ReportRowWriter::setAsIs(const QString& field, const Slot& s, const db::Variant& value)
{
    if (s.ordinal >= 0) {
        setAt(s.ordinal, value);
        return;
    }
    // Not a field of the table: the engine says so.
    if (rows_)
        rows_->SetValue(field, value);
    else
        table_->SetValue(field, value);
}

void ReportRowWriter::addNew()
{
    if (rows_)
        rows_->AddNew();
    else
        table_->AddNew();
}

void ReportRowWriter::update()
{
    if (rows_)
        rows_->Update();
    else
        table_->Update();
}

void ReportRowWriter::cancel()
{
    if (rows_)
        rows_->CancelUpdate();
    else
        table_->CancelUpdate();
}

} // namespace ks
