#pragma once

#include <cstdint>

namespace velmora::engine {

// The world's clock. Time is derived from an integer frame count, so 30 frames at 60 fps are exactly
// 0.5 s and runs are reproducible.
class FrameClock {
public:
  explicit FrameClock(int fps = 60) : fps_(fps > 0 ? fps : 60) {}

  int Fps() const { return fps_; }
  std::int64_t Frame() const { return frame_; }
  double Time() const { return static_cast<double>(frame_) / fps_; }
  float DeltaTime() const { return 1.0f / static_cast<float>(fps_); }
  void Advance() { ++frame_; }

private:
  int fps_;
  std::int64_t frame_ = 0;
};

} // namespace velmora::engine
