#pragma once

#include <glm/vec3.hpp>

namespace velmora::platform::audio {

struct StereoGain {
  float left = 1.0f;
  float right = 1.0f;
};

// Distance attenuation (inverse distance beyond 1 m) and equal-power left/right panning of a source
// seen from the listener.
StereoGain SpatialPan(const glm::vec3& source, const glm::vec3& listener, const glm::vec3& listenerRight);

} // namespace velmora::platform::audio
