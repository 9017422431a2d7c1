#pragma once
// An exclusive opening that is the process's only opening of its file keeps SQLite's read lock
// from statement to statement (Connection::holdReadLock): no other user may write the file
// meanwhile anyway, and taking and dropping the locks (and looking for a journal left behind)
// around every statement costs a large part of each small one. A later opening of the same file
// in this process makes the others give the lock back first, so that none waits on another.
#include <memory>

namespace ks::db {

struct DatabaseImpl;

// Called for every new opening D (not yet counted): D takes the process's next opening number, the
// other openings of its file give up their held locks, and D holds its own when it is exclusive
// and alone.
void NoteOpening(const std::shared_ptr<DatabaseImpl>& d);

} // namespace ks::db
