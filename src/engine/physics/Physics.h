#pragma once

#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <optional>
#include <vector>

namespace velmora::engine {

class World;

// Ray casts against the colliders of a world: only enabled colliders on objects active in the hierarchy
// are hit. The ray's direction need not be unit length (distances are in world units along it); a zero
// direction or a negative or NaN maxDistance hits nothing.
class Physics {
public:
  // The nearest hit within maxDistance.
  static std::optional<RaycastHit> Raycast(World& world, const Ray& ray,
                                           float maxDistance = kUnlimitedDistance,
                                           const ColliderFilter& filter = {});
  // Every collider hit within maxDistance, nearest first.
  static std::vector<RaycastHit> RaycastAll(World& world, const Ray& ray,
                                            float maxDistance = kUnlimitedDistance,
                                            const ColliderFilter& filter = {});
};

} // namespace velmora::engine
