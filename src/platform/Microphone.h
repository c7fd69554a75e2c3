#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace velmora::platform {

// The current audio input device (the first microphone the device finds).
class Microphone {
public:
  // Interleaved 32-bit float samples, `frames` of them per channel, and the device's own timestamp in
  // seconds. May run on the audio device's thread.
  using SampleCallback = std::function<void(const float* samples, std::size_t frames, double deviceTime)>;

  virtual ~Microphone() = default;

  virtual std::string Name() const = 0;
  virtual int SampleRate() const = 0;
  virtual int Channels() const = 0;
  virtual void Start(SampleCallback callback) = 0;
  virtual void Stop() = 0;
};

} // namespace velmora::platform
