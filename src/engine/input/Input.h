#pragma once

#include "engine/input/Touch.h"

#include <glm/vec2.hpp>

#include <span>
#include <vector>

namespace velmora::engine {

// The touches of the current frame and the size of the screen. The device binding replaces the touches
// in frame step (2) (SetFrameTouches); everything after reads them for the rest of the frame.
class Input {
public:
  Input() = default;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  void SetFrameTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // The i-th touch of the frame; an index out of range gives an ended touch at the origin.
  Touch GetTouch(int index) const;
  std::span<const Touch> Touches() const { return touches_; }
  // The touch of that finger in this frame, or nullptr.
  const Touch* FindTouch(int fingerId) const;

  // Pixels; zero until the device binding sets it.
  void SetScreenSize(glm::vec2 size) { screenSize_ = size; }
  glm::vec2 ScreenSize() const { return screenSize_; }

private:
  std::vector<Touch> touches_;
  glm::vec2 screenSize_{0.0f};
};

} // namespace velmora::engine
