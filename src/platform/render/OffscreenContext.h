#pragma once

#include <memory>
#include <string>

namespace velmora::render {

// An OpenGL 3.3 core context without a window or display: EGL on Mesa's surfaceless platform, drawn by
// the software rasteriser when there is no GPU. Draw into a RenderTarget; the context has no surface.
// Current on the creating thread; destroyed with the object.
class OffscreenContext {
public:
  // nullptr with a message when EGL or the GL version is not available.
  static std::unique_ptr<OffscreenContext> Create(std::string& error);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  bool MakeCurrent();

private:
  OffscreenContext() = default;

  void* display_ = nullptr;
  void* context_ = nullptr;
};

} // namespace velmora::render
