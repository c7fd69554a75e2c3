#include "engine/audio/AudioSource.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <algorithm>

namespace velmora::engine {

platform::AudioMixer* AudioSource::Mixer() const { return GetWorld().Services().audio.get(); }

void AudioSource::DropVoice() {
  if (voice_ && voiceMixer_ && voiceMixer_ == Mixer())
    voiceMixer_->RemoveVoice(voice_);
  voice_ = 0;
  voiceMixer_ = nullptr;
}

void AudioSource::Push() {
  platform::AudioMixer* mixer = Mixer();
  if (mixer != voiceMixer_)
    DropVoice();
  if (!mixer || clip_.empty())
    return;
  if (!voice_) {
    voice_ = mixer->AddVoice(clip_, group_);
    voiceMixer_ = mixer;
  }
  settings_.position = GetTransform().Position();
  mixer->SetVoice(voice_, settings_);
}

void AudioSource::SetClip(std::filesystem::path clip) {
  if (clip == clip_)
    return;
  DropVoice();
  clip_ = std::move(clip);
  Push();
}

void AudioSource::SetGroup(platform::AudioGroup group) {
  if (group == group_)
    return;
  DropVoice();
  group_ = group;
  Push();
}

void AudioSource::SetVolume(float volume) {
  settings_.volume = std::clamp(volume, 0.0f, 1.0f);
  Push();
}

void AudioSource::SetLoop(bool loop) {
  settings_.loop = loop;
  Push();
}

void AudioSource::SetSpatial(bool spatial) {
  settings_.spatial = spatial;
  Push();
}

void AudioSource::Play() {
  settings_.playing = true;
  Push();
  if (voice_)
    voiceMixer_->Rewind(voice_);
}

void AudioSource::Pause() {
  settings_.playing = false;
  Push();
}

void AudioSource::UnPause() {
  settings_.playing = true;
  Push();
}

void AudioSource::PlayOneShot(const std::filesystem::path& clip, float volumeScale) {
  if (platform::AudioMixer* mixer = Mixer(); mixer && !clip.empty())
    mixer->PlayOneShot(clip, group_, std::clamp(settings_.volume * volumeScale, 0.0f, 1.0f));
}

// The object may have moved (a pool source rides on its monument).
void AudioSource::OnFrame() { Push(); }

void AudioSource::OnDestroyed() { DropVoice(); }

} // namespace velmora::engine
