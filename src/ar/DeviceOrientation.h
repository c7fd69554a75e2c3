#pragma once

#include <glm/gtc/quaternion.hpp>

namespace velmora {

// How the visitor holds the phone, read from the AR camera's rotation (the camera looks along the
// phone's back, +Z, with the top of the screen along +Y).
enum class DeviceOrientation {
  FaceUp,          // lying screen up: the camera looks down at a pedestal top
  UprightPortrait, // held upright, top edge up: the camera looks at a wall
  Other,           // landscape, tilted half-way, upside down
};

DeviceOrientation DeviceOrientationOf(const glm::quat& cameraRotation);

} // namespace velmora
