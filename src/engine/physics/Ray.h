#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <limits>
#include <optional>

namespace velmora::engine {

// A half line in world space. Queries normalise the direction; a zero direction hits nothing.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The length of a ray cast that has no limit.
inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

// The ray with a unit direction, or nothing when a cast along it cannot hit anything (a zero direction,
// a negative or NaN length).
inline std::optional<Ray> CastableRay(const Ray& ray, float maxDistance) {
  const float length = glm::length(ray.direction);
  if (!(length > 0.0f) || !(maxDistance >= 0.0f))
    return std::nullopt;
  return Ray{ray.origin, ray.direction / length};
}

} // namespace velmora::engine
