#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace velmora::engine {

class Transform;

// The world data of a collider's object, taken from its transform once and reused by every query until
// a pose in the world changes.
struct ColliderPose {
  glm::mat4 toWorld{1.0f};
  glm::mat4 toLocal{1.0f};
  glm::mat3 normalToWorld{1.0f}; // inverse transpose of the linear part
  glm::vec3 lossyScale{1.0f};
  bool invertible = true; // false when a scale of zero flattens the object

  static ColliderPose Of(const Transform& transform);
  // A world point and a world direction expressed in the object's local frame.
  glm::vec3 LocalPoint(const glm::vec3& world) const;
  glm::vec3 LocalDirection(const glm::vec3& world) const;
  glm::vec3 WorldNormal(const glm::vec3& local) const;
};

} // namespace velmora::engine
