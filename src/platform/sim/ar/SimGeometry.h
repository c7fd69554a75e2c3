#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

namespace velmora::sim {

// Our Euler convention (degrees): roll about Z, then pitch about X (positive looks down), then yaw about
// Y (positive turns right); rotation = yaw * pitch * roll.
glm::quat RotationFromEuler(const glm::vec3& degrees);

// The frame of a flat surface: +Y along its normal; +Z towards world forward for a horizontal surface and
// towards world up for a vertical one, so +X runs along the surface to the right as one faces it.
glm::quat SurfaceRotation(const glm::vec3& normal);

// Clips a convex polygon to the half-space where inside(point) >= 0 (the value is linear in the point).
template <class Inside>
std::vector<glm::vec3> ClipPolygon(const std::vector<glm::vec3>& polygon, Inside&& inside) {
  std::vector<glm::vec3> out;
  out.reserve(polygon.size() + 1);
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3& a = polygon[i];
    const glm::vec3& b = polygon[(i + 1) % n];
    const float da = inside(a);
    const float db = inside(b);
    if (da >= 0.0f)
      out.push_back(a);
    if ((da >= 0.0f) != (db >= 0.0f))
      out.push_back(a + (b - a) * (da / (da - db)));
  }
  return out;
}

// Convex hull of 2D points, counter-clockwise, without collinear points.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points);

// Even-odd point-in-polygon test.
bool PolygonContains(const std::vector<glm::vec2>& polygon, const glm::vec2& point);

float PolygonArea(const std::vector<glm::vec2>& polygon);

} // namespace velmora::sim
