#include "platform/render/FrameRenderer.h"

#include "platform/render/GlApi.h"
#include "platform/render/RenderResources.h"
#include "platform/render/ScenePass.h"
#include "platform/render/UiPass.h"
#include "platform/render/ViewCamera.h"

namespace velmora::render {

namespace {

// What the camera sees beyond the room (an open door, a window): a pale grey.
constexpr glm::vec4 kBeyondTheRoom{0.62f, 0.64f, 0.66f, 1.0f};

} // namespace

FrameRenderer::FrameRenderer() = default;
FrameRenderer::~FrameRenderer() = default;

std::unique_ptr<FrameRenderer> FrameRenderer::Create(platform::Log* log, std::string& error) {
  std::unique_ptr<FrameRenderer> renderer(new FrameRenderer());
  renderer->resources_ = std::make_unique<RenderResources>(log);
  if (!renderer->resources_->Build(error))
    return nullptr;
  renderer->scene_ = std::make_unique<ScenePass>(*renderer->resources_);
  renderer->ui_ = std::make_unique<UiPass>(*renderer->resources_);
  return renderer;
}

void FrameRenderer::SetRoom(RoomScene room) { scene_->SetRoom(std::move(room)); }

void FrameRenderer::Draw(engine::World& world, glm::ivec2 size, const FrameOptions& options) {
  Draw(world, size, options, size);
}

void FrameRenderer::Draw(engine::World& world, glm::ivec2 size, const FrameOptions& options,
                         glm::ivec2 pixels) {
  glViewport(0, 0, pixels.x, pixels.y);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
  glClearColor(kBeyondTheRoom.r, kBeyondTheRoom.g, kBeyondTheRoom.b, kBeyondTheRoom.a);
  glClearDepth(1.0);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  const ViewCamera camera = ViewCamera::Resolve(world, size, options.fallbackCamera);
  scene_->DrawRoom(camera);
  // The camera picture is a flat backdrop: AR content starts from clear depth and stencil.
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  scene_->DrawContent(world, camera);
  if (options.ui)
    ui_->Draw(world, size, pixels);
}

void FrameRenderer::DrawPanel(const engine::Rect2D& rect, const glm::vec4& colour, glm::ivec2 size) {
  ui_->DrawPanel(rect, colour, size);
}

void FrameRenderer::DrawText(const TextRequest& request, const engine::Rect2D& rect, glm::ivec2 size) {
  ui_->DrawText(request, rect, 1.0f, size);
}

} // namespace velmora::render
