#include "SnapshotSections.h"

namespace velmora::runner::sections {

// The "tutorial" section of the snapshot.
nlohmann::json Tutorial(engine::World& /*world*/) { return nullptr; }

} // namespace velmora::runner::sections
