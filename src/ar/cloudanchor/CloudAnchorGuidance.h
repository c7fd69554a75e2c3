#pragma once

#include "platform/ARProvider.h"

#include <glm/vec3.hpp>

#include <string>

namespace velmora {

// What the installer is told while the place of an anchor is being mapped, from where the camera stands
// relative to the anchor, and what the AR framework's not-tracking reason means to them.
struct CloudAnchorGuidance {
  static constexpr float kTooCloseMetres = 0.5f;
  static constexpr float kTooFarMetres = 3.0f;
  // Seen from more than this far above the horizon of the anchor, the camera looks from the top.
  static constexpr float kTopViewDegrees = 60.0f;

  static constexpr const char* kTooClose = "You are too close, move backward.";
  static constexpr const char* kTooFar = "You are too far, come closer.";
  static constexpr const char* kTopView = "You are looking from the top view, move around from all sides.";
  static constexpr const char* kCaptureAllSides = "Save the object here by capturing it from all sides.";

  static const char* ForCamera(const glm::vec3& camera, const glm::vec3& anchor);
  // Empty while the camera tracks.
  static std::string ForTracking(platform::NotTrackingReason reason);
};

} // namespace velmora
