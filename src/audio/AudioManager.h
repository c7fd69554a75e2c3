#pragma once

#include "catalogue/Monuments.h"
#include "core/MonoSingleton.h"

namespace velmora {

// Base music, positional music per monument, the low-pass filter, the global sound switch and the
// sound effects with their haptics.
class AudioManager : public MonoSingleton<AudioManager> {
public:
  void BeginMusic() {}
  void SetSpatialAudioToZeroVolume() {}
  bool AttachRandomUnusedAudioSourceToMonument(Monuments /*monument*/) { return false; }
  void PlaySpatialAudio(Monuments /*monument*/) {}
  void PlaySFXPlaceModel() {}
  void PlaySFXBasicButton() {}
  bool IsGlobalAudioOn() const { return globalAudioOn; }
  void ToggleGlobalAudio() { globalAudioOn = !globalAudioOn; }
  void SetLowPassOnSpatialAudio(bool /*isOn*/) {}

protected:
  void OnCreated() override {}

private:
  bool globalAudioOn = true;
};

} // namespace velmora
