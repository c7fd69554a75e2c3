#pragma once

#include "engine/Tween.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace velmora::engine {

class SceneObject;

// Tweens of a scene object's transform, owned by the object (they end with it, and
// TweenSystem::KillByOwner finds them). Each starts from the transform's value when it begins, that is
// after its delay, and runs in the object's world.

Tween TweenPosition(SceneObject& object, const glm::vec3& to, float duration);
Tween TweenLocalPosition(SceneObject& object, const glm::vec3& to, float duration);
Tween TweenLocalScale(SceneObject& object, const glm::vec3& to, float duration);
// Rotations along the shortest arc (quaternion slerp), in world or parent space.
Tween TweenRotation(SceneObject& object, const glm::quat& to, float duration);
Tween TweenLocalRotation(SceneObject& object, const glm::quat& to, float duration);
// Local Euler angles in degrees, each blended as a number from the current angles (each in [0, 360)), so
// turns of 360 degrees and more are possible.
Tween TweenLocalEulerAngles(SceneObject& object, const glm::vec3& toDegrees, float duration);
// Turns the object by `degrees` about `axis`: its own axis by default, a world axis with worldSpace.
// The turn adds to the rotation the object had when the tween began, so a full turn ends where it began.
Tween TweenRotateBy(SceneObject& object, const glm::vec3& axis, float degrees, float duration,
                    bool worldSpace = false);

} // namespace velmora::engine
