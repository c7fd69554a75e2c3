#pragma once

#include "platform/ARPose.h"
#include "platform/ARTrackable.h"

#include <glm/vec3.hpp>

namespace velmora::platform {

// A half line in the world; the direction need not be unit length.
struct ARRay {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// What an AR ray cast may hit. Planes are hit only inside their detected boundary polygon.
enum class TrackableType { PlaneWithinPolygon };

// A hit on a plane: the pose on the surface (rotation of the plane), the distance from the ray's origin,
// and the plane hit (its id is also the hit's trackable id).
struct RaycastHitData {
  Pose pose;
  float distance = 0.0f;
  TrackableId planeId = kInvalidTrackableId;
  TrackableId trackableId = kInvalidTrackableId;
};

} // namespace velmora::platform
