#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace velmora::engine {

float CanvasScaler::ScaleWithScreen(glm::vec2 screenSize, glm::vec2 reference, float match) {
  if (reference.x <= 0.0f || reference.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f)
    return 1.0f;
  // Log space keeps a 2x wider and 2x shorter screen at scale 1 for a match of 0.5.
  const float logWidth = std::log2(screenSize.x / reference.x);
  const float logHeight = std::log2(screenSize.y / reference.y);
  const float t = std::clamp(match, 0.0f, 1.0f);
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screenSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize)
    return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  return ScaleWithScreen(screenSize, referenceResolution, matchWidthOrHeight);
}

} // namespace velmora::engine
