#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace velmora::render {

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
};

// A triangle list on the CPU, before it is uploaded.
struct MeshData {
  std::vector<MeshVertex> vertices; // three per triangle

  // A box centred on the origin with the given full size.
  static MeshData Box(const glm::vec3& size);
  // A rectangle in the local XZ plane facing +Y (size x along X, y along Z); u runs along +X and v along
  // +Z, so a picture (uploaded bottom row first) has its top edge towards +Z.
  static MeshData Quad(const glm::vec2& size);
  // A flat polygon fan in the local XZ plane facing +Y (convex or star-shaped about its first point).
  static MeshData Polygon(const std::vector<glm::vec2>& outlineXZ);
  // Line segments as flat strips of the given width, widened sideways in the horizontal plane.
  static MeshData Strip(const std::vector<glm::vec3>& points, float width, bool loop);
};

} // namespace velmora::render
