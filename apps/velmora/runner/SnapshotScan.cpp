#include "SnapshotSections.h"

#include "ar/ARContentManager.h"
#include "ar/ImageAnchor.h"
#include "ar/ImageRecognitionManager.h"
#include "ar/ImageScanController.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "ui/ViewManager.h"

namespace velmora::runner::sections {

namespace {

using nlohmann::json;

json Vec3(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }

} // namespace

// The "scan" section of the snapshot: the scan view's state and prompt (null without a scan view),
// whether markers are being processed, every live marker anchor by its marker's name with its world
// position and Euler angles, and the pose of each wall animation spawned.
nlohmann::json Scan(engine::World& world) {
  json section;
  const ViewManager* views = ViewManager::FindInstance();
  const ImageScanController* scan = views ? views->GetUI_ImageScan() : nullptr;
  section["state"] = scan ? json(ToString(scan->GetCurrentScanState())) : json(nullptr);
  section["prompt"] = scan ? json(std::string(scan->PromptText())) : json(nullptr);
  const ImageRecognitionManager* markers = ImageRecognitionManager::FindInstance();
  section["scanning"] = markers != nullptr && markers->_isInScanState;
  json anchors = json::object();
  for (const ImageAnchor* anchor : world.FindObjectsOfType<ImageAnchor>(true)) {
    if (anchor->Object().IsPendingDestroy())
      continue;
    const engine::Transform& pose = anchor->GetTransform();
    anchors[anchor->_markerName] = {{"position", Vec3(pose.Position())}, {"euler", Vec3(pose.EulerAngles())}};
  }
  section["anchors"] = std::move(anchors);
  // Where each wall animation lies: its picture is its local XY plane, so `forward` is its normal.
  json walls = json::array();
  if (const ARContentManager* ar = ARContentManager::FindInstance())
    for (const auto& [animation, object] : ar->_instantiatedVerticalAnimations)
      if (object)
        walls.push_back({{"name", ToString(animation)},
                         {"position", Vec3(object->GetTransform().Position())},
                         {"forward", Vec3(object->GetTransform().Forward())}});
  section["wall_animations"] = std::move(walls);
  return section;
}

} // namespace velmora::runner::sections
