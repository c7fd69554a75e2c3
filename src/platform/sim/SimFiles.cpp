/*
 * Turns a request for the data or cache folder into a path under the device folder, creating the
 * directory on the way.
 */
#include "platform/sim/SimFiles.h"

#include "platform/Log.h"
#include "platform/sim/DeviceFolder.h"

#include <system_error>

namespace velmora::sim {

SimFiles::SimFiles(std::shared_ptr<DeviceFolder> folder, platform::Log* log)
    : folder_(std::move(folder)), log_(log) {}

std::filesystem::path SimFiles::PersistentDataFolder() { return Ensure("data"); }

std::filesystem::path SimFiles::TemporaryCacheFolder() { return Ensure("cache"); }

std::filesystem::path SimFiles::Ensure(const char* name) {
  std::filesystem::path path = folder_->Path() / name;
  std::error_code ec;
  // Runs on every request, so a folder deleted in the meantime comes back; one that already exists
  // is no error.
  std::filesystem::create_directories(path, ec);
  if (ec && log_ != nullptr) {
    // The caller's own file operations then fail and are handled there.
    log_->Error("Cannot create folder " + path.string() + ": " + ec.message());
  }
  return path;
}

} // namespace velmora::sim
