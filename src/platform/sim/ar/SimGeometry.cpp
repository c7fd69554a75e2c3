/*
 * Holds the rotation and flat polygon maths for the simulated tracking. The functions keep no
 * state and can be called in any order. Polygons are vertex lists whose last point joins the
 * first, without repeating it.
 */
#include "platform/sim/ar/SimGeometry.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include <algorithm>
#include <cmath>

namespace velmora::sim {

glm::quat RotationFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

glm::quat SurfaceRotation(const glm::vec3& normal) {
  const glm::vec3 up = glm::normalize(normal);
  // Picks a reference axis that cannot be parallel to the normal, which would make the projection
  // below zero. A normal within 60 degrees of straight up or down counts as horizontal.
  const bool horizontal = std::abs(up.y) >= 0.5f;
  const glm::vec3 reference = horizontal ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::vec3 forward = glm::normalize(reference - glm::dot(reference, up) * up);
  const glm::vec3 right = glm::cross(up, forward);
  return glm::normalize(glm::quat_cast(glm::mat3(right, up, forward)));
}

std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
  // The chain needs points ordered by x, then y, and the sort also brings duplicates together for
  // unique. Fewer than three distinct points are returned as they are.
  std::sort(points.begin(), points.end(),
            [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3)
    return points;
  const auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // Andrew's monotone chain; a tiny tolerance drops points that rounding left almost on an edge.
  constexpr float kCollinear = 1e-9f;
  std::vector<glm::vec2> hull(points.size() * 2);
  std::size_t k = 0;
  for (const glm::vec2& p : points) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= kCollinear)
      --k;
    hull[k++] = p;
  }
  // Walks back from the second-last point, as the last already ends the lower chain; `lower` keeps
  // that point from being popped.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    const glm::vec2& p = points[i];
    while (k >= lower && cross(hull[k - 2], hull[k - 1], p) <= kCollinear)
      --k;
    hull[k++] = p;
  }
  // The walk back ends by adding the starting point again, so the last entry is dropped.
  hull.resize(k - 1);
  return hull;
}

bool PolygonContains(const std::vector<glm::vec2>& polygon, const glm::vec2& point) {
  bool inside = false;
  const std::size_t n = polygon.size();
  if (n < 3)
    return false;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const glm::vec2& a = polygon[i];
    const glm::vec2& b = polygon[j];
    // Comparing y with a strict test on both ends counts a shared vertex once and skips horizontal
    // edges, so b.y - a.y is never zero in the division.
    if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

float PolygonArea(const std::vector<glm::vec2>& polygon) {
  float twice = 0.0f;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2& a = polygon[i];
    const glm::vec2& b = polygon[(i + 1) % n];
    // The shoelace sum is signed: counter-clockwise polygons give a positive area, clockwise ones
    // a negative area.
    twice += a.x * b.y - b.x * a.y;
  }
  return 0.5f * twice;
}

} // namespace velmora::sim
