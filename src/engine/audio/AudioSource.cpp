/*
 * Keeps the wanted playback state in settings_ and brings a mixer voice in line with it through
 * Push, which the setters and each frame call. The voice is made on the first Push that has both a
 * mixer and a clip, and is dropped when clip, group or mixer changes. The playback time is counted
 * here from frame times, not read back from the mixer.
 */
#include "engine/audio/AudioSource.h"

#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace velmora::engine {

std::unique_ptr<AudioSource> AudioSource::FromJson(const nlohmann::json& properties,
                                                   const TemplateContext& context) {
  auto source = std::make_unique<AudioSource>();
  if (const std::string clip = properties.value("clip", std::string()); !clip.empty())
    source->clip_ = context.folder / clip;
  const std::string group = properties.value("group", std::string("Effects"));
  // A name that matches none of these leaves group_ at its initial value.
  for (platform::AudioGroup candidate : {platform::AudioGroup::Music, platform::AudioGroup::Spatial,
                                         platform::AudioGroup::Narration, platform::AudioGroup::Effects})
    if (platform::ToString(candidate) == group)
      source->group_ = candidate;
  source->settings_.volume = std::clamp(properties.value("volume", 1.0f), 0.0f, 1.0f);
  source->settings_.loop = properties.value("loop", false);
  source->settings_.spatial = properties.value("spatial", false);
  return source;
}

// A source built from a template learns its clip's length once it is in a world.
void AudioSource::OnCreated() {
  MeasureClip();
  Push();
}

platform::AudioMixer* AudioSource::Mixer() const { return GetWorld().Services().audio.get(); }

void AudioSource::DropVoice() {
  // The voice id means something only to the mixer that issued it. If the world's mixer has
  // changed, the old pointer is only compared, not used, since that mixer may be gone.
  if (voice_ && voiceMixer_ && voiceMixer_ == Mixer())
    voiceMixer_->RemoveVoice(voice_);
  voice_ = 0;
  voiceMixer_ = nullptr;
}

void AudioSource::Push() {
  platform::AudioMixer* mixer = Mixer();
  if (mixer != voiceMixer_)
    DropVoice();
  // The settings stay stored, so a later Push with a mixer and a clip applies them.
  if (!mixer || clip_.empty())
    return;
  if (!voice_) {
    voice_ = mixer->AddVoice(clip_, group_);
    voiceMixer_ = mixer;
  }
  settings_.position = GetTransform().Position();
  mixer->SetVoice(voice_, settings_);
}

void AudioSource::MeasureClip() {
  // Stays empty without a mixer, a clip or a known length; time then has no upper limit and
  // OnFrame does not end playback.
  length_.reset();
  if (platform::AudioMixer* mixer = Mixer(); mixer && !clip_.empty())
    if (const std::optional<double> length = mixer->ClipLength(clip_))
      length_ = static_cast<float>(*length);
}

void AudioSource::SetClip(std::filesystem::path clip) {
  if (clip == clip_)
    return;
  // A voice is created for one clip and group, so it is dropped before the clip changes and Push
  // makes a new one. The playing flag is kept.
  DropVoice();
  clip_ = std::move(clip);
  time_ = 0.0;
  MeasureClip();
  Push();
}

void AudioSource::SetTime(float seconds) {
  // Limited to the clip: -2 becomes 0, and 12 in a clip of 10 seconds becomes 10.
  time_ = std::max(0.0, static_cast<double>(seconds));
  if (length_)
    time_ = std::min(time_, static_cast<double>(*length_));
  // Comes before the seek because it may create the voice or replace one from an old mixer.
  Push();
  if (voice_)
    voiceMixer_->Seek(voice_, time_);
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
  time_ = 0.0;
  Push();
  // Needed for a voice that already exists: setting the playing flag again would not take it back
  // to the start.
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
  // Bypasses the source's own voice and state. The product is clamped, so volume 0.5 with scale 3
  // plays at 1.
  if (platform::AudioMixer* mixer = Mixer(); mixer && !clip.empty())
    mixer->PlayOneShot(clip, group_, std::clamp(settings_.volume * volumeScale, 0.0f, 1.0f));
}

// The object may have moved (a pool source rides on its monument).
void AudioSource::OnFrame() {
  // Without a clip there is nothing whose position could advance.
  if (settings_.playing && !clip_.empty()) {
    time_ += GetWorld().DeltaTime();
    if (length_ && time_ >= *length_) {
      // A zero length goes to the stop branch even when looping, since fmod by zero gives NaN.
      if (settings_.loop && *length_ > 0.0f) {
        // Keeps the overshoot: 9.5 seconds in a clip of 4 continues at 1.5.
        time_ = std::fmod(time_, static_cast<double>(*length_));
      } else {
        time_ = *length_;
        // The Push below passes this stop on to the mixer.
        settings_.playing = false;
      }
    }
  }
  Push();
}

void AudioSource::OnDestroyed() { DropVoice(); }

} // namespace velmora::engine
