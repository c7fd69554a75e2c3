/*
 * Runs the app's sound: a looping base track, a pool of positional sources lent to monuments, a
 * few mixer parameters, and one-shot effects with haptics. Creation collects the pool by tag, and
 * the first frame shuffles it, so taking the first free source amounts to a random pick. A
 * monument's music goes through attach, fade in, fade out and detach. The fades find their source
 * through monumentSpatialAudioDictionary, so attach has to come first and detach last. Mixer
 * values are kept in mixerParameters_ and sent again on every frame that has a mixer.
 */
#include "audio/AudioManager.h"

#include "ar/ARContentManager.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/TweenSystem.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "platform/AudioMixer.h"
#include "platform/Log.h"
#include "platform/Random.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

namespace velmora {

namespace {

using platform::HapticPattern;

// One row of the effects table that PlaySFX searches by operation name. The clip is a pointer to
// member, so the path is read from SFX when the effect plays, and the table does not depend on
// when BuildAudioScene fills the paths in.
struct SfxEntry {
  std::string_view operation;
  std::filesystem::path SFXAudio::*clip;
  std::optional<HapticPattern> haptic; // the swipe sounds play none
};

// Every sound effect and the haptic that follows it.
const std::array<SfxEntry, 17> kSfx = {{
    {"PlaySFXBasicButton", &SFXAudio::_basicButton, HapticPattern::Selection},
    {"PlaySFXClearARSpace", &SFXAudio::_clearARSpace, HapticPattern::Vibrate},
    {"PlaySFXOpenQuickAdd", &SFXAudio::_openQuickAdd, HapticPattern::Heavy},
    {"PlaySFXOpenSettings", &SFXAudio::_openSettings, HapticPattern::Success},
    {"PlaySFXPlaceModel", &SFXAudio::_placeModel, HapticPattern::Rigid},
    {"PlaySFXScreenshot", &SFXAudio::_screenshot, HapticPattern::Warning},
    {"PlaySFXStartButton", &SFXAudio::_start, HapticPattern::Success},
    {"PlaySFXSkip", &SFXAudio::_skip, HapticPattern::Selection},
    {"PlaySFXSwipeRight", &SFXAudio::_swipeRight, std::nullopt},
    {"PlaySFXSwipeLeft", &SFXAudio::_swipeLeft, std::nullopt},
    {"PlaySFXSwipeFail", &SFXAudio::_swipeFail, HapticPattern::Failure},
    {"PlaySFXSwipeDown", &SFXAudio::_swipeDown, std::nullopt},
    {"PlaySFXToggle", &SFXAudio::_toggleSound, HapticPattern::Warning},
    {"PlaySFXChooseMonument", &SFXAudio::_chooseMonumentQuickAdd, HapticPattern::Selection},
    {"PlaySFXSelectMonument", &SFXAudio::_selectMonument, HapticPattern::Rigid},
    {"PlaySFXDeselectMonument", &SFXAudio::_deselectMonument, HapticPattern::Soft},
    {"PlaySFXDeleteMonument", &SFXAudio::_deleteMonument, HapticPattern::Failure},
}};

// False when no ApplicationManager exists; the music then waits for BeginMusic instead of starting
// at creation.
bool IsDebug() {
  const ApplicationManager* app = ApplicationManager::FindInstance();
  return app && app->isDebug;
}

} // namespace

// The audio scene must be built before this runs: the tagged objects are searched for once, here,
// and musicSource and sfxSource are configured if they are set. An object with the tag but no
// AudioSource stays out of the pool.
void AudioManager::OnCreated() {
  for (engine::SceneObject* object : GetWorld().FindAllWithTag("SpatialMusic"))
    if (engine::AudioSource* source = object->GetComponent<engine::AudioSource>())
      spatialSources.emplace_back(source);
  const bool debug = IsDebug();
  for (const auto& ref : spatialSources) {
    ref->SetLoop(true);
    ref->SetSpatial(true);
    ref->SetVolume(MusicMaxVolume);
    if (debug)
      ref->Play();
  }
  if (engine::AudioSource* music = musicSource.Get()) {
    music->SetLoop(true);
    music->SetSpatial(false);
    music->SetVolume(MusicMaxVolume);
    if (debug)
      music->Play();
  }
  if (engine::AudioSource* sfx = sfxSource.Get())
    sfx->SetVolume(sfxMaxVolume);
}

// Opens the filter, then shuffles the pool. With three sources, index 2 swaps with 0 or 1 and then
// index 1 swaps with 0; a single source stays where it is.
void AudioManager::OnFirstFrame() {
  SetMixerParameter("LowpassCutoff", lowPassMaxValue);
  if (spatialSources.empty())
    return;
  // The device's generator when it has one, so the shuffle follows the device's seed.
  if (platform::Random* random = GetWorld().Services().random.get())
    ShuffleNeverInPlace(spatialSources, *random);
  else
    ShuffleNeverInPlace(spatialSources, random_);
}

// The listener is the AR camera.
void AudioManager::OnFrame() {
  platform::AudioMixer* mixer = GetWorld().Services().audio.get();
  if (!mixer)
    return;
  if (engine::Camera* camera = engine::Camera::Main(GetWorld()))
    mixer->SetListener(camera->GetTransform().Position(), camera->GetTransform().Right());
  // A mixer attached after start-up hears the parameters as they stand.
  for (const auto& [name, value] : mixerParameters_)
    mixer->SetParameter(name, value);
}

// A name that mixerParameters_ does not hold is passed to the mixer but not stored, so OnFrame
// will not repeat it and GetMixerParameter returns 0 for it. With no mixer attached, a stored
// value waits until OnFrame finds one.
void AudioManager::SetMixerParameter(std::string_view name, float value) {
  if (auto found = mixerParameters_.find(name); found != mixerParameters_.end())
    found->second = value;
  if (platform::AudioMixer* mixer = GetWorld().Services().audio.get())
    mixer->SetParameter(name, value);
}

float AudioManager::GetMixerParameter(std::string_view name) const {
  const auto found = mixerParameters_.find(name);
  return found != mixerParameters_.end() ? found->second : 0.0f;
}

void AudioManager::BeginMusic() {
  for (const auto& ref : spatialSources)
    if (ref)
      ref->Play();
  if (engine::AudioSource* music = musicSource.Get())
    music->Play();
}

void AudioManager::SetSpatialAudioToZeroVolume() {
  for (const auto& ref : spatialSources)
    if (ref)
      ref->SetVolume(0.0f);
}

bool AudioManager::IsInUse(const engine::AudioSource& source) const {
  return MonumentOf(source) != Monuments::None;
}

// Searches the dictionary backwards, from source to monument. An entry whose source is gone yields
// null, which can't equal the address of a live source, so it never matches.
Monuments AudioManager::MonumentOf(const engine::AudioSource& source) const {
  for (const auto& [monument, ref] : monumentSpatialAudioDictionary)
    if (ref.Get() == &source)
      return monument;
  return Monuments::None;
}

// Hands out the first pool source no monument holds. A running index into the pool would, after
// detaches out of order, hand out a source still playing for another monument.
bool AudioManager::AttachRandomUnusedAudioSourceToMonument(Monuments monument) {
  // A monument that already holds a live source keeps it and the pool search is skipped. If its
  // reference has died, the search finds a free source and the entry is overwritten.
  engine::AudioSource* source = nullptr;
  if (auto held = monumentSpatialAudioDictionary.find(monument); held != monumentSpatialAudioDictionary.end())
    source = held->second.Get();
  for (std::size_t i = 0; !source && i < spatialSources.size(); ++i)
    if (engine::AudioSource* candidate = spatialSources[i].Get(); candidate && !IsInUse(*candidate))
      source = candidate;
  if (!source)
    return false;
  // Checked before the dictionary is written, so a failed attach leaves the mapping as it was.
  engine::SceneObject* placement = ARContentManager::instance().GetPlacementMonumentPrefab();
  if (!placement)
    return false;
  monumentSpatialAudioDictionary[monument] = source;
  source->Object().SetParent(placement, false);
  return true;
}

// Changes the volume and nothing else: the source must already be running, as BeginMusic leaves
// it, and must already be attached to the monument.
void AudioManager::PlaySpatialAudio(Monuments monument) {
  app::Log().Info("Playing Spatial Audio");
  FadeMonumentAudioToValueOverTime(monument, 0.0f, MusicMaxVolume, FadeTime);
}

// The fade starts from MusicMaxVolume, not from the source's present volume. At the end the source
// is silent but has not been paused, so a later PlaySpatialAudio needs no restart.
void AudioManager::StopSpatialAudio(Monuments monument) {
  FadeMonumentAudioToValueOverTime(monument, MusicMaxVolume, 0.0f, FadeTime);
}

// Takes the source's object out of the placement and frees the source for the next attach. The
// entry is erased even when its source is already gone; a monument without an entry is ignored.
void AudioManager::DetachAudioSourceFromMonument(Monuments monument) {
  const auto held = monumentSpatialAudioDictionary.find(monument);
  if (held == monumentSpatialAudioDictionary.end())
    return;
  if (engine::AudioSource* source = held->second.Get())
    source->Object().SetParent(nullptr, true);
  monumentSpatialAudioDictionary.erase(held);
}

void AudioManager::FadeOutAllSpatialAudio() {
  // The keys are copied first because DetachAudioSourceFromMonument erases from the dictionary,
  // which would invalidate the iterator of a loop running over it.
  std::vector<Monuments> placed;
  for (const auto& [monument, ref] : monumentSpatialAudioDictionary)
    placed.push_back(monument);
  for (Monuments monument : placed) {
    StopSpatialAudio(monument);
    DetachAudioSourceFromMonument(monument);
  }
}

// Later fades do not cancel earlier ones: both write until each ends.
void AudioManager::FadeMonumentAudioToValueOverTime(Monuments monument, float from, float to, float seconds) {
  const auto held = monumentSpatialAudioDictionary.find(monument);
  if (held == monumentSpatialAudioDictionary.end())
    return;
  app::Log().Info("Fading Audio for: " + std::string(ToString(monument)));
  // The tween captures the source, not the monument, so the fade carries on after the dictionary
  // entry is erased. FadeOutAllSpatialAudio depends on this, since it detaches right after
  // starting each fade. The reference is resolved on each step in case the source dies meanwhile.
  engine::Ref<engine::AudioSource> source = held->second;
  GetWorld().Tweens().Value<float>(this, from, to, seconds, [source](const float& value) {
    if (engine::AudioSource* live = source.Get())
      live->SetVolume(value);
  });
}

// The start value comes from the stored parameter, so switching back halfway continues from the
// cutoff reached so far instead of jumping to 375 or 22000. Writing through SetMixerParameter
// keeps the stored value in step; otherwise OnFrame would send the old cutoff again.
void AudioManager::ToggleLowpassFilterOnSpatialAudio(bool isOn) {
  const float target = isOn ? LowPassCutoff : lowPassMaxValue;
  GetWorld()
      .Tweens()
      .To<float>(
          this, [this] { return GetMixerParameter("LowpassCutoff"); }, target, 2.0f,
          [this](const float& value) { SetMixerParameter("LowpassCutoff", value); })
      .SetEase(engine::Ease::InOutSine);
}

void AudioManager::ToggleGlobalAudio() {
  app::Log().Info(std::string("Toggling Audio: ") + (!isGlobalAudioOn ? "True" : "False"));
  // The flag flips before the event is raised, so listeners that ask IsGlobalAudioOn while
  // redrawing get the new state. The switch works on mixer parameters and leaves the source
  // volumes alone, so fades and saved volumes are not disturbed.
  isGlobalAudioOn = !isGlobalAudioOn;
  UpdateGlobalAudioToggleButton.Invoke();
  const float level = isGlobalAudioOn ? 0.0f : -80.0f;
  SetMixerParameter("SpatialAudioVolume", level);
  SetMixerParameter("BaseTrackVolume", level);
}

// Reaches the base track and the sources held by monuments; free pool sources keep their volume.
void AudioManager::SetGlobalAudioToVolume(float volume) {
  if (engine::AudioSource* music = musicSource.Get())
    music->SetVolume(volume);
  for (const auto& [monument, ref] : monumentSpatialAudioDictionary)
    if (engine::AudioSource* source = ref.Get())
      source->SetVolume(volume);
}

// Appends one value per pool slot, in pool order. A dead source still adds 0, because
// ResetCurrentVolume matches values to sources by position: volumes 0.5, dead, 0.2 are saved as
// 0.5, 0, 0.2.
void AudioManager::SaveCurrentVolume() {
  for (const auto& ref : spatialSources)
    saveSpatialSourceVolume.push_back(ref ? ref->Volume() : 0.0f);
  if (engine::AudioSource* music = musicSource.Get())
    saveMusicSourceVolume = music->Volume();
}

// Call after SaveCurrentVolume. Each slot uses up the front value, also when its source has died,
// so the remaining values stay aligned with their sources. With no saved list the pool is left
// alone, but the base track still takes saveMusicSourceVolume, which starts at 0.
void AudioManager::ResetCurrentVolume() {
  for (const auto& ref : spatialSources) {
    if (saveSpatialSourceVolume.empty())
      break;
    if (ref)
      ref->SetVolume(saveSpatialSourceVolume.front());
    saveSpatialSourceVolume.erase(saveSpatialSourceVolume.begin());
  }
  if (engine::AudioSource* music = musicSource.Get())
    music->SetVolume(saveMusicSourceVolume);
}

void AudioManager::PlaySFX(const char* operation) {
  for (const SfxEntry& entry : kSfx) {
    if (entry.operation != operation)
      continue;
    // Recorded before anything sounds, so PlayedSFX lists the operation even without an effect
    // source. The haptic does not depend on that source either.
    playedSFX_.emplace_back(entry.operation);
    // Effects bypass the global switch: they sound with the music off.
    if (engine::AudioSource* sfx = sfxSource.Get())
      sfx->PlayOneShot(SFX.*entry.clip);
    if (entry.haptic)
      app::Haptic(*entry.haptic);
    return;
  }
}

// Each of these wrappers passes its own name, which has to match an operation in kSfx exactly; a
// name with no row plays nothing and is not recorded.
void AudioManager::PlaySFXBasicButton() { PlaySFX("PlaySFXBasicButton"); }
void AudioManager::PlaySFXClearARSpace() { PlaySFX("PlaySFXClearARSpace"); }
void AudioManager::PlaySFXOpenQuickAdd() { PlaySFX("PlaySFXOpenQuickAdd"); }
void AudioManager::PlaySFXOpenSettings() { PlaySFX("PlaySFXOpenSettings"); }
void AudioManager::PlaySFXPlaceModel() { PlaySFX("PlaySFXPlaceModel"); }
void AudioManager::PlaySFXScreenshot() { PlaySFX("PlaySFXScreenshot"); }
void AudioManager::PlaySFXStartButton() { PlaySFX("PlaySFXStartButton"); }
void AudioManager::PlaySFXSkip() { PlaySFX("PlaySFXSkip"); }
void AudioManager::PlaySFXSwipeRight() { PlaySFX("PlaySFXSwipeRight"); }
void AudioManager::PlaySFXSwipeLeft() { PlaySFX("PlaySFXSwipeLeft"); }
void AudioManager::PlaySFXSwipeFail() { PlaySFX("PlaySFXSwipeFail"); }
void AudioManager::PlaySFXSwipeDown() { PlaySFX("PlaySFXSwipeDown"); }
void AudioManager::PlaySFXToggle() { PlaySFX("PlaySFXToggle"); }
void AudioManager::PlaySFXChooseMonument() { PlaySFX("PlaySFXChooseMonument"); }
void AudioManager::PlaySFXSelectMonument() { PlaySFX("PlaySFXSelectMonument"); }
void AudioManager::PlaySFXDeselectMonument() { PlaySFX("PlaySFXDeselectMonument"); }
void AudioManager::PlaySFXDeleteMonument() { PlaySFX("PlaySFXDeleteMonument"); }

} // namespace velmora
