/*
 * Measures the turn of the line between exactly two fingers, per frame and summed since they
 * began. A different pair of ids, or the same pair in another order, restarts the sum. Any other
 * finger count ends the gesture.
 */
#include "engine/input/TwistGesture.h"

#include "engine/input/GestureMath.h"

namespace velmora::engine {

void TwistGesture::Update(std::span<const Touch> touches) {
  const std::vector<Touch> used = gesture::GestureTouches(touches);
  const bool wasActive = active_;
  began_ = false;
  ended_ = false;
  frameDegrees_ = 0.0f;
  if (used.size() != 2) {
    ended_ = wasActive;
    Reset();
    return;
  }
  const std::vector<int> ids = gesture::FingerIds(used);
  centre_ = (used[0].position + used[1].position) * 0.5f;
  active_ = true;
  if (!wasActive || ids != fingers_) {
    fingers_ = ids;
    totalDegrees_ = 0.0f;
    began_ = true;
    return;
  }
  frameDegrees_ = gesture::TwistDegrees(used[0].position - used[0].delta, used[1].position - used[1].delta,
                                        used[0].position, used[1].position);
  // Summing frame turns lets the total pass 180: three frames of 80 give 240.
  totalDegrees_ += frameDegrees_;
}

void TwistGesture::Reset() {
  fingers_.clear();
  frameDegrees_ = 0.0f;
  totalDegrees_ = 0.0f;
  active_ = false;
  began_ = false;
}

} // namespace velmora::engine
