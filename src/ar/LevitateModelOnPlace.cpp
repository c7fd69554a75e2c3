/*
 * Animates the local height of an object after its PlaceableModel reports that it is placed. A
 * routine polls the state each frame, then a linear lift runs, and its completion starts an
 * endless bob. The two tweens follow one another, so they never write the height at the same time.
 */
#include "ar/LevitateModelOnPlace.h"

#include "ar/PlaceableModel.h"
#include "core/AppServices.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/TweenSystem.h"
#include "engine/World.h"
#include "platform/Log.h"

namespace velmora {

namespace {

// Owned by the component, so the tweens (and their callbacks) end with it.
engine::Tween TweenLocalY(engine::Component& owner, float to, float seconds) {
  engine::Transform& transform = owner.GetTransform();
  return owner.GetWorld().Tweens().To<float>(
      owner, [&transform] { return transform.LocalPosition().y; }, to, seconds,
      [&transform](const float& y) {
        // Reads the position afresh and replaces only y, so x and z changes made during the tween
        // are kept.
        glm::vec3 position = transform.LocalPosition();
        position.y = y;
        transform.SetLocalPosition(position);
      });
}

} // namespace

void LevitateModelOnPlace::OnFirstFrame() {
  model = Object().GetComponent<PlaceableModel>();
  if (model)
    StartRoutine(WaitForPlacement());
}

engine::Routine LevitateModelOnPlace::WaitForPlacement() {
  while (model && model->GetCurrentState() != PlacementState::placed)
    co_await engine::WaitFrames(1);
  // The loop also ends when the model is gone, in which case nothing is lifted.
  if (model)
    StartLevitation();
}

void LevitateModelOnPlace::StartLevitation() {
  // This method is public, so a second call must not start a competing lift.
  if (started_)
    return;
  started_ = true;
  app::Log().Info("Start levitating model");
  TweenLocalY(*this, kLiftHeight, kLiftSeconds).SetEase(engine::Ease::Linear).OnComplete([this] {
    StartBobbing();
  });
}

void LevitateModelOnPlace::StartBobbing() {
  // Each leg takes 4 s, from 0.004 up to 0.02 and back, so a full cycle lasts 8 s.
  TweenLocalY(*this, kBobHeight, kBobSeconds)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

} // namespace velmora
