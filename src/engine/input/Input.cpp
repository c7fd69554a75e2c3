/*
 * Looks up the frame's touches by index or finger id; FindTouch's pointer refers into touches_, so
 * it must not outlive the next SetFrameTouches.
 */
#include "engine/input/Input.h"

namespace velmora::engine {

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount())
    return Touch{0, glm::vec2(0.0f), glm::vec2(0.0f), TouchPhase::Ended};
  return touches_[static_cast<std::size_t>(index)];
}

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& touch : touches_)
    if (touch.fingerId == fingerId)
      return &touch;
  return nullptr;
}

} // namespace velmora::engine
