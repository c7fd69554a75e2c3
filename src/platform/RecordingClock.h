#pragma once

#include "platform/CameraFeed.h"

namespace velmora::platform {

// Seconds since the clock was made, read from the camera feed's time source, so the pictures and the
// sound of a recording are stamped from one clock. Monotonic as long as that source is.
class RecordingClock {
public:
  explicit RecordingClock(const CameraFeed& feed) : feed_(feed), start_(feed.Now()) {}

  double Timestamp() const { return feed_.Now() - start_; }

private:
  const CameraFeed& feed_;
  double start_;
};

} // namespace velmora::platform
