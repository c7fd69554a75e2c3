/*
 * Finds the backgrounds on active objects, then checks each component's own enabled state, which
 * the search does not filter on.
 */
#include "engine/ar/ARCameraBackground.h"

#include "engine/World.h"

#include <algorithm>

namespace velmora::engine {

bool ARCameraBackground::AnyShowing(const World& world) {
  const auto all = world.FindObjectsOfType<ARCameraBackground>();
  return std::any_of(all.begin(), all.end(),
                     [](const ARCameraBackground* b) { return b->IsActiveAndEnabled(); });
}

} // namespace velmora::engine
