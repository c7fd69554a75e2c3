#pragma once

#include "core/MonoSingleton.h"

namespace velmora {

// Turns tracked exhibition markers into monuments, wall animations and sticker placements.
class ImageRecognitionManager : public MonoSingleton<ImageRecognitionManager> {
public:
  bool IsTrackedImageManagerEnabled() const { return trackedImageManagerEnabled; }
  void EnableTrackedImageManager() { trackedImageManagerEnabled = true; }
  void DisableTrackedImageManager() { trackedImageManagerEnabled = false; }

protected:
  void OnCreated() override {}

private:
  bool trackedImageManagerEnabled = false;
};

} // namespace velmora
