/*
 * Builds simple shapes as triangle lists. Box, Quad and Strip hand four corners at a time to
 * AddFace, while Polygon makes its own fan; no vertices are shared, so each face keeps its own
 * normal and uvs.
 */
#include "platform/render/MeshData.h"

#include <glm/geometric.hpp>

#include <array>

namespace velmora::render {

namespace {

// Corners go round the face in order, splitting it into triangles 0-1-2 and 0-2-3; corner 0 gets
// uv (0, 0) and corner 2 gets (1, 1).
void AddFace(MeshData& mesh, const std::array<glm::vec3, 4>& corners, const glm::vec3& normal) {
  const std::array<glm::vec2, 4> uvs = {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
  for (const int i : {0, 1, 2, 0, 2, 3})
    mesh.vertices.push_back({corners[i], normal, uvs[i]});
}

} // namespace

MeshData MeshData::Box(const glm::vec3& size) {
  const glm::vec3 h = size * 0.5f;
  MeshData mesh;
  // Each face counter-clockwise seen from outside (winding is not culled; normals matter for light).
  AddFace(mesh, {{{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}}}, {0, 0, -1});
  AddFace(mesh, {{{h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}}}, {0, 0, 1});
  AddFace(mesh, {{{-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}}}, {-1, 0, 0});
  AddFace(mesh, {{{h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}}}, {1, 0, 0});
  AddFace(mesh, {{{-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}}}, {0, 1, 0});
  AddFace(mesh, {{{-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}}}, {0, -1, 0});
  return mesh;
}

MeshData MeshData::Quad(const glm::vec2& size) {
  const glm::vec2 h = size * 0.5f;
  MeshData mesh;
  AddFace(mesh, {{{-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, {-h.x, 0, h.y}}}, {0, 1, 0});
  return mesh;
}

MeshData MeshData::Polygon(const std::vector<glm::vec2>& outline) {
  MeshData mesh;
  // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4; fewer than three give none. The uv is
  // the point itself, not scaled to 0..1.
  for (std::size_t i = 1; i + 1 < outline.size(); ++i)
    for (const std::size_t k : {std::size_t{0}, i, i + 1})
      mesh.vertices.push_back({{outline[k].x, 0.0f, outline[k].y}, {0, 1, 0}, outline[k]});
  return mesh;
}

MeshData MeshData::Strip(const std::vector<glm::vec3>& points, float width, bool loop) {
  MeshData mesh;
  const std::size_t n = points.size();
  // Four points make four segments when looped, the last joining point 3 to point 0, and three
  // when open. Two points never loop, as that would lay the same strip twice.
  const std::size_t segments = loop && n > 2 ? n : (n > 0 ? n - 1 : 0);
  for (std::size_t i = 0; i < segments; ++i) {
    const glm::vec3 a = points[i], b = points[(i + 1) % n];
    const glm::vec3 along = b - a;
    if (glm::length(along) < 1e-6f)
      continue;
    // Widen sideways in the horizontal plane, or along X for vertical segments.
    glm::vec3 side = glm::cross(along, glm::vec3(0, 1, 0));
    if (glm::length(side) < 1e-6f)
      side = glm::vec3(1, 0, 0);
    // A segment along X with width 0.1 spreads 0.05 each way in Z.
    side = glm::normalize(side) * (width * 0.5f);
    AddFace(mesh, {{a - side, b - side, b + side, a + side}}, {0, 1, 0});
  }
  return mesh;
}

} // namespace velmora::render
