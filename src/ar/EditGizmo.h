#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/input/Touch.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>

namespace velmora::engine {
class Camera;
class Collider;
class MeshRenderer;
class Renderer;
struct TemplateContext;
} // namespace velmora::engine

namespace velmora {

class PlaceableModel;

// A touchable handle on a monument: a one-finger drag on it (or on its monument) moves the monument over
// the floor, turns it about its up axis or resizes it, by the handle's type. Only the shown handle runs,
// and only while a monument is open for editing. Template entry: {"type": "EditGizmo", "gizmoType": "Move"}.
class EditGizmo : public engine::Component {
public:
  enum class GizmoType : std::int32_t { Move, Rotate, Scale };

  static constexpr glm::vec4 kSelectedColor{0.2f, 0.83922f, 0.6f, 1.0f};
  static constexpr float kDegreesPerFrame = 2.0f;
  static constexpr float kScaleStep = 0.01f;
  static constexpr float kMinScale = 0.1f;
  static constexpr float kMaxScale = 9.0f;
  static constexpr float kHapticStep = 15.0f;

  GizmoType gizmoType = GizmoType::Move;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::Renderer> _renderer;
  engine::Ref<PlaceableModel> _model;
  bool isTouched = false;
  glm::vec4 initialColor{1.0f};
  float delta = 0.0f;
  float totalDistance = 0.0f;
  float totalAngle = 0.0f;
  float totalScale = 0.0f;
  float startTime = 0.0f;
  engine::Ref<engine::MeshRenderer> _meshFilter;

  static std::unique_ptr<EditGizmo> FromJson(const nlohmann::json& properties,
                                             const engine::TemplateContext& context);

  void ToggleGizmoSelected(bool isSelected);
  void PlayHapticOnMovement();
  bool IsOneFingerTouch() const;
  bool IsPointerOverUIObject() const;
  bool IsInSafeZone(glm::vec2 touchPos) const;
  // False when no finger is down (touch zeroed). Otherwise the first touch, and whether it is clear of the
  // interface and inside the safe zone, whatever its phase.
  bool TryGetTouchPosition(glm::vec2& touchPosition, engine::Touch& touch) const;
  void AddMissingGizmoMeshAtRuntime();

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisabled() override;

private:
  // One frame of a held handle; returns whether it acted.
  bool Manipulate(PlaceableModel& model, const engine::Touch& touch);
  bool Rotate(PlaceableModel& model, const engine::Touch& touch);
  bool Scale(PlaceableModel& model, const engine::Touch& touch);
  void Release();
  // Whether the collider belongs to the monument or is this handle's own.
  bool IsOwnCollider(const engine::Collider* collider, const PlaceableModel& model) const;
};

std::string_view ToString(EditGizmo::GizmoType type);

} // namespace velmora
