#pragma once

#include "platform/render/FrameRenderer.h"
#include "platform/render/RgbaImage.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace velmora::render {

class OffscreenContext;
class RenderTarget;

// Frames without a display: an offscreen context, a render target of the device's screen size and a
// frame renderer. Used for scenario screenshots, the application's own screenshots and recorder frames.
class HeadlessRenderer {
public:
  // nullptr with a message when there is no EGL/OpenGL here.
  static std::unique_ptr<HeadlessRenderer> Create(glm::ivec2 size, platform::Log* log, std::string& error);
  ~HeadlessRenderer();
  HeadlessRenderer(const HeadlessRenderer&) = delete;
  HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

  glm::ivec2 Size() const { return size_; }
  FrameRenderer& Frames() { return *frames_; }
  // Draws the world's frame and reads it back (see RenderTarget::Read); the second form reuses the
  // storage of `into`.
  RgbaImage Capture(engine::World& world, const FrameOptions& options);
  void Capture(engine::World& world, const FrameOptions& options, RgbaImage& into);
  // Draws the frame once and reads back its layers: the camera picture before the UI (when `camera` is
  // given) and the screen with the UI (when `screen` is given).
  void CaptureLayers(engine::World& world, const FrameOptions& options, RgbaImage* camera, RgbaImage* screen);
  // Draws the frame and reads it back cut out: alpha 255 where something wrote depth (the room under
  // occlusion, the AR content), 0 where the frame shows only its clear colour. For pictures of models
  // laid over a background of their own.
  RgbaImage CaptureCutOut(engine::World& world, const FrameOptions& options);

private:
  HeadlessRenderer() = default;

  glm::ivec2 size_{0};
  std::unique_ptr<OffscreenContext> context_;
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<FrameRenderer> frames_;
};

} // namespace velmora::render
