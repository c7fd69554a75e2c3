#pragma once

#include "ar/EditState.h"
#include "ar/PlacementState.h"
#include "catalogue/Monuments.h"
#include "engine/Component.h"

namespace velmora {

// The component on every spawned monument: its placement state, transparency, touches and gestures.
class PlaceableModel : public engine::Component {
public:
  Monuments Monument = Monuments::None;
  PlacementState state = PlacementState::placingVisible;

  void SetPlacementState(PlacementState stateToSet) { state = stateToSet; }
  PlacementState GetCurrentState() const { return state; }
  Monuments GetMonumentType() const { return Monument; }
  bool IsPlaced() const { return state == PlacementState::placed; }
  bool IsEditable() const {
    return state == PlacementState::editMove || state == PlacementState::editRotate ||
           state == PlacementState::editScale;
  }
  void EnableGizmo(EditState /*tool*/) {}
  void DisableGizmos() {}
};

} // namespace velmora
