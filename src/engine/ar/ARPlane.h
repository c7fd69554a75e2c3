#pragma once

#include "engine/Component.h"
#include "engine/ar/ARTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace velmora::engine {

struct TemplateContext;

// A detected plane on its plane object, kept up to date by the plane manager. The object stands at the
// plane's centre pose (+Y the normal); the boundary is the outline in that frame's (x, z). A
// PlanePolygonCollider on the object gets the same outline, so physics ray casts hit the plane.
// Template entry: {"type": "ARPlane"}.
class ARPlane : public Component {
public:
  static std::unique_ptr<ARPlane> FromJson(const nlohmann::json& properties, const TemplateContext& context);

  TrackableId GetTrackableId() const { return data_.id; }
  PlaneAlignment Alignment() const { return data_.alignment; }
  bool IsVertical() const { return data_.alignment == PlaneAlignment::Vertical; }
  const std::vector<glm::vec2>& Boundary() const { return data_.boundary; }
  // World centre and normal, as last reported.
  glm::vec3 Center() const { return data_.center.position; }
  glm::vec3 Normal() const { return data_.Normal(); }
  const Pose& CenterPose() const { return data_.center; }
  glm::vec2 Extents() const { return data_.extents; }
  glm::vec2 Size() const { return data_.Size(); }
  TrackingState GetTrackingState() const { return data_.trackingState; }

  // Takes a report of the plane: pose of the object, outline of its collider.
  void Apply(const platform::PlaneData& data);

private:
  platform::PlaneData data_;
};

} // namespace velmora::engine
