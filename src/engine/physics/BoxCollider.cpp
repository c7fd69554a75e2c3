#include "engine/physics/BoxCollider.h"

#include "engine/ComponentRegistry.h"
#include "engine/physics/ColliderPose.h"
#include "util/JsonVectors.h"

#include <nlohmann/json.hpp>

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace velmora::engine {

BoxCollider::BoxCollider(const glm::vec3& center, const glm::vec3& size)
    : center_(center), size_(glm::abs(size)) {}

std::unique_ptr<BoxCollider> BoxCollider::FromJson(const nlohmann::json& properties, const TemplateContext&) {
  auto collider = std::make_unique<BoxCollider>(util::JsonVec3(properties, "center", glm::vec3(0.0f)),
                                                util::JsonVec3(properties, "size", glm::vec3(1.0f)));
  collider->SetEnabled(util::JsonBool(properties, "enabled", true));
  return collider;
}

void BoxCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = glm::abs(size);
  ShapeChanged();
}

glm::vec4 BoxCollider::WorldBound(const ColliderPose& pose) const {
  const glm::vec3 centre(pose.toWorld * glm::vec4(center_, 1.0f));
  const glm::mat3 linear(pose.toWorld);
  const glm::vec3 half = size_ * 0.5f;
  const glm::vec3 a = linear[0] * half.x, b = linear[1] * half.y, c = linear[2] * half.z;
  // The farthest corner; under shear the half diagonals differ, so take the longest of the four.
  const float radius = std::max(
      {glm::length(a + b + c), glm::length(a + b - c), glm::length(a - b + c), glm::length(-a + b + c)});
  return {centre, radius};
}

bool BoxCollider::Intersect(const ColliderPose& pose, const Ray& ray, float maxDistance,
                            RaycastHit& hit) const {
  // Slab test in the local frame. The local direction is not unit length, but the map is affine, so the
  // ray parameter is still the world distance along the unit world direction.
  const glm::vec3 origin = pose.LocalPoint(ray.origin);
  const glm::vec3 direction = pose.LocalDirection(ray.direction);
  const glm::vec3 low = center_ - size_ * 0.5f;
  const glm::vec3 high = center_ + size_ * 0.5f;
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(direction[axis]) < 1e-12f) {
      if (origin[axis] < low[axis] || origin[axis] > high[axis])
        return false;
      continue;
    }
    float near = (low[axis] - origin[axis]) / direction[axis];
    float far = (high[axis] - origin[axis]) / direction[axis];
    float sign = -1.0f; // entering through the low face: the normal points down the axis
    if (near > far) {
      std::swap(near, far);
      sign = 1.0f;
    }
    if (near > enter) {
      enter = near;
      enterAxis = axis;
      enterSign = sign;
    }
    exit = std::min(exit, far);
    if (enter > exit)
      return false;
  }
  // Starting inside (or the box lying behind) is no hit; neither is a box beyond the limit.
  if (enterAxis < 0 || enter < 0.0f || enter > maxDistance)
    return false;
  glm::vec3 localNormal(0.0f);
  localNormal[enterAxis] = enterSign;
  hit.distance = enter;
  hit.point = ray.GetPoint(enter);
  hit.normal = pose.WorldNormal(localNormal);
  return true;
}

} // namespace velmora::engine
