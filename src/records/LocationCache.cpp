/*
 * Guards one map with a mutex held for the whole of an operation; locations are returned as
 * copies, so no caller refers into the map after the lock is released.
 */
#include "records/LocationCache.h"

#include <utility>

namespace velmora {

LocationCache& LocationCache::Shared() {
  static LocationCache cache;
  return cache;
}

std::optional<Location> LocationCache::Find(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(key);
  if (it == entries_.end()) {
    return std::nullopt;
  }
  return it->second;
}

Location LocationCache::AddIfAbsent(const std::string& key, Location value) {
  std::lock_guard lock(mutex_);
  // try_emplace leaves an existing entry untouched, so the later of two racing lookups receives
  // the earlier one's location.
  return entries_.try_emplace(key, std::move(value)).first->second;
}

void LocationCache::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

} // namespace velmora
