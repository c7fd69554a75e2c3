#pragma once

#include "engine/Component.h"
#include "platform/AudioMixer.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <optional>

namespace velmora::engine {

struct TemplateContext;

// A sound in the scene: a clip in a mixer group, with volume, looping, play and pause. A spatial source
// sounds from its object's world position, heard from the listener. Without a device mixer it keeps its
// state and stays silent.
//
// The playback position is the scene's: it advances with the frame time while the source plays, so it
// is the same headless and in a window, and a seek moves the mixer's voice along with it. A clip that
// is not looped stops at its end with the position on the end.
class AudioSource final : public Component {
public:
  // Template entry: {"type": "AudioSource", "clip": "path relative to the template", "group": "Narration",
  // "volume": 1, "loop": false, "spatial": false}.
  static std::unique_ptr<AudioSource> FromJson(const nlohmann::json& properties,
                                               const TemplateContext& context);

  const std::filesystem::path& Clip() const { return clip_; }
  void SetClip(std::filesystem::path clip);
  platform::AudioGroup Group() const { return group_; }
  void SetGroup(platform::AudioGroup group);

  float Volume() const { return settings_.volume; }
  void SetVolume(float volume); // clamped to 0..1
  bool Loop() const { return settings_.loop; }
  void SetLoop(bool loop);
  bool Spatial() const { return settings_.spatial; }
  void SetSpatial(bool spatial);

  // Play starts from the clip's beginning; UnPause goes on from where Pause stopped.
  void Play();
  void Pause();
  void UnPause();
  bool IsPlaying() const { return settings_.playing; }
  // Plays another clip once on this source's group, at volumeScale of its volume.
  void PlayOneShot(const std::filesystem::path& clip, float volumeScale = 1.0f);

  // Seconds into the clip.
  float Time() const { return static_cast<float>(time_); }
  // Clamped to 0 and, when the length is known, to the length.
  void SetTime(float seconds);
  // The clip's length in seconds; nullopt without a clip, without a mixer, or when the clip does not
  // decode.
  std::optional<float> ClipLength() const { return length_; }

protected:
  void OnCreated() override;
  void OnFrame() override;
  void OnDestroyed() override;

private:
  platform::AudioMixer* Mixer() const;
  // Makes the voice when there is a mixer and a clip, and sends the settings to it.
  void Push();
  void DropVoice();
  void MeasureClip();

  std::filesystem::path clip_;
  platform::AudioGroup group_ = platform::AudioGroup::Effects;
  platform::VoiceSettings settings_;
  int voice_ = 0; // 0: none yet
  platform::AudioMixer* voiceMixer_ = nullptr;
  double time_ = 0.0;
  std::optional<float> length_;
};

} // namespace velmora::engine
