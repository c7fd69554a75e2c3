#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace velmora::engine {
class World;
}
namespace velmora::platform {
class Settings;
}

namespace velmora::startup {

// Gives a world on the simulated device the real adapters this machine has: HTTP (libcurl), content
// delivery (bundles over file:// or http), the event store (SQLite or PostgreSQL) and the file store.
// Their addresses come from the deployment settings. Returns false with a message when one cannot start.
bool AttachRealServices(engine::World& world, const platform::Settings& settings,
                        const std::filesystem::path& deviceFolder, std::string& error);

// How long a content download may receive nothing before it fails (setting "download_stall_seconds",
// whole seconds from 1 to 3600). Empty with a message naming the setting when it is not such a number.
std::optional<std::chrono::seconds> DownloadStallTimeout(const platform::Settings& settings,
                                                         std::string& error);
// The media adapters every launch has: the camera feed (its time the world's clock until a host says
// otherwise), the screen recorder (FFmpeg, into the cache folder), the PNG writer and the video player.
void AttachMediaServices(engine::World& world);

} // namespace velmora::startup
