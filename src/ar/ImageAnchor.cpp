/*
 * Searches for a surface from the anchor's pose, then tells ARContentManager what to place. The
 * app mode is read once, when the routine starts. In image recognition a monument takes precedence
 * over an animation and needs a horizontal plane, while an animation needs a vertical one; in
 * cloud-anchor mode the marker's own flag decides.
 */
#include "ar/ImageAnchor.h"

#include "ar/ARContentManager.h"
#include "ar/ImageScanController.h"
#include "core/ApplicationManager.h"
#include "engine/Transform.h"
#include "ui/ViewManager.h"

namespace velmora {

void ImageAnchor::OnFirstFrame() { StartRoutine(FindPlaneThenSpawn()); }

bool ImageAnchor::SearchOnce(bool isHorizontal) {
  const engine::Transform& pose = GetTransform();
  return ARContentManager::instance().FindARPlaneForImageRecognition(pose.Position(), pose.Rotation(),
                                                                     isHorizontal);
}

engine::Routine ImageAnchor::FindPlaneThenSpawn() {
  using AppMode = ApplicationManager::AppMode;
  const AppMode mode = ApplicationManager::instance().CurrentAppMode;
  if (mode == AppMode::ImageRecognition) {
    // Used before the first wait and not after it, so the pointer is never held across frames in
    // which the view could go away.
    ImageScanController* scan = ViewManager::instance().GetUI_ImageScan();
    if (scan)
      scan->SetCurrentScanState(ImageScanState::KeepPointedAtPedestal);
    if (_monumentToSpawn != Monuments::None) {
      while (!SearchOnce(true))
        co_await engine::WaitFrames(1);
      co_await engine::WaitSeconds(kSpawnDelaySeconds);
      ARContentManager::instance().PlaceMonumentForDetectedImage(_monumentToSpawn);
    } else if (_animationToSpawn != VerticalWallAnimation::None) {
      if (scan)
        scan->SetCurrentScanState(ImageScanState::KeepPointedAtCanvas);
      while (!SearchOnce(false))
        co_await engine::WaitFrames(1);
      co_await engine::WaitSeconds(kSpawnDelaySeconds);
      ARContentManager::instance().SpawnAnimationForVerticalDetectedImage(_animationToSpawn);
    }
  } else if (mode == AppMode::GoogleCloudAnchor) {
    while (!SearchOnce(_isHorizontalMarker))
      co_await engine::WaitFrames(1);
    // Runs as soon as the plane is found, without the delay of the other two cases.
    ARContentManager::instance().PlaceCloudAnchor();
  }
}

} // namespace velmora
