#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace velmora::engine {
class World;
}
namespace velmora::sim {
class SimDevice;
}

// The sections of the state snapshot that belong to one subsystem each; BuildSnapshot puts them under
// their keys. Each lives in its own file (Snapshot<Key>.cpp) so a subsystem documents and grows its own.
namespace velmora::runner::sections {

// A path inside the device folder relative to it ("cache/…"), null when empty, other paths as they are.
nlohmann::json DeviceRelative(const std::string& path, const sim::SimDevice& device);

nlohmann::json Ar(engine::World& world);                                    // "ar"
nlohmann::json Scan(engine::World& world);                                  // "scan"
nlohmann::json Analytics(engine::World& world);                             // "analytics"
nlohmann::json Sounds(engine::World& world);                                // "sounds"
nlohmann::json Audio(engine::World& world);                                 // "audio"
nlohmann::json Tutorial(engine::World& world);                              // "tutorial"
nlohmann::json Splash(engine::World& world);                                // "splash"
nlohmann::json VideoTutorial(engine::World& world);                         // "video_tutorial"
nlohmann::json Downloads(engine::World& world);                             // "downloads"
nlohmann::json Events(engine::World& world);                                // "events"
nlohmann::json Records(engine::World& world);                               // "records"
nlohmann::json Browse(engine::World& world);                                // "browse"
nlohmann::json Capture(engine::World& world, const sim::SimDevice& device); // "capture"
nlohmann::json Gallery(const sim::SimDevice& device);                       // "gallery"
nlohmann::json Shares(const sim::SimDevice& device);                        // "shares"
nlohmann::json CloudAnchors(engine::World& world);                          // "cloud_anchors"

} // namespace velmora::runner::sections
