/*
 * Hands pictures and sound from the calling thread to an encoder that runs on a worker thread. The
 * commit methods copy their data into queue_, and Run takes the items out in order and passes them
 * to the encoder. Finish or the destructor sets finishing_, after which new work is refused while
 * Run encodes what is queued, closes the file and reports. mutex_ guards the queue, the flag and
 * the callback.
 */
#include "platform/media/FfmpegVideoRecorder.h"

#include "platform/Log.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/media/FfmpegScreenRecorder.h"
#include "platform/media/Mp4Encoder.h"

namespace velmora::media {

FfmpegVideoRecorder::FfmpegVideoRecorder(std::unique_ptr<Mp4Encoder> encoder, std::filesystem::path file,
                                         int channels, FfmpegScreenRecorder& owner,
                                         platform::MainThreadDispatcher* dispatcher, platform::Log* log)
    : encoder_(std::move(encoder)), file_(std::move(file)), channels_(channels), owner_(owner),
      dispatcher_(dispatcher), log_(log) {
  // Started in the body, when the mutex, queue and other members that Run uses are already
  // constructed.
  worker_ = std::thread([this] { Run(); });
}

FfmpegVideoRecorder::~FfmpegVideoRecorder() {
  {
    std::lock_guard lock(mutex_);
    if (!finishing_) {
      finishing_ = true; // dropped without a finish: the file is closed and nobody is told
      owner_.BeginFinish();
    }
  }
  ready_.notify_all();
  if (worker_.joinable())
    worker_.join();
}

void FfmpegVideoRecorder::Push(Work work) {
  {
    std::lock_guard lock(mutex_);
    if (finishing_)
      return;
    queue_.push_back(std::move(work));
  }
  ready_.notify_one();
}

void FfmpegVideoRecorder::CommitFrame(const platform::Picture& frame, double timestamp) {
  Push(VideoWork{frame, timestamp});
}

void FfmpegVideoRecorder::CommitSamples(const float* samples, std::size_t frames, double timestamp) {
  if (!samples || channels_ < 1)
    return;
  // The buffer is interleaved, so 1024 frames of 2 channels copy 2048 floats.
  Push(AudioWork{std::vector<float>(samples, samples + frames * static_cast<std::size_t>(channels_)), frames,
                 timestamp});
}

void FfmpegVideoRecorder::Finish(FinishCallback callback) {
  {
    std::lock_guard lock(mutex_);
    if (finishing_)
      return;
    finishing_ = true;
    callback_ = std::move(callback);
    // finishing_ lets this happen once per recording, here or in the destructor; EndFinish at the
    // end of Run is its counterpart.
    owner_.BeginFinish();
  }
  ready_.notify_all();
}

void FfmpegVideoRecorder::Run() {
  std::string error;
  bool failed = false;
  for (;;) {
    Work work;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return finishing_ || !queue_.empty(); });
      // An empty queue after the wait means finishing_ is set, so work queued before the finish is
      // still encoded.
      if (queue_.empty())
        break;
      work = std::move(queue_.front());
      queue_.pop_front();
    }
    // After an error the remaining items are taken out and dropped, so the loop still reaches its
    // end.
    if (failed)
      continue;
    if (auto* video = std::get_if<VideoWork>(&work))
      failed = !encoder_->AddFrame(video->frame, video->timestamp, error);
    else if (auto* audio = std::get_if<AudioWork>(&work))
      failed = !encoder_->AddSamples(audio->samples.data(), audio->frames, audio->timestamp, error);
  }
  std::string closeError;
  // Close runs even after a failure, but its message is used only if nothing failed earlier.
  if (!encoder_->Close(closeError) && !failed) {
    failed = true;
    error = closeError;
  }
  std::optional<std::string> path;
  if (!failed)
    path = file_.string();
  FinishCallback callback;
  {
    std::lock_guard lock(mutex_);
    callback = std::move(callback_);
  }
  // The log and the caller belong to the main thread.
  auto report = [log = log_, failed, error, name = file_.filename().string(), callback = std::move(callback),
                 path] {
    if (failed && log)
      log->Error("Recording " + name + " failed: " + error);
    if (callback)
      callback(path);
  };
  // Without a dispatcher the report runs right here, on the worker thread.
  if (dispatcher_)
    dispatcher_->Post(std::move(report));
  else
    report();
  owner_.EndFinish();
}

} // namespace velmora::media
