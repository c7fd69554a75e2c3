/*
 * Turns updates of tracked marker images into anchors, sticker placements and content downloads.
 * While scanning is on, each tracked image is parsed into a marker and handled by app mode and
 * marker kind. The same marker is reported again and again while in view, so the anchor maps and
 * the content manager's records are checked to keep it from spawning twice. Downloads run in a
 * routine that waits for the content and then asks for the monument to be placed.
 */
#include "ar/ImageRecognitionManager.h"

#include "ar/ARContentManager.h"
#include "ar/ImageAnchor.h"
#include "ar/ImageScanController.h"
#include "ar/MarkerName.h"
#include "catalogue/AddressableManager.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/MonumentData.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ar/ARTrackedImage.h"
#include "engine/ar/ARTrackedImageManager.h"
#include "platform/Log.h"
#include "records/AnalyticsManager.h"
#include "ui/ViewManager.h"

#include <algorithm>

namespace velmora {
namespace {

using AppMode = ApplicationManager::AppMode;
using AppState = ApplicationManager::AppState;

void SetScanState(ImageScanState state) {
  if (ImageScanController* scan = ViewManager::instance().GetUI_ImageScan())
    scan->SetCurrentScanState(state);
}

// An entry counts as live when its object still exists and is not about to be destroyed. Stale
// entries may therefore stay in the map without blocking a new anchor for the same marker.
template <class Key>
bool HasLiveAnchor(const std::map<Key, engine::Ref<engine::SceneObject>>& anchors, Key key) {
  const auto it = anchors.find(key);
  return it != anchors.end() && it->second && !it->second->IsPendingDestroy();
}

void MoveTo(engine::SceneObject& object, const engine::ARTrackedImage& image) {
  object.GetTransform().SetPositionAndRotation(image.GetPose().position, image.GetPose().rotation);
}

} // namespace

void ImageRecognitionManager::OnCreated() { Tracker(); }

void ImageRecognitionManager::OnEnabled() {
  // The check for an existing subscription makes repeated calls harmless, which
  // EnableTrackedImageManager relies on.
  if (engine::ARTrackedImageManager* tracker = Tracker(); tracker && !imageChanges_)
    imageChanges_ = tracker->trackedImagesChanged.Subscribe(
        *this, [this](const engine::ARTrackedImagesChangedEventArgs& args) { OnImageChanged(args); });
}

void ImageRecognitionManager::OnDisabled() { imageChanges_.Reset(); }

engine::ARTrackedImageManager* ImageRecognitionManager::Tracker() {
  // Looked up again for as long as the reference is empty, so a tracker created later is still
  // found.
  if (!_arTrackedImageManager)
    _arTrackedImageManager = GetWorld().FindObjectOfType<engine::ARTrackedImageManager>(true);
  return _arTrackedImageManager.Get();
}

void ImageRecognitionManager::HideDebugLine() {
  if (ARContentManager* ar = ARContentManager::FindInstance())
    ar->ToggleImageRecognitionRaycastDebug(false);
}

void ImageRecognitionManager::EnableTrackedImageManager() {
  // The tracker may have been built after this manager; subscribe now if that was missed.
  OnEnabled();
  _isInScanState = true;
  HideDebugLine();
  app::Log().Info("AR Tracked Image Manager Enabled");
}

void ImageRecognitionManager::DisableTrackedImageManager() {
  // Forgets the cloud anchor without destroying it, so the next cloud marker gets a new one. The
  // subscription stays; updates are ignored through the scan flag instead.
  _GCA_imageAnchor.Reset();
  _isInScanState = false;
  HideDebugLine();
  app::Log().Info("AR Tracked Image Manager Disabled");
}

void ImageRecognitionManager::OnImageChanged(const engine::ARTrackedImagesChangedEventArgs& args) {
  for (const engine::ARTrackedImage* image : args.updated) {
    // Tested for each image, not once per batch: if handling one image ends the scan state, the
    // rest are left alone.
    if (!_isInScanState)
      return;
    if (!image || image->GetTrackingState() != engine::TrackingState::Tracking)
      continue;
    // Spawning comes before following, so an anchor created in this pass is already in the map
    // below. For a marker that has its anchor, the call returns early and just the move takes
    // effect.
    SpawnTrackedImageAnchor(*image);
    // Anchors follow their markers while they are tracked.
    const MarkerName marker = MarkerName::Parse(image->ReferenceImageName());
    if (marker.kind == MarkerName::Kind::Pedestal &&
        HasLiveAnchor(_spawnedMonumentAnchorsForScannedImages, marker.monument))
      MoveTo(*_spawnedMonumentAnchorsForScannedImages[marker.monument], *image);
    else if (marker.kind == MarkerName::Kind::Wall &&
             HasLiveAnchor(_spawnedAnimationAnchorsForScannedImages, marker.animation))
      MoveTo(*_spawnedAnimationAnchorsForScannedImages[marker.animation], *image);
  }
}

void ImageRecognitionManager::SpawnTrackedImageAnchor(const engine::ARTrackedImage& trackedImage) {
  ApplicationManager& app = ApplicationManager::instance();
  ARContentManager& ar = ARContentManager::instance();
  AnalyticsManager& analytics = AnalyticsManager::instance();
  const MarkerName marker = MarkerName::Parse(trackedImage.ReferenceImageName());
  if (app.CurrentAppMode == AppMode::ImageRecognition) {
    switch (marker.kind) {
    case MarkerName::Kind::Pedestal:
      app::Log().Info("Quon Pedestal");
      // The second test also covers a monument that was placed by other means and has no anchor
      // here.
      if (HasLiveAnchor(_spawnedMonumentAnchorsForScannedImages, marker.monument) ||
          ar.IsMonumentSpawned(marker.monument))
        return;
      app.SetCurrentAppState(AppState::Scan);
      SetScanState(ImageScanState::Detected);
      InstantiateImageAnchor(trackedImage, marker.monument);
      analytics.LogEventUserScanMonument(marker.monument);
      return;
    case MarkerName::Kind::Sticker:
      // A sticker gets no anchor, so there is no map entry to stop repeats. These tests do it
      // instead, covering the time from download through placement.
      if (ar.IsMonumentSpawned(marker.monument) ||
          AddressableManager::instance().IsMonumentDownloading(marker.monument) ||
          IsFetchingContent(marker.monument) || app.CurrentAppState == AppState::Placement ||
          app.CurrentAppState == AppState::StickerScan) // one sticker at a time: another is under way
        return;
      // Set before the load is requested, because ReportContentUnavailable returns to Scan from
      // this state alone.
      app.SetCurrentAppState(AppState::StickerScan);
      SetScanState(ImageScanState::Detected);
      ar.LoadMonumentInPlacementModeForDetectedImage(marker.monument);
      analytics.LogEventUserScanMonument(marker.monument);
      return;
    case MarkerName::Kind::Wall:
      // The anchor covers the time of the search, and the manager's record covers an animation
      // that already stands. Unlike the other two kinds, a wall marker leaves the app state
      // unchanged.
      if (ar._instantiatedVerticalAnimations.contains(marker.animation) ||
          HasLiveAnchor(_spawnedAnimationAnchorsForScannedImages, marker.animation))
        return;
      SetScanState(ImageScanState::Detected);
      InstantiateImageAnchor(trackedImage, marker.animation);
      analytics.LogEventUserScanWallWork(marker.animation);
      return;
    case MarkerName::Kind::None: return;
    }
  }
  if (app.CurrentAppMode != AppMode::GoogleCloudAnchor)
    return;
  const auto& monuments = ar.CloudAnchorReslovedMonumentList;
  const auto& animations = ar.CloudAnchorResolvedAnimationList;
  // In cloud-anchor mode a sticker means a horizontal surface and a wall marker a vertical one;
  // pedestal markers do nothing here.
  if (marker.kind == MarkerName::Kind::Sticker) {
    if (std::ranges::find(monuments, marker.monument) != monuments.end()) {
      app::Log().Info("Monument for this image marker has already been resloved in the current seesion");
      return;
    }
    InstantiateGCAImageAnchor(trackedImage, true);
    analytics.LogEventUserScanMonument(marker.monument);
  } else if (marker.kind == MarkerName::Kind::Wall) {
    if (std::ranges::find(animations, marker.animation) != animations.end()) {
      app::Log().Info("Monument for this image marker has already been resloved in the current seesion");
      return;
    }
    InstantiateGCAImageAnchor(trackedImage, false);
    analytics.LogEventUserScanWallWork(marker.animation);
  }
}

// Creates the anchor at the marker's pose but leaves its content unset. ImageAnchor starts its
// search in OnFirstFrame and chooses by those fields, so the caller must fill them in right after
// this returns.
ImageAnchor& ImageRecognitionManager::SpawnAnchor(const engine::ARTrackedImage& trackedImage) {
  engine::SceneObject& object = GetWorld().CreateObject(trackedImage.ReferenceImageName() + " Anchor");
  MoveTo(object, trackedImage);
  ImageAnchor& anchor = object.AddComponent<ImageAnchor>();
  anchor._markerName = trackedImage.ReferenceImageName();
  return anchor;
}

void ImageRecognitionManager::InstantiateImageAnchor(const engine::ARTrackedImage& trackedImage,
                                                     Monuments monumentToSpawn) {
  ImageAnchor& anchor = SpawnAnchor(trackedImage);
  anchor._monumentToSpawn = monumentToSpawn;
  // The monument is listed as spawned while its anchor is still searching, so a failed fetch has
  // to take it off again, as ReleaseMarkerWithoutContent does.
  ARContentManager::instance().spawnedMonuments.push_back(monumentToSpawn);
  _spawnedMonumentAnchorsForScannedImages[monumentToSpawn] = &anchor.Object();
  app::Log().Info("Monument Image Anchor spawned for detected image: " + trackedImage.ReferenceImageName());
}

void ImageRecognitionManager::InstantiateImageAnchor(const engine::ARTrackedImage& trackedImage,
                                                     VerticalWallAnimation animationToSpawn) {
  ImageAnchor& anchor = SpawnAnchor(trackedImage);
  anchor._animationToSpawn = animationToSpawn;
  _spawnedAnimationAnchorsForScannedImages[animationToSpawn] = &anchor.Object();
  app::Log().Info("Animation Image Anchor spawned for detected image: " + trackedImage.ReferenceImageName());
}

void ImageRecognitionManager::InstantiateGCAImageAnchor(const engine::ARTrackedImage& trackedImage,
                                                        bool isHorizontal) {
  // Keeps one cloud anchor at a time: while it is live, further calls move it to the marker's
  // current pose instead of adding another.
  if (_GCA_imageAnchor && !_GCA_imageAnchor->IsPendingDestroy()) {
    MoveTo(*_GCA_imageAnchor, trackedImage);
    return;
  }
  ImageAnchor& anchor = SpawnAnchor(trackedImage);
  anchor._isHorizontalMarker = isHorizontal;
  const MarkerName marker = MarkerName::Parse(trackedImage.ReferenceImageName());
  anchor._monumentToSpawn = marker.monument;
  anchor._animationToSpawn = marker.animation;
  _GCA_imageAnchor = &anchor.Object();
  app::Log().Info("Cloud Image Anchor Placed");
}

void ImageRecognitionManager::DownloadContentAndSpawnMonument(Monuments monument,
                                                              const std::string& assetLabelReference) {
  // A refused fetch starts no routine. An accepted one is closed by EndContentFetch in the routine
  // once the waiting is over.
  if (!BeginContentFetch(monument))
    return;
  StartRoutine(DownloadAndSpawnCoroutine(monument, assetLabelReference));
}

// The label is taken by value because the routine can outlive the caller's string; a reference
// could dangle after the first wait.
engine::Routine ImageRecognitionManager::DownloadAndSpawnCoroutine(Monuments monument,
                                                                   std::string assetLabelReference) {
  AddressableManager::instance().GetAssetBundle(monument, assetLabelReference);
  // Lives in the routine, so the count carries over from frame to frame.
  int waited = 0;
  while (IsContentStillArriving(monument, waited))
    co_await engine::WaitFrames(1);
  EndContentFetch(monument);
  // Once only: a template still missing now is reported, not fetched again in the same frame.
  ARContentManager::instance().PlaceMonumentForDetectedImage(monument, false);
}

// A running download is waited for without limit, but the template load that follows gets a
// limited number of frames. With a limit of 3, the calls made during loading return true for
// counts 0, 1 and 2, and the fourth returns false. Frames spent downloading do not use up the
// allowance.
bool ImageRecognitionManager::IsContentStillArriving(Monuments monument, int& framesWaitedForTemplate) {
  const AddressableManager& downloads = AddressableManager::instance();
  if (downloads.IsMonumentDownloading(monument))
    return true;
  if (!downloads.IsTemplateLoading(monument))
    return false;
  return framesWaitedForTemplate++ < kTemplateGraceFrames;
}

void ImageRecognitionManager::ReleaseMarkerWithoutContent(Monuments monument) {
  // Destroying the anchor also ends its search. Dropping the map entry and the spawned record
  // together lets the marker be scanned afresh; if either stayed behind, it could go on blocking
  // the monument.
  if (const auto it = _spawnedMonumentAnchorsForScannedImages.find(monument);
      it != _spawnedMonumentAnchorsForScannedImages.end()) {
    // The object may already be gone, in which case just the entry is removed.
    if (engine::SceneObject* anchor = it->second.Get())
      GetWorld().Destroy(*anchor);
    _spawnedMonumentAnchorsForScannedImages.erase(it);
  }
  std::erase(ARContentManager::instance().spawnedMonuments, monument);
  ReportContentUnavailable(monument);
}

void ImageRecognitionManager::ReportContentUnavailable(Monuments monument) {
  app::Log().Info("Content not available for scanned exhibit: " + std::string(ToString(monument)));
  ApplicationManager& app = ApplicationManager::instance();
  // Left in StickerScan, the app would turn away every later sticker, since
  // SpawnTrackedImageAnchor accepts one at a time.
  if (app.CurrentAppState == AppState::StickerScan)
    app.SetCurrentAppState(AppState::Scan);
  // Paused, so a marker still in view does not fetch again at once; the scan view's retry resumes.
  _isInScanState = false;
  SetScanState(ImageScanState::ContentUnavailable);
}

void ImageRecognitionManager::DestroyAllImageAnchors() {
  engine::World& world = GetWorld();
  // Goes by the anchors in the world, not by the maps, so a cloud anchor whose reference was
  // dropped is found too. The map entries can stay, because HasLiveAnchor treats them as dead.
  for (ImageAnchor* anchor : world.FindObjectsOfType<ImageAnchor>(true))
    if (!anchor->Object().IsPendingDestroy())
      world.Destroy(anchor->Object());
  _GCA_imageAnchor.Reset();
}

} // namespace velmora
