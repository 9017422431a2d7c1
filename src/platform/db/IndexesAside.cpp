#include "platform/db/IndexesAside.h"

namespace ks::db {

IndexesAside::IndexesAside(Database database, const QString& table) : db_(std::move(database)) {
    if (!db_.IsOpen() || db_.TransactionDepth() == 0) return;
    // The engine's own indexes of the table (its constraints have no statement of their own).
    db_.ForEachRowNative(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 "
                                        "COLLATE NOCASE AND sql IS NOT NULL AND sql NOT LIKE 'CREATE UNIQUE %'"),
                         Params().add(Variant(table)), [this](const std::vector<Variant>& row) {
                             indexes_.emplace_back(row[0].nzString(), row[1].nzString());
                             return true;
                         });
    for (const auto& [name, statement] : indexes_) db_.ExecuteNative(QStringLiteral("DROP INDEX ") + QuoteIdentifier(name));
}

IndexesAside::~IndexesAside() {
    if (indexes_.empty() || !db_.IsOpen()) return;
    try {
        // After a rollback the indexes are back already.
        for (const auto& [name, statement] : indexes_) {
            bool present = false;
            db_.ForEachRowNative(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?1"),
                                 Params().add(Variant(name)), [&present](const std::vector<Variant>&) {
                                     present = true;
                                     return false;
                                 });
            if (!present) db_.ExecuteNative(statement);
        }
    } catch (...) {
        // The transaction is being taken back, or the file fails: it keeps its indexes then.
    }
}

void IndexesAside::restore() {
    for (const auto& [name, statement] : indexes_) db_.ExecuteNative(statement);
    indexes_.clear();
}

} // namespace ks::db
