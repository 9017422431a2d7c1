#pragma once
// A row source over a plain SQLite connection (report tools and tests without the engine).
#include "platform/report/RowSource.h"

struct sqlite3;

namespace ks::report {

class SqliteRowSource : public RowSource {
public:
    // Opens PATH read-only; throws ReportError when it cannot.
    explicit SqliteRowSource(const QString& path);
    // Uses a connection the caller owns and keeps open.
    explicit SqliteRowSource(sqlite3* db);
    ~SqliteRowSource() override;
    SqliteRowSource(const SqliteRowSource&) = delete;
    SqliteRowSource& operator=(const SqliteRowSource&) = delete;

    RowSet select(const QString& sql) override;
    QStringList tableFields(const QString& table) override;
    QString textCollation() const override { return QStringLiteral("NOCASE"); }

private:
    sqlite3* db_ = nullptr;
    bool owned_ = false;
};

} // namespace ks::report
