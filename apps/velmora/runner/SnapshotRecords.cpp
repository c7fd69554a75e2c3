#include "SnapshotSections.h"

#include "engine/World.h"
#include "records/AnalyticsManager.h"

namespace velmora::runner::sections {

// The "records" section of the snapshot: the learning-record statements posted, in order, each with its
// verb id and the store's HTTP status (null until answered, or when no answer came).
nlohmann::json Records(engine::World& world) {
  nlohmann::json records = nlohmann::json::array();
  if (const auto* manager = world.FindObjectOfType<AnalyticsManager>(true)) {
    for (const auto& sent : manager->SentStatements()) {
      records.push_back({{"verb", sent.verb},
                         {"status", sent.status ? nlohmann::json(*sent.status) : nlohmann::json(nullptr)}});
    }
  }
  return records;
}

} // namespace velmora::runner::sections
