#include "platform/db/Damage.h"

#include <QFileInfo>
#include <QSet>

#include <mutex>

namespace ks::db {

namespace {

struct DamagedFiles {
    std::mutex mutex;
    QSet<QString> paths;
};

// Made once and never destroyed: databases held in globals close after the statics would be gone.
DamagedFiles& damaged() {
    static auto* d = new DamagedFiles;
    return *d;
}

QString key(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

void NoteDamaged(const QString& path) {
    if (path.isEmpty()) return;
    DamagedFiles& d = damaged();
    std::lock_guard<std::mutex> g(d.mutex);
    d.paths.insert(key(path));
}

bool IsDamaged(const QString& path) {
    DamagedFiles& d = damaged();
    std::lock_guard<std::mutex> g(d.mutex);
    return !d.paths.isEmpty() && d.paths.contains(key(path));
}

void ClearDamaged(const QString& path) {
    DamagedFiles& d = damaged();
    std::lock_guard<std::mutex> g(d.mutex);
    d.paths.remove(key(path));
}

} // namespace ks::db
