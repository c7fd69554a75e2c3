#pragma once

#include <nlohmann/json.hpp>

namespace velmora::engine {
class World;
}
namespace velmora::sim {
class SimDevice;
}

// The sections of the state snapshot that belong to one subsystem each; BuildSnapshot puts them under
// their keys. Each lives in its own file (Snapshot<Key>.cpp) so a subsystem documents and grows its own.
namespace velmora::runner::sections {

nlohmann::json Ar(engine::World& world);        // "ar"
nlohmann::json Scan(engine::World& world);      // "scan"
nlohmann::json Analytics(engine::World& world); // "analytics"
nlohmann::json Sounds(engine::World& world);    // "sounds"
nlohmann::json Audio(engine::World& world);     // "audio"
nlohmann::json Tutorial(engine::World& world);  // "tutorial"
nlohmann::json Splash(engine::World& world);    // "splash"
nlohmann::json Downloads(engine::World& world); // "downloads"
nlohmann::json Events(engine::World& world);    // "events"
nlohmann::json Records(engine::World& world);   // "records"

} // namespace velmora::runner::sections
