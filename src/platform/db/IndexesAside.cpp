#include "platform/db/IndexesAside.h"

namespace ks::db {

IndexesAside::IndexesAside(Database database, const QString& table, const QString& column) : db_(std::move(database)) {
    if (!db_.IsOpen() || db_.TransactionDepth() == 0) return;
    // The engine's own indexes of the table (its constraints have no statement of their own).
    QString sql = QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 COLLATE NOCASE "
                                 "AND sql IS NOT NULL AND sql NOT LIKE 'CREATE UNIQUE %'");
    Params params = Params().add(Variant(table));
    if (!column.isEmpty()) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM pragma_index_info(sqlite_master.name) WHERE name = ?2 COLLATE NOCASE)");
        params.add(Variant(column));
    }
    db_.ForEachRowNative(sql, params, [this](const std::vector<Variant>& row) {
        indexes_.emplace_back(row[0].nzString(), row[1].nzString());
        return true;
    });
    // An index that cannot go now (a statement still reads it) leaves every other one in place too.
    size_t dropped = 0;
    try {
        for (; dropped < indexes_.size(); ++dropped)
            db_.ExecuteNative(QStringLiteral("DROP INDEX ") + QuoteIdentifier(indexes_[dropped].first));
    } catch (...) {
        for (size_t i = 0; i < dropped; ++i) db_.ExecuteNative(indexes_[i].second);
        indexes_.clear();
        throw;
    }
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
