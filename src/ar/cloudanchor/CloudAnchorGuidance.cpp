/*
 * Picks one message for the installer, either from the camera's offset to the anchor or from the
 * framework's reason for lost tracking; neither function keeps any state.
 */
#include "ar/cloudanchor/CloudAnchorGuidance.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace velmora {

const char* CloudAnchorGuidance::ForCamera(const glm::vec3& camera, const glm::vec3& anchor) {
  const glm::vec3 toCamera = camera - anchor;
  const float distance = glm::length(toCamera);
  // Distance is judged before angle, so a camera 0.4 m straight above the anchor is told to move
  // back, not that it looks from the top.
  if (distance < kTooCloseMetres)
    return kTooClose;
  if (distance > kTooFarMetres)
    return kTooFar;
  // An offset of (0, 1.8, 1) is about 2.06 m long and 61 degrees up, which gives the top-view
  // message; a camera below the anchor has a negative angle and never does.
  const float horizontal = std::hypot(toCamera.x, toCamera.z);
  if (glm::degrees(std::atan2(toCamera.y, horizontal)) > kTopViewDegrees)
    return kTopView;
  return kCaptureAllSides;
}

std::string CloudAnchorGuidance::ForTracking(platform::NotTrackingReason reason) {
  using Reason = platform::NotTrackingReason;
  switch (reason) {
  case Reason::None: return {};
  case Reason::Initializing: return "Tracking is being initialized.";
  case Reason::Relocalizing: return "Tracking is resuming after an interruption.";
  case Reason::InsufficientLight: return "Too dark. Try moving to a well-lit area.";
  case Reason::InsufficientFeatures:
    return "Can't find anything. Aim device at a surface with more texture or color.";
  case Reason::ExcessiveMotion: return "Moving too fast. Slow down.";
  case Reason::Unsupported: return "Tracking lost reason is not supported.";
  case Reason::CameraUnavailable: return "Not tracking reason: CameraUnavailable";
  }
  return "Not tracking reason: " + std::to_string(static_cast<int>(reason));
}

} // namespace velmora
