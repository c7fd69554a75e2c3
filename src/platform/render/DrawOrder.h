#pragma once

#include <cstddef>
#include <vector>

namespace velmora::render {

// What decides when a renderer's material is drawn.
struct DrawKey {
  int queue = 2000;         // render queue: lower first
  int priority = 0;         // renderer priority: lower first within a queue
  int sortingOrder = 0;     // lower first within equal priority
  bool transparent = false; // blended: farther ones first, so nearer ones blend over them
  float distance = 0.0f;    // from the camera
  std::size_t sequence = 0; // creation order: the last tie-breaker, so frames are reproducible
};

// The indices of `keys` in drawing order.
std::vector<std::size_t> DrawOrder(const std::vector<DrawKey>& keys);

} // namespace velmora::render
