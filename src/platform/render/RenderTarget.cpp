#include "platform/render/RenderTarget.h"

#include "platform/render/GlApi.h"

#include <cstring>

namespace velmora::render {

std::unique_ptr<RenderTarget> RenderTarget::Create(glm::ivec2 size, std::string& error) {
  if (size.x <= 0 || size.y <= 0) {
    error = "render target of no size";
    return nullptr;
  }
  std::unique_ptr<RenderTarget> target(new RenderTarget());
  target->size_ = size;
  glGenFramebuffers(1, &target->framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer_);
  glGenRenderbuffers(1, &target->colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, target->colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target->colour_);
  glGenRenderbuffers(1, &target->depthStencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, target->depthStencil_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            target->depthStencil_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the framebuffer object is incomplete";
    return nullptr;
  }
  return target;
}

RenderTarget::~RenderTarget() {
  if (depthStencil_)
    glDeleteRenderbuffers(1, &depthStencil_);
  if (colour_)
    glDeleteRenderbuffers(1, &colour_);
  if (framebuffer_)
    glDeleteFramebuffers(1, &framebuffer_);
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_.x, size_.y);
}

RgbaImage RenderTarget::Read() const {
  RgbaImage image(size_.x, size_.y);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> bottomUp(image.pixels.size());
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const std::size_t row = static_cast<std::size_t>(size_.x) * 4;
  for (int y = 0; y < size_.y; ++y)
    std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * row,
                bottomUp.data() + static_cast<std::size_t>(size_.y - 1 - y) * row, row);
  // A phone's screen has no transparency.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4)
    image.pixels[i] = 255;
  return image;
}

} // namespace velmora::render
