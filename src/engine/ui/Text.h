#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace velmora::engine {

// A text laid out in its object's rectangle. With richText the renderer reads tags such as <b> and
// <color=...>; the string is kept exactly as set.
class Text : public Graphic {
public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };

  std::string text;
  float fontSize = 36.0f; // canvas units
  Alignment alignment = Alignment::UpperLeft;
  bool bold = false;
  bool richText = true;
  bool wrapping = true;
};

} // namespace velmora::engine
