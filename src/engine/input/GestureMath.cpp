/*
 * Stateless helpers that reduce a frame's touches to positions, finger ids, spread and angle.
 * Current and previous positions keep the order of the touches given, so taken from one list,
 * index i is the same finger in both. Degenerate input gives a neutral result: a zero centroid or
 * spread, ratio 1, angle 0.
 */
#include "engine/input/GestureMath.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace velmora::engine::gesture {

namespace {
constexpr float kMinSpread = 1e-4f;
}

glm::vec2 Centroid(std::span<const glm::vec2> points) {
  if (points.empty())
    return glm::vec2(0.0f);
  glm::vec2 sum(0.0f);
  for (const glm::vec2& p : points)
    sum += p;
  return sum / static_cast<float>(points.size());
}

float Spread(std::span<const glm::vec2> points) {
  if (points.size() < 2)
    return 0.0f;
  // For points (0,0) and (6,8) the centroid is (3,4), each point is 5 away, and the spread is 5.
  const glm::vec2 centre = Centroid(points);
  float sum = 0.0f;
  for (const glm::vec2& p : points)
    sum += glm::length(p - centre);
  return sum / static_cast<float>(points.size());
}

float PinchRatio(std::span<const glm::vec2> before, std::span<const glm::vec2> now) {
  const float earlier = Spread(before);
  if (earlier < kMinSpread)
    return 1.0f;
  // Only the earlier spread is a divisor, so fingers that meet now give a ratio near 0, not 1.
  return Spread(now) / earlier;
}

float TwistDegrees(glm::vec2 aBefore, glm::vec2 bBefore, glm::vec2 aNow, glm::vec2 bNow) {
  const glm::vec2 from = bBefore - aBefore;
  const glm::vec2 to = bNow - aNow;
  if (glm::length(from) < kMinSpread || glm::length(to) < kMinSpread)
    return 0.0f;
  // atan2 of the cross and dot products gives the signed angle directly, without wrapping trouble.
  const float cross = from.x * to.y - from.y * to.x;
  const float dot = glm::dot(from, to);
  // From (1,0) to (0,1) cross is 1 and dot 0, which gives +90.
  float degrees = glm::degrees(std::atan2(cross, dot));
  // atan2 can return -180 for a half turn when cross is a negative zero; folding it keeps the
  // range half-open.
  if (degrees <= -180.0f)
    degrees = 180.0f;
  return degrees;
}

std::vector<Touch> GestureTouches(std::span<const Touch> touches) {
  std::vector<Touch> used;
  for (const Touch& touch : touches)
    if (touch.phase != TouchPhase::Canceled)
      used.push_back(touch);
  return used;
}

std::vector<glm::vec2> Positions(std::span<const Touch> touches) {
  std::vector<glm::vec2> points;
  points.reserve(touches.size());
  for (const Touch& touch : touches)
    points.push_back(touch.position);
  return points;
}

std::vector<glm::vec2> PreviousPositions(std::span<const Touch> touches) {
  std::vector<glm::vec2> points;
  points.reserve(touches.size());
  for (const Touch& touch : touches)
    points.push_back(touch.position - touch.delta);
  return points;
}

std::vector<int> FingerIds(std::span<const Touch> touches) {
  std::vector<int> ids;
  ids.reserve(touches.size());
  for (const Touch& touch : touches)
    ids.push_back(touch.fingerId);
  return ids;
}

} // namespace velmora::engine::gesture
