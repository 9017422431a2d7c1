#pragma once
// Where a report reads its rows: one small interface, so the runtime does not care whether the
// report database is reached through the database engine or a plain SQLite connection.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace ks::report {

struct RowSet {
    QStringList columns;
    std::vector<std::vector<QVariant>> rows;
};

class RowSource {
public:
    virtual ~RowSource() = default;

    // Runs one SQLite SELECT (the runtime builds it; every identifier is quoted) and returns
    // every row. Throws ReportError with the database's description on failure.
    virtual RowSet select(const QString& sql) = 0;

    // The fields of TABLE in their order, or empty when there is no such table.
    virtual QStringList tableFields(const QString& table) = 0;

    // The collation that orders text without regard to case in this database.
    virtual QString textCollation() const = 0;
};

} // namespace ks::report
