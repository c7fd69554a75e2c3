/*
 * Keeps a track of where and when each finger went down, and judges it when the finger ends. A
 * cancelled finger loses its track without being judged. The last swipe's travel, duration and
 * direction stay readable, while swiped_ holds for one frame.
 */
#include "engine/input/SwipeGesture.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace velmora::engine {

SwipeDirection SwipeGesture::DirectionOf(glm::vec2 travel) {
  // A travel of (-30, 20) is Left, since 30 >= 20.
  if (std::abs(travel.x) >= std::abs(travel.y))
    return travel.x < 0.0f ? SwipeDirection::Left : SwipeDirection::Right;
  return travel.y < 0.0f ? SwipeDirection::Down : SwipeDirection::Up;
}

void SwipeGesture::Update(std::span<const Touch> touches, double time) {
  swiped_ = false;
  const int down = static_cast<int>(std::count_if(touches.begin(), touches.end(), IsDown));
  for (Track& track : tracks_)
    track.seen = false;

  for (const Touch& touch : touches) {
    auto it = std::find_if(tracks_.begin(), tracks_.end(),
                           [&](const Track& t) { return t.fingerId == touch.fingerId; });
    if (it == tracks_.end()) {
      // A finger first seen in a later phase (the gesture was created mid-touch) starts from here.
      tracks_.push_back(Track{touch.fingerId, touch.position - touch.delta, time, false, false});
      // push_back may reallocate the vector, so the iterator is taken again.
      it = std::prev(tracks_.end());
    } else if (touch.phase == TouchPhase::Began) {
      *it = Track{touch.fingerId, touch.position, time, false, false};
    }
    it->seen = true;
    // The mark stays for the rest of the touch: with maxFingers 1, two fingers down together both
    // lose their swipe, even if one lifts long before the other.
    if (down > settings_.maxFingers)
      it->crowded = true;

    if (touch.phase == TouchPhase::Ended) {
      const glm::vec2 travel = touch.position - it->start;
      const double duration = time - it->startTime;
      if (!it->crowded && glm::length(travel) >= settings_.minDistance && duration <= settings_.maxDuration) {
        // If several fingers swipe in one frame, the last in the list is the one reported.
        swiped_ = true;
        travel_ = travel;
        duration_ = duration;
        direction_ = DirectionOf(travel);
      }
    }
    if (!IsDown(touch))
      it->seen = false; // the finger is done
  }
  // Fingers that lifted or vanished without a report are forgotten.
  std::erase_if(tracks_, [](const Track& t) { return !t.seen; });
}

} // namespace velmora::engine
