#pragma once

#include "platform/ARPose.h"
#include "platform/ARRaycast.h"
#include "platform/sim/ar/SimARSettings.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace velmora::sim {

// What the simulated camera sees from one pose: a frustum looking along the pose's +Z with +X to the
// right of the screen, cut at the near distance and at the detection range.
class SimCameraView {
public:
  SimCameraView(const platform::Pose& pose, const SimARSettings& settings);

  // The ray from the camera's position through a screen pixel (from the bottom left).
  platform::ARRay ScreenPointToRay(const glm::vec2& pixel) const;
  bool Contains(const glm::vec3& world) const;
  // The part of a convex world polygon inside the frustum (empty when none).
  std::vector<glm::vec3> Clip(const std::vector<glm::vec3>& polygon) const;
  const platform::Pose& GetPose() const { return pose_; }

private:
  glm::vec3 ToCamera(const glm::vec3& world) const { return pose_.InverseTransformPoint(world); }

  platform::Pose pose_;
  glm::vec2 screen_;
  float tanHalfX_ = 0.0f;
  float tanHalfY_ = 0.0f;
  float near_ = 0.0f;
  float far_ = 0.0f;
};

} // namespace velmora::sim
