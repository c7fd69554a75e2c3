#pragma once

#include "platform/Permissions.h"

#include <functional>
#include <string>
#include <string_view>

namespace velmora::platform {

// The phone's photo gallery: albums of pictures and videos, behind the gallery write permission.
class GallerySaver {
public:
  // success, and the path the file was saved as (empty when it was not).
  using SaveCallback = std::function<void(bool success, const std::string& savedPath)>;
  using PermissionCallback = std::function<void(PermissionState result)>;

  virtual ~GallerySaver() = default;

  virtual PermissionState CheckWritePermission() const = 0;
  // Shows the system request when undecided; the answer comes on the main thread.
  virtual void RequestWritePermission(PermissionCallback callback) = 0;
  // Copies the file into the album under that name (the extension is the file's). The callback runs on
  // the main thread.
  virtual void SaveImage(const std::string& file, std::string_view album, std::string_view name,
                         SaveCallback callback) = 0;
  virtual void SaveVideo(const std::string& file, std::string_view album, std::string_view name,
                         SaveCallback callback) = 0;
};

} // namespace velmora::platform
