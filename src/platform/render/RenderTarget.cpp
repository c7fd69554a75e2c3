/*
 * Creates a framebuffer object with its two renderbuffers, binds it for drawing and reads its
 * pixels back. Create, Bind and Read all leave this framebuffer bound, so code that draws
 * elsewhere afterwards has to bind its own target.
 */
#include "platform/render/RenderTarget.h"

#include "platform/render/GlApi.h"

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
  // Returning early frees what was made, as the destructor deletes each object whose name is not
  // 0.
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

// The viewport is set along with the framebuffer because GL keeps it as separate state, which
// would otherwise still have the size of the previous target.
void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_.x, size_.y);
}

void RenderTarget::Read(RgbaImage& into) const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // A phone's screen has no transparency: the driver sets every alpha before the read.
  glDisable(GL_SCISSOR_TEST);
  // A clear obeys the scissor and the colour mask, so the scissor is off to reach the whole
  // picture and only alpha is writable: (200, 10, 10, 128) becomes (200, 10, 10, 255). The mask is
  // restored afterwards, but the scissor test stays off and the clear colour stays changed.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  into.width = size_.x;
  into.height = size_.y;
  into.bottomUp = true;
  into.pixels.resize(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 4);
  // Rows must follow one another without padding, since RgbaImage computes offsets from width * 4
  // alone.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, into.pixels.data());
}

RgbaImage RenderTarget::Read() const {
  RgbaImage image;
  Read(image);
  return image;
}

} // namespace velmora::render
