/*
 * Maps each haptic pattern to a fixed lower-case name through a switch over the enumerators.
 */
#include "platform/Haptics.h"

namespace velmora::platform {

std::string_view ToString(HapticPattern pattern) {
  switch (pattern) {
  case HapticPattern::Selection: return "selection";
  case HapticPattern::Success: return "success";
  case HapticPattern::Warning: return "warning";
  case HapticPattern::Failure: return "failure";
  case HapticPattern::Light: return "light";
  case HapticPattern::Medium: return "medium";
  case HapticPattern::Heavy: return "heavy";
  case HapticPattern::Rigid: return "rigid";
  case HapticPattern::Soft: return "soft";
  case HapticPattern::Vibrate: return "vibrate";
  }
  // Reached only by a value outside the enumerators, such as a cast integer, which then reads as
  // plain vibration.
  return "vibrate";
}

} // namespace velmora::platform
