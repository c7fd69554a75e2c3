#pragma once

#include "catalogue/Monuments.h"
#include "catalogue/VerticalWallAnimation.h"
#include "engine/Routine.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace velmora::engine {
struct ARRaycastHit;
}

namespace velmora {

class ARContentManager;

// The AR content manager's side of exhibit scanning: finding the surface beside a marker and spawning a
// scanned monument, wall animation or sticker placement there. Works on the manager's fields; keeps no
// state of its own.
class DetectedImageContent {
public:
  // A hit this far or farther along the search ray is not the marker's surface.
  static constexpr float kMaxSurfaceDistance = 1.2f;
  static constexpr float kDebugLineWidth = 0.005f;

  explicit DetectedImageContent(ARContentManager& content) : content_(content) {}

  // The first hit, in the order returned, nearer than kMaxSurfaceDistance on a plane of the kind sought
  // (not vertical for a horizontal search, vertical for a vertical one); nullptr when there is none.
  static const engine::ARRaycastHit* FirstSurfaceHit(const std::vector<engine::ARRaycastHit>& hits,
                                                     bool isHorizontal);

  bool FindARPlaneForImageRecognition(const glm::vec3& imageMarkerAnchorPosition,
                                      const glm::quat& imageMarkerAnchorRotation, bool isHorizontal);
  void HandleImageDetectionRaycastDebug(const glm::vec3& raycastPoint);
  void ToggleImageRecognitionRaycastDebug(bool isActive);

  // `mayDownload` false: the content was just fetched; a template still missing is reported, not fetched
  // again.
  void PlaceMonumentForDetectedImage(Monuments monumentToSpawn, bool mayDownload = true);
  void SpawnAnimationForVerticalDetectedImage(VerticalWallAnimation animationToSpawn);
  void LoadMonumentInPlacementModeForDetectedImage(Monuments monumentToLoad);
  static engine::Routine DownloadAndMoveToPlacementMode(Monuments monument, std::string assetLabelReference);

private:
  void EnsureDebugLine();

  ARContentManager& content_;
};

} // namespace velmora
