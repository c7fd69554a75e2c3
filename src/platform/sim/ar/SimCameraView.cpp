/*
 * Models the camera frustum for one pose. Points are brought into camera space, where z is depth
 * and the half-angle tangents bound x and y at each depth; rays and clipped polygons are turned
 * back into world space. A view is fixed once built, so a new pose needs a new view.
 */
#include "platform/sim/ar/SimCameraView.h"

#include "platform/sim/ar/SimGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velmora::sim {

// Screen sides are raised to at least 1 so that the aspect ratio and the pixel division stay
// finite.
SimCameraView::SimCameraView(const platform::Pose& pose, const SimARSettings& settings)
    : pose_(pose), screen_(static_cast<float>(std::max(settings.screenWidth, 1)),
                           static_cast<float>(std::max(settings.screenHeight, 1))),
      near_(settings.nearDistance), far_(settings.detectionRange) {
  tanHalfY_ = std::tan(glm::radians(settings.verticalFov) * 0.5f);
  tanHalfX_ = tanHalfY_ * screen_.x / screen_.y;
}

platform::ARRay SimCameraView::ScreenPointToRay(const glm::vec2& pixel) const {
  // Maps pixels to -1..1 with the centre at 0. On a 1080 x 2400 screen, pixel (1080, 1200) becomes
  // (1, 0), the middle of the right edge.
  const glm::vec2 ndc = pixel / screen_ * 2.0f - 1.0f;
  const glm::vec3 local(ndc.x * tanHalfX_, ndc.y * tanHalfY_, 1.0f);
  return {pose_.position, glm::normalize(pose_.rotation * local)};
}

bool SimCameraView::Contains(const glm::vec3& world) const {
  const glm::vec3 q = ToCamera(world);
  return q.z >= near_ && q.z <= far_ && std::abs(q.x) <= q.z * tanHalfX_ && std::abs(q.y) <= q.z * tanHalfY_;
}

std::vector<glm::vec3> SimCameraView::Clip(const std::vector<glm::vec3>& polygon) const {
  std::vector<glm::vec3> clipped;
  clipped.reserve(polygon.size());
  for (const glm::vec3& p : polygon)
    clipped.push_back(ToCamera(p));
  // The six sides of the frustum, each a linear function that is >= 0 inside.
  // Each side of the frustum as a plane n . q + d >= 0 inside.
  const std::array<glm::vec4, 6> sides = {
      glm::vec4(0, 0, 1, -near_),    glm::vec4(0, 0, -1, far_),      glm::vec4(-1, 0, tanHalfX_, 0),
      glm::vec4(1, 0, tanHalfX_, 0), glm::vec4(0, -1, tanHalfY_, 0), glm::vec4(0, 1, tanHalfY_, 0),
  };
  // Each pass cuts what the previous one left, so the result lies inside all six sides; an emptied
  // polygon ends the loop early.
  for (const glm::vec4& side : sides) {
    if (clipped.empty())
      break;
    clipped =
        ClipPolygon(clipped, [&side](const glm::vec3& q) { return glm::dot(glm::vec3(side), q) + side.w; });
  }
  for (glm::vec3& q : clipped)
    q = pose_.TransformPoint(q);
  return clipped;
}

} // namespace velmora::sim
