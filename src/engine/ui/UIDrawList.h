#pragma once

#include "engine/ui/Rect2D.h"

#include <glm/vec4.hpp>

#include <optional>
#include <vector>

namespace velmora::engine {

class Canvas;
class Graphic;
class World;

// One graphic to draw, with everything the renderer needs resolved.
struct UIDrawItem {
  const Graphic* graphic = nullptr; // an Image or a Text (its effects sit on the same object)
  const Canvas* canvas = nullptr;
  Rect2D screenRect;
  glm::vec4 color{1.0f};      // colour x tint, alpha x canvas groups
  std::optional<Rect2D> clip; // draw only inside this screen rectangle
};

// The UI's graphics in drawing order, bottom first (the raycast order reversed).
class UIDrawList {
public:
  static std::vector<UIDrawItem> Collect(World& world);
};

} // namespace velmora::engine
