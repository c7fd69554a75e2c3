#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace velmora::engine {

// An axis-aligned rectangle, y up (screen pixels or canvas units, from the bottom-left corner).
struct Rect2D {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 Size() const { return max - min; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  glm::vec2 Centre() const { return (min + max) * 0.5f; }
  // Edges count as inside, so a point on the border between two elements hits both.
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  Rect2D Intersect(const Rect2D& other) const {
    Rect2D r{glm::max(min, other.min), glm::min(max, other.max)};
    r.max = glm::max(r.max, r.min); // an empty overlap stays a (zero-sized) rectangle
    return r;
  }
  bool operator==(const Rect2D&) const = default;
};

} // namespace velmora::engine
