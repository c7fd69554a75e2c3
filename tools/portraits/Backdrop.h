#pragma once

#include "platform/render/RgbaImage.h"

#include <glm/vec3.hpp>

namespace velmora::portraits {

// The colours behind a portrait, from a monument's own colour: lighter above, darker below.
struct Backdrop {
  glm::vec3 top{1.0f};
  glm::vec3 bottom{0.0f};

  static Backdrop Of(const glm::vec3& colour);
};

// `cutOut` (alpha 0 where nothing was drawn, any row order) shrunk by `factor` in each direction with a box
// filter, which smooths its edges, over the backdrop's gradient with a soft light behind the middle.
// Opaque, rows top first.
render::RgbaImage Compose(const render::RgbaImage& cutOut, int factor, const Backdrop& backdrop);

} // namespace velmora::portraits
