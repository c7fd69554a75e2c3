/*
 * Builds an owner from an object or a component: both store the scene object, but the life token
 * comes from whichever was passed, and a null pointer leaves the owner empty.
 */
#include "engine/TweenOwner.h"

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace velmora::engine {

TweenOwner::TweenOwner(const SceneObject& owner) : object(&owner), life(owner.LifeToken()) {}
TweenOwner::TweenOwner(const SceneObject* owner) {
  if (owner)
    *this = TweenOwner(*owner);
}
TweenOwner::TweenOwner(const Component& owner) : object(&owner.Object()), life(owner.LifeToken()) {}
TweenOwner::TweenOwner(const Component* owner) {
  if (owner)
    *this = TweenOwner(*owner);
}

} // namespace velmora::engine
