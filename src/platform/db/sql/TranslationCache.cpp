// Translations by source text, least recently used dropped first.
#include "platform/db/sql/Translator.h"

namespace ks::db::sql {

// Zero becomes one, so the entry get() has just added survives its eviction loop.
TranslationCache::TranslationCache(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity)
{}

std::shared_ptr<const Translation> TranslationCache::get(const QString& jetSql, const Catalog& catalog, quint64 catalogVersion)
{
    // The newline ends the version's digits, so version 1 with a text starting in 2 can't share a
    // key with version 12.
    const QString key = QString::number(catalogVersion) + QLatin1Char('\n') + jetSql;
    {
        std::lock_guard lock(mutex_);
        auto it = index_.find(key);
        if (it != index_.end()) {
            order_.splice(order_.begin(), order_, it->second);
            return it->second->value;
        }
    }
    // Translate outside the lock: a failure throws and caches nothing.
    auto value = std::make_shared<const Translation>(Translate(jetSql, catalog));
    // Another thread may have stored this key while the lock was free; its entry then wins,
    // keeping list and index one to one.
    std::lock_guard lock(mutex_);
    auto it = index_.find(key);
    if (it != index_.end()) {
        order_.splice(order_.begin(), order_, it->second);
        return it->second->value;
    }
    order_.push_front(Entry{key, value});
    index_.emplace(key, order_.begin());
    while (order_.size() > capacity_) {
        // The index goes first because the key lives in the list entry; callers holding the
        // translation keep it alive.
        index_.erase(order_.back().key);
        order_.pop_back();
    }
    return value;
}

void TranslationCache::clear()
{
    std::lock_guard lock(mutex_);
    index_.clear();
    order_.clear();
}

std::size_t TranslationCache::size() const
{
    std::lock_guard lock(mutex_);
    return order_.size();
}

} // namespace ks::db::sql
