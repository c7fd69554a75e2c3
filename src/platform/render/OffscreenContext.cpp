/*
 * Opens a windowless OpenGL context through EGL. Create picks a display, initialises it, binds the
 * desktop GL API, creates the context and makes it current, in that order, and stops at the first
 * step that fails with a message. Until the object exists, each failure path after initialisation
 * terminates the display itself; from then on the destructor does it.
 */
#include "platform/render/OffscreenContext.h"

#include "platform/render/DriverThreads.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace velmora::render {

namespace {

// Matches whole space-separated words, because strstr alone would also accept a longer name that
// begins with `name`: looking for "EGL_a" must not succeed on "EGL_a_b". A null list counts as
// having no extensions.
bool HasExtension(const char* list, const char* name) {
  if (!list)
    return false;
  const std::size_t length = std::strlen(name);
  for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
    if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0'))
      return true;
  return false;
}

EGLDisplay SurfacelessDisplay() {
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay)
      return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  }
  // Reached when the surfaceless platform is not advertised or its entry point cannot be resolved.
  return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

} // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string& error) {
  GiveDriverEveryCore();
  EGLDisplay display = SurfacelessDisplay();
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    error = "no EGL display (is Mesa's libegl installed?)";
    return nullptr;
  }
  if (!eglBindAPI(EGL_OPENGL_API)) {
    eglTerminate(display);
    error = "EGL cannot bind the OpenGL API";
    return nullptr;
  }
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                               3,
                               EGL_CONTEXT_MINOR_VERSION,
                               3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                               EGL_NONE};
  // No config: the context draws only into framebuffer objects.
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) {
    eglTerminate(display);
    error = "EGL cannot create an OpenGL 3.3 core context";
    return nullptr;
  }
  std::unique_ptr<OffscreenContext> result(new OffscreenContext());
  result->display_ = display;
  result->context_ = context;
  // The handles are already stored, so returning here lets the destructor destroy the context and
  // terminate the display.
  if (!result->MakeCurrent()) {
    error = "EGL cannot make the context current";
    return nullptr;
  }
  return result;
}

OffscreenContext::~OffscreenContext() {
  if (!display_)
    return;
  // The context is released first: EGL only marks a context for deletion while it is still current
  // on a thread.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_)
    eglDestroyContext(display_, context_);
  eglTerminate(display_);
}

bool OffscreenContext::MakeCurrent() {
  return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

} // namespace velmora::render
