#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace velmora::engine {

// An axis-aligned box by centre and size.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 size{0.0f};

  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    return {(min + max) * 0.5f, max - min};
  }
  glm::vec3 Min() const { return center - size * 0.5f; }
  glm::vec3 Max() const { return center + size * 0.5f; }
  glm::vec3 Extents() const { return size * 0.5f; }
  bool Contains(const glm::vec3& point) const;
  // The axis-aligned box around this box carried by `matrix`.
  Bounds Transformed(const glm::mat4& matrix) const;
};

} // namespace velmora::engine
