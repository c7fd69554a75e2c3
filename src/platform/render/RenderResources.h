#pragma once

#include "platform/render/GpuMesh.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/OnceLog.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Shaders.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TextureLibrary.h"

#include <array>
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
  // One mesh program per look (see shaders::MeshVariant).
  ShaderProgram& MeshProgram(bool lit, bool textured, bool plane);
  std::array<std::unique_ptr<ShaderProgram>, shaders::kMeshVariants> meshPrograms;
  // [0] plain colours, [1] pictures.
  std::array<std::unique_ptr<ShaderProgram>, 2> uiPrograms;
  std::unique_ptr<GpuMesh> unitBox;
  std::unique_ptr<GpuMesh> unitQuad;
  std::unique_ptr<Texture> white;
};

} // namespace velmora::render
