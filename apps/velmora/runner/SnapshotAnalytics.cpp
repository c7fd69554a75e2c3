#include "SnapshotSections.h"

namespace velmora::runner::sections {

// The "analytics" section of the snapshot.
nlohmann::json Analytics(engine::World& /*world*/) { return nlohmann::json::array(); }

} // namespace velmora::runner::sections
