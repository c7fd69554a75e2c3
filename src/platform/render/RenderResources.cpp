/*
 * Builds the shared shader programs, unit shapes, white texture and text rasteriser, and stops at
 * the first program that fails. Build has to succeed before MeshProgram is called, which
 * dereferences the stored pointer unchecked.
 */
#include "platform/render/RenderResources.h"

#include "platform/render/Shaders.h"

namespace velmora::render {

bool RenderResources::Build(std::string& error) {
  for (int index = 0; index < shaders::kMeshVariants; ++index) {
    // Each bit of the index switches one feature: 5 is binary 101, so the first and third are on
    // and the second is off. MeshVariant::Index has to use the same bit order, or MeshProgram
    // would return the wrong program.
    const shaders::MeshVariant variant{(index & 1) != 0, (index & 2) != 0, (index & 4) != 0};
    const std::string fragment = shaders::MeshFragment(variant);
    meshPrograms[static_cast<std::size_t>(index)] =
        ShaderProgram::Create(shaders::kMeshVertex, fragment.c_str(), error);
    if (!meshPrograms[static_cast<std::size_t>(index)])
      return false;
  }
  for (const bool textured : {false, true}) {
    const std::string fragment = shaders::UIFragment(textured);
    auto& program = uiPrograms[textured ? 1 : 0];
    program = ShaderProgram::Create(shaders::kUiVertex, fragment.c_str(), error);
    if (!program)
      return false;
  }
  unitBox = std::make_unique<GpuMesh>(MeshData::Box(glm::vec3(1.0f)));
  unitQuad = std::make_unique<GpuMesh>(MeshData::Quad(glm::vec2(1.0f)));
  white = std::make_unique<Texture>(RgbaImage(2, 2, {255, 255, 255, 255}));
  std::string fontError;
  text = TextRasterizer::Create(TextRasterizer::DefaultFontFolders(), fontError);
  // A missing font does not fail the build.
  if (!text)
    onceLog.Error("font", "Render: " + fontError + "; texts are drawn as placeholder bars");
  return true;
}

ShaderProgram& RenderResources::MeshProgram(bool lit, bool textured, bool plane) {
  return *meshPrograms[static_cast<std::size_t>(shaders::MeshVariant{lit, textured, plane}.Index())];
}

} // namespace velmora::render
