/*
 * Builds tweens that move, scale or turn an object's transform, owned by that object. Those with
 * an end value go through TransformTween, which pairs a getter for the start with a setter for the
 * steps. Turning by an angle has its own target, because interpolating between two rotations takes
 * the shortest arc and would lose full turns. World variants convert through the parent at every
 * step, so they hold their world path while the parent moves.
 */
#include "engine/TweenTransform.h"

#include "engine/SceneObject.h"
#include "engine/TweenSystem.h"
#include "engine/World.h"

#include <functional>
#include <memory>

namespace velmora::engine {

namespace {

// A transform value read when the tween begins and written every step. The object owns the tween, so
// the captured transform never outlives it.
template <class T, class Get, class Set>
Tween TransformTween(SceneObject& object, const T& to, float duration, Get get, Set set) {
  Transform* transform = &object.GetTransform();
  return object.GetWorld().Tweens().To<T>(
      object, [transform, get] { return T(get(*transform)); }, to, duration,
      [transform, set](const T& value) { set(*transform, value); });
}

class RotateByTarget final : public TweenTarget {
public:
  // The axis must not be zero, since it is normalised here; TweenRotateBy checks that first.
  RotateByTarget(Transform& transform, const glm::vec3& axis, float degrees, bool worldSpace)
      : transform_(transform), axis_(glm::normalize(axis)), radians_(glm::radians(degrees)),
        worldSpace_(worldSpace) {}

  // The start is read in the same space that Apply writes, or the first step would jump under a
  // rotated parent.
  void Begin() override { start_ = worldSpace_ ? transform_.Rotation() : transform_.LocalRotation(); }
  void Apply(float eased) override {
    const glm::quat turn = glm::angleAxis(radians_ * eased, axis_);
    // The side of the product selects the axes, as in Transform::Rotate: left for world, right for
    // the object's own.
    if (worldSpace_)
      transform_.SetRotation(turn * start_);
    else
      transform_.SetLocalRotation(start_ * turn);
  }

private:
  Transform& transform_;
  glm::vec3 axis_;
  float radians_;
  bool worldSpace_;
  glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace

Tween TweenPosition(SceneObject& object, const glm::vec3& to, float duration) {
  return TransformTween(
      object, to, duration, [](const Transform& t) { return t.Position(); },
      [](Transform& t, const glm::vec3& v) { t.SetPosition(v); });
}

// The target is relative to the parent, so the object is carried along if the parent moves
// meanwhile.
Tween TweenLocalPosition(SceneObject& object, const glm::vec3& to, float duration) {
  return TransformTween(
      object, to, duration, [](const Transform& t) { return t.LocalPosition(); },
      [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); });
}

Tween TweenLocalScale(SceneObject& object, const glm::vec3& to, float duration) {
  return TransformTween(
      object, to, duration, [](const Transform& t) { return t.LocalScale(); },
      [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); });
}

// Takes the shortest arc: going from 0 to 270 degrees about one axis turns 90 degrees backwards.
// Use TweenRotateBy for longer turns.
Tween TweenRotation(SceneObject& object, const glm::quat& to, float duration) {
  return TransformTween(
      object, to, duration, [](const Transform& t) { return t.Rotation(); },
      [](Transform& t, const glm::quat& q) { t.SetRotation(q); });
}

Tween TweenLocalRotation(SceneObject& object, const glm::quat& to, float duration) {
  return TransformTween(
      object, to, duration, [](const Transform& t) { return t.LocalRotation(); },
      [](Transform& t, const glm::quat& q) { t.SetLocalRotation(q); });
}

// Angles blend as plain numbers, not along the shortest arc, and the start is read in [0, 360).
// From 350, a target of 10 runs back through 180, while 370 goes 20 degrees forward.
Tween TweenLocalEulerAngles(SceneObject& object, const glm::vec3& toDegrees, float duration) {
  return TransformTween(
      object, toDegrees, duration, [](const Transform& t) { return t.LocalEulerAngles(); },
      [](Transform& t, const glm::vec3& v) { t.SetLocalEulerAngles(v); });
}

Tween TweenRotateBy(SceneObject& object, const glm::vec3& axis, float degrees, float duration,
                    bool worldSpace) {
  // A zero axis defines no turn, so the caller gets an empty handle, on which chained setters do
  // nothing.
  if (glm::length(axis) <= 0.0f)
    return {};
  return object.GetWorld().Tweens().Add(
      object, duration, std::make_unique<RotateByTarget>(object.GetTransform(), axis, degrees, worldSpace));
}

} // namespace velmora::engine
