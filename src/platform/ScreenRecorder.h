#pragma once

#include "platform/Picture.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace velmora::platform {

// What an MP4 recording is made of. sampleRate or channels 0: no sound track.
struct RecorderSettings {
  int width = 0;  // pixels
  int height = 0; // pixels
  int frameRate = 30;
  int sampleRate = 0;
  int channels = 0;
  int videoBitRate = 0;          // bit/s
  double keyFrameInterval = 3.0; // seconds
};

// One MP4 file being written. Commits may come from any thread; encoding runs on the recorder's own
// thread. Timestamps are seconds of the recording's clock.
class VideoRecorder {
public:
  // The path of the written file, or nullopt when the file could not be finished.
  using FinishCallback = std::function<void(std::optional<std::string> path)>;

  virtual ~VideoRecorder() = default;

  virtual void CommitFrame(const Picture& frame, double timestamp) = 0;
  // Interleaved float samples, `frames` per channel.
  virtual void CommitSamples(const float* samples, std::size_t frames, double timestamp) = 0;
  // Closes the file; the callback runs later, on the main thread. Commits after this are dropped.
  virtual void Finish(FinishCallback callback) = 0;
};

// Creates MP4 recorders in the application's cache.
class ScreenRecorder {
public:
  virtual ~ScreenRecorder() = default;

  // nullptr with a message when the encoder cannot start.
  virtual std::unique_ptr<VideoRecorder> CreateRecorder(const RecorderSettings& settings,
                                                        std::string& error) = 0;
};

} // namespace velmora::platform
