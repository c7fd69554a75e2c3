#pragma once

#include "engine/input/Touch.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace velmora::engine {
class Camera;
}

namespace velmora {

class PlaceableModel;

// The one-finger drag that moves a monument over the floor, shared by the monument's own touch handling
// and its move handle.

// Pixels of finger travel taken per frame at that camera distance (metres): round(distance) × 8, rounding
// halves to even, and 4 when that gives 0. Far monuments may move faster.
float DragLimitPixels(float cameraDistance);
// Each component of the finger's movement clamped to ±limit.
glm::vec2 ClampDrag(glm::vec2 delta, float limit);
// The vector without its vertical part, normalised; zero when that is shorter than 0.00001.
glm::vec3 FlatDirection(const glm::vec3& direction);

// Moves the model by one frame of the touch's movement along the camera's floor directions, unless the
// AR content manager says the move would leave the allowed bounds. Returns whether it moved. A move adds
// the finger's travel to `totalDistance` and pulses (movement haptic) every 50 px of it.
bool DragMove(PlaceableModel& model, engine::Camera& camera, const engine::Touch& touch, float& totalDistance,
              float& startTime);

} // namespace velmora
