/*
 * Prepares the folder that holds the simulated device's storage, either one the caller names or a
 * fresh one under the system's temporary folder. Both factories return a shared handle, or nullptr
 * with a message, and the flag they pass to the constructor decides whether the destructor deletes
 * the folder.
 */
#include "platform/sim/DeviceFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace velmora::sim {

DeviceFolder::DeviceFolder(std::filesystem::path path, bool temporary)
    : path_(std::move(path)), temporary_(temporary) {}

DeviceFolder::~DeviceFolder() {
  if (temporary_) {
    std::error_code ignored;
    // Deletes the whole tree. The error_code overload keeps a file system failure from throwing
    // out of the destructor.
    std::filesystem::remove_all(path_, ignored);
  }
}

std::shared_ptr<DeviceFolder> DeviceFolder::Open(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec || !std::filesystem::is_directory(path)) {
    error = "cannot create device folder " + path.string() + (ec ? ": " + ec.message() : "");
    return nullptr;
  }
  // The absolute path keeps pointing at the same folder if the working directory changes later.
  return std::shared_ptr<DeviceFolder>(new DeviceFolder(std::filesystem::absolute(path), false));
}

std::shared_ptr<DeviceFolder> DeviceFolder::CreateTemporary(std::string& error) {
  std::error_code ec;
  auto base = std::filesystem::temp_directory_path(ec);
  if (ec) {
    error = "no temporary folder: " + ec.message();
    return nullptr;
  }
  std::string pattern = (base / "velmora-device-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so `pattern` afterwards holds the name of the
  // folder just created.
  if (::mkdtemp(pattern.data()) == nullptr) {
    error = "cannot create a temporary device folder under " + base.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::shared_ptr<DeviceFolder>(new DeviceFolder(pattern, true));
}

} // namespace velmora::sim
