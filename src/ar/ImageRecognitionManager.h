#pragma once

#include "catalogue/Monuments.h"
#include "catalogue/VerticalWallAnimation.h"
#include "core/MonoSingleton.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <map>
#include <set>
#include <string>

namespace velmora::engine {
class ARTrackedImage;
class ARTrackedImageManager;
class SceneObject;
struct ARTrackedImagesChangedEventArgs;
} // namespace velmora::engine

namespace velmora {

class ImageAnchor;

// Turns tracked exhibition markers into monuments, wall animations and sticker placements: while the
// scan view is open, a tracked marker activates its content once (an anchor that finds the surface
// beside it, or the placement of a sticker's monument) until the content is reset. In cloud-anchor mode a
// single anchor follows the last marker scanned.
//
// Content that cannot be downloaded releases its marker and pauses scanning; the scan view says so, and
// its "Try again" resumes scanning, so the marker scanned again fetches once more.
class ImageRecognitionManager : public MonoSingleton<ImageRecognitionManager> {
public:
  engine::Ref<engine::ARTrackedImageManager> _arTrackedImageManager;
  bool _isInScanState = false;
  // The anchors spawned for pedestal markers and for wall markers.
  std::map<Monuments, engine::Ref<engine::SceneObject>> _spawnedMonumentAnchorsForScannedImages;
  std::map<VerticalWallAnimation, engine::Ref<engine::SceneObject>> _spawnedAnimationAnchorsForScannedImages;
  engine::Ref<engine::SceneObject> _GCA_imageAnchor;

  bool IsTrackedImageManagerEnabled() const { return _isInScanState; }
  void EnableTrackedImageManager();
  void DisableTrackedImageManager();

  void OnImageChanged(const engine::ARTrackedImagesChangedEventArgs& args);
  void SpawnTrackedImageAnchor(const engine::ARTrackedImage& trackedImage);
  void InstantiateImageAnchor(const engine::ARTrackedImage& trackedImage, Monuments monumentToSpawn);
  void InstantiateImageAnchor(const engine::ARTrackedImage& trackedImage,
                              VerticalWallAnimation animationToSpawn);
  void InstantiateGCAImageAnchor(const engine::ARTrackedImage& trackedImage, bool isHorizontal);
  // Fetches the monument's content, then activates it; never two fetches of one monument at a time.
  void DownloadContentAndSpawnMonument(Monuments monument, const std::string& assetLabelReference);
  void DestroyAllImageAnchors();

  // A fetch of a scanned monument's content that is under way (pedestal or sticker).
  bool IsFetchingContent(Monuments monument) const { return _contentFetches.contains(monument); }
  bool BeginContentFetch(Monuments monument) { return _contentFetches.insert(monument).second; }
  void EndContentFetch(Monuments monument) { _contentFetches.erase(monument); }
  // True while a fetched monument's content is still arriving: the download runs, or its template load
  // has not ended (the download flag drops with whichever of clip and template loads first). Call once a
  // frame; a template load that never ends is waited for at most `kTemplateGraceFrames` frames.
  static constexpr int kTemplateGraceFrames = 600;
  static bool IsContentStillArriving(Monuments monument, int& framesWaitedForTemplate);
  // A pedestal's monument has no content after its fetch: the marker is released, as if never scanned.
  void ReleaseMarkerWithoutContent(Monuments monument);
  // Tells the visitor the exhibit's content could not be downloaded and pauses scanning until they try
  // again.
  void ReportContentUnavailable(Monuments monument);

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

private:
  engine::ARTrackedImageManager* Tracker();
  ImageAnchor& SpawnAnchor(const engine::ARTrackedImage& trackedImage);
  engine::Routine DownloadAndSpawnCoroutine(Monuments monument, std::string assetLabelReference);
  void HideDebugLine();

  engine::Subscription imageChanges_;
  std::set<Monuments> _contentFetches;
};

} // namespace velmora
