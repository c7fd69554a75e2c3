#pragma once

#include "engine/Component.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <glm/vec4.hpp>

#include <optional>

namespace velmora::engine {

class ColliderRegistry;
struct ColliderPose;

// Base of the shapes that ray casts hit. While it is enabled on an object active in the hierarchy, a
// collider is listed in its world's ColliderRegistry; physics queries only look at that list.
// A ray that starts inside a solid shape does not hit that shape (it only hits surfaces it enters).
class Collider : public Component {
public:
  // This collider alone, at its current pose (no registry involved, enabled or not).
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimitedDistance) const;

  // For the registry: a world bounding sphere (xyz centre, w radius; w < 0 when nothing can be hit) and the
  // exact test. `ray` has a unit direction; a hit fills point, normal and distance only.
  virtual glm::vec4 WorldBound(const ColliderPose& pose) const = 0;
  virtual bool Intersect(const ColliderPose& pose, const Ray& ray, float maxDistance,
                         RaycastHit& hit) const = 0;

protected:
  // Subclasses that override these must call them.
  void OnEnabled() override;
  void OnDisabled() override;
  // Setters of the shape call this so cached world bounds are rebuilt.
  void ShapeChanged();

private:
  ColliderRegistry* registry_ = nullptr; // set while listed
};

} // namespace velmora::engine
