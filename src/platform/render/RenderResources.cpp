#include "platform/render/RenderResources.h"

#include "platform/render/Shaders.h"

namespace velmora::render {

bool RenderResources::Build(std::string& error) {
  meshProgram = ShaderProgram::Create(shaders::kMeshVertex, shaders::kMeshFragment, error);
  if (!meshProgram)
    return false;
  uiProgram = ShaderProgram::Create(shaders::kUiVertex, shaders::kUiFragment, error);
  if (!uiProgram)
    return false;
  unitBox = std::make_unique<GpuMesh>(MeshData::Box(glm::vec3(1.0f)));
  unitQuad = std::make_unique<GpuMesh>(MeshData::Quad(glm::vec2(1.0f)));
  white = std::make_unique<Texture>(RgbaImage(2, 2, {255, 255, 255, 255}));
  std::string fontError;
  text = TextRasterizer::Create(TextRasterizer::DefaultFontFolders(), fontError);
  if (!text)
    onceLog.Error("font", "Render: " + fontError + "; texts are drawn as placeholder bars");
  return true;
}

} // namespace velmora::render
