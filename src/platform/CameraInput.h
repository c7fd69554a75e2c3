#pragma once

#include "platform/CameraFeed.h"

namespace velmora::platform {

class RecordingClock;
class VideoRecorder;

// Commits the main camera's picture to a recorder at the recorder's frame rate: it asks the feed for a
// frame whenever the clock has entered a new frame slot, and stamps each picture with the clock. Stops
// when destroyed.
class CameraInput {
public:
  CameraInput(CameraFeed& feed, VideoRecorder& recorder, const RecordingClock& clock, int frameRate);
  ~CameraInput();
  CameraInput(const CameraInput&) = delete;
  CameraInput& operator=(const CameraInput&) = delete;

  int FramesCommitted() const { return committed_; }

private:
  CameraFeed& feed_;
  int watch_ = 0;
  double nextSlot_ = 0.0; // recording seconds at which the next picture is due
  int committed_ = 0;
};

} // namespace velmora::platform
