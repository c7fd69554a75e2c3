#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace velmora {

class PlaceableModel;

// Lifts a monument a little once it is first placed and keeps it bobbing for as long as it lives: its
// local height rises to kLiftHeight over 3 s, then swings between that and kBobHeight every 4 s.
// Template entry: {"type": "LevitateModelOnPlace"} on an object with a PlaceableModel.
class LevitateModelOnPlace : public engine::Component {
public:
  static constexpr float kLiftHeight = 0.004f;
  static constexpr float kLiftSeconds = 3.0f;
  static constexpr float kBobHeight = 0.02f;
  static constexpr float kBobSeconds = 4.0f;

  engine::Ref<PlaceableModel> model;

  void StartLevitation();
  bool HasStarted() const { return started_; }

protected:
  void OnFirstFrame() override;

private:
  engine::Routine WaitForPlacement();
  void StartBobbing();

  bool started_ = false;
};

} // namespace velmora
