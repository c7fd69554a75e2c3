#pragma once

#include <glm/vec3.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace velmora::platform {

// The mixer groups: the base track, the positional music pool, the narration and the sound effects.
enum class AudioGroup { Music, Spatial, Narration, Effects };

std::string_view ToString(AudioGroup group);

// What one playing source asks of the mixer.
struct VoiceSettings {
  float volume = 1.0f; // linear, 0..1
  bool loop = false;
  bool playing = false;
  bool spatial = false;     // attenuated and panned from its position relative to the listener
  glm::vec3 position{0.0f}; // world position, metres
};

// The device's mixer: decodes clips and mixes every voice into one stereo stream. Exposed parameters
// (dB unless named otherwise): "LowpassCutoff" (Hz, on the positional group), "SpatialAudioVolume",
// "BaseTrackVolume".
class AudioMixer {
public:
  static constexpr int kSampleRate = 48000;

  virtual ~AudioMixer() = default;

  // A voice for a clip; a clip that does not decode gives a silent voice.
  virtual int AddVoice(const std::filesystem::path& clip, AudioGroup group) = 0;
  virtual void RemoveVoice(int voice) = 0;
  virtual void SetVoice(int voice, const VoiceSettings& settings) = 0;
  // Back to the clip's beginning.
  virtual void Rewind(int voice) = 0;
  // To that many seconds into the clip (clamped to its length).
  virtual void Seek(int voice, double seconds) = 0;
  // The clip's length in seconds; nullopt when it does not decode.
  virtual std::optional<double> ClipLength(const std::filesystem::path& clip) = 0;
  // Plays a clip once, overlapping whatever else plays.
  virtual void PlayOneShot(const std::filesystem::path& clip, AudioGroup group, float volume) = 0;

  virtual void SetListener(const glm::vec3& position, const glm::vec3& right) = 0;
  virtual void SetParameter(std::string_view name, float value) = 0;
  virtual std::optional<float> GetParameter(std::string_view name) const = 0;

  // Mixes the next `frames` frames into interleaved left/right samples in [-1, 1].
  virtual void Render(float* stereo, std::size_t frames) = 0;
};

} // namespace velmora::platform
