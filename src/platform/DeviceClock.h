#pragma once

#include <chrono>

namespace velmora::platform {

// The device's frame rate and wall clock. The world derives "now" from the start time and its frame count,
// so a run is reproducible.
class DeviceClock {
public:
  virtual ~DeviceClock() = default;

  virtual int FramesPerSecond() const = 0;
  // UTC time at the start of the run.
  virtual std::chrono::system_clock::time_point StartUtc() const = 0;
};

} // namespace velmora::platform
