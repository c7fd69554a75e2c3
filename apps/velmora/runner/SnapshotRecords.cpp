#include "SnapshotSections.h"

namespace velmora::runner::sections {

// The "records" section of the snapshot.
nlohmann::json Records(engine::World& /*world*/) { return nlohmann::json::array(); }

} // namespace velmora::runner::sections
