#pragma once

#include <cstddef>
#include <memory>

namespace velmora::platform {
class Log;
}

namespace velmora::desktop {

// The sound card through SDL2 audio: the window queues each frame's mix on it. Open returns null (with
// one log line) when there is no sound device, and the window runs silent.
class SoundCardOutput {
public:
  static std::unique_ptr<SoundCardOutput> Open(platform::Log* log);
  ~SoundCardOutput();
  SoundCardOutput(const SoundCardOutput&) = delete;
  SoundCardOutput& operator=(const SoundCardOutput&) = delete;

  void Queue(const float* stereo, std::size_t frames);

private:
  explicit SoundCardOutput(unsigned device) : device_(device) {}
  unsigned device_;
};

} // namespace velmora::desktop
