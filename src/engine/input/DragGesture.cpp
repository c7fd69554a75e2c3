/*
 * Turns each frame's touches into the state of one press. Update clears the one-frame flags and
 * the delta, then finds the followed finger by id or adopts the first that began, and last applies
 * its movement or lift. The start, end and wasDrag_ stay readable after the lift, until the next
 * press or Reset.
 */
#include "engine/input/DragGesture.h"

#include <glm/geometric.hpp>

namespace velmora::engine {

void DragGesture::Update(std::span<const Touch> touches) {
  dragBegan_ = false;
  released_ = false;
  delta_ = glm::vec2(0.0f);

  const Touch* followed = nullptr;
  if (pressed_) {
    for (const Touch& touch : touches)
      if (touch.fingerId == fingerId_)
        followed = &touch;
    if (!followed) { // the finger vanished without an end: treat it as released where it was
      pressed_ = false;
      dragging_ = false;
      released_ = true;
      end_ = current_;
      return;
    }
  } else {
    for (const Touch& touch : touches)
      if (touch.phase == TouchPhase::Began) {
        followed = &touch;
        break;
      }
    if (!followed)
      return;
    fingerId_ = followed->fingerId;
    start_ = followed->position;
    current_ = followed->position;
    pressed_ = true;
    wasDrag_ = false;
  }

  if (followed->phase != TouchPhase::Began)
    delta_ = followed->delta;
  current_ = followed->position;
  // The distance must exceed the threshold and the finger must move this frame, so a resting
  // finger begins no drag.
  if (!dragging_ && glm::length(current_ - start_) > threshold_ && delta_ != glm::vec2(0.0f)) {
    dragging_ = true;
    dragBegan_ = true;
    wasDrag_ = true;
  }
  if (!IsDown(*followed)) {
    pressed_ = false;
    dragging_ = false;
    released_ = true;
    end_ = current_;
  }
}

void DragGesture::Reset() { *this = DragGesture(threshold_); }

} // namespace velmora::engine
