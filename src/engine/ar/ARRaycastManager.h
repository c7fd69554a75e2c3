#pragma once

#include "engine/Component.h"
#include "engine/ar/ARRaycastHit.h"
#include "engine/ar/ARTypes.h"
#include "engine/physics/Ray.h"

#include <glm/vec2.hpp>

#include <vector>

namespace velmora::engine {

// Ray casts against the AR session's trackables (planes within their detected polygon). `hits` is
// cleared and filled nearest first; the result tells whether anything was hit. A disabled manager, or a
// session that does not run, hits nothing.
class ARRaycastManager : public Component {
public:
  // From a screen point in pixels from the bottom left, through the AR camera.
  bool Raycast(const glm::vec2& screenPoint, std::vector<ARRaycastHit>& hits,
               TrackableType types = TrackableType::PlaneWithinPolygon) const;
  // Along a world ray.
  bool Raycast(const Ray& ray, std::vector<ARRaycastHit>& hits,
               TrackableType types = TrackableType::PlaneWithinPolygon) const;

private:
  bool Fill(const std::vector<platform::RaycastHitData>& found, std::vector<ARRaycastHit>& hits) const;
};

} // namespace velmora::engine
