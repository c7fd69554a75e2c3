/*
 * Finds the surface beside a scanned marker and puts a monument or wall animation there, or opens
 * placement mode for a monument. A successful surface search stores the pose, rotation and plane
 * in the manager and moves the placement point; the spawning methods read those fields, so the
 * search has to run first. Monuments are selected before their template is looked up, because the
 * lookup works on the selection. When no template is available, a download is started and the work
 * continues once the content has arrived.
 */
#include "ar/DetectedImageContent.h"

#include "ar/ARContentManager.h"
#include "ar/ImageRecognitionManager.h"
#include "ar/ImageScanController.h"
#include "catalogue/AddressableManager.h"
#include "catalogue/MonumentData.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ar/ARAnchor.h"
#include "engine/ar/ARPlane.h"
#include "engine/ar/ARPlaneManager.h"
#include "engine/ar/ARRaycastManager.h"
#include "engine/render/LineRenderer.h"
#include "platform/Log.h"
#include "ui/ViewManager.h"

#include <glm/gtc/matrix_transform.hpp>

#include <string>
#include <vector>

namespace velmora {
namespace {

// Uses std::to_string, so each component has six decimals: (0.5, 0, 1) becomes "(0.500000,
// 0.000000, 1.000000)".
std::string Describe(const glm::vec3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

bool InScanState() {
  return ApplicationManager::instance().CurrentAppState == ApplicationManager::AppState::Scan;
}

// May be null, so callers test the result before using it.
ImageScanController* ScanView() { return ViewManager::instance().GetUI_ImageScan(); }

} // namespace

const engine::ARRaycastHit*
DetectedImageContent::FirstSurfaceHit(const std::vector<engine::ARRaycastHit>& hits, bool isHorizontal) {
  for (const engine::ARRaycastHit& hit : hits) {
    // The search rays start 1 m from the marker, so the limit allows a surface up to just under
    // 0.2 m behind it: a hit at 1.15 passes, one at 1.3 is skipped.
    if (hit.distance >= kMaxSurfaceDistance)
      continue;
    // A hit without a plane counts as not vertical, so it can satisfy a horizontal search but
    // never a vertical one.
    const bool vertical = hit.plane && hit.plane->IsVertical();
    // Unequal flags mean a match: a horizontal search (true) takes a plane that is not vertical
    // (false), and a vertical search (false) takes a vertical one (true).
    if (vertical != isHorizontal)
      return &hit;
  }
  // The pointer returned above refers into the caller's vector and is valid only while that vector
  // is unchanged.
  return nullptr;
}

bool DetectedImageContent::FindARPlaneForImageRecognition(const glm::vec3& p, const glm::quat& q,
                                                          bool isHorizontal) {
  // A missing manager counts as off. If either service is off both are switched on, and this
  // method leaves them on afterwards.
  const bool raycastOff = !content_.RaycastManager || !content_.RaycastManager->Enabled();
  const bool planesOff = !content_.PlaneManager || !content_.PlaneManager->Enabled();
  if (raycastOff || planesOff) {
    content_.ToggleARRaycast(true);
    content_.TogglePlaneDetection(true);
  }
  // Down onto the pedestal top from 1 m above the marker; towards the wall from 1 m in front of it.
  const engine::Ray ray = isHorizontal ? engine::Ray{p + glm::vec3(0.0f, 1.0f, 0.0f), {0.0f, -1.0f, 0.0f}}
                                       : engine::Ray{p + glm::vec3(0.0f, 0.0f, -1.0f), {0.0f, 0.0f, 1.0f}};
  std::vector<engine::ARRaycastHit> hits;
  if (content_.RaycastManager)
    content_.RaycastManager->Raycast(ray, hits, engine::TrackableType::PlaneWithinPolygon);
  engine::SceneObject* point = content_.PlacementPoint.Get();
  // Without a ray cast manager the list stays empty, so the search ends in the failure branch
  // below.
  if (const engine::ARRaycastHit* hit = FirstSurfaceHit(hits, isHorizontal)) {
    // On a horizontal surface the position comes from the hit but the rotation from the marker, so
    // the content faces the way the marker does. On a wall both come from the hit.
    if (isHorizontal) {
      if (point)
        point->GetTransform().SetPositionAndRotation(hit->pose.position, q);
      // The pose is stored even when there is no placement point, so that a wall animation can
      // still be placed from it.
      content_._gcaPose = {hit->pose.position, q};
      content_._gcaRot = q;
      app::Log().Info("Horizontal AR Plane Found");
    } else {
      if (point)
        point->GetTransform().SetPositionAndRotation(hit->pose.position, hit->pose.rotation);
      content_._gcaPose = hit->pose;
      content_._gcaRot = hit->pose.rotation;
      app::Log().Info("Vertical AR Plane Found");
    }
    content_._gcaDetectedPlane = hit->plane;
    // Runs after the placement point has moved, because the debug line ends at that point.
    HandleImageDetectionRaycastDebug(ray.origin);
    content_.ToggleAllARPlanes(false);
    return true;
  }
  // Only the plane is cleared on failure; the pose and rotation keep the values of the last
  // successful search, so callers must go by the return value.
  content_._gcaDetectedPlane.Reset();
  app::Log().Info("Image Marker Detected But Can't Find AR Plane");
  return false;
}

void DetectedImageContent::EnsureDebugLine() {
  // One line object serves all searches and is created on first use, hidden until it is switched
  // on.
  if (content_._debugLineRenderer)
    return;
  engine::SceneObject& object = content_.GetWorld().CreateObject("ImageRecognitionRaycastDebug");
  engine::LineRenderer& line = object.AddComponent<engine::LineRenderer>();
  line.SetWorldSpace(true);
  if (content_._debugImageRecognitionRaycast) {
    line.SetWidth(kDebugLineWidth);
    line.SetPoints(std::vector<glm::vec3>(2, glm::vec3(0.0f)));
  }
  line.SetEnabled(false);
  content_._debugLineRenderer = &line;
}

void DetectedImageContent::ToggleImageRecognitionRaycastDebug(bool isActive) {
  // The line object is created even when the call is to hide it.
  EnsureDebugLine();
  if (content_._debugLineRenderer)
    content_._debugLineRenderer->SetEnabled(isActive);
}

void DetectedImageContent::HandleImageDetectionRaycastDebug(const glm::vec3& raycastPoint) {
  if (!content_._debugImageRecognitionRaycast) {
    ToggleImageRecognitionRaycastDebug(false);
    return;
  }
  ToggleImageRecognitionRaycastDebug(true);
  // Without a placement point both ends are the ray's origin, so the line has no length.
  const glm::vec3 target =
      content_.PlacementPoint ? content_.PlacementPoint->GetTransform().Position() : raycastPoint;
  content_._debugLineRenderer->SetPoints({raycastPoint, target});
  app::Log().Info("Placement Point: " + Describe(target));
}

void DetectedImageContent::PlaceMonumentForDetectedImage(Monuments monumentToSpawn, bool mayDownload) {
  // Nothing is spawned or selected once the application has left the scan state, for example when
  // a download finishes late.
  if (!InScanState())
    return;
  content_.SetSelectedMonument(monumentToSpawn);
  const std::string name(ToString(monumentToSpawn));
  if (const engine::Template* source = content_.GetSelectedMonumentPrefabData()) {
    engine::SceneObject* spawned = source->Instantiate(content_.GetWorld(), content_.PlacementPoint.Get());
    // A failed instantiation leaves the monument selected but starts no placement and no download.
    if (!spawned)
      return;
    // The object, plane and pose are all set before ConfirmModelPlacement, so the confirmation
    // cannot find values of an earlier placement.
    content_.PlacementMonumentPrefab = spawned;
    // Anchored where the surface search put the placement point, not where an earlier placement was.
    content_._placementPlane = content_._gcaDetectedPlane;
    content_._placementPose = content_._gcaPose;
    app::Log().Info("New monument instantiated via Image Scan: " + name);
    ApplicationManager::instance().ConfirmModelPlacement();
    if (ImageScanController* scan = ScanView())
      scan->SetCurrentScanState(ImageScanState::Activated);
    return;
  }
  ImageRecognitionManager& markers = ImageRecognitionManager::instance();
  // This stops a loop of fetching and spawning when the fetched content still has no template.
  if (!mayDownload) {
    markers.ReleaseMarkerWithoutContent(monumentToSpawn);
    return;
  }
  app::Log().Info("Preloaded monument data or asset bundle data not available for detect image for spawning "
                  "monument: " +
                  name);
  app::Log().Info("Attempting to download asset bundle: " + name);
  const MonumentData* record = content_.GetSelectedMonumentData();
  // A monument without a catalogue record is still requested, with an empty label.
  markers.DownloadContentAndSpawnMonument(monumentToSpawn, record ? record->_assetLabelReference : "");
}

void DetectedImageContent::SpawnAnimationForVerticalDetectedImage(VerticalWallAnimation animationToSpawn) {
  if (!InScanState())
    return;
  const auto it = content_.AnimationDictionary.find(animationToSpawn);
  // Unlike monuments, animations have no download path: an unknown or empty template ends the call
  // silently.
  if (it == content_.AnimationDictionary.end() || it->second.Empty())
    return;
  engine::SceneObject* spawned = it->second.Instantiate(content_.GetWorld());
  if (!spawned)
    return;
  const engine::Transform* point =
      content_.PlacementPoint ? &content_.PlacementPoint->GetTransform() : nullptr;
  // The stored pose and rotation from the surface search stand in when there is no placement
  // point.
  const glm::vec3 position = point ? point->Position() : content_._gcaPose.position;
  const glm::quat rotation = point ? point->Rotation() : content_._gcaRot;
  // The animation's picture is its local XZ plane; turned 90° about x it lies flat against the wall.
  spawned->GetTransform().SetPositionAndRotation(
      position, rotation * glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  // The map holds one object per animation, so spawning the same one again replaces the entry.
  content_._instantiatedVerticalAnimations[animationToSpawn] = spawned;
  // The anchor is added after the object has its final pose, and only if the template did not
  // bring one.
  if (!spawned->GetComponent<engine::ARAnchor>())
    spawned->AddComponent<engine::ARAnchor>();
  app::Log().Info("New Animation instantiated via Image Scan: " + std::string(ToString(animationToSpawn)));
  if (ImageScanController* scan = ScanView()) {
    scan->SetCurrentScanState(ImageScanState::Activated);
    ViewManager::instance().OpenScanHomeWithDelay(2.0f);
  }
}

void DetectedImageContent::LoadMonumentInPlacementModeForDetectedImage(Monuments monumentToLoad) {
  content_.SetSelectedMonument(monumentToLoad);
  // The template itself is not used here; its presence alone decides between opening placement at
  // once and downloading first.
  if (content_.GetSelectedMonumentPrefabData()) {
    ApplicationManager::instance().SwitchAppModeAndOpenPlacementView();
    return;
  }
  const std::string name(ToString(monumentToLoad));
  app::Log().Info("Preloaded monument data or asset bundle data not available for detect image for spawning "
                  "monument: " +
                  name);
  app::Log().Info("Attempting to download asset bundle: " + name);
  const MonumentData* record = content_.GetSelectedMonumentData();
  content_.DownloadAndMoveToPlacementMode(monumentToLoad, record ? record->_assetLabelReference : "");
}

// Static, with the label taken by value: the routine is suspended between frames and must not
// depend on the helper object or on a caller's string that may be gone.
engine::Routine DetectedImageContent::DownloadAndMoveToPlacementMode(Monuments monument,
                                                                     std::string assetLabelReference) {
  AddressableManager::instance().GetAssetBundle(monument, assetLabelReference);
  int waited = 0;
  // Checks once per frame; the counter lives across the waits and is handed to each check.
  while (ImageRecognitionManager::IsContentStillArriving(monument, waited))
    co_await engine::WaitFrames(1);
  // The fetch is ended before the outcome is known, so success and failure both close it.
  ImageRecognitionManager::instance().EndContentFetch(monument);
  ARContentManager& ar = ARContentManager::instance();
  // Selected again because the selection may have changed during the wait, and the template lookup
  // below depends on it.
  ar.SetSelectedMonument(monument);
  // Placement without a monument would leave the visitor waiting for nothing: say so and stay.
  if (!ar.GetSelectedMonumentPrefabData()) {
    ImageRecognitionManager::instance().ReportContentUnavailable(monument);
    co_return;
  }
  ApplicationManager::instance().SwitchAppModeAndOpenPlacementView();
}

} // namespace velmora
