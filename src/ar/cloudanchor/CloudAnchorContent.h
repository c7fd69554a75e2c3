#pragma once

#include "ar/cloudanchor/CloudAnchorSaveData.h"
#include "catalogue/Monuments.h"
#include "catalogue/VerticalWallAnimation.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <glm/vec3.hpp>

#include <optional>

namespace velmora::engine {
class SceneObject;
}

namespace velmora {

class ARContentManager;
struct CloudAnchorHistory;

// The AR content manager's side of the cloud-anchor set-up: content placed under resolved anchors, the
// anchor marker a scan found, and resetting one exhibit or all of them. Works on the manager's fields.
class CloudAnchorContent {
public:
  explicit CloudAnchorContent(ARContentManager& content) : content_(content) {}

  void PlaceCloudAnchor();
  // Below the anchor with the saved adjustment when there is one (its local rotation, scale and
  // position), else at the anchor itself with the model's cloud-anchor scale factor. A monument whose
  // content is not on the device is downloaded first, and placed when it has arrived.
  void PlaceCloudAnchoredMonument(Monuments monumentName, engine::SceneObject& cloudAnchor,
                                  const std::optional<CloudAnchorSaveData>& saved);
  void PlaceCloudAnchoredAnimation(VerticalWallAnimation animation, engine::SceneObject& cloudAnchor);
  static Monuments GetMonumentFromCloudAnchor(const CloudAnchorHistory& cloudAnchorHistory);
  glm::vec3 GetGCAPlacementPointLocation() const;
  void CleanUpGCA_ARView();
  void ResetGCAContent();
  void ResetGCAStatusPanel();
  void ResetGCAExhibit(Monuments monument, VerticalWallAnimation animation);
  void SetJWTToken();

private:
  void AfterPlacement();
  static engine::Routine DownloadThenPlace(Monuments monument, engine::Ref<engine::SceneObject> cloudAnchor,
                                           std::optional<CloudAnchorSaveData> saved);

  ARContentManager& content_;
};

} // namespace velmora
