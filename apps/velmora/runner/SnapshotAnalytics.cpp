#include "SnapshotSections.h"

#include "engine/World.h"
#include "records/AnalyticsManager.h"

namespace velmora::runner::sections {

// The "analytics" section of the snapshot: the event names sent to the analytics service, in order.
nlohmann::json Analytics(engine::World& world) {
  nlohmann::json names = nlohmann::json::array();
  if (const auto* manager = world.FindObjectOfType<AnalyticsManager>(true))
    for (const auto& name : manager->SentEvents())
      names.push_back(name);
  return names;
}

} // namespace velmora::runner::sections
