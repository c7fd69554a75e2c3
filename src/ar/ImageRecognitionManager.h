#pragma once

#include "catalogue/Monuments.h"
#include "catalogue/VerticalWallAnimation.h"
#include "core/MonoSingleton.h"
#include "engine/Ref.h"

#include <map>

namespace velmora::engine {
class SceneObject;
}

namespace velmora {

// Turns tracked exhibition markers into monuments, wall animations and sticker placements.
class ImageRecognitionManager : public MonoSingleton<ImageRecognitionManager> {
public:
  // The anchors spawned for pedestal markers and for wall markers.
  std::map<Monuments, engine::Ref<engine::SceneObject>> _spawnedMonumentAnchorsForScannedImages;
  std::map<VerticalWallAnimation, engine::Ref<engine::SceneObject>> _spawnedAnimationAnchorsForScannedImages;

  bool IsTrackedImageManagerEnabled() const { return trackedImageManagerEnabled; }
  void EnableTrackedImageManager() { trackedImageManagerEnabled = true; }
  void DisableTrackedImageManager() { trackedImageManagerEnabled = false; }
  // Destroys every marker anchor; markers spawn no anchors yet, so there is none to destroy.
  void DestroyAllImageAnchors() {}

protected:
  void OnCreated() override {}

private:
  bool trackedImageManagerEnabled = false;
};

} // namespace velmora
