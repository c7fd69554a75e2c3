#pragma once

#include "platform/AudioMixer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/LowPassFilter.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velmora::platform {
class Log;
}

namespace velmora::platform::audio {

// Our own mixer: deterministic to the sample, so headless runs give the same stream every time. Clips
// are decoded once and shared by every voice that plays them.
class SoftMixer final : public AudioMixer {
public:
  // Turns a clip path into samples; nullopt (with a reason) when it does not decode.
  using ClipLoader = std::function<std::optional<AudioClip>(const std::filesystem::path&, std::string&)>;

  // log may be null. Without a loader, clips are read as Ogg Vorbis files.
  explicit SoftMixer(Log* log, ClipLoader loader = {});

  int AddVoice(const std::filesystem::path& clip, AudioGroup group) override;
  void RemoveVoice(int voice) override;
  void SetVoice(int voice, const VoiceSettings& settings) override;
  void Rewind(int voice) override;
  void Seek(int voice, double seconds) override;
  std::optional<double> ClipLength(const std::filesystem::path& clip) override;
  void PlayOneShot(const std::filesystem::path& clip, AudioGroup group, float volume) override;
  void SetListener(const glm::vec3& position, const glm::vec3& right) override;
  void SetParameter(std::string_view name, float value) override;
  std::optional<float> GetParameter(std::string_view name) const override;
  void Render(float* stereo, std::size_t frames) override;

private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip; // null: the clip did not decode, the voice stays silent
    AudioGroup group = AudioGroup::Music;
    VoiceSettings settings;
    std::size_t cursor = 0;
    bool oneShot = false;
  };

  std::shared_ptr<const AudioClip> Clip(const std::filesystem::path& path);
  void MixVoice(Voice& voice, float* bus, std::size_t frames) const;

  Log* log_;
  ClipLoader loader_;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_; // failures cached as null
  std::map<int, Voice> voices_;                                   // ordered: the mix is reproducible
  int nextVoice_ = 1;
  glm::vec3 listener_{0.0f};
  glm::vec3 listenerRight_{1.0f, 0.0f, 0.0f};
  std::map<std::string, float, std::less<>> parameters_;
  float appliedCutoff_ = -1.0f;
  LowPassFilter lowPass_[2];
  std::vector<float> spatialBus_, musicBus_, directBus_;
};

} // namespace velmora::platform::audio
