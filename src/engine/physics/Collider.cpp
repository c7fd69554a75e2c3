/*
 * Keeps a collider listed in its world's ColliderRegistry while enabled, and casts rays against
 * this shape alone. registry_ doubles as the listed flag, so a repeated enable or disable does
 * nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/ColliderPose.h"
#include "engine/physics/ColliderRegistry.h"

namespace velmora::engine {

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
  const auto unit = CastableRay(ray, maxDistance);
  if (!unit)
    return std::nullopt;
  const ColliderPose pose = ColliderPose::Of(GetTransform());
  RaycastHit hit;
  // invertible is tested first, because without an inverse toLocal stays the identity and
  // Intersect would work in the wrong frame.
  if (!pose.invertible || !Intersect(pose, *unit, maxDistance, hit))
    return std::nullopt;
  hit.collider = const_cast<Collider*>(this);
  hit.object = &Object();
  return hit;
}

void Collider::OnEnabled() {
  if (registry_)
    return;
  registry_ = &GetWorld().State<ColliderRegistry>();
  registry_->Add(*this, GetWorld().PoseGeneration());
}

void Collider::OnDisabled() {
  if (!registry_)
    return;
  registry_->Remove(*this);
  registry_ = nullptr;
}

void Collider::ShapeChanged() {
  if (registry_)
    registry_->MarkDirty();
}

} // namespace velmora::engine
