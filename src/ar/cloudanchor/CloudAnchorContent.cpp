/*
 * Places monuments and wall animations under resolved cloud anchors and takes them away again.
 * ARViewManager hands over an anchor object; the content is instantiated as its child, entered in
 * the content manager's registers and announced through OnGCAContentPlaced, after a download if
 * the template is not there yet. The registers live in content_ and decide whether something may
 * be placed again, so the reset methods must clear them together with the objects. Cleaning the AR
 * view drops the hosting anchor and marker data, while a full reset also removes the resolved
 * anchors and their content.
 */
#include "ar/cloudanchor/CloudAnchorContent.h"

#include "ar/ARContentManager.h"
#include "ar/ImageRecognitionManager.h"
#include "ar/PlaceableAnimation.h"
#include "ar/PlaceableModel.h"
#include "ar/cloudanchor/ARViewManager.h"
#include "ar/cloudanchor/CloudAnchorHistory.h"
#include "ar/cloudanchor/Gca_Status.h"
#include "ar/cloudanchor/PersistentCloudAnchorsController.h"
#include "catalogue/AddressableManager.h"
#include "catalogue/MonumentData.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/World.h"
#include "engine/ar/ARAnchorManager.h"
#include "platform/CloudAnchors.h"
#include "platform/Log.h"
#include "ui/ViewManager.h"
#include "ui/YesNoModalViewController.h"

#include <algorithm>
#include <string>

namespace velmora {

using Mode = PersistentCloudAnchorsController::ApplicationMode;

// Passes the plane, pose and rotation kept from the marker detection to the live view. Without a
// view or a detected plane nothing happens.
void CloudAnchorContent::PlaceCloudAnchor() {
  ARViewManager* view = ARViewManager::FindLive(content_.GetWorld());
  if (view && content_._gcaDetectedPlane)
    view->AddCloudAnchorFromDetectedImage(content_._gcaDetectedPlane.Get(), content_._gcaPose,
                                          content_._gcaRot);
}

// Common end of both placements. It also closes open yes/no modals, such as the one the processing
// timer opens, because their question is settled once the content stands.
void CloudAnchorContent::AfterPlacement() {
  content_.SetAllMonumentsToPlaced();
  content_.SetAllMonumentTransparencyOff();
  for (YesNoModalViewController* modal : content_.GetWorld().FindObjectsOfType<YesNoModalViewController>())
    modal->DestroyThisView();
}

// Places the monument at once if its template is loaded and otherwise starts a download that calls
// back in here. A saved adjustment replaces the default position and scale.
void CloudAnchorContent::PlaceCloudAnchoredMonument(Monuments monumentName, engine::SceneObject& cloudAnchor,
                                                    const std::optional<CloudAnchorSaveData>& saved) {
  const std::string name(ToString(monumentName));
  const engine::Template* source = content_.GetMonumentPrefabData(monumentName);
  // A download is started only if BeginContentFetch agrees; otherwise the call ends without
  // placing anything.
  if (!source) {
    // Sticker monuments come by download: without it the resolved place would stay empty.
    if (ImageRecognitionManager::instance().BeginContentFetch(monumentName)) {
      app::Log().Info("Downloading content for cloud anchored monument: " + name);
      content_.StartRoutine(DownloadThenPlace(monumentName, &cloudAnchor, saved));
    }
    return;
  }
  // Made a child of the anchor, which is what lets the adjustment buttons find it and makes the
  // saved local transform meaningful.
  engine::SceneObject* spawned = source->Instantiate(content_.GetWorld(), &cloudAnchor);
  if (!spawned)
    return;
  engine::Transform& transform = spawned->GetTransform();
  PlaceableModel* model = spawned->GetComponent<PlaceableModel>();
  if (saved) {
    transform.SetLocalPosition(saved->Position);
    transform.SetLocalEulerAngles(saved->Rotation);
    transform.SetLocalScale(saved->Scale);
    // The model's own first-frame scale would undo the saved one.
    if (model)
      model->googleCloudAnchorScaleFactor = 0.0f;
    app::Log().Info("Saved adjustment applied to cloud anchored monument: " + name);
  } else {
    // Without a saved adjustment the monument sits at the anchor's origin with the model's own
    // factor, so a factor of 0.5 gives half size on all three axes; a template without a
    // PlaceableModel keeps 1.
    const float scale = model ? model->googleCloudAnchorScaleFactor : 1.0f;
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalScale(glm::vec3(scale));
    app::Log().Info(
        "Load monument scale factor for google cloud detection monument, the scale for the monument "
        "now is " +
        std::to_string(scale));
  }
  content_.PlacementMonumentPrefab = spawned;
  // OnResolved checks this register and does not place a monument that is listed here.
  content_._spawnedCloudAnchoredMonuments[monumentName] = spawned;
  app::Log().Info("Cloud Anchored monument instantiated: " + name);
  content_.OnGCAContentPlaced.Invoke(monumentName, VerticalWallAnimation::None, true, true);
  content_.CloudAnchorReslovedMonumentList.push_back(monumentName);
  AfterPlacement();
}

// Waits for the template and then repeats the placement. The anchor is held as a Ref and the
// adjustment by value, because both must outlast the caller during the download.
engine::Routine CloudAnchorContent::DownloadThenPlace(Monuments monument,
                                                      engine::Ref<engine::SceneObject> cloudAnchor,
                                                      std::optional<CloudAnchorSaveData> saved) {
  ARContentManager& content = ARContentManager::instance();
  const MonumentData* record = content.GetMonumentData(monument);
  AddressableManager::instance().GetAssetBundle(monument, record ? record->_assetLabelReference : "");
  int waited = 0;
  // Checks once per frame, so the rest of the app keeps running while the content arrives.
  while (ImageRecognitionManager::IsContentStillArriving(monument, waited))
    co_await engine::WaitFrames(1);
  // Closes the fetch opened by BeginContentFetch before any of the early exits below, so it is
  // ended whether or not the placement goes ahead.
  ImageRecognitionManager::instance().EndContentFetch(monument);
  engine::SceneObject* anchor = cloudAnchor.Get();
  // During the download the anchor may have been destroyed by a reset, or the same monument placed
  // by another route; in both cases there is nothing left to do.
  if (!anchor || anchor->IsPendingDestroy() || content._spawnedCloudAnchoredMonuments.contains(monument))
    co_return;
  // Without this check a failed download would enter PlaceCloudAnchoredMonument without a template
  // and could start the next download, over and over.
  if (!content.GetMonumentPrefabData(monument)) {
    app::Log().Info("No template for cloud anchored monument: " + std::string(ToString(monument)));
    co_return;
  }
  content.PlaceCloudAnchoredMonument(monument, *anchor, saved);
}

void CloudAnchorContent::PlaceCloudAnchoredAnimation(VerticalWallAnimation animation,
                                                     engine::SceneObject& cloudAnchor) {
  const engine::Template* source = content_.GetAnimationGameObject(animation);
  const std::string name(ToString(animation));
  if (!source || source->Empty()) {
    app::Log().Info("No template for cloud anchored animation: " + name);
    return;
  }
  engine::SceneObject* spawned = source->Instantiate(content_.GetWorld(), &cloudAnchor);
  if (!spawned)
    return;
  spawned->GetTransform().SetLocalPosition(glm::vec3(0.0f));
  // The quarter turn is applied on the right, so it goes around the anchor's own x axis and the
  // content's up direction ends up along the anchor's z axis. The rotation is set in world space,
  // hence the anchor's rotation in the product.
  spawned->GetTransform().SetRotation(cloudAnchor.GetTransform().Rotation() *
                                      glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  content_._instantiatedVerticalAnimations[animation] = spawned;
  app::Log().Info("Cloud Anchored animation instantiated: " + name);
  content_.CloudAnchorResolvedAnimationList.push_back(animation);
  content_.OnGCAContentPlaced.Invoke(Monuments::None, animation, true, true);
  AfterPlacement();
}

// Turns the name stored at hosting back into a monument; a name that matches none, as a wall
// animation's name may, gives None.
Monuments CloudAnchorContent::GetMonumentFromCloudAnchor(const CloudAnchorHistory& cloudAnchorHistory) {
  return TryParse<Monuments>(cloudAnchorHistory.Name).value_or(Monuments::None);
}

// Falls back to the world origin without a placement point, which a caller cannot tell apart from
// a real point at the origin.
glm::vec3 CloudAnchorContent::GetGCAPlacementPointLocation() const {
  return content_.PlacementPoint ? content_.PlacementPoint->GetTransform().Position() : glm::vec3(0.0f);
}

// Removes what a marker scan left behind: the hosting anchor, the marker anchors and the stored
// plane and pose. Resolved anchors and their content stay. It can run repeatedly, since the
// references are cleared.
void CloudAnchorContent::CleanUpGCA_ARView() {
  app::Log().Info("Cleaning up GCA AR view");
  if (ARViewManager* view = ARViewManager::FindLive(content_.GetWorld()))
    view->DestroyAnchorObjects();
  content_._gcaDetectedPlane.Reset();
  content_._gcaPose = engine::Pose{};
  // glm takes w first, so this is the identity rotation.
  content_._gcaRot = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  ImageRecognitionManager& markers = ImageRecognitionManager::instance();
  markers.DestroyAllImageAnchors();
  if (engine::SceneObject* marker = markers._GCA_imageAnchor.Get())
    content_.GetWorld().Destroy(*marker);
  markers._GCA_imageAnchor.Reset();
}

// Returns the whole set-up to its beginning. The mode is Cancelled during the work and goes back
// to Hosting as the last step, after the session reset.
void CloudAnchorContent::ResetGCAContent() {
  engine::World& world = content_.GetWorld();
  PersistentCloudAnchorsController* controller = PersistentCloudAnchorsController::Find(world);
  if (!controller)
    return;
  controller->Mode = Mode::Cancelled;
  if (ARViewManager* view = controller->GetARViewManager()) {
    // Cancels open requests and stops delayed mode switches before the objects go, so no late step
    // works on the cleared state.
    view->OnReset();
    view->StopAllRoutines();
    view->StopProcessingTimer();
  }
  content_.DestroyAllARPlanes();
  content_.DestroyAllPlaceableModels();
  ImageRecognitionManager::instance().DestroyAllImageAnchors();
  ResetGCAStatusPanel();
  CleanUpGCA_ARView();
  for (auto& [id, anchor] : controller->ResolvedAnchors)
    if (engine::SceneObject* live = anchor.Get())
      world.Destroy(*live);
  // UpdateResolving skips ids found in this map, so an entry left behind would keep its anchor
  // from being resolved again.
  controller->ResolvedAnchors.clear();
  controller->ResolvingSet.clear();
  content_._cloudAnchoredMonumentToSpawn.clear();
  content_._cloudAnchoredAnimationsToSpawn.clear();
  content_._spawnedCloudAnchoredMonuments.clear();
  content_._instantiatedVerticalAnimations.clear();
  content_.CloudAnchorReslovedMonumentList.clear();
  // The wall works resolved go with their objects too, or their markers would be refused as done.
  content_.CloudAnchorResolvedAnimationList.clear();
  content_.ResetARSession();
  controller->Mode = Mode::Hosting;
  app::Log().Info("GCA mode Reset");
}

void CloudAnchorContent::ResetGCAStatusPanel() {
  if (PersistentCloudAnchorsController* controller =
          PersistentCloudAnchorsController::Find(content_.GetWorld()))
    for (Gca_Status* row : controller->StatusRows())
      row->ResetStatus();
}

// Removes a single exhibit and leaves the mode, the anchors and the other content alone. None for
// either argument skips that half.
void CloudAnchorContent::ResetGCAExhibit(Monuments monument, VerticalWallAnimation animation) {
  engine::World& world = content_.GetWorld();
  if (monument != Monuments::None) {
    for (PlaceableModel* model : world.FindObjectsOfType<PlaceableModel>(true))
      if (model->Monument == monument)
        world.Destroy(model->Object());
    // The registers must be cleared with the objects; a leftover entry would make OnResolved
    // refuse to place the monument again.
    content_._spawnedCloudAnchoredMonuments.erase(monument);
    std::erase(content_.CloudAnchorReslovedMonumentList, monument);
  }
  if (animation != VerticalWallAnimation::None) {
    for (PlaceableAnimation* placed : world.FindObjectsOfType<PlaceableAnimation>(true))
      if (placed->GetAnimation() == animation)
        world.Destroy(placed->Object());
    content_._instantiatedVerticalAnimations.erase(animation);
    std::erase(content_.CloudAnchorResolvedAnimationList, animation);
  }
}

// Enables the anchor manager and gives the service the token held by ApplicationManager; each of
// the two steps is skipped if its object is absent.
void CloudAnchorContent::SetJWTToken() {
  if (content_.AnchorManager)
    content_.AnchorManager->SetEnabled(true);
  if (platform::CloudAnchors* service = content_.GetWorld().Services().cloudAnchors.get())
    service->SetAuthorizationToken(ApplicationManager::instance().JWT_Token);
  app::Log().Info("JWT TOKEN SET");
}

} // namespace velmora
