#include "SnapshotSections.h"

namespace velmora::runner::sections {

// The "ar" section of the snapshot.
nlohmann::json Ar(engine::World& /*world*/) { return nullptr; }

} // namespace velmora::runner::sections
