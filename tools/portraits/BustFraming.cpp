#include "BustFraming.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace velmora::portraits {

namespace {

// Measured in head heights from the heads' box.
constexpr float kChestBelow = 1.3f;
constexpr float kShoulderAside = 0.9f;
constexpr float kHatAbove = 0.5f;

} // namespace

engine::Bounds BustBox(const std::vector<engine::Bounds>& heads, const engine::Bounds& whole) {
  if (heads.empty())
    return whole;
  glm::vec3 low = heads.front().Min();
  glm::vec3 high = heads.front().Max();
  for (const engine::Bounds& head : heads) {
    low = glm::min(low, head.Min());
    high = glm::max(high, head.Max());
  }
  float headHeight = 0.0f;
  for (const engine::Bounds& head : heads)
    headHeight = std::max(headHeight, head.size.y);
  const glm::vec3 grow(kShoulderAside * headHeight, 0.0f, kShoulderAside * headHeight);
  low -= grow;
  high += grow;
  low.y -= kChestBelow * headHeight;
  high.y += kHatAbove * headHeight;
  // What is framed stays within the model: a bust never reaches below its base.
  low.y = std::max(low.y, whole.Min().y);
  return engine::Bounds::FromMinMax(low, high);
}

CameraPose FrameBox(const engine::Bounds& box, const Framing& framing) {
  const glm::quat turn = glm::angleAxis(glm::radians(-framing.yawDegrees), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(framing.pitchDegrees), glm::vec3(1, 0, 0));
  const glm::vec3 forward = turn * glm::vec3(0, 0, 1);
  const glm::vec3 right = turn * glm::vec3(1, 0, 0);
  const glm::vec3 up = turn * glm::vec3(0, 1, 0);
  const float tanV = std::tan(glm::radians(framing.verticalFovDegrees) * 0.5f) * (1.0f - framing.margin);
  const float tanH = tanV * framing.aspect;
  // The camera sits `distance` back from the box's centre along its view; a corner at offset o is seen at
  // depth distance + o·forward and must satisfy |o·right| <= depth·tanH and |o·up| <= depth·tanV.
  float distance = 0.0f;
  const glm::vec3 half = box.Extents();
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 o((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                      (corner & 4) ? half.z : -half.z);
    const float depthAlong = glm::dot(o, forward);
    distance = std::max(distance, std::abs(glm::dot(o, right)) / tanH - depthAlong);
    distance = std::max(distance, std::abs(glm::dot(o, up)) / tanV - depthAlong);
  }
  return {box.center - forward * distance, turn};
}

} // namespace velmora::portraits
