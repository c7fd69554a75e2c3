#pragma once

#include <string_view>

namespace velmora::platform {

enum class HapticPattern { Selection, Success, Warning, Failure, Light, Medium, Heavy, Rigid, Soft, Vibrate };

// Lower case: "selection", "success", ... "vibrate".
std::string_view ToString(HapticPattern pattern);

// The vibration motor: notification and impact patterns and the device's plain vibration.
class Haptics {
public:
  virtual ~Haptics() = default;

  virtual void Play(HapticPattern pattern) = 0;
};

} // namespace velmora::platform
