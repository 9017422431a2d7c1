/*
 * Runs a report's queries on an engine database and hands the rows over as QVariants. Rows are
 * converted one by one while the engine walks them, so only the report's copy is held in full.
 * Engine errors leave select and tableFields as ReportError with the same description.
 */
#include "platform/report/EngineRowSource.h"

#include "platform/db/EngineError.h"
#include "platform/report/ReportError.h"
#include "platform/sys/Error.h"

#include <limits>

namespace ks::report {

QVariant ReportValue(const db::Variant& v)
{
    switch (v.type()) {
    case db::VarType::Empty:
    case db::VarType::Null: return QVariant();
    case db::VarType::Boolean:
    case db::VarType::Byte:
    case db::VarType::Integer:
    case db::VarType::Long: return QVariant(qlonglong(v.rawInt()));
    case db::VarType::Single:
    case db::VarType::Double: return QVariant(v.rawDouble());
    // The raw number counts ten-thousandths: 125000 becomes 12.5.
    case db::VarType::Currency: return QVariant(double(v.rawInt()) / 10000.0);
    case db::VarType::Date: return QVariant(v.toDateTime());
    case db::VarType::Text: return QVariant(v.rawText());
    case db::VarType::Binary: return QVariant(v.toBinary());
    }
    // Reached only by a type the switch does not name, which then reads as Null.
    return QVariant();
}

namespace {

// A value as ReportValue gives the engine's native value of it (a whole number past 32 bits is a
// real there), read where SQLite holds it: one conversion, not two.
QVariant NativeReportValue(const db::NativeRow& row, int column)
{
    switch (row.kind(column)) {
    case db::NativeRow::Whole: {
        const qint64 i = row.integer(column);
        // 2147483647 stays a whole number, while 2147483648 becomes a real. Aggregates look at
        // this type to decide whether a sum is whole.
        return i >= std::numeric_limits<qint32>::min() && i <= std::numeric_limits<qint32>::max() ? QVariant(qlonglong(i))
                                                                                                  : QVariant(double(i));
    }
    case db::NativeRow::Real: return QVariant(row.real(column));
    case db::NativeRow::Text: return QVariant(row.text(column));
    case db::NativeRow::Bytes: return QVariant(row.bytes(column));
    case db::NativeRow::Null: break;
    }
    return QVariant();
}

} // namespace

RowSet EngineRowSource::select(const QString& sql)
{
    try {
        // Streamed: the engine's rows are not held beside the report's.
        RowSet out;
        // Stays -1 until the first row arrives, which supplies the column names. A query without
        // rows therefore returns no columns either.
        int n = -1;
        db_.ForEachRowInPlace(sql, {}, [&](const db::NativeRow& values) {
            if (n < 0) {
                n = values.columnCount();
                for (int c = 0; c < n; ++c)
                    out.columns << values.columnName(c);
            }
            std::vector<QVariant> row;
            row.reserve(size_t(n));
            for (int c = 0; c < n; ++c)
                row.push_back(NativeReportValue(values, c));
            out.rows.push_back(std::move(row));
            // True asks for the next row, so the whole result is read.
            return true;
        });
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
        // An unknown table gives an empty list, not an error.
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
