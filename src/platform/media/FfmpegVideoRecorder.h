#pragma once

#include "platform/ScreenRecorder.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

namespace velmora::platform {
class Log;
class MainThreadDispatcher;
} // namespace velmora::platform

namespace velmora::media {

class FfmpegScreenRecorder;
class Mp4Encoder;

// One recording: commits are queued and encoded on the recorder's thread, so the frame thread only
// copies. The first error stops the encoding; finishing then reports no file.
class FfmpegVideoRecorder final : public platform::VideoRecorder {
public:
  // `channels`: of the sound the commits bring (0: none).
  FfmpegVideoRecorder(std::unique_ptr<Mp4Encoder> encoder, std::filesystem::path file, int channels,
                      FfmpegScreenRecorder& owner, platform::MainThreadDispatcher* dispatcher,
                      platform::Log* log);
  ~FfmpegVideoRecorder() override;

  void CommitFrame(const platform::Picture& frame, double timestamp) override;
  void CommitSamples(const float* samples, std::size_t frames, double timestamp) override;
  void Finish(FinishCallback callback) override;

private:
  struct VideoWork {
    platform::Picture frame;
    double timestamp;
  };
  struct AudioWork {
    std::vector<float> samples;
    std::size_t frames;
    double timestamp;
  };
  using Work = std::variant<VideoWork, AudioWork>;

  void Run();
  void Push(Work work);

  std::unique_ptr<Mp4Encoder> encoder_;
  std::filesystem::path file_;
  int channels_ = 0;
  FfmpegScreenRecorder& owner_;
  platform::MainThreadDispatcher* dispatcher_ = nullptr;
  platform::Log* log_ = nullptr;

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Work> queue_;
  bool finishing_ = false;
  FinishCallback callback_;
  std::thread worker_;
};

} // namespace velmora::media
