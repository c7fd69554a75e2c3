#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace velmora::engine {
class World;
}
namespace velmora::platform::audio {
class MixPump;
class WavFileWriter;
} // namespace velmora::platform::audio

namespace velmora::runner {

// Advances the world's mixer with the simulated clock, once per frame, and writes the mix to a WAV file
// when one is given. Keep it alive while the world steps.
class AudioRecording {
public:
  // wavFile empty: the mix advances and nothing is written. Null with a message when the file cannot be
  // written or the world has no mixer.
  static std::unique_ptr<AudioRecording> Start(engine::World& world, const std::filesystem::path& wavFile,
                                               std::string& error);
  ~AudioRecording();

private:
  AudioRecording() = default;
  std::unique_ptr<platform::audio::WavFileWriter> wav_;
  std::unique_ptr<platform::audio::MixPump> pump_;
};

} // namespace velmora::runner
