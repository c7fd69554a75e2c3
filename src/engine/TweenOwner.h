#pragma once

#include <memory>

namespace velmora::engine {

class Component;
class SceneObject;

// Whom a tween belongs to. Killing an object's tweens (TweenSystem::KillByOwner, or the object dying)
// finds the tween by `object`; the tween also ends silently once `life` expires, so a tween owned by a
// component ends with the component even while its object lives on. An empty owner belongs to the world.
struct TweenOwner {
  TweenOwner() = default;
  TweenOwner(std::nullptr_t) {}
  TweenOwner(const SceneObject& owner); // NOLINT(google-explicit-constructor): owners are named plainly
  TweenOwner(const SceneObject* owner); // NOLINT(google-explicit-constructor)
  TweenOwner(const Component& owner);   // NOLINT(google-explicit-constructor)
  TweenOwner(const Component* owner);   // NOLINT(google-explicit-constructor)

  bool Empty() const { return object == nullptr; }
  bool Expired() const { return object != nullptr && life.expired(); }

  const SceneObject* object = nullptr;
  std::weak_ptr<const void> life;
};

} // namespace velmora::engine
