/*
 * Hands out the frame rate and the UTC start time given at construction; it does not advance, so
 * both stay the same for its whole life.
 */
#pragma once

#include "platform/DeviceClock.h"

namespace velmora::sim {

class SimClock final : public platform::DeviceClock {
public:
  SimClock(int framesPerSecond, std::chrono::system_clock::time_point startUtc)
      : framesPerSecond_(framesPerSecond), startUtc_(startUtc) {}

  int FramesPerSecond() const override { return framesPerSecond_; }
  std::chrono::system_clock::time_point StartUtc() const override { return startUtc_; }

private:
  int framesPerSecond_ = 60;
  std::chrono::system_clock::time_point startUtc_;
};

} // namespace velmora::sim
