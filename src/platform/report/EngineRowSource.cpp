#include "platform/report/EngineRowSource.h"

#include "platform/db/EngineError.h"
#include "platform/report/ReportError.h"
#include "platform/sys/Error.h"

namespace ks::report {

QVariant ReportValue(const db::Variant& v)
{
    switch (v.type()) {
    case db::VarType::Empty:
    case db::VarType::Null:
        return QVariant();
    case db::VarType::Boolean:
    case db::VarType::Byte:
    case db::VarType::Integer:
    case db::VarType::Long:
        return QVariant(qlonglong(v.rawInt()));
    case db::VarType::Single:
    case db::VarType::Double:
        return QVariant(v.rawDouble());
    case db::VarType::Currency:
        return QVariant(double(v.rawInt()) / 10000.0);
    case db::VarType::Date:
        return QVariant(v.toDateTime());
    case db::VarType::Text:
        return QVariant(v.rawText());
    case db::VarType::Binary:
        return QVariant(v.toBinary());
    }
    return QVariant();
}

RowSet EngineRowSource::select(const QString& sql)
{
    try {
        // Streamed: the engine's rows are not held beside the report's.
        RowSet out;
        db_.ForEachRowNative(
            sql, {},
            [&out](const std::vector<db::Variant>& values) {
                std::vector<QVariant> row;
                row.reserve(values.size());
                for (const db::Variant& v : values)
                    row.push_back(ReportValue(v));
                out.rows.push_back(std::move(row));
                return true;
            },
            &out.columns);
        return out;
    } catch (const db::EngineError& e) {
        throw ReportError(e.description());
    } catch (const ks::Error& e) {
        throw ReportError(e.description());
    }
}

QStringList EngineRowSource::tableFields(const QString& table)
{
    try {
        QStringList fields;
        if (!db_.TableDefs().Contains(table))
            return fields;
        const db::FieldCollection fc = db_.TableDefs().Item(table).Fields();
        for (int i = 0; i < fc.Count(); ++i)
            fields << fc.Item(i).Name();
        return fields;
    } catch (const db::EngineError& e) {
        throw ReportError(e.description());
    }
}

} // namespace ks::report
