#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace velmora::sim {
class SimDevice;
}
namespace velmora::engine {
class World;
}

namespace velmora::runner {

// The documented state of the application and the device at this point of the run: what `expect`
// reads and what state.json holds. Keys of the runner's own are lower case with underscores; fields of
// the application keep their names from the code; enumeration values are written by name.
nlohmann::json BuildSnapshot(engine::World& world, const sim::SimDevice& device);
// Only the top-level sections that these JSON pointers reach (what `wait_until` reads every frame):
// each pointer resolves in it exactly as in the whole snapshot.
nlohmann::json BuildSnapshot(engine::World& world, const sim::SimDevice& device,
                             const std::vector<std::string>* pointers);

} // namespace velmora::runner
