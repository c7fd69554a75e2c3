#pragma once

#include "ar/cloudanchor/CloudAnchorHistory.h"

#include <chrono>
#include <cstddef>

namespace velmora::platform {
class Log;
class Preferences;
} // namespace velmora::platform

namespace velmora {

// The anchor history in the string preference "PersistentCloudAnchors". Records older than one whole
// day are dropped on every load, at most kMaxRecords stay, newest first.
class CloudAnchorHistoryStore {
public:
  static constexpr const char* kPreference = "PersistentCloudAnchors";
  static constexpr std::size_t kMaxRecords = 40;

  CloudAnchorHistoryStore(platform::Preferences& prefs, platform::Log& log) : prefs_(prefs), log_(log) {}

  // The stored records still young enough at `now`, written back as such. A preference that cannot be
  // read is logged and read as empty; it is left as it is until the next save replaces it.
  CloudAnchorHistoryCollection Load(std::chrono::system_clock::time_point now);
  // Loads, adds the record, keeps the newest kMaxRecords and writes them back.
  void Save(const CloudAnchorHistory& record, std::chrono::system_clock::time_point now);

private:
  platform::Preferences& prefs_;
  platform::Log& log_;
};

} // namespace velmora
