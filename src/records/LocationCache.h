#pragma once

#include "records/Location.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace velmora {

// The looked-up locations, shared by every publisher for the life of the process and safe to use from
// several threads. The first value stored under a key stays: concurrent lookups cannot overwrite it.
class LocationCache {
public:
  static constexpr const char* LocationKey = "location";

  // The process-wide cache. It is process-wide on purpose; tests reset it with Clear().
  static LocationCache& Shared();

  std::optional<Location> Find(const std::string& key) const;
  // Stores the value unless the key already holds one; returns the value held afterwards.
  Location AddIfAbsent(const std::string& key, Location value);
  void Clear();

private:
  mutable std::mutex mutex_;
  std::map<std::string, Location> entries_;
};

} // namespace velmora
