#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace velmora::engine {
class SceneObject;
}

namespace velmora {

class ARContentManager;
class PlaceableModel;

// The placement flow of the AR content: the indicator that follows the floor under the screen centre,
// confirming it, the spin and what opens after it. Reads and writes the manager's placement fields.
class MonumentPlacement {
public:
  explicit MonumentPlacement(ARContentManager& content) : content_(content) {}

  // Once a frame; while placing, spawns the indicator when there is none and moves it.
  void FollowScreenCentre();
  void PlaceSelectedMonument();
  void UpdateScaleForCameraDistance();

private:
  void SpawnIndicator();
  void MoveIndicator();
  void StartSpin(engine::SceneObject& monument);
  engine::Routine HomeAfterSpin();
  engine::Routine PromptAfterSpin(engine::Ref<PlaceableModel> model);
  engine::Routine SecondMonumentPromptAfterSpin();

  ARContentManager& content_;
};

} // namespace velmora
