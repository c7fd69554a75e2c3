#include "audio/AudioManager.h"

#include "core/AppServices.h"
#include "platform/Log.h"

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

namespace {

using platform::HapticPattern;

struct SfxEntry {
  std::string_view operation;
  std::optional<HapticPattern> haptic; // the swipe sounds play none
};

// Every sound effect and the haptic that follows it.
constexpr std::array<SfxEntry, 17> kSfx = {{
    {"PlaySFXBasicButton", HapticPattern::Selection},
    {"PlaySFXClearARSpace", HapticPattern::Vibrate},
    {"PlaySFXOpenQuickAdd", HapticPattern::Heavy},
    {"PlaySFXOpenSettings", HapticPattern::Success},
    {"PlaySFXPlaceModel", HapticPattern::Rigid},
    {"PlaySFXScreenshot", HapticPattern::Warning},
    {"PlaySFXStartButton", HapticPattern::Success},
    {"PlaySFXSkip", HapticPattern::Selection},
    {"PlaySFXSwipeRight", std::nullopt},
    {"PlaySFXSwipeLeft", std::nullopt},
    {"PlaySFXSwipeFail", HapticPattern::Failure},
    {"PlaySFXSwipeDown", std::nullopt},
    {"PlaySFXToggle", HapticPattern::Warning},
    {"PlaySFXChooseMonument", HapticPattern::Selection},
    {"PlaySFXSelectMonument", HapticPattern::Rigid},
    {"PlaySFXDeselectMonument", HapticPattern::Soft},
    {"PlaySFXDeleteMonument", HapticPattern::Failure},
}};

} // namespace

void AudioManager::ToggleGlobalAudio() {
  isGlobalAudioOn = !isGlobalAudioOn;
  app::Log().Info(std::string("Toggling Audio: ") + (isGlobalAudioOn ? "True" : "False"));
  UpdateGlobalAudioToggleButton.Invoke();
}

void AudioManager::PlaySFX(const char* operation) {
  for (const SfxEntry& entry : kSfx) {
    if (entry.operation != operation)
      continue;
    playedSFX_.emplace_back(entry.operation);
    if (entry.haptic)
      app::Haptic(*entry.haptic);
    return;
  }
}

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
