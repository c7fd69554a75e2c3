#pragma once

#include "platform/Microphone.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace velmora::sim {

// The simulated microphone: it hears a sound file in a loop (read whole when created), or a 440 Hz tone
// when it has none or the file does not read. While started, Advance hands it the elapsed time (the
// simulated clock headless) and it delivers that many samples; fractions of a sample carry over.
class SimMicrophone final : public platform::Microphone {
public:
  static constexpr int kToneRate = 48000;
  static constexpr double kToneHz = 440.0;

  // `error` tells why a file was not used (empty when it was, or when none was named).
  SimMicrophone(const std::filesystem::path& file, std::string& error);

  std::string Name() const override { return name_; }
  int SampleRate() const override { return rate_; }
  int Channels() const override { return channels_; }
  void Start(SampleCallback callback) override;
  void Stop() override;
  bool IsRunning() const;

  void Advance(double seconds);

private:
  std::string name_ = "Simulated microphone";
  int rate_ = kToneRate;
  int channels_ = 1;
  std::vector<float> clip_; // interleaved; empty: the tone
  std::size_t position_ = 0;
  double owed_ = 0.0;
  double deviceTime_ = 0.0;
  mutable std::mutex mutex_;
  SampleCallback callback_;
  std::vector<float> block_;
};

} // namespace velmora::sim
