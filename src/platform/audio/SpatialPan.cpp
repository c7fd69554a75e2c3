/*
 * Splits a source's level between left and right by its direction, after lowering it with
 * distance.
 */
#include "platform/audio/SpatialPan.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora::platform::audio {

namespace {
constexpr float kMinDistance = 1.0f; // full level inside this radius
} // namespace

StereoGain SpatialPan(const glm::vec3& source, const glm::vec3& listener, const glm::vec3& listenerRight) {
  const glm::vec3 offset = source - listener;
  const float distance = glm::length(offset);
  const float attenuation = kMinDistance / std::max(distance, kMinDistance);
  float pan = 0.0f; // -1 left .. 1 right
  const float rightLength = glm::length(listenerRight);
  // Without a usable direction the pan stays centred, which avoids dividing by zero.
  if (distance > 1e-6f && rightLength > 1e-6f)
    pan = std::clamp(glm::dot(offset / distance, listenerRight / rightLength), -1.0f, 1.0f);
  // Pan -1..1 becomes 0..pi/2; at 0 both sides get about 0.707 of the attenuation, so total power
  // does not change with direction.
  const float angle = (pan + 1.0f) * static_cast<float>(std::numbers::pi) / 4.0f;
  return {attenuation * std::cos(angle), attenuation * std::sin(angle)};
}

} // namespace velmora::platform::audio
