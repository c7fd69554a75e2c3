/*
 * Computes drawing order as indices, leaving the keys untouched. One sort sets the basic order,
 * then neighbouring entries of the same group and kind are reordered by distance.
 */
#include "platform/render/DrawOrder.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace velmora::render {

namespace {

enum class Kind { AsCreated, FarthestFirst, NearestFirst };

// Transparency wins over frontToBack when both are set.
Kind KindOf(const DrawKey& key) {
  if (key.transparent)
    return Kind::FarthestFirst;
  return key.frontToBack ? Kind::NearestFirst : Kind::AsCreated;
}

bool SameGroup(const DrawKey& x, const DrawKey& y) {
  return std::tie(x.queue, x.priority, x.sortingOrder) == std::tie(y.queue, y.priority, y.sortingOrder);
}

} // namespace

std::vector<std::size_t> DrawOrder(const std::vector<DrawKey>& keys) {
  std::vector<std::size_t> order(keys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const DrawKey& x = keys[a];
    const DrawKey& y = keys[b];
    return std::tie(x.queue, x.priority, x.sortingOrder, x.sequence) <
           std::tie(y.queue, y.priority, y.sortingOrder, y.sequence);
  });
  // Within one group, transparent entries at distances 5 and 9, an as-created one, then
  // transparent ones at 3 and 7 come out as 9, 5, the as-created one, 7, 3.
  for (auto run = order.begin(); run != order.end();) {
    const DrawKey& first = keys[*run];
    const Kind kind = KindOf(first);
    auto end = std::find_if(run, order.end(), [&](std::size_t i) {
      return !SameGroup(keys[i], first) || KindOf(keys[i]) != kind;
    });
    // The stable sort keeps creation order among equal distances.
    if (kind != Kind::AsCreated)
      std::stable_sort(run, end, [&](std::size_t a, std::size_t b) {
        return kind == Kind::FarthestFirst ? keys[a].distance > keys[b].distance
                                           : keys[a].distance < keys[b].distance;
      });
    run = end;
  }
  return order;
}

} // namespace velmora::render
