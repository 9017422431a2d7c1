#pragma once
// A table's plain indexes set aside while one transaction writes most of its rows: SQLite builds
// an index from a sort of the finished table far faster than it keeps it up row by row. The
// unique indexes stay, so that every check and look-up of a key still reads through its index.
#include "platform/db/Database.h"

#include <QString>
#include <utility>
#include <vector>

namespace ks::db {

class IndexesAside {
public:
    // Drops the plain (not unique) indexes of TABLE inside DATABASE's open transaction, only
    // those that hold COLUMN when it is given; outside a transaction it sets nothing aside.
    IndexesAside(Database database, const QString& table, const QString& column = QString());
    // Builds what is still set aside: a transaction that is taken back afterwards has them back
    // as they were, and one that commits keeps them whole.
    ~IndexesAside();
    IndexesAside(const IndexesAside&) = delete;
    IndexesAside& operator=(const IndexesAside&) = delete;

    // Builds the indexes again, each as it was made; call it before the transaction commits.
    void restore();
    bool any() const { return !indexes_.empty(); }

private:
    Database db_;
    std::vector<std::pair<QString, QString>> indexes_; // SQLite's name and its statement
};

} // namespace ks::db
