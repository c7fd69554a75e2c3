/*
 * Builds a line from template data and hands out its points in world space. The points are stored
 * as authored, and worldSpace_ decides at read time whether the object's transform applies to
 * them.
 */
#include "engine/render/LineRenderer.h"

#include "engine/ComponentRegistry.h"
#include "engine/Transform.h"
#include "util/JsonVectors.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace velmora::engine {

std::unique_ptr<LineRenderer> LineRenderer::FromJson(const nlohmann::json& properties,
                                                     const TemplateContext&) {
  auto line = std::make_unique<LineRenderer>();
  if (const auto points = properties.find("points"); points != properties.end()) {
    if (!points->is_array())
      throw std::invalid_argument("\"points\" must be an array of [x, y, z]");
    for (const auto& point : *points)
      line->points_.push_back(util::JsonTriple(point, "points"));
  }
  // Passing the current value as the fallback leaves the default width to the member's
  // initialiser.
  line->width_ = util::JsonFloat(properties, "width", line->width_);
  if (const auto color = properties.find("color"); color != properties.end())
    line->color_ = util::JsonColor(*color);
  line->loop_ = util::JsonBool(properties, "loop", false);
  line->worldSpace_ = util::JsonBool(properties, "worldSpace", false);
  line->ReadCommonJson(properties);
  return line;
}

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
  if (worldSpace_)
    return points_;
  // The matrix is read on each call, so the result follows the object as it moves; w = 1 makes the
  // translation apply.
  const glm::mat4 toWorld = GetTransform().LocalToWorld();
  std::vector<glm::vec3> world;
  world.reserve(points_.size());
  for (const glm::vec3& p : points_)
    world.emplace_back(toWorld * glm::vec4(p, 1.0f));
  return world;
}

} // namespace velmora::engine
