#pragma once

#include "platform/ScreenRecorder.h"

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>

namespace velmora::platform {
class Log;
class MainThreadDispatcher;
} // namespace velmora::platform

namespace velmora::media {

// The screen recorder: MP4 files named "recording-<n>.mp4" in a folder (the application's cache), each
// encoded on a thread of its own. Finishing posts its result through the dispatcher.
//
// Headless runs call SettleFinishes once a frame, before the completion step: a finish begun in one frame
// then always completes in the next, whatever the machine's speed, so a scenario's transcript stays the
// same on every run.
class FfmpegScreenRecorder final : public platform::ScreenRecorder {
public:
  FfmpegScreenRecorder(std::function<std::filesystem::path()> folder,
                       platform::MainThreadDispatcher* dispatcher, platform::Log* log);
  ~FfmpegScreenRecorder() override;

  std::unique_ptr<platform::VideoRecorder> CreateRecorder(const platform::RecorderSettings& settings,
                                                          std::string& error) override;

  void SetDispatcher(platform::MainThreadDispatcher* dispatcher) { dispatcher_ = dispatcher; }
  // Waits until every finish begun so far has posted its result.
  void SettleFinishes();

  // --- for the recorders it made
  void BeginFinish();
  void EndFinish();

private:
  std::function<std::filesystem::path()> folder_;
  platform::MainThreadDispatcher* dispatcher_ = nullptr;
  platform::Log* log_ = nullptr;
  int made_ = 0;
  std::mutex mutex_;
  std::condition_variable settled_;
  int finishing_ = 0;
};

} // namespace velmora::media
