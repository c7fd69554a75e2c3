/*
 * Loads a sound file whole, or falls back to a generated tone, and plays it to the callback as
 * time is advanced from outside. Start and Stop only swap the callback; Advance turns seconds into
 * frames, fills one interleaved block and hands it over. The read position and device time carry
 * on across a stop and restart, while the owed fraction starts again at zero.
 */
#include "platform/sim/SimMicrophone.h"

#include <sndfile.h>

#include <cmath>
#include <numbers>

namespace velmora::sim {

SimMicrophone::SimMicrophone(const std::filesystem::path& file, std::string& error) {
  error.clear();
  if (file.empty())
    return;
  SF_INFO info{};
  SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
  if (!sound) {
    error = "microphone: cannot read " + file.string() + ": " + sf_strerror(nullptr);
    return;
  }
  std::vector<float> samples(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
  const sf_count_t read = sf_readf_float(sound, samples.data(), info.frames);
  sf_close(sound);
  if (read <= 0 || info.channels < 1 || info.samplerate < 1) {
    error = "microphone: " + file.string() + " holds no sound";
    return;
  }
  // A read may return fewer frames than the header announced; cutting the tail keeps padding
  // silence out of the loop.
  samples.resize(static_cast<std::size_t>(read) * static_cast<std::size_t>(info.channels));
  clip_ = std::move(samples);
  rate_ = info.samplerate;
  channels_ = info.channels;
  name_ = "Simulated microphone (" + file.filename().string() + ")";
}

void SimMicrophone::Start(SampleCallback callback) {
  std::lock_guard lock(mutex_);
  callback_ = std::move(callback);
  owed_ = 0.0;
}

void SimMicrophone::Stop() {
  std::lock_guard lock(mutex_);
  callback_ = nullptr;
}

bool SimMicrophone::IsRunning() const {
  std::lock_guard lock(mutex_);
  return static_cast<bool>(callback_);
}

void SimMicrophone::Advance(double seconds) {
  SampleCallback callback;
  {
    std::lock_guard lock(mutex_);
    if (!callback_ || seconds <= 0.0)
      return;
    // Copied so that it is called without the lock: a callback may then call Stop or Start without
    // deadlocking.
    callback = callback_;
  }
  owed_ += seconds * rate_;
  // At 48000 Hz, 0.0101 s owes 484.8 frames: 484 go out and 0.8 waits. The next equal step owes
  // 485.6 and delivers 485.
  const auto frames = static_cast<std::size_t>(owed_);
  owed_ -= static_cast<double>(frames);
  if (frames == 0)
    return;
  const auto channels = static_cast<std::size_t>(channels_);
  block_.resize(frames * channels);
  for (std::size_t f = 0; f < frames; ++f) {
    for (std::size_t c = 0; c < channels; ++c) {
      float sample;
      if (clip_.empty())
        sample = 0.25f * static_cast<float>(std::sin(2.0 * std::numbers::pi * kToneHz *
                                                     static_cast<double>(position_) / rate_));
      else
        sample = clip_[(position_ * channels + c) % clip_.size()];
      block_[f * channels + c] = sample;
    }
    ++position_;
    if (clip_.empty() && position_ == static_cast<std::size_t>(rate_))
      position_ = 0; // whole periods of the tone fit in a second
  }
  // The time passed is that of the block's first frame, so it is moved on only afterwards.
  callback(block_.data(), frames, deviceTime_);
  deviceTime_ += static_cast<double>(frames) / rate_;
}

} // namespace velmora::sim
