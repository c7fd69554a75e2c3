#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace velmora::engine {

// A shadow or outline drawn behind the graphic on the same object, offset by effectDistance (canvas
// units). Data only; the renderer reads it.
class UIShadow : public Component {
public:
  enum class Style { None, Shadow, Outline, Outline8 };

  Style style = Style::Shadow;
  glm::vec2 effectDistance{1.0f, -1.0f};
  glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  bool useGraphicAlpha = true;
  float blurFactor = 1.0f;
};

} // namespace velmora::engine
