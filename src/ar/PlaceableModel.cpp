/*
 * Carries a monument from its template entry through placing, editing and fading out. Creation
 * resolves the colliders, effects, materials, gestures and gizmos that the later methods work on,
 * so it has to come before the first frame, which sets the starting look and scale. The state
 * setters go through SetPlacementState, which switches the base art and the gestures, while the
 * gizmos are switched beside it. After that each frame checks for the exhibit scale-up and hands
 * touches to touches_. The material fades share one list, which is emptied before a new look is
 * applied.
 */
#include "ar/PlaceableModel.h"

#include "ar/ARContentManager.h"
#include "ar/EditGizmo.h"
#include "ar/ImageScanController.h"
#include "ar/LogText.h"
#include "ar/MonumentEffects.h"
#include "ar/MovementHaptics.h"
#include "ar/PinchScale.h"
#include "ar/TouchZones.h"
#include "ar/TwistRotate.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/SceneObject.h"
#include "engine/TweenSystem.h"
#include "engine/TweenTransform.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIPaths.h"
#include "onboarding/TutorialViewController.h"
#include "platform/Log.h"
#include "ui/ViewManager.h"
#include "util/JsonVectors.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace velmora {

namespace {

using AppState = ApplicationManager::AppState;
using AppMode = ApplicationManager::AppMode;

// In the remaining states, Scan among them, OnFrame still runs its other steps but passes no
// touches on.
bool HandlesTouchesIn(AppState state) {
  return state == AppState::Placement || state == AppState::Home || state == AppState::Edit ||
         state == AppState::Browse || state == AppState::ModelEdit;
}

std::string ReferencePath(const nlohmann::json& value, const char* what) {
  if (!value.is_string())
    throw std::invalid_argument(std::string(what) + " must be a reference path");
  return value.get<std::string>();
}

} // namespace

std::unique_ptr<PlaceableModel> PlaceableModel::FromJson(const nlohmann::json& properties,
                                                         const engine::TemplateContext&) {
  auto model = std::make_unique<PlaceableModel>();
  if (const auto it = properties.find("Monument"); it != properties.end()) {
    const std::string name = it->is_string() ? it->get<std::string>() : std::string();
    const std::optional<Monuments> monument = TryParse<Monuments>(name);
    if (!monument)
      throw std::invalid_argument("unknown Monument \"" + name + "\"");
    model->Monument = *monument;
  }
  // Null counts as absent here, while any other value that is not a list is refused.
  if (const auto it = properties.find("_colliders"); it != properties.end() && !it->is_null()) {
    if (!it->is_array())
      throw std::invalid_argument("_colliders must be a list of reference paths");
    std::vector<std::string> paths;
    for (const auto& entry : *it)
      paths.push_back(ReferencePath(entry, "_colliders entry"));
    model->SetColliderPaths(std::move(paths));
  }
  // Null leaves effectsPath_ unset, so no lookup takes place; a given path, even an empty one, is
  // resolved on creation.
  if (const auto it = properties.find("monumentEFX"); it != properties.end() && !it->is_null())
    model->SetEffectsPath(ReferencePath(*it, "monumentEFX"));
  model->imageMakerScaleFactor = util::JsonFloat(properties, "imageMakerScaleFactor", 1.0f);
  model->googleCloudAnchorScaleFactor = util::JsonFloat(properties, "googleCloudAnchorScaleFactor", 1.0f);
  return model;
}

// --- lifecycle

void PlaceableModel::OnCreated() {
  isBeingDeleted = false;
  ResolveReferences();
  if (_colliders.empty())
    app::Log().Info("ensure a collider is referenced in " + Object().Name());
  CollectFigureMaterials();
  pinchScale = Object().GetComponent<PinchScale>();
  twistRotate = Object().GetComponent<TwistRotate>();
  if (!pinchScale || !twistRotate)
    app::Log().Info("missing gesture script(s) on " + Object().Name());
  // This must follow the two lookups above, because it switches the components they found. The
  // gestures then stay off until an edit state turns them on.
  ToggleGesturalEditing(false);
  CollectGizmos();
}

// A path that leads nowhere, or to an object without a collider, is dropped without an error. If
// no collider is left, OnFrame returns early, so the monument gets neither touch handling nor the
// scale-up check.
void PlaceableModel::ResolveReferences() {
  for (const std::string& path : colliderPaths_) {
    engine::SceneObject* target = engine::ui::ResolvePath(Object(), path);
    if (engine::Collider* collider = target ? target->GetComponent<engine::Collider>() : nullptr)
      _colliders.emplace_back(collider);
  }
  if (effectsPath_)
    if (engine::SceneObject* target = engine::ui::ResolvePath(Object(), *effectsPath_))
      monumentEFX = target->GetComponent<MonumentEffects>();
}

void PlaceableModel::CollectFigureMaterials() {
  for (engine::Renderer* renderer : Object().GetComponentsInChildren<engine::Renderer>(true)) {
    // Only the first shared material decides: a renderer whose first material lacks the property
    // is skipped whole, even if a later one has it. Testing the shared material first also means
    // Materials() is not called on renderers that will not fade.
    const engine::Material* first = renderer->SharedMaterial();
    if (!first || !first->HasProperty(kTransparency))
      continue;
    // The renderer's own copies, so fading one monument leaves other instances of the template alone.
    for (const std::shared_ptr<engine::Material>& material : renderer->Materials())
      if (material && material->HasProperty(kTransparency))
        figureMaterials.push_back(material);
  }
}

void PlaceableModel::CollectGizmos() {
  // If a prefab holds two gizmos of one kind, the later one takes the named reference, but both
  // are in Gizmos, so DisableGizmos hides both.
  for (EditGizmo* gizmo : Object().GetComponentsInChildren<EditGizmo>(true)) {
    Gizmos.emplace_back(gizmo);
    switch (gizmo->gizmoType) {
    case EditGizmo::GizmoType::Move: moveGizmo = gizmo; break;
    case EditGizmo::GizmoType::Rotate: rotateGizmo = gizmo; break;
    case EditGizmo::GizmoType::Scale: scaleGizmo = gizmo; break;
    }
  }
  if (!moveGizmo || !rotateGizmo || !scaleGizmo)
    app::Log().Info("Gizmos configured incorrectly on " + Object().Name());
}

void PlaceableModel::OnFirstFrame() {
  // OnFrame does nothing while this reference is empty, so touches depend on the content manager
  // having a camera below it.
  _camera = ARContentManager::instance().Object().GetComponentInChildren<engine::Camera>(true);
  SetTransparent(true);
  _isScaleUpInitiated = false;
  // In this mode the ghost value of 0.5 set above is only the starting point: a fade to 1 begins
  // at once and takes one second.
  if (ApplicationManager::instance().CurrentAppMode == AppMode::ImageRecognition)
    SetTransparent(false);
  // Zero means "keep the scale the object has". Any other value, including the default of 1,
  // replaces the local scale and turns pinching off; a later edit state can turn it on again.
  if (googleCloudAnchorScaleFactor != 0.0f) {
    GetTransform().SetLocalScale(glm::vec3(googleCloudAnchorScaleFactor));
    if (pinchScale)
      pinchScale->SetEnabled(false);
  }
  app::Log().Info("Monument Name : " + Object().Name() +
                  "--- Scale at spawn : " + VectorText(GetTransform().LocalScale()));
}

// --- states

void PlaceableModel::SetPlacementState(PlacementState stateToSet) {
  // Setting the same state again changes nothing, so effects are not restarted when a caller
  // repeats itself every frame.
  if (stateToSet == state)
    return;
  state = stateToSet;
  if (state == PlacementState::placed) {
    StartBaseArt();
    shouldPlayBaseArt = true;
    ToggleGesturalEditing(false);
  } else {
    // The indicator switches between its two placing states every frame; its effects stay as they are.
    if (ApplicationManager::instance().CurrentAppState != AppState::Placement) {
      StopBaseArt();
      shouldPlayBaseArt = false;
    }
    // IsEditable reads `state`, so the new value has to be stored before this call. Both placing
    // states give false here and the three edit states give true.
    ToggleGesturalEditing(IsEditable());
  }
  if (state != PlacementState::placingVisible && state != PlacementState::placingInvisible)
    app::Log().Info("NEW state on " + Object().Name() + " : " + std::string(ToString(state)));
}

// The gizmos are hidden even when the state was already `placed`, since only SetPlacementState
// returns early.
void PlaceableModel::SetPlaced() {
  SetPlacementState(PlacementState::placed);
  DisableGizmos();
}

void PlaceableModel::SetMovable() {
  SetPlacementState(PlacementState::editMove);
  EnableGizmo(EditState::Move);
}

void PlaceableModel::SetRotatable() {
  SetPlacementState(PlacementState::editRotate);
  EnableGizmo(EditState::Rotate);
}

void PlaceableModel::SetScalable() {
  SetPlacementState(PlacementState::editScale);
  EnableGizmo(EditState::Scale);
}

// Hiding all handles first keeps at most one kind on show: going from Rotate to Move switches the
// rotate handle off before the move handle comes on. None leaves them all hidden.
void PlaceableModel::EnableGizmo(EditState type) {
  DisableGizmos();
  switch (type) {
  case EditState::Move:
    if (moveGizmo)
      moveGizmo->Object().SetActive(true);
    app::Log().Info("Enabled Gizmo: Move");
    break;
  case EditState::Rotate:
    if (rotateGizmo)
      rotateGizmo->Object().SetActive(true);
    break;
  case EditState::Scale:
    if (scaleGizmo)
      scaleGizmo->Object().SetActive(true);
    break;
  case EditState::None: break;
  }
}

void PlaceableModel::DisableGizmos() {
  for (const engine::Ref<EditGizmo>& gizmo : Gizmos)
    if (gizmo)
      gizmo->Object().SetActive(false);
}

void PlaceableModel::TogglePlacementVisibility(bool isOn) {
  ToggleRendering(isOn);
  ToggleColliders(isOn);
  SetPlacementState(isOn ? PlacementState::placingVisible : PlacementState::placingInvisible);
}

// This changes the renderers' enabled flags and not the objects' active flags, so handles hidden
// by DisableGizmos stay inactive when rendering comes back.
void PlaceableModel::ToggleRendering(bool isOn) {
  for (engine::Renderer* renderer : Object().GetComponentsInChildren<engine::Renderer>(true))
    renderer->SetEnabled(isOn);
}

void PlaceableModel::ToggleColliders(bool isOn) {
  for (engine::Collider* collider : Object().GetComponentsInChildren<engine::Collider>(true))
    collider->SetEnabled(isOn);
}

std::vector<engine::Collider*> PlaceableModel::TouchColliders() const {
  std::vector<engine::Collider*> found;
  for (const engine::Ref<engine::Collider>& collider : _colliders)
    if (collider)
      found.push_back(collider.Get());
  return found;
}

// Only colliders on the gizmo's own object are collected, not those on its children.
std::vector<engine::Collider*> PlaceableModel::HandleColliders() const {
  std::vector<engine::Collider*> found;
  for (const engine::Ref<EditGizmo>& gizmo : Gizmos)
    if (gizmo)
      for (engine::Collider* collider : gizmo->Object().GetComponents<engine::Collider>())
        found.push_back(collider);
  return found;
}

void PlaceableModel::ToggleGesturalEditing(bool isOn) {
  if (pinchScale)
    pinchScale->SetEnabled(isOn);
  if (twistRotate)
    twistRotate->SetEnabled(isOn);
}

// The deletion flag blocks only starting; StopBaseArt has no such check and still stops the
// effects of a monument that is being deleted.
void PlaceableModel::StartBaseArt() {
  if (isBeingDeleted || !monumentEFX)
    return;
  monumentEFX->StartEffects();
}

void PlaceableModel::StopBaseArt() {
  if (monumentEFX)
    monumentEFX->StopEffects();
}

// --- transparency

void PlaceableModel::KillFades() {
  // Finished fades stay in the list as well, as this is the only place that empties it.
  for (engine::Tween& fade : fades_)
    fade.Kill();
  fades_.clear();
}

void PlaceableModel::SetTransparent(bool isOn) {
  if (figureMaterials.empty())
    return;
  // A fade still running would overwrite the new look.
  KillFades();
  // The ghost look is applied at once, whereas the way back to opaque is a fade from whatever
  // value the material has now, for example from 0.5 to 1.
  if (isOn) {
    for (const auto& material : figureMaterials)
      material->SetFloat(kTransparency, kGhostTransparency);
    return;
  }
  for (const auto& material : figureMaterials)
    fades_.push_back(FadeTransparency(material, 1.0f));
}

// Tweens one figure material's "_Transparency" from where it is to `to` over the fade time.
engine::Tween PlaceableModel::FadeTransparency(const std::shared_ptr<engine::Material>& material, float to) {
  // The tween holds the material weakly so that it does not keep it alive. Once the material is
  // gone, the getter reports the end value and the setter does nothing.
  std::weak_ptr<engine::Material> target = material;
  return GetWorld()
      .Tweens()
      .To<float>(
          *this,
          [target, to] {
            auto m = target.lock();
            return m ? m->GetFloat(kTransparency) : to;
          },
          to, kFadeSeconds,
          [target](const float& value) {
            if (auto m = target.lock())
              m->SetFloat(kTransparency, value);
          })
      .SetEase(engine::Ease::InOutSine);
}

void PlaceableModel::StartDestroyMonument() {
  ARContentManager& ar = ARContentManager::instance();
  // The spawn list is updated before the material check, so the entry goes even when there is
  // nothing to fade.
  ar.RemoveParticleFromSpawnList(Monument);
  if (figureMaterials.empty())
    return;
  KillFades();
  // The monument stays in the scene while it fades to 0; its removal is asked for when a fade
  // completes, not here.
  for (const auto& material : figureMaterials)
    fades_.push_back(FadeTransparency(material, 0.0f).OnComplete([] {
      ARContentManager::instance().DestroyEditableMonument();
    }));
}

// --- movement haptics and touch zones

void PlaceableModel::PlayHapticOnMovement() { velmora::PlayHapticOnMovement(GetWorld(), startTime); }

bool PlaceableModel::IsInSafeZone(glm::vec2 touchPos) const {
  return IsInMonumentSafeZone(touchPos, ScreenSizeOf(GetWorld()));
}

// --- exhibit scanning

void PlaceableModel::HandleModelScaleUpForImageRecognition() {
  const ApplicationManager& manager = ApplicationManager::instance();
  if (manager.CurrentAppMode != AppMode::ImageRecognition)
    return;
  ViewManager& views = ViewManager::instance();
  // Outside the Scan state the monument does not grow: the step is marked as done and the tutorial
  // moves straight on.
  if (manager.CurrentAppState != AppState::Scan) {
    _isScaleUpInitiated = true;
    if (TutorialViewController* tutorial = views.GetUI_Tutorial())
      tutorial->SetCurrentTutorialState(TutorialStates::TapToLearn);
    return;
  }
  engine::Camera* main = engine::Camera::Main(GetWorld());
  if (!main)
    return;
  // Height is left out, so holding the device higher does not count as stepping back. An offset of
  // (0.3, 1.5, 0.4) gives a horizontal distance of 0.5, which is below 1, and growth waits; (0.9,
  // 1.5, 1.2) gives 1.5 and starts it.
  const glm::vec3 offset = main->GetTransform().Position() - GetTransform().Position();
  const float horizontal = glm::length(glm::vec2(offset.x, offset.z));
  if (horizontal < kScaleUpDistance || _isScaleUpInitiated)
    return;
  // Set before the tween starts, because growth takes two seconds and OnFrame would otherwise
  // start another tween on each frame in between.
  _isScaleUpInitiated = true;
  if (ImageScanController* scan = views.GetUI_ImageScan())
    scan->OpenScanHome();
  if (TutorialViewController* tutorial = views.GetUI_Tutorial())
    tutorial->SetCurrentTutorialState(TutorialStates::TapToLearn);
  app::Log().Info("Scale Up Logic Run");
  // The tween may outlast the component; the reference is then empty and the completion step is
  // skipped.
  engine::Ref<PlaceableModel> self(this);
  engine::TweenLocalScale(Object(), glm::vec3(imageMakerScaleFactor), kScaleUpSeconds)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([self] {
        if (self)
          self->OnScaleUpComplete();
      });
}

void PlaceableModel::OnScaleUpComplete() {
  app::Log().Info("Scale up complete");
  SetTransparent(false);
  if (ImageScanController* scan = ViewManager::instance().GetUI_ImageScan())
    scan->OpenScanHome();
}

// --- touches (MonumentTouches)

bool PlaceableModel::TryGetTouchPosition(glm::vec2& touchPosition) const {
  engine::Input& input = GetWorld().GetInput();
  if (input.TouchCount() == 0)
    return false;
  // Only the first finger is looked at. Its position is written out even when the result is false,
  // so callers must go by the return value and not by the position.
  const engine::Touch touch = input.GetTouch(0);
  touchPosition = touch.position;
  return touch.phase == engine::TouchPhase::Began && !IsPointerOverUIObject(GetWorld(), touch.position) &&
         IsInSafeZone(touch.position);
}

void PlaceableModel::OnFrame() {
  if (!_camera || _colliders.empty() || isBeingDeleted)
    return;
  // Once the flag is set, by growing or by skipping it, the distance is no longer checked each
  // frame.
  if (!_isScaleUpInitiated)
    HandleModelScaleUpForImageRecognition();
  // This asks about edit gestures before this frame's touches are handled, so it sees them as the
  // last Handle call left them.
  if (touches_.IsAnyEditGestureRunning())
    if (TutorialViewController* tutorial = ViewManager::instance().GetUI_Tutorial())
      tutorial->isMonumentMoved = true;
  // The flag is good for one frame: it is cleared before Handle runs, and stays false in states
  // that take no touches.
  modelIsBeingMovedViaTouch = false;
  if (HandlesTouchesIn(ApplicationManager::instance().CurrentAppState))
    touches_.Handle();
}

} // namespace velmora
