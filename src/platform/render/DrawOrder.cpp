#include "platform/render/DrawOrder.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace velmora::render {

std::vector<std::size_t> DrawOrder(const std::vector<DrawKey>& keys) {
  std::vector<std::size_t> order(keys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const DrawKey& x = keys[a];
    const DrawKey& y = keys[b];
    if (std::tie(x.queue, x.priority, x.sortingOrder) != std::tie(y.queue, y.priority, y.sortingOrder))
      return std::tie(x.queue, x.priority, x.sortingOrder) < std::tie(y.queue, y.priority, y.sortingOrder);
    if (x.transparent && y.transparent && x.distance != y.distance)
      return x.distance > y.distance;
    return x.sequence < y.sequence;
  });
  return order;
}

} // namespace velmora::render
