/*
 * Turns one frame of finger movement into a shift of the monument over the floor. The camera's
 * forward and right directions are flattened to the horizontal, the finger's delta is clamped to a
 * limit that depends on camera distance, and the two combine into one offset. The AR content
 * manager can veto that offset before any total or position changes.
 */
#include "ar/DragMove.h"

#include "ar/ARContentManager.h"
#include "ar/LogText.h"
#include "ar/MovementHaptics.h"
#include "ar/PlaceableModel.h"
#include "core/AppServices.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {
constexpr float kPixelsPerMetre = 8.0f;
constexpr float kNearLimit = 4.0f;
constexpr float kHapticDistance = 50.0f;
constexpr float kMoveSpeed = 0.1f;
} // namespace

float DragLimitPixels(float cameraDistance) {
  // nearbyint uses the default rounding mode, ties to even: 2.5 m gives 2, 3.5 m gives 4.
  const float limit = std::nearbyint(cameraDistance) * kPixelsPerMetre;
  return limit == 0.0f ? kNearLimit : limit;
}

glm::vec2 ClampDrag(glm::vec2 delta, float limit) {
  return {std::clamp(delta.x, -limit, limit), std::clamp(delta.y, -limit, limit)};
}

glm::vec3 FlatDirection(const glm::vec3& direction) {
  const glm::vec3 flat(direction.x, 0.0f, direction.z);
  const float length = glm::length(flat);
  // The zero case avoids dividing by nearly nothing: a camera looking straight down has no floor
  // direction ahead, so vertical finger movement then adds nothing.
  return length < 0.00001f ? glm::vec3(0.0f) : flat / length;
}

bool DragMove(PlaceableModel& model, engine::Camera& camera, const engine::Touch& touch, float& totalDistance,
              float& startTime) {
  engine::Transform& view = camera.GetTransform();
  const glm::vec3 forward = FlatDirection(view.Forward());
  const glm::vec3 right = FlatDirection(view.Right());

  ARContentManager& ar = ARContentManager::instance();
  const glm::vec2 clamped = ClampDrag(touch.delta, DragLimitPixels(ar.GetCameraDistance()));
  const glm::vec3 change = right * clamped.x + forward * clamped.y;
  if (!ar.IsEditableMonumentWithinBounds(change))
    return false;

  // Counts the raw finger travel, not the clamped one, so pulses keep pace with the finger even
  // when the monument's speed is capped.
  totalDistance += glm::length(touch.delta);
  app::Log().Info("Distance Travelled = " + FloatText(totalDistance));
  if (totalDistance >= kHapticDistance) {
    PlayHapticOnMovement(model.GetWorld(), startTime);
    totalDistance = 0.0f;
  }

  engine::Transform& transform = model.GetTransform();
  // At 2.5 m a fast swipe to the right is capped at 16, so a 0.02 s frame shifts the monument by
  // 16 × 0.02 × 0.1 = 0.032.
  transform.SetPosition(transform.Position() + change * model.GetWorld().DeltaTime() * kMoveSpeed);
  model.SetModelIsBeingMovedViaTouch(true);
  return true;
}

} // namespace velmora
