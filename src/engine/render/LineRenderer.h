#pragma once

#include "engine/render/Renderer.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace velmora::engine {

struct TemplateContext;

// A polyline of constant width and colour through points in world space or in the object's local frame.
// Template entry: {"type": "LineRenderer", "points": [[x,y,z], ...], "width": 0.01, "color": [r,g,b,a],
// "loop": false, "worldSpace": false, plus the renderer properties of MeshRenderer (materials, ...)}.
class LineRenderer final : public Renderer {
public:
  LineRenderer() = default;
  static std::unique_ptr<LineRenderer> FromJson(const nlohmann::json& properties,
                                                const TemplateContext& context);

  const std::vector<glm::vec3>& Points() const { return points_; }
  void SetPoints(std::vector<glm::vec3> points) { points_ = std::move(points); }
  float Width() const { return width_; }
  void SetWidth(float width) { width_ = width; }
  const glm::vec4& Color() const { return color_; }
  void SetColor(const glm::vec4& color) { color_ = color; }
  // The last point joins the first.
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool WorldSpace() const { return worldSpace_; }
  void SetWorldSpace(bool worldSpace) { worldSpace_ = worldSpace; }
  // The points in world space, whichever space they are kept in.
  std::vector<glm::vec3> WorldPoints() const;

private:
  std::vector<glm::vec3> points_;
  float width_ = 0.01f;
  glm::vec4 color_{1.0f};
  bool loop_ = false;
  bool worldSpace_ = false;
};

} // namespace velmora::engine
