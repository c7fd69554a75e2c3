/*
 * Carries a monument from a moving indicator to an anchored object. On each frame in the Placement
 * state an indicator is created under PlacementPoint if there is none, then the point follows the
 * surface under the screen centre while the plane and pose of the hit are stored. Confirming
 * anchors the monument with that stored plane and pose and lets go of the indicator. In gallery
 * mode a spin and one delayed routine then run side by side for the same time, and the routine
 * opens the home view or a prompt.
 */
#include "ar/MonumentPlacement.h"

#include "ar/ARContentManager.h"

#include "ar/PlaceableModel.h"
#include "ar/PlacementScale.h"
#include "ar/RenderSortManager.h"
#include "catalogue/MonumentData.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "core/PreferenceKeys.h"
#include "engine/TweenTransform.h"
#include "engine/World.h"
#include "engine/ar/ARAnchor.h"
#include "engine/ar/ARAnchorManager.h"
#include "engine/ar/ARPlane.h"
#include "engine/ar/ARPlaneManager.h"
#include "engine/ar/ARRaycastManager.h"
#include "engine/render/Camera.h"
#include "events/APIManager.h"
#include "events/PromptModal.h"
#include "onboarding/TutorialStates.h"
#include "onboarding/TutorialViewController.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Screen.h"
#include "records/AnalyticsManager.h"
#include "ui/ViewManager.h"

#include <cmath>

namespace velmora {

namespace {

using AppState = ApplicationManager::AppState;
using AppMode = ApplicationManager::AppMode;

// The screen centre in whole pixels, as the device reports its screen.
glm::vec2 ScreenCentre(engine::World& world, const engine::Camera* camera) {
  // The device screen wins over the camera's size, and the fallback is left only when neither
  // exists. Integer halving keeps whole pixels: a width of 1125 gives 562.
  glm::ivec2 size = camera ? camera->ScreenSize() : engine::Camera::kFallbackScreenSize;
  if (const platform::Screen* screen = world.Services().screen.get())
    size = {screen->Width(), screen->Height()};
  return {static_cast<float>(size.x / 2), static_cast<float>(size.y / 2)};
}

// Without a plane, a normal whose up part is below 0.5 belongs to a surface tilted more than 60
// degrees from level and counts as a wall. The absolute value makes a normal pointing down count
// the same as one pointing up.
bool IsVerticalHit(const engine::ARRaycastHit& hit) {
  if (hit.plane)
    return hit.plane->IsVertical();
  // A plane the manager does not show: judge by the surface's normal.
  return std::abs(hit.pose.Up().y) < 0.5f;
}

} // namespace

void MonumentPlacement::FollowScreenCentre() {
  if (ApplicationManager::instance().CurrentAppState != AppState::Placement)
    return;
  if (!content_.PlacementMonumentPrefab) {
    SpawnIndicator();
    if (!content_.PlacementMonumentPrefab)
      return;
  }
  MoveIndicator();
}

void MonumentPlacement::SpawnIndicator() {
  if (content_.SelectedMonument == Monuments::None) {
    app::Log().Info("attempting to spawn none. this should never happen, ensure a monument is selected");
    return;
  }
  // Without a template yet (its download still running) the next frame tries again.
  const engine::Template* source = content_.GetSelectedMonumentPrefabData();
  if (!source)
    return;
  engine::SceneObject* spawned = source->Instantiate(content_.GetWorld(), content_.PlacementPoint.Get());
  if (!spawned)
    return;
  content_.PlacementMonumentPrefab = spawned;
  if (PlaceableModel* model = spawned->GetComponent<PlaceableModel>()) {
    // The prompt settings are copied to the instance because the placement code reads them from
    // the model, and PromptAfterSpin clears the flag there, leaving the catalogue record as it is.
    if (const MonumentData* record = content_.GetSelectedMonumentData()) {
      model->isLoadingPromptAfterPlaced = record->_isLoadingPromptAfterPlaced;
      model->loadingPromptIndex = record->_loadingPromptIndex;
    }
  }
  RenderSortManager::instance().RefreshRenderersOnSortableMonuments();
  app::Log().Info("new monument instantiated: " + spawned->Name());
}

void MonumentPlacement::MoveIndicator() {
  const bool raycastOff = content_.RaycastManager && !content_.RaycastManager->Enabled();
  const bool planesOff = content_.PlaneManager && !content_.PlaneManager->Enabled();
  // One of the two being off is enough to switch both on again. A missing manager does not count
  // as off, so it does not cause the switching to repeat every frame.
  if (raycastOff || planesOff) {
    content_.ToggleARRaycast(true);
    content_.TogglePlaneDetection(true);
  }
  engine::SceneObject* point = content_.PlacementPoint.Get();
  PlaceableModel* model = point ? point->GetComponentInChildren<PlaceableModel>(true) : nullptr;
  if (!model)
    return;

  // Hidden first and shown again only after a hit, so the return on a missed raycast leaves the
  // indicator invisible.
  model->TogglePlacementVisibility(false);
  std::vector<engine::ARRaycastHit> hits;
  if (!content_.RaycastManager ||
      !content_.RaycastManager->Raycast(ScreenCentre(content_.GetWorld(), content_._camera.Get()), hits))
    return;
  model->TogglePlacementVisibility(true);

  const engine::ARRaycastHit& hit = hits.front();
  // A wall shows the indicator where it last stood on the floor.
  if (IsVerticalHit(hit))
    return;

  engine::Transform& pose = point->GetTransform();
  pose.SetPosition(hit.pose.position);
  // Written only for hits that are not walls, so confirming while the camera faces a wall still
  // uses the plane and pose of the last floor hit, where the indicator stands.
  content_._placementPlane = hit.plane;
  content_._placementPose = hit.pose;
  // Upright on the surface and facing the way the camera looks.
  glm::quat level = hit.pose.rotation;
  level.y = 0.0f;
  const float cameraYaw = content_._camera ? content_._camera->GetTransform().EulerAngles().y : 0.0f;
  pose.SetRotation(level * glm::angleAxis(glm::radians(cameraYaw), glm::vec3(0.0f, 1.0f, 0.0f)));
  // Comes after the point has moved, because the scale depends on the distance from the camera to
  // the indicator beneath it.
  UpdateScaleForCameraDistance();
}

void MonumentPlacement::UpdateScaleForCameraDistance() {
  engine::SceneObject* indicator = content_.PlacementMonumentPrefab.Get();
  if (!indicator || !content_._camera)
    return;
  const float distance =
      glm::distance(content_._camera->GetTransform().Position(), indicator->GetTransform().Position());
  // The scale is replaced, not multiplied, so calling this every frame at the same distance
  // changes nothing.
  indicator->GetTransform().SetLocalScale(glm::vec3(PlacementScaleForDistance(distance)));
}

// Turns the indicator into a placed monument. The local pointer carries it through the method,
// since the manager's reference is reset halfway.
void MonumentPlacement::PlaceSelectedMonument() {
  engine::SceneObject* indicator = content_.PlacementMonumentPrefab.Get();
  if (!indicator) {
    app::Log().Info("No placeable model available");
    return;
  }
  app::Log().Info("Placed Selected Monument");
  content_.ToggleARAnchorManager(true);

  // The anchor of this placement only: an anchor left from an earlier placement must not carry it.
  engine::ARAnchor* anchor = nullptr;
  // With a plane, the monument later becomes a child of the anchor made on it. Without one, it
  // carries an anchor component itself and gets no parent. If no anchor can be attached to the
  // plane, null replaces the earlier _placementAnchor and the monument also ends up without a
  // parent.
  if (engine::ARPlane* plane = content_._placementPlane.Get()) {
    if (content_.AnchorManager)
      anchor = content_.AnchorManager->AttachAnchor(plane, content_._placementPose);
    content_._placementAnchor = anchor;
    if (anchor)
      app::Log().Info("AR Anchor attached to AR plane");
  } else if (!indicator->GetComponent<engine::ARAnchor>()) {
    indicator->AddComponent<engine::ARAnchor>();
    app::Log().Info("Generic AR Anchor attached to monument");
  }

  AnalyticsManager::instance().LogEventUserPlaceMonument(content_.SelectedMonument);

  const bool gallery = ApplicationManager::instance().CurrentAppMode == AppMode::Gallery;
  ViewManager& views = ViewManager::instance();
  if (gallery) {
    // While this is set, MonumentTouches does not select another monument. Both the end of the
    // tween and the delayed routine clear it.
    content_.isMonumentRotation = true;
    views.UnloadUtilitiesView();
    views.UnloadHomeView();
    StartSpin(*indicator);
  }

  content_.ToggleAllARPlanes(false);

  PlaceableModel* model = indicator->GetComponent<PlaceableModel>();
  if (model) {
    if (!content_.IsMonumentSpawned(content_.SelectedMonument))
      content_.spawnedMonuments.push_back(model->Monument);
    model->SetTransparent(false);
    model->SetPlaced();
  }

  // Takes the monument out from under PlacementPoint, which would otherwise keep carrying it along
  // with the screen centre. With the reference reset as well, the next placing frame spawns a new
  // indicator.
  indicator->SetParent(anchor ? &anchor->Object() : nullptr, true);
  content_.PlacementMonumentPrefab.Reset();

  if (model) {
    platform::Preferences& prefs = app::Prefs();
    const std::string key(ToString(model->Monument));
    // The preference counts placements per monument, while the unique count grows only when the
    // key is new: placing A, A and B stores 2 and 1 and adds 2 to the unique count.
    if (prefs.HasKey(key)) {
      prefs.SetInt(key, prefs.GetInt(key) + 1);
    } else {
      ++content_.UniqueMonumnetPlacedCount;
      prefs.SetInt(key, 1);
    }
  }

  if (gallery) {
    // The monument's own prompt comes first. Its return skips the choice below, so only one
    // delayed routine runs per placement.
    if (model && model->isLoadingPromptAfterPlaced &&
        !app::PrefFlag(prefs::EventPromptAnswered(model->loadingPromptIndex)) &&
        APIManager::instance().isEventCurrentlyHappening) {
      content_.StartRoutine(PromptAfterSpin(model));
      APIManager::instance().CheckForSecondMonumentPlacedQuestion();
      // Set here too, because the return bypasses the assignment at the end of the method.
      views.IsClearARSpaceAvailable = true;
      return;
    }
    constexpr int secondMonumentQuestion = 4;
    // The count can stay at 2 over several placements, for example when a further copy is placed,
    // so the question can come up again until it is answered.
    if (content_.UniqueMonumnetPlacedCount == 2 &&
        !app::PrefFlag(prefs::EventPromptAnswered(secondMonumentQuestion)) &&
        APIManager::instance().isEventCurrentlyHappening)
      content_.StartRoutine(SecondMonumentPromptAfterSpin());
    else
      content_.StartRoutine(HomeAfterSpin());
  }
  views.IsClearARSpaceAvailable = true;
}

void MonumentPlacement::StartSpin(engine::SceneObject& monument) {
  // The callback outlives this call, so it holds a checked reference to the manager instead of
  // using the member directly.
  const engine::Ref<ARContentManager> self(&content_);
  engine::TweenRotateBy(monument, glm::vec3(0.0f, 1.0f, 0.0f), 360.0f, content_._monumentPlacedRotationTime)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([self] {
        if (!self)
          return;
        self->isMonumentRotation = false;
        app::Log().Info("Monument rotation complete");
        if (TutorialViewController* tutorial = ViewManager::instance().LoadTutorialView())
          tutorial->SetCurrentTutorialState(TutorialStates::TapToLearn);
      });
}

// Waits as long as the spin lasts, then brings back the views that were unloaded on placing.
engine::Routine MonumentPlacement::HomeAfterSpin() {
  co_await engine::WaitSeconds(content_._monumentPlacedRotationTime);
  ViewManager& views = ViewManager::instance();
  views.ToggleHomeVisibility(true);
  content_.isMonumentRotation = false;
  // Read after the wait, so a switch to QuickAdd during the spin still keeps the utilities view
  // away.
  if (ApplicationManager::instance().CurrentAppState != AppState::QuickAdd)
    views.LoadUtilites();
}

engine::Routine MonumentPlacement::PromptAfterSpin(engine::Ref<PlaceableModel> model) {
  // Read before the wait, as the model may be gone afterwards; the prompt then still opens with
  // its question.
  const int question = model ? model->loadingPromptIndex : 0;
  co_await engine::WaitSeconds(content_._monumentPlacedRotationTime);
  // Once per monument object: a later instance asks again only while the question is unanswered.
  if (model)
    model->isLoadingPromptAfterPlaced = false;
  content_.isMonumentRotation = false;
  ViewManager::instance().LoadPromptViewModal(PromptModal::LinkerScale, question);
}

engine::Routine MonumentPlacement::SecondMonumentPromptAfterSpin() {
  co_await engine::WaitSeconds(content_._monumentPlacedRotationTime);
  content_.isMonumentRotation = false;
  // The 4 must stay equal to secondMonumentQuestion in PlaceSelectedMonument, whose answered flag
  // decides whether this routine starts.
  ViewManager::instance().LoadPromptViewModal(PromptModal::TextFieldInput, 4);
}

} // namespace velmora
