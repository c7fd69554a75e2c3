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
  // Above 0: a text that does not fit its rectangle at fontSize is drawn at the largest size down to this
  // one (canvas units) at which it fits.
  float minFontSize = 0.0f;
};

} // namespace velmora::engine
