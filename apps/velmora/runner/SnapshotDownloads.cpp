#include "SnapshotSections.h"

namespace velmora::runner::sections {

// The "downloads" section of the snapshot.
nlohmann::json Downloads(engine::World& /*world*/) { return nlohmann::json::object(); }

} // namespace velmora::runner::sections
