/*
 * Reads the first touch each frame and turns it into edits of the parent monument. A touch that
 * begins on the handle or the monument sets isTouched, and later frames are then routed by handle
 * type to the move, rotate or scale step until the finger lifts. The running totals carry over
 * between frames to space out the haptic pulses. Nothing is edited unless the app is in the
 * ModelEdit state.
 */
#include "ar/EditGizmo.h"

#include "ar/ARContentManager.h"
#include "ar/DragMove.h"
#include "ar/MovementHaptics.h"
#include "ar/PlaceableModel.h"
#include "ar/TouchZones.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace velmora {

namespace {

constexpr float kRayLength = 1000.0f;
constexpr const char* kColorProperty = "_Color";

bool IsOver(const engine::Touch& touch) {
  return touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
}

} // namespace

std::string_view ToString(EditGizmo::GizmoType type) {
  // The enum value is the index here, so the names must stay in enumerator order; a value outside
  // the table gives "Unknown".
  static constexpr std::array<std::string_view, 3> names = {"Move", "Rotate", "Scale"};
  const auto index = static_cast<std::size_t>(type);
  return index < names.size() ? names[index] : std::string_view("Unknown");
}

std::unique_ptr<EditGizmo> EditGizmo::FromJson(const nlohmann::json& properties,
                                               const engine::TemplateContext&) {
  auto gizmo = std::make_unique<EditGizmo>();
  // A missing type means Move, while a misspelt one throws instead of quietly becoming a Move
  // handle.
  const std::string type = properties.value("gizmoType", std::string("Move"));
  if (type == "Move")
    gizmo->gizmoType = GizmoType::Move;
  else if (type == "Rotate")
    gizmo->gizmoType = GizmoType::Rotate;
  else if (type == "Scale")
    gizmo->gizmoType = GizmoType::Scale;
  else
    throw std::invalid_argument("unknown gizmoType \"" + type + "\"");
  return gizmo;
}

void EditGizmo::OnCreated() {
  _camera = FindARCamera(GetWorld());
  _collider = Object().GetComponent<engine::Collider>();
  _renderer = Object().GetComponent<engine::Renderer>();
  _meshFilter = Object().GetComponent<engine::MeshRenderer>();
  _model = Object().GetComponentInParent<PlaceableModel>();
}

void EditGizmo::OnFirstFrame() {
  // The resting colour is read before any touch can tint the handle, because Release restores
  // exactly this value.
  if (_renderer)
    if (engine::Material* material = _renderer->GetMaterial())
      initialColor = material->GetColor(kColorProperty, initialColor);
  AddMissingGizmoMeshAtRuntime();
}

void EditGizmo::OnDisabled() {
  // A handle hidden while held must not come back selected.
  if (isTouched)
    Release();
}

void EditGizmo::ToggleGizmoSelected(bool isSelected) {
  if (!_renderer)
    return;
  if (engine::Material* material = _renderer->GetMaterial())
    material->SetColor(kColorProperty, isSelected ? kSelectedColor : initialColor);
}

void EditGizmo::PlayHapticOnMovement() { velmora::PlayHapticOnMovement(GetWorld(), startTime); }

bool EditGizmo::IsOneFingerTouch() const { return GetWorld().GetInput().TouchCount() == 1; }

bool EditGizmo::IsPointerOverUIObject() const {
  engine::Input& input = GetWorld().GetInput();
  return input.TouchCount() > 0 && velmora::IsPointerOverUIObject(GetWorld(), input.GetTouch(0).position);
}

bool EditGizmo::IsInSafeZone(glm::vec2 touchPos) const {
  return IsInHandleSafeZone(touchPos, ScreenSizeOf(GetWorld()));
}

bool EditGizmo::TryGetTouchPosition(glm::vec2& touchPosition, engine::Touch& touch) const {
  engine::Input& input = GetWorld().GetInput();
  if (input.TouchCount() == 0) {
    touch = engine::Touch{};
    touchPosition = glm::vec2(0.0f);
    return false;
  }
  // Both outputs are filled before the verdict is given, so OnFrame can still read the phase and
  // delta of a finger that has slid over the interface.
  touch = input.GetTouch(0);
  touchPosition = touch.position;
  return !IsPointerOverUIObject() && IsInSafeZone(touchPosition);
}

// The model file and the mesh names come from ARContentManager; the handle's type only picks which
// mesh is used.
void EditGizmo::AddMissingGizmoMeshAtRuntime() {
  if (!_meshFilter)
    return;
  ARContentManager& ar = ARContentManager::instance();
  _meshFilter->SetModelPath(ar._handleModel);
  switch (gizmoType) {
  case GizmoType::Move: _meshFilter->SetMeshName(ar._moveMesh); break;
  case GizmoType::Rotate: _meshFilter->SetMeshName(ar._rotateMesh); break;
  case GizmoType::Scale: _meshFilter->SetMeshName(ar._scaleMesh); break;
  }
}

void EditGizmo::Release() {
  isTouched = false;
  ToggleGizmoSelected(false);
}

void EditGizmo::OnFrame() {
  ARContentManager& ar = ARContentManager::instance();
  // Cleared at the start of every frame, even one that returns early; the manipulation steps raise
  // it again in frames where they act.
  ar.SetModelIsBeingEditedViaGizmos(false);
  PlaceableModel* model = _model.Get();
  if (!_camera || !_collider || !model ||
      ApplicationManager::instance().CurrentAppState != ApplicationManager::AppState::ModelEdit)
    return;

  glm::vec2 touchPosition{0.0f};
  engine::Touch touch;
  const bool usable = TryGetTouchPosition(touchPosition, touch);
  // No finger at all ends a held touch as well (a cancelled finger leaves no ended frame behind).
  const bool over = GetWorld().GetInput().TouchCount() == 0 || IsOver(touch);
  if (over)
    Release();
  // A finger over the interface or outside the safe zone cannot start a hold, but one that already
  // holds the handle keeps working there. If it lifts there, the frame ends here with the handle
  // released.
  if (!usable && (!isTouched || over)) {
    Release();
    return;
  }

  // A held finger that does not act, such as a resting one on a Move handle, falls through to the
  // raycast. It cannot select again there, because isTouched is already set.
  if (isTouched && Manipulate(*model, touch))
    return;

  const engine::Ray ray = _camera->ScreenPointToRay(touchPosition);
  const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(GetWorld(), ray, kRayLength);
  if (!hit || !hit->collider)
    return;
  app::Log().Info("Collider: " + hit->collider->Object().Name() + " (" + hit->collider->TypeName() + ")");
  // Requiring the Began phase keeps a finger that slides onto the handle from grabbing it, and the
  // one-finger test leaves multi-finger touches alone. The edit itself starts on a later frame.
  if (IsOwnCollider(hit->collider, *model) && touch.phase == engine::TouchPhase::Began &&
      IsOneFingerTouch() && !isTouched) {
    ToggleGizmoSelected(true);
    isTouched = true;
  }
}

bool EditGizmo::IsOwnCollider(const engine::Collider* collider, const PlaceableModel& model) const {
  if (collider == _collider.Get())
    return true;
  return std::any_of(model._colliders.begin(), model._colliders.end(),
                     [collider](const engine::Ref<engine::Collider>& own) { return own.Get() == collider; });
}

bool EditGizmo::Manipulate(PlaceableModel& model, const engine::Touch& touch) {
  switch (gizmoType) {
  case GizmoType::Move:
    if (!model.IsMovable())
      return false;
    if (touch.phase == engine::TouchPhase::Began) {
      totalDistance = 0.0f;
      return true;
    }
    if (touch.phase != engine::TouchPhase::Moved)
      return false;
    // The result is not used: a move refused by the bounds still counts as acting, so the edit
    // flag goes up and the raycast is skipped.
    DragMove(model, *_camera, touch, totalDistance, startTime);
    ARContentManager::instance().SetModelIsBeingEditedViaGizmos(true);
    return true;
  case GizmoType::Rotate: return model.IsRotatable() && Rotate(model, touch);
  case GizmoType::Scale: return model.IsScalable() && Scale(model, touch);
  }
  return false;
}

bool EditGizmo::Rotate(PlaceableModel& model, const engine::Touch& touch) {
  if (touch.phase == engine::TouchPhase::Began) {
    totalAngle = 0.0f;
    return true;
  }
  if (touch.phase != engine::TouchPhase::Moved && touch.phase != engine::TouchPhase::Stationary)
    return false;
  // A resting finger keeps the last direction, so holding still keeps the monument turning.
  if (touch.delta.x > 0.0f)
    delta = -1.0f;
  else if (touch.delta.x < 0.0f)
    delta = 1.0f;
  // This total counts turning frames, not degrees. Each one adds 1, so a pulse is requested after
  // 15 frames, which is 30 degrees at 2 degrees per frame. Until the finger first moves sideways,
  // delta is 0 and neither the total nor the monument changes.
  totalAngle += std::abs(delta);
  if (totalAngle >= kHapticStep) {
    PlayHapticOnMovement();
    totalAngle = 0.0f;
  }
  model.GetTransform().Rotate(glm::vec3(0.0f, 1.0f, 0.0f), delta * kDegreesPerFrame);
  ARContentManager::instance().SetModelIsBeingEditedViaGizmos(true);
  return true;
}

bool EditGizmo::Scale(PlaceableModel& model, const engine::Touch& touch) {
  if (touch.phase == engine::TouchPhase::Began) {
    totalScale = 0.0f;
    return true;
  }
  // Unlike rotation, a resting finger does not go on scaling.
  if (touch.phase != engine::TouchPhase::Moved)
    return false;
  if (touch.delta.y > 0.0f)
    delta = 1.0f;
  else if (touch.delta.y < 0.0f)
    delta = -1.0f;
  engine::Transform& transform = model.GetTransform();
  // The step is fixed at 0.01 per moved frame however far the finger went. It is added equally to
  // all three axes, and the limits are tested on x.
  const glm::vec3 scale = transform.LocalScale() + glm::vec3(delta * kScaleStep);
  // Refused steps still return true, so the raycast is skipped, but neither the haptic total nor
  // the edit flag changes. At 9.0 an upward drag asks for 9.01 and is refused, while a downward
  // one gives 8.99.
  if (scale.x < kMinScale || scale.x > kMaxScale)
    return true;
  totalScale += std::abs(delta);
  if (totalScale >= kHapticStep) {
    PlayHapticOnMovement();
    totalScale = 0.0f;
  }
  transform.SetLocalScale(scale);
  ARContentManager::instance().SetModelIsBeingEditedViaGizmos(true);
  return true;
}

} // namespace velmora
