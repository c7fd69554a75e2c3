#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Rect2D.h"

#include <glm/vec2.hpp>

#include <vector>

namespace velmora::render {

struct UIVertex {
  glm::vec2 position{0.0f}; // screen pixels from the bottom left
  glm::vec2 uv{0.0f};       // over the whole rectangle: (0, 0) bottom left
};

// The triangles that show an image in `rect`: the whole rectangle for a simple image, the filled share
// for a filled one (radial sweeps from the origin side's middle, clockwise or not; horizontal and vertical
// fills grow from their origin edge).
std::vector<UIVertex> FillShape(const engine::Rect2D& rect, const engine::Image& image);
std::vector<UIVertex> RectShape(const engine::Rect2D& rect, glm::vec2 uvMin = {0, 0},
                                glm::vec2 uvMax = {1, 1});

} // namespace velmora::render
