#pragma once

#include "platform/ARPose.h"
#include "platform/ARTrackable.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace velmora::platform {

enum class PlaneAlignment { Horizontal, Vertical };

std::string_view ToString(PlaneAlignment alignment);

// A detected surface. Plane space: origin at the centre pose, +Y the surface normal, the surface in the
// local XZ plane. The boundary is a convex polygon of (x, z) points in plane space, counter-clockwise
// seen from the front (along -Y).
struct PlaneData {
  TrackableId id = kInvalidTrackableId;
  PlaneAlignment alignment = PlaneAlignment::Horizontal;
  Pose center;
  std::vector<glm::vec2> boundary;
  glm::vec2 extents{0.0f}; // half the size of the boundary's box along plane X and Z
  TrackingState trackingState = TrackingState::Tracking;

  glm::vec3 Normal() const { return center.Up(); }
  glm::vec2 Size() const { return extents * 2.0f; }
};

} // namespace velmora::platform
