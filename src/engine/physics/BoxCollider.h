#pragma once

#include "engine/physics/Collider.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec3.hpp>

#include <memory>

namespace velmora::engine {

struct TemplateContext;

// A box given by its centre and size in the object's local frame; the world transform (with scale, and
// the shear a scaled parent may add) places it.
// Template entry: {"type": "BoxCollider", "center": [x,y,z], "size": [x,y,z], "enabled": true}.
class BoxCollider final : public Collider {
public:
  BoxCollider() = default;
  BoxCollider(const glm::vec3& center, const glm::vec3& size);
  static std::unique_ptr<BoxCollider> FromJson(const nlohmann::json& properties,
                                               const TemplateContext& context);

  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  const glm::vec3& Size() const { return size_; }
  // Negative extents count as their magnitude.
  void SetSize(const glm::vec3& size);

  glm::vec4 WorldBound(const ColliderPose& pose) const override;
  bool Intersect(const ColliderPose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const override;

private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

} // namespace velmora::engine
