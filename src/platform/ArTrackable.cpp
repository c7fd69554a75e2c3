/*
 * Names a tracking state; None and values outside the enum both give "None".
 */
#include "platform/ArTrackable.h"

namespace velmora::platform {

std::string_view ToString(TrackingState state) {
  switch (state) {
  case TrackingState::Tracking: return "Tracking";
  case TrackingState::Limited: return "Limited";
  case TrackingState::None: break;
  }
  return "None";
}

} // namespace velmora::platform
