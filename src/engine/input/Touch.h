#pragma once

#include "platform/Touch.h"

namespace velmora::engine {

// The engine reads the platform's touches as they are: finger id, position in screen pixels from the
// bottom-left corner, movement since the finger's previous frame, and phase.
using Touch = platform::Touch;
using TouchPhase = platform::TouchPhase;

// Ended and cancelled touches are reported in their last frame only; they no longer hold the screen.
inline bool IsDown(const Touch& touch) {
  return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
}

} // namespace velmora::engine
