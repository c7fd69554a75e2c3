#include "SnapshotSections.h"

namespace velmora::runner::sections {

// The "events" section of the snapshot.
nlohmann::json Events(engine::World& /*world*/) { return nullptr; }

} // namespace velmora::runner::sections
