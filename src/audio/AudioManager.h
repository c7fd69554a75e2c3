#pragma once

#include "catalogue/Monuments.h"
#include "core/MonoSingleton.h"
#include "engine/Event.h"

#include <string>
#include <vector>

namespace velmora {

// Base music, positional music per monument, the low-pass filter, the global sound switch and the
// sound effects with their haptics.
class AudioManager : public MonoSingleton<AudioManager> {
public:
  // Raised when the global switch changes; the settings menus and the utilities bar redraw their toggle.
  engine::Event<> UpdateGlobalAudioToggleButton;
  bool isGlobalAudioOn = true;
  // Volume of music sources at full level, and how long music fades in and out.
  float MusicMaxVolume = 0.5f;
  float FadeTime = 2.0f;

  void BeginMusic() {}
  void SetSpatialAudioToZeroVolume() {}
  bool AttachRandomUnusedAudioSourceToMonument(Monuments /*monument*/) { return false; }
  void PlaySpatialAudio(Monuments /*monument*/) {}
  bool IsGlobalAudioOn() const { return isGlobalAudioOn; }
  void ToggleGlobalAudio();
  void SetLowPassOnSpatialAudio(bool /*isOn*/) {}
  // Positional music is not attached to monuments yet, so there is no source to fade or take back.
  void FadeMonumentAudioToValueOverTime(Monuments /*monument*/, float /*from*/, float /*to*/,
                                        float /*seconds*/) {}
  void DetachAudioSourceFromMonument(Monuments /*monument*/) {}
  void FadeOutAllSpatialAudio() {}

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

protected:
  void OnCreated() override {}

private:
  void PlaySFX(const char* operation);

  std::vector<std::string> playedSFX_;
};

} // namespace velmora
