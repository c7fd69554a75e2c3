#pragma once

#include "engine/input/Touch.h"

#include <glm/vec2.hpp>

#include <span>
#include <vector>

namespace velmora::engine {

// Two or more fingers moving apart or together. Feed it the frame's touches (filtered as the caller
// wishes) once per frame. The spread is the fingers' mean distance from their centre, so with two fingers
// the ratios are those of their distance. When the set of fingers changes the gesture starts afresh.
class PinchGesture {
public:
  void Update(std::span<const Touch> touches);
  void Reset();

  bool Active() const { return active_; }          // two or more fingers this frame
  bool Began() const { return began_; }            // became active this frame (or its fingers changed)
  bool Ended() const { return ended_; }            // was active last frame and is not any more
  float FrameRatio() const { return frameRatio_; } // spread now / spread last frame; 1 when idle
  float ScaleFromStart() const { return scaleFromStart_; } // spread now / spread when it began
  glm::vec2 Centre() const { return centre_; }             // screen pixels
  int FingerCount() const { return static_cast<int>(fingers_.size()); }

private:
  std::vector<int> fingers_;
  float startSpread_ = 0.0f;
  float frameRatio_ = 1.0f;
  float scaleFromStart_ = 1.0f;
  glm::vec2 centre_{0.0f};
  bool active_ = false;
  bool began_ = false;
  bool ended_ = false;
};

} // namespace velmora::engine
