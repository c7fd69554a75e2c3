#pragma once

#include "platform/render/RgbaImage.h"

#include <glm/vec2.hpp>

namespace velmora::render {

// A 2D RGBA texture, uploaded bottom row first so v = 0 is the picture's bottom edge. Linear filtering,
// clamped edges. Needs a current context.
class Texture {
public:
  explicit Texture(const RgbaImage& image);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  void Bind(int unit = 0) const;
  glm::ivec2 Size() const { return size_; }

private:
  unsigned id_ = 0;
  glm::ivec2 size_{0};
};

// A magenta and black checkerboard: what a missing picture looks like.
RgbaImage PlaceholderPicture(int size = 64);

} // namespace velmora::render
