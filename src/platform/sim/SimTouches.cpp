/*
 * Turns queued script frames into full touch reports. Each ReadFrame takes at most one queued
 * frame, works out deltas from the positions remembered in the map of fingers that are down, adds
 * the fingers left out, and then updates the map for the next read.
 */
#include "platform/sim/SimTouches.h"

#include <algorithm>

namespace velmora::sim {

using platform::TouchPhase;

void SimTouches::QueueFrame(std::vector<ScriptedTouch> frame) { queue_.push_back(std::move(frame)); }

void SimTouches::QueueFingers(const std::vector<platform::Touch>& fingers) {
  std::vector<ScriptedTouch> frame;
  frame.reserve(fingers.size());
  for (const platform::Touch& finger : fingers)
    frame.push_back({finger.fingerId, finger.position, finger.phase});
  QueueFrame(std::move(frame));
}

std::vector<platform::Touch> SimTouches::ReadFrame() {
  std::vector<ScriptedTouch> scripted;
  if (!queue_.empty()) {
    scripted = std::move(queue_.front());
    queue_.pop_front();
  }

  std::vector<platform::Touch> frame;
  for (const auto& touch : scripted) {
    auto last = down_.find(touch.fingerId);
    glm::vec2 delta{0.0f};
    // A finger last at (10, 20) and now at (13, 20) gets delta (3, 0). A new touch, or a finger
    // not known to be down, gets zero.
    if (touch.phase != TouchPhase::Began && last != down_.end()) {
      delta = touch.position - last->second;
    }
    frame.push_back({touch.fingerId, touch.position, delta, touch.phase});
  }

  // Fingers still down that the script left out this frame.
  for (const auto& [fingerId, position] : down_) {
    bool mentioned = std::any_of(scripted.begin(), scripted.end(),
                                 [id = fingerId](const ScriptedTouch& t) { return t.fingerId == id; });
    if (!mentioned) {
      frame.push_back({fingerId, position, glm::vec2{0.0f}, TouchPhase::Stationary});
    }
  }

  // Updated last, because both loops above need the previous frame's positions and fingers.
  for (const auto& touch : scripted) {
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      down_.erase(touch.fingerId);
    } else {
      down_[touch.fingerId] = touch.position;
    }
  }
  return frame;
}

} // namespace velmora::sim
