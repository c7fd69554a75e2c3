#pragma once

#include <filesystem>
#include <string>

namespace velmora::platform {
class Log;
}

// What the simulated device's stores (the preferences, the cloud anchors) do with their one file in the
// device folder before they read it.
namespace velmora::sim {

// A write cut short leaves "<file>.tmp" beside the store, which is still the old one, so the leftover
// holds nothing worth keeping: removes it, saying so in the log when there is one.
void RemoveLeftoverTemp(const std::filesystem::path& file, platform::Log* log);

// Moves a store that cannot be read out of the way, as "<file>.corrupt-N" with the first free N, so that
// nothing it held is lost. The new path; empty with `error` set when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);

} // namespace velmora::sim
