/*
 * Ties a mix pump to a world, so that stepping the world pulls sound through the mixer and, if a
 * file is given, into a WAV writer. The world and the pump's callback hold plain pointers into the
 * returned object.
 */
#include "AudioRecording.h"

#include "engine/World.h"
#include "platform/AudioMixer.h"
#include "platform/audio/MixPump.h"
#include "platform/audio/WavFileWriter.h"

namespace velmora::runner {

// Defined here because the header only declares the types its unique_ptr members have to delete.
AudioRecording::~AudioRecording() = default;

std::unique_ptr<AudioRecording>
AudioRecording::Start(engine::World& world, const std::filesystem::path& wavFile, std::string& error) {
  platform::AudioMixer* mixer = world.Services().audio.get();
  if (!mixer) {
    error = "no audio mixer";
    return nullptr;
  }
  // The constructor is private, which rules out make_unique.
  std::unique_ptr<AudioRecording> recording(new AudioRecording());
  if (!wavFile.empty() && !(recording->wav_ = platform::audio::WavFileWriter::Create(wavFile, error)))
    return nullptr;
  platform::audio::WavFileWriter* wav = recording->wav_.get();
  recording->pump_ =
      std::make_unique<platform::audio::MixPump>(*mixer, [wav](const float* stereo, std::size_t frames) {
        if (wav)
          wav->Write(stereo, frames);
      });
  platform::audio::MixPump* pump = recording->pump_.get();
  // An input step: each frame mixes the interval the previous frame's state sounded for.
  world.AddInputStep([pump, &world] { pump->Advance(world.DeltaTime()); });
  return recording;
}

} // namespace velmora::runner
