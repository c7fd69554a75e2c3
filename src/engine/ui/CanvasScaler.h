#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>

namespace velmora::engine {

// Decides how many screen pixels a canvas unit covers. With ScaleWithScreenSize the layout is authored
// for referenceResolution and scaled by interpolating, in log space, between the width ratio
// (matchWidthOrHeight 0) and the height ratio (1). ConstantPixelSize uses scaleFactor as it stands.
class CanvasScaler : public Component {
public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;
  float scaleFactor = 1.0f;

  float ScaleFactorFor(glm::vec2 screenSize) const;
  static float ScaleWithScreen(glm::vec2 screenSize, glm::vec2 reference, float match);
};

} // namespace velmora::engine
