#pragma once

#include "audio/SFXAudio.h"
#include "catalogue/Monuments.h"
#include "core/MonoSingleton.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/audio/AudioSource.h"

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Base music, positional music per monument, the low-pass filter, the global sound switch and the
// sound effects with their haptics.
class AudioManager : public MonoSingleton<AudioManager> {
public:
  // Cutoff (Hz) of the positional group while the filter is on, and while it is off (open).
  float LowPassCutoff = 375.0f;
  float lowPassMaxValue = 22000.0f;
  // Authored with the scene (BuildAudioScene).
  engine::Ref<engine::AudioSource> musicSource;
  // The splash screen's looping music; the splash plays it on a source of its own.
  std::filesystem::path splashScreenLoop;
  engine::Ref<engine::AudioSource> sfxSource;
  std::vector<engine::Ref<engine::AudioSource>> spatialSources; // the pool, shuffled on the first frame
  std::map<Monuments, engine::Ref<engine::AudioSource>> monumentSpatialAudioDictionary;
  SFXAudio SFX;
  // Volume of music sources at full level, of the effect source, and how long music fades in and out.
  float MusicMaxVolume = 0.5f;
  float sfxMaxVolume = 0.5f;
  float FadeTime = 2.0f;
  float saveMusicSourceVolume = 0.0f;
  std::vector<float> saveSpatialSourceVolume;
  // Raised when the global switch changes; the settings menus and the utilities bar redraw their toggle.
  engine::Event<> UpdateGlobalAudioToggleButton;
  bool isGlobalAudioOn = true;

  void BeginMusic();
  void SetSpatialAudioToZeroVolume();
  bool AttachRandomUnusedAudioSourceToMonument(Monuments monument);
  void PlaySpatialAudio(Monuments monument);
  void StopSpatialAudio(Monuments monument);
  void DetachAudioSourceFromMonument(Monuments monument);
  void FadeOutAllSpatialAudio();
  void FadeMonumentAudioToValueOverTime(Monuments monument, float from, float to, float seconds);
  void ToggleLowpassFilterOnSpatialAudio(bool isOn);
  // The name the view manager calls it by.
  void SetLowPassOnSpatialAudio(bool isOn) { ToggleLowpassFilterOnSpatialAudio(isOn); }
  void ToggleGlobalAudio();
  bool IsGlobalAudioOn() const { return isGlobalAudioOn; }
  void SetGlobalAudioToVolume(float volume);
  void SaveCurrentVolume();
  void ResetCurrentVolume();

  // The exposed mixer parameters ("LowpassCutoff", "SpatialAudioVolume", "BaseTrackVolume"), as last set.
  float GetMixerParameter(std::string_view name) const;
  // The monument a pool source is attached to, or None.
  Monuments MonumentOf(const engine::AudioSource& source) const;

  // --- sound effects: each plays its clip once and then its haptic pattern
  void PlaySFXBasicButton();
  void PlaySFXClearARSpace();
  void PlaySFXOpenQuickAdd();
  void PlaySFXOpenSettings();
  void PlaySFXPlaceModel();
  void PlaySFXScreenshot();
  void PlaySFXStartButton();
  void PlaySFXSkip();
  void PlaySFXSwipeRight();
  void PlaySFXSwipeLeft();
  void PlaySFXSwipeFail();
  void PlaySFXSwipeDown();
  void PlaySFXToggle();
  void PlaySFXChooseMonument();
  void PlaySFXSelectMonument();
  void PlaySFXDeselectMonument();
  void PlaySFXDeleteMonument();

  // The sound-effect operations played in this run, by name, in order.
  const std::vector<std::string>& PlayedSFX() const { return playedSFX_; }

  // Walks i from the last index down to 1, swapping i with a j drawn from 0..i-1, so that every element
  // moves.
  template <class T, class Random> static void ShuffleNeverInPlace(std::vector<T>& items, Random& random) {
    for (std::size_t i = items.size(); i-- > 1;) {
      std::uniform_int_distribution<std::size_t> pick(0, i - 1);
      std::swap(items[i], items[pick(random)]);
    }
  }

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

private:
  void PlaySFX(const char* operation);
  void SetMixerParameter(std::string_view name, float value);
  bool IsInUse(const engine::AudioSource& source) const;

  std::map<std::string, float, std::less<>> mixerParameters_{
      {"LowpassCutoff", 22000.0f}, {"SpatialAudioVolume", 0.0f}, {"BaseTrackVolume", 0.0f}};
  std::mt19937 random_{19}; // without a device generator: a fixed seed, so the shuffle still repeats
  std::vector<std::string> playedSFX_;
};

} // namespace velmora
