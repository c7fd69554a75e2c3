#pragma once

#include "platform/render/GpuMesh.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/OnceLog.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TextureLibrary.h"

#include <memory>
#include <string>

namespace velmora::platform {
class Log;
}

namespace velmora::render {

// What the passes of a frame share: programs, asset libraries and the unit shapes. Made and used with
// one GL context current.
struct RenderResources {
  explicit RenderResources(platform::Log* log) : onceLog(log), textures(onceLog), models(onceLog) {}
  // Compiles the programs and finds the fonts (missing fonts are logged once; texts then show as
  // placeholder bars). False with a message when the programs do not build.
  bool Build(std::string& error);

  OnceLog onceLog;
  TextureLibrary textures;
  ModelLibrary models;
  std::unique_ptr<TextRasterizer> text; // nullptr: no font
  std::unique_ptr<ShaderProgram> meshProgram;
  std::unique_ptr<ShaderProgram> uiProgram;
  std::unique_ptr<GpuMesh> unitBox;
  std::unique_ptr<GpuMesh> unitQuad;
  std::unique_ptr<Texture> white;
};

} // namespace velmora::render
