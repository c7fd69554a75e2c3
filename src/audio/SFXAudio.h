#pragma once

#include <filesystem>

namespace velmora {

// The seventeen sound-effect clips, authored in content/audio/SFXAudio.json.
struct SFXAudio {
  std::filesystem::path _swipeRight, _swipeLeft, _swipeDown, _swipeFail, _start, _skip, _toggleSound,
      _openSettings, _screenshot, _placeModel, _openQuickAdd, _clearARSpace, _basicButton,
      _chooseMonumentQuickAdd, _selectMonument, _deselectMonument, _deleteMonument;
};

} // namespace velmora
