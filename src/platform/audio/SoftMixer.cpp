/*
 * Mixes voices into interleaved stereo blocks. The setters only change stored state; Render reads
 * it, adds each voice to the bus of its group, filters the spatial bus, applies the group gains
 * and clamps the sum. Voices, parameters and buses are shared without a lock, so calls must not
 * overlap with Render.
 */
#include "platform/audio/SoftMixer.h"

#include "platform/Log.h"
#include "platform/audio/OggClipDecoder.h"
#include "platform/audio/SpatialPan.h"

#include <algorithm>
#include <cmath>

namespace velmora::platform::audio {

namespace {

// -80 dB is the mixer's floor: silence, not a faint signal.
float DecibelsToGain(float decibels) { return decibels <= -80.0f ? 0.0f : std::pow(10.0f, decibels / 20.0f); }

} // namespace

// These three names are the whole set: SetParameter ignores others, which is why Render can use
// find() without checking the result. A volume of 0 dB is a gain of 1.
SoftMixer::SoftMixer(Log* log, ClipLoader loader)
    : log_(log), loader_(loader ? std::move(loader) : ClipLoader(DecodeOggClip)),
      parameters_{{"LowpassCutoff", 22000.0f}, {"SpatialAudioVolume", 0.0f}, {"BaseTrackVolume", 0.0f}} {}

std::shared_ptr<const AudioClip> SoftMixer::Clip(const std::filesystem::path& path) {
  const std::string key = path.string();
  if (auto found = clips_.find(key); found != clips_.end())
    return found->second;
  std::string error;
  std::optional<AudioClip> decoded = loader_(path, error);
  std::shared_ptr<const AudioClip> clip;
  if (decoded)
    clip = std::make_shared<const AudioClip>(std::move(*decoded));
  else if (log_)
    log_->Error("Audio clip " + key + " cannot be played: " + error);
  // A null clip is stored too, so a file that fails is decoded and reported once, not again for
  // each voice.
  clips_.emplace(key, clip);
  return clip;
}

// Ids count up and are not reused after removal, so a stale id finds no voice and the calls taking
// it do nothing. A clip that fails to decode still gets an id.
int SoftMixer::AddVoice(const std::filesystem::path& clip, AudioGroup group) {
  const int id = nextVoice_++;
  Voice& voice = voices_[id];
  voice.clip = Clip(clip);
  voice.group = group;
  return id;
}

void SoftMixer::RemoveVoice(int voice) { voices_.erase(voice); }

void SoftMixer::SetVoice(int voice, const VoiceSettings& settings) {
  if (auto found = voices_.find(voice); found != voices_.end())
    found->second.settings = settings;
}

// Moves the cursor only. A voice that ran out also needs playing set again through SetVoice.
void SoftMixer::Rewind(int voice) {
  if (auto found = voices_.find(voice); found != voices_.end())
    found->second.cursor = 0;
}

// The cursor is held between 0 and the clip's length. At the length itself, the next Render of a
// playing voice wraps it if it loops and stops it otherwise.
void SoftMixer::Seek(int voice, double seconds) {
  const auto found = voices_.find(voice);
  if (found == voices_.end() || !found->second.clip)
    return;
  const std::size_t length = found->second.clip->samples.size();
  const double sample = std::max(0.0, seconds) * kSampleRate;
  found->second.cursor = std::min(length, static_cast<std::size_t>(std::llround(sample)));
}

// Goes through the clip cache, so asking for a length also decodes the clip for later voices.
std::optional<double> SoftMixer::ClipLength(const std::filesystem::path& clip) {
  const std::shared_ptr<const AudioClip> decoded = Clip(clip);
  if (!decoded)
    return std::nullopt;
  return static_cast<double>(decoded->samples.size()) / kSampleRate;
}

void SoftMixer::PlayOneShot(const std::filesystem::path& clip, AudioGroup group, float volume) {
  const int id = AddVoice(clip, group);
  Voice& voice = voices_[id];
  voice.oneShot = true;
  voice.settings.volume = volume;
  voice.settings.playing = true;
}

void SoftMixer::SetListener(const glm::vec3& position, const glm::vec3& right) {
  listener_ = position;
  listenerRight_ = right;
}

void SoftMixer::SetParameter(std::string_view name, float value) {
  if (auto found = parameters_.find(name); found != parameters_.end())
    found->second = value;
}

std::optional<float> SoftMixer::GetParameter(std::string_view name) const {
  if (auto found = parameters_.find(name); found != parameters_.end())
    return found->second;
  return std::nullopt;
}

// Adds to the bus instead of overwriting it, and advances the voice's cursor. A voice that is not
// playing keeps its place. The empty check matters for loops: wrapping to 0 in an empty clip would
// read past its end.
void SoftMixer::MixVoice(Voice& voice, float* bus, std::size_t frames) const {
  const VoiceSettings& s = voice.settings;
  if (!s.playing || !voice.clip || voice.clip->samples.empty())
    return;
  StereoGain gain{1.0f, 1.0f};
  if (s.spatial)
    gain = SpatialPan(s.position, listener_, listenerRight_);
  const float left = gain.left * std::clamp(s.volume, 0.0f, 1.0f);
  const float right = gain.right * std::clamp(s.volume, 0.0f, 1.0f);
  const std::vector<float>& samples = voice.clip->samples;
  for (std::size_t i = 0; i < frames; ++i) {
    // Tested before each read, so a loop wraps inside a block without a gap. A clip of 100 samples
    // rendered in a block of 100 frames still counts as playing; the next block finds the cursor
    // at 100 and stops it.
    if (voice.cursor >= samples.size()) {
      if (!s.loop) {
        voice.settings.playing = false;
        return;
      }
      voice.cursor = 0;
    }
    const float x = samples[voice.cursor++];
    bus[2 * i] += x * left;
    bus[2 * i + 1] += x * right;
  }
}

void SoftMixer::Render(float* stereo, std::size_t frames) {
  const std::size_t n = 2 * frames;
  spatialBus_.assign(n, 0.0f);
  musicBus_.assign(n, 0.0f);
  directBus_.assign(n, 0.0f);
  for (auto& [id, voice] : voices_) {
    float* bus = voice.group == AudioGroup::Spatial ? spatialBus_.data()
                 : voice.group == AudioGroup::Music ? musicBus_.data()
                                                    : directBus_.data();
    MixVoice(voice, bus, frames);
  }
  // Finished one-shots go after the loop, since erasing the current voice inside it would
  // invalidate the iterator.
  std::erase_if(voices_,
                [](const auto& entry) { return entry.second.oneShot && !entry.second.settings.playing; });

  // The coefficients are worked out again only when the cutoff changes; appliedCutoff_ starts at
  // -1, so the default 22000 is applied on the first Render.
  const float cutoff = parameters_.find("LowpassCutoff")->second;
  if (cutoff != appliedCutoff_) {
    for (LowPassFilter& filter : lowPass_)
      filter.SetCutoff(cutoff, static_cast<float>(kSampleRate));
    appliedCutoff_ = cutoff;
  }
  const float spatialGain = DecibelsToGain(parameters_.find("SpatialAudioVolume")->second);
  const float musicGain = DecibelsToGain(parameters_.find("BaseTrackVolume")->second);
  // Even i is left and odd i is right, so i % 2 gives each channel its own filter history. A
  // volume of -20 dB scales its bus by 0.1; the direct bus has neither filter nor gain.
  for (std::size_t i = 0; i < n; ++i) {
    // The filter runs even when muted, so its state stays continuous when the music returns.
    const float spatial = lowPass_[i % 2].Process(spatialBus_[i]) * spatialGain;
    stereo[i] = std::clamp(spatial + musicBus_[i] * musicGain + directBus_[i], -1.0f, 1.0f);
  }
}

} // namespace velmora::platform::audio
