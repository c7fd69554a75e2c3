#pragma once

#include "ar/EditState.h"
#include "catalogue/Monuments.h"
#include "catalogue/VerticalWallAnimation.h"
#include "core/MonoSingleton.h"

#include <vector>

namespace velmora {

class PlaceableModel;

// Owns every monument object, wall animation and marker anchor it creates: the registry of spawned
// monuments, selection, placement and deletion, and the AR feature switches.
class ARContentManager : public MonoSingleton<ARContentManager> {
public:
  using Monuments = velmora::Monuments;
  using VerticalWallAnimation = velmora::VerticalWallAnimation;
  using EditState = velmora::EditState;

  std::vector<Monuments> CloudAnchorReslovedMonumentList;
  bool modelIsBeingEditedViaGizmos = false;

  Monuments GetSelectedMonument() const { return selectedMonument; }
  void SetSelectedMonument(Monuments monument) { selectedMonument = monument; }
  void ClearSelectedMonument() { selectedMonument = Monuments::None; }
  void SetCurrentEditState(EditState state) { currentEditState = state; }
  EditState GetCurrentEditState() const { return currentEditState; }
  PlaceableModel* GetEditablePlaceableModel() const { return nullptr; }

  void DestroyAllPlaceableModels() {}
  void ResetARContent() {}
  void PlaceSelectedMonument() {}
  void SetAllMonumentsToPlaced() {}
  void ClearEditableMonument() {}
  void ToggleAllARPlanes(bool /*isOn*/) {}
  void ToggleCollidersOnPlacedMonuments(bool /*isOn*/) {}
  void ToggleCollidersOnEditGizmos(bool /*isOn*/) {}
  void ToggleARRaycast(bool /*isOn*/) {}
  void TogglePlaneDetection(bool /*isOn*/) {}
  void ToggleRequiredARComponents(bool /*isOn*/) {}
  void ToggleARAnchorManager(bool /*isOn*/) {}

protected:
  void OnCreated() override {}

private:
  Monuments selectedMonument = Monuments::None;
  EditState currentEditState = EditState::None;
};

} // namespace velmora
