#pragma once
// One running copy per user: a lock file in the program folder, held from the first activation
// of the main window until the program ends.
#include <QString>

namespace ks {

// Takes the lock, or answers true at once when this copy holds it already. False when another
// running copy holds it.
bool TakeInstanceLock();
// Lets the lock go (the program's end; tests).
void ReleaseInstanceLock();
// The lock file's path.
QString InstanceLockPath();

} // namespace ks
