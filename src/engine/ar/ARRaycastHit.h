#pragma once

#include "engine/ar/ARTypes.h"

namespace velmora::engine {

class ARPlane;

// An AR ray cast hit: the pose on the surface (rotation of the plane), the distance from the ray's
// origin in metres, the trackable hit and its plane object (nullptr when no plane manager shows it).
struct ARRaycastHit {
  Pose pose;
  float distance = 0.0f;
  TrackableId trackableId = kInvalidTrackableId;
  ARPlane* plane = nullptr;
};

} // namespace velmora::engine
