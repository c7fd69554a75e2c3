#pragma once

#include "platform/ARPose.h"
#include "platform/render/RoomScene.h"
#include "platform/render/TextRasterizer.h"

#include "engine/ui/Rect2D.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <string>

namespace velmora::engine {
class World;
}
namespace velmora::platform {
class Log;
}

namespace velmora::render {

class ScenePass;
class UIPass;
struct RenderResources;

// What a frame shows: the camera picture (the room, then the AR content) and, unless asked otherwise,
// the UI over it.
struct FrameOptions {
  bool ui = true;
  // The camera pose used while the world has no AR camera yet (the device's starting pose).
  std::optional<platform::Pose> fallbackCamera;
};

// Draws a world's frame into the framebuffer that is bound, at `size` pixels, the way the phone shows it.
// One per GL context; every call needs that context current. Broken assets are logged once on the log
// given and drawn as placeholders; nothing here stops a run.
class FrameRenderer {
public:
  // nullptr with a message when the GL programs cannot be built.
  static std::unique_ptr<FrameRenderer> Create(platform::Log* log, std::string& error);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  void SetRoom(RoomScene room);
  void Draw(engine::World& world, glm::ivec2 size, const FrameOptions& options);
  // The frame laid out for a screen of `size` pixels, drawn into `pixels` of the framebuffer (a window
  // smaller than the phone's screen draws only the pixels it shows). Overlays drawn after it use the same.
  void Draw(engine::World& world, glm::ivec2 size, const FrameOptions& options, glm::ivec2 pixels);
  // The UI alone, over what the framebuffer holds (a frame drawn with `ui` false).
  void DrawUi(engine::World& world, glm::ivec2 size);

  // Host overlays drawn over a finished frame (the desktop window's help).
  void DrawPanel(const engine::Rect2D& rect, const glm::vec4& colour, glm::ivec2 size);
  void DrawText(const TextRequest& request, const engine::Rect2D& rect, glm::ivec2 size);

private:
  FrameRenderer();

  std::unique_ptr<RenderResources> resources_;
  std::unique_ptr<ScenePass> scene_;
  std::unique_ptr<UIPass> ui_;
};

} // namespace velmora::render
