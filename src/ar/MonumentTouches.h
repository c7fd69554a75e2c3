#pragma once

#include "engine/input/Touch.h"

#include <glm/vec2.hpp>

namespace velmora::engine {
class Collider;
}

namespace velmora {

class EditGizmo;
class PlaceableModel;

// A monument's per-frame touch handling: taps that confirm, select, open for editing or deselect, and
// the one-finger drag over the floor. Reads and writes the model's touch fields.
class MonumentTouches {
public:
  explicit MonumentTouches(PlaceableModel& model) : model_(model) {}

  // The first finger of this frame, if any.
  void Handle();
  // A move, pinch, twist or handle drag of any monument is running.
  bool IsAnyEditGestureRunning() const;

private:
  void ProcessTouch(const engine::Touch& touch, glm::vec2 touchPosition);
  // Edit selection: gesture haptics and the one-finger drag; returns true when the drag took the frame.
  bool ProcessEditTouch(const engine::Touch& touch);
  void OnOwnColliderHit(const engine::Touch& touch);
  void OnPlacedTappedToLearn(const engine::Touch& touch);
  void OnPlacedTappedToEdit();
  void OnPlaneTapped();
  void OnNothingTapped();
  bool IsOwnCollider(const engine::Collider* collider) const;
  // The handle shown for the current edit state, or nullptr.
  EditGizmo* CurrentStateGizmo() const;
  void ToggleCurrentGizmoSelected(bool isSelected);

  PlaceableModel& model_;
};

} // namespace velmora
