#pragma once

#include "engine/input/Touch.h"

#include <glm/vec2.hpp>

#include <span>
#include <vector>

namespace velmora::engine {

enum class SwipeDirection { Left, Right, Up, Down };

struct SwipeSettings {
  float minDistance = 100.0f; // pixels between where the finger went down and where it lifted
  double maxDuration = 1.0;   // seconds from down to up; slower movements are drags, not swipes
  int maxFingers = 1;         // a finger that shared the screen with more fingers (a pinch) never swipes
};

// A quick flick of one finger. Feed it the frame's touches and the clock time once per frame; Swiped()
// is true in the frame the finger lifts, with the dominant axis of its travel as the direction.
class SwipeGesture {
public:
  explicit SwipeGesture(SwipeSettings settings = {}) : settings_(settings) {}

  void Update(std::span<const Touch> touches, double time);

  bool Swiped() const { return swiped_; }
  SwipeDirection Direction() const { return direction_; }
  glm::vec2 Travel() const { return travel_; } // end minus start of the last swipe
  double Duration() const { return duration_; }
  const SwipeSettings& Settings() const { return settings_; }

  // The direction of a travel vector by its dominant axis (ties count as horizontal). Up is +y.
  static SwipeDirection DirectionOf(glm::vec2 travel);

private:
  struct Track {
    int fingerId = 0;
    glm::vec2 start{0.0f};
    double startTime = 0.0;
    bool crowded = false;
    bool seen = false;
  };

  SwipeSettings settings_;
  std::vector<Track> tracks_;
  bool swiped_ = false;
  SwipeDirection direction_ = SwipeDirection::Left;
  glm::vec2 travel_{0.0f};
  double duration_ = 0.0;
};

} // namespace velmora::engine
