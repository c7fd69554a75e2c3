#pragma once

#include "platform/ARPose.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace velmora::engine {
class World;
}

namespace velmora::render {

// The camera a frame is drawn from.
struct ViewCamera {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 eye{0.0f};

  // From a pose looking along its +Z (left-handed, +X right on screen).
  static ViewCamera FromPose(const platform::Pose& pose, float verticalFovDegrees, float aspect,
                             float nearClip = 0.05f, float farClip = 200.0f);
  // The world's AR camera: the main camera, else the object of the AR camera manager, else `fallback`
  // (the device's starting pose before the AR camera exists). The field of view is the camera's own, else
  // the device screen's, else 60°. Aspect from `pixels`.
  static ViewCamera Resolve(engine::World& world, glm::ivec2 pixels,
                            const std::optional<platform::Pose>& fallback);
};

} // namespace velmora::render
