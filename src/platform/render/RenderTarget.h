#pragma once

#include "platform/render/RgbaImage.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace velmora::render {

// A framebuffer object of a fixed size: RGBA8 colour and a combined 24-bit depth and 8-bit stencil buffer.
// Needs a current GL context for its whole life.
class RenderTarget {
public:
  static std::unique_ptr<RenderTarget> Create(glm::ivec2 size, std::string& error);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  glm::ivec2 Size() const { return size_; }
  unsigned Framebuffer() const { return framebuffer_; }
  void Bind() const;
  // The picture as the phone shows it (opaque), stored bottom row first as GL reads it. Reading into the
  // same image again reuses its storage.
  void Read(RgbaImage& into) const;
  RgbaImage Read() const;

private:
  RenderTarget() = default;

  glm::ivec2 size_{0};
  unsigned framebuffer_ = 0;
  unsigned colour_ = 0;
  unsigned depthStencil_ = 0;
};

} // namespace velmora::render
