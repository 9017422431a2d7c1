/*
 * Keeps a mutex-guarded, process-wide list of openings, through which a new one finds the others
 * on its path.
 */
#include "platform/db/SoleOpening.h"

#include "platform/db/Engine.h"

#include <mutex>
#include <vector>

namespace ks::db {

namespace {

std::mutex gMutex;
// Weak, so the list prolongs no opening's life; NoteOpening drops expired and closed entries as it
// walks.
std::vector<std::weak_ptr<DatabaseImpl>> gOpenings;
quint64 gOpeningsMade = 0;

} // namespace

void NoteOpening(const std::shared_ptr<DatabaseImpl>& d) {
    std::lock_guard lock(gMutex);
    d->openingNumber = ++gOpeningsMade;
    bool alone = true;
    for (auto it = gOpenings.begin(); it != gOpenings.end();) {
        auto other = it->lock();
        if (!other || other->closed) {
            it = gOpenings.erase(it);
            continue;
        }
        ++it;
        if (other->path != d->path) continue;
        alone = false;
        other->conn.holdReadLock(false);
    }
    gOpenings.push_back(d);
    // After a second opening of one path, neither holds the lock.
    if (alone && d->exclusive) d->conn.holdReadLock(true);
}

} // namespace ks::db
