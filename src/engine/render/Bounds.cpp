#include "engine/render/Bounds.h"

#include <glm/glm.hpp>

namespace velmora::engine {

bool Bounds::Contains(const glm::vec3& point) const {
  const glm::vec3 low = Min(), high = Max();
  return glm::all(glm::greaterThanEqual(point, low)) && glm::all(glm::lessThanEqual(point, high));
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
  const glm::vec3 centre(matrix * glm::vec4(center, 1.0f));
  // Each world half extent is the sum of the magnitudes the local half extents contribute to it.
  const glm::mat3 linear(matrix);
  const glm::vec3 half = Extents();
  glm::vec3 extent(0.0f);
  for (int axis = 0; axis < 3; ++axis)
    extent += glm::abs(linear[axis] * half[axis]);
  return {centre, extent * 2.0f};
}

} // namespace velmora::engine
