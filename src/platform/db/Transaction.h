#pragma once
// A transaction for the lifetime of a scope: every many-row write is whole or not at all.
#include "platform/db/Database.h"

namespace ks::db {

// Begins a transaction on DATABASE; commit() keeps its work, and the destructor takes it back
// otherwise (a failure on the way, an early return). Guards nest as the engine's transactions do:
// an inner one is a savepoint of the outer, so taking the outer back also takes back what an
// inner one committed.
class Transaction {
public:
    explicit Transaction(Database database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    // Takes the work back now; the engine's failure reaches the caller (the destructor ignores it).
    void rollback();
    // Whether the transaction is still open: neither committed nor taken back.
    bool open() const { return open_; }

private:
    Database db_;
    bool open_ = false;
};

} // namespace ks::db
