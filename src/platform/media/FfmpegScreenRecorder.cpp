/*
 * Creates recorders on unused file names and counts the finishes under way. Each BeginFinish needs
 * a matching EndFinish, or SettleFinishes would wait forever.
 */
#include "platform/media/FfmpegScreenRecorder.h"

#include "platform/media/FfmpegVideoRecorder.h"
#include "platform/media/Mp4Encoder.h"

#include <system_error>

namespace velmora::media {

FfmpegScreenRecorder::FfmpegScreenRecorder(std::function<std::filesystem::path()> folder,
                                           platform::MainThreadDispatcher* dispatcher, platform::Log* log)
    : folder_(std::move(folder)), dispatcher_(dispatcher), log_(log) {}

FfmpegScreenRecorder::~FfmpegScreenRecorder() = default;

std::unique_ptr<platform::VideoRecorder>
FfmpegScreenRecorder::CreateRecorder(const platform::RecorderSettings& settings, std::string& error) {
  // Asked anew for each recording, so a changed folder takes effect with the next one.
  const std::filesystem::path folder = folder_();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // A name no earlier recording of this installation took.
  std::filesystem::path file;
  // With recordings 1 and 2 on disk, a new object tries both and settles on 3. An error from
  // exists counts as false and ends the search.
  do
    file = folder / ("recording-" + std::to_string(++made_) + ".mp4");
  while (std::filesystem::exists(file, ec));
  auto encoder = Mp4Encoder::Open(file, settings, error);
  if (!encoder)
    return nullptr;
  // Without a sample rate the recorder is told of 0 channels, whatever the settings say.
  const int channels = settings.sampleRate > 0 ? settings.channels : 0;
  return std::make_unique<FfmpegVideoRecorder>(std::move(encoder), file, channels, *this, dispatcher_, log_);
}

void FfmpegScreenRecorder::BeginFinish() {
  std::lock_guard lock(mutex_);
  ++finishing_;
}

void FfmpegScreenRecorder::EndFinish() {
  {
    std::lock_guard lock(mutex_);
    --finishing_;
  }
  settled_.notify_all();
}

void FfmpegScreenRecorder::SettleFinishes() {
  std::unique_lock lock(mutex_);
  // Returns at once when nothing is under way; the condition is rechecked after each wake-up.
  settled_.wait(lock, [this] { return finishing_ == 0; });
}

} // namespace velmora::media
