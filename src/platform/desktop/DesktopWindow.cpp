/*
 * Opens an SDL window with an OpenGL context and draws the world through one FrameRenderer, either
 * into the window (Present) or into an offscreen target read back as a picture (Capture). Both lay
 * the frame out for deviceSize_, so only the output resolution differs. Each makes the context
 * current before touching GL. Create builds window, context and renderer in that order, and the
 * destructor takes them down in reverse.
 */
#include "platform/desktop/DesktopWindow.h"

#include "platform/render/DriverThreads.h"
#include "platform/render/GlApi.h"
#include "platform/render/RenderTarget.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace velmora::desktop {

namespace {

// Room left around the window on the display (title bar, panels).
constexpr float kDisplayShare = 0.9f;

SDL_Window* Window(void* w) { return static_cast<SDL_Window*>(w); }

} // namespace

bool DesktopWindow::DisplayAvailable(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = SDL_GetError();
    return false;
  }
  // SDL falls back to its offscreen and dummy drivers when nothing can be shown: no one would see that.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // The driver name has to be copied before this, since it is gone once the subsystem stops.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    why = "no display to show a window on (SDL video driver \"" + driver + "\"; is DISPLAY set?)";
    return false;
  }
  return true;
}

std::unique_ptr<DesktopWindow> DesktopWindow::Create(glm::ivec2 deviceSize, platform::Log* log,
                                                     std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<DesktopWindow> window(new DesktopWindow());
  window->deviceSize_ = deviceSize;
  // Scaled to fit the display, keeping the phone's shape.
  SDL_Rect usable{0, 0, deviceSize.x, deviceSize.y};
  SDL_GetDisplayUsableBounds(0, &usable);
  // The tighter side decides, and 1 is the ceiling, so a small device is not enlarged. A 1080x2400
  // device on a 1920x1040 desktop gives 1.6 by width and 0.39 by height: 0.39 wins and the window
  // is 421x936.
  const float scale =
      std::min({1.0f, kDisplayShare * static_cast<float>(usable.w) / static_cast<float>(deviceSize.x),
                kDisplayShare * static_cast<float>(usable.h) / static_cast<float>(deviceSize.y)});
  const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(deviceSize.x) * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(deviceSize.y) * scale)));

  // SDL reads these attributes when the window and context are created, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The frame is drawn into the window itself: AR content and portals need depth and stencil there.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  render::GiveDriverEveryCore();
  window->window_ = SDL_CreateWindow("Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // This also makes the context current, which the renderer created below relies on.
  window->context_ = SDL_GL_CreateContext(Window(window->window_));
  if (!window->context_) {
    error = std::string("no OpenGL 3.3 context on this display: ") + SDL_GetError();
    return nullptr;
  }
  // Asks for vertical sync, so that the swap in Present waits for the display.
  SDL_GL_SetSwapInterval(1);
  window->frames_ = render::FrameRenderer::Create(log, error);
  if (!window->frames_)
    return nullptr;
  return window;
}

DesktopWindow::~DesktopWindow() {
  // The renderer and target are released by hand while the context is still there and current;
  // left to member destruction, they would go after it had been deleted.
  if (context_)
    SDL_GL_MakeCurrent(Window(window_), context_);
  frames_.reset();
  target_.reset();
  if (context_)
    SDL_GL_DeleteContext(context_);
  if (window_)
    SDL_DestroyWindow(Window(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 DesktopWindow::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(Window(window_), &w, &h);
  return {w, h};
}

// Scales by device over window size and flips y. With a 1080x2400 device in a 405x900 window,
// point (81, 90) becomes (216, 2160). A window without area gives the origin instead of a division
// by zero.
glm::vec2 DesktopWindow::ToDevice(glm::ivec2 point) const {
  const glm::vec2 size(WindowSize());
  if (size.x <= 0 || size.y <= 0)
    return glm::vec2(0.0f);
  const glm::vec2 device(deviceSize_);
  return {static_cast<float>(point.x) * device.x / size.x,
          (size.y - static_cast<float>(point.y)) * device.y / size.y};
}

void DesktopWindow::Present(engine::World& world, const render::FrameOptions& options,
                            const std::vector<std::string>& help, render::RgbaImage* camera) {
  // The recording's picture is a second full draw of the world. It comes first because Capture
  // binds its own framebuffer, and the window's is bound again below.
  if (camera) {
    render::FrameOptions cameraOnly = options;
    cameraOnly.ui = false;
    *camera = Capture(world, cameraOnly);
    camera->MakeTopFirst();
  }
  SDL_GL_MakeCurrent(Window(window_), context_);
  int drawableW = 0, drawableH = 0;
  // On a high-DPI display this is larger than the window size in points; the floor of 1 below
  // keeps the output size from being zero.
  SDL_GL_GetDrawableSize(Window(window_), &drawableW, &drawableH);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  frames_->Draw(world, deviceSize_, options, {std::max(1, drawableW), std::max(1, drawableH)});
  if (!help.empty()) {
    const glm::vec2 device(deviceSize_);
    const engine::Rect2D panel{device * glm::vec2(0.06f, 0.2f), device * glm::vec2(0.94f, 0.8f)};
    frames_->DrawPanel(panel, {0.05f, 0.05f, 0.08f, 0.85f}, deviceSize_);
    render::TextRequest request;
    for (const std::string& line : help)
      request.text += line + "\n";
    request.pixelSize = device.x / 26.0f;
    // The text box is the panel less 4% of the device width on each side, the same inset as the
    // rectangle passed to DrawText. At 1080x2400 the panel is 950x1440 and the box 864x1353.
    request.box = glm::ivec2(panel.Size() - glm::vec2(device.x * 0.08f));
    request.richText = true;
    request.colour = glm::vec3(0.95f);
    frames_->DrawText(request, {panel.min + device.x * 0.04f, panel.max - device.x * 0.04f}, deviceSize_);
  }
  SDL_GL_SwapWindow(Window(window_));
}

render::RgbaImage DesktopWindow::Capture(engine::World& world, const render::FrameOptions& options) {
  SDL_GL_MakeCurrent(Window(window_), context_);
  std::string error;
  // Created at the first capture and kept for later ones. If that fails the caller gets an empty
  // picture, and the next capture tries again.
  if (!target_)
    target_ = render::RenderTarget::Create(deviceSize_, error);
  if (!target_)
    return {};
  target_->Bind();
  frames_->Draw(world, deviceSize_, options);
  render::RgbaImage picture = target_->Read();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return picture;
}

} // namespace velmora::desktop
