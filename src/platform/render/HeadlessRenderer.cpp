/*
 * Draws a world into an offscreen target and copies the pixels back to memory. Each capture makes
 * the context current and binds the target before FrameRenderer draws, then reads while that
 * target is still bound. The context, target and frame renderer are built in that order and
 * released in reverse.
 */
#include "platform/render/HeadlessRenderer.h"

#include "platform/render/GlApi.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/RenderTarget.h"

#include <vector>

namespace velmora::render {

// Each step needs the one before it. A failure returns early and destroys the half-built renderer,
// which is why the destructor tests context_.
std::unique_ptr<HeadlessRenderer> HeadlessRenderer::Create(glm::ivec2 size, platform::Log* log,
                                                           std::string& error) {
  std::unique_ptr<HeadlessRenderer> renderer(new HeadlessRenderer());
  renderer->size_ = size;
  renderer->context_ = OffscreenContext::Create(error);
  if (!renderer->context_)
    return nullptr;
  renderer->target_ = RenderTarget::Create(size, error);
  if (!renderer->target_)
    return nullptr;
  renderer->frames_ = FrameRenderer::Create(log, error);
  if (!renderer->frames_)
    return nullptr;
  return renderer;
}

HeadlessRenderer::~HeadlessRenderer() {
  // GL objects go while their context is still current.
  if (context_)
    context_->MakeCurrent();
  frames_.reset();
  target_.reset();
}

RgbaImage HeadlessRenderer::Capture(engine::World& world, const FrameOptions& options) {
  RgbaImage picture;
  Capture(world, options, picture);
  return picture;
}

void HeadlessRenderer::Capture(engine::World& world, const FrameOptions& options, RgbaImage& into) {
  context_->MakeCurrent();
  target_->Bind();
  frames_->Draw(world, size_, options);
  target_->Read(into);
}

void HeadlessRenderer::CaptureLayers(engine::World& world, const FrameOptions& options, RgbaImage* camera,
                                     RgbaImage* screen) {
  context_->MakeCurrent();
  target_->Bind();
  FrameOptions cameraOnly = options;
  cameraOnly.ui = false;
  // The camera layer must be read before DrawUi, which paints over the same pixels; the scene is
  // not drawn a second time.
  frames_->Draw(world, size_, cameraOnly);
  if (camera)
    target_->Read(*camera);
  if (screen) {
    frames_->DrawUi(world, size_);
    target_->Read(*screen);
  }
}

RgbaImage HeadlessRenderer::CaptureCutOut(engine::World& world, const FrameOptions& options) {
  RgbaImage picture = Capture(world, options);
  // Capture leaves the target bound; its depth is still the frame's.
  std::vector<float> depth(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y));
  // Pack alignment is context state that applies to this read. Rows of 4-byte floats need no
  // padding at 4, so they fill the vector exactly.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, size_.x, size_.y, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
  // Both are stored bottom row first, as GL reads them.
  for (std::size_t i = 0; i < depth.size(); ++i)
    picture.pixels[i * 4 + 3] = depth[i] < 1.0f ? 255 : 0;
  return picture;
}

} // namespace velmora::render
