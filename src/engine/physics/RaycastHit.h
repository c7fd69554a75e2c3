#pragma once

#include <glm/vec3.hpp>

namespace velmora::engine {

class Collider;
class SceneObject;

// Where a ray met a collider: world point and surface normal (unit, facing the ray's origin side for the
// flat polygon), distance along the ray from its origin, and what was hit.
struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
};

} // namespace velmora::engine
