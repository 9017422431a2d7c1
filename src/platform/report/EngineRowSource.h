#pragma once
// The report's rows read from an engine file (the report database) through the engine's own
// connection, so its text order, functions and any rows a loader has just written are in force.
#include "platform/db/Database.h"
#include "platform/report/RowSource.h"

namespace ks::report {

class EngineRowSource : public RowSource {
public:
    explicit EngineRowSource(db::Database database) : db_(std::move(database)) {}

    RowSet select(const QString& sql) override;
    QStringList tableFields(const QString& table) override;
    QString textCollation() const override { return QStringLiteral("JETTEXT"); }

    const db::Database& database() const { return db_; }

private:
    db::Database db_;
};

// An engine value as the runtime holds it: Null as an invalid QVariant, Booleans as -1/0.
QVariant ReportValue(const db::Variant& v);

} // namespace ks::report
