/*
 * Plays sound by pushing: Open starts the default output device without a callback, and Queue
 * appends interleaved stereo floats that SDL plays in order.
 */
#include "platform/desktop/SoundCardOutput.h"

#include "platform/AudioMixer.h"
#include "platform/Log.h"

#include <SDL2/SDL.h>

#include <string>

namespace velmora::desktop {

std::unique_ptr<SoundCardOutput> SoundCardOutput::Open(platform::Log* log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (log)
      log->Info(std::string("No sound device, running silent: ") + SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = platform::AudioMixer::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  // The null callback is what allows SDL_QueueAudio; allowing no changes makes SDL convert to the
  // hardware's format itself.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) {
    if (log)
      log->Info(std::string("No sound device, running silent: ") + SDL_GetError());
    return nullptr;
  }
  // SDL opens devices paused.
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<SoundCardOutput>(new SoundCardOutput(device));
}

SoundCardOutput::~SoundCardOutput() { SDL_CloseAudioDevice(device_); }

void SoundCardOutput::Queue(const float* stereo, std::size_t frames) {
  // Bytes, not samples: 480 frames are 3840.
  SDL_QueueAudio(device_, stereo, static_cast<Uint32>(frames * 2 * sizeof(float)));
}

} // namespace velmora::desktop
