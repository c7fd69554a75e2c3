/*
 * Draws one frame as a fixed series of steps: clear, room, second clear, AR content, then the UI
 * if wanted. Create builds the shared GL resources first and hands them to both passes, and Draw
 * resolves the camera once for the room and the content. The overlay calls go straight to the UI
 * pass and clear nothing, so they add to what is already drawn.
 */
#include "platform/render/FrameRenderer.h"

#include "engine/ar/ARCameraBackground.h"
#include "engine/ar/AROcclusionManager.h"

#include "platform/render/GlApi.h"
#include "platform/render/RenderResources.h"
#include "platform/render/ScenePass.h"
#include "platform/render/UIPass.h"
#include "platform/render/ViewCamera.h"

namespace velmora::render {

namespace {

// What the camera sees beyond the room (an open door, a window): a pale grey.
constexpr glm::vec4 kBeyondTheRoom{0.62f, 0.64f, 0.66f, 1.0f};
// Behind the AR content while no camera picture is shown.
constexpr glm::vec4 kNoPicture{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace

FrameRenderer::FrameRenderer() = default;
// Defined here, where the pass types are complete, as unique_ptr needs to delete them.
FrameRenderer::~FrameRenderer() = default;

std::unique_ptr<FrameRenderer> FrameRenderer::Create(platform::Log* log, std::string& error) {
  std::unique_ptr<FrameRenderer> renderer(new FrameRenderer());
  renderer->resources_ = std::make_unique<RenderResources>(log);
  if (!renderer->resources_->Build(error))
    return nullptr;
  renderer->scene_ = std::make_unique<ScenePass>(*renderer->resources_);
  renderer->ui_ = std::make_unique<UIPass>(*renderer->resources_);
  return renderer;
}

void FrameRenderer::SetRoom(RoomScene room) { scene_->SetRoom(std::move(room)); }

void FrameRenderer::Draw(engine::World& world, glm::ivec2 size, const FrameOptions& options) {
  Draw(world, size, options, size);
}

void FrameRenderer::Draw(engine::World& world, glm::ivec2 size, const FrameOptions& options,
                         glm::ivec2 pixels) {
  glViewport(0, 0, pixels.x, pixels.y);
  // glClear obeys the scissor box and the write masks, so state left by earlier drawing could keep
  // parts of the old frame.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
  const bool picture = engine::ARCameraBackground::AnyShowing(world);
  const bool occlusion = engine::AROcclusionManager::AnyOccluding(world);
  const glm::vec4 background = picture ? kBeyondTheRoom : kNoPicture;
  glClearColor(background.r, background.g, background.b, background.a);
  glClearDepth(1.0);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // The camera is resolved from `size`, not `pixels`, so a smaller window does not change the
  // view.
  const ViewCamera camera = ViewCamera::Resolve(world, size, options.fallbackCamera);
  // With occlusion on, the depth left by this pass survives the next clear, so the room can hide
  // AR content; the stencil restarts from 0 either way.
  scene_->DrawRoom(camera, picture, occlusion);
  // Without occlusion the camera picture is a flat backdrop: AR content starts from clear depth.
  glClear(occlusion ? GL_STENCIL_BUFFER_BIT : GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  scene_->DrawContent(world, camera);
  if (options.ui)
    ui_->Draw(world, size, pixels);
}

void FrameRenderer::DrawUi(engine::World& world, glm::ivec2 size) {
  glViewport(0, 0, size.x, size.y);
  ui_->Draw(world, size, size);
}

void FrameRenderer::DrawPanel(const engine::Rect2D& rect, const glm::vec4& colour, glm::ivec2 size) {
  ui_->DrawPanel(rect, colour, size);
}

void FrameRenderer::DrawText(const TextRequest& request, const engine::Rect2D& rect, glm::ivec2 size) {
  ui_->DrawText(request, rect, 1.0f, size);
}

} // namespace velmora::render
