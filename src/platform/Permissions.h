#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

// Granted: may be used. Denied: refused for good (only the system settings change it). ShouldAsk: not
// decided yet, or refused once; a request shows the system dialog.
enum class PermissionState { Granted, Denied, ShouldAsk };

inline constexpr std::string_view CameraPermission = "android.permission.CAMERA";
inline constexpr std::string_view MicrophonePermission = "android.permission.RECORD_AUDIO";
// Writing pictures and videos into the photo gallery.
inline constexpr std::string_view GalleryPermission = "android.permission.WRITE_EXTERNAL_STORAGE";

// "granted", "denied", "should-ask".
std::string_view ToString(PermissionState state);
std::optional<PermissionState> ParsePermissionState(std::string_view text);

// Runtime permissions, by platform permission name.
class Permissions {
public:
  using RequestCallback = std::function<void(PermissionState result)>;

  virtual ~Permissions() = default;

  virtual bool HasPermission(std::string_view name) const = 0;
  // True when the user refused the permission once but may still be asked again.
  virtual bool ShouldShowRationale(std::string_view name) const = 0;
  // Asks the user through the system dialog when the permission is undecided; answers at once otherwise.
  // The callback runs on the main thread.
  virtual void RequestPermission(std::string_view name, RequestCallback callback) = 0;
};

} // namespace velmora::platform
