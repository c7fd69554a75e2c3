#pragma once

#include "engine/render/Bounds.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace velmora::portraits {

// The box a head-and-shoulders picture shows. With heads: around them, reaching down to the chest and out
// to the shoulders, and up over what they wear, all in proportion to the heads' height. Without heads (a
// village, a tree): the whole model.
engine::Bounds BustBox(const std::vector<engine::Bounds>& heads, const engine::Bounds& whole);

// A camera looking at a box from the front (-Z, where the visitor stands) turned `yawDegrees` towards
// +X and `pitchDegrees` down, far enough back that every corner of the box lies inside the picture with
// `margin` (a share of the half-width and half-height) to spare.
struct Framing {
  float yawDegrees = 35.0f;
  float pitchDegrees = 10.0f;
  float verticalFovDegrees = 30.0f;
  float aspect = 0.8f; // width / height
  float margin = 0.05f;
};

struct CameraPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // looks along its +Z, +Y up
};

CameraPose FrameBox(const engine::Bounds& box, const Framing& framing);

} // namespace velmora::portraits
