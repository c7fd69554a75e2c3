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
  // Opaque, writing colour and depth and no stencil: where it is drawn among its like changes nothing but
  // how many hidden pixels are shaded, so nearer ones go first.
  bool frontToBack = false;
};

// The indices of `keys` in drawing order: by queue, priority and sorting order, then in creation order,
// except that within such a group a run of consecutive transparent entries is drawn farthest first and a
// run of consecutive front-to-back entries nearest first. Nothing moves across an entry of another kind
// (a stencil mask, say), so what that entry does to the ones after it stays as created.
std::vector<std::size_t> DrawOrder(const std::vector<DrawKey>& keys);

} // namespace velmora::render
