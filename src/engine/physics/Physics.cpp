/*
 * Screens a cast before it reaches the world's collider registry: an uncastable ray yields an
 * empty result at once, and a castable one goes on with the world's current pose generation.
 */
#include "engine/physics/Physics.h"

#include "engine/World.h"

namespace velmora::engine {

std::optional<RaycastHit> Physics::Raycast(World& world, const Ray& ray, float maxDistance,
                                           const ColliderFilter& filter) {
  const auto unit = CastableRay(ray, maxDistance);
  if (!unit)
    return std::nullopt;
  // Passing the unit ray keeps distances in world units: a direction of (0, 0, 2) is cast as (0,
  // 0, 1).
  return world.State<ColliderRegistry>().Raycast(world.PoseGeneration(), *unit, maxDistance, filter);
}

std::vector<RaycastHit> Physics::RaycastAll(World& world, const Ray& ray, float maxDistance,
                                            const ColliderFilter& filter) {
  const auto unit = CastableRay(ray, maxDistance);
  if (!unit)
    return {};
  return world.State<ColliderRegistry>().RaycastAll(world.PoseGeneration(), *unit, maxDistance, filter);
}

} // namespace velmora::engine
