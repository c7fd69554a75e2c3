#pragma once

#include "engine/input/Touch.h"

#include <glm/vec2.hpp>

#include <span>
#include <vector>

// The geometry the gesture recognisers share. Screen pixels from the bottom-left corner, so an angle
// that grows is an anticlockwise turn on screen.
namespace velmora::engine::gesture {

glm::vec2 Centroid(std::span<const glm::vec2> points);
// Mean distance of the points from their centroid; for two fingers half their distance.
float Spread(std::span<const glm::vec2> points);
// Spread now over spread before; 1 when the earlier spread is (nearly) zero, so no ratio explodes.
float PinchRatio(std::span<const glm::vec2> before, std::span<const glm::vec2> now);
// Signed turn in degrees of the line a→b between two frames, in (-180, 180], positive anticlockwise.
float TwistDegrees(glm::vec2 aBefore, glm::vec2 bBefore, glm::vec2 aNow, glm::vec2 bNow);

// The touches a gesture uses this frame: every finger but cancelled ones (an ended finger still counts
// in its last frame, where its final movement is reported).
std::vector<Touch> GestureTouches(std::span<const Touch> touches);
std::vector<glm::vec2> Positions(std::span<const Touch> touches);
// Where each finger was in the previous frame (position minus this frame's movement).
std::vector<glm::vec2> PreviousPositions(std::span<const Touch> touches);
std::vector<int> FingerIds(std::span<const Touch> touches);

} // namespace velmora::engine::gesture
