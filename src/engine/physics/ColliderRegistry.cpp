#include "engine/physics/ColliderRegistry.h"

#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora::engine {

void ColliderRegistry::Add(Collider& collider, std::uint64_t poseGeneration) {
  if (std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end())
    return;
  colliders_.push_back(&collider);
  // Colliders are switched on and off every frame during placement: keep a valid cache valid.
  if (!dirty_ && generation_ == poseGeneration) {
    ResizeCache(colliders_.size());
    Bake(colliders_.size() - 1);
  } else {
    dirty_ = true;
  }
}

void ColliderRegistry::Remove(Collider& collider) {
  const auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
  if (it == colliders_.end())
    return;
  const auto index = it - colliders_.begin();
  colliders_.erase(it);
  if (dirty_)
    return;
  for (auto* bound : {&boundX_, &boundY_, &boundZ_, &boundRadius_})
    bound->erase(bound->begin() + index);
  poses_.erase(poses_.begin() + index);
  ResizeCache(colliders_.size());
}

namespace {
// Colliders per block of the broad test: a fixed count the compiler can turn into vector instructions.
constexpr std::size_t kBlock = 4; // the candidate scan below reads blocks of exactly four
} // namespace

void ColliderRegistry::ResizeCache(std::size_t count) {
  const std::size_t padded = (count + kBlock - 1) / kBlock * kBlock;
  for (auto* bound : {&boundX_, &boundY_, &boundZ_})
    bound->resize(padded, 0.0f);
  boundRadius_.resize(padded, std::numeric_limits<float>::quiet_NaN());
  poses_.resize(count);
}

void ColliderRegistry::Bake(std::size_t index) {
  const Collider& collider = *colliders_[index];
  poses_[index] = ColliderPose::Of(collider.GetTransform());
  const glm::vec4 bound =
      poses_[index].invertible ? collider.WorldBound(poses_[index]) : glm::vec4(0, 0, 0, -1);
  boundX_[index] = bound.x;
  boundY_[index] = bound.y;
  boundZ_[index] = bound.z;
  // A little slack so rounding never rejects a ray that grazes the shape.
  boundRadius_[index] = bound.w < 0.0f ? std::numeric_limits<float>::quiet_NaN() : bound.w * 1.0001f + 1e-5f;
}

void ColliderRegistry::Refresh(std::uint64_t poseGeneration) {
  if (!dirty_ && generation_ == poseGeneration)
    return;
  // Padding from earlier sizes must read as never hit again.
  boundRadius_.clear();
  ResizeCache(colliders_.size());
  for (std::size_t i = 0; i < colliders_.size(); ++i)
    Bake(i);
  generation_ = poseGeneration;
  dirty_ = false;
}

namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();

// The broad test of one ray against `blocks` × kBlock bounding spheres, written so that it compiles to
// vector code: separate arrays that do not alias, no branches, and a count the block size divides.
// A bound passes when the ray's line crosses it and it lies neither wholly behind the origin nor beyond
// the limit; along − radius is then a lower bound of any hit distance on it. Others get kNever.
void BroadTest(const float* __restrict x, const float* __restrict y, const float* __restrict z,
               const float* __restrict radius, float* __restrict entry, std::size_t blocks, const Ray& ray,
               float maxDistance) {
  const float ox = ray.origin.x, oy = ray.origin.y, oz = ray.origin.z;
  const float dx = ray.direction.x, dy = ray.direction.y, dz = ray.direction.z;
  for (std::size_t i = 0; i < blocks * kBlock; ++i) {
    const float cx = x[i] - ox, cy = y[i] - oy, cz = z[i] - oz;
    const float along = cx * dx + cy * dy + cz * dz;
    // The perpendicular offset is computed directly rather than as |c|² − along², which cancels badly
    // far from the origin.
    const float px = cx - dx * along, py = cy - dy * along, pz = cz - dz * along;
    const float offsetSquared = px * px + py * py + pz * pz;
    const float r = radius[i];
    const bool crosses = (offsetSquared <= r * r) & (along >= -r) & (along - r <= maxDistance);
    entry[i] = crosses ? along - r : kNever;
  }
}

} // namespace

void ColliderRegistry::CollectCandidates(const Ray& ray, float maxDistance) {
  const std::size_t padded = boundRadius_.size();
  entries_.resize(padded);
  BroadTest(boundX_.data(), boundY_.data(), boundZ_.data(), boundRadius_.data(), entries_.data(),
            padded / kBlock, ray, maxDistance);
  candidates_.clear();
  // Most blocks hold no candidate: skip them with one test each.
  const float* entry = entries_.data();
  for (std::size_t block = 0; block < padded; block += kBlock) {
    if (std::min({entry[block], entry[block + 1], entry[block + 2], entry[block + 3]}) == kNever)
      continue;
    for (std::size_t i = block; i < block + kBlock; ++i)
      if (entry[i] != kNever)
        candidates_.push_back({entry[i], static_cast<std::uint32_t>(i)});
  }
}

bool ColliderRegistry::Test(std::uint32_t index, const Ray& ray, float maxDistance,
                            const ColliderFilter& filter, RaycastHit& hit) const {
  Collider& collider = *colliders_[index];
  if (filter && !filter(collider))
    return false;
  if (!collider.Intersect(poses_[index], ray, maxDistance, hit))
    return false;
  hit.collider = &collider;
  hit.object = &collider.Object();
  return true;
}

std::optional<RaycastHit> ColliderRegistry::Raycast(std::uint64_t poseGeneration, const Ray& ray,
                                                    float maxDistance, const ColliderFilter& filter) {
  Refresh(poseGeneration);
  CollectCandidates(ray, maxDistance);
  // Nearest bounds first: once a bound starts beyond the best hit, nothing after it can be nearer.
  std::sort(candidates_.begin(), candidates_.end(),
            [](const Candidate& a, const Candidate& b) { return a.entry < b.entry; });
  std::optional<RaycastHit> nearest;
  std::uint32_t nearestIndex = 0;
  float limit = maxDistance;
  RaycastHit hit;
  for (const Candidate& candidate : candidates_) {
    if (candidate.entry > limit)
      break;
    if (!Test(candidate.index, ray, limit, filter, hit))
      continue;
    // Of two equally near colliders the one listed first wins, whatever their bounds.
    if (nearest && (hit.distance > nearest->distance ||
                    (hit.distance == nearest->distance && candidate.index > nearestIndex)))
      continue;
    nearest = hit;
    nearestIndex = candidate.index;
    limit = hit.distance;
  }
  return nearest;
}

std::vector<RaycastHit> ColliderRegistry::RaycastAll(std::uint64_t poseGeneration, const Ray& ray,
                                                     float maxDistance, const ColliderFilter& filter) {
  Refresh(poseGeneration);
  CollectCandidates(ray, maxDistance);
  std::vector<RaycastHit> hits;
  RaycastHit hit;
  for (const Candidate& candidate : candidates_) // list order, so the stable sort keeps it for ties
    if (Test(candidate.index, ray, maxDistance, filter, hit))
      hits.push_back(hit);
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

} // namespace velmora::engine
