/*
 * Turns a material's shader name and properties into its draw settings. Colour comes first, then
 * stencil, then the flags that depend on the final alpha, so the order of the steps matters.
 */
#include "platform/render/MaterialLook.h"

#include "engine/render/Material.h"

#include <algorithm>

namespace velmora::render {

namespace {

constexpr int kTransparentQueue = 3000;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

MaterialLook MaterialLook::Of(const engine::Material* material, const glm::vec4& modelColour) {
  MaterialLook look;
  look.colour = modelColour;
  if (!material)
    return look;
  const std::string& shader = material->ShaderName();
  if (material->HasColor("_Color"))
    look.colour = material->GetColor("_Color");
  // An alpha of 0.8 with transparency 0.5 becomes 0.4, which turns blending on below.
  if (material->HasFloat("_Transparency"))
    look.colour.a *= std::clamp(material->GetFloat("_Transparency"), 0.0f, 1.0f);
  look.stencilRef = material->GetInt("_StencilRef", 0) & 0xff;
  if (shader == "Unlit/PortalPlane") {
    look.stencilWrite = true;
    look.colourWrite = false;
    look.depthWrite = false;
    look.lit = false;
    // The portal plane returns here, so blend and visible keep their defaults whatever its alpha.
    return look;
  }
  if (material->HasProperty("_StencilComp")) {
    const int compare = material->GetInt("_StencilComp", 0);
    look.stencilTest =
        compare >= 1 && compare <= 8 ? static_cast<StencilCompare>(compare) : StencilCompare::Disabled;
  }
  look.lit = !(shader == "Velmora/Handle" || StartsWith(shader, "Unlit/") || StartsWith(shader, "UI/"));
  look.planeShading = shader.find("Plane") != std::string::npos;
  look.blend = look.colour.a < 0.999f || material->RenderQueue() >= kTransparentQueue;
  // Blended surfaces write no depth, so content drawn later behind them still shows.
  look.depthWrite = !look.blend;
  look.visible = look.colour.a > 0.001f;
  return look;
}

} // namespace velmora::render
