#pragma once

#include "engine/input/Touch.h"

#include <glm/vec2.hpp>

#include <span>
#include <vector>

namespace velmora::engine {

// Exactly two fingers turning about each other; three or more fingers are not a twist. Angles are
// degrees, signed, positive anticlockwise on screen. Feed it the frame's touches once per frame.
class TwistGesture {
public:
  void Update(std::span<const Touch> touches);
  void Reset();

  bool Active() const { return active_; }
  bool Began() const { return began_; }
  bool Ended() const { return ended_; }
  float FrameDegrees() const { return frameDegrees_; } // turn since the last frame
  float TotalDegrees() const { return totalDegrees_; } // turn since the two fingers began
  glm::vec2 Centre() const { return centre_; }

private:
  std::vector<int> fingers_;
  float frameDegrees_ = 0.0f;
  float totalDegrees_ = 0.0f;
  glm::vec2 centre_{0.0f};
  bool active_ = false;
  bool began_ = false;
  bool ended_ = false;
};

} // namespace velmora::engine
