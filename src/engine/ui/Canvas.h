#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>

namespace velmora::engine {

// The root of a UI tree, drawn over the camera picture (screen overlay). Canvases draw and receive
// raycasts by sortOrder: a higher order is on top; equal orders stack in creation order. A canvas under
// another canvas is an ordinary element of the outer one. The canvas covers the whole screen; its size in
// canvas units is the screen size divided by the scale factor of a CanvasScaler on the same object.
class Canvas : public Component {
public:
  enum class RenderMode { ScreenSpaceOverlay };

  int sortOrder = 0;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

  // No canvas above it.
  bool IsRoot() const;
  float ScaleFactor() const;
  glm::vec2 ScreenSize() const;
  glm::vec2 CanvasSize() const;

  // The screen size in pixels the UI is laid out for: the input's, else the platform screen's, else zero.
  static glm::vec2 ScreenSizeOf(World& world);
};

} // namespace velmora::engine
