/*
 * Measures how the spread of two or more fingers changes, per frame and since the gesture began.
 * Update compares the finger ids in list order with the stored ones, so even a reordering restarts
 * the reference. With fewer than two fingers the gesture goes idle.
 */
#include "engine/input/PinchGesture.h"

#include "engine/input/GestureMath.h"

namespace velmora::engine {

void PinchGesture::Update(std::span<const Touch> touches) {
  const std::vector<Touch> used = gesture::GestureTouches(touches);
  const bool wasActive = active_;
  began_ = false;
  ended_ = false;
  frameRatio_ = 1.0f;
  if (used.size() < 2) {
    ended_ = wasActive;
    // Reset leaves ended_ alone, so the value set above survives this frame.
    Reset();
    return;
  }
  const std::vector<glm::vec2> now = gesture::Positions(used);
  const std::vector<int> ids = gesture::FingerIds(used);
  centre_ = gesture::Centroid(now);
  active_ = true;
  if (!wasActive || ids != fingers_) {
    // A new set of fingers: its first frame is the reference, so nothing jumps when a finger joins.
    fingers_ = ids;
    startSpread_ = gesture::Spread(now);
    scaleFromStart_ = 1.0f;
    began_ = true;
    return;
  }
  frameRatio_ = gesture::PinchRatio(gesture::PreviousPositions(used), now);
  scaleFromStart_ = startSpread_ > 1e-4f ? gesture::Spread(now) / startSpread_ : 1.0f;
}

void PinchGesture::Reset() {
  fingers_.clear();
  startSpread_ = 0.0f;
  frameRatio_ = 1.0f;
  scaleFromStart_ = 1.0f;
  active_ = false;
  began_ = false;
}

} // namespace velmora::engine
