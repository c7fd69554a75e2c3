#pragma once

#include "engine/Component.h"
#include "platform/AudioMixer.h"

#include <filesystem>

namespace velmora::engine {

// A sound in the scene: a clip in a mixer group, with volume, looping, play and pause. A spatial source
// sounds from its object's world position, heard from the listener. Without a device mixer it keeps its
// state and stays silent.
class AudioSource final : public Component {
public:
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

protected:
  void OnFrame() override;
  void OnDestroyed() override;

private:
  platform::AudioMixer* Mixer() const;
  // Makes the voice when there is a mixer and a clip, and sends the settings to it.
  void Push();
  void DropVoice();

  std::filesystem::path clip_;
  platform::AudioGroup group_ = platform::AudioGroup::Effects;
  platform::VoiceSettings settings_;
  int voice_ = 0; // 0: none yet
  platform::AudioMixer* voiceMixer_ = nullptr;
};

} // namespace velmora::engine
