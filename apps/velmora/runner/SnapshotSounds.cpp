#include "SnapshotSections.h"

namespace velmora::runner::sections {

// The "sounds" section of the snapshot.
nlohmann::json Sounds(engine::World& /*world*/) { return nlohmann::json::array(); }

} // namespace velmora::runner::sections
