#pragma once

#include "engine/physics/Collider.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec3.hpp>

#include <memory>

namespace velmora::engine {

struct TemplateContext;

// A sphere around a local centre. It stays a sphere under non-uniform scale: the radius is scaled by the
// largest magnitude of the object's lossy scale.
// Template entry: {"type": "SphereCollider", "center": [x,y,z], "radius": r, "enabled": true}.
class SphereCollider final : public Collider {
public:
  SphereCollider() = default;
  SphereCollider(const glm::vec3& center, float radius);
  static std::unique_ptr<SphereCollider> FromJson(const nlohmann::json& properties,
                                                  const TemplateContext& context);

  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  float Radius() const { return radius_; }
  // A negative radius counts as its magnitude.
  void SetRadius(float radius);

  glm::vec4 WorldBound(const ColliderPose& pose) const override;
  bool Intersect(const ColliderPose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const override;

private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
};

} // namespace velmora::engine
