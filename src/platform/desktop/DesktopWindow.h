#pragma once

#include "platform/render/FrameRenderer.h"
#include "platform/render/RgbaImage.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace velmora::render {
class RenderTarget;
}

namespace velmora::desktop {

// A window shaped like the phone, scaled to fit the display: the frame is laid out for the device's screen
// and drawn straight into the window at the window's own size. Screenshots are drawn at the device's full
// size. Owns the SDL video subsystem, the window and its OpenGL 3.3 context.
class DesktopWindow {
public:
  // nullptr with a message when there is no display (or no OpenGL on it).
  static std::unique_ptr<DesktopWindow> Create(glm::ivec2 deviceSize, platform::Log* log, std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // True when a display can be opened (SDL's video driver starts).
  static bool DisplayAvailable(std::string& why);

  render::FrameRenderer& Frames() { return *frames_; }
  glm::ivec2 DeviceSize() const { return deviceSize_; }
  glm::ivec2 WindowSize() const;
  // A window point (pixels from the top left) as a device screen point (pixels from the bottom left).
  glm::vec2 ToDevice(glm::ivec2 windowPoint) const;

  // Draws the world's frame, then the help lines over it when given, and shows it.
  // With `camera` given, the camera picture (no UI) is also drawn at the device's size into it, rows top
  // first, for a recording.
  void Present(engine::World& world, const render::FrameOptions& options,
               const std::vector<std::string>& help, render::RgbaImage* camera = nullptr);
  // The world's frame at the device's full size, as a screenshot shows it (no help over it).
  render::RgbaImage Capture(engine::World& world, const render::FrameOptions& options);

private:
  DesktopWindow() = default;

  glm::ivec2 deviceSize_{0};
  void* window_ = nullptr;  // SDL_Window
  void* context_ = nullptr; // SDL_GLContext
  std::unique_ptr<render::RenderTarget> target_;
  std::unique_ptr<render::FrameRenderer> frames_;
};

} // namespace velmora::desktop
