/*
 * Holds the latest report of one plane and passes it on to the object's transform and colliders.
 */
#include "engine/ar/ARPlane.h"

#include "engine/SceneObject.h"
#include "engine/physics/PlanePolygonCollider.h"

#include <nlohmann/json.hpp>

namespace velmora::engine {

std::unique_ptr<ARPlane> ARPlane::FromJson(const nlohmann::json& /*properties*/,
                                           const TemplateContext& /*context*/) {
  return std::make_unique<ARPlane>();
}

void ARPlane::Apply(const platform::PlaneData& data) {
  // Compared before data_ is overwritten; afterwards both outlines would be equal and the
  // colliders would never get new points.
  const bool outlineChanged = data.boundary != data_.boundary;
  data_ = data;
  GetTransform().SetPositionAndRotation(data.center.position, data.center.rotation);
  if (outlineChanged)
    for (PlanePolygonCollider* collider : Object().GetComponents<PlanePolygonCollider>())
      collider->SetPoints(data.boundary);
}

} // namespace velmora::engine
