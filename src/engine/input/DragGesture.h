#pragma once

#include "engine/input/Touch.h"

#include <glm/vec2.hpp>

#include <span>

namespace velmora::engine {

// One finger pressed, moved and released. The gesture follows the first finger that goes down while it
// follows none; other fingers are ignored until that one lifts. Feed it the frame's touches once a frame.
class DragGesture {
public:
  // Pixels the finger must travel from its start before the press counts as a drag.
  explicit DragGesture(float threshold = 0.0f) : threshold_(threshold) {}

  void Update(std::span<const Touch> touches);
  void Reset();

  bool Pressed() const { return pressed_; }     // the followed finger is on the screen
  bool Dragging() const { return dragging_; }   // ... and has travelled past the threshold
  bool DragBegan() const { return dragBegan_; } // crossed the threshold this frame
  bool Released() const { return released_; }   // the followed finger lifted (or was cancelled) this frame
  bool WasDrag() const { return wasDrag_; }     // the last press crossed the threshold
  int FingerId() const { return fingerId_; }
  glm::vec2 Start() const { return start_; }
  glm::vec2 Current() const { return current_; }
  glm::vec2 Delta() const { return delta_; } // movement in this frame
  glm::vec2 End() const { return end_; }     // where the last press lifted

private:
  float threshold_;
  int fingerId_ = -1;
  glm::vec2 start_{0.0f};
  glm::vec2 current_{0.0f};
  glm::vec2 delta_{0.0f};
  glm::vec2 end_{0.0f};
  bool pressed_ = false;
  bool dragging_ = false;
  bool dragBegan_ = false;
  bool released_ = false;
  bool wasDrag_ = false;
};

} // namespace velmora::engine
