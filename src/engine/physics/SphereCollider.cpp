/*
 * Intersects a ray with a sphere directly in world space, without moving the ray into the local
 * frame. WorldBound turns the local centre and radius into a world sphere, which is both the
 * broad-test bound and the exact shape that Intersect solves against. A change to WorldBound
 * therefore changes what can be hit.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/ComponentRegistry.h"
#include "engine/physics/ColliderPose.h"
#include "util/JsonVectors.h"

#include <nlohmann/json.hpp>

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace velmora::engine {

SphereCollider::SphereCollider(const glm::vec3& center, float radius)
    : center_(center), radius_(std::abs(radius)) {}

std::unique_ptr<SphereCollider> SphereCollider::FromJson(const nlohmann::json& properties,
                                                         const TemplateContext&) {
  auto collider = std::make_unique<SphereCollider>(util::JsonVec3(properties, "center", glm::vec3(0.0f)),
                                                   util::JsonFloat(properties, "radius", 0.5f));
  collider->SetEnabled(util::JsonBool(properties, "enabled", true));
  return collider;
}

void SphereCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  // Cached world bounds depend on the centre and radius, so both setters announce the change.
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = std::abs(radius);
  ShapeChanged();
}

glm::vec4 SphereCollider::WorldBound(const ColliderPose& pose) const {
  // Magnitudes keep a mirrored object's radius positive: scale (1, -3, 2) with radius 0.5 gives
  // 1.5.
  const glm::vec3 scale = glm::abs(pose.lossyScale);
  return {glm::vec3(pose.toWorld * glm::vec4(center_, 1.0f)),
          radius_ * std::max({scale.x, scale.y, scale.z})};
}

bool SphereCollider::Intersect(const ColliderPose& pose, const Ray& ray, float maxDistance,
                               RaycastHit& hit) const {
  const glm::vec4 sphere = WorldBound(pose);
  const glm::vec3 centre(sphere);
  const float radiusSquared = sphere.w * sphere.w;
  const glm::vec3 toCentre = centre - ray.origin;
  if (glm::dot(toCentre, toCentre) < radiusSquared)
    return false; // starts inside
  const float along = glm::dot(toCentre, ray.direction);
  const glm::vec3 offset = toCentre - ray.direction * along; // stable far from the origin
  // By Pythagoras, with a unit ray direction: a centre 10 ahead and 3 aside with radius 5 leaves
  // 25 - 9 = 16, so the entry point lies at 10 - 4 = 6.
  const float halfChordSquared = radiusSquared - glm::dot(offset, offset);
  if (halfChordSquared < 0.0f)
    return false;
  const float distance = along - std::sqrt(halfChordSquared);
  if (distance < 0.0f || distance > maxDistance)
    return false;
  hit.distance = distance;
  hit.point = ray.GetPoint(distance);
  const glm::vec3 outward = hit.point - centre;
  // A zero radius can put the hit exactly on the centre, where normalising would divide by zero;
  // the reversed ray direction stands in.
  hit.normal = glm::length(outward) > 0.0f ? glm::normalize(outward) : -ray.direction;
  return true;
}

} // namespace velmora::engine
