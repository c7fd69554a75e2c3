#include "engine/physics/ColliderPose.h"

#include "engine/Transform.h"

#include <glm/glm.hpp>

#include <cmath>

namespace velmora::engine {

ColliderPose ColliderPose::Of(const Transform& transform) {
  ColliderPose pose;
  pose.toWorld = transform.LocalToWorld();
  pose.lossyScale = transform.LossyScale();
  const glm::mat3 linear(pose.toWorld);
  // Below this the inverse is noise: such an object is flat or gone and nothing can hit it.
  constexpr float kMinDeterminant = 1e-12f;
  pose.invertible = std::abs(glm::determinant(linear)) > kMinDeterminant;
  if (pose.invertible) {
    pose.toLocal = glm::inverse(pose.toWorld);
    pose.normalToWorld = glm::transpose(glm::mat3(pose.toLocal));
  }
  return pose;
}

glm::vec3 ColliderPose::LocalPoint(const glm::vec3& world) const {
  return glm::vec3(toLocal * glm::vec4(world, 1.0f));
}

glm::vec3 ColliderPose::LocalDirection(const glm::vec3& world) const { return glm::mat3(toLocal) * world; }

glm::vec3 ColliderPose::WorldNormal(const glm::vec3& local) const {
  return glm::normalize(normalToWorld * local);
}

} // namespace velmora::engine
