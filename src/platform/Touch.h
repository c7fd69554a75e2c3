#pragma once

#include <glm/vec2.hpp>

namespace velmora::platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in one frame.
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f}; // screen pixels from the bottom-left corner
  glm::vec2 delta{0.0f};    // movement since the finger's previous frame; zero when it began
  TouchPhase phase = TouchPhase::Began;
};

} // namespace velmora::platform
