#pragma once

#include "engine/physics/Collider.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace velmora::engine {

struct TemplateContext;

// A flat polygon (convex or concave) in the object's local XZ plane, as AR planes report their outline:
// a ray hits it where it crosses the plane inside the polygon (even-odd rule), from either side; the hit
// normal faces the side the ray came from. Fewer than three points are never hit.
// Template entry: {"type": "PlanePolygonCollider", "points": [[x,z], ...], "enabled": true}.
class PlanePolygonCollider final : public Collider {
public:
  PlanePolygonCollider() = default;
  explicit PlanePolygonCollider(std::vector<glm::vec2> points);
  static std::unique_ptr<PlanePolygonCollider> FromJson(const nlohmann::json& properties,
                                                        const TemplateContext& context);

  // Outline points as (x, z) of the local frame.
  const std::vector<glm::vec2>& Points() const { return points_; }
  void SetPoints(std::vector<glm::vec2> points);
  // Whether a local (x, z) lies inside the outline.
  bool ContainsLocalPoint(const glm::vec2& xz) const;

  glm::vec4 WorldBound(const ColliderPose& pose) const override;
  bool Intersect(const ColliderPose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const override;

private:
  std::vector<glm::vec2> points_;
};

} // namespace velmora::engine
