#include "ar/DeviceOrientation.h"

#include <cmath>

namespace velmora {
namespace {

// Within this of a pose counts as held that way, as a phone's orientation sensor reports it.
constexpr float kToleranceDegrees = 35.0f;

} // namespace

DeviceOrientation DeviceOrientationOf(const glm::quat& cameraRotation) {
  const float within = std::cos(glm::radians(kToleranceDegrees));
  const glm::vec3 forward = cameraRotation * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 top = cameraRotation * glm::vec3(0.0f, 1.0f, 0.0f);
  if (-forward.y >= within)
    return DeviceOrientation::FaceUp;
  if (top.y >= within)
    return DeviceOrientation::UprightPortrait;
  return DeviceOrientation::Other;
}

} // namespace velmora
