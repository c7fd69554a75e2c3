/*
 * Answers by searching the world's occlusion managers afresh on each call, so nothing is cached;
 * with none present the answer is false.
 */
#include "engine/ar/AROcclusionManager.h"

#include "engine/World.h"

#include <algorithm>

namespace velmora::engine {

bool AROcclusionManager::AnyOccluding(const World& world) {
  const auto all = world.FindObjectsOfType<AROcclusionManager>();
  return std::any_of(all.begin(), all.end(),
                     [](const AROcclusionManager* m) { return m->IsActiveAndEnabled(); });
}

} // namespace velmora::engine
