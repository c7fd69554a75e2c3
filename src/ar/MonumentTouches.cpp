/*
 * Runs once per Handle call for one monument and turns the first finger on the screen into a tap
 * or a drag. A finger already marked as on the monument is first offered to the edit gestures when
 * Edit is selected. If the drag does not take the frame, a ray from the finger picks the outcome:
 * this monument, a detected plane, or nothing at all. The model's isTouched flag carries a touch
 * from one frame to the next, while its state and the app's select mode choose between confirming,
 * learning and editing.
 */
#include "ar/MonumentTouches.h"

#include "ar/ARContentManager.h"
#include "ar/DragMove.h"
#include "ar/EditGizmo.h"
#include "ar/LogText.h"
#include "ar/PinchScale.h"
#include "ar/PlaceableModel.h"
#include "ar/TouchZones.h"
#include "ar/TwistRotate.h"
#include "ar/cloudanchor/PersistentCloudAnchorsController.h"
#include "audio/AudioManager.h"
#include "catalogue/BrowseViewController.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ar/ARPlane.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "onboarding/TutorialViewController.h"
#include "platform/Log.h"
#include "ui/ViewManager.h"

#include <algorithm>

namespace velmora {

namespace {

using AppState = ApplicationManager::AppState;
using AppMode = ApplicationManager::AppMode;
using SelectMode = ApplicationManager::SelectMode;

// A ray that meets nothing within this length counts as a miss, which in Learn mode can lead to
// OnNothingTapped.
constexpr float kRayLength = 1000.0f;

// A canceled touch counts as finished just like a lifted finger, so the handle highlight and
// isTouched are also released when the system takes the touch away.
bool IsOver(const engine::Touch& touch) {
  return touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
}

int FingerCount(engine::World& world) { return world.GetInput().TouchCount(); }

} // namespace

// Yields nullptr outside the three edit states, and also when the model has no handle for its
// state, so callers must check the result.
EditGizmo* MonumentTouches::CurrentStateGizmo() const {
  switch (model_.state) {
  case PlacementState::editMove: return model_.moveGizmo.Get();
  case PlacementState::editRotate: return model_.rotateGizmo.Get();
  case PlacementState::editScale: return model_.scaleGizmo.Get();
  default: return nullptr;
  }
}

void MonumentTouches::ToggleCurrentGizmoSelected(bool isSelected) {
  if (EditGizmo* gizmo = CurrentStateGizmo())
    gizmo->ToggleGizmoSelected(isSelected);
}

// Looks at this model's own drag flag, then at handle drags, and last at the pinch and twist of
// the monument currently editable, which may be a different one from this model.
bool MonumentTouches::IsAnyEditGestureRunning() const {
  if (model_.modelIsBeingMovedViaTouch)
    return true;
  ARContentManager& ar = ARContentManager::instance();
  if (ar.GetModelIsBeingEditedViaGizmos())
    return true;
  const PlaceableModel* editable = ar.GetEditablePlaceableModel();
  if (!editable)
    return false;
  return (editable->pinchScale && editable->pinchScale->IsBeingEdited) ||
         (editable->twistRotate && editable->twistRotate->IsBeingEdited);
}

// Compares by address against the model's collider list; a null collider is never its own.
bool MonumentTouches::IsOwnCollider(const engine::Collider* collider) const {
  return collider &&
         std::any_of(model_._colliders.begin(), model_._colliders.end(),
                     [collider](const engine::Ref<engine::Collider>& own) { return own.Get() == collider; });
}

void MonumentTouches::Handle() {
  engine::Input& input = model_.GetWorld().GetInput();
  if (input.TouchCount() == 0) {
    model_.isTouched = false;
  } else {
    const engine::Touch touch = input.GetTouch(0);
    glm::vec2 touchPosition = touch.position;
    const bool newTouch = model_.TryGetTouchPosition(touchPosition);
    // The end of a touch only releases the handle and the flag. It never reaches ProcessTouch, so
    // lifting a finger cannot select or confirm anything.
    if (IsOver(touch)) {
      ToggleCurrentGizmoSelected(false);
      model_.isTouched = false;
    } else if (newTouch || model_.isTouched) {
      ProcessTouch(touch, touchPosition);
    } else {
      model_.isTouched = false;
    }
  }
  // This sits outside the finger check, so in the editScale state the scale is logged on every
  // call, even with no finger down.
  if ((model_.pinchScale && model_.pinchScale->IsBeingEdited) || model_.state == PlacementState::editScale)
    app::Log().Info("Monument Name : " + model_.Object().Name() +
                    "--- Updated Scale : " + VectorText(model_.GetTransform().LocalScale()));
}

// Edit gestures come before the multi-finger exit because pinch and twist haptics need two
// fingers. The ray is cast only when the drag did not use the frame.
void MonumentTouches::ProcessTouch(const engine::Touch& touch, glm::vec2 touchPosition) {
  if (model_.isTouched && ApplicationManager::instance().CurrentSelectMode == SelectMode::Edit &&
      ProcessEditTouch(touch))
    return;

  engine::World& world = model_.GetWorld();
  // Two or more fingers are a pinch or a twist, never a tap: nothing is selected, confirmed or opened.
  if (FingerCount(world) > 1)
    return;
  app::Log().Info("Touch");
  const engine::Ray ray = model_._camera->ScreenPointToRay(touchPosition);
  const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(world, ray, kRayLength);
  const bool learning = ApplicationManager::instance().CurrentSelectMode == SelectMode::Learn;
  // A hit on this monument counts in every select mode, while planes and empty space react only in
  // Learn. A hit on any other object does nothing here.
  if (hit && IsOwnCollider(hit->collider)) {
    OnOwnColliderHit(touch);
  } else if (hit && hit->object && hit->object->GetComponent<engine::ARPlane>()) {
    if (FingerCount(world) == 1 && learning)
      OnPlaneTapped();
  } else if (!hit && !IsPointerOverUIObject(world, touchPosition) &&
             touch.phase == engine::TouchPhase::Began && FingerCount(world) == 1 && learning) {
    OnNothingTapped();
  }
}

bool MonumentTouches::ProcessEditTouch(const engine::Touch& touch) {
  if (touch.phase == engine::TouchPhase::Began) {
    model_.totalDistance = 0.0f;
    model_.totalAngle = 0.0f;
    model_.totalScale = 0.0f;
  }
  if (!IsOver(touch)) {
    // Each frame's change is added up until it reaches the haptic step, then one pulse plays and
    // the sum restarts at zero, dropping any excess. Twist below follows the same pattern with its
    // own sum.
    if (model_.pinchScale && model_.pinchScale->IsBeingEdited) {
      model_.totalScale += model_.pinchScale->pinchScaleDelta;
      if (model_.totalScale >= PlaceableModel::kHapticStep) {
        model_.PlayHapticOnMovement();
        model_.totalScale = 0.0f;
      }
    }
    if (model_.twistRotate && model_.twistRotate->IsBeingEdited) {
      model_.totalAngle += model_.twistRotate->twistRotateDelta;
      if (model_.totalAngle >= PlaceableModel::kHapticStep) {
        model_.PlayHapticOnMovement();
        model_.totalAngle = 0.0f;
      }
    }
  }
  // With the handles on, a shown move handle takes a drag that starts on the monument too (a touch of
  // the monument grabs it), so the monument must not move a second time here.
  const EditGizmo* moveHandle = model_.moveGizmo.Get();
  const bool moveHandleTakesIt =
      model_.state == PlacementState::editMove && moveHandle && moveHandle->Object().ActiveInHierarchy();
  // In editMove with the visual editor on, a visible move handle blocks the direct drag, but a
  // hidden or absent one lets it through. With the visual editor off, the drag works in every edit
  // state.
  const bool handlesTakeIt = model_.state == PlacementState::editRotate ||
                             model_.state == PlacementState::editScale || moveHandleTakesIt;
  // The drag is a one-finger gesture: the first finger of a pinch or twist must not slide the monument.
  if (touch.phase != engine::TouchPhase::Moved || FingerCount(model_.GetWorld()) != 1 ||
      (ViewManager::instance().IsVisualEditorEnabled && handlesTakeIt))
    return false;
  DragMove(model_, *model_._camera, touch, model_.totalDistance, model_.startTime);
  // True ends the frame's handling in ProcessTouch, so a dragging finger is not also treated as a
  // tap.
  return true;
}

// Can run on each frame the finger stays on the monument, so OnModelTapped may fire many times in
// one touch. Setting isTouched keeps later frames coming to ProcessTouch.
void MonumentTouches::OnOwnColliderHit(const engine::Touch& touch) {
  app::Log().Info("Touch Hit Something");
  model_.isTouched = true;
  ToggleCurrentGizmoSelected(true);
  ARContentManager::instance().OnModelTapped.Invoke();

  const ApplicationManager& manager = ApplicationManager::instance();
  // In cloud-anchor mode even an Edit selection takes the learn path, which then returns because
  // the mode is not Learn, so a tap there cannot open editing.
  const bool cloudAnchorMode = manager.CurrentAppMode == AppMode::GoogleCloudAnchor;
  if (model_.state == PlacementState::placed) {
    if (manager.CurrentSelectMode != SelectMode::Edit || cloudAnchorMode)
      OnPlacedTappedToLearn(touch);
    else
      OnPlacedTappedToEdit();
  } else if (model_.state == PlacementState::placingVisible) {
    ApplicationManager::instance().ConfirmModelPlacement();
  }
}

void MonumentTouches::OnPlacedTappedToLearn(const engine::Touch& touch) {
  ApplicationManager& manager = ApplicationManager::instance();
  // Only the first frame of a touch counts; otherwise a held finger would select and deselect the
  // monument in turn.
  if (touch.phase != engine::TouchPhase::Began || manager.CurrentSelectMode != SelectMode::Learn)
    return;
  // In the cloud-anchor set-up monuments open their biography only once the set-up is saved.
  if (manager.CurrentAppMode == AppMode::GoogleCloudAnchor) {
    const auto* controller = PersistentCloudAnchorsController::Find(model_.GetWorld());
    if (!controller || controller->Mode != PersistentCloudAnchorsController::ApplicationMode::Learn)
      return;
  }
  ARContentManager& ar = ARContentManager::instance();
  AudioManager& audio = AudioManager::instance();
  // Compares the kind of monument, not the copy: with two copies of one monument placed, tapping
  // the second while the first is selected clears the selection. This comes before the spin check,
  // so deselecting works during a spin.
  if (ar.GetSelectedMonument() == model_.Monument) {
    ar.SetSelectedMonument(Monuments::None);
    audio.PlaySFXDeselectMonument();
    return;
  }
  // The placement spin owns the screen until it ends.
  if (ar.isMonumentRotation)
    return;
  // The touched copy is the one the card and a later switch to editing are about.
  ar.SetEditableMonument(model_);
  ar.SetSelectedMonument(model_.Monument);
  manager.OpenBrowse();
  audio.PlaySFXSelectMonument();
  TutorialViewController* tutorial = ViewManager::instance().GetUI_Tutorial();
  if (!tutorial)
    return;
  if (manager.CurrentAppMode == AppMode::Gallery)
    tutorial->isMonumentTappedInGalleryMode = true;
  else if (manager.CurrentAppMode == AppMode::ImageRecognition &&
           manager.CurrentAppState != AppState::Placement)
    tutorial->isMonumentTappedInScanMode = true;
}

void MonumentTouches::OnPlacedTappedToEdit() {
  ARContentManager& ar = ARContentManager::instance();
  // A pinch or twist of this model blocks opening only while some monument is editable; a running
  // handle drag always blocks it.
  const bool ownGestureRunning = (model_.pinchScale && model_.pinchScale->IsBeingEdited) ||
                                 (model_.twistRotate && model_.twistRotate->IsBeingEdited);
  if (ar.GetModelIsBeingEditedViaGizmos() || (ownGestureRunning && ar.GetEditablePlaceableModel()))
    return;
  app::Log().Info("Load edit mode");
  ar.ClearEditableMonument();
  ar.SetEditableMonument(model_);
  // Resetting all monuments to placed must come before this one enters editMove, or the reset
  // would undo it.
  ar.SetAllMonumentsToPlaced();
  model_.SetPlacementState(PlacementState::editMove);
  ApplicationManager::instance().OpenModelForEditing(model_.Monument);
  AudioManager::instance().PlaySFXSelectMonument();
}

void MonumentTouches::OnPlaneTapped() {
  app::Log().Info("AR plane tapped. close browse view");
  // During placement a tap on a plane must not leave for the home view.
  if (ApplicationManager::instance().CurrentAppState == AppState::Placement)
    return;
  ARContentManager::instance().ClearEditableMonument();
  ApplicationManager::instance().OpenHome();
  AudioManager::instance().PlaySFXDeselectMonument();
}

void MonumentTouches::OnNothingTapped() {
  app::Log().Info("Tapping outside monument. close browse view");
  ApplicationManager& manager = ApplicationManager::instance();
  ARContentManager& ar = ARContentManager::instance();
  AudioManager& audio = AudioManager::instance();
  ViewManager& views = ViewManager::instance();
  switch (manager.CurrentAppState) {
  case AppState::Placement: return;
  case AppState::Browse:
    app::Log().Info("Browse view open. Closing!");
    // An open card is only slid down here, with no change to selection or view. Without a card,
    // the outer browse view is unloaded and both selections are cleared before going home. With
    // neither, nothing happens and no sound plays.
    if (BrowseViewController* card = views.GetUI_Browse()) {
      card->TweenToBottom();
      audio.PlaySFXDeselectMonument();
    } else if (views.GetUI_BrowseOuter()) {
      views.UnloadBrowseOuterView();
      ar.ClearSelectedMonument();
      ar.ClearEditableMonument();
      manager.OpenHome();
      audio.PlaySFXDeselectMonument();
    }
    return;
  default:
    ar.ClearEditableMonument();
    manager.OpenHome();
    audio.PlaySFXDeselectMonument();
    return;
  }
}

} // namespace velmora
