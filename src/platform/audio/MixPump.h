#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace velmora::platform {
class AudioMixer;
}

namespace velmora::platform::audio {

// Advances a mixer by elapsed time (the simulated clock headless, the frame time in a window) and hands
// each rendered block to a sink. Fractions of a sample carry over, so no time is lost between frames.
class MixPump {
public:
  using Sink = std::function<void(const float* stereo, std::size_t frames)>;
  MixPump(AudioMixer& mixer, Sink sink) : mixer_(mixer), sink_(std::move(sink)) {}

  void Advance(double seconds);
  std::size_t FramesRendered() const { return rendered_; }

private:
  AudioMixer& mixer_;
  Sink sink_;
  double owed_ = 0.0;
  std::size_t rendered_ = 0;
  std::vector<float> block_;
};

} // namespace velmora::platform::audio
