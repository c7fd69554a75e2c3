#pragma once

#include "platform/GallerySaver.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velmora::platform {
class MainThreadDispatcher;
}

namespace velmora::sim {

class DeviceFolder;
class SimPermissions;

// The simulated photo gallery: "gallery/<album>/<name><extension>" inside the device folder, behind the
// gallery permission of the simulated permissions (requests show the system dialog as any other). A name
// already taken in the album gets " (1)", " (2)" … before its extension. An unwritable gallery fails every
// save. Results go through the dispatcher once one is set.
class SimGallery final : public platform::GallerySaver {
public:
  SimGallery(std::shared_ptr<DeviceFolder> folder, SimPermissions* permissions, bool writable);

  platform::PermissionState CheckWritePermission() const override;
  void RequestWritePermission(PermissionCallback callback) override;
  void SaveImage(const std::string& file, std::string_view album, std::string_view name,
                 SaveCallback callback) override;
  void SaveVideo(const std::string& file, std::string_view album, std::string_view name,
                 SaveCallback callback) override;

  void SetDispatcher(platform::MainThreadDispatcher* dispatcher) { dispatcher_ = dispatcher; }
  void SetWritable(bool writable) { writable_ = writable; }

  std::filesystem::path Folder() const;
  // Album name -> its file names, sorted.
  std::map<std::string, std::vector<std::string>> Albums() const;

private:
  void Save(const std::string& file, std::string_view album, std::string_view name, SaveCallback callback);

  std::shared_ptr<DeviceFolder> folder_;
  SimPermissions* permissions_ = nullptr;
  platform::MainThreadDispatcher* dispatcher_ = nullptr;
  bool writable_ = true;
};

} // namespace velmora::sim
