#pragma once

// OpenGL 3.3 core entry points. The dispatch library (libOpenGL) exports every core function, so no
// loader is needed; the context current on the thread (EGL offscreen or an SDL window) receives the calls.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
