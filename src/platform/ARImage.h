#pragma once

#include "platform/ARPose.h"
#include "platform/ARTrackable.h"

#include <glm/vec2.hpp>

#include <string>

namespace velmora::platform {

// One entry of the image-tracking library: the marker's name and its printed size in metres.
struct ReferenceImage {
  std::string name;
  glm::vec2 size{0.0f};
};

// A marker the camera has found. Its pose lies on the printed image: +Y is the image's normal (towards
// the viewer), the image spans the local XZ plane.
struct TrackedImageData {
  TrackableId id = kInvalidTrackableId;
  ReferenceImage referenceImage;
  Pose pose;
  glm::vec2 size{0.0f};
  TrackingState trackingState = TrackingState::None;
};

} // namespace velmora::platform
