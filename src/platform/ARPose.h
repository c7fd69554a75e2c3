#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace velmora::platform {

// A position and rotation in the world frame (left-handed, metres), as the AR provider reports them.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

  glm::vec3 Forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
  glm::vec3 Up() const { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }
  glm::vec3 Right() const { return rotation * glm::vec3(1.0f, 0.0f, 0.0f); }
  // A point given in this pose's frame, in the world.
  glm::vec3 TransformPoint(const glm::vec3& local) const { return position + rotation * local; }
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const {
    return glm::inverse(rotation) * (world - position);
  }
  // `local` given relative to this pose, in the world.
  Pose Compose(const Pose& local) const {
    return {TransformPoint(local.position), glm::normalize(rotation * local.rotation)};
  }
  // `world` expressed relative to this pose.
  Pose Relative(const Pose& world) const {
    const glm::quat inverse = glm::inverse(rotation);
    return {inverse * (world.position - position), glm::normalize(inverse * world.rotation)};
  }
};

} // namespace velmora::platform
