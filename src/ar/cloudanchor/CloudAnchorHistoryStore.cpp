#include "ar/cloudanchor/CloudAnchorHistoryStore.h"

#include "platform/Log.h"
#include "platform/Preferences.h"

#include <algorithm>
#include <string>

namespace velmora {

namespace {

using Clock = std::chrono::system_clock;

// Whole days between the record's creation and now; a record without a readable time counts as old.
bool IsExpired(const CloudAnchorHistory& record, Clock::time_point now) {
  const auto created = record.CreatedTime();
  if (!created)
    return true;
  return std::chrono::floor<std::chrono::days>(now - *created).count() > 0;
}

} // namespace

CloudAnchorHistoryCollection CloudAnchorHistoryStore::Load(Clock::time_point now) {
  if (!prefs_.HasKey(kPreference))
    return {};
  std::string error;
  std::optional<CloudAnchorHistoryCollection> stored =
      CloudAnchorHistoryCollection::FromJson(prefs_.GetString(kPreference), error);
  if (!stored) {
    // Kept as it is: only a save, which has something new to store, replaces it.
    log_.Error("Cloud anchor history not read (" + error + "); starting with an empty one");
    return {};
  }
  std::erase_if(stored->Collection,
                [now](const CloudAnchorHistory& record) { return IsExpired(record, now); });
  prefs_.SetString(kPreference, stored->ToJson());
  return *stored;
}

void CloudAnchorHistoryStore::Save(const CloudAnchorHistory& record, Clock::time_point now) {
  CloudAnchorHistoryCollection history = Load(now);
  history.Collection.push_back(record);
  // Newest first; records of the same second keep the newer one ahead.
  std::stable_sort(history.Collection.rbegin(), history.Collection.rend(),
                   [](const CloudAnchorHistory& a, const CloudAnchorHistory& b) {
                     return a.CreatedTime().value_or(Clock::time_point{}) <
                            b.CreatedTime().value_or(Clock::time_point{});
                   });
  if (history.Collection.size() > kMaxRecords)
    history.Collection.resize(kMaxRecords);
  prefs_.SetString(kPreference, history.ToJson());
}

} // namespace velmora
