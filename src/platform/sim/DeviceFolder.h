#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace velmora::sim {

// The simulated device's storage: preferences, data and cache folders live under it. A temporary folder
// (a fresh installation) is removed when the last service that holds it goes away.
class DeviceFolder {
public:
  // Creates the folder if needed; nullptr with a message when it cannot be created.
  static std::shared_ptr<DeviceFolder> Open(const std::filesystem::path& path, std::string& error);
  // A new, empty folder under the system's temporary folder.
  static std::shared_ptr<DeviceFolder> CreateTemporary(std::string& error);

  ~DeviceFolder();
  DeviceFolder(const DeviceFolder&) = delete;
  DeviceFolder& operator=(const DeviceFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  bool IsTemporary() const { return temporary_; }

private:
  DeviceFolder(std::filesystem::path path, bool temporary);

  std::filesystem::path path_;
  bool temporary_ = false;
};

} // namespace velmora::sim
