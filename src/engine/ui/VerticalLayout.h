#pragma once

#include "engine/Component.h"

namespace velmora::engine {

// Stacks the active children that have a UIRect from the top of this element down, spacing apart,
// inside the padding. Each child is anchored to the top-left corner and keeps its height; with
// controlChildWidth it is stretched to the inner width, otherwise it is placed by childAlignment.
// With fitHeight this element's height becomes that of the stack (content of a scroll area).
// The layout is rebuilt when enabled and every frame; Rebuild() applies it at once.
class VerticalLayout : public Component {
public:
  enum class HorizontalAlignment { Left, Center, Right };
  struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
  };

  Padding padding;
  float spacing = 0.0f;
  HorizontalAlignment childAlignment = HorizontalAlignment::Left;
  bool controlChildWidth = false;
  bool fitHeight = false;

  void Rebuild();

protected:
  void OnEnabled() override { Rebuild(); }
  void OnFrame() override { Rebuild(); }
};

} // namespace velmora::engine
