#pragma once

#include "platform/Picture.h"
#include "platform/ScreenRecorder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace velmora::media {

// Writes one MP4 file: H.264 video (libx264) and, when the settings have sound, AAC audio. Not thread
// safe: one thread feeds it. Video frames are placed by their timestamp on the frame-rate grid (a second
// frame in the same slot is dropped); sound is laid end to end from the first buffer's timestamp.
class Mp4Encoder {
public:
  // nullptr with a message when the file or an encoder cannot be opened.
  static std::unique_ptr<Mp4Encoder> Open(const std::filesystem::path& file,
                                          const platform::RecorderSettings& settings, std::string& error);
  ~Mp4Encoder();
  Mp4Encoder(const Mp4Encoder&) = delete;
  Mp4Encoder& operator=(const Mp4Encoder&) = delete;

  // A picture of another size is scaled to the recording's.
  bool AddFrame(const platform::Picture& frame, double timestamp, std::string& error);
  bool AddSamples(const float* interleaved, std::size_t frames, double timestamp, std::string& error);
  // Flushes both encoders and writes the index. The file is complete only after this.
  bool Close(std::string& error);

  std::int64_t FramesWritten() const { return framesWritten_; }

private:
  struct State;
  explicit Mp4Encoder(std::unique_ptr<State> state);
  bool EncodeAudioBlocks(bool flush, std::string& error);

  std::unique_ptr<State> state_;
  std::int64_t framesWritten_ = 0;
};

} // namespace velmora::media
