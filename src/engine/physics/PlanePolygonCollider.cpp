/*
 * Tests a ray against a flat outline by carrying it into the object's local frame, where the plane
 * is y = 0 and the rest is a 2D question. Intersect finds the crossing there and asks
 * ContainsLocalPoint about it, while WorldBound supplies the sphere for the registry's broad test.
 * The outline's pairs hold local x in .x and local z in .y.
 */
#include "engine/physics/PlanePolygonCollider.h"

#include "engine/ComponentRegistry.h"
#include "engine/physics/ColliderPose.h"
#include "util/JsonVectors.h"

#include <nlohmann/json.hpp>

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velmora::engine {

PlanePolygonCollider::PlanePolygonCollider(std::vector<glm::vec2> points) : points_(std::move(points)) {}

std::unique_ptr<PlanePolygonCollider> PlanePolygonCollider::FromJson(const nlohmann::json& properties,
                                                                     const TemplateContext&) {
  std::vector<glm::vec2> points;
  if (const auto it = properties.find("points"); it != properties.end()) {
    if (!it->is_array())
      throw std::invalid_argument("\"points\" must be an array of [x, z] pairs");
    for (const auto& point : *it)
      points.push_back(util::JsonPair(point, "points"));
  }
  auto collider = std::make_unique<PlanePolygonCollider>(std::move(points));
  collider->SetEnabled(util::JsonBool(properties, "enabled", true));
  return collider;
}

void PlanePolygonCollider::SetPoints(std::vector<glm::vec2> points) {
  points_ = std::move(points);
  // The registry caches world bounds, so a changed outline has to be announced.
  ShapeChanged();
}

bool PlanePolygonCollider::ContainsLocalPoint(const glm::vec2& p) const {
  if (points_.size() < 3)
    return false;
  bool inside = false;
  // j trails i and starts at the last point, so the outline closes without repeating its first
  // point. For the square (0,0), (2,0), (2,2), (0,2) and p = (1,1), only the edge at x = 2 toggles
  // inside.
  for (std::size_t i = 0, j = points_.size() - 1; i < points_.size(); j = i++) {
    const glm::vec2& a = points_[i];
    const glm::vec2& b = points_[j];
    // Count crossings of a ray towards +x; the half-open test on y counts a shared vertex once.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

glm::vec4 PlanePolygonCollider::WorldBound(const ColliderPose& pose) const {
  // The radius of -1 tells an outline that encloses nothing from a real bound, whose radius is at
  // least zero.
  if (points_.size() < 3)
    return {0.0f, 0.0f, 0.0f, -1.0f};
  glm::vec2 low = points_.front(), high = points_.front();
  for (const glm::vec2& p : points_) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  const glm::vec2 middle = (low + high) * 0.5f;
  const glm::vec3 centre(pose.toWorld * glm::vec4(middle.x, 0.0f, middle.y, 1.0f));
  float radius = 0.0f;
  // Distances are measured after the transform, so non-uniform scale is accounted for.
  for (const glm::vec2& p : points_)
    radius =
        std::max(radius, glm::distance(centre, glm::vec3(pose.toWorld * glm::vec4(p.x, 0.0f, p.y, 1.0f))));
  return {centre, radius};
}

bool PlanePolygonCollider::Intersect(const ColliderPose& pose, const Ray& ray, float maxDistance,
                                     RaycastHit& hit) const {
  const glm::vec3 origin = pose.LocalPoint(ray.origin);
  // The direction must not be renormalised after the change of frame: only then is the parameter
  // found below also the world distance.
  const glm::vec3 direction = pose.LocalDirection(ray.direction);
  if (std::abs(direction.y) < 1e-12f)
    return false; // parallel to the plane
  // With origin.y = 3 and direction.y = -0.5 this gives 6; a negative value puts the plane behind
  // the ray.
  const float distance = -origin.y / direction.y;
  if (distance < 0.0f || distance > maxDistance)
    return false;
  const glm::vec3 local = origin + direction * distance;
  if (!ContainsLocalPoint({local.x, local.z}))
    return false;
  glm::vec3 normal = pose.WorldNormal(glm::vec3(0.0f, 1.0f, 0.0f));
  if (glm::dot(normal, ray.direction) > 0.0f)
    normal = -normal;
  hit.distance = distance;
  hit.point = ray.GetPoint(distance);
  hit.normal = normal;
  return true;
}

} // namespace velmora::engine
