// The monument's per-frame touch handling: taps that confirm, select, open for editing or deselect, and
// the one-finger drag over the floor.
#include "ar/ARContentManager.h"
#include "ar/DragMove.h"
#include "ar/EditGizmo.h"
#include "ar/LogText.h"
#include "ar/PinchScale.h"
#include "ar/PlaceableModel.h"
#include "ar/TouchZones.h"
#include "ar/TwistRotate.h"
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

constexpr float kRayLength = 1000.0f;

bool IsOver(const engine::Touch& touch) {
  return touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
}

bool HandlesTouchesIn(AppState state) {
  return state == AppState::Placement || state == AppState::Home || state == AppState::Edit ||
         state == AppState::Browse || state == AppState::ModelEdit;
}

int FingerCount(engine::World& world) { return world.GetInput().TouchCount(); }

} // namespace

bool PlaceableModel::TryGetTouchPosition(glm::vec2& touchPosition) const {
  engine::Input& input = GetWorld().GetInput();
  if (input.TouchCount() == 0)
    return false;
  const engine::Touch touch = input.GetTouch(0);
  touchPosition = touch.position;
  return touch.phase == engine::TouchPhase::Began && !IsPointerOverUIObject(GetWorld(), touch.position) &&
         IsInSafeZone(touch.position);
}

EditGizmo* PlaceableModel::CurrentStateGizmo() const {
  switch (state) {
  case PlacementState::editMove: return moveGizmo.Get();
  case PlacementState::editRotate: return rotateGizmo.Get();
  case PlacementState::editScale: return scaleGizmo.Get();
  default: return nullptr;
  }
}

void PlaceableModel::ToggleCurrentGizmoSelected(bool isSelected) {
  if (EditGizmo* gizmo = CurrentStateGizmo())
    gizmo->ToggleGizmoSelected(isSelected);
}

bool PlaceableModel::IsAnyEditGestureRunning() const {
  if (modelIsBeingMovedViaTouch)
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

bool PlaceableModel::IsOwnCollider(const engine::Collider* collider) const {
  return collider &&
         std::any_of(_colliders.begin(), _colliders.end(),
                     [collider](const engine::Ref<engine::Collider>& own) { return own.Get() == collider; });
}

void PlaceableModel::OnFrame() {
  if (!_camera || _colliders.empty() || isBeingDeleted)
    return;
  if (!_isScaleUpInitiated)
    HandleModelScaleUpForImageRecognition();
  if (IsAnyEditGestureRunning())
    if (TutorialViewController* tutorial = ViewManager::instance().GetUI_Tutorial())
      tutorial->isMonumentMoved = true;
  modelIsBeingMovedViaTouch = false;
  if (HandlesTouchesIn(ApplicationManager::instance().CurrentAppState))
    HandleTouches();
}

void PlaceableModel::HandleTouches() {
  engine::Input& input = GetWorld().GetInput();
  if (input.TouchCount() == 0) {
    isTouched = false;
  } else {
    const engine::Touch touch = input.GetTouch(0);
    glm::vec2 touchPosition = touch.position;
    const bool newTouch = TryGetTouchPosition(touchPosition);
    if (IsOver(touch)) {
      ToggleCurrentGizmoSelected(false);
      isTouched = false;
    } else if (newTouch || isTouched) {
      ProcessTouch(touch, touchPosition);
    } else {
      isTouched = false;
    }
  }
  if ((pinchScale && pinchScale->IsBeingEdited) || state == PlacementState::editScale)
    app::Log().Info("Monument Name : " + Object().Name() +
                    "--- Updated Scale : " + VectorText(GetTransform().LocalScale()));
}

void PlaceableModel::ProcessTouch(const engine::Touch& touch, glm::vec2 touchPosition) {
  if (isTouched && ApplicationManager::instance().CurrentSelectMode == SelectMode::Edit &&
      ProcessEditTouch(touch))
    return;

  app::Log().Info("Touch");
  engine::World& world = GetWorld();
  const engine::Ray ray = _camera->ScreenPointToRay(touchPosition);
  const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(world, ray, kRayLength);
  const bool learning = ApplicationManager::instance().CurrentSelectMode == SelectMode::Learn;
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

bool PlaceableModel::ProcessEditTouch(const engine::Touch& touch) {
  if (touch.phase == engine::TouchPhase::Began) {
    totalDistance = 0.0f;
    totalAngle = 0.0f;
    totalScale = 0.0f;
  }
  if (!IsOver(touch)) {
    if (pinchScale && pinchScale->IsBeingEdited) {
      totalScale += pinchScale->pinchScaleDelta;
      if (totalScale >= kHapticStep) {
        PlayHapticOnMovement();
        totalScale = 0.0f;
      }
    }
    if (twistRotate && twistRotate->IsBeingEdited) {
      totalAngle += twistRotate->twistRotateDelta;
      if (totalAngle >= kHapticStep) {
        PlayHapticOnMovement();
        totalAngle = 0.0f;
      }
    }
  }
  const bool handlesTakeIt = state == PlacementState::editRotate || state == PlacementState::editScale;
  // The drag is a one-finger gesture: the first finger of a pinch or twist must not slide the monument.
  if (touch.phase != engine::TouchPhase::Moved || FingerCount(GetWorld()) != 1 ||
      (ViewManager::instance().IsVisualEditorEnabled && handlesTakeIt))
    return false;
  DragMove(*this, *_camera, touch, totalDistance, startTime);
  return true;
}

void PlaceableModel::OnOwnColliderHit(const engine::Touch& touch) {
  app::Log().Info("Touch Hit Something");
  isTouched = true;
  ToggleCurrentGizmoSelected(true);
  ARContentManager::instance().OnModelTapped.Invoke();

  const ApplicationManager& manager = ApplicationManager::instance();
  const bool cloudAnchorMode = manager.CurrentAppMode == AppMode::GoogleCloudAnchor;
  if (state == PlacementState::placed) {
    if (manager.CurrentSelectMode != SelectMode::Edit || cloudAnchorMode)
      OnPlacedTappedToLearn(touch);
    else
      OnPlacedTappedToEdit();
  } else if (state == PlacementState::placingVisible) {
    ApplicationManager::instance().ConfirmModelPlacement();
  }
}

void PlaceableModel::OnPlacedTappedToLearn(const engine::Touch& touch) {
  ApplicationManager& manager = ApplicationManager::instance();
  if (touch.phase != engine::TouchPhase::Began || manager.CurrentSelectMode != SelectMode::Learn)
    return;
  ARContentManager& ar = ARContentManager::instance();
  AudioManager& audio = AudioManager::instance();
  if (ar.GetSelectedMonument() == Monument) {
    ar.SetSelectedMonument(Monuments::None);
    audio.PlaySFXDeselectMonument();
    return;
  }
  // The placement spin owns the screen until it ends.
  if (ar.isMonumentRotation)
    return;
  ar.SetSelectedMonument(Monument);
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

void PlaceableModel::OnPlacedTappedToEdit() {
  ARContentManager& ar = ARContentManager::instance();
  const bool ownGestureRunning =
      (pinchScale && pinchScale->IsBeingEdited) || (twistRotate && twistRotate->IsBeingEdited);
  if (ar.GetModelIsBeingEditedViaGizmos() || (ownGestureRunning && ar.GetEditablePlaceableModel()))
    return;
  app::Log().Info("Load edit mode");
  ar.ClearEditableMonument();
  ar.SetEditableMonument(*this);
  ar.SetAllMonumentsToPlaced();
  SetPlacementState(PlacementState::editMove);
  ApplicationManager::instance().OpenModelForEditing(Monument);
  AudioManager::instance().PlaySFXSelectMonument();
}

void PlaceableModel::OnPlaneTapped() {
  app::Log().Info("AR plane tapped. close browse view");
  if (ApplicationManager::instance().CurrentAppState == AppState::Placement)
    return;
  ARContentManager::instance().ClearEditableMonument();
  ApplicationManager::instance().OpenHome();
  AudioManager::instance().PlaySFXDeselectMonument();
}

void PlaceableModel::OnNothingTapped() {
  app::Log().Info("Tapping outside monument. close browse view");
  ApplicationManager& manager = ApplicationManager::instance();
  ARContentManager& ar = ARContentManager::instance();
  AudioManager& audio = AudioManager::instance();
  ViewManager& views = ViewManager::instance();
  switch (manager.CurrentAppState) {
  case AppState::Placement: return;
  case AppState::Browse:
    app::Log().Info("Browse view open. Closing!");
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
