#pragma once

#include <glm/vec2.hpp>

namespace velmora::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in one frame, as the engine sees it. The device binding converts the platform's touches.
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f}; // screen pixels from the bottom-left corner
  glm::vec2 delta{0.0f};    // movement since the finger's previous frame; zero when it began
  TouchPhase phase = TouchPhase::Began;
};

// Ended and cancelled touches are reported in their last frame only; they no longer hold the screen.
inline bool IsDown(const Touch& touch) {
  return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
}

} // namespace velmora::engine
