#pragma once

#include "engine/physics/ColliderPose.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace velmora::engine {

class Collider;

// Chooses which colliders a query may hit; it must not change any collider.
using ColliderFilter = std::function<bool(const Collider&)>;

// The colliders of one world that queries can hit (enabled, on objects active in the hierarchy), kept in
// a flat list as colliders are enabled and disabled. World poses and bounding spheres are cached and
// rebuilt on the first query after any pose in the world, or any collider's shape, changed.
// Reach it through World::State<ColliderRegistry>(); Physics is the usual front.
class ColliderRegistry {
public:
  void Add(Collider& collider, std::uint64_t poseGeneration);
  void Remove(Collider& collider);
  void MarkDirty() { dirty_ = true; }

  // `ray` needs a unit direction. Hits at exactly maxDistance count.
  std::optional<RaycastHit> Raycast(std::uint64_t poseGeneration, const Ray& ray, float maxDistance,
                                    const ColliderFilter& filter);
  // One hit per collider, nearest first (equal distances keep the order colliders were enabled in).
  std::vector<RaycastHit> RaycastAll(std::uint64_t poseGeneration, const Ray& ray, float maxDistance,
                                     const ColliderFilter& filter);

  const std::vector<Collider*>& Colliders() const { return colliders_; }

private:
  // A collider whose bounding sphere the ray meets; no hit on it lies nearer than `entry`.
  struct Candidate {
    float entry;
    std::uint32_t index;
  };

  void Refresh(std::uint64_t poseGeneration);
  void Bake(std::size_t index);
  // Sizes the cache for `count` colliders; the bound arrays are padded with never-hit entries to whole
  // blocks of the broad test.
  void ResizeCache(std::size_t count);
  // Fills candidates_ in list order with every collider whose bound the ray meets within maxDistance.
  void CollectCandidates(const Ray& ray, float maxDistance);
  bool Test(std::uint32_t index, const Ray& ray, float maxDistance, const ColliderFilter& filter,
            RaycastHit& hit) const;

  std::vector<Collider*> colliders_;
  // Parallel to colliders_ while the cache is valid. Bounding spheres are kept as separate arrays so the
  // broad test runs over blocks of them at once; a NaN radius never passes it.
  std::vector<float> boundX_, boundY_, boundZ_, boundRadius_;
  std::vector<ColliderPose> poses_;
  // Scratch of the current query.
  std::vector<float> entries_;
  std::vector<Candidate> candidates_;
  std::uint64_t generation_ = 0;
  bool dirty_ = true;
};

} // namespace velmora::engine
