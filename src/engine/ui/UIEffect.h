#pragma once

#include "engine/Component.h"

#include <glm/vec4.hpp>

namespace velmora::engine {

// A colour effect applied to the graphic on the same object when drawn: greyscale, a colour blended by
// colorMode with colorFactor, and a blur. Data only; the renderer reads it.
class UIEffect : public Component {
public:
  enum class EffectMode { None, Grayscale };
  enum class ColorMode { Multiply, Fill, Add, Subtract };
  enum class BlurMode { None, FastBlur, MediumBlur, DetailBlur };

  EffectMode effectMode = EffectMode::None;
  float effectFactor = 1.0f; // strength of the greyscale, 0..1
  ColorMode colorMode = ColorMode::Multiply;
  glm::vec4 color{1.0f};
  float colorFactor = 1.0f;
  BlurMode blurMode = BlurMode::None;
  float blurFactor = 1.0f;
};

} // namespace velmora::engine
