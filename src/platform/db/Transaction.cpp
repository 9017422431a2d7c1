#include "platform/db/Transaction.h"

namespace ks::db {

Transaction::Transaction(Database database) : db_(std::move(database)) {
    db_.BeginTrans();
    open_ = true;
}

Transaction::~Transaction() {
    if (!open_) return;
    try {
        rollback();
    } catch (...) {
        // Nothing is left to take back when the database was closed or its transaction ended
        // under us; a destructor cannot report either.
    }
}

void Transaction::commit() {
    // A failed commit leaves the transaction open, so the destructor still takes it back.
    db_.CommitTrans();
    open_ = false;
}

void Transaction::rollback() {
    open_ = false;
    db_.Rollback();
}

} // namespace ks::db
