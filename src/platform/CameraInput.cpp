/*
 * Feeds camera pictures to a recorder at a limited rate, staying registered with the feed for its
 * own lifetime. The recorder and clock are captured by reference and must outlive it.
 */
#include "platform/CameraInput.h"

#include "platform/RecordingClock.h"
#include "platform/ScreenRecorder.h"

#include <cmath>

namespace velmora::platform {

CameraInput::CameraInput(CameraFeed& feed, VideoRecorder& recorder, const RecordingClock& clock,
                         int frameRate)
    : feed_(feed) {
  const double slot = 1.0 / (frameRate > 0 ? frameRate : 30);
  // A small tolerance: a 60 fps clock lands on 1/30 s steps only up to rounding.
  watch_ = feed_.Watch(
      CameraFeed::Layer::Camera, [this, &clock](double) { return clock.Timestamp() + 1e-6 >= nextSlot_; },
      [this, &recorder, &clock, slot](const Picture& picture, double) {
        const double timestamp = clock.Timestamp();
        recorder.CommitFrame(picture, timestamp);
        ++committed_;
        // Next slot boundary after this frame: at 30 fps, 0.05 s gives slot 2, about 0.067 s.
        // Slots missed in a delay are skipped.
        nextSlot_ = (std::floor(timestamp / slot + 1e-6) + 1.0) * slot;
      });
}

CameraInput::~CameraInput() { feed_.Unwatch(watch_); }

} // namespace velmora::platform
