#pragma once

#include "ar/EditState.h"
#include "ar/MonumentTouches.h"
#include "ar/PlacementState.h"
#include "catalogue/Monuments.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "engine/input/Touch.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::engine {
class Camera;
class Collider;
class Material;
struct RaycastHit;
struct TemplateContext;
} // namespace velmora::engine

namespace velmora {

class EditGizmo;
class MonumentEffects;
class PinchScale;
class TwistRotate;

// The component on every monument object: the placement indicator, each placed monument and monuments
// spawned from markers or cloud anchors. It holds the placement state, the half-transparent ghost look
// while placing, the edit handles, and the per-frame touch handling (confirming a placement, selecting the
// monument to learn about it, choosing it for editing, deselecting, dragging it over the floor). Two
// gesture components on the same object add pinch-resizing and twist-turning while it is being edited.
// Template entry: {"type": "PlaceableModel", "Monument": "Monument07", "_colliders": ["TouchCollider"],
// "monumentEFX": null, "imageMakerScaleFactor": 1, "googleCloudAnchorScaleFactor": 1}.
class PlaceableModel : public engine::Component {
public:
  using PlacementState = velmora::PlacementState;

  static constexpr const char* kTransparency = "_Transparency";
  static constexpr float kGhostTransparency = 0.5f;
  static constexpr float kFadeSeconds = 1.0f;
  static constexpr float kScaleUpSeconds = 2.0f;
  static constexpr float kScaleUpDistance = 1.0f;
  static constexpr float kHapticStep = 15.0f;

  // --- fields, in declared order
  bool isBeingDeleted = false;
  std::vector<engine::Ref<engine::Collider>> _colliders;
  engine::Ref<engine::Camera> _camera;
  Monuments Monument = Monuments::None;
  std::vector<std::shared_ptr<engine::Material>> figureMaterials;
  PlacementState state = PlacementState::placingVisible;
  bool isTouched = false;
  engine::Ref<MonumentEffects> monumentEFX;
  bool shouldPlayBaseArt = false;
  float totalDistance = 0.0f;
  float totalAngle = 0.0f;
  float totalScale = 0.0f;
  float startTime = 0.0f;
  bool isLoadingPromptAfterPlaced = false;
  std::int32_t loadingPromptIndex = 0;
  engine::Ref<EditGizmo> moveGizmo;
  engine::Ref<EditGizmo> rotateGizmo;
  engine::Ref<EditGizmo> scaleGizmo;
  std::vector<engine::Ref<EditGizmo>> Gizmos;
  engine::Ref<PinchScale> pinchScale;
  engine::Ref<TwistRotate> twistRotate;
  bool modelIsBeingMovedViaTouch = false;
  bool _isScaleUpInitiated = false;
  float imageMakerScaleFactor = 1.0f;
  float googleCloudAnchorScaleFactor = 1.0f;

  // Throws std::invalid_argument for an unknown monument name or values of the wrong kind.
  static std::unique_ptr<PlaceableModel> FromJson(const nlohmann::json& properties,
                                                  const engine::TemplateContext& context);
  // For templates and code that build monuments: reference paths from this object, resolved when created.
  void SetColliderPaths(std::vector<std::string> paths) { colliderPaths_ = std::move(paths); }
  void SetEffectsPath(std::string path) { effectsPath_ = std::move(path); }

  // --- state
  PlacementState GetCurrentState() const { return state; }
  Monuments GetMonumentType() const { return Monument; }
  bool IsPlaced() const { return state == PlacementState::placed; }
  bool IsMovable() const { return state == PlacementState::editMove; }
  bool IsRotatable() const { return state == PlacementState::editRotate; }
  bool IsScalable() const { return state == PlacementState::editScale; }
  bool IsEditable() const { return IsMovable() || IsRotatable() || IsScalable(); }

  void SetPlacementState(PlacementState stateToSet);
  void SetPlaced();
  void SetMovable();
  void SetRotatable();
  void SetScalable();
  void EnableGizmo(EditState type);
  void DisableGizmos();
  void TogglePlacementVisibility(bool isOn);
  void ToggleRendering(bool isOn);
  void ToggleColliders(bool isOn);
  // The live colliders that count as the monument itself for touches (the resolved `_colliders`).
  std::vector<engine::Collider*> TouchColliders() const;
  // The colliders of the monument's edit handles, shown or not.
  std::vector<engine::Collider*> HandleColliders() const;
  void ToggleGesturalEditing(bool isOn);
  void StartBaseArt();
  void StopBaseArt();
  void SetModelIsBeingMovedViaTouch(bool isOn) { modelIsBeingMovedViaTouch = isOn; }
  bool GetModelIsBeingMovedViaTouch() const { return modelIsBeingMovedViaTouch; }

  // --- transparency
  void SetTransparent(bool isOn);
  void StartDestroyMonument();

  // --- touches
  // A new touch: at least one finger down, in its began phase, clear of the interface, inside the safe zone.
  bool TryGetTouchPosition(glm::vec2& touchPosition) const;
  bool IsInSafeZone(glm::vec2 touchPos) const;
  void PlayHapticOnMovement();

  // --- exhibit scanning
  void HandleModelScaleUpForImageRecognition();
  void OnScaleUpComplete();

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

private:
  void ResolveReferences();
  void CollectFigureMaterials();
  void CollectGizmos();
  void KillFades();
  engine::Tween FadeTransparency(const std::shared_ptr<engine::Material>& material, float to);

  std::vector<std::string> colliderPaths_;
  std::optional<std::string> effectsPath_; // "" is the monument's own object
  std::vector<engine::Tween> fades_;
  MonumentTouches touches_{*this};
};

} // namespace velmora
